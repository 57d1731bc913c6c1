// A headless host's own data folder per test, under the temporary folder and named after the
// process and the test, removed before and after the test; Options() points a headless host at it
// and at the repository's resources.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/HostOptions.h"

namespace hosttest {

class HeadlessHostTest : public ::testing::Test {
protected:
    // `folderPrefix` starts the data folder's name ("headless-", ...).
    explicit HeadlessHostTest(std::string folderPrefix) : folderPrefix_(std::move(folderPrefix)) {}

    void SetUp() override {
        data = std::filesystem::temp_directory_path() /
               (folderPrefix_ + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(data);
    }
    void TearDown() override { std::filesystem::remove_all(data); }

    host::HostOptions Options() {
        host::HostOptions o;
        o.headless = true;
        o.dataDir = data;
        o.resourcesDir = std::filesystem::path(GAME_SOURCE_DIR) / "resources";
        return o;
    }

    // Runs the built headless game in this data folder with `args`; its exit code, or -1 when
    // it did not exit (a signal).
    int Run(const std::string& args) const {
        std::ostringstream c;
        c << GAME_BINARY_DIR << "/runner --headless --resources " << GAME_SOURCE_DIR
          << "/resources --data-dir " << data.string() << ' ' << args << " > /dev/null 2>&1";
        const int status = std::system(c.str().c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A report's lines, one JSON object each.
    static std::vector<nlohmann::json> ReportLines(const std::filesystem::path& p) {
        std::vector<nlohmann::json> out;
        std::ifstream in(p);
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line));
        return out;
    }

    // The report's lines of a run of the built game with `args`, the report kept beside the data
    // folder under `name` and removed after; the run is expected to end well.
    std::vector<nlohmann::json> RunForReport(const std::string& args,
                                             const std::string& name = "report") const {
        const auto report = data.parent_path() / (data.filename().string() + "-" + name + ".jsonl");
        EXPECT_EQ(Run(args + " --report " + report.string()), 0) << args;
        std::vector<nlohmann::json> lines = ReportLines(report);
        std::filesystem::remove(report);
        return lines;
    }
    // Plays `script` with `args` (seed 3) as a new player, from a fresh data folder; the
    // report's lines.
    std::vector<nlohmann::json> PlayFresh(const std::string& script, const std::string& args) {
        std::filesystem::remove_all(data);
        const auto s = data.parent_path() / (data.filename().string() + "-script.txt");
        std::ofstream(s) << script;
        std::vector<nlohmann::json> lines =
            RunForReport("--seed 3 --input-script " + s.string() + ' ' + args);
        std::filesystem::remove(s);
        return lines;
    }
    // Script lines: a new player past the age gate into a run; from a crash through the
    // declined revive to the run's end.
    static constexpr const char* kIntoRun =
        "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\non screen FrontUI none\n"
        "after 3 tap GoBtn\non state Running none\n";
    static constexpr const char* kToRunEnd =
        "on state Die none\non screen SaveMePopup none\nafter 2 tap CancelBtn\n"
        "on screen GameoverUI none\nafter 1 none\n";
    // A report's state line as a word: "state:X", or "left:S>X" where section S handed over to
    // X; empty for any other line.
    // The last report line of `event`, or null.
    static const nlohmann::json* Last(const std::vector<nlohmann::json>& lines,
                                      const std::string& event) {
        const nlohmann::json* found = nullptr;
        for (const auto& l : lines)
            if (l.value("event", "") == event) found = &l;
        return found;
    }
    // How often the screen or popup `name` was shown.
    static int ScreenCount(const std::vector<nlohmann::json>& lines, const std::string& name) {
        int n = 0;
        for (const auto& l : lines)
            if (l.value("event", "") == "screen" && l.value("name", "") == name) ++n;
        return n;
    }
    static std::string StateWord(const nlohmann::json& l) {
        if (l.value("event", "") != "state") return {};
        const std::string name = l["name"].get<std::string>();
        return l.contains("left") ? "left:" + l["left"].get<std::string>() + ">" + name
                                  : "state:" + name;
    }

    std::filesystem::path data;

private:
    std::string folderPrefix_;
};

}  // namespace hosttest
