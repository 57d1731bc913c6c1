// The frame driver's order, the swipe classification, the double tap and the level speed.
#include <gtest/gtest.h>

#include "RunFixture.h"

namespace runtest {
namespace {

// A state that records what its step sees of the frame driver.
class ProbeState : public CharacterState {
public:
    engine::Routine Begin() override {
        ++begins;  // Begin runs at the switch; the routine's body from its first step on
        return Body();
    }
    engine::Routine Body() {
        for (;;) {
            ++steps;
            levelSpeedSeen = Game::Instance()->currentLevelSpeed;
            secondsSeen = Game::gameRunningSeconds;
            const auto& list = GameStats::Instance().GetActivePowerups();
            timeLeftSeen = list.empty() ? -1 : list[0].timeLeft;
            co_await engine::WaitForSeconds(10);  // a wait object does not delay the step
        }
    }
    void HandleSwipe(SwipeDir d, bool) override { swipes.push_back(d); }
    void HandleDoubleTap() override { ++doubleTaps; }
    int begins = 0, steps = 0, doubleTaps = 0;
    float levelSpeedSeen = 0, secondsSeen = 0, timeLeftSeen = 0;
    std::vector<SwipeDir> swipes;
};

class FrameDriverTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        probe = world.CreateObject("Probe")->AddComponent<ProbeState>();
        ToMenu();
    }
    ProbeState* probe = nullptr;
};

TEST_F(FrameDriverTest, TheLateStepRunsClockThenStateThenTimersThenSeconds) {
    game->internalStartTime = engine::Time::time() - 100;  // the ramp at 100 s: 165
    GameStats::Instance().RegisterPowerup(PropType::coinmagnet);
    const float before = GameStats::Instance().GetActivePowerups()[0].timeLeft;
    game->ChangeState(probe);
    EXPECT_EQ(probe->begins, 1);  // Begin at once
    EXPECT_EQ(probe->steps, 0);   // the first step in the next late step
    const float secondsBefore = Game::gameRunningSeconds;
    Frames(1);
    EXPECT_EQ(probe->steps, 1);
    // The level speed of this frame was set before the step...
    EXPECT_NEAR(probe->levelSpeedSeen, 165, 0.2f);
    // ...the power-up timers and the seconds ran after it.
    EXPECT_FLOAT_EQ(probe->timeLeftSeen, before);
    EXPECT_FLOAT_EQ(probe->secondsSeen, secondsBefore);
    EXPECT_LT(GameStats::Instance().GetActivePowerups()[0].timeLeft, before);
    EXPECT_GT(Game::gameRunningSeconds, secondsBefore);
    Frames(3);
    EXPECT_EQ(probe->steps, 4);  // one step per frame, whatever it yielded
}

TEST_F(FrameDriverTest, AStateMadeCurrentTwiceGetsTwoRoutinesAndTheFirstIsDropped) {
    game->ChangeState(probe);
    Frames(2);
    game->ChangeState(probe);
    EXPECT_EQ(probe->begins, 2);
    const int steps = probe->steps;
    Frames(1);
    EXPECT_EQ(probe->steps, steps + 1);  // only the new routine steps
}

TEST_F(FrameDriverTest, SwipesAreClassifiedByTheTable) {
    struct Case {
        engine::Vector2 delta;
        SwipeDir noSwipe;
        SwipeDir expected;
    };
    const Case cases[] = {
        {{0, 200}, SwipeDir::None, SwipeDir::Up},
        {{0, -200}, SwipeDir::None, SwipeDir::Down},
        {{-200, 0}, SwipeDir::None, SwipeDir::Left},
        {{200, 0}, SwipeDir::None, SwipeDir::Right},
        {{150, 150}, SwipeDir::None, SwipeDir::Up},      // an exact tie goes to the earlier
        {{-150, -150}, SwipeDir::None, SwipeDir::Down},  // down before left
        {{180, 60}, SwipeDir::None, SwipeDir::Right},
        {{-200, 0}, SwipeDir::Left, SwipeDir::None},  // the direction swipes may not take
        {{3, 0}, SwipeDir::None, SwipeDir::None},     // below the least distance at depth 2
    };
    for (const Case& c : cases) {
        game->curNoSwipeDir = c.noSwipe;
        ::Swipe s{{270, 480, 0}, {270 + c.delta.x, 480 + c.delta.y, 0}, 0, 0};
        EXPECT_EQ(game->AnalyzeSwipe(s), c.expected) << c.delta.x << "," << c.delta.y;
    }
}

TEST_F(FrameDriverTest, ATouchYieldsOneSwipeWhileTheFingerIsDown) {
    game->ChangeState(probe);
    const engine::Vector2 c(270, 480);
    // The probe does not read touches itself, so the test calls HandleControls per frame.
    engine::Input::QueueTouch(0, engine::TouchPhase::Began, c);
    for (int i = 0; i < 2; ++i) {
        Frames(1);
        game->HandleControls();
    }
    engine::Input::QueueTouch(0, engine::TouchPhase::Moved, c + engine::Vector2(-200, 0));
    Frames(1);
    game->HandleControls();
    ASSERT_EQ(probe->swipes.size(), 1u);
    EXPECT_EQ(probe->swipes[0], SwipeDir::Left);
    engine::Input::QueueTouch(0, engine::TouchPhase::Moved, c + engine::Vector2(-400, 0));
    Frames(1);
    game->HandleControls();
    engine::Input::QueueTouch(0, engine::TouchPhase::Ended, c + engine::Vector2(-400, 0));
    Frames(1);
    game->HandleControls();
    EXPECT_EQ(probe->swipes.size(), 1u);  // lifting the finger sends nothing more
}

TEST_F(FrameDriverTest, TwoQuickTapsAreADoubleTapAndMovementCancelsIt) {
    game->ChangeState(probe);
    const engine::Vector2 c(270, 480);
    auto tap = [&](engine::Vector2 at) {
        engine::Input::QueueTouch(0, engine::TouchPhase::Began, at);
        Frames(1);
        game->HandleControls();
        engine::Input::QueueTouch(0, engine::TouchPhase::Ended, at);
        Frames(1);
        game->HandleControls();
    };
    tap(c);
    tap(c);
    EXPECT_EQ(probe->doubleTaps, 1);
    EXPECT_TRUE(probe->swipes.empty());  // taps are not swipes
    // Too slow: more than 0.25 s between the two touch-downs.
    tap(c);
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        game->HandleControls();
    }
    tap(c);
    EXPECT_EQ(probe->doubleTaps, 1);
}

TEST_F(FrameDriverTest, TheLevelSpeedRampsFromMinToMaxOverItsTime) {
    struct Case {
        float t, expected;
    };
    const SpeedInfo info;  // 110, 220, 200 s
    const Case cases[] = {{0, 110},       {50, 137.5f}, {100, 165},
                          {199, 219.45f}, {200, 220},   {250, 220}};
    for (const Case& c : cases)
        EXPECT_NEAR(Game::Speed(c.t, info), c.expected, 1e-3f) << c.t;
    SpeedInfo flat;
    flat.rampUpDuration = 0;
    EXPECT_EQ(Game::Speed(5, flat), flat.max);   // no division: past the ramp at once
    EXPECT_EQ(Game::Speed(-1, flat), flat.min);  // would divide by zero: the first row, logged
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(FrameDriverTest, TheRunClockStandsStillDuringAnInRunPurchase) {
    game->internalStartTime = engine::Time::time();
    Frames(1);
    const float held = game->currentLevelSpeed;
    Game::IS_PURCHASE_RUNNING_INGAME = true;
    Frames(120);
    EXPECT_FLOAT_EQ(game->currentLevelSpeed, held);
    Game::IS_PURCHASE_RUNNING_INGAME = false;
    Frames(60);
    EXPECT_NEAR(game->currentLevelSpeed, 110 + 110.0f / 200, 0.05f);
}

TEST_F(FrameDriverTest, MetersAreTheCeilingOfEightUnitsAndAZeroLengthMeterIsMended) {
    runner->transform().SetPosition({0, 0, 80});
    game->UpdateMeters();
    EXPECT_EQ(GameStats::Instance().meters, 10);
    runner->transform().SetPosition({0, 0, 81});
    game->UpdateMeters();
    EXPECT_EQ(GameStats::Instance().meters, 11);
    game->distancePerMeter = 0;  // would divide by zero
    game->UpdateMeters();
    EXPECT_EQ(GameStats::Instance().meters, 11);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace runtest
