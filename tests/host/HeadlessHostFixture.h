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

    std::filesystem::path data;

private:
    std::string folderPrefix_;
};

}  // namespace hosttest
