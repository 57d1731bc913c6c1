// Take-and-return cycles of the named object pool and of the effect cache, once warmed up.
// Reports heap allocations per iteration, which must be 0: a pool exists so that the steady
// state creates nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "AllocationCounter.h"
#include "core/CoreComponents.h"
#include "core/EffectManager.h"
#include "core/GameLogic.h"
#include "core/IPickup.h"
#include "core/ObjectManager.h"
#include "core/ReleaseManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

// Runs `cycle` 64 times to warm up, then once per iteration, and reports the heap allocations per
// iteration and `burst` items per iteration.
template <class Cycle>
void MeasureCycles(benchmark::State& state, int burst, Cycle cycle) {
    // Warm-up: enough cycles for the cache's handed-out list to reach its steady size (it is
    // swept once 16 entries are dropped), so the count below sees only the steady state.
    for (int i = 0; i < 64; ++i)
        cycle();
    long long before = bench::allocations.load();
    for (auto _ : state) {
        cycle();
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before),
                           benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * burst);
}

// Per iteration: `burst` objects taken with `take`, then all given back with `give`.
template <class Take, class Give>
void MeasureTakeAndGiveBack(benchmark::State& state, int burst, Take take, Give give) {
    std::vector<engine::GameObject*> taken;
    taken.reserve(static_cast<size_t>(burst));
    MeasureCycles(state, burst, [&] {
        for (int i = 0; i < burst; ++i)
            taken.push_back(take());
        for (engine::GameObject* go : taken)
            give(go);
        taken.clear();
    });
}

// One cell taken from a named pool and returned, `range(0)` at a time.
void BM_ObjectPoolCycle(benchmark::State& state) {
    const int burst = static_cast<int>(state.range(0));
    engine::RegisterEngineComponents();
    core::RegisterCoreComponents();
    engine::World world;
    engine::GameObject* templ = world.CreateObject("Cell");
    ObjectManager& pools = ObjectManager::Instance();
    pools.InitPool("Cells", templ, burst, PoolInflationType::INCREMENT);
    MeasureTakeAndGiveBack(
        state, burst, [&] { return pools.GetObjectFromPool("Cells", nullptr, true, 0); },
        [&](engine::GameObject* go) { pools.ReturnObjectToPool(go); });
}
BENCHMARK(BM_ObjectPoolCycle)->Arg(1)->Arg(64);

// The same through a pool handle kept by the caller.
void BM_ObjectPoolCycleByHandle(benchmark::State& state) {
    const int burst = static_cast<int>(state.range(0));
    engine::RegisterEngineComponents();
    core::RegisterCoreComponents();
    engine::World world;
    engine::GameObject* templ = world.CreateObject("Cell");
    PoolHandle cells =
        ObjectManager::Instance().InitPool("Cells", templ, burst, PoolInflationType::INCREMENT);
    MeasureTakeAndGiveBack(
        state, burst, [&] { return cells.Take(true); },
        [&](engine::GameObject* go) { cells.Return(go); });
}
BENCHMARK(BM_ObjectPoolCycleByHandle)->Arg(1)->Arg(64);

// The floor: a hash look-up of the pool by name and a free list of plain objects, with an
// active flag set on take and cleared on return.
void BM_PoolFloorHashAndFreeList(benchmark::State& state) {
    const int burst = static_cast<int>(state.range(0));
    struct Item {
        bool active = false;
    };
    struct FreeList {
        std::vector<Item*> idle;
    };
    std::vector<Item> items(static_cast<size_t>(burst) + 1);
    std::unordered_map<std::string, FreeList> pools;
    for (Item& i : items)
        pools["Cells"].idle.push_back(&i);
    std::vector<Item*> taken;
    taken.reserve(static_cast<size_t>(burst));
    const std::string name = "Cells";
    for (auto _ : state) {
        for (int i = 0; i < burst; ++i) {
            FreeList& l = pools.find(name)->second;
            Item* it = l.idle.back();
            l.idle.pop_back();
            it->active = true;
            taken.push_back(it);
        }
        for (Item* it : taken) {
            it->active = false;
            pools.find(name)->second.idle.push_back(it);
        }
        taken.clear();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * burst);
}
BENCHMARK(BM_PoolFloorHashAndFreeList)->Arg(1)->Arg(64);

// Pickups taken from the effect cache by key and cached again, `range(0)` at a time.
void BM_EffectCacheCycle(benchmark::State& state) {
    const int burst = static_cast<int>(state.range(0));
    engine::RegisterEngineComponents();
    core::RegisterCoreComponents();
    engine::World world;
    EffectManager cache;
    for (int i = 0; i < burst; ++i) {
        engine::GameObject* go = world.CreateObject("FX/Spark");
        go->AddComponent<IPickup>();
        cache.Cache(go, false);
    }
    MeasureTakeAndGiveBack(
        state, burst, [&] { return cache.Get("FX/Spark"); },
        [&](engine::GameObject* go) { cache.Cache(go, false); });
}
BENCHMARK(BM_EffectCacheCycle)->Arg(1)->Arg(64);

// The same through a key kept by the caller.
void BM_EffectCacheCycleByKey(benchmark::State& state) {
    const int burst = static_cast<int>(state.range(0));
    engine::RegisterEngineComponents();
    core::RegisterCoreComponents();
    engine::World world;
    EffectManager cache;
    for (int i = 0; i < burst; ++i) {
        engine::GameObject* go = world.CreateObject("FX/Spark");
        go->AddComponent<IPickup>();
        cache.Cache(go, false);
    }
    EffectKey spark = cache.Key("FX/Spark");
    MeasureTakeAndGiveBack(
        state, burst, [&] { return cache.Get(spark); },
        [&](engine::GameObject* go) { cache.Cache(go, false); });
}
BENCHMARK(BM_EffectCacheCycleByKey)->Arg(1)->Arg(64);

// The whole run's coins handed out, then recalled at once by CacheAll.
void BM_EffectCacheRecallAll(benchmark::State& state) {
    const int burst = static_cast<int>(state.range(0));
    engine::RegisterEngineComponents();
    core::RegisterCoreComponents();
    engine::World world;
    ReleaseManager* release = nullptr;
    {
        // The pickup templates are not needed here; their absence is not news.
        engine::SetLogSink([](engine::LogLevel, std::string_view) {});
        release = world.CreateObject("Release")->AddComponent<ReleaseManager>();
        engine::SetLogSink({});
    }
    EffectManager& cache = release->Effect();
    for (int i = 0; i < burst; ++i) {
        engine::GameObject* go = world.CreateObject("FX/Coin");
        go->AddComponent<IPickup>();
        cache.Cache(go, false);
    }
    MeasureCycles(state, burst, [&] {
        for (int i = 0; i < burst; ++i)
            cache.Get("FX/Coin");
        cache.CacheAll();
    });
}
BENCHMARK(BM_EffectCacheRecallAll)->Arg(50);

}  // namespace

BENCHMARK_MAIN();
