// The world's one list of delayed calls: due by game or real time, stopped by handle, ended with
// their owner, and safe to start or stop from inside a due call.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/UnhandledException.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

namespace {

// A quarter second is exact in binary, so the summed frames meet a delay without rounding: two of
// them make exactly 0.5.
constexpr double kFrame = 0.25;

// Carries no behaviour; a delayed call's owner is a component, and the tests end it through its
// object.
struct Owner : engine::Component {};

class DelayedCallTest : public testsupport::WorldTest {};

TEST_F(DelayedCallTest, RunsOnceInTheFrameItsClockReachesTheDelay) {
    int game = 0, real = 0;
    world.SetTimeScale(0.5f);
    world.StartDelayedCall([&] { ++game; }, 0.5, false, nullptr);
    world.StartDelayedCall([&] { ++real; }, 0.5, true, nullptr);
    // Delayed calls count as running routines, and the count falls back to 0 only once both have
    // run.
    EXPECT_EQ(world.RunningRoutineCount(), 2u);
    Frames(2, kFrame);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0) << "half speed: a quarter second of game time per frame is an eighth";
    Frames(2, kFrame);
    EXPECT_EQ(game, 1);
    // Another second of frames would run either call again if it had stayed in the list.
    Frames(4, kFrame);
    EXPECT_EQ(game + real, 2);
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST_F(DelayedCallTest, AStoppedCallNeverRunsAndItsHandleReadsDone) {
    int runs = 0;
    engine::RoutineHandle h = world.StartDelayedCall([&] { ++runs; }, 0.5, false, nullptr);
    EXPECT_TRUE(world.IsRoutineRunning(h.Id()));
    world.StopRoutine(h);
    EXPECT_FALSE(world.IsRoutineRunning(h.Id()));
    // These frames cover a full second, twice the delay, so a call that was only postponed would
    // still show up.
    Frames(4, kFrame);
    EXPECT_EQ(runs, 0);
}

TEST_F(DelayedCallTest, CallsEndWithTheirOwnerBeingDestroyedOrDeactivated) {
    auto* destroyed = world.CreateObject("a")->AddComponent<Owner>();
    auto* deactivated = world.CreateObject("b")->AddComponent<Owner>();
    auto* kept = world.CreateObject("c")->AddComponent<Owner>();
    std::vector<char> ran;
    world.StartDelayedCall([&] { ran.push_back('a'); }, 0.5, false, destroyed);
    world.StartDelayedCall([&] { ran.push_back('b'); }, 0.5, false, deactivated);
    world.StartDelayedCall([&] { ran.push_back('c'); }, 0.5, false, kept);
    // Both endings come before the first frame. The call of the kept owner proves that the frames
    // did reach the delay.
    world.Destroy(&destroyed->gameObject());
    deactivated->gameObject().SetActive(false);
    Frames(4, kFrame);
    EXPECT_EQ(ran, std::vector<char>{'c'});
}

TEST_F(DelayedCallTest, ADueCallMayStartAndStopOthers) {
    std::vector<int> ran;
    // Declared ahead of the first call because the lambda captures it by reference. It is assigned
    // below, before Step can run that lambda.
    engine::RoutineHandle later;
    world.StartDelayedCall(
        [&] {
            ran.push_back(1);
            world.StopRoutine(later);  // due in the same frame, after this one
            world.StartDelayedCall([&] { ran.push_back(3); }, kFrame, false, nullptr);
            world.StartDelayedCall([&] { ran.push_back(4); }, 0, false, nullptr);  // at once
        },
        kFrame, false, nullptr);
    later = world.StartDelayedCall([&] { ran.push_back(2); }, kFrame, false, nullptr);
    world.Step(kFrame);
    // Call 2 was stopped by call 1 although due in this very step. Call 4 has no delay and joins
    // the step that started it, while call 3 waits one more frame.
    EXPECT_EQ(ran, (std::vector<int>{1, 4}));
    world.Step(kFrame);
    EXPECT_EQ(ran, (std::vector<int>{1, 4, 3}));
}

TEST_F(DelayedCallTest, AThrowingCallIsLoggedAndTheOthersStillRun) {
    engine::LogCapture capture;
    int runs = 0;
    std::vector<std::string> reports;
    // Only the address of this variable matters: it names the handler for RemoveKey. The handler
    // refers to locals, so it has to be removed before the test returns.
    int key = 0;
    engine::UnhandledExceptionEvent::AddKeyed(
        &key, [&](const engine::UnhandledException& r) { reports.push_back(r.message); });
    world.StartDelayedCall([] { throw std::runtime_error("broken call"); }, kFrame, false, nullptr);
    world.StartDelayedCall([&] { ++runs; }, kFrame, false, nullptr);
    // An int is not a std::exception and has no message to read, yet it must be caught, logged and
    // reported like the other one.
    world.StartDelayedCall([] { throw 7; }, 0, false, nullptr);
    world.Step(kFrame);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(capture.Contains("broken call"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u);
    engine::UnhandledExceptionEvent::RemoveKey(&key);
    // Both reach the unhandled-exception report, as a throwing Update would.
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_NE(std::find(reports.begin(), reports.end(), "broken call"), reports.end());
}

}  // namespace
