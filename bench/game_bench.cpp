// Whole headless runs of the real game: the `runner` program beside this one, started once per
// iteration from a fresh temporary data folder, 7,200 frames (two game minutes at the fixed
// step), with and without `--report`. Two plays:
//   menus  `--monkey 120 --seed 3`: the age gate, the menus and their screens, a few short runs
//          on the track, the results;
//   run    a script past the age gate into one run of two minutes on the real track (laying,
//          recycling, cities, pickups), its obstacles taking no contacts (`clearTrack`).
// The benchmark's time (manual) is the child's CPU: user + system, all its threads, start-up and
// exit included; the "CPU" column is only this program's own.
// Counters: "sim_s/cpu_s", simulated seconds per second of CPU; "cpu_us/frame".
// BM_ReportCost plays each play twice per iteration, with and without the report, and gives
// the report's CPU per frame ("report_us/frame") and its share of a frame without it
// ("report_share"); the target is at most 0.1.
// The program is build/<preset>/runner unless GAME_RUNNER names another one.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 7200;
constexpr double kSimulatedSeconds = kFrames / 60.0;

fs::path ThisProgram() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec);
}

fs::path RunnerProgram() {
    if (const char* env = std::getenv("GAME_RUNNER")) return env;
    return ThisProgram().parent_path() / "runner";
}

fs::path RepositoryResources() {
    if (const char* env = std::getenv("GAME_RESOURCES")) return env;
    // The benchmarks live in build/<preset>/ of the repository.
    for (fs::path p = ThisProgram().parent_path(); !p.empty() && p != p.root_path();
         p = p.parent_path())
        if (fs::is_directory(p / "resources" / "Scenes")) return p / "resources";
    return "resources";
}

enum class Play { Menus, Run };

// A folder of its own under the temporary folder, removed when it goes.
struct BenchFolder {
    fs::path path;
    explicit BenchFolder(const std::string& name)
        : path(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~BenchFolder() { fs::remove_all(path); }
};

// Writes the run play's script into `folder`.
fs::path WriteRunScript(const fs::path& folder) {
    fs::path file = folder / "run.txt";
    std::ofstream(file) << "on screen AgeScreen tap Key2\n"
                           "tap Key0\n"
                           "tap OkBtn\n"
                           "on screen FrontUI none\n"
                           "after 3 tap GoBtn\n"
                           "on state Running none\n";
    return file;
}

// One whole run from a fresh data folder under `folder`; the child's CPU seconds, or a negative
// number (with the reason in `error`) when it could not be run or did not end cleanly.
double RunOnce(const fs::path& folder, Play play, bool report, std::string& error) {
    const fs::path data = folder / "data";
    fs::remove_all(data);
    std::vector<std::string> args = {RunnerProgram().string(),
                                     "--headless",
                                     "--resources",
                                     RepositoryResources().string(),
                                     "--data-dir",
                                     data.string(),
                                     "--frames",
                                     std::to_string(kFrames)};
    if (play == Play::Menus) {
        args.insert(args.end(), {"--monkey", std::to_string(kSimulatedSeconds), "--seed", "3"});
    } else {
        args.insert(args.end(),
                    {"--set", "clearTrack=true", "--input-script", (folder / "run.txt").string()});
    }
    if (report) args.insert(args.end(), {"--report", (folder / "report.jsonl").string()});
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error = "cannot start " + args[0];
        return -1;
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = args[0] + " did not end cleanly";
        return -1;
    }
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void SetPlayCounters(benchmark::State& state, double cpuSeconds, double runs) {
    state.counters["sim_s/cpu_s"] = runs * kSimulatedSeconds / cpuSeconds;
    state.counters["cpu_us/frame"] = cpuSeconds * 1e6 / (runs * kFrames);
}

void BM_HeadlessGame(benchmark::State& state) {
    const Play play = state.range(0) == 0 ? Play::Menus : Play::Run;
    const bool report = state.range(1) != 0;
    BenchFolder folder("game-bench");
    WriteRunScript(folder.path);
    double cpu = 0;
    for (auto _ : state) {
        std::string error;
        const double seconds = RunOnce(folder.path, play, report, error);
        if (seconds < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        cpu += seconds;
        state.SetIterationTime(seconds);
    }
    SetPlayCounters(state, cpu, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HeadlessGame)
    ->ArgNames({"run", "report"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_ReportCost(benchmark::State& state) {
    const Play play = state.range(0) == 0 ? Play::Menus : Play::Run;
    BenchFolder folder("game-bench-report");
    WriteRunScript(folder.path);
    double without = 0;
    double with = 0;
    bool reportFirst = false;  // the order alternates, so a drift of the machine's load evens out
    for (auto _ : state) {
        std::string error;
        const double first = RunOnce(folder.path, play, reportFirst, error);
        const double second = first < 0 ? first : RunOnce(folder.path, play, !reportFirst, error);
        const double a = reportFirst ? second : first;
        const double b = reportFirst ? first : second;
        reportFirst = !reportFirst;
        if (second < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        without += a;
        with += b;
        state.SetIterationTime(a + b);
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["report_us/frame"] = (with - without) * 1e6 / frames;
    state.counters["report_share"] = (with - without) / without;
    state.counters["cpu_us/frame"] = without * 1e6 / frames;
}
BENCHMARK(BM_ReportCost)
    ->ArgName("run")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
