// The real game booted in this process, headless, from a fresh temporary data folder, as the
// `runner` program plays it: its play driver and its report (every line written to a file).
//   BM_StartupToMenu   the host's start and the frames until the main menu shows (the age gate
//                      passed by the script); wall time per start, counter "frames".
//   BM_RealRunFrame    (report:1 with the report, report:0 without) one run of 30 game minutes on the real track with its screens, its
//                      obstacles taking no contacts (`clearTrack`), a special section or pickup
//                      every 40 s (springs, bounds, swings, the jet pack, the super shoes, the
//                      mine cart, the raft, the shark, the wall run, the track's own sling,
//                      curved and speed stretches); the first minute of the run is the warm-up,
//                      the next 29 are timed frame by frame. Counters: "allocs/frame" (heap
//                      allocations after the warm-up; the target is 0), "allocating_frames"
//                      (the frames that allocated at all), "states" (the character
//                      states the run went through), "peak_MB" (the process's peak resident
//                      memory at the end).
//   BM_SectionsRunFrame one run of 30 game minutes through every special section: the race with
//                      the rival, the sling, the raft and shark canals, the curved and speed
//                      stretches, the pads and ropes, the jet-pack stretch and the UFO fight into
//                      the space ride laid first, then a pickup every 20 s (three laps of every
//                      kind) while the track lays its own sections; the first 10 minutes are the
//                      warm-up (every section met at least once), the last 20 are timed, with the
//                      counters of BM_RealRunFrame.
// Compare BM_RealRunFrame with frame_bench's synthetic running frame (BM_RunningGame_Engine):
// the target is within twice its time.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <set>
#include <string>
#include <vector>

#include "character/Character.h"
#include "core/LoadScene.h"
#include "engine/Settings.h"
#include "host/GameHost.h"
#include "host/HostOptions.h"
#include "host/PlayScript.h"
#include "host/RunReport.h"
#include "run/Game.h"
#include "ui/framework/UIScreenController.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerMinute = 60 * 60;

fs::path RepositoryResources() {
    if (const char* env = std::getenv("GAME_RESOURCES")) return env;
    // The benchmarks live in build/<preset>/ of the repository.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
        if (fs::is_directory(p / "resources" / "Scenes")) return p / "resources";
    return "resources";
}

// A folder of its own under the temporary folder, removed when it goes.
struct BenchFolder {
    fs::path path;
    explicit BenchFolder(const std::string& name)
        : path(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path / "data");
    }
    ~BenchFolder() { fs::remove_all(path); }
};

constexpr const char* kIntoMenu =
    "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\non screen FrontUI none\n";

// The long run's script: into the run, then a pickup every 40 s for 30 minutes.
std::string LongRunScript() {
    static const char* const kinds[] = {"springJump", "boundJump", "swing",      "flypack",
                                        "superShoes", "coinMagnet", "mineCar",   "raft",
                                        "shark",      "wallLeft",   "doubleCoins", "wallRight",
                                        "basket",     "chest",      "gem"};
    std::string s = std::string(kIntoMenu) + "after 3 tap GoBtn\non state Running none\n";
    const int n = 30 * 60 / 40;
    for (int i = 0; i < n; ++i)
        s += std::string("after 40 pickup ") + kinds[i % std::size(kinds)] + "\n";
    return s;
}

// The game as the headless runner plays it: host, report, driver.
class Session {
public:
    Session(const BenchFolder& folder, const std::string& script,
            std::vector<std::string> overrides, bool withReport = true) {
        options_.headless = true;
        options_.dataDir = folder.path / "data";
        options_.resourcesDir = RepositoryResources();
        options_.seed = 3;
        options_.overrides = std::move(overrides);
        std::string why;
        auto lines = host::ParseScript(script, why);
        if (!lines) throw std::runtime_error(why);
        if (withReport) report_.Open(folder.path / "report.jsonl");
        driver_.emplace(std::move(*lines), withReport ? &report_ : nullptr);
        game_.emplace(options_);
        if (!game_->Start(why)) throw std::runtime_error(why);
        // Each screen and popup shown goes into the report, as the runner writes it.
        screens_ = UIScreenController::OnScreenOpened.Add([this](const std::string& name,
                                                                 bool popup) {
            report_.Write("screen", {{"name", name}, {"popup", popup}});
        });
    }
    ~Session() {
        UIScreenController::OnScreenOpened.Remove(screens_);
        if (game_) game_->Quit();
    }
    void Frame() {
        driver_->BeforeFrame();
        game_->Frame();
        report_.AfterFrame();
    }
    bool Failed() const { return driver_->Failed(); }
    const std::string& Error() const { return driver_->Error(); }

private:
    host::HostOptions options_;
    host::RunReport report_;
    std::optional<host::PlayDriver> driver_;
    std::optional<host::GameHost> game_;
    engine::Event<const std::string&, bool>::Token screens_ = 0;
};

// Called once the run is warm: a place for a debugger to start watching allocations.
[[gnu::noinline]] void WarmedUp() {
    benchmark::ClobberMemory();
}

bool OnMenu() {
    UIScreenController* c = UIScreenController::InstanceOrNull();
    Game* g = Game::Instance();
    return LoadScene::finished && g != nullptr && g->IsInTopMenu.Value() && c != nullptr &&
           c->GetTopScreenName() == "FrontUI";
}

void BM_StartupToMenu(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        BenchFolder folder("session-bench-start");
        const auto start = std::chrono::steady_clock::now();
        LoadScene::finished = false;
        Session session(folder, kIntoMenu, {});
        frames = 0;
        while (!OnMenu() && frames < 60 * 60) {
            session.Frame();
            ++frames;
        }
        const auto took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        if (!OnMenu()) state.SkipWithError("the main menu never showed");
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartupToMenu)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// One run's frames after its warm-up: the counters every long-run benchmark reports.
void TimeRunFrames(benchmark::State& state, Session& session, int warmUpFrames) {
    std::set<std::string> states;
    auto note = [&] {
        if (Game* g = Game::Instance())
            if (CharacterState* s = g->CurrentState()) states.insert(std::string(s->StateName()));
    };
    // Into the run, then its warm-up.
    int guard = 0;
    while ((Game::Instance() == nullptr || !Game::Instance()->IsInGame.Value()) &&
           guard++ < 60 * 60) {
        session.Frame();
    }
    for (int i = 0; i < warmUpFrames; ++i) {
        session.Frame();
        note();
    }
    WarmedUp();
    const long long before = bench::allocations.load();
    long long allocatingFrames = 0;
    for (auto _ : state) {
        const long long at = bench::allocations.load(std::memory_order_relaxed);
        session.Frame();
        if (bench::allocations.load(std::memory_order_relaxed) != at) ++allocatingFrames;
        note();
    }
    const long long allocs = bench::allocations.load() - before;
    if (session.Failed()) state.SkipWithError(session.Error().c_str());
    state.counters["allocs/frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["states"] = static_cast<double>(states.size());
    if (std::getenv("SESSION_BENCH_STATES"))
        for (const std::string& s : states) std::fprintf(stderr, "state %s\n", s.c_str());
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_RealRunFrame(benchmark::State& state) {
    BenchFolder folder("session-bench-run");
    LoadScene::finished = false;
    Session session(folder, LongRunScript(), {"clearTrack=true"}, state.range(0) != 0);
    TimeRunFrames(state, session, kFramesPerMinute);
}
BENCHMARK(BM_RealRunFrame)
    ->ArgName("report")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(29 * kFramesPerMinute)
    ->Unit(benchmark::kMicrosecond);

// The pieces the sections run lays first, in this order: the race, the sling, the raft and shark
// canals, the curved and speed stretches, the pads and ropes, the jet-pack
// stretch, then the UFO fight whose defeat hands the run to the space ride.
std::string SectionPieces() {
    static const char* const pieces[] = {
        "RivalRace",  "SlingStretch", "WaterRaft",  "SharkCanal", "CurvedRunway",
        "SpeedupStretch", "SpringPads", "BoundPads", "Ropes", "Jetpack1",
        "JetpackLanding", "BossStart"};
    std::string order;
    for (const char* p : pieces) order += std::string(order.empty() ? "" : ",") + "Track/Pieces/" + p;
    for (int i = 0; i < 10; ++i) order += ",Track/Pieces/BossThrow";
    return order;
}

// The sections run's script: the sling's tilts, the space ride's touch, then a pickup every 20 s
// (three laps of every kind, the wall runs among them) while the track lays its own sections.
std::string SectionsRunScript() {
    static const char* const kinds[] = {"springJump", "boundJump", "swing",      "flypack",
                                        "superShoes", "coinMagnet", "mineCar",   "raft",
                                        "shark",      "wallLeft",   "doubleCoins", "wallRight",
                                        "basket",     "chest",      "gem"};
    std::string s = std::string(kIntoMenu) + "after 3 tap GoBtn\non state Running none\n";
    s += "on state SlingRun none\nafter 3 tilt 0.8\nafter 2 tilt -0.8\nafter 2 tilt 0.8\n";
    s += "on state UFORun none\nafter 8 swipe left\non state Running none\n";
    for (int i = 0; i < 3 * static_cast<int>(std::size(kinds)); ++i)
        s += std::string("after 20 pickup ") + kinds[i % std::size(kinds)] + "\n";
    return s;
}

// The warm-up of the sections run: its laid pieces, the space ride and a first lap of pickups.
constexpr int kSectionsWarmUpMinutes = 10;

void BM_SectionsRunFrame(benchmark::State& state) {
    BenchFolder folder("session-bench-sections");
    LoadScene::finished = false;
    Session session(folder, SectionsRunScript(),
                    {"clearTrack=true", "rivalRace=true", "trackPieceOrder=" + SectionPieces()},
                    false);
    TimeRunFrames(state, session, kSectionsWarmUpMinutes * kFramesPerMinute);
}
BENCHMARK(BM_SectionsRunFrame)
    ->Iterations((30 - kSectionsWarmUpMinutes) * kFramesPerMinute)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
