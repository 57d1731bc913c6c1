// A headless host's own data folder per test, under the temporary folder and named after the
// process and the test, removed before and after the test; Options() points a headless host at it
// and at the repository's resources.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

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

    std::filesystem::path data;

private:
    std::string folderPrefix_;
};

}  // namespace hosttest
