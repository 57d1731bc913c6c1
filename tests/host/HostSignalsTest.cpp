// The headless program under signals and limits: Ctrl-C and SIGTERM end a run saved, as its quit
// does; a file-size limit makes the save fail and say so instead of killing the process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"

namespace {

// A started `runner`: its pid and the read end of the pipe given to it as `childFd`.
struct Child {
    pid_t pid = -1;
    int out = -1;
};

// Starts the headless runner with `args`; the pipe is the child's `childFd` (1, 2 or 3), the
// other standard streams go to /dev/null. `fileSizeLimit` > 0 sets the child's RLIMIT_FSIZE.
Child Start(const std::vector<std::string>& args, int childFd, rlim_t fileSizeLimit = 0) {
    const std::string program = std::string(GAME_BINARY_DIR) + "/runner";
    std::vector<std::string> all{program, "--headless", "--resources",
                                 std::string(GAME_SOURCE_DIR) + "/resources"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls until exec.
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::dup2(fds[1], childFd);
        if (fileSizeLimit > 0) {
            rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

// Reads the child's pipe line by line until it closes; `onLine` sees each line. A child that
// sends nothing for two minutes is killed (the test then fails on its status).
void ReadLines(const Child& child, const std::function<void(const std::string&)>& onLine) {
    std::string pending;
    char buffer[4096];
    for (;;) {
        pollfd p{child.out, POLLIN, 0};
        if (::poll(&p, 1, 120000) <= 0) {
            ADD_FAILURE() << "the runner sent nothing for two minutes";
            ::kill(child.pid, SIGKILL);
            break;
        }
        const ssize_t got = ::read(child.out, buffer, sizeof buffer);
        if (got <= 0) break;
        pending.append(buffer, static_cast<size_t>(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            onLine(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    if (!pending.empty()) onLine(pending);
    ::close(child.out);
}

int Wait(const Child& child) {
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    return status;
}

class HostSignalsTest : public hosttest::HeadlessHostTest,
                        public ::testing::WithParamInterface<int> {
protected:
    HostSignalsTest() : HeadlessHostTest("signals-") {}
};

// The last line of a report.
nlohmann::json ExitLine(const std::filesystem::path& report) {
    std::ifstream in(report);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last.empty() ? nlohmann::json() : nlohmann::json::parse(last);
}

TEST_P(HostSignalsTest, AStopSignalAtTheResultsSavesAsTheQuitDoesAndExitsWithItsCode) {
    const int signal = GetParam();
    std::filesystem::create_directories(data);
    // A new player's run to the results, which pay at the quit; then the script waits on.
    const auto script = data / "script.txt";
    std::ofstream(script) << "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\n"
                             "on screen FrontUI none\nafter 3 tap GoBtn\non state Running none\n"
                             "after 2 hit fatal Train\non screen SaveMePopup none\n"
                             "after 2 tap CancelBtn\non screen NoSuchScreen none\n";
    const Child child = Start({"--data-dir", (data / "data").string(), "--set", "clearTrack=true",
                               "--input-script", script.string(), "--frames", "100000000",
                               "--report", "/dev/fd/3"},
                              3);
    ASSERT_GT(child.pid, 0);
    std::vector<nlohmann::json> lines;
    bool sent = false;
    ReadLines(child, [&](const std::string& text) {
        lines.push_back(nlohmann::json::parse(text));
        if (!sent && lines.back()["event"] == "screen" && lines.back()["name"] == "GameoverUI") {
            ::kill(child.pid, signal);
            sent = true;
        }
    });
    const int status = Wait(child);
    ASSERT_TRUE(sent);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    ASSERT_FALSE(lines.empty());
    std::vector<nlohmann::json> stops;
    for (const nlohmann::json& l : lines)
        if (l["event"] == "stop") stops.push_back(l);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0]["signal"], signal == SIGINT ? "SIGINT" : "SIGTERM");
    const nlohmann::json& exit = lines.back();
    ASSERT_EQ(exit["event"], "exit");
    EXPECT_GT(exit["coins"].get<int>(), 0);
    EXPECT_GT(exit["bestScore"].get<int>(), 0);

    // The next start finds what the stopped run had.
    const auto again = data / "again.jsonl";
    const std::string command = std::string(GAME_BINARY_DIR) + "/runner --headless --resources " +
                                GAME_SOURCE_DIR + "/resources --data-dir " +
                                (data / "data").string() + " --frames 200 --report " +
                                again.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const nlohmann::json next = ExitLine(again);
    EXPECT_EQ(next["coins"], exit["coins"]);
    EXPECT_EQ(next["bestScore"], exit["bestScore"]);
}

INSTANTIATE_TEST_SUITE_P(Signals, HostSignalsTest, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& p) {
                             return std::string(p.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

class FileSizeLimitTest : public hosttest::HeadlessHostTest {
protected:
    FileSizeLimitTest() : HeadlessHostTest("fsize-") {}
};

TEST_F(FileSizeLimitTest, ASaveBeyondTheFileSizeLimitFailsAndIsReportedTheProcessLives) {
    // 1 KiB: smaller than the save file and the preference database.
    const Child child = Start({"--data-dir", data.string(), "--frames", "120"}, 2, 1024);
    ASSERT_GT(child.pid, 0);
    std::string errors;
    ReadLines(child, [&](const std::string& line) { errors += line + "\n"; });
    const int status = Wait(child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(errors.find("File too large"), std::string::npos) << errors;
    EXPECT_NE(errors.find("a save of the profile failed"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(data / "localdata"));
}

}  // namespace
