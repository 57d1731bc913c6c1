// One frame of a running game: the run controller's late step with the running state's step
// (controls, the runner's movement, the follow camera, meters), the meter score and its task
// events, and the power-up timers, on the stand-in runner. Reports microseconds per frame (the
// benchmark's time) and "allocs/frame", the heap allocations per frame after warm-up; the target is
// 0. The run's own work allocates nothing; the global controller's task bookkeeping builds its
// preference keys as strings on every task event, which the second case shows.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "RunBenchProfile.h"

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
#include "run/CharacterCamera.h"
#include "run/CharacterStats.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/RunComponents.h"
#include "run/TasksManager.h"

namespace {

void BM_RunningFrame(benchmark::State& state) {
    RunBenchProfile profile("run_bench");
    {
        engine::World world;
        engine::GameObject* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        // The follow camera, placed by the running state every frame.
        cam->AddComponent<CharacterCamera>()
            ->CurrentCameraFollowPlayerConfig()
            .NormalConfig.PositionOffset = {0, 26, -44};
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
}
BENCHMARK(BM_RunningFrame)->Arg(0)->Arg(1)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
