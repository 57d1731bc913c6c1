// The message bus: delivery order, receivers coming and going during a send, destroyed
// receivers, the two separate lists.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/GlobalInit.h"
#include "core/MsgFacade.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

namespace {

// A receiver that writes its name into a shared log and may run a step while handling.
struct Recorder : MsgMediator {
    // The log is borrowed, not owned. Recorders made by the fixture share one, so the order of
    // names in it is the order of delivery.
    Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void handleMsg(MsgType msgId, const std::any& body, const Action&, const Action&) override {
        // The name is written before onMsg runs, so it stands in the log ahead of whatever a
        // nested send adds, and it is there even when the step throws.
        log->push_back(name);
        lastMsg = msgId;
        // The copy lets a test read the body after the send has returned and the sender's
        // temporary is gone.
        lastBody = body;
        // The check matters because most recorders have no step set, and calling an empty
        // std::function throws.
        if (onMsg) onMsg(msgId);
    }
    std::string name;
    std::vector<std::string>* log;
    std::function<void(MsgType)> onMsg;
    MsgType lastMsg = MsgType::None;
    std::any lastBody;
};

// A component receiver: the bus must notice when it is destroyed.
struct ReceiverComponent : engine::Component, MsgMediator {
    // Leaves the name log alone, so tests that mix both kinds of receiver read this counter
    // instead.
    void handleMsg(MsgType, const std::any&, const Action&, const Action&) override { ++calls; }
    int calls = 0;
};

// Receivers are made by the fixture and taken off both lists afterwards, so the process-wide bus
// is clean for the next test.
class MsgFacadeTest : public testsupport::WorldTest {
protected:
    // Makes a recorder without registering it, for tests that choose the list, the owner or the
    // moment themselves. The vector holds pointers, so the returned reference and the address
    // given to the bus stay valid when the vector grows.
    Recorder& Make(const std::string& name) {
        recorders_.push_back(std::make_unique<Recorder>(name, &log));
        return *recorders_.back();
    }
    Recorder& Registered(const std::string& name) {
        Recorder& r = Make(name);
        MsgFacade::registorMediator(&r);
        return r;
    }
    // Both removals run for each recorder, whichever list it was on, so removing one that isn't
    // listed has to be harmless. This happens while recorders_ still owns them, before the bus
    // could be left with pointers to freed objects.
    void TearDown() override {
        for (auto& r : recorders_) {
            MsgFacade::removeMediator(r.get());
            MsgFacade::removeTrackObjMediator(r.get());
        }
        // A receiver that didn't come from Make is unknown here. A test that registers one must
        // take it off itself or this count fails.
        ASSERT_EQ(MsgFacade::mediatorCount(), 0u);
        ASSERT_EQ(MsgFacade::trackObjMediatorCount(), 0u);
    }

    std::vector<std::string> log;

private:
    std::vector<std::unique_ptr<Recorder>> recorders_;
};

using Names = std::vector<std::string>;

TEST_F(MsgFacadeTest, NewestRegistrationIsCalledFirst) {
    Registered("A");
    Registered("B");
    Registered("C");
    MsgFacade::sendMsg(MsgType::UpdateNums);
    EXPECT_EQ(log, (Names{"C", "B", "A"}));
}

TEST_F(MsgFacadeTest, RegisteringTwiceLeavesOneEntry) {
    Recorder& a = Registered("A");
    // The second call must not add an entry, or the send below would log A twice.
    MsgFacade::registorMediator(&a);
    EXPECT_EQ(MsgFacade::mediatorCount(), 1u);
    MsgFacade::sendMsg(MsgType::UpdateNums);
    EXPECT_EQ(log, (Names{"A"}));
}

TEST_F(MsgFacadeTest, TheBodyReachesEveryReceiver) {
    Recorder& a = Registered("A");
    Recorder& b = Registered("B");
    MsgFacade::sendMsg(MsgType::PaySuccess, 17);
    for (Recorder* r : {&a, &b}) {
        EXPECT_EQ(r->lastMsg, MsgType::PaySuccess);
        // The pointer form of any_cast gives null when the type differs, so a wrong body fails
        // this line cleanly instead of throwing from the next one.
        ASSERT_NE(std::any_cast<int>(&r->lastBody), nullptr);
        EXPECT_EQ(std::any_cast<int>(r->lastBody), 17);
    }
}

TEST_F(MsgFacadeTest, AReceiverThatUnregistersItselfDoesNotDisturbTheOthers) {
    Registered("A");
    Recorder& b = Registered("B");
    Registered("C");
    // B sits in the middle of the order C, B, A, so its removal happens with one receiver served
    // and one still waiting.
    b.onMsg = [&b](MsgType) { MsgFacade::removeMediator(&b); };

    MsgFacade::sendMsg(MsgType::UpdateNums);
    EXPECT_EQ(log, (Names{"C", "B", "A"}));
    log.clear();
    MsgFacade::sendMsg(MsgType::UpdateNums);
    EXPECT_EQ(log, (Names{"C", "A"}));
}

// Removing someone else during a send is the case that makes a naively erasing list call a
// receiver twice or skip one.
struct RemovalCase {
    // Used as the test's name, where gtest accepts only letters, digits and underscores.
    const char* name;
    const char* removed;  // removed by B while B handles the message
    Names firstSend;
    Names secondSend;
};

class MsgFacadeRemovalTest : public MsgFacadeTest,
                             public ::testing::WithParamInterface<RemovalCase> {};

// B acts while C has been served and A has not, so the three targets cover each position. Removing
// A takes effect at once and it misses the current send. Removing C, which has already had the
// message, must not shift A out of its turn.
TEST_P(MsgFacadeRemovalTest, RemovalDuringASendCallsNobodyTwice) {
    const RemovalCase& c = GetParam();
    Recorder& a = Registered("A");
    Recorder& b = Registered("B");
    Recorder& cc = Registered("C");
    // Wrapping in std::string compares the text; comparing the bare pointers would compare
    // addresses.
    Recorder* target = std::string(c.removed) == "A"   ? &a
                       : std::string(c.removed) == "B" ? &b
                                                       : &cc;
    b.onMsg = [target](MsgType) { MsgFacade::removeMediator(target); };

    MsgFacade::sendMsg(MsgType::UpdateNums);
    EXPECT_EQ(log, c.firstSend);
    // The second send should show just the list that the first one left, so B's step is switched
    // off.
    b.onMsg = nullptr;
    log.clear();
    MsgFacade::sendMsg(MsgType::UpdateNums);
    EXPECT_EQ(log, c.secondSend);
}

INSTANTIATE_TEST_SUITE_P(Cases, MsgFacadeRemovalTest,
                         ::testing::Values(RemovalCase{"itself", "B", {"C", "B", "A"}, {"C", "A"}},
                                           RemovalCase{"an_older_one", "A", {"C", "B"}, {"C", "B"}},
                                           RemovalCase{
                                               "a_newer_one", "C", {"C", "B", "A"}, {"B", "A"}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MsgFacadeTest, AReceiverAddedDuringASendWaitsForTheNextOne) {
    Recorder& late = Make("late");
    Recorder& a = Registered("A");
    // The step runs in the second send as well, where registering late again leaves its single
    // entry. Newest goes first, so late comes before A there.
    a.onMsg = [&late](MsgType) { MsgFacade::registorMediator(&late); };

    MsgFacade::sendMsg(MsgType::UpdateNums);
    EXPECT_EQ(log, (Names{"A"}));
    log.clear();
    MsgFacade::sendMsg(MsgType::UpdateNums);
    EXPECT_EQ(log, (Names{"late", "A"}));
}

TEST_F(MsgFacadeTest, AReceiverThatLeavesAndRejoinsIsCalledOncePerSend) {
    Registered("A");
    Recorder& b = Registered("B");
    // Rejoining makes B the newest entry in the middle of a send. If the running send picked that
    // entry up, B would be called again and rejoin again, without end.
    b.onMsg = [&b](MsgType) {
        MsgFacade::removeMediator(&b);
        MsgFacade::registorMediator(&b);
    };
    MsgFacade::sendMsg(MsgType::UpdateNums);
    EXPECT_EQ(log, (Names{"B", "A"}));
    // The entry B gave up must not linger in the count after the send.
    EXPECT_EQ(MsgFacade::mediatorCount(), 2u);
}

TEST_F(MsgFacadeTest, ANestedSendFinishesBeforeTheOuterOneGoesOn) {
    Registered("A");
    Recorder& b = Registered("B");
    b.onMsg = [this](MsgType m) {
        // The nested send carries a different message, so B's step does nothing inside it and the
        // recursion stops at one level.
        if (m == MsgType::PaySuccess) {
            MsgFacade::sendMsg(MsgType::supersalebyself, 15);
            // Marks the return of the nested send, so the log shows that A had the inner message
            // before this point and the outer one after it.
            log.push_back("|");
        }
    };
    MsgFacade::sendMsg(MsgType::PaySuccess, 15);
    // B, then the nested send (B, A), then the outer send reaches A.
    EXPECT_EQ(log, (Names{"B", "B", "A", "|", "A"}));
}

TEST_F(MsgFacadeTest, ADestroyedComponentIsSkippedAndDropped) {
    Registered("A");
    auto* gone = world.CreateObject("label")->AddComponent<ReceiverComponent>();
    auto* kept = world.CreateObject("screen")->AddComponent<ReceiverComponent>();
    // No owner is passed: the bus has to learn from the receiver itself, which is also a
    // component, that it is gone.
    MsgFacade::registorMediator(gone);
    MsgFacade::registorMediator(kept);
    ASSERT_EQ(MsgFacade::mediatorCount(), 3u);

    world.Destroy(&gone->gameObject());
    Frames(1);  // the object is deleted at the end of the frame; it never unregistered
    MsgFacade::sendMsg(MsgType::LanguageChange);
    EXPECT_EQ(kept->calls, 1);
    EXPECT_EQ(log, (Names{"A"}));
    EXPECT_EQ(MsgFacade::mediatorCount(), 2u) << "the dead entry is dropped by the send";
    // The fixture doesn't know this component, so without this line the count in TearDown would
    // not reach zero.
    MsgFacade::removeMediator(kept);
}

TEST_F(MsgFacadeTest, AReceiverOwnedByADestroyedObjectIsSkipped) {
    Recorder& part = Make("part of a screen");
    engine::GameObject* owner = world.CreateObject("screen");
    // A Recorder is no component, so the second argument ties its entry to the object. The
    // recorder itself stays alive in the fixture, and the skip below can come only from the
    // owner's end.
    MsgFacade::registorMediator(&part, owner);
    world.Destroy(owner);
    Frames(1);
    MsgFacade::sendMsg(MsgType::UpdateNums);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(MsgFacade::mediatorCount(), 0u);
}

TEST_F(MsgFacadeTest, TheTwoListsNeverSeeEachOthersMessages) {
    Recorder& screen = Registered("screen");
    Recorder& coin = Make("coin");
    MsgFacade::registorTrackObjMediator(&coin);

    MsgFacade::sendTrackObjMsg(MsgType::DoubleCoinStart);
    EXPECT_EQ(log, (Names{"coin"}));
    log.clear();
    MsgFacade::sendMsg(MsgType::UpdateNums);
    EXPECT_EQ(log, (Names{"screen"}));
    EXPECT_EQ(screen.lastMsg, MsgType::UpdateNums);
    // The coin still holds its first message, so the later send on the other list didn't reach it.
    EXPECT_EQ(coin.lastMsg, MsgType::DoubleCoinStart);
}

TEST_F(MsgFacadeTest, AFailingReceiverIsLoggedAndTheOthersStillHearTheMessage) {
    // The switch is shared by the whole process, so its old value is put back at the end. The
    // checks in between are EXPECTs, which don't leave the test early and skip that.
    bool savedSwitch = GlobalInit::showDebugUnEditor;
    GlobalInit::showDebugUnEditor = true;
    engine::LogCapture capture;
    Registered("A");
    Recorder& b = Registered("B");
    b.onMsg = [](MsgType) { throw std::runtime_error("broken screen"); };

    // The exception must stop inside the bus: the sender sees nothing, and A, which comes after B,
    // is still called.
    EXPECT_NO_THROW(MsgFacade::sendMsg(MsgType::UpdateNums));
    EXPECT_EQ(log, (Names{"B", "A"}));
    EXPECT_TRUE(capture.Contains("broken screen"));
    // One failure gives one error entry, with the exception's text in it.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    GlobalInit::showDebugUnEditor = savedSwitch;
}

}  // namespace

namespace {

// Senders and receivers compare message kinds by value: every member keeps its number.
TEST(MsgTypeTest, EveryKindKeepsItsNameAndValue) {
    // The position in this list is the expected number: None is 0 and PaySuccess is 3. A kind
    // inserted in the middle would shift the ones behind it and fail the test, so a new one
    // belongs at the end, here and in the enum.
    const std::vector<std::string_view> names = {"None",
                                                 "UpdateNums",
                                                 "UpdateIngredientNums",
                                                 "PaySuccess",
                                                 "PayFailed",
                                                 "ShowWaitMask",
                                                 "HideWaitMask",
                                                 "OnBack",
                                                 "FacebookLoginResult",
                                                 "GetFreeMoneySuccess",
                                                 "DinnerEatStart",
                                                 "DinnerEatSuccess",
                                                 "DinnerEatFailed",
                                                 "DinnerOrdered",
                                                 "DinnerMissionMakeFood",
                                                 "DinnerMissionGoldMakeFood",
                                                 "DinnerNeedEatingTip",
                                                 "DinnerTutorialMissionMakeFood",
                                                 "UpdateNewMissionRewardTip",
                                                 "DinnerCookFinished",
                                                 "RequestMailDataCallBack",
                                                 "FriendReward",
                                                 "GameDataDownloadSuccess",
                                                 "RemoveADInSuperSale",
                                                 "PayCancel",
                                                 "Inshopbyself",
                                                 "DoubleCoinStart",
                                                 "DoubleCoinEnd",
                                                 "supersaleinshop",
                                                 "supersalebyself",
                                                 "CharUpgradeComplete",
                                                 "characterCardClick",
                                                 "characterCardInfoClick",
                                                 "LanguageChange"};
    const auto values = engine::EnumValues<MsgType>();
    // Stops the test on a different size, since the loop indexes both lists with the same i.
    ASSERT_EQ(values.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        // Adds the kind's name to a failure of either check, which would otherwise show little
        // more than two numbers.
        SCOPED_TRACE(std::string(names[i]));
        EXPECT_EQ(values[i].name, names[i]);
        EXPECT_EQ(engine::EnumInt(values[i].value), static_cast<int>(i));
    }

    const std::vector<std::string_view> shop = {"None", "SelfinGem", "SelfinCoin", "AutoInGem",
                                                "AutoInCoin"};
    const auto pages = engine::EnumValues<InShopType>();
    ASSERT_EQ(pages.size(), shop.size());
    for (size_t i = 0; i < shop.size(); ++i) {
        EXPECT_EQ(pages[i].name, shop[i]);
        EXPECT_EQ(engine::EnumInt(pages[i].value), static_cast<int>(i));
    }
}

}  // namespace
