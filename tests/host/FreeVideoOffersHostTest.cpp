// The booted game's free-video offers: the menu's prop box opens them, the ingredient video
// fills the basket count-up (the stock rises) and then cools down, and a gem video pays once
// however often its answer arrives.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "native/ScriptedNativeLayer.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/FreeRewardManager.h"
#include "profile/WheelReward.h"
#include "rewards/OpenCardPopup.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "screens/videos/FreeVideoOffers.h"
#include "core/SceneBehaviours.h"
#include "engine/ParticleSystem.h"
#include "screens/videos/GetFreeRewardPopup.h"
#include "ui/framework/UIScreenController.h"

namespace {

constexpr const char* kBox = "UIRoot/Screens/FrontUI/FreeViewBox/Box";
constexpr const char* kOffers = "UIRoot/Popups/WatchVideoPopup/Window/";

class FreeVideoOffersHostTest : public hosttest::BootedGameTest {
protected:
    FreeVideoOffersHostTest() : BootedGameTest("freevideo-") {}
    // The profile these tests credited is not handed on to the next booted game.
    void TearDown() override {
        BootedGameTest::TearDown();
        PlayerInfo::ReleaseInstanceForTests();
    }
    static std::string Popup() {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        return c == nullptr ? std::string() : c->GetCurrentPopupName();
    }
    static int Stock() {
        int n = 0;
        for (int k = 0; k < 6; ++k)
            n += LocalDB::GetIngredientCount(static_cast<IngredientType>(k));
        return n;
    }
    static RewardVideoBtnHelper* Offer(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(kOffers + name);
        return go != nullptr ? go->GetComponent<RewardVideoBtnHelper>() : nullptr;
    }
    void OpenOffers() {
        layer->Answer("hasRewardAd", true);
        ASSERT_TRUE(FramesUntil(6, [] { return engine::UiDriver::Click(kBox); }))
            << "the prop box drops in on the quiet menu";
        ASSERT_TRUE(FramesUntil(1, [] { return Popup() == "WatchVideoPopup"; }));
    }
    static void Watched() {
        native::ScriptedNativeLayer::Post("onReceiveReward", "0|100|" + XGlobal::rewardVideoTag);
    }
};

TEST_F(FreeVideoOffersHostTest, TheIngredientVideoCountsUpIntoTheStockThenCoolsDown) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    OpenOffers();
    const int before = Stock();
    const std::string btn = std::string(kOffers) + "IngredientBtn";
    ASSERT_TRUE(engine::UiDriver::Click(btn));
    Watched();
    ASSERT_TRUE(FramesUntil(2, [] { return Popup() == "BasketCountUpPopup"; }));
    // A second answer of the same video grants no second basket.
    Watched();
    ASSERT_TRUE(FramesUntil(10, [] { return Popup() == "WatchVideoPopup"; }));
    EXPECT_EQ(Stock(), before + 6) << "two kinds of 3, or one kind of 6";

    // Inside its cool-down the offer is refused: locked, showing its countdown, no video.
    RewardVideoBtnHelper* offer = Offer("IngredientBtn");
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->CountingDown());
    EXPECT_GT(offer->RemainingSeconds(), 20.0f);
    const int videos = layer->CallCount("showRewardAd");
    offer->OnClick();
    engine::UiDriver::Click(btn);
    Frames(2);
    EXPECT_EQ(layer->CallCount("showRewardAd"), videos);
    EXPECT_EQ(Popup(), "WatchVideoPopup");
    EXPECT_TRUE(engine::GameObject::Find(btn + "/CountDown")->activeInHierarchy());
    // The food bag shares the cool-down.
    EXPECT_TRUE(Offer("FoodBagBtn")->CountingDown());

    // Once the half minute has passed the offer is open again.
    ASSERT_TRUE(FramesUntil(35, [&] { return !offer->CountingDown(); }));
    EXPECT_TRUE(engine::UiDriver::Click(btn));
    EXPECT_EQ(layer->CallCount("showRewardAd"), videos + 1);
}

TEST_F(FreeVideoOffersHostTest, AGemVideoCreditsItsFourGemsOnce) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    OpenOffers();
    const int before = PlayerInfo::Instance().amountOfKeys();
    ASSERT_TRUE(engine::UiDriver::Click(std::string(kOffers) + "GemBtn"));
    Watched();
    Watched();  // a repeated answer
    Frames(5);
    ASSERT_TRUE(FramesUntil(3, [] {
        return engine::UiDriver::Click("UIRoot/TipLayer/ClaimReward/Window/ClaimBtn");
    }));
    Frames(120);
    EXPECT_FALSE(engine::UiDriver::Click("UIRoot/TipLayer/ClaimReward/Window/ClaimBtn"))
        << "one batch only";
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), before + 4);
    EXPECT_TRUE(Offer("GemBtn")->CountingDown());
}

TEST_F(FreeVideoOffersHostTest, TheBoxWaitsForAQuietMenuAndHidesAtARunsIntro) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    engine::GameObject* holder = engine::GameObject::Find("UIRoot/Screens/FrontUI/FreeViewBox");
    ASSERT_NE(holder, nullptr);
    engine::Transform* boxT = holder->transform().Find("Box");
    ASSERT_NE(boxT, nullptr);
    engine::GameObject* box = &boxT->gameObject();
    // A popup over the menu holds the wait.
    UIScreenController* c = UIScreenController::Instance();
    ASSERT_TRUE(c->PushPopup("WatchVideoPopup"));
    Frames(6 * 60);
    EXPECT_FALSE(box->activeInHierarchy()) << "no box while a popup is open";
    c->ClosePopup();
    Frames(60);
    EXPECT_FALSE(box->activeInHierarchy()) << "the full wait is still to come";
    ASSERT_TRUE(FramesUntil(3, [&] { return box->activeInHierarchy(); }));
    // A run's intro hides it and starts the full wait again.
    FreeViewBox* prop = holder->GetComponent<FreeViewBox>();
    ASSERT_NE(prop, nullptr);
    prop->OnIntroRun();
    EXPECT_FALSE(box->activeSelf());
    EXPECT_FALSE(prop->Shown());
    Frames(2 * 60);
    EXPECT_FALSE(box->activeInHierarchy()) << "the wait starts again";
    ASSERT_TRUE(FramesUntil(2, [&] { return box->activeInHierarchy(); }));
}

// The box's sparkles emit exactly while the box is shown: stopped while it waits, played when it
// drops in, stopped again when a run's intro hides it.
TEST_F(FreeVideoOffersHostTest, TheBoxSparklesRunOnlyWhileTheBoxIsShown) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    engine::GameObject* holder = engine::GameObject::Find("UIRoot/Screens/FrontUI/FreeViewBox");
    ASSERT_NE(holder, nullptr);
    FreeViewBox* prop = holder->GetComponent<FreeViewBox>();
    ASSERT_NE(prop, nullptr);
    engine::Transform* sparklesT = holder->transform().Find("Sparkles");
    ASSERT_NE(sparklesT, nullptr);
    const auto* sparkles = sparklesT->gameObject().GetComponent<engine::ParticleSystem>();
    ASSERT_NE(sparkles, nullptr);
    EXPECT_EQ(holder->GetComponent<PaticlesHelper>()->particles.size(), 1u);
    struct Moment {
        const char* what;
        bool introRun;  // a run's intro comes first
        int frames;
        bool shown;
    };
    const Moment moments[] = {
        {"waiting", false, 60, false},
        {"dropped in", false, 3 * 60, true},
        {"still shown", false, 60, true},
        {"a run's intro", true, 1, false},
        {"waiting again", false, 60, false},
        {"dropped in again", false, 3 * 60, true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        if (m.introRun) prop->OnIntroRun();
        Frames(m.frames);
        EXPECT_EQ(prop->Shown(), m.shown);
        EXPECT_EQ(sparkles->isEmitting(), m.shown);
    }
}

struct FreeRewardCase {
    const char* what;
    bool fromWheel;  // the wheel's prize is credited already: shown only
    RewardType type;
    int num;
    int coins, gems;  // what "Get" credits
    bool closeControl;
};

TEST_F(FreeVideoOffersHostTest, TheFreeRewardPopupPaysWhatItShowsOncePerShowing) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    const FreeRewardCase cases[] = {
        {"gems to pay", false, RewardType::viewkeys, 7, 0, 7, true},
        {"coins to pay", false, RewardType::coins, 250, 250, 0, true},
        {"the wheel's gems, credited already", true, RewardType::keys, 3, 0, 0, false},
    };
    for (const FreeRewardCase& c : cases) {
        PlayerInfo& p = PlayerInfo::Instance();
        const int coins = p.amountOfCoins(), gems = p.amountOfKeys();
        int called = 0;
        FreeRewardManager* m = FreeRewardManager::Instance();
        ASSERT_NE(m, nullptr);
        if (c.fromWheel)
            m->SetFreeRewardType(WheelReward{WheelRewardType::Key, "", c.num, 1.0},
                                 [&] { ++called; });
        else
            m->SetFreeRewardType(c.type, c.num, [&] { ++called; });
        ASSERT_TRUE(FramesUntil(1, [] { return Popup() == "GetFreeRewardPopup"; })) << c.what;
        const std::string w = "UIRoot/Popups/GetFreeRewardPopup/Window/";
        engine::GameObject* amount = engine::GameObject::Find(w + "Item/Amount");
        ASSERT_NE(amount, nullptr) << c.what;
        const std::string shown = amount->GetComponent<engine::Text>()->text;
        EXPECT_EQ(shown.substr(0, 1), "X") << c.what;
        EXPECT_EQ(shown.substr(1), std::to_string(c.num)) << c.what;
        EXPECT_EQ(engine::GameObject::Find(w + "CloseBtn") != nullptr, c.closeControl) << c.what;
        auto* popup = engine::GameObject::Find("UIRoot/Popups/GetFreeRewardPopup")
                          ->GetComponent<GetFreeRewardPopup>();
        ASSERT_TRUE(engine::UiDriver::Click(w + "GetBtn")) << c.what;
        popup->GetBtnOnClick();  // a second tap of the same showing
        Frames(2);
        EXPECT_EQ(p.amountOfCoins(), coins + c.coins) << c.what;
        EXPECT_EQ(p.amountOfKeys(), gems + c.gems) << c.what;
        EXPECT_EQ(called, 1) << c.what;
        EXPECT_NE(Popup(), "GetFreeRewardPopup") << c.what;
    }
}

// The shop's card panel shows the free video card's state: ready until the card video has been
// watched (the opening popup's video stores the card's start), then its countdown, then ready
// again once the cool-down (30 s by default) is over.
TEST_F(FreeVideoOffersHostTest, TheShopsCardCountdownRunsAfterTheCardVideoAndEnds) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    constexpr const char* kFree = "UIRoot/Popups/ShopPopup/Window/Scroll/Content/Cards/FreeCard";
    UIScreenController* c = UIScreenController::InstanceOrNull();
    ASSERT_NE(c, nullptr);
    const auto openShop = [&] {
        c->CloseAllPopups();
        Frames(2);
        ASSERT_TRUE(c->PushShopScreen());
        ASSERT_TRUE(FramesUntil(2, [] { return Popup() == "ShopPopup"; }));
    };
    struct State {
        const char* name;
        bool counting;
        bool ready;  // the "ready" text instead of the countdown panel
    };
    const auto expect = [&](const State& st) {
        SCOPED_TRACE(st.name);
        engine::GameObject* go = engine::GameObject::Find(kFree);
        ASSERT_NE(go, nullptr);
        auto* show = go->GetComponent<FreeCountDownShow>();
        ASSERT_NE(show, nullptr);
        EXPECT_EQ(show->CountingDown(), st.counting);
        ASSERT_TRUE(show->videobtn && show->TimeCountshow);
        EXPECT_EQ(show->videobtn->activeSelf(), st.ready);
        EXPECT_EQ(show->TimeCountshow->activeSelf(), !st.ready);
    };

    ASSERT_EQ(LocalDB::GetFreeCardAdStartTime(), 0);
    openShop();
    expect({"never watched", false, true});

    // The card video of the opening popup, watched: its start is stored.
    c->CloseAllPopups();
    Frames(2);
    c->PushPopup("OpenCardPopup");
    ASSERT_TRUE(FramesUntil(2, [] { return OpenCardPopup::instance() != nullptr; }));
    Self::PlayerPrefsSelfSelf::SetInt("CheckVideoCardGameOver", 1);
    layer->Answer("hasRewardAd", true);
    OpenCardPopup::instance()->OnVideoBuyCard();
    Watched();
    ASSERT_TRUE(FramesUntil(2, [] { return LocalDB::GetFreeCardAdStartTime() > 0; }));

    openShop();
    expect({"just watched", true, false});
    auto* show = engine::GameObject::Find(kFree)->GetComponent<FreeCountDownShow>();
    EXPECT_GT(show->RemainingSeconds(), 25.0f);
    Frames(60);
    EXPECT_EQ(show->countDownTxt->text.substr(0, 6), "00:00:") << show->countDownTxt->text;
    ASSERT_TRUE(FramesUntil(40, [&] { return !show->CountingDown(); }));
    expect({"cooled down", false, true});
}

}  // namespace
