// The shortfall notices in the assembled game. A board kind the player cannot afford (the board
// kinds screen's buy button) opens the purchase-era notice with the in-app manager's texts; its
// OK button closes it, its free button opens the video-or-shop notice for the missing currency.
// That notice's coin video grants 1000 coins once and closes before the icons fly, its gem
// video grants 5 gems once and closes when the icons have landed, without a video nothing is
// granted; its buy button leaves for the shop notice. A purchase from the run's revive offer
// that is cancelled declines the revive and ends the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "HeadlessHostFixture.h"
#include "definitions/PurchaseHandler.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "native/ScriptedNativeLayer.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "rewards/TipManager.h"
#include "screens/boards/HelmScreen.h"
#include "screens/shop/NotEnoughCurencyPopup.h"
#include "screens/shop/NotEnoughMoneyPopUp.h"
#include "ui/framework/UIScreenController.h"
#include "ui/run/SaveMeManager.h"
#include "ui/widgets/CoinsAnimation.h"

namespace {

constexpr const char* kKinds = "UIRoot/Popups/HelmScreen";
constexpr const char* kCurrency = "UIRoot/Popups/NotEnoughCurencyPopup";
constexpr const char* kVideo = "UIRoot/Popups/NotEnoughMoneyPopUp";

class NotEnoughCurrencyHostTest : public hosttest::QuietNewPlayerTest {
protected:
    NotEnoughCurrencyHostTest() : QuietNewPlayerTest("notenough-") {}
    void SetUp() override {
        QuietNewPlayerTest::SetUp();
        overrides.push_back("clearTrack=true");
    }
    void TearDown() override {
        XGlobal::coinNotEnough = XGlobal::gemNotEnough = false;
        SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME = false;
        QuietNewPlayerTest::TearDown();
    }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        engine::Text* t = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
        return t != nullptr ? t->text : "<missing " + path + ">";
    }
    static bool Active(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go != nullptr && go->activeInHierarchy();
    }
    static bool Click(const std::string& path) { return engine::UiDriver::Click(path); }
    static int Coins() { return PlayerInfo::Instance().amountOfCoins(); }
    static int Gems() { return PlayerInfo::Instance().amountOfKeys(); }
    static HelmScreen* Kinds() {
        engine::GameObject* go = engine::GameObject::Find(kKinds);
        return go != nullptr ? go->GetComponent<HelmScreen>() : nullptr;
    }
    static void Watched(int placement) {
        native::ScriptedNativeLayer::Post(
            "onReceiveReward", "0|" + std::to_string(placement) + "|" + XGlobal::rewardVideoTag);
    }
    // The board popup's kinds screen at `kind`, then its buy button: too little currency.
    void TapBuyOfKind(Helmets::HelmType kind) {
        UIScreenController* c = UIScreenController::Instance();
        for (int i = 0; i < 8 && !c->GetCurrentPopupName().empty(); ++i) c->ClosePopup();
        Frames(2);
        ASSERT_TRUE(c->PushPopup("HelmetPopup"));
        Frames(2);
        ASSERT_TRUE(Click("UIRoot/Popups/HelmetPopup/Window/KindsBtn"));
        Frames(2);
        ASSERT_NE(Kinds(), nullptr);
        for (int i = 0; i < 8 && Kinds()->_currentHelmShown != kind; ++i) {
            ASSERT_TRUE(Click(std::string(kKinds) + "/Window/NextBtn"));
            Frames(1);
        }
        ASSERT_EQ(Kinds()->_currentHelmShown, kind);
        ASSERT_TRUE(Click(std::string(kKinds) + "/Window/SelectBtn"));
        Frames(2);
        ASSERT_EQ(Popup(), "NotEnoughCurencyPopup");
    }
    // From a board kind too dear for coins (or gems) to the video-or-shop notice.
    void OpenVideoNotice(bool coins) {
        PlayerInfo::Instance().amountOfCoins(coins ? 100 : 50000);
        PlayerInfo::Instance().amountOfKeys(coins ? 500 : 10);
        ASSERT_NO_FATAL_FAILURE(
            TapBuyOfKind(coins ? Helmets::HelmType::bouncer : Helmets::HelmType::rome));
        ASSERT_TRUE(Click(std::string(kCurrency) + "/Window/FreeBtn"));
        Frames(2);
        ASSERT_EQ(Popup(), "NotEnoughMoneyPopUp");
    }
};

TEST_F(NotEnoughCurrencyHostTest, ABoardKindTooDearShowsTheShortfallAndItsButtonsClose) {
    struct Case {
        const char* name;
        Helmets::HelmType kind;
        int coins, gems;
        const char* title;
        const char* description;
        const char* free;
        const char* button;  // OK or cancel
    } cases[] = {
        {"coins short, OK", Helmets::HelmType::bouncer, 5999, 0, "金币不足！", "还差1金币。",
         "免费金币", "BuyBtn"},
        {"gems short, OK", Helmets::HelmType::rome, 0, 80, "钻石不足！", "还差10钻石。", "免费钻石",
         "BuyBtn"},
        {"coins short, cancel", Helmets::HelmType::miami, 2000, 0, "金币不足！", "还差10000金币。",
         "免费金币", "CancelBtn"},
    };
    BootToMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo::Instance().amountOfCoins(c.coins);
        PlayerInfo::Instance().amountOfKeys(c.gems);
        ASSERT_NO_FATAL_FAILURE(TapBuyOfKind(c.kind));
        EXPECT_EQ(TextAt(std::string(kCurrency) + "/Window/Title"), c.title);
        EXPECT_EQ(TextAt(std::string(kCurrency) + "/Window/Description"), c.description);
        EXPECT_EQ(TextAt(std::string(kCurrency) + "/Window/FreeBtn/Label"), c.free);
        EXPECT_EQ(Coins(), c.coins) << "nothing is charged";
        EXPECT_EQ(Gems(), c.gems);
        // Outside a run, and the purchase came from no other popup: only the notice closes.
        ASSERT_TRUE(Click(std::string(kCurrency) + "/Window/" + c.button));
        Frames(2);
        EXPECT_EQ(Popup(), "HelmScreen");
        // A second tap on the same kind shows the notice again (the purchase is not stuck).
        ASSERT_TRUE(Click(std::string(kKinds) + "/Window/SelectBtn"));
        Frames(2);
        EXPECT_EQ(Popup(), "NotEnoughCurencyPopup");
    }
}

TEST_F(NotEnoughCurrencyHostTest, AShortfallFromAnotherPopupClosesThatPopupToo) {
    BootToMenu();
    PlayerInfo::Instance().amountOfKeys(3);
    ASSERT_NO_FATAL_FAILURE(TapBuyOfKind(Helmets::HelmType::rome));
    UIScreenController::Instance()->ClosePopup();
    Frames(2);
    ASSERT_EQ(Popup(), "HelmScreen");
    // A purchase that marks its popup as the origin: OK closes the notice and the origin.
    PurchaseHandler::Instance().PurchaseKeysIfNeeded(20);
    Frames(2);
    ASSERT_EQ(Popup(), "NotEnoughCurencyPopup");
    EXPECT_EQ(TextAt(std::string(kCurrency) + "/Window/Description"), "还差17钻石。");
    ASSERT_TRUE(Click(std::string(kCurrency) + "/Window/BuyBtn"));
    Frames(2);
    EXPECT_EQ(Popup(), "HelmetPopup");
}

TEST_F(NotEnoughCurrencyHostTest, TheCoinVideoGrantsOnceAndClosesBeforeTheIconsFly) {
    BootToMenu();
    ASSERT_NO_FATAL_FAILURE(OpenVideoNotice(true));
    EXPECT_TRUE(Active(std::string(kVideo) + "/Window/LackCoin"));
    EXPECT_FALSE(Active(std::string(kVideo) + "/Window/LackGem"));
    layer->Answer("hasRewardAd", true);
    const int videos = layer->CallCount("showRewardAd");
    ASSERT_TRUE(Click(std::string(kVideo) + "/Window/LackCoin/VideoBtn"));
    Frames(1);
    EXPECT_EQ(layer->CallCount("showRewardAd"), videos + 1);
    EXPECT_EQ(Coins(), 100) << "nothing before the video finished";
    Watched(XGlobal::kRewardAdPlacement);
    Frames(1);
    EXPECT_EQ(Coins(), 1100);
    EXPECT_EQ(Gems(), 500);
    // Closed at once, back on the notice below; the coins are still flying.
    EXPECT_EQ(Popup(), "NotEnoughCurencyPopup");
    ASSERT_NE(CoinsAnimation::Instance(), nullptr);
    EXPECT_EQ(CoinsAnimation::Instance()->FlightsRunning(), 1);
    Frames(120);
    EXPECT_EQ(CoinsAnimation::Instance()->FlightsRunning(), 0);
    // The same success again grants nothing.
    Watched(XGlobal::kRewardAdPlacement);
    Frames(2);
    EXPECT_EQ(Coins(), 1100);
    // The grant is in the save.
    game->Quit();
    game.reset();
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    EXPECT_EQ(Coins(), 1100);
}

TEST_F(NotEnoughCurrencyHostTest, TheGemVideoGrantsOnceAndClosesWhenTheIconsHaveLanded) {
    BootToMenu();
    ASSERT_NO_FATAL_FAILURE(OpenVideoNotice(false));
    EXPECT_FALSE(Active(std::string(kVideo) + "/Window/LackCoin"));
    EXPECT_TRUE(Active(std::string(kVideo) + "/Window/LackGem"));
    layer->Answer("hasRewardAd", true);
    ASSERT_TRUE(Click(std::string(kVideo) + "/Window/LackGem/VideoBtn"));
    Frames(1);
    Watched(XGlobal::kRewardAdPlacement);
    Frames(1);
    EXPECT_EQ(Gems(), 15);
    EXPECT_EQ(Coins(), 50000);
    // Still open while the gems fly, closed once they have landed.
    EXPECT_EQ(Popup(), "NotEnoughMoneyPopUp");
    EXPECT_EQ(CoinsAnimation::Instance()->FlightsRunning(), 1);
    ASSERT_TRUE(FramesUntil(3, [] { return Popup() != "NotEnoughMoneyPopUp"; }));
    EXPECT_EQ(CoinsAnimation::Instance()->FlightsRunning(), 0);
    EXPECT_EQ(Popup(), "NotEnoughCurencyPopup");
    Watched(XGlobal::kRewardAdPlacement);
    Frames(2);
    EXPECT_EQ(Gems(), 15);
}

TEST_F(NotEnoughCurrencyHostTest, WithoutAVideoNothingIsGrantedAndTheNoticeStays) {
    BootToMenu();
    ASSERT_NO_FATAL_FAILURE(OpenVideoNotice(true));
    layer->Answer("hasRewardAd", false);
    const int videos = layer->CallCount("showRewardAd");
    ASSERT_TRUE(Click(std::string(kVideo) + "/Window/LackCoin/VideoBtn"));
    Frames(2);
    EXPECT_EQ(layer->CallCount("showRewardAd"), videos);
    EXPECT_TRUE(Active("UIRoot/TipLayer/NetError")) << "the network-error tip";
    Watched(XGlobal::kRewardAdPlacement);
    Frames(2);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Popup(), "NotEnoughMoneyPopUp");
}

TEST_F(NotEnoughCurrencyHostTest, BuyLeavesForTheShopNoticeAndCloseReturns) {
    struct Case {
        const char* button;
        const char* after;
    } cases[] = {{"BuyBtn", "NotEnoughMoneyCNPopUp"}, {"CloseBtn", "NotEnoughCurencyPopup"}};
    BootToMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NO_FATAL_FAILURE(OpenVideoNotice(true));
        ASSERT_TRUE(Click(std::string(kVideo) + "/Window/" + c.button));
        Frames(2);
        EXPECT_EQ(Popup(), c.after);
        EXPECT_FALSE(Active(kVideo));
        EXPECT_EQ(Coins(), 100);
    }
}

TEST_F(NotEnoughCurrencyHostTest, ThePanelsFollowTheFlagsAndTheMissingAmountChangesNothing) {
    struct Case {
        bool coin, gem;
    } cases[] = {{true, false}, {false, true}, {true, true}};
    BootToMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coin) + std::to_string(c.gem));
        XGlobal::coinNotEnough = c.coin;
        XGlobal::gemNotEnough = c.gem;
        ASSERT_TRUE(UIScreenController::Instance()->PushPopup("NotEnoughMoneyPopUp"));
        Frames(2);
        EXPECT_EQ(Active(std::string(kVideo) + "/Window/LackCoin"), c.coin);
        EXPECT_EQ(Active(std::string(kVideo) + "/Window/LackGem"), c.gem);
        // The shown notice is the one the paying code reaches; the amount shows nowhere.
        engine::GameObject* go = engine::GameObject::Find(kVideo);
        ASSERT_NE(go, nullptr);
        auto* notice = go->GetComponent<NotEnoughMoneyPopUp>();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(&NotEnoughMoneyPopUp::Instance(), notice);
        ASSERT_NE(notice->lackCoinTxt.Get(), nullptr);
        ASSERT_NE(notice->lackGemTxt.Get(), nullptr);
        const std::string coinOffer = notice->lackCoinTxt.Get()->text;
        const std::string gemOffer = notice->lackGemTxt.Get()->text;
        if (c.coin) {
            EXPECT_EQ(coinOffer, "观看视频获得1000金币");
        }
        if (c.gem) {
            EXPECT_EQ(gemOffer, "观看视频获得5钻石");
        }
        NotEnoughMoneyPopUp::Instance().SetInfo(777);
        Frames(1);
        EXPECT_EQ(notice->lackCoinTxt.Get()->text, coinOffer);
        EXPECT_EQ(notice->lackGemTxt.Get()->text, gemOffer);
        EXPECT_EQ(Active(std::string(kVideo) + "/Window/LackCoin"), c.coin);
        ASSERT_TRUE(Click(std::string(kVideo) + "/Window/CloseBtn"));
        Frames(2);
    }
}

TEST_F(NotEnoughCurrencyHostTest, TheFreeRewardVideoAsksForTheFreeRewardPopup) {
    BootToMenu();
    PlayerInfo::Instance().amountOfCoins(10);
    ASSERT_NO_FATAL_FAILURE(TapBuyOfKind(Helmets::HelmType::bouncer));
    // Another placement's finish changes nothing; placement 6 asks for the viewed coins.
    Watched(XGlobal::kRewardAdPlacement);
    Frames(2);
    EXPECT_EQ(Popup(), "NotEnoughCurencyPopup");
    Watched(NotEnoughCurencyPopup::kFreeRewardId);
    Frames(2);
    EXPECT_EQ(Popup(), "GetFreeRewardPopup");
}

TEST_F(NotEnoughCurrencyHostTest, ACancelledPurchaseFromTheReviveOfferEndsTheRun) {
    BootToMenu();
    LocalDB::UpdateTutorialStep(30);
    PlayerInfo::Instance().amountOfKeys(0);
    ASSERT_NO_FATAL_FAILURE(PlayLines(
        "after 1 tap UIRoot/Screens/FrontUI/GoBtn\non state Running none\n"
        "after 3 hit fatal Train\non state Die none\non screen SaveMePopup none\nafter 1 none\n",
        60));
    ASSERT_EQ(Popup(), "SaveMePopup");
    auto failedPurchase = [this] {
        SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME = true;
        InAppManager::instance()->ShowShortfallPopup(SaveMeManager::GetNumberOfKeysToSaveMe(),
                                                     false, InAppData::DataType::Key);
        Frames(2);
    };
    // Buy: back to the offer, which goes on.
    failedPurchase();
    ASSERT_EQ(Popup(), "NotEnoughCurencyPopup");
    ASSERT_EQ(UIScreenController::Instance()->GetTopScreenName(), "IngameUI");
    ASSERT_TRUE(Click(std::string(kCurrency) + "/Window/BuyBtn"));
    Frames(2);
    EXPECT_EQ(Popup(), "SaveMePopup");
    EXPECT_TRUE(SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME);
    // Cancel: the revive is declined, the offer closes and the run ends.
    failedPurchase();
    ASSERT_EQ(Popup(), "NotEnoughCurencyPopup");
    ASSERT_TRUE(Click(std::string(kCurrency) + "/Window/CancelBtn"));
    Frames(2);
    EXPECT_NE(Popup(), "SaveMePopup");
    EXPECT_FALSE(SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME);
    EXPECT_TRUE(FramesUntil(10, [] {
        return UIScreenController::Instance()->GetTopScreenName() == "GameoverUI";
    }));
}

// The built game played headless: a board kind too dear, its shortfall notice, the video offer
// behind the free button, its coin video, and OK back on the board kinds.
class NotEnoughCurrencyPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    NotEnoughCurrencyPlayThroughTest() : HeadlessHostTest("notenough-play-") {}
};

TEST_F(NotEnoughCurrencyPlayThroughTest, ABoardKindTooDearLeadsToTheCoinVideoAndBack) {
    const auto lines = RunForReport(
        "--set clearTrack=true --set menuSalePopups=false --set desktopRewardedVideo=true "
        "--input-script " + std::string(GAME_SOURCE_DIR) + "/tests/play/board_kind_shortfall.txt");
    std::vector<std::string> names;
    int coins = -1;
    bool errors = false;
    for (const auto& l : lines) {
        if (l.value("event", "") == "screen") names.push_back(l.value("name", ""));
        if (l.value("event", "") == "exit") coins = l.value("coins", -1);
        if (l.dump().find("prefab is NULL") != std::string::npos) errors = true;
    }
    const std::vector<std::string> expected = {
        "AgeScreen",  "FrontUI",           "HelmetPopup",           "HelmScreen",
        "NotEnoughCurencyPopup", "NotEnoughMoneyPopUp", "NotEnoughCurencyPopup", "HelmScreen"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(coins, 1000) << "a new player's coins and the video's 1000, nothing charged";
    EXPECT_FALSE(errors);
}

}  // namespace
