// A subscriber's box slots in the assembled game: the tips popup of a waiting box offers the
// queue while another box counts down (others see the offer to subscribe), the queued box starts
// by itself from the moment the counting one ended, and the box screen gives one purple-box key
// a day; the opening's summary shows each symbol item's progress towards its card, and its card
// control leads to the card on the character screen.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "BootedGameFixture.h"
#include "engine/Time.h"
#include "profile/DateUtil.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/boxes/BoxRules.h"
#include "rewards/boxes/OpenSymbolCardPopUp.h"
#include "ui/character/CardPanelRules.h"
#include "ui/character/CharacterScreenManager.h"
#include "ui/framework/UIScreenController.h"

namespace {

constexpr const char* kTips = "UIRoot/Popups/CardTipsPopup/Window/";

class SubscriberBoxesHostTest : public hosttest::BootedGameTest {
protected:
    SubscriberBoxesHostTest() : BootedGameTest("vip-boxes-") { overrides = {"clearTrack=true", "autoSubscribePopup=false"}; }
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        subscribed_ = LocalDB::subscribed;
        serverTime_ = LocalDB::getAppStartServiceTime;
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        LocalDB::UpdateTutorialStep(18);
        LocalDB::getAppStartServiceTime = true;
        // The boxes draw from the game's one random stream: seeded here, so that what an
        // earlier test in this process drew does not change the draws.
        engine::Random::SetSeed(3);
    }
    void TearDown() override {
        LocalDB::subscribed = subscribed_;
        LocalDB::getAppStartServiceTime = serverTime_;
        BootedGameTest::TearDown();
    }
    static bool Shown(const std::string& path) {
        engine::GameObject* g = engine::GameObject::Find(path);
        return g != nullptr && g->activeInHierarchy();
    }
    // Slot 0 counts down for `seconds` more, slot 1 holds a later (not first) normal box that
    // waits.
    static void CountingAndWaiting(int seconds) {
        PlayerInfo& p = PlayerInfo::Instance();
        for (int i = 0; i < 5; ++i) p.AddBox(boxes::kNormalBox);  // the first four are first boxes
        for (int i = 1; i < 4; ++i) p.SetBoxState(i, BoxOpenState::NO_Card);
        p.AddBox(boxes::kNormalBox);  // slot 1: a later box
        ASSERT_EQ(p.GetFirstBoxState(1), 0);
        p.SetBoxState(0, BoxOpenState::Has_Card_CD);
        p.LastOpenCardDate(DateUtil::UtcNow() + std::chrono::seconds(seconds));
    }
    bool subscribed_ = false;
    bool serverTime_ = false;
};

TEST_F(SubscriberBoxesHostTest, AWaitingBoxOffersTheQueueToSubscribersAndTheOfferToOthers) {
    struct Case {
        bool subscribed;
        bool queue, vipLabel, offer;
    } cases[] = {
        {true, true, true, false},
        {false, false, false, true},
    };
    ASSERT_NO_FATAL_FAILURE(CountingAndWaiting(3600));
    PlayLines("after 1 tap UIRoot/BottomBar/Tabs/CardBtn\non screen CardOpenScreen none\n"
              "after 0.5 none\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subscribed ? "subscriber" : "no subscription");
        LocalDB::subscribed = c.subscribed;
        PlayLines("tap UIRoot/Screens/CardOpenScreen/Slots/Slot1\non screen CardTipsPopup none\n"
                  "after 0.3 none\n");
        EXPECT_EQ(Shown(std::string(kTips) + "QueueBtn"), c.queue);
        EXPECT_EQ(Shown(std::string(kTips) + "Vip/LabelVip"), c.vipLabel);
        EXPECT_EQ(Shown(std::string(kTips) + "Vip/LabelNoVip"), c.offer);
        EXPECT_EQ(Shown(std::string(kTips) + "Vip/VipBtn"), c.offer);
        EXPECT_TRUE(Shown(std::string(kTips) + "Other"));  // the gem skip stays offered
        PlayLines(std::string("tap ") + kTips + "CloseBtn\nafter 0.3 none\n");
    }
}

TEST_F(SubscriberBoxesHostTest, AQueuedBoxStartsByItselfFromWhenTheCountingBoxEnded) {
    LocalDB::subscribed = true;
    ASSERT_NO_FATAL_FAILURE(CountingAndWaiting(3));
    PlayerInfo& p = PlayerInfo::Instance();
    PlayerInfo::Date end = p.LastOpenCardDate();
    PlayLines("after 0.5 tap UIRoot/BottomBar/Tabs/CardBtn\non screen CardOpenScreen none\n"
              "after 0.3 tap UIRoot/Screens/CardOpenScreen/Slots/Slot1\n"
              "on screen CardTipsPopup none\nafter 0.3 none\n");
    PlayLines(std::string("tap ") + kTips + "QueueBtn\nafter 0.2 none\n");
    EXPECT_EQ(p.GetBoxState(1), BoxOpenState::Has_Card_Auto);
    EXPECT_FALSE(Shown(std::string(kTips) + "QueueBtn"));  // queued: the queue is no longer offered
    PlayLines(std::string("tap ") + kTips + "CloseBtn\nafter 0.2 tap UIRoot/BottomBar/Tabs/HomeBtn\n"
              "on screen FrontUI none\n");
    ASSERT_EQ(p.GetBoxState(0), BoxOpenState::Has_Card_CD);
    // On the menu the counting box ends: it is ready and the queued one counts from its end.
    ASSERT_TRUE(FramesUntil(5, [&] { return p.GetBoxState(0) == BoxOpenState::Has_Card_Open; }));
    EXPECT_EQ(p.GetBoxState(1), BoxOpenState::Has_Card_CD);
    const auto expected = end + std::chrono::seconds(static_cast<int64_t>(
                                    boxes::CooldownHours(false, boxes::kNormalBox) * 3600));
    EXPECT_LE(std::chrono::abs(p.LastOpenCardDate() - expected), std::chrono::seconds(1));

    // Queuing a second box sends the first queued one back to waiting.
    p.SetBoxState(2, BoxOpenState::Has_Card_Auto);
    p.AddBox(boxes::kRareBox);  // slot 3
    PlayLines("tap UIRoot/BottomBar/Tabs/CardBtn\non screen CardOpenScreen none\n"
              "after 0.3 tap UIRoot/Screens/CardOpenScreen/Slots/Slot3\n"
              "on screen CardTipsPopup none\nafter 0.3 none\n");
    PlayLines(std::string("tap ") + kTips + "QueueBtn\nafter 0.2 none\n");
    EXPECT_EQ(p.GetBoxState(2), BoxOpenState::Has_Card_Unlock);
    EXPECT_EQ(p.GetBoxState(3), BoxOpenState::Has_Card_Auto);
}

TEST_F(SubscriberBoxesHostTest, WithoutTheSubscriptionNothingMovesOnTheMenu) {
    LocalDB::subscribed = false;
    ASSERT_NO_FATAL_FAILURE(CountingAndWaiting(1));
    PlayerInfo& p = PlayerInfo::Instance();
    p.SetBoxState(1, BoxOpenState::Has_Card_Auto);
    Frames(150);
    EXPECT_EQ(p.GetBoxState(0), BoxOpenState::Has_Card_CD);
    EXPECT_EQ(p.GetBoxState(1), BoxOpenState::Has_Card_Auto);
}

TEST_F(SubscriberBoxesHostTest, TheBoxScreenGivesASubscriberOneKeyADay) {
    struct Case {
        const char* what;
        bool subscribed;
        bool yesterday;  // the last key's day set back before the showing
        int keys;        // after the showing
    } cases[] = {
        {"no subscription", false, false, 0},
        {"first showing", true, false, 1},
        {"again the same day", true, false, 1},
        {"a new day", true, true, 2},
    };
    const CalendarDate today = DateUtil::LocalToday();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalDB::subscribed = c.subscribed;
        if (c.yesterday)
            Self::PlayerPrefsSelfSelf::SetString("LastGetBoxKeyDate",
                                           boxes::VipKeyDayText(today.year - 1, today.dayOfYear));
        // The menu's own offers (a subscriber's menu shows others) are not what is tested.
        UIScreenController::Instance()->CloseAllPopups();
        PlayLines("after 1 tap UIRoot/BottomBar/Tabs/CardBtn\non screen CardOpenScreen none\n"
                  "after 0.5 none\n");
        EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("VipBoxKeyNum", 0), c.keys);
        // The purple box's row offers the key while one is held.
        EXPECT_EQ(Shown("UIRoot/Screens/CardOpenScreen/Shop/Purple/KeyBtn"), c.keys > 0);
        PlayLines("after 0.5 tap UIRoot/BottomBar/Tabs/HomeBtn\non screen FrontUI none\n"
                  "after 0.5 none\n");
    }
}

// The opening's summary shows each symbol item's progress towards its card: the stored count over
// the next level's need, or, with enough held, the control that leads to the card (unlock for a
// card not owned); coin and gem items show no bar.
TEST_F(SubscriberBoxesHostTest, TheSummaryShowsEachSymbolsProgressTowardsItsCard) {
    struct Case {
        const char* what;
        int extra;  // symbols given beyond the draw, to reach the need
        bool complete;
    } cases[] = {
        {"short of the need", 0, false},
        {"the need reached", 500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIScreenController::Instance()->CloseAllPopups();
        ASSERT_TRUE(OpenSymbolCardPopUp::OpenBoxPop(CardBagType::CardBagPurpleSymbol));
        OpenSymbolCardPopUp* popup = OpenSymbolCardPopUp::instance();
        ASSERT_NE(popup, nullptr);
        Frames(30);
        for (const SymbolBoxItem& item : popup->Shown().items)
            if (item.type == CardType::CharSymbol) LocalDB::UpdateSymbolCount(item.symbol, c.extra);
        popup->FastGetReward();
        Frames(20);
        int symbols = 0;
        const auto& items = popup->Shown().items;
        for (size_t i = 0; i < items.size() && i < popup->openSymbolCardItems.size(); ++i) {
            SCOPED_TRACE(i);
            engine::GameObject* view = popup->openSymbolCardItems[i].Get();
            ASSERT_NE(view, nullptr);
            engine::Transform* bar = view->transform().Find("Bar");
            ASSERT_NE(bar, nullptr);
            if (items[i].type != CardType::CharSymbol) {
                EXPECT_FALSE(bar->gameObject().activeSelf());
                continue;
            }
            ++symbols;
            const SymbolBar expected = SymbolBarOf(items[i].symbol);
            ASSERT_NE(expected.character, CharacterType::None);
            EXPECT_EQ(expected.complete, c.complete);
            EXPECT_EQ(bar->gameObject().activeSelf(), expected.line);
            engine::Transform* line = bar->Find("Line");
            engine::Transform* done = bar->Find("CompleteBtn");
            ASSERT_NE(line, nullptr);
            ASSERT_NE(done, nullptr);
            EXPECT_EQ(line->gameObject().activeSelf(), !c.complete);
            EXPECT_EQ(done->gameObject().activeSelf(), c.complete);
            if (!c.complete) {
                auto* text = line->Find("Text")->gameObject().GetComponent<engine::Text>();
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(text->text, std::to_string(expected.have) + "/" +
                                          std::to_string(expected.need));
                EXPECT_LT(expected.have, expected.need);
            } else {
                EXPECT_EQ(done->Find("Unlock")->gameObject().activeSelf(), expected.unlock);
                EXPECT_EQ(done->Find("Upgrade")->gameObject().activeSelf(), !expected.unlock);
            }
        }
        EXPECT_GT(symbols, 0) << "the purple box holds symbol items";
    }
}

// A tap on a summary item's Unlock or Upgrade control closes the opening popup and leads to the
// card on the character screen: the screen shows that card and its list is laid from its row.
TEST_F(SubscriberBoxesHostTest, TheSummarysCardControlLeadsToTheCardOnTheCharacterScreen) {
    struct Case {
        const char* what;
        bool own;  // the card of the first symbol item is owned: Upgrade, else Unlock
    } cases[] = {
        {"a card not owned: Unlock", false},
        {"an owned card: Upgrade", true},
    };
    auto pathOf = [](const engine::Transform& t) {
        std::string path(t.gameObject().name());
        for (const engine::Transform* p = t.parent(); p != nullptr; p = p->parent())
            path = std::string(p->gameObject().name()) + "/" + path;
        return path;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIScreenController::Instance()->CloseAllPopups();
        ASSERT_TRUE(OpenSymbolCardPopUp::OpenBoxPop(CardBagType::CardBagPurpleSymbol));
        OpenSymbolCardPopUp* popup = OpenSymbolCardPopUp::instance();
        ASSERT_NE(popup, nullptr);
        const std::string popupName = UIScreenController::Instance()->GetCurrentPopupName();
        Frames(30);
        const auto& items = popup->Shown().items;
        size_t at = items.size();
        for (size_t i = 0; i < items.size() && i < popup->openSymbolCardItems.size(); ++i)
            if (items[i].type == CardType::CharSymbol) {
                if (at == items.size()) at = i;
                LocalDB::UpdateSymbolCount(items[i].symbol, 500);
            }
        ASSERT_LT(at, items.size()) << "the purple box holds symbol items";
        const SymbolBar card = SymbolBarOf(items[at].symbol);
        ASSERT_NE(card.character, CharacterType::None);
        if (card.outfit == 0)
            LocalDB::UpdateCharacterUnlockedState(card.character, c.own);
        else if (c.own)
            PlayerInfo::Instance().UnlockTheme(card.character, card.outfit);
        popup->FastGetReward();
        Frames(20);
        engine::Transform* done =
            popup->openSymbolCardItems[at].Get()->transform().Find("Bar/CompleteBtn");
        ASSERT_NE(done, nullptr);
        ASSERT_TRUE(done->gameObject().activeInHierarchy());
        EXPECT_EQ(done->Find("Unlock")->gameObject().activeSelf(), !c.own);
        EXPECT_EQ(done->Find("Upgrade")->gameObject().activeSelf(), c.own);
        PlayLines("tap " + pathOf(*done) + "\non screen CharacterScreen none\nafter 0.5 none\n",
                  10);
        EXPECT_NE(UIScreenController::Instance()->GetCurrentPopupName(), popupName)
            << "the opening popup closed";
        EXPECT_FALSE(popup->gameObject().activeInHierarchy());
        EXPECT_EQ(UIScreenController::Instance()->GetTopScreenName(), "CharacterScreen");
        EXPECT_EQ(CharacterScreenManager::Instance().CurrentShowCharacter(), card.character);
        EXPECT_EQ(CharacterScreenManager::Instance().CurrentShowThemeIdx(), card.outfit);
        const std::string cell = "UIRoot/Screens/CharacterScreen/Cards/Content/Card_" +
                                 std::string(engine::EnumName(card.character)) + "_" +
                                 std::to_string(card.outfit);
        EXPECT_NE(engine::World::Current().Find(cell), nullptr) << cell << " is in the list";
        PlayLines("tap CharBackBtn\non screen FrontUI none\nafter 0.3 none\n", 10);
    }
}

}  // namespace
