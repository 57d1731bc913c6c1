// The run's situation: the definitions world (profile, preference store, tables) with a main
// camera, the run controller, the running and dying states and the stand-in runner with its
// statistics listener; task events recorded instead of reaching the global controller.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "character/CharacterComponents.h"
#include "character/Die.h"
#include "character/RunnerStandIn.h"
#include "character/Running.h"
#include "definitions/DefinitionsFixture.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "run/CharacterStats.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/RunComponents.h"
#include "run/RunHooks.h"
#include "run/TasksData.h"
#include "run/TasksManager.h"
#include "run/track/TrackRandom.h"

namespace runtest {

class RunTest : public deftest::DefinitionsTest {
protected:
    void SetUp() override {
        deftest::DefinitionsTest::SetUp();
        // The track's own random source, seeded for each test as the game's is.
        TrackRandom::Use(nullptr);
        TrackRandom::SetSeed(12345);
        run::RegisterRunComponents();
        character::RegisterCharacterComponents();
        RunHooks::ClearAll();
        GameStats::ResetInstanceForTests();
        TasksData::Clear();
        ResetGameStatics();
        engine::Input::Reset();
        TasksManager::forward = [this](MissionType t, int v) { tasks.emplace_back(t, v); };
        engine::GameObject* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->transform().SetPosition({0, 4, -9});
        BuildScene();
    }
    void TearDown() override {
        TasksManager::forward = {};
        RunHooks::ClearAll();
        TasksData::Clear();
        ResetGameStatics();
        engine::Input::Reset();
        engine::Time::SetTimeScale(1);
        deftest::DefinitionsTest::TearDown();
    }
    static void ResetGameStatics() {
        Game::gameRunningSeconds = 0;
        Game::InTutorialPause = false;
        Game::Handoutctl = false;
        Game::pause2GameOver = false;
        Game::IS_PURCHASE_RUNNING_INGAME = false;
        Game::SettingsIsInPause = false;
        Game::tutorialSwipeDir = SwipeDir::None;
    }
    // The run scene as Merge.json lays it out.
    virtual void BuildScene() {
        game = world.CreateObject("Game")->AddComponent<Game>();
        engine::GameObject* states = world.CreateObject("CharacterStates");
        running = states->AddComponent<Running>();
        die = states->AddComponent<Die>();
        engine::GameObject* body = world.CreateObject("Character");
        runner = body->AddComponent<RunnerStandIn>();
        characterStats = body->AddComponent<CharacterStats>();
    }
    // Runs until the start-up and the menu routine have put the game on the menu stage.
    void ToMenu() {
        Frames(60);
        ASSERT_TRUE(game->IsInTopMenu.Value());
    }
    // Starts a run from the menu and runs the intro into the running state.
    void ToRunning() {
        ToMenu();
        game->StartGame();
        Frames(3);
        ASSERT_EQ(game->CurrentState(), running);
    }
    void Swipe(engine::Vector2 delta) {
        const engine::Vector2 c(270, 480);
        engine::Input::QueueTouch(0, engine::TouchPhase::Began, c);
        engine::Input::QueueTouch(0, engine::TouchPhase::Moved, c + delta);
        engine::Input::QueueTouch(0, engine::TouchPhase::Ended, c + delta);
        Frames(4);
    }
    int TaskTotal(MissionType t) const {
        int sum = 0;
        for (const auto& [type, v] : tasks)
            if (type == t) sum += v;
        return sum;
    }
    int TaskCount(MissionType t) const {
        int n = 0;
        for (const auto& e : tasks)
            n += e.first == t;
        return n;
    }

    Game* game = nullptr;
    Running* running = nullptr;
    Die* die = nullptr;
    RunnerStandIn* runner = nullptr;
    CharacterStats* characterStats = nullptr;
    std::vector<std::pair<MissionType, int>> tasks;
};

}  // namespace runtest
