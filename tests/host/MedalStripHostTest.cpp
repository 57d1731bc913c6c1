// The main menu's medal strip in the booted game against the loopback back end: it shows the
// season and the reached tier, reads the season reply once per change (not every frame), after a
// run shows the run's tip while its bar fills from the old value, keeps a bought medal pass
// through a new season, and stays hidden for the rest of the show once the network was lost.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "engine/GameObject.h"
#include "online/TestBackend.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/Game.h"
#include "definitions/BattlePassSeason.h"
#include "ui/menu/MainScreen.h"
#include "ui/menu/MedalStrip.h"

namespace hosttest {
namespace {

constexpr int64_t kServerTime = 1'767'787'200;  // Wednesday 2026-01-07 12:00 UTC

class MedalStripHostTest : public BootedGameTest {
protected:
    MedalStripHostTest() : BootedGameTest("medal-strip-host") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        layer->Answer("isNetworkConnected", true);  // the device has a network
        backend.SetServerTime(kServerTime);
        backend.SetBattlePassSeason(
            onlinetest::TestBackend::SampleSeason("7", kServerTime + 3 * 86400));
        overrides = {"backendUrlA=" + backend.BaseA(), "backendUrlB=" + backend.BaseB(),
                     "backendServiceUrl=" + backend.BaseC(), "clearTrack=true"};
        MedalStrip::OnBuilt.AddKeyed(this, [this](const MedalStrip::Shown& s) { built.push_back(s); });
    }
    void TearDown() override {
        MedalStrip::OnBuilt.RemoveKey(this);
        BootedGameTest::TearDown();
    }
    // The menu past the tutorial with the season and the server time arrived; `before` runs
    // on the menu before the tutorial step lets the strip show.
    void BootWithSeason(const std::function<void()>& before = {}) {
        BootToMenu();
        if (before) before();
        LocalDB::UpdateTutorialStep(30);
        ASSERT_NE(MedalStrip::instance(), nullptr);
        ASSERT_TRUE(FramesUntil(20, [] { return !LocalDB::BattlePassData.empty(); }));
        // The launch's server time: asked for at once when the start-up's request has not
        // answered yet (a request of an earlier booted game can hold the single-flight gate).
        if (!LocalDB::getAppStartServiceTime) LocalDB::RequestTimeServerNow();
        ASSERT_TRUE(FramesUntil(20, [] { return LocalDB::getAppStartServiceTime; }));
        Frames(2);
    }
    static bool ButtonShown() {
        engine::Transform* t = MedalStrip::instance()->transform().Find("MedalBtn");
        return t != nullptr && t->gameObject().activeSelf();
    }
    // The tier the sample ladder (100, 300, 500, 1000, 2000 m) gives for `meters`.
    static int TierOf(int meters) {
        int tier = 0;
        for (int d : {100, 300, 500, 1000, 2000})
            if (meters >= d) ++tier;
        return tier;
    }

    onlinetest::TestBackend backend{"plinth", "0"};
    std::vector<MedalStrip::Shown> built;
};

TEST_F(MedalStripHostTest, ShowsTheSeasonReadsTheReplyOnceAndAfterARunShowsTheTier) {
    BootWithSeason();
    ASSERT_TRUE(FramesUntil(5, [] { return ButtonShown(); }));
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(built.back().season, "7");
    EXPECT_EQ(built.back().tier, 0);
    EXPECT_FALSE(built.back().runTip);
    EXPECT_EQ(MedalStrip::instance()->tierText(), "0");
    // The reply is read once; frames of the menu do not read it again.
    const int reads = MedalStrip::ReplyReads();
    Frames(120);
    EXPECT_EQ(MedalStrip::ReplyReads(), reads);

    PlayLines(
        "after 1 tap UIRoot/Screens/FrontUI/GoBtn\n"
        "on state Running none\n"
        "after 20 hit fatal Train\n"
        "on state Die none\n"
        "on screen SaveMePopup none\n"
        "after 2 tap CancelBtn\n"
        "on screen GameoverUI none\n"
        "after 5 tap UIRoot/Screens/GameoverUI/Panel/ClaimBtn\n"
        "on screen FrontUI none\n"
        "after 1 none\n",
        90);
    const int meters = PlayerInfo::Instance().BattlePassMeter();
    ASSERT_GT(meters, 0);
    // The first build of the show after the run animates and shows the run's tip; the build
    // 0.4 s later leaves both running.
    const MedalStrip::Shown* afterRun = nullptr;
    for (const MedalStrip::Shown& b : built)
        if (b.animated) afterRun = &b;
    ASSERT_NE(afterRun, nullptr);
    EXPECT_EQ(afterRun->tier, TierOf(meters)) << meters << " m";
    EXPECT_TRUE(afterRun->runTip);
    EXPECT_GT(afterRun->runMeters, 0);
    const float target = afterRun->fill;
    EXPECT_TRUE(MedalStrip::instance()->runTipShown());
    EXPECT_EQ(MedalStrip::instance()->tierText(), std::to_string(TierOf(meters)));
    // The bar reaches its new value within a second; the tip goes 3.5 s after the build.
    Frames(70);
    EXPECT_NEAR(MedalStrip::instance()->fill(), target, 1e-4);
    EXPECT_EQ(Game::Instance()->preRunAllMeter, meters);
    EXPECT_TRUE(MedalStrip::instance()->runTipShown());
    Frames(180);
    EXPECT_FALSE(MedalStrip::instance()->runTipShown());
}

TEST_F(MedalStripHostTest, ANewSeasonResetsClaimsAndMetersButKeepsTheMedalPass) {
    BootWithSeason([] {
        Self::PlayerPrefsSelfSelf::SetString("MedalSeason", "6");
        Self::PlayerPrefsSelfSelf::SetInt("IsMedalPlayer", 1);
        Self::PlayerPrefsSelfSelf::SetInt("GetBattlePassNormal1", 1);
        Self::PlayerPrefsSelfSelf::SetInt("GetBattlePassMedal2", 1);
        PlayerInfo::Instance().BattlePassMeter(250);
    });
    ASSERT_TRUE(FramesUntil(5, [] { return ButtonShown(); }));
    Frames(2);
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetString("MedalSeason", ""), "7");
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("GetBattlePassNormal1", -1), 0);
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("GetBattlePassMedal2", -1), 0);
    EXPECT_EQ(PlayerInfo::Instance().BattlePassMeter(), 0);
    EXPECT_TRUE(battlepass::IsMedalPlayer());
    // The same season again resets nothing.
    PlayerInfo::Instance().BattlePassMeter(150);
    MedalStrip::instance()->CheckGetMedalUI();
    EXPECT_EQ(PlayerInfo::Instance().BattlePassMeter(), 150);
    EXPECT_EQ(built.back().tier, 1);
}

TEST_F(MedalStripHostTest, ALostNetworkHidesTheButtonUntilTheMenuShowsAgain) {
    BootWithSeason();
    ASSERT_TRUE(FramesUntil(5, [] { return ButtonShown(); }));
    layer->Answer("isNetworkConnected", false);
    Frames(2);
    EXPECT_FALSE(ButtonShown());
    layer->Answer("isNetworkConnected", true);
    Frames(10);
    EXPECT_FALSE(ButtonShown()) << "the network came back during the same show";
    MedalStrip::instance()->OnMenuShow();
    Frames(2);
    EXPECT_TRUE(ButtonShown());
}

}  // namespace
}  // namespace hosttest
