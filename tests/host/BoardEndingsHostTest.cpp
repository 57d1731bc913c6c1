// How the board ends in the assembled game: its time running out on the ground hands the
// runner's clips back to running; a crash it takes hands them to a jump; a stop without ending
// (the way back to the menu) raises neither. The run goes on in every case.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BootedGameFixture.h"
#include "engine/ui/UiSystem.h"
#include "powerups/attachments/Board.h"
#include "profile/LocalDB.h"
#include "run/Game.h"
#include "run/GameStats.h"

namespace {

struct Ending {
    const char* name;
    std::function<void()> end;  // ends the running board
    int runs, jumps;            // the clip events the ending raises
};

class BoardEndingsHostTest : public hosttest::BootedGameTest,
                             public ::testing::WithParamInterface<Ending> {
protected:
    BoardEndingsHostTest() : BootedGameTest("board-endings-") {
        overrides = {"clearTrack=true", "debugBoards=3"};
    }
    void TearDown() override {
        Helmet& h = Helmet::Instance();
        h.OnRun.RemoveKey(this);
        h.OnJump.RemoveKey(this);
        h.OnJumpFromWater.RemoveKey(this);
        BootedGameTest::TearDown();
    }
};

TEST_P(BoardEndingsHostTest, EachEndingHandsTheRunnersClipsOnItsOwnWay) {
    const Ending& e = GetParam();
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    LocalDB::UpdateTutorialStep(30);
    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    Frames(30);  // the board button slides in
    ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Screens/IngameUI/Panel/Board/Slide"));
    Frames(2);
    Helmet& h = Helmet::Instance();
    ASSERT_TRUE(h.IsActive);
    int runs = 0, jumps = 0, waterJumps = 0;
    h.OnRun.AddKeyed(this, [&] { ++runs; });
    h.OnJump.AddKeyed(this, [&] { ++jumps; });
    h.OnJumpFromWater.AddKeyed(this, [&] { ++waterJumps; });
    e.end();
    ASSERT_TRUE(FramesUntil(1, [&] { return !h.IsActive; }));
    Frames(2);
    EXPECT_EQ(runs, e.runs);
    EXPECT_EQ(jumps, e.jumps);
    EXPECT_EQ(waterJumps, 0);
    EXPECT_TRUE(Game::Instance()->IsInRunningMode()) << "the run goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Endings, BoardEndingsHostTest,
    ::testing::Values(
        Ending{"TimeRanOut",
               [] {
                   ActiveProp* timer =
                       GameStats::Instance().FindPowerup(Helmet::Instance().PowerupId());
                   ASSERT_NE(timer, nullptr);
                   timer->timeLeft = 0;
               },
               1, 0},
        Ending{"CrashTaken",
               [] {
                   IRunner* r = IRunner::Current();
                   ASSERT_NE(r, nullptr);
                   r->events.OnCriticalHit.Invoke(CriticalHitType::Train);
               },
               0, 1},
        Ending{"StoppedWithoutEnding",
               [] { Helmet::Instance().Stop(StopFlag::STOP_NO_ENDING); }, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
