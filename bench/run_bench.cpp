// One frame of a running game: the run controller's late step with the running state's step
// (controls, the runner's movement, meters), the meter score and its task events, and the
// power-up timers, on the stand-in runner. Reports microseconds per frame (the benchmark's
// time) and "allocs/frame", the heap allocations per frame after warm-up; the target is 0.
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
        const long long before = bench::allocations.load();
        for (auto _ : state)
            world.Step();
        const long long made = bench::allocations.load() - before;
        state.counters["allocs/frame"] =
            static_cast<double>(made) / static_cast<double>(state.iterations());
        state.counters["meters"] = GameStats::Instance().meters;
        if (game->CurrentState() != Running::Instance()) state.SkipWithError("not running");
    }
    PlayerInfo::ReleaseInstanceForTests();
    engine::PlayerPrefs::SetStore(nullptr);
    store.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RunningFrame)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
