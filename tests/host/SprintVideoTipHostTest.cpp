// The dash's video asks first: in the assembled game the offer's video button pauses the run
// under the confirmation; closing it lets the run go on without a dash, its video's answer
// (once, however often it arrives) puts the tip away, resumes the run and starts the dash.
// Both store the tip's toggle.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "native/ScriptedNativeLayer.h"
#include "powerups/pickups/HeadstartOffer.h"
#include "powerups/pickups/RunStartHeadstart.h"
#include "powerups/pickups/SprintVideoTip.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/Game.h"

namespace {

// Ends in a slash because each test appends a path relative to this panel.
constexpr const char* kSlidein = "UIRoot/Screens/IngameUI/Panel/Slidein/";

class SprintVideoTipHostTest : public hosttest::BootedGameTest {
protected:
    SprintVideoTipHostTest() : BootedGameTest("sprinttip-") { overrides = {"clearTrack=true"}; }
    // The profile is one instance for the whole process, so the values OfferOpenInARun writes into
    // it would otherwise still be there for the next test.
    void TearDown() override {
        BootedGameTest::TearDown();
        PlayerInfo::ReleaseInstanceForTests();
    }
    // A missing object and one under an inactive parent both count as not shown, so a false result
    // says most after an earlier check has seen the same path shown.
    static bool Shown(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go != nullptr && go->activeInHierarchy();
    }
    // A player the dash's video is offered to, in a run whose offer is open.
    SlideinPowerupHelper* OfferOpenInARun() {
        // Starts from a clean headstart state, then sets the profile and the ad answer before
        // StartGame, so that they are already in place when the run decides on its offer.
        RunStartHeadstart::Instance().ResetForTests();
        LocalDB::UpdateTutorialStep(30);
        LocalDB::UpdateCharacterExp(1000000);
        PlayerInfo::Instance().highestScore(40000);
        layer->Answer("hasRewardAd", true);
        Game::Instance()->StartGame();
        SlideinPowerupHelper* offer = nullptr;
        FramesUntil(5, [&] {
            offer = SlideinPowerupHelper::Instance();
            return offer != nullptr && offer->IsOpen;
        });
        Frames(30);  // slid in: a finger can reach its buttons
        return offer;
    }
    // Posts the reward message straight from the scripted layer without needing a showRewardAd
    // call, so a test can deliver it with no video running, or twice.
    static void Watched() {
        native::ScriptedNativeLayer::Post("onReceiveReward", "0|100|" + XGlobal::rewardVideoTag);
    }
};

TEST_F(SprintVideoTipHostTest, ClosingTheTipLetsTheRunGoOnWithoutADash) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    SlideinPowerupHelper* offer = OfferOpenInARun();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->layout.videoButton);
    int dashes = 0;
    // Counts a grant of either kind, since none may come here. The handler holds a reference to
    // the local counter, so it has to be removed before the test returns.
    RunStartHeadstart::Instance().onGranted.AddKeyed(this, [&](bool) { ++dashes; });
    // CallCount is a running total, so later checks compare with this value and not with zero.
    const int videos = layer->CallCount("showRewardAd");
    ASSERT_TRUE(engine::UiDriver::Click(std::string(kSlidein) +
                                        "Window/BtnGroup/HalfBestScore/VideoBtn"));
    Frames(1);
    ASSERT_TRUE(Shown(std::string(kSlidein) + "SprintTip"));
    EXPECT_TRUE(Game::Instance()->isPaused()) << "the run waits for the answer";
    EXPECT_EQ(layer->CallCount("showRewardAd"), videos) << "no video before the confirmation";
    Frames(10 * 60);
    EXPECT_TRUE(Shown(std::string(kSlidein) + "SprintTip")) << "the tip waits, however long";

    ASSERT_TRUE(engine::UiDriver::Click(std::string(kSlidein) + "SprintTip/Window/ShowToggle"));
    ASSERT_TRUE(engine::UiDriver::Click(std::string(kSlidein) + "SprintTip/Window/CloseBtn"));
    Frames(2);
    EXPECT_FALSE(Shown(std::string(kSlidein) + "SprintTip"));
    EXPECT_FALSE(Game::Instance()->isPaused()) << "closed, the run goes on";
    // The default of -1 is neither toggle state, so the check also fails when nothing was stored.
    // One click on the toggle leaves 0; the other test never touches it and finds 1.
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("CheckVideoFastGo", -1), 0);
    Watched();  // a stray answer pays nothing
    Frames(3);
    EXPECT_EQ(dashes, 0);
    EXPECT_EQ(layer->CallCount("showRewardAd"), videos);
    RunStartHeadstart::Instance().onGranted.RemoveKey(this);
}

TEST_F(SprintVideoTipHostTest, TheTipsWatchedVideoResumesTheRunWithTheDashOnce) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    SlideinPowerupHelper* offer = OfferOpenInARun();
    ASSERT_NE(offer, nullptr);
    int dashes = 0;
    // Only grants flagged true are counted, unlike in the closing test.
    RunStartHeadstart::Instance().onGranted.AddKeyed(this, [&](bool fastGo) {
        if (fastGo) ++dashes;
    });
    ASSERT_TRUE(engine::UiDriver::Click(std::string(kSlidein) +
                                        "Window/BtnGroup/HalfBestScore/VideoBtn"));
    Frames(1);
    // Taken once the tip is open, so the one extra call expected below can only come from the
    // tip's own button.
    const int videos = layer->CallCount("showRewardAd");
    ASSERT_TRUE(engine::UiDriver::Click(std::string(kSlidein) + "SprintTip/Window/VideoBtn"));
    EXPECT_EQ(layer->CallCount("showRewardAd"), videos + 1);
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("CheckVideoFastGo", -1), 1);
    // Both answers arrive with no frame between them; paying each would make dashes 2.
    Watched();
    Watched();
    Frames(3);
    EXPECT_FALSE(Shown(std::string(kSlidein) + "SprintTip"));
    EXPECT_FALSE(Game::Instance()->isPaused());
    EXPECT_EQ(dashes, 1);
    EXPECT_EQ(Game::gameHeadflyType, 2);
    RunStartHeadstart::Instance().onGranted.RemoveKey(this);
}

}  // namespace
