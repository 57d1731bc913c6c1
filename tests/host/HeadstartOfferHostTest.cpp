// The run-start headstart offer in the assembled game: it slides in when a run starts for a
// player it is for, a tap on its coin button within its five seconds buys the jet-pack flight
// (coins lower, the flight state), and after five seconds it is gone and a tap buys nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "SlideSampling.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "powerups/pickups/HeadstartOffer.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "engine/Animator.h"
#include "run/Game.h"
#include "run/GameStats.h"

namespace {

constexpr const char* kCoinButton =
    "UIRoot/Screens/IngameUI/Panel/Slidein/Window/BtnGroup/Powerup1/CoinBtn";

class HeadstartOfferHostTest : public hosttest::BootedGameTest {
protected:
    HeadstartOfferHostTest() : BootedGameTest("offer-") { overrides = {"clearTrack=true"}; }
    // A player the full offer is for: level 5 or more, a best of 30000, coins, a video ready.
    void ExperiencedPlayer() {
        LocalDB::UpdateTutorialStep(30);
        LocalDB::UpdateCharacterExp(1000000);
        PlayerInfo& p = PlayerInfo::Instance();
        p.highestScore(40000);
        p.amountOfCoins(1200);
        layer->Answer("hasRewardAd", true);
    }
    SlideinPowerupHelper* OfferOnceOpen() {
        SlideinPowerupHelper* offer = nullptr;
        FramesUntil(5, [&] {
            offer = SlideinPowerupHelper::Instance();
            return offer != nullptr && offer->IsOpen;
        });
        return offer;
    }
};

TEST_F(HeadstartOfferHostTest, ACoinTapWithinFiveSecondsBuysTheFlight) {
    BootToMenu();
    ExperiencedPlayer();
    Game::Instance()->StartGame();
    SlideinPowerupHelper* offer = OfferOnceOpen();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->IsOpen);
    EXPECT_TRUE(offer->layout.coinButton);
    EXPECT_EQ(offer->scoreNum->text, "+20k");
    ASSERT_TRUE(FramesUntil(5, [] { return InState("Running"); }));
    Frames(60);  // a second into the offer's five
    ASSERT_TRUE(engine::UiDriver::Click(kCoinButton));
    ASSERT_TRUE(FramesUntil(2, [] { return InState("Flypack"); }));
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 1200 - 500);
    EXPECT_FALSE(offer->IsOpen);
}

TEST_F(HeadstartOfferHostTest, AfterFiveSecondsTheOfferIsGoneAndATapBuysNothing) {
    BootToMenu();
    ExperiencedPlayer();
    Game::Instance()->StartGame();
    SlideinPowerupHelper* offer = OfferOnceOpen();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->IsOpen);
    // Still open just before its five seconds, closed once they are over.
    const float left = SlideinPowerupHelper::kStaySeconds - offer->starthidePowerStayTime;
    Frames(static_cast<int>(left * 60) - 6);
    EXPECT_TRUE(offer->IsOpen);
    Frames(12);
    EXPECT_FALSE(offer->IsOpen);
    Frames(62);  // the exit clip's second, after which the panel is put away
    EXPECT_FALSE(offer->panel->activeInHierarchy());
    EXPECT_FALSE(engine::UiDriver::Click(kCoinButton));
    offer->OnCoin();  // a late answer of the button buys nothing either
    Frames(5);
    EXPECT_FALSE(InState("Flypack"));
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 1200);
}

TEST_F(HeadstartOfferHostTest, ThePanelSlidesInAndOutAndIsPutAwayASecondAfterItsExit) {
    BootToMenu();
    ExperiencedPlayer();
    Game::Instance()->StartGame();
    SlideinPowerupHelper* offer = OfferOnceOpen();
    ASSERT_NE(offer, nullptr);
    engine::Animator* clips = offer->panelAnimator.Get();
    ASSERT_NE(clips, nullptr);
    EXPECT_TRUE(clips->GetCurrentAnimatorStateInfo(0).IsName(SlideinPowerupHelper::kOpenState));
    ASSERT_TRUE(FramesUntil(5, [] { return InState("Running"); }));
    // Closed by the run's revive popup: the exit plays at once, the panel stays for a second.
    offer->ScreenDidChange("SaveMePopup");
    Frames(1);
    EXPECT_FALSE(offer->IsOpen);
    EXPECT_TRUE(clips->GetCurrentAnimatorStateInfo(0).IsName(SlideinPowerupHelper::kExitState));
    const struct {
        int frames;  // frames since the close, counted from the one above
        bool panelUp;
    } steps[] = {{1, true}, {54, true}, {66, false}};
    int at = 1;
    for (const auto& st : steps) {
        SCOPED_TRACE(st.frames);
        Frames(st.frames - at);
        at = st.frames;
        EXPECT_EQ(offer->panel->activeInHierarchy(), st.panelUp);
        // A tap on the exiting panel buys nothing.
        if (st.panelUp) engine::UiDriver::Click(kCoinButton);
    }
    EXPECT_FALSE(InState("Flypack"));
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 1200);
    // Put away, the panel's payment buttons are all hidden (the coin button showed while open).
    for (auto* button : {&offer->freeBtn, &offer->coinBtn, &offer->gemBtn, &offer->videoBtn})
        EXPECT_FALSE((*button)->activeSelf()) << (*button)->name();
}

// The send path's buttons get their kinds by index: a gap between two given kinds is no
// button, a negative index gives nothing.
TEST_F(HeadstartOfferHostTest, ASendPathButtonGivenAKindSpendsThatKind) {
    BootToMenu();
    StartRun();
    SlideinPowerupHelper* offer = SlideinPowerupHelper::Instance();
    ASSERT_NE(offer, nullptr);
    const size_t shipped = offer->types.size();
    offer->InitSlideinButton(-1, PropType::scorebooster);
    EXPECT_EQ(offer->types.size(), shipped);
    const int index = static_cast<int>(shipped) + 1;
    offer->InitSlideinButton(index, PropType::scorebooster);
    ASSERT_EQ(offer->types.size(), shipped + 2);
    EXPECT_EQ(offer->types[shipped], PropType::none);
    offer->SlideinPowerupClicked(index - 1);
    EXPECT_FALSE(GameStats::Instance().scoreBoosterActivated());
    offer->SlideinPowerupClicked(index);
    EXPECT_TRUE(GameStats::Instance().scoreBoosterActivated());
}

// The window's rectangle comes in from beyond the left edge and goes back out: sampled on the
// frames of each clip, it starts far off, passes through the middle and ends in place (or gone),
// its canvas group fading along.
TEST_F(HeadstartOfferHostTest, ThePanelsRectangleMovesThroughItsSlideInAndOut) {
    BootToMenu();
    ExperiencedPlayer();
    Game::Instance()->StartGame();
    SlideinPowerupHelper* offer = OfferOnceOpen();
    ASSERT_NE(offer, nullptr);
    engine::GameObject* window = offer->panel.Get();
    ASSERT_NE(window, nullptr);
    auto* rect = dynamic_cast<engine::RectTransform*>(&window->transform());
    auto* fade = window->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(rect, nullptr);
    ASSERT_NE(fade, nullptr);
    // Samples x every frame for `frames` frames, the first before any frame runs.
    auto sample = [&](int frames) {
        return hosttest::SampleAnchoredX(*rect, frames, [&] { Frames(1); });
    };
    const std::vector<float> in = sample(30);
    EXPECT_LT(in.front(), -300) << "starts beyond the left edge";
    EXPECT_TRUE(hosttest::PassesTheMiddle(in));
    EXPECT_NEAR(in.back(), 20, 0.5f) << "ends in its place";
    EXPECT_LT(in[3], in[8]) << "moves right while it comes in";
    EXPECT_NEAR(fade->alpha, 1, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition.y, 50, 1e-4f);

    offer->ScreenDidChange("SaveMePopup");
    const std::vector<float> out = sample(30);
    EXPECT_NEAR(out.front(), 20, 0.5f);
    EXPECT_TRUE(hosttest::PassesTheMiddle(out));
    EXPECT_LT(out.back(), -400) << "gone past the left edge";
    EXPECT_GT(out[3], out[8]) << "moves left while it goes";
    EXPECT_NEAR(fade->alpha, 0, 1e-4f);
    EXPECT_TRUE(window->activeInHierarchy()) << "put away only a second after the exit";
}

}  // namespace

namespace {

// The development setting shows a new player the offer a seasoned one gets, without touching
// the save: a table of what each player sees with the setting off and on.
class HeadstartOfferLookTest : public hosttest::BootedGameTest {
protected:
    HeadstartOfferLookTest() : BootedGameTest("offer-look-") {}
};

TEST_F(HeadstartOfferLookTest, TheDebugSettingOpensTheFullOfferForANewPlayerAndLeavesTheSaveAlone) {
    struct Case {
        const char* setting;
        bool open;
    };
    for (const Case& c : {Case{"debugHeadstartOffer=false", false},
                          Case{"debugHeadstartOffer=true", true}}) {
        SCOPED_TRACE(c.setting);
        PlayerInfo::ReleaseInstanceForTests();
        overrides = {"clearTrack=true", c.setting};
        BootToMenu();
        LocalDB::UpdateTutorialStep(30);
        layer->Answer("hasRewardAd", true);
        const int coins = PlayerInfo::Instance().amountOfCoins();
        Game::Instance()->StartGame();
        SlideinPowerupHelper* offer = nullptr;
        FramesUntil(3, [&] {
            offer = SlideinPowerupHelper::Instance();
            return offer != nullptr && offer->IsOpen;
        });
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->IsOpen, c.open);
        if (c.open) {
            EXPECT_EQ(offer->layout.curShowIdx, 1);
            EXPECT_TRUE(offer->layout.coinButton);
            EXPECT_TRUE(offer->layout.videoButton);
            EXPECT_EQ(offer->scoreNum->text, "+15k");
        }
        EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins);
        EXPECT_LT(XGlobal::GetPlayerCurLevel(), 5) << "the save keeps the new player";
        game->Quit();
        game.reset();
    }
}

}  // namespace
