// The run scene with the real runner: a character controller body on the "Character" layer, its
// trigger capsule "ColliderPlayerCharacter" with the relay, a long floor under the lanes, and
// helpers that lay obstacles and zones ahead of it.
#pragma once

#include <string>
#include <vector>

#include "character/Character.h"
#include "character/CharacterHooks.h"
#include "character/OnTriggerObject.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "run/RunFixture.h"

namespace runtest {

// Builds a run scene around a real runner and gives the tests built on it a log of the runner's
// events and a way to put boxes in its path. BuildScene fills the pointers that Record and Box
// work through, so both need the scene in place first. The character hooks are static and outlive
// a test, so they are emptied at both ends of one.
class CharacterTest : public RunTest {
protected:
    static constexpr int kObstacleLayer = 1;
    void SetUp() override {
        // A test may leave hooks that capture its own locals, so they go before the base set-up
        // runs and again before the base tear-down, and no scene is built or taken down with a
        // stale one.
        CharacterHooks::ClearAll();
        RunTest::SetUp();
    }
    void TearDown() override {
        CharacterHooks::ClearAll();
        RunTest::TearDown();
    }
    void BuildScene() override {
        game = world.CreateObject("Game")->AddComponent<Game>();
        engine::GameObject* states = world.CreateObject("CharacterStates");
        running = states->AddComponent<Running>();
        die = states->AddComponent<Die>();
        engine::GameObject* ground = world.CreateObject("Ground");
        // The box is 2 high and centred at y -1, so its top face lies at y 0. Its length of 200000
        // round z 99000 covers z -1000 to 199000, and its width of 80 covers x -40 to 40, past the
        // outer lanes at -20 and 20.
        ground->transform().SetPosition({0, -1, 99000});
        ground->AddComponent<engine::BoxCollider>()->size = {80, 2, 200000};
        engine::GameObject* go = world.CreateObject("Character");
        go->SetLayer(13);
        go->SetTag("Player");
        controller = go->AddComponent<engine::CharacterController>();
        // Half the height above the origin: 4.5 - 9 / 2 = 0, so the body's own y is the height of
        // its feet and reads 0 on the floor.
        controller->center = {0, 4.5f, 0};
        controller->radius = 2;
        controller->height = 9;
        body = go->AddComponent<Character>();
        characterStats = go->AddComponent<CharacterStats>();
        engine::GameObject* cap = world.CreateObject("ColliderPlayerCharacter", &go->transform());
        capsule = cap->AddComponent<engine::CapsuleCollider>();
        capsule->isTrigger = true;
        capsule->center = {0, 4.5f, 0};
        // Half a unit wider than the controller's radius of 2, so the trigger reaches past the
        // solid body at the sides.
        capsule->radius = 2.5f;
        capsule->height = 9;
        cap->AddComponent<OnTriggerObject>();
    }
    // Records the runner's events by name, in order.
    void Record() {
        // Events from before this call are not in the log, and the log is not emptied here. A
        // second call would add a second set of handlers and log each event twice.
        RunnerEvents& e = body->events;
        e.OnChangeTrack.Add([this](OnChangeTrackDirection d) {
            log.push_back(std::string("changeTrack ") + std::string(engine::EnumName(d)));
        });
        e.OnCriticalHit.Add([this](CriticalHitType t) {
            log.push_back(std::string("criticalHit ") + std::string(engine::EnumName(t)));
        });
        e.OnStumble.Add([this](StumbleType t, StumbleHorizontalHit h, StumbleVerticalHit v,
                               const std::string&) {
            log.push_back("stumble " + std::string(engine::EnumName(t)) + " " +
                          std::string(engine::EnumName(h)) + " " +
                          std::string(engine::EnumName(v)));
        });
        e.OnJump.Add([this] { log.push_back("jump"); });
        e.OnRoll.Add([this] { log.push_back("roll"); });
        e.OnLanding.Add([this](engine::Transform*) { log.push_back("landing"); });
        e.OnHangtime.Add([this] { log.push_back("hangtime"); });
        e.OnHitByTrain.Add([this] { log.push_back("hitByTrain"); });
        e.OnFallIntoWater.Add([this] { log.push_back("fallIntoWater"); });
        e.OnHitByFire.Add([this] { log.push_back("hitByFire"); });
        e.OnPassedObstacle.Add([this](ObstacleType t) {
            log.push_back("passed " + std::string(engine::EnumName(t)));
        });
        e.OnRollGuard.Add([this] { log.push_back("rollGuard"); });
        e.OnHandleWaterBoard.Add(
            [this](int lane) { log.push_back("waterBoard " + std::to_string(lane)); });
    }
    // A box `ahead` units in front of the runner, centred at lateral x, from y0 up to y1.
    engine::GameObject* Box(const std::string& name, const std::string& tag, int layer,
                            bool trigger, float ahead, float lateral, engine::Vector3 size,
                            float bottom = 0) {
        engine::GameObject* go = world.CreateObject(name);
        go->SetLayer(layer);
        go->SetTag(tag);
        // `ahead` is measured to the near face, not the centre: with ahead 10 and a depth of 4 the
        // centre lies 12 in front of the runner's origin. The runner's position is read once, so
        // the box stays put as the runner moves.
        const float z = body->transform().position().z + ahead + size.z / 2;
        go->transform().SetPosition({lateral, bottom + size.y / 2, z});
        auto* b = go->AddComponent<engine::BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        return go;
    }

    Character* body = nullptr;
    engine::CharacterController* controller = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    std::vector<std::string> log;
};

}  // namespace runtest
