// One frame of the engine: 1,000 components with an Update each, and 1,000 running routines.
// Reports nanoseconds per component per frame and heap allocations per frame (which must be 0
// once the objects exist).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/World.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += engine::Time::deltaTime(); }
};

engine::Routine Ticker(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await engine::NextFrame();
    }
}

void ReportPerFrame(benchmark::State& state, long long allocationsBefore, int items) {
    long long allocs = bench::allocations.load() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    // Seconds per item per frame; shown with an SI suffix ("25n" is 25 ns).
    state.counters["time_per_item"] = benchmark::Counter(
        items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameWithUpdates(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    for (int i = 0; i < count; ++i)
        world.CreateObject("spinner")->AddComponent<Spinner>();
    world.Step();  // Start runs here; later frames are the steady state
    world.Step();
    long long before = bench::allocations.load();
    for (auto _ : state)
        world.Step();
    ReportPerFrame(state, before, count);
}
BENCHMARK(BM_FrameWithUpdates)->Arg(1000);

void BM_FrameWithRoutines(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    auto* host = world.CreateObject("host")->AddComponent<Spinner>();
    int ticks = 0;
    for (int i = 0; i < count; ++i)
        host->StartRoutine(Ticker(&ticks));
    world.Step();
    world.Step();
    long long before = bench::allocations.load();
    for (auto _ : state)
        world.Step();
    ReportPerFrame(state, before, count);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_FrameWithRoutines)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
