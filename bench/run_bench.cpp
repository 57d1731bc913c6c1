// One frame of a running game: the run controller's late step with the running state's step
// (controls, the runner's movement, meters), the meter score and its task events, and the
// power-up timers, on the stand-in runner. Reports microseconds per frame (the benchmark's
// time) and "allocs/frame", the heap allocations per frame after warm-up; the target is 0.
// The run's own work allocates nothing; the global controller's task bookkeeping builds its
// preference keys as strings on every task event, which the second case shows.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "character/CharacterComponents.h"
#include "character/Die.h"
#include "character/RunnerStandIn.h"
#include "character/Running.h"
#include "core/CoreComponents.h"
#include "definitions/DefinitionsComponents.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Files.h"
#include "engine/PrefStore.h"
#include "engine/World.h"
#include "profile/PlayerInfo.h"
#include "run/CharacterStats.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/RunComponents.h"
#include "run/TasksManager.h"

namespace {

void BM_RunningFrame(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("run_bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Files::SetPersistentDataPath(folder);
    auto store = std::make_unique<engine::PrefStore>(folder / "prefs.db");
    engine::PlayerPrefs::SetStore(store.get());
    engine::RegisterEngineComponents();
    core::RegisterCoreComponents();
    definitions::RegisterDefinitionsComponents();
    run::RegisterRunComponents();
    character::RegisterCharacterComponents();
    {
        engine::World world;
        engine::GameObject* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        Game* game = world.CreateObject("Game")->AddComponent<Game>();
        engine::GameObject* states = world.CreateObject("CharacterStates");
        states->AddComponent<Running>();
        states->AddComponent<Die>();
        engine::GameObject* body = world.CreateObject("Character");
        body->AddComponent<RunnerStandIn>();
        body->AddComponent<CharacterStats>();
        PlayerInfo::Instance();
        for (int i = 0; i < 60; ++i)
            world.Step();
        game->StartGame();
        // Warm-up: into the running state and a few seconds of running.
        for (int i = 0; i < 600; ++i)
            world.Step();
        GameStats::Instance().RegisterPowerup(PropType::coinmagnet);
        for (int i = 0; i < 60; ++i)
            world.Step();
        // Argument 0: the run's own work, task events going nowhere; 1: task events reaching
        // the global controller's daily tasks and achievements, as in the game.
        if (state.range(0) == 0) TasksManager::forward = [](MissionType, int) {};
        state.SetLabel(state.range(0) == 0 ? "run only" : "with task bookkeeping");
        const long long before = bench::allocations.load();
        for (auto _ : state)
            world.Step();
        const long long made = bench::allocations.load() - before;
        state.counters["allocs/frame"] =
            static_cast<double>(made) / static_cast<double>(state.iterations());
        state.counters["meters"] = GameStats::Instance().meters;
        if (game->CurrentState() != Running::Instance()) state.SkipWithError("not running");
        TasksManager::forward = {};
    }
    PlayerInfo::ReleaseInstanceForTests();
    engine::PlayerPrefs::SetStore(nullptr);
    store.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RunningFrame)->Arg(0)->Arg(1)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
