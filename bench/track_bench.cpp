// Laying and recycling the track over 30 minutes of game time at top speed, at 60 frames a
// second: the four cities, the run controller and the stand-in runner (it never dies), every
// city open and city changes due. Reports microseconds per frame (the benchmark's time over
// minutes 1 to 30), the pool sizes at 1, 10 and 30 minutes (pieces laid, coins handed out by
// the effect cache, idle coins in the cache, coins waiting in the coin pool), "handedOutPeak"
// (the most objects the effect cache had out at once after the first minute: the coin pool's
// reserve must cover it) and "allocs/frame", the heap allocations per frame after the first
// minute; the target is 0 and pools that stop growing.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "RunBenchProfile.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "character/CharacterComponents.h"
#include "character/Die.h"
#include "character/RunnerStandIn.h"
#include "character/Running.h"
#include "core/CoreComponents.h"
#include "core/GameLogic.h"
#include "core/ReleaseManager.h"
#include "definitions/DefinitionsComponents.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Files.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "profile/PlayerInfo.h"
#include "run/CharacterStats.h"
#include "run/Game.h"
#include "run/RunComponents.h"
#include "run/TasksManager.h"
#include "run/objects/Coin.h"
#include "run/track/TrackController.h"

namespace {

std::filesystem::path RepositoryResources() {
    if (const char* env = std::getenv("GAME_RESOURCES")) return env;
    // The benchmarks live in build/<preset>/ of the repository.
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    for (std::filesystem::path p = exe.parent_path(); !p.empty() && p != p.root_path();
         p = p.parent_path())
        if (std::filesystem::is_directory(p / "resources" / "City")) return p / "resources";
    return "resources";
}

constexpr int kFramesPerMinute = 60 * 60;

void BM_TrackThirtyMinutes(benchmark::State& state) {
    RunBenchProfile profile("track_bench");
    engine::Resources::SetRoot(RepositoryResources());
    {
        engine::World world;
        engine::GameObject* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        Game* game = world.CreateObject("Game")->AddComponent<Game>();
        game->speed.min = game->speed.max;  // top speed from the first frame
        engine::GameObject* states = world.CreateObject("CharacterStates");
        states->AddComponent<Running>();
        states->AddComponent<Die>();
        engine::GameObject* body = world.CreateObject("Character");
        body->AddComponent<RunnerStandIn>();
        body->AddComponent<CharacterStats>();
        world.CreateObject("ReleaseManager")->AddComponent<ReleaseManager>();
        auto* controller = world.CreateObject("TrackController")->AddComponent<TrackController>();
        controller->tutorialCompleted = [] { return true; };
        controller->numberOfRuns = [] { return 5; };     // not the first run: city changes happen
        TrackServices::playerLevel = [] { return 30; };  // every city open
        CoinPool* coins = world.CreateObject("CoinPool")->AddComponent<CoinPool>();
        CoinPool::collectByOverlap = true;  // the stand-in runner has no contacts
        world.CreateObject("CoinLineManager")->AddComponent<CoinLineManager>();
        for (const char* city : {"Station", "West", "Venice", "Relic"}) {
            engine::Json tree = {
                {"name", std::string("Track") + city},
                {"components", {{{"type", "Track"}, {"fields", {{"cityName", city}}}}}}};
            world.ActivateBuiltTree(engine::Templates::Build(tree, nullptr, "bench track"));
        }
        PlayerInfo::Instance();
        TasksManager::forward = [](MissionType, int) {};
        int cityChanges = 0;
        TrackController::onCityChanged = [&](const std::string&) { ++cityChanges; };
        for (int i = 0; i < 60; ++i)
            world.Step();
        game->StartGame();
        // The start city sets the run's least speed at the run's start: top speed again.
        for (int i = 0; i < 3; ++i)
            world.Step();
        game->speed.min = game->speed.max;
        EffectManager& cache = GameLogic::Release()->Effect();
        const auto snapshot = [&](const char* at) {
            state.counters[std::string("laid@") + at] =
                static_cast<double>(controller->activePieces().size());
            state.counters[std::string("handedOut@") + at] =
                static_cast<double>(cache.HandedOutCount());
            state.counters[std::string("idleCoins@") + at] =
                static_cast<double>(cache.IdleCount(GameNode::Pickup_Coin()));
            state.counters[std::string("waiting@") + at] =
                static_cast<double>(coins->WaitingCount());
        };
        // Warm-up: the first minute.
        for (int i = 0; i < kFramesPerMinute; ++i)
            world.Step();
        snapshot("1min");
        long long frame = kFramesPerMinute;
        long long allocsAtTen = 0;
        const long long before = bench::allocations.load();
        size_t peak = 0;
        for (auto _ : state) {
            world.Step();
            peak = std::max(peak, cache.HandedOutCount());
            if (++frame == 10LL * kFramesPerMinute) {
                state.PauseTiming();
                snapshot("10min");
                allocsAtTen = bench::allocations.load();  // the snapshot's own are not the run's
                state.ResumeTiming();
            }
        }
        const long long after = bench::allocations.load();
        snapshot("30min");
        state.counters["allocs/frame"] =
            static_cast<double>(after - before) / static_cast<double>(state.iterations());
        if (allocsAtTen > 0)
            state.counters["allocs/frame 10-30"] = static_cast<double>(after - allocsAtTen) /
                                                   static_cast<double>(20 * kFramesPerMinute);
        state.counters["handedOutPeak"] = static_cast<double>(peak);
        state.counters["cityChanges"] = cityChanges;
        state.counters["fallbacks"] = controller->fallbackCount();
        if (game->CurrentState() != Running::Instance()) state.SkipWithError("not running");
        TrackController::onCityChanged = {};
        TasksManager::forward = {};
        TrackServices::ClearAll();
    }
}
BENCHMARK(BM_TrackThirtyMinutes)->Iterations(29 * kFramesPerMinute)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
