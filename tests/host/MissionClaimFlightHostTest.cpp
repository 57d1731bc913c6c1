// A claimed mission's reward has its picture in the booted game: coins and gems fly from the
// row's reward panel to the popup's counters (the claim credited them already, once), a card
// bag shows its banner, and other goods show nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "definitions/GlobalData.h"
#include "engine/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "rewards/RewardServices.h"
#include "rewards/TipManager.h"
#include "screens/meta/MissionPopup.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Scene path of the popup. Open() finds the component through it, and the achievement test builds
// the path of the list's rows from it.
constexpr const char* kPopup = "UIRoot/Popups/TaskPopup";

class MissionClaimFlightHostTest : public hosttest::BootedGameTest {
protected:
    MissionClaimFlightHostTest() : BootedGameTest("missionfly-") {}
    // The player singleton is released before the boot, so what the booted game and the tests read
    // comes from an instance made after that point. The hook goes in last, once the menu is up, so
    // it wraps the service the boot left in place.
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        BootToMenu();
        // Every flight the popup asks for, passed on to the real service.
        real_ = RewardServices::flyGoods;
        RewardServices::flyGoods = [this](std::string_view kind, engine::Vector3 from,
                                          engine::Vector3 to, std::function<void()> arrived) {
            // Recorded before the call is passed on, so a flight counts even when there is no real
            // service and the popup gets false back.
            flights.push_back({std::string(kind), from, to});
            return real_ ? real_(kind, from, to, std::move(arrived)) : false;
        };
    }
    // The hook captures this fixture, so the saved service has to be put back before the fixture
    // is destroyed.
    void TearDown() override {
        RewardServices::flyGoods = real_;
        BootedGameTest::TearDown();
        PlayerInfo::ReleaseInstanceForTests();
    }
    // Gives null when the push is refused, or when the object or its component is not found;
    // callers assert on it before use.
    MissionPopup* Open() {
        UIScreenController* c = UIScreenController::Instance();
        if (!c->PushPopup("TaskPopup")) return nullptr;
        Frames(2);
        engine::GameObject* go = engine::GameObject::Find(kPopup);
        return go != nullptr ? go->GetComponent<MissionPopup>() : nullptr;
    }
    struct Flight {
        std::string kind;
        engine::Vector3 from, to;
    };
    std::vector<Flight> flights;

private:
    decltype(RewardServices::flyGoods) real_;
};

TEST_F(MissionClaimFlightHostTest, EachRewardKindShowsItsOwnPicture) {
    MissionPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const engine::Vector3 start(10, 20, 0);
    // Type and id must both fit: Money with Cereal flies nothing, although Money with Coin does.
    // The expected return value, shown, is true just where a flight or a banner is expected.
    const struct {
        GoodsType type;
        GoodsId id;
        const char* flight;  // nullptr: no flight
        bool banner;
        bool shown;
    } cases[] = {
        {GoodsType::Money, GoodsId::Coin, "Coin", false, true},
        {GoodsType::Money, GoodsId::Gem, "Gem", false, true},
        {GoodsType::CardBag, GoodsId::CardBag1, nullptr, true, true},
        {GoodsType::Ingredient, GoodsId::Cereal, nullptr, false, false},
        {GoodsType::Money, GoodsId::Cereal, nullptr, false, false},
        // A card-bag reward whose id names no bag: logged, nothing shown.
        {GoodsType::CardBag, GoodsId::Gem, nullptr, false, false},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(engine::EnumName(c.type)) + "/" +
                                 std::string(engine::EnumName(c.id));
        // The list belongs to the fixture and grows across cases; uncleared, the Gem case would
        // find two flights instead of one.
        flights.clear();
        int banners = 0;
        // Only a card-bag tip being shown is counted, so the same tip being hidden does not make
        // it two.
        TipManager::OnTip.AddKeyed(this, [&](TipManager::TipMode m, bool shown) {
            if (m == TipManager::TipMode::BounsCardBagTip && shown) ++banners;
        });
        EXPECT_EQ(popup->ShowGettedReward(c.type, c.id, 3, start), c.shown) << what;
        if (c.flight != nullptr) {
            ASSERT_EQ(flights.size(), 1u) << what;
            EXPECT_EQ(flights[0].kind, c.flight) << what;
            EXPECT_EQ(flights[0].from.x, start.x) << what;
            // The popup's own counter, else where the screens show that good.
            const engine::Text* counter =
                c.id == GoodsId::Gem ? popup->GemAmout.Get() : popup->coinAmount.Get();
            ASSERT_TRUE(counter != nullptr || RewardServices::goodsTarget) << what;
            const engine::Vector3 to = counter != nullptr
                                           ? counter->transform().position()
                                           : RewardServices::goodsTarget(c.type, c.id);
            EXPECT_EQ(flights[0].to.x, to.x) << what;
            EXPECT_EQ(flights[0].to.y, to.y) << what;
        } else {
            EXPECT_TRUE(flights.empty()) << what;
        }
        // The handler refers to this pass's own banner counter, so each case registers a new one.
        TipManager::OnTip.RemoveKey(this);
        EXPECT_EQ(banners, c.banner ? 1 : 0) << what;
    }
}

TEST_F(MissionClaimFlightHostTest, AClaimedAchievementFliesItsRewardOnceAndCreditsItOnce) {
    GlobalData* d = GlobalData::Instance();
    ASSERT_NE(d, nullptr);
    ASSERT_FALSE(d->achievementDataList.empty());
    const MissionData& m = d->achievementDataList[0];
    ASSERT_EQ(m.rewardType, GoodsType::Money);
    // Progress is filled up to the goal before the popup opens, so that the row can be claimed.
    LocalDB::UpdateMissionProgress(m.type, MissionContentType::Achieve, 0, m.completeCount);
    MissionPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->OnAchieveToggleValueChange(true);
    Frames(3);
    // Balances are read after the set-up and before the tap, so the difference at the end is the
    // claim's alone. Gems are counted by amountOfKeys.
    const int gems = PlayerInfo::Instance().amountOfKeys();
    const int coins = PlayerInfo::Instance().amountOfCoins();
    // The row of the first achievement, named so that a tap can find it.
    const std::string content = std::string(kPopup) + "/Window/AchieveList/Content";
    engine::GameObject* list = engine::GameObject::Find(content);
    ASSERT_NE(list, nullptr);
    std::vector<MissionItem*> rows;
    list->GetComponentsInChildren(rows, false);
    // The row is picked by its itemIdx, not by its place among the children.
    MissionItem* first = nullptr;
    for (MissionItem* r : rows)
        if (r->itemIdx == 0) first = r;
    ASSERT_NE(first, nullptr);
    first->gameObject().SetName("FirstRow");
    const std::string claim = content + "/FirstRow/ClaimBtn";
    // The tap is repeated until one lands, and the wait ends there, so this step makes one
    // successful claim tap.
    ASSERT_TRUE(FramesUntil(2, [&] { return engine::UiDriver::Click(claim); }));
    Frames(2);
    // The result is ignored on purpose; the checks below decide. If a second claim went through
    // for a reward of 5, there would be two flights or a gain of 10.
    engine::UiDriver::Click(claim);  // the claimed row offers no second claim
    Frames(2);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].kind, m.rewardId == GoodsId::Gem ? "Gem" : "Coin");
    const int got = m.rewardId == GoodsId::Gem ? PlayerInfo::Instance().amountOfKeys() - gems
                                               : PlayerInfo::Instance().amountOfCoins() - coins;
    EXPECT_EQ(got, m.rewardCount);
}

}  // namespace
