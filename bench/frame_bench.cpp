// What a frame costs against what its work costs. Each engine frame has a floor measured in the
// same run; compare the two times (the counters give the per-frame heap allocations, which must
// be 0 in the steady state).
//
//   RunningGame/Engine   300 objects on a moving track (transform, mesh renderer, a trigger
//                        stand-in), 50 with an Update, one camera, the renderers watched for
//                        leaving the view; the frame plus the host's visibility pass
//   RunningGame/Floor    the same work as a plain loop over plain structs
//   Updates/Engine/N/M   a frame over N components of which M override Update
//   Updates/Floor/M      M virtual calls in a plain loop
//   CityIdle/Host        the headless host's frame with the city scene loaded and idle
//   CityIdle/Floor       one empty virtual call per component of that world, in a plain loop
//   CityIdle/EmptyWorld  a frame of a world without objects
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Matrix.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "host/GameHost.h"

namespace {

// `before` has to be read after the warm-up frames and right before the timed loop, since
// everything allocated from then on is counted. kAvgIterations divides the difference by the
// iterations, so 500 allocations over 1,000 frames show as 0.5. The count is loaded before the
// counter's own map entry is made, which keeps that entry out of it.
void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before),
                           benchmark::Counter::kAvgIterations);
}

// ---------------------------------------------------------------- running game

constexpr int kTrackObjects = 300;
// Used through kTrackObjects / kMovers, here 300 / 50 = 6: pieces 0, 6, ... 294 bob, which is 50
// of them. The number should divide kTrackObjects evenly to be exact, and must not exceed it, or
// the quotient becomes 0 and the modulo by it is undefined.
constexpr int kMovers = 50;
constexpr float kTrackSpeed = 12;  // world units per second

// Stands in for a trigger collider: it overrides no per-frame call.
struct TriggerStandIn : engine::Component {
    engine::Vector3 size{1, 1, 1};
};

// Moves the track towards the camera.
struct TrackScroller : engine::Component {
    void Update() override {
        engine::Vector3 p = transform().localPosition();
        p.z -= kTrackSpeed * engine::Time::deltaTime();
        // Adding 200 instead of resetting to 0 keeps the overshoot: -200.1 becomes -0.1. At 12
        // units per second a wrap comes about every 16.7 seconds, and one addition is enough as
        // long as a frame moves less than 200 units.
        if (p.z < -200) p.z += 200;
        transform().SetLocalPosition(p);
    }
};

// A coin that bobs and spins in place.
struct Bobber : engine::Component {
    float phase = 0;
    void Update() override {
        phase += engine::Time::deltaTime();
        engine::Vector3 p = transform().localPosition();
        // The height stays between 0.75 and 1.25. Only y is rewritten, so the x and z given when
        // the piece was laid survive.
        p.y = 1 + 0.25f * std::sin(phase * 4);
        transform().SetLocalPosition(p);
    }
};

void BM_RunningGame_Engine(benchmark::State& state) {
    engine::World world;
    engine::GameObject* cam = world.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetLocalPosition({0, 3, -8});
    cam->AddComponent<engine::Camera>();
    engine::GameObject* track = world.CreateObject("Track");
    track->AddComponent<TrackScroller>();
    long changes = 0;
    for (int i = 0; i < kTrackObjects; ++i) {
        engine::GameObject* go = world.CreateObject("Piece", &track->transform());
        // The lanes repeat as x = -2.5, 0, 2.5, and z grows by 0.66 up to 197.34 for the last
        // piece. The positions are local to the track, so moving that one parent moves all 300.
        // The floor benchmark repeats these formulas; change both together.
        go->transform().SetLocalPosition(
            {static_cast<float>(i % 3 - 1) * 2.5f, 1, static_cast<float>(i) * 0.66f});
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->onBecameInvisible.Add([&changes] { ++changes; });
        go->AddComponent<TriggerStandIn>();
        if (i % (kTrackObjects / kMovers) == 0) go->AddComponent<Bobber>();
    }
    world.onDraw.Add([] { engine::UpdateRendererVisibility(); });
    // These frames take the first-time work, and its allocations, out of the measured stretch.
    for (int i = 0; i < 3; ++i)
        world.Step();
    long long before = bench::allocations.load();
    for (auto _ : state)
        world.Step();
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(changes);
}
BENCHMARK(BM_RunningGame_Engine);

// The same frame as plain data: the same moves, poses, corner transforms and frustum tests.
void BM_RunningGame_Floor(benchmark::State& state) {
    // `local` is the input; the world pose and the bounds are derived from it anew in each frame.
    // `visible` starts false, so a piece that is out of view from the beginning never calls
    // onInvisible.
    struct Piece {
        engine::Vector3 local;
        engine::Vector3 worldPos;
        engine::Quaternion worldRot;
        engine::Vector3 worldScale;
        engine::Bounds bounds;
        float phase = 0;
        bool bobs = false;
        bool visible = false;
        std::function<void()> onInvisible;
    };
    long changes = 0;
    std::vector<Piece> pieces(kTrackObjects);
    for (int i = 0; i < kTrackObjects; ++i) {
        pieces[static_cast<size_t>(i)].local = {static_cast<float>(i % 3 - 1) * 2.5f, 1,
                                                static_cast<float>(i) * 0.66f};
        pieces[static_cast<size_t>(i)].bobs = i % (kTrackObjects / kMovers) == 0;
        pieces[static_cast<size_t>(i)].onInvisible = [&changes] { ++changes; };
    }
    engine::Vector3 trackPos{};
    engine::Quaternion trackRot = engine::Quaternion::Identity();
    engine::Vector3 trackScale = engine::Vector3::One();
    engine::Vector3 camPos{0, 3, -8};
    engine::Quaternion camRot = engine::Quaternion::Identity();
    const engine::Bounds local{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    // A constant step, as this loop has no world and no clock to ask.
    const float dt = 1.0f / 60;
    for (auto _ : state) {
        trackPos.z -= kTrackSpeed * dt;
        if (trackPos.z < -200) trackPos.z += 200;
        // The bobbing has to come before the pose loop below, which builds worldPos from local.y.
        for (Piece& p : pieces)
            if (p.bobs) {
                p.phase += dt;
                p.local.y = 1 + 0.25f * std::sin(p.phase * 4);
            }
        // The camera stands still, yet the matrix is built inside the loop so that its cost is
        // part of the floor. View is applied first, then the projection; swapping the factors
        // would break the clip tests below.
        engine::Matrix4x4 vp = engine::Matrix4x4::Perspective(60, 540.0f / 960.0f, 0.3f, 1000) *
                               engine::Matrix4x4::View(camPos, camRot);
        for (Piece& p : pieces) {
            // The parent's pose applied to the local position: scale, then rotate, then move. With
            // the identity rotation and unit scale used here, a piece at z 0.66 under a track at z
            // -12 lands at z -11.34.
            p.worldPos = trackPos + trackRot * engine::Vector3::Scale(trackScale, p.local);
            p.worldRot = trackRot;
            p.worldScale = trackScale;
            engine::Vector3 lo = local.min(), hi = local.max();
            auto toWorld = [&](engine::Vector3 v) {
                return p.worldPos + p.worldRot * engine::Vector3::Scale(p.worldScale, v);
            };
            // The box starts at one of the piece's own corners, so the growing below never takes
            // in an unrelated point such as the world origin.
            engine::Bounds b{toWorld(lo), {}};
            // Each bit of i picks one axis: i = 5 (binary 101) gives hi.x, lo.y, hi.z. All eight
            // corners are visited because under a rotation any of them could be the extreme one.
            for (int i = 0; i < 8; ++i)
                b.Encapsulate(
                    toWorld({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
            p.bounds = b;
            engine::Vector3 blo = b.min(), bhi = b.max();
            // One counter per clip plane, holding how many of the eight box corners lie beyond it.
            // The corners are compared with w instead of being divided by it, so a corner behind
            // the camera, where w is negative, is not mirrored into view.
            int outside[6] = {0, 0, 0, 0, 0, 0};
            for (int i = 0; i < 8; ++i) {
                engine::Vector3 c{(i & 1) ? bhi.x : blo.x, (i & 2) ? bhi.y : blo.y,
                                  (i & 4) ? bhi.z : blo.z};
                float x = vp(0, 0) * c.x + vp(0, 1) * c.y + vp(0, 2) * c.z + vp(0, 3);
                float y = vp(1, 0) * c.x + vp(1, 1) * c.y + vp(1, 2) * c.z + vp(1, 3);
                float z = vp(2, 0) * c.x + vp(2, 1) * c.y + vp(2, 2) * c.z + vp(2, 3);
                float w = vp(3, 0) * c.x + vp(3, 1) * c.y + vp(3, 2) * c.z + vp(3, 3);
                outside[0] += x < -w;
                outside[1] += x > w;
                outside[2] += y < -w;
                outside[3] += y > w;
                outside[4] += z < -w;
                outside[5] += z > w;
            }
            bool seen = true;
            // The piece is hidden only if a single plane has all eight corners outside. Four
            // corners beyond the left plane and four beyond the top one still count as seen, so
            // the test can keep a box that is just out of view but never drops one that reaches
            // into it.
            for (int o : outside)
                if (o == 8) seen = false;
            // Acts on changes only: the callback runs once when a piece leaves the view, not in
            // every frame it stays hidden.
            if (seen != p.visible) {
                p.visible = seen;
                if (!seen) p.onInvisible();
            }
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(changes);
}
BENCHMARK(BM_RunningGame_Floor);

// ---------------------------------------------------------------- updates

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += engine::Time::deltaTime(); }
};
struct Idle : engine::Component {
    int value = 0;
};

// range(0) components, of which range(1) override Update.
void BM_Updates_Engine(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int updating = static_cast<int>(state.range(1));
    engine::World world;
    // The spacing of the updating components: 1000 / 100 = 10 puts a Spinner on every tenth
    // object. It is exact only when range(1) divides range(0); 1000 and 300 would give a spacing
    // of 3 and 334 Spinners. The other branch merely avoids a division by zero, as the test in the
    // loop checks `updating` first.
    const int every = updating > 0 ? count / updating : count + 1;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = world.CreateObject("c");
        if (updating > 0 && i % every == 0)
            go->AddComponent<Spinner>();
        else
            go->AddComponent<Idle>();
    }
    world.Step();
    world.Step();
    long long before = bench::allocations.load();
    for (auto _ : state)
        world.Step();
    ReportAllocations(state, before);
}
// The first and third pairs have the same 100 updating components, so their difference is the
// price of 900 idle ones.
BENCHMARK(BM_Updates_Engine)->Args({1000, 100})->Args({1000, 1000})->Args({100, 100});

// Base of the floor benchmarks' items. They are owned and called through this type, so each Update
// is dispatched virtually, and the virtual destructor lets the owning pointers delete the derived
// objects.
struct Virtual {
    virtual ~Virtual() = default;
    virtual void Update() = 0;
};
struct VirtualSpinner final : Virtual {
    float angle = 0;
    void Update() override { angle += 1.0f / 60; }
};

void BM_Updates_Floor(benchmark::State& state) {
    const int updating = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Virtual>> items;
    for (int i = 0; i < updating; ++i)
        items.push_back(std::make_unique<VirtualSpinner>());
    for (auto _ : state) {
        for (auto& v : items)
            v->Update();
        // Makes the compiler treat memory as read here, so the writes of each pass are not dropped
        // or merged across iterations.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Updates_Floor)->Arg(100)->Arg(1000);

// ---------------------------------------------------------------- city scene, idle

std::filesystem::path RepositoryResources() {
    // A set variable wins and is returned unchecked; the search below does not run then.
    if (const char* env = std::getenv("GAME_RESOURCES")) return env;
    // The benchmarks live in build/<preset>/ of the repository.
    std::error_code ec;
    // With the error code a failure gives an empty path instead of an exception; the search then
    // ends at once and the relative "resources" is returned.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Climbs from the program's own folder: for /r/build/x/bench it looks in /r/build/x, /r/build
    // and /r, and stops before the root folder.
    for (std::filesystem::path p = exe.parent_path(); !p.empty() && p != p.root_path();
         p = p.parent_path())
        if (std::filesystem::is_directory(p / "resources" / "Scenes")) return p / "resources";
    return "resources";
}

// A started headless host with the city scene loaded: frames run until the scene exists and a
// second of game time more has passed.
struct CityHost {
    // The name is the same for every CityHost of a process, so two must not be alive at once: the
    // second would delete the first one's folder.
    std::filesystem::path data;
    std::unique_ptr<host::GameHost> game;
    bool ok = false;

    CityHost() {
        data =
            std::filesystem::temp_directory_path() / ("frame-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        host::HostOptions o;
        o.headless = true;
        o.dataDir = data;
        o.resourcesDir = RepositoryResources();
        o.seed = 7;
        game = std::make_unique<host::GameHost>(o);
        // Drops the log lines of the start and of all frames. The destructor resets the sink only
        // after the game is gone, so those of the shutdown are dropped too.
        engine::SetLogSink([](engine::LogLevel, std::string_view) {});
        std::string error;
        // Leaves `ok` false and the reason unreported, so callers have to test `ok` before they
        // use the world.
        if (!game->Start(error)) return;
        // The limit of 2,000 frames keeps a scene that never loads from hanging the benchmark; the
        // check at the end then leaves `ok` false.
        for (int i = 0; i < 2000 && !game->world().GetSceneByName("City_Station"); ++i)
            game->Frame();
        for (int i = 0; i < 60; ++i)
            game->Frame();
        ok = game->world().GetSceneByName("City_Station") != nullptr;
    }
    ~CityHost() {
        // The host goes first, so it is no longer there when its data folder is removed.
        game.reset();
        engine::SetLogSink({});
        std::filesystem::remove_all(data);
    }
    // Sums over the root objects, with a fresh list for each. The lists allocate, so call this
    // before taking an allocation baseline.
    size_t ComponentCount() {
        size_t n = 0;
        for (engine::GameObject* root : game->world().RootObjects()) {
            std::vector<engine::Component*> all;
            root->GetComponentsInChildren<engine::Component>(all, true);
            n += all.size();
        }
        return n;
    }
};

void BM_CityIdle_Host(benchmark::State& state) {
    CityHost city;
    if (!city.ok) {
        state.SkipWithError("the city scene did not load");
        return;
    }
    state.counters["components"] = static_cast<double>(city.ComponentCount());
    state.counters["objects"] = static_cast<double>(city.game->world().ObjectCount());
    // Read after the counters above are filled in, because counting the components and storing the
    // counters allocate.
    long long before = bench::allocations.load();
    for (auto _ : state)
        city.game->Frame();
    ReportAllocations(state, before);
}
BENCHMARK(BM_CityIdle_Host)->Unit(benchmark::kMicrosecond);

struct Empty : Virtual {
    void Update() override {}
};

void BM_CityIdle_Floor(benchmark::State& state) {
    size_t components = 0;
    {
        // The host lives only in this block: it is torn down before the items are built, and just
        // the number of components reaches the timed loop.
        CityHost city;
        if (!city.ok) {
            state.SkipWithError("the city scene did not load");
            return;
        }
        components = city.ComponentCount();
    }
    std::vector<std::unique_ptr<Virtual>> items;
    for (size_t i = 0; i < components; ++i)
        items.push_back(std::make_unique<Empty>());
    state.counters["components"] = static_cast<double>(components);
    for (auto _ : state) {
        for (auto& v : items)
            v->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CityIdle_Floor)->Unit(benchmark::kMicrosecond);

void BM_CityIdle_EmptyWorld(benchmark::State& state) {
    engine::World world;
    // The visibility pass is hooked up here as well, so its fixed cost with no renderers in the
    // world is part of this frame.
    world.onDraw.Add([] { engine::UpdateRendererVisibility(); });
    world.Step();
    for (auto _ : state)
        world.Step();
}
BENCHMARK(BM_CityIdle_EmptyWorld)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
