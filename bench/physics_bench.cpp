// The physics on a long track: colliders laid along the track (200 a kilometre: floor pieces,
// coins, obstacles in the side lanes, zones), one runner with a character controller and its
// trigger capsule running through them at run speed, a downward probe and an overlap query each
// frame. A frame is one world frame with one fixed step, so one trigger pass.
//
//   Track/1    1 km of track (200 colliders)
//   Track/10   10 km of track (2,000 colliders): must cost what 1 km costs
//   .../1      the same with movers: one side-lane obstacle in ten slides toward the runner
//              each frame by its distance while its piece is laid (700 ahead of the runner
//              until passed), as a train running at the runner does (a moved static box);
//              must stay within 1.5x of the track without movers
//
// The counters give the heap allocations per frame (0 after the warm-up lap) and the trigger
// contacts reported per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "AllocationCounter.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/World.h"

namespace {

constexpr float kRunSpeed = 150;  // world units per second
constexpr float kGravity = 200;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kCollidersPerKm = 200;
constexpr int kObstacleLayer = 9;
constexpr int kCharacterLayer = 13;
constexpr float kLaidAhead = 700;  // the track lays its pieces this far ahead of the runner

long long gContacts = 0;

struct ContactCounter : engine::Component {
    void OnTriggerEnter(engine::Collider&) override { ++gContacts; }
    void OnTriggerStay(engine::Collider&) override { ++gContacts; }
    void OnTriggerExit(engine::Collider&) override { ++gContacts; }
};

// Runs forward under gravity and goes back to the start at the end of the track.
struct Runner : engine::Component {
    engine::CharacterController* body = nullptr;
    float trackLength = 0;
    float verticalSpeed = 0;
    std::vector<engine::Collider*> near;
    void Update() override {
        float dt = engine::Time::deltaTime();
        if (body->isGrounded()) verticalSpeed = 0;
        verticalSpeed -= kGravity * dt;
        body->Move({0, verticalSpeed * dt, kRunSpeed * dt});
        engine::Vector3 p = transform().position();
        engine::RaycastHit hit;
        benchmark::DoNotOptimize(
            engine::Physics::Raycast(p + engine::Vector3{0, 5, 0}, {0, -1, 0}, hit));
        benchmark::DoNotOptimize(engine::Physics::OverlapSphere(p, 6, near));
        if (p.z > trackLength - 20) transform().SetPosition({0, 0.5f, 5});
    }
};

// A side-lane obstacle running at the runner: `speed` x its root's distance beyond the root.
struct Mover : engine::Component {
    engine::Transform* runner = nullptr;
    engine::Vector3 root;
    float speed = 1;
    void Update() override {
        // Only while its piece is laid: from the laying distance ahead until the runner passes.
        const float d = root.z - runner->position().z;
        if (d < 0 || d > kLaidAhead) return;
        transform().SetPosition({root.x, root.y, root.z + d * speed});
    }
};

std::vector<engine::GameObject*> gSideObstacles;

void LayTrack(float length) {
    gSideObstacles.clear();
    int count = static_cast<int>(length / 1000 * kCollidersPerKm);
    int floors = static_cast<int>(length / 100);
    for (int i = 0; i < floors; ++i) {
        auto* go = engine::GameObject::Create("floor");
        go->transform().SetPosition({0, -1, static_cast<float>(i) * 100 + 50});
        go->AddComponent<engine::BoxCollider>()->size = {60, 2, 100};
    }
    int rest = count - floors;
    float spacing = length / static_cast<float>(rest);
    for (int i = 0; i < rest; ++i) {
        float z = 10 + static_cast<float>(i) * spacing;
        auto* go = engine::GameObject::Create("track object");
        switch (i % 3) {
            case 0: {  // a coin in the runner's lane
                go->transform().SetPosition({0, 3, z});
                auto* s = go->AddComponent<engine::SphereCollider>();
                s->radius = 1.5f;
                s->isTrigger = true;
                break;
            }
            case 1: {  // an obstacle in a side lane
                go->SetLayer(kObstacleLayer);
                go->transform().SetPosition({i % 2 == 0 ? 20.0f : -20.0f, 5, z});
                go->AddComponent<engine::BoxCollider>()->size = {10, 10, 20};
                gSideObstacles.push_back(go);
                break;
            }
            default: {  // a zone across the track
                go->transform().SetPosition({0, 10, z});
                auto* b = go->AddComponent<engine::BoxCollider>();
                b->size = {60, 20, 4};
                b->isTrigger = true;
                break;
            }
        }
    }
}

void Track(benchmark::State& state) {
    float length = static_cast<float>(state.range(0)) * 1000;
    engine::World world;
    world.SetFixedDeltaTime(static_cast<float>(kFrame));
    LayTrack(length);
    auto* go = engine::GameObject::Create("Character");
    go->SetLayer(kCharacterLayer);
    go->transform().SetPosition({0, 0.5f, 5});
    auto* cc = go->AddComponent<engine::CharacterController>();
    cc->radius = 2;
    cc->height = 10;
    cc->center = {0, 5, 0};
    auto* capsule = engine::GameObject::Create("ColliderPlayerCharacter", &go->transform());
    auto* trigger = capsule->AddComponent<engine::CapsuleCollider>();
    trigger->isTrigger = true;
    trigger->radius = 2.5f;
    trigger->height = 10;
    trigger->center = {0, 5, 0};
    capsule->AddComponent<ContactCounter>();
    auto* runner = go->AddComponent<Runner>();
    runner->body = cc;
    runner->trackLength = length;
    runner->near.reserve(64);
    if (state.range(1) != 0) {
        // One side obstacle in ten runs at the runner (a few trains in the laid stretch, as
        // the hard pieces' rows hold them).
        for (size_t i = 0; i < gSideObstacles.size(); i += 10) {
            engine::GameObject* o = gSideObstacles[i];
            auto* m = o->AddComponent<Mover>();
            m->runner = &go->transform();
            m->root = o->transform().position();
        }
    }
    // Warm-up: a whole lap, so every bucket and list has grown once.
    int lap = static_cast<int>(length / (kRunSpeed * kFrame)) + 10;
    for (int i = 0; i < lap; ++i)
        world.Step(kFrame);
    state.counters["z_after_warmup"] = go->transform().position().z;
    state.counters["y_after_warmup"] = go->transform().position().y;
    long long allocations = bench::allocations.load();
    gContacts = 0;
    for (auto _ : state)
        world.Step(kFrame);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - allocations),
                           benchmark::Counter::kAvgIterations);
    state.counters["contacts_per_frame"] =
        benchmark::Counter(static_cast<double>(gContacts), benchmark::Counter::kAvgIterations);
    state.counters["colliders"] = static_cast<double>(world.physics().ColliderCount());
}

BENCHMARK(Track)
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
