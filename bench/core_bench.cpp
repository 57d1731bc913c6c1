// Core services under load: a bus send to 32 receivers and 1,000 delayed actions falling due in
// one frame. Both report "allocs/iter", the heap allocations per iteration after warm-up,
// counted by the global operator new of AllocationCounter.h; both should stay at 0.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <any>
#include <array>
#include <cstddef>
#include <vector>

#include "core/DelayInvoke.h"
#include "core/MsgFacade.h"
#include "engine/World.h"

namespace {

// Heap allocations made between construction and Per(iterations).
class AllocationCount {
public:
    AllocationCount() : start_(bench::allocations.load(std::memory_order_relaxed)) {}
    double Per(benchmark::IterationCount iterations) const {
        auto made = bench::allocations.load(std::memory_order_relaxed) - start_;
        return iterations > 0 ? static_cast<double>(made) / static_cast<double>(iterations) : 0;
    }

private:
    long long start_;
};

struct CountingReceiver : MsgMediator {
    void handleMsg(MsgType, const std::any&, const Action&, const Action&) override { ++calls; }
    long calls = 0;
};

void BM_BusSendTo32Receivers(benchmark::State& state) {
    std::array<CountingReceiver, 32> receivers;
    for (auto& r : receivers)
        MsgFacade::registorMediator(&r);
    MsgFacade::sendMsg(MsgType::UpdateNums);  // warm-up

    AllocationCount count;
    for (auto _ : state) {
        MsgFacade::sendMsg(MsgType::PaySuccess, 17);
        benchmark::ClobberMemory();
    }
    state.counters["allocs/iter"] = count.Per(state.iterations());
    state.SetItemsProcessed(state.iterations() * 32);
    for (auto& r : receivers)
        MsgFacade::removeMediator(&r);
}
BENCHMARK(BM_BusSendTo32Receivers);

constexpr int kDelayedActions = 1000;

// Starts the actions, then runs the one frame in which they all fall due.
void RunDelayedFrame(engine::World& world, long& fired) {
    for (int i = 0; i < kDelayedActions; ++i)
        DelayInvoke::delayDo([&fired] { ++fired; }, 0.01f, false);
    world.Step(1.0 / 60.0);
}

void BM_ThousandDelayedActionsDueInOneFrame(benchmark::State& state) {
    engine::World world;
    long fired = 0;
    RunDelayedFrame(world, fired);  // warm-up: the host, the routine list, the frame pool
    RunDelayedFrame(world, fired);

    AllocationCount count;
    for (auto _ : state) {
        RunDelayedFrame(world, fired);
        benchmark::DoNotOptimize(fired);
    }
    state.counters["allocs/iter"] = count.Per(state.iterations());
    state.SetItemsProcessed(state.iterations() * kDelayedActions);
    if (fired != static_cast<long>(state.iterations() + 2) * kDelayedActions)
        state.SkipWithError("not every delayed action ran in its frame");
}
BENCHMARK(BM_ThousandDelayedActionsDueInOneFrame);

// The floor: the same actions put on a plain list and called, plus an empty world frame.
void BM_ThousandPlainCallsAndAFrame(benchmark::State& state) {
    engine::World world;
    long fired = 0;
    std::vector<Action> calls;
    calls.reserve(kDelayedActions);
    world.Step(1.0 / 60.0);
    for (auto _ : state) {
        for (int i = 0; i < kDelayedActions; ++i)
            calls.emplace_back([&fired] { ++fired; });
        world.Step(1.0 / 60.0);
        for (Action& a : calls)
            a();
        calls.clear();
        benchmark::DoNotOptimize(fired);
    }
    state.SetItemsProcessed(state.iterations() * kDelayedActions);
}
BENCHMARK(BM_ThousandPlainCallsAndAFrame);

}  // namespace

BENCHMARK_MAIN();
