// The chasing guard: the copy delay (distance over run speed, and what a run speed of zero
// gives), the copied jumps, rolls and lane changes after it, the reset catch-up, the pause of its
// loop, and a guard enabled without a runner.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "character/guard/Boss.h"
#include "engine/Animation.h"
#include "run/RunFixture.h"

namespace runtest {
namespace {

class BossTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        Boss::OnNotice.AddKeyed(this, [this](const GuardNotice& n) {
            seen.push_back(n);
            seenAt.push_back(engine::Time::time());
        });
    }
    void TearDown() override {
        Boss::OnNotice.RemoveKey(this);
        RunTest::TearDown();
    }
    // A guard with a figure of its own clips, made before the run starts.
    Boss* MakeGuard() {
        engine::GameObject* go = world.CreateObject("Guard");
        auto* anim = go->AddComponent<engine::Animation>();
        for (const char* name :
             {"Guard_run", "Guard_jump", "Guard_roll", "Guard_dodgeLeft", "Guard_dodgeRight"})
            anim->AddClip(engine::AnimationClip(name, 0.5f), name);
        Boss* b = go->AddComponent<Boss>();
        b->defaultAnimations.runGuard = {"Guard_run"};
        b->defaultAnimations.jumpGuard = {"Guard_jump"};
        b->defaultAnimations.rollGuard = {"Guard_roll"};
        b->defaultAnimations.dodgeLeftGuard = {"Guard_dodgeLeft"};
        b->defaultAnimations.dodgeRigthGuard = {"Guard_dodgeRight"};
        return b;
    }
    // The run at a fixed speed: the level speed's ramp from `speed` to `speed`.
    void RunAt(float speed) {
        game->speed.min = game->speed.max = speed;
        ASSERT_NO_FATAL_FAILURE(ToRunning());
        Frames(2);
        ASSERT_FLOAT_EQ(game->currentSpeed, speed);
    }
    std::vector<GuardNotice> seen;
    std::vector<double> seenAt;
};

struct DelayCase {
    const char* name;
    float distance, runSpeed, fallback, delay;
};

class CopyDelayTest : public ::testing::TestWithParam<DelayCase> {};

TEST_P(CopyDelayTest, IsTheDistanceOverTheRunSpeed) {
    const DelayCase& c = GetParam();
    EXPECT_FLOAT_EQ(Boss::CopyDelay(c.distance, c.runSpeed, c.fallback), c.delay);
}

INSTANTIATE_TEST_SUITE_P(
    Delays, CopyDelayTest,
    ::testing::Values(DelayCase{"Close", 10, 20, 110, 0.5f},
                      DelayCase{"DroppedBack", 50, 20, 110, 2.5f},
                      // A standing run would divide by zero: the level speed's minimum.
                      DelayCase{"StandingRun", 10, 0, 20, 0.5f},
                      DelayCase{"NoSpeedAtAll", 10, 0, 0, 0},
                      DelayCase{"BackwardSpeed", 10, -5, 20, 0.5f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BossTest, ACloseGuardCopiesAJumpHalfASecondLaterAndReportsTheGuardJump) {
    Boss* b = MakeGuard();
    ASSERT_NO_FATAL_FAILURE(RunAt(20));
    b->Appear();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, GuardNotice::Kind::Appear);
    EXPECT_FLOAT_EQ(b->distanceToCharacter, 10);
    const double jumpedAt = engine::Time::time();
    runner->Jump();
    EXPECT_EQ(TaskCount(MissionType::GuardJump), 1);
    EXPECT_EQ(TaskTotal(MissionType::GuardJump), 1);
    Frames(25);  // 0.42 s: not yet
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(b->verticalSpeed, 0);
    Frames(10);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].kind, GuardNotice::Kind::Copy);
    EXPECT_EQ(seen[1].move, "jump");
    EXPECT_NEAR(seenAt[1] - jumpedAt, 0.5, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(b->guardAnimation()->IsPlaying("Guard_jump"));
    // 0.7 of the runner's take-off speed for its jump, less the frames of gravity since.
    EXPECT_GT(b->transform().position().y, 0);
}

TEST_F(BossTest, AfterTheResetCatchUpTheCopyComesAtFiftyUnitsAndReportsNothing) {
    Boss* b = MakeGuard();
    b->chaseSeconds = 100;  // it stays for the test
    ASSERT_NO_FATAL_FAILURE(RunAt(20));
    b->Appear();
    b->ResetCatchUp(0.5f);
    Frames(40);
    EXPECT_FLOAT_EQ(b->distanceToCharacter, 50);
    EXPECT_FALSE(b->closeToCharacter);
    seen.clear();
    seenAt.clear();
    const double jumpedAt = engine::Time::time();
    b->OnJump();
    EXPECT_EQ(TaskCount(MissionType::GuardJump), 0);
    Frames(60 * 2 + 20);  // 2.33 s
    EXPECT_TRUE(seen.empty() || seen[0].kind != GuardNotice::Kind::Copy);
    Frames(20);
    ASSERT_FALSE(seen.empty());
    const GuardNotice& copy = seen.back();
    EXPECT_EQ(copy.kind, GuardNotice::Kind::Copy);
    EXPECT_NEAR(seenAt.back() - jumpedAt, 2.5, 1.0 / 60 + 1e-6);
}

TEST_F(BossTest, RollsAndLaneChangesAreCopiedAfterTheDelayAndTheGuardTakesTheLane) {
    Boss* b = MakeGuard();
    ASSERT_NO_FATAL_FAILURE(RunAt(20));
    b->Appear();
    seen.clear();
    runner->ChangeTrack(-1, 0.2f);
    EXPECT_TRUE(b->guardAnimation()->IsPlaying("Guard_dodgeLeft"));
    Frames(25);
    EXPECT_EQ(b->lane, 1);
    Frames(10);
    EXPECT_EQ(b->lane, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].move, "left");
    Frames(30);
    // Slid to the left lane, running beside it.
    EXPECT_NEAR(b->transform().position().x, -20 + b->sideOffset, 0.5f);
    runner->Roll();
    Frames(35);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].move, "roll");
    // It stays behind the runner by its distance.
    EXPECT_NEAR(b->transform().position().z, runner->RunnerTransform().position().z - 10, 3.0f);
}

TEST_F(BossTest, ALaneChangeInTheAirPlaysNoDodgeClip) {
    Boss* b = MakeGuard();
    ASSERT_NO_FATAL_FAILURE(RunAt(20));
    b->Appear();
    runner->Jump();
    Frames(3);
    ASSERT_FALSE(runner->IsGrounded());
    b->OnChangeTrack(OnChangeTrackDirection::Right);
    EXPECT_FALSE(b->guardAnimation()->IsPlaying("Guard_dodgeRight"));
}

TEST_F(BossTest, AResetCatchUpOfAGuardThatIsNotCloseChangesNothing) {
    Boss* b = MakeGuard();
    ASSERT_NO_FATAL_FAILURE(RunAt(20));
    b->Appear();
    b->Restart(false);
    EXPECT_FLOAT_EQ(b->distanceToCharacter, 50);
    b->ShowEnemies(true);
    b->ResetCatchUp();
    Frames(300);
    EXPECT_TRUE(b->isShowing);
    EXPECT_FLOAT_EQ(b->loopVolume, b->guardProximityLoopVolume);
}

TEST_F(BossTest, AResetCatchUpEndingWhileTheRunnerIsDeadLeavesTheGuardShownWithTheLoopStopped) {
    Boss* b = MakeGuard();
    ASSERT_NO_FATAL_FAILURE(RunAt(20));
    b->Appear();
    ASSERT_TRUE(b->loopPlaying);
    b->ResetCatchUp(0.5f);
    game->isDead = true;
    Frames(70);
    EXPECT_TRUE(b->isShowing);
    EXPECT_FALSE(b->loopPlaying);
    EXPECT_FLOAT_EQ(b->loopVolume, 0);
    game->isDead = false;
}

TEST_F(BossTest, AResetCatchUpOfNoLengthEndsAtOnceInsteadOfDividingByZero) {
    Boss* b = MakeGuard();
    ASSERT_NO_FATAL_FAILURE(RunAt(20));
    b->Appear();
    b->ResetCatchUp(0);
    EXPECT_FLOAT_EQ(b->distanceToCharacter, 50);
    EXPECT_FLOAT_EQ(b->loopVolume, 0);
    EXPECT_FALSE(b->isShowing);
    EXPECT_TRUE(std::isfinite(b->distanceToCharacter));
}

TEST_F(BossTest, PauseThenResumeAfterMutingStartsTheLoopAgain) {
    Boss* b = MakeGuard();
    ASSERT_NO_FATAL_FAILURE(RunAt(20));
    b->Appear();
    b->MuteProximityLoop();
    b->HandleOnPauseChange(true);
    EXPECT_FALSE(b->loopPlaying);
    b->HandleOnPauseChange(false);
    EXPECT_TRUE(b->loopPlaying);
}

TEST_F(BossTest, TheGuardLeavesAfterItsChaseAndComesBackAtAStumble) {
    Boss* b = MakeGuard();
    b->chaseSeconds = 1;
    ASSERT_NO_FATAL_FAILURE(RunAt(20));
    // The run's start brought it in.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].kind, GuardNotice::Kind::Appear);
    EXPECT_TRUE(b->isShowing);
    Frames(60 * 5);  // 1 s close, 1.5 s back, 3 s of the loop's fade
    EXPECT_FALSE(b->isShowing);
    EXPECT_EQ(seen.back().kind, GuardNotice::Kind::Leave);
    runner->RaiseStumble("collider stumble");
    EXPECT_TRUE(b->isShowing);
    EXPECT_EQ(seen.back().kind, GuardNotice::Kind::Appear);
    EXPECT_FLOAT_EQ(b->distanceToCharacter, 10);
}

TEST_F(BossTest, TheFallIntoWaterFiguresEndFiveUnitsBehindTheRunnersPlaceAtTheStart) {
    Boss* b = MakeGuard();
    engine::GameObject* figure = world.CreateObject("Figure");
    figure->transform().SetParent(&b->transform(), false);
    b->enemies = {engine::Ref<engine::Transform>(&figure->transform())};
    ASSERT_NO_FATAL_FAILURE(RunAt(20));
    b->Appear();
    Frames(10);
    const engine::Vector3 at = runner->RunnerTransform().position();
    b->FallIntoWater();
    EXPECT_EQ(GameStats::Instance().guardFallWater, 1);
    EXPECT_FALSE(b->loopPlaying);
    Frames(40);  // 0.5 s and more: the runner ran on meanwhile
    const engine::Vector3 end = figure->transform().position();
    EXPECT_NEAR(end.x, at.x, 1e-3f);
    EXPECT_NEAR(end.y, at.y, 1e-3f);
    EXPECT_NEAR(end.z, at.z - 5, 1e-3f);
    EXPECT_GT(runner->RunnerTransform().position().z, at.z + 5);
}

// A guard enabled where no runner is (a scene without one): no crash, the middle lane.
class BossWithoutRunnerTest : public RunTest {
protected:
    void BuildScene() override { game = world.CreateObject("Game")->AddComponent<Game>(); }
};

TEST_F(BossWithoutRunnerTest, EnablingAndCopyingWithoutARunnerDoNothingHarmful) {
    engine::GameObject* go = world.CreateObject("Guard");
    Boss* b = go->AddComponent<Boss>();
    Frames(2);
    b->SetEnabled(true);
    EXPECT_EQ(b->lane, 1);
    EXPECT_FLOAT_EQ(b->x, 0);
    b->Appear();  // brings it in, with nothing to stand behind
    EXPECT_TRUE(b->isShowing);
    b->OnJump();
    b->OnRollNoAnimation();
    b->OnChangeTrack(OnChangeTrackDirection::Left);
    Frames(120);
    EXPECT_EQ(b->lane, 0);  // copied at once: no run speed to wait on
}

}  // namespace
}  // namespace runtest
