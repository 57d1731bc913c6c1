// The running state: swipes into lane changes, jumps and rolls; fatal hits into the death path;
// the tutorial's hold on input.
#include <gtest/gtest.h>

#include <string>

#include "character/CharacterHooks.h"
#include "run/RunFixture.h"

namespace runtest {
namespace {

// Drives the running state with swipes, hits and hooks, and reads the outcome from the runner's
// lane, its events, the game's state and the run statistics. Most tests call ToRunning first and
// then either swipe on the screen or hand a direction straight to HandleSwipe. Lanes are numbered
// 0 to 2 and a run starts in lane 1. Two tables at the end cover the camera's target height and
// the situations in which swipes are dropped.
TEST_F(RunTest, SwipesMoveTheRunner) {
    ToRunning();
    std::vector<std::string> moves;
    runner->events.OnJump.Add([&] { moves.push_back("jump"); });
    runner->events.OnRoll.Add([&] { moves.push_back("roll"); });
    runner->events.OnChangeTrack.Add([&](OnChangeTrackDirection d) {
        moves.push_back(d == OnChangeTrackDirection::Left ? "left" : "right");
    });
    Swipe({-200, 0});
    EXPECT_EQ(runner->TrackIndex(), 0);
    Swipe({200, 0});
    Swipe({200, 0});
    EXPECT_EQ(runner->TrackIndex(), 2);
    Swipe({0, 200});
    Frames(60);
    Swipe({0, -200});
    EXPECT_EQ(moves, (std::vector<std::string>{"left", "right", "right", "jump", "roll"}));
}

TEST_F(RunTest, AnUpSwipeInsideAStairDoesNothingButTheOthersWork) {
    ToRunning();
    running->StartUpstair(100, 0.5f);
    // Checked through the ground contact and the jump count together. The left swipe that follows
    // still goes from lane 1 to 0, so the stair holds back the jump and not input as a whole.
    running->HandleSwipe(SwipeDir::Up, false);
    EXPECT_TRUE(runner->IsGrounded());
    EXPECT_EQ(GameStats::Instance().jumps(), 0);
    running->HandleSwipe(SwipeDir::Left, false);
    EXPECT_EQ(runner->TrackIndex(), 0);
    running->EndUpstair();
    running->HandleSwipe(SwipeDir::Up, false);
    EXPECT_EQ(GameStats::Instance().jumps(), 1);
}

TEST_F(RunTest, WhileTheTutorialHoldsInputASwipeIsOnlyRecorded) {
    ToRunning();
    Game::Handoutctl = true;
    // The last argument is false for the player's own swipe: the direction is stored for the
    // tutorial and the lane stays 1. Passing true gets past the hold.
    running->HandleSwipe(SwipeDir::Left, false);
    EXPECT_EQ(Game::tutorialSwipeDir, SwipeDir::Left);
    EXPECT_EQ(runner->TrackIndex(), 1);
    running->HandleSwipe(SwipeDir::Left, true);  // the tutorial replays it
    EXPECT_EQ(runner->TrackIndex(), 0);
}

TEST_F(RunTest, ALaneChangeLastsTheChangeLengthOverTheSpeed) {
    ToRunning();
    // The duration is the length 30 divided by the speed, so a faster run changes lanes sooner: at
    // 30 it would take a full second.
    game->currentSpeed = 60;
    running->HandleSwipe(SwipeDir::Right, false);  // 30 / 60 = 0.5 s
    const float x0 = runner->transform().position().x;
    // Right after the swipe the runner has not moved yet; the frames below carry it from the
    // middle at 0 to the right lane at 20.
    EXPECT_NEAR(x0, 0, 1e-3f);
    Frames(15);  // part of the way
    EXPECT_GT(runner->transform().position().x, 0);
    Frames(30);
    EXPECT_NEAR(runner->transform().position().x, 20, 1e-3f);
}

TEST_F(RunTest, AFatalHitGoesThroughTheRunningStateToTheDyingState) {
    ToRunning();
    int shakes = 0;
    RunHooks::cameraShake = [&] { ++shakes; };
    runner->RaiseCriticalHit(CriticalHitType::FallIntoWater);  // no shake for water
    EXPECT_EQ(shakes, 0);
    EXPECT_EQ(game->CurrentState(), die);
    EXPECT_EQ(game->HitType(), CriticalHitType::FallIntoWater);
    // Takes the game out of the dying state, so that the train hit counts as a new one.
    game->Revive();
    runner->RaiseCriticalHit(CriticalHitType::Train);
    EXPECT_EQ(shakes, 1);
}

TEST_F(RunTest, TheIntroEndsWhenTheMenuAvatarStopsAndRaisesGameStarted) {
    bool walking = true;
    // Reads the local by reference, so changing it below is what ends the intro.
    RunHooks::menuAvatarWalking = [&] { return walking; };
    int started = 0;
    game->OnGameStarted.Add([&] { ++started; });
    ToMenu();
    game->StartGame();
    Frames(5);
    EXPECT_TRUE(running->intro);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(GameStats::Instance().meters, 0);  // no meters during the intro walk
    walking = false;
    Frames(2);
    EXPECT_FALSE(running->intro);
    EXPECT_EQ(started, 1);
}

}  // namespace
}  // namespace runtest

namespace runtest {
namespace {

// The follow camera's target height, first matching rule wins.
struct CameraHeightCase {
    const char* name;
    Running::CameraHeightInput in;
    float y;
};

class CameraTargetHeight : public ::testing::TestWithParam<CameraHeightCase> {};

TEST_P(CameraTargetHeight, FollowsTheFirstMatchingRule) {
    // Rules higher up win: on a stair with super shoes the result is the runner's 12, not a
    // midpoint. A super-shoes jump takes the midpoint, (40 + 4) / 2 = 22. Plain air takes the
    // lower of the two heights: 4 for a runner at 30, -8 for one at -8.
    EXPECT_FLOAT_EQ(Running::CameraTargetY(GetParam().in), GetParam().y);
}

// Fields: back to checkpoint, in stair, grounded, grounded before, super-shoes jump, easing from
// height, runner y, last grounded y.
INSTANTIATE_TEST_SUITE_P(
    Running, CameraTargetHeight,
    ::testing::Values(
        CameraHeightCase{"BackToCheckpoint", {true, true, false, false, true, false, 30, 4}, 4},
        CameraHeightCase{"StairInTheAir", {false, true, false, true, true, false, 12, 4}, 12},
        CameraHeightCase{"SuperShoesJumpHalfway", {false, false, false, true, true, false, 40, 4},
                         22},
        CameraHeightCase{"SuperShoesJumpLanding", {false, false, true, false, true, false, 6, 2},
                         4},
        CameraHeightCase{"SuperShoesWhileEasingFromHeight",
                         {false, false, false, false, true, true, 40, 4}, 4},
        CameraHeightCase{"Landing", {false, false, true, false, false, false, 6, 2}, 6},
        CameraHeightCase{"Grounded", {false, false, true, true, false, false, 6, 2}, 2},
        CameraHeightCase{"InTheAirAbove", {false, false, false, true, false, false, 30, 4}, 4},
        CameraHeightCase{"InTheAirBelow", {false, false, false, true, false, false, -8, 4}, -8}),
    [](const ::testing::TestParamInfo<CameraHeightCase>& p) { return std::string(p.param.name); });

// Swipes dropped in the blocked situations; each row blocks all four directions.
struct SwipeBlockCase {
    const char* name;
    bool mineCart;
    bool speedZoneEntered;
    bool bossInSpace;
    // True when the boss is in space, or when a mine cart ride and an entered speed zone come
    // together; either of those two alone lets swipes pass.
    bool blocked;
};

// Uses WithParamInterface because RunTest already is a test fixture; TestWithParam would bring in
// a second Test base.
class RunningSwipeBlocks : public RunTest, public ::testing::WithParamInterface<SwipeBlockCase> {
protected:
    void TearDown() override {
        // The hooks are static and refer to the row of the current test, so they are emptied
        // before the next one runs.
        CharacterHooks::mineCarRiding = {};
        CharacterHooks::bossIntoSpace = {};
        RunTest::TearDown();
    }
};

TEST_P(RunningSwipeBlocks, DropOrPassTheSwipe) {
    const SwipeBlockCase& c = GetParam();
    ToRunning();
    CharacterHooks::mineCarRiding = [&c] { return c.mineCart; };
    CharacterHooks::bossIntoSpace = [&c] { return c.bossInSpace; };
    game->IsStartChangeSpeed = c.speedZoneEntered;
    running->HandleSwipe(SwipeDir::Left, false);
    running->HandleSwipe(SwipeDir::Down, false);
    running->HandleSwipe(SwipeDir::Up, false);
    // Passed swipes take the lane from 1 to 0 and count one jump; dropped ones leave 1 and 0.
    EXPECT_EQ(runner->TrackIndex(), c.blocked ? 1 : 0);
    EXPECT_EQ(GameStats::Instance().jumps(), c.blocked ? 0 : 1);
    game->IsStartChangeSpeed = false;
}

INSTANTIATE_TEST_SUITE_P(
    Running, RunningSwipeBlocks,
    ::testing::Values(SwipeBlockCase{"Plain", false, false, false, false},
                      SwipeBlockCase{"SpeedZoneOnFoot", false, true, false, false},
                      SwipeBlockCase{"MineCartOutsideAZone", true, false, false, false},
                      SwipeBlockCase{"MineCartEnteringAZone", true, true, false, true},
                      SwipeBlockCase{"BossInSpace", false, false, true, true}),
    [](const ::testing::TestParamInfo<SwipeBlockCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace runtest
