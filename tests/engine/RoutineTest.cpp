// Step routines: waits in game and real time, nesting, stopping, their owners' lifetimes, and
// the room kept in the frame pool for a burst of routines.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "../../bench/AllocationCount.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

namespace {

using engine::Routine;

// An empty component, since the tests only need something that can own routines.
struct Host : engine::Component {};

// Gives each test a fresh object with one Host on it. The world owns both, so a test ends the
// component through engine::Destroy and never deletes it.
class RoutineTest : public testsupport::WorldTest {
protected:
    Host* host = nullptr;
    void SetUp() override { host = world.CreateObject("host")->AddComponent<Host>(); }
};

// Never ends by itself, so the counter shows how many steps it was given: one at the start and one
// for each frame it lives through. The counter is reached through a pointer and has to outlive the
// last step.
Routine CountFrames(int* counter) {
    for (;;) {
        ++*counter;
        co_await engine::NextFrame();
    }
}

// The flag is set by the step that resumes after the wait, so it stays false for as long as the
// routine is suspended.
Routine WaitScaled(double seconds, bool* done) {
    co_await engine::WaitForSeconds(seconds);
    *done = true;
}

Routine WaitReal(double seconds, bool* done) {
    co_await engine::WaitForSecondsRealtime(seconds);
    *done = true;
}

TEST_F(RoutineTest, TheFirstStepRunsAtStartThenOneStepAFrame) {
    int n = 0;
    host->StartRoutine(CountFrames(&n));
    EXPECT_EQ(n, 1);
    Frames(3);
    EXPECT_EQ(n, 4);
}

struct WaitCase {
    const char* name;
    bool realtime;
    float timeScale;
    int framesUntilDone;  // at 60 frames a second, waiting 0.49 s; -1: never within 120 frames
};

// Joins the world and host of RoutineTest with the parameter access that TEST_P needs.
class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, WaitsCountTheirOwnKindOfTime) {
    const WaitCase& c = GetParam();
    world.SetTimeScale(c.timeScale);
    bool done = false;
    host->StartRoutine(c.realtime ? WaitReal(0.49, &done) : WaitScaled(0.49, &done));
    int frames = 0;
    // The cap ends the loop for a wait that a time scale of 0 freezes. Such a case is compared as
    // -1, which no real frame count can equal.
    while (!done && frames < 120) {
        world.Step(1.0 / 60.0);
        ++frames;
    }
    EXPECT_EQ(done ? frames : -1, c.framesUntilDone);
}

// 0.49 s is 29.4 frames at 60 a second, so the wait ends on frame 30. At a scale of 2 each frame
// counts double, 14.7 frames are needed and frame 15 ends it. The real-time cases give 30 at
// either scale. A wait of 0.5 s would fall exactly on a frame boundary, where rounding could
// decide the count.
INSTANTIATE_TEST_SUITE_P(Cases, RoutineWaitTest,
                         ::testing::Values(WaitCase{"scaled_at_1", false, 1.0f, 30},
                                           WaitCase{"scaled_at_0_never", false, 0.0f, -1},
                                           WaitCase{"scaled_at_2", false, 2.0f, 15},
                                           WaitCase{"realtime_at_0", true, 0.0f, 30},
                                           WaitCase{"realtime_at_2", true, 2.0f, 30}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RoutineTest, AZeroWaitStillLastsUntilTheNextFrame) {
    bool done = false;
    host->StartRoutine(WaitScaled(0, &done));
    EXPECT_FALSE(done);
    world.Step(1.0 / 60.0);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, ARoutineEndsWithItsComponentAndWithItsObjectsDeactivation) {
    int a = 0, b = 0;
    host->StartRoutine(CountFrames(&a));
    auto* other = world.CreateObject("other")->AddComponent<Host>();
    other->StartRoutine(CountFrames(&b));
    Frames(1);
    // Destruction takes effect at the end of a frame, so a counts the start, the frame before this
    // call and the frame that carries out the destruction: 3.
    engine::Destroy(host);
    // Deactivation leaves b at the start and one frame: 2.
    other->gameObject().SetActive(false);
    Frames(3);
    EXPECT_EQ(a, 3) << "a destroyed component's routines run until the frame ends";
    EXPECT_EQ(b, 2) << "deactivation stops them at once";
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentAloneDoesNotStopItsRoutines) {
    int n = 0;
    host->StartRoutine(CountFrames(&n));
    host->SetEnabled(false);
    Frames(2);
    // The start and both frames are counted, although the component was disabled right after the
    // start.
    EXPECT_EQ(n, 3);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    engine::LogCapture log;
    host->gameObject().SetActive(false);
    int n = 0;
    // Calling CountFrames creates the routine without running its body; the first step belongs to
    // StartRoutine. A refused start therefore leaves n at 0, returns an empty handle and logs one
    // warning.
    auto h = host->StartRoutine(CountFrames(&n));
    EXPECT_FALSE(h);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    int a = 0, b = 0, c = 0;
    auto ha = host->StartRoutine(CountFrames(&a));
    host->StartRoutine(CountFrames(&b));
    auto hc = engine::Routines::StartGlobal(CountFrames(&c));
    // Stopped before any frame passes, a keeps only its starting step. Of the other two, b gets
    // one frame before StopAllRoutines and ends at 2, while c gets both frames and ends at 3.
    host->StopRoutine(ha);
    EXPECT_FALSE(ha.IsRunning());
    Frames(1);
    host->StopAllRoutines();
    Frames(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3) << "a global routine belongs to no component";
    EXPECT_TRUE(hc.IsRunning());
}

Routine StopsItself(engine::Component* owner, int* steps) {
    ++*steps;
    co_await engine::NextFrame();
    ++*steps;
    owner->StopAllRoutines();  // the routine is on the stack: it ends at its next suspension
    co_await engine::NextFrame();
    ++*steps;
}

// The first step runs at the start and the second in the next frame, where the routine stops its
// owner's routines. It still reaches its next wait but is not resumed from there, so the third
// increment never happens.
TEST_F(RoutineTest, ARoutineMayStopItselfWhileRunning) {
    int steps = 0;
    host->StartRoutine(StopsItself(host, &steps));
    Frames(3);
    EXPECT_EQ(steps, 2);
}

// With frames at 0 it finishes without suspending once, which Outer uses to check that such an
// await costs no frame.
Routine Inner(std::vector<int>* log, int tag, int frames) {
    for (int i = 0; i < frames; ++i) {
        log->push_back(tag);
        co_await engine::NextFrame();
    }
}

Routine Outer(std::vector<int>* log) {
    log->push_back(0);
    co_await Inner(log, 1, 2);
    log->push_back(2);
    co_await Inner(log, 3, 0);  // ends at once: the outer one goes on in the same step
    log->push_back(4);
}

// The start runs Outer into the first Inner, up to that one's first wait: 0, 1. The next frame
// resumes the inner loop: 1. In the frame after, the inner routine ends and Outer goes on at once
// through 2, the empty Inner and 4.
TEST_F(RoutineTest, AwaitingARoutineRunsItNested) {
    std::vector<int> log;
    auto h = host->StartRoutine(Outer(&log));
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 1}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 1, 2, 4}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForThatRoutine) {
    bool done = false, after = false;
    auto waited = host->StartRoutine(WaitScaled(0.09, &done));
    // The lambda object is gone once this statement ends, while the routine lives on. What it
    // needs is passed as parameters, which are copied into the coroutine frame; captures would
    // stay in the destroyed lambda.
    host->StartRoutine([](engine::RoutineHandle h, bool* flag) -> Routine {
        co_await h;
        *flag = true;
    }(waited, &after));
    // With frames of a sixtieth of a second, 0.09 s is 5.4 frames: five are too few, and seven
    // cover the wait and the routine awaiting its handle.
    Frames(5);
    EXPECT_FALSE(done);
    EXPECT_FALSE(after);
    Frames(2);
    EXPECT_TRUE(done);
    EXPECT_TRUE(after);
}

TEST_F(RoutineTest, WaitUntilTestsItsConditionEachFrame) {
    bool gate = false, passed = false;
    host->StartRoutine([](bool* g, bool* p) -> Routine {
        co_await engine::WaitUntil([g] { return *g; });
        *p = true;
    }(&gate, &passed));
    Frames(3);
    EXPECT_FALSE(passed);
    gate = true;
    Frames(1);
    EXPECT_TRUE(passed);
}

// Stands in for an asynchronous operation. An IsDone method is all that awaiting a shared pointer
// to it requires here.
struct FakeOperation {
    bool done = false;
    bool IsDone() const { return done; }
};

TEST_F(RoutineTest, APendingOperationIsAwaitedUntilDone) {
    auto op = std::make_shared<FakeOperation>();
    bool resumed = false;
    host->StartRoutine([](std::shared_ptr<FakeOperation> o, bool* r) -> Routine {
        co_await o;
        *r = true;
    }(op, &resumed));
    Frames(2);
    EXPECT_FALSE(resumed);
    op->done = true;
    Frames(1);
    EXPECT_TRUE(resumed);
}

// The throw comes in the first frame. The counter beside it still gets the start and both frames,
// 3 in all, and is the one routine left running.
TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    engine::LogCapture log;
    int n = 0;
    host->StartRoutine([]() -> Routine {
        co_await engine::NextFrame();
        throw std::runtime_error("boom");
    }());
    host->StartRoutine(CountFrames(&n));
    Frames(2);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(world.RunningRoutineCount(), 1u);
}

// MoveNext returns true while the routine is suspended and false once it has finished. Calling it
// again within the same frame makes no progress, so world.Step has to come between the steps.
TEST_F(RoutineTest, AnUnscheduledRoutineCanBeSteppedByHand) {
    std::vector<int> log;
    Routine r = Outer(&log);
    EXPECT_TRUE(r.MoveNext());
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    EXPECT_TRUE(r.MoveNext()) << "the next-frame wait is not over within the same frame";
    EXPECT_EQ(log.size(), 2u);
    world.Step(1.0 / 60.0);
    EXPECT_TRUE(r.MoveNext());
    world.Step(1.0 / 60.0);
    EXPECT_FALSE(r.MoveNext());
    EXPECT_EQ(log, (std::vector<int>{0, 1, 1, 2, 4}));
}

// A frame of a size class of its own (about 1.5 KiB): no other routine of the program shares it.
Routine Bulky(int* steps) {
    // Filled and read at run-time indices, so the whole array lives in the frame.
    std::array<unsigned char, 1500> scratch{};
    // Each element is 1 or 2, so the read after the wait is positive at whatever index and each
    // routine adds exactly one step. That read also makes the array outlast the suspension.
    for (std::size_t i = 0; i < scratch.size(); ++i)
        scratch[i] = static_cast<unsigned char>(1 + (i + static_cast<std::size_t>(*steps)) % 2);
    co_await engine::NextFrame();
    *steps += scratch[static_cast<std::size_t>(*steps) % scratch.size()] > 0 ? 1 : 0;
}

TEST_F(RoutineTest, KeptRoomServesABurstOfRoutinesWithoutTheHeap) {
    int steps = 0;
    Routine::KeepRoomFor(40, [&] { return Bulky(&steps); });
    const std::size_t bytes = Routine::LastFrameBytes();
    // A frame larger than the array shows that the array really is stored in it.
    ASSERT_GT(bytes, 1500u);
#if GAME_COUNTS_ALLOCATIONS
    EXPECT_GE(Routine::FreeFrames(bytes), 40u);
    std::vector<Routine> burst;
    // Room for the forty counted insertions, so that the vector itself does not allocate among
    // them. It grows later, in the uncounted loop of ten, and the last insertion then measures the
    // frame alone.
    burst.reserve(41);
    const long long before = bench::allocations.load();
    for (int i = 0; i < 40; ++i) burst.push_back(Bulky(&steps));
    EXPECT_EQ(bench::allocations.load() - before, 0) << "forty frames were kept";
    EXPECT_EQ(Routine::LiveFrames(bytes), 40u);
    // Frames in use count towards the room: keeping room for 40 again adds none, for 50 adds
    // ten, and the 51st routine reaches the heap.
    Routine::KeepFrames(bytes, 40);
    EXPECT_EQ(Routine::FreeFrames(bytes), 0u);
    Routine::KeepFrames(bytes, 50);
    EXPECT_EQ(Routine::FreeFrames(bytes), 10u);
    for (int i = 0; i < 10; ++i) burst.push_back(Bulky(&steps));
    const long long beforeExtra = bench::allocations.load();
    burst.push_back(Bulky(&steps));
    EXPECT_EQ(bench::allocations.load() - beforeExtra, 1) << "room for fifty, not fifty-one";
    // Finished routines give their frames back to the pool.
    for (Routine& r : burst) {
        // The first call runs to the wait, the world's step ends that wait and the second call
        // finishes the routine.
        r.MoveNext();
        world.Step(1.0 / 60.0);
        r.MoveNext();
    }
    // One step from each of the 40 + 10 + 1 routines; the routine used to measure the frame size
    // adds none.
    EXPECT_EQ(steps, 51);
    burst.clear();
    EXPECT_EQ(Routine::LiveFrames(bytes), 0u);
    // The frame that came from the heap is kept as well, which makes 50 + 1.
    EXPECT_GE(Routine::FreeFrames(bytes), 51u);
#else
    EXPECT_EQ(Routine::FreeFrames(bytes), 0u) << "no pool under the address sanitizer";
#endif
}

}  // namespace
