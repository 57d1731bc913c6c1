// Delayed actions: game time against real time, zero delays, the shared host and actions that
// die with the object that started them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/DelayInvoke.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

namespace {

constexpr double kFrame = 0.25;  // exact in binary, so due times land on whole frames

// Adds nothing to Component; it only gives a test object something that can start a routine of its
// own.
struct Owner : engine::Component {};

class DelayInvokeTest : public testsupport::WorldTest {};

// One row of the timing table. The delay is in seconds, and framesUntilRun counts steps of kFrame,
// so the expected frame depends on which clock the delay follows.
struct DelayCase {
    const char* name;
    bool realtime;
    float timeScale;
    float delay;
    int framesUntilRun;  // -1: not within 40 frames
};

class DelayInvokeTimingTest : public DelayInvokeTest,
                              public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayInvokeTimingTest, RunsInTheFirstFrameItsOwnClockReachesTheDelay) {
    const DelayCase& c = GetParam();
    world.SetTimeScale(c.timeScale);
    int runs = 0;
    DelayInvoke::delayDo([&runs] { ++runs; }, c.delay, c.realtime);
    int frames = 0;
    while (runs == 0 && frames < 40) {
        world.Step(kFrame);
        ++frames;
    }
    // A loop that gave up after 40 frames leaves runs at 0, which is mapped to -1 to match the
    // table.
    EXPECT_EQ(runs == 0 ? -1 : frames, c.framesUntilRun);
    // Eight more frames are two further seconds, enough for a second run to show. The bound is "at
    // most one" because the frozen case has not run at all.
    Frames(8, kFrame);
    EXPECT_LE(runs, 1) << "a delayed action runs once";
}

// At scale 0.5 a frame of 0.25 adds 0.125 of game time, so a delay of 1 is reached in frame 8.
// Real time adds the full 0.25 at any scale, hence frame 4 at scales 0 and 2. A delay of 0.3 is
// still open at 0.25 and ends at 0.5, in frame 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, DelayInvokeTimingTest,
    ::testing::Values(DelayCase{"game_time_at_scale_1", false, 1.0f, 1.0f, 4},
                      DelayCase{"game_time_at_scale_half", false, 0.5f, 1.0f, 8},
                      DelayCase{"game_time_frozen_at_scale_0", false, 0.0f, 1.0f, -1},
                      DelayCase{"real_time_at_scale_0", true, 0.0f, 1.0f, 4},
                      DelayCase{"real_time_at_scale_2", true, 2.0f, 1.0f, 4},
                      DelayCase{"partial_frame_rounds_up", false, 1.0f, 0.3f, 2}),
    [](const auto& p) { return std::string(p.param.name); });

struct ImmediateCase {
    const char* name;
    float delay;
    bool realtime;
};

class DelayInvokeImmediateTest : public DelayInvokeTest,
                                 public ::testing::WithParamInterface<ImmediateCase> {};

TEST_P(DelayInvokeImmediateTest, ADelayOfZeroOrLessRunsBeforeDelayDoReturns) {
    world.SetTimeScale(0);  // even with game time frozen
    int runs = 0;
    DelayInvoke::delayDo([&runs] { ++runs; }, GetParam().delay, GetParam().realtime);
    EXPECT_EQ(runs, 1);
    // The immediate run must leave nothing pending that would fire again in a later frame.
    Frames(3);
    EXPECT_EQ(runs, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DelayInvokeImmediateTest,
                         ::testing::Values(ImmediateCase{"zero_game", 0.0f, false},
                                           ImmediateCase{"zero_real", 0.0f, true},
                                           ImmediateCase{"negative_game", -2.0f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DelayInvokeTest, OneHiddenHostIsMadeOnFirstUseAndKeptAcrossSceneLoads) {
    EXPECT_EQ(world.Find("DelayInvoke"), nullptr);
    // A null action is enough to bring the host into being. One call per clock shows that both
    // kinds of delay share it.
    DelayInvoke::delayDo(nullptr, 1.0f, false);
    DelayInvoke::delayDo(nullptr, 1.0f, true);
    engine::GameObject* host = world.Find("DelayInvoke");
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(DelayInvoke::hasInit);
    EXPECT_EQ(DelayInvoke::instance.Get(), host->GetComponent<DelayInvoke>());
    EXPECT_FALSE(host->GetComponent<DelayInvoke>()->enabled()) << "it needs no per-frame call";
    ASSERT_NE(host->scene(), nullptr);
    EXPECT_TRUE(host->scene()->persistent);
    std::vector<DelayInvoke*> hosts;
    world.FindObjectsOfType(hosts, true);
    EXPECT_EQ(hosts.size(), 1u);
}

// Takes both routes: the zero delay is handled inside the call, the other comes due in the second
// frame. The capture has to exist before either call to see what they log.
TEST_F(DelayInvokeTest, ANullActionIsSkipped) {
    engine::LogCapture capture;
    DelayInvoke::delayDo(nullptr, 0.0f, false);
    DelayInvoke::delayDo(nullptr, 0.5f, false);
    Frames(4, kFrame);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

TEST_F(DelayInvokeTest, StopCoroutineCancelsAPendingAction) {
    int runs = 0;
    engine::RoutineHandle h = DelayInvoke::delayDo([&runs] { ++runs; }, 0.5f, false);
    EXPECT_TRUE(h.IsRunning());
    DelayInvoke::stopCoroutine(h);
    DelayInvoke::stopCoroutine({});  // an empty handle is ignored
    // Four frames are a full second, twice the delay, so an action that had not been cancelled
    // would have run by now.
    Frames(4, kFrame);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(h.IsRunning());
}

// Three equal delays differ only in who runs them: two start on components of their own, the third
// on the shared host. All are cut off or kept before the first frame, so none has had a chance to
// run.
TEST_F(DelayInvokeTest, ADelayStartedOnItsOwnerDiesWithIt) {
    auto* owner = world.CreateObject("login")->AddComponent<Owner>();
    auto* other = world.CreateObject("panel")->AddComponent<Owner>();
    int destroyedRuns = 0, deactivatedRuns = 0, keptRuns = 0;
    owner->StartRoutine(DelayInvoke::startIgnoreTimeScale([&] { ++destroyedRuns; }, 0.5f));
    other->StartRoutine(DelayInvoke::start([&] { ++deactivatedRuns; }, 0.5f));
    DelayInvoke::delayDo([&] { ++keptRuns; }, 0.5f, false);

    world.Destroy(&owner->gameObject());
    // Switching the object off is enough to stop its routine from running; the object itself still
    // exists.
    other->gameObject().SetActive(false);
    Frames(4, kFrame);
    EXPECT_EQ(destroyedRuns, 0);
    EXPECT_EQ(deactivatedRuns, 0);
    EXPECT_EQ(keptRuns, 1) << "the shared host outlives both";
}

TEST_F(DelayInvokeTest, StartOnlyBuildsTheDelay) {
    int runs = 0;
    // A routine does nothing until it is first stepped, so even a zero delay has not run here.
    // delayDo differs in that it also starts what it builds.
    engine::Routine r = DelayInvoke::start([&runs] { ++runs; }, 0.0f);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(r.MoveNext()) << "a zero delay ends in its first step";
    EXPECT_EQ(runs, 1);
}

// Both actions come due in the same frame, the second, and the throwing one was started first. The
// other must still run, and the exception's text must reach the log.
TEST_F(DelayInvokeTest, AFailingActionEndsOnlyItsOwnRoutine) {
    engine::LogCapture capture;
    int runs = 0;
    DelayInvoke::delayDo([] { throw std::runtime_error("bad action"); }, 0.5f, false);
    DelayInvoke::delayDo([&runs] { ++runs; }, 0.5f, false);
    Frames(3, kFrame);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(capture.Contains("bad action"));
}

// The first call gives the fixture's world a host, so the static instance is already set when the
// second world appears. The next call must not reuse it: its delay of one frame is met by stepping
// only the new world.
TEST_F(DelayInvokeTest, ANewerWorldGetsItsOwnHost) {
    DelayInvoke::delayDo(nullptr, 1.0f, false);
    engine::World next;
    int runs = 0;
    DelayInvoke::delayDo([&runs] { ++runs; }, 0.25f, false);
    EXPECT_NE(next.Find("DelayInvoke"), nullptr);
    next.Step(kFrame);
    EXPECT_EQ(runs, 1) << "the delay runs in the world that is current";
}

TEST_F(DelayInvokeTest, ADelayStartedFromInsideAZeroDelayRunsAfterAnEarlierStop) {
    int inner = 0, outer = 0;
    // Starts and stops a pending delay first, so the nested calls below run on a host that has
    // already cancelled a routine.
    DelayInvoke::stopCoroutine(DelayInvoke::delayDo(nullptr, 1.0f, false));
    DelayInvoke::delayDo(
        [&] {
            ++outer;
            // Runs inside the outer action, before the outer delayDo has returned, so starting a
            // delay has to work while another start is still in progress.
            DelayInvoke::delayDo([&inner] { ++inner; }, 0.0f, false);
        },
        0.0f, false);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 1);
    // Neither the stopped delay nor the two finished ones may stay behind in the world's routines.
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

}  // namespace
