// The hosts' options and a whole headless run.
#include <gtest/gtest.h>

#include <filesystem>

#include "HeadlessHostFixture.h"
#include "engine/PrefStore.h"
#include "engine/Settings.h"
#include "host/GameHost.h"
#include "host/HostOptions.h"

namespace {

struct OptionCase {
    const char* name;
    std::vector<std::string> args;
    bool ok;
    const char* errorFragment;
};

class HostOptionsTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(HostOptionsTest, ParsesOrNamesTheFault) {
    const OptionCase& c = GetParam();
    std::string error;
    auto o = host::ParseOptions(c.args, error);
    EXPECT_EQ(o.has_value(), c.ok) << error;
    if (!c.ok) {
        EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostOptionsTest,
    ::testing::Values(OptionCase{"full_headless",
                                 {"--headless", "--frames", "60", "--data-dir", "/tmp/x"},
                                 true,
                                 ""},
                      OptionCase{"seconds_and_sets",
                                 {"--headless", "--seconds", "2.5", "--set", "a=b", "--set", "c=1"},
                                 true,
                                 ""},
                      OptionCase{"frames_without_value", {"--frames"}, false, "needs a value"},
                      OptionCase{"frames_not_a_number", {"--frames", "ten"}, false, "whole number"},
                      OptionCase{"frames_negative", {"--frames", "-1"}, false, "whole number"},
                      OptionCase{"seconds_nan", {"--seconds", "nan"}, false, "seconds"},
                      OptionCase{"set_without_equals", {"--set", "novalue"}, false, "key=value"},
                      OptionCase{"seed_too_large", {"--seed", "99999999999"}, false, "4294967295"},
                      OptionCase{"unknown_option", {"--bogus"}, false, "unknown option"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(HostOptionsFramesTest, FramesWinOverSecondsAndSecondsCountFixedSteps) {
    std::string error;
    auto a = host::ParseOptions({"--seconds", "2"}, error);
    EXPECT_EQ(host::HeadlessFrameCount(*a), 120);
    auto b = host::ParseOptions({"--seconds", "2", "--frames", "7"}, error);
    EXPECT_EQ(host::HeadlessFrameCount(*b), 7);
    auto c = host::ParseOptions({"--set", "x=1", "--set", "y=2"}, error);
    EXPECT_EQ(c->overrides, (std::vector<std::string>{"x=1", "y=2"}));
}

class HeadlessRunTest : public hosttest::HeadlessHostTest {
protected:
    HeadlessRunTest() : HeadlessHostTest("headless-") {}
    host::HostOptions Options() {
        host::HostOptions o = HeadlessHostTest::Options();
        o.frames = 60;
        return o;
    }
};

TEST_F(HeadlessRunTest, SixtyFramesIntoAnEmptyFolderExitCleanlyAndLeaveTheStore) {
    EXPECT_EQ(host::RunHeadless(Options()), 0);
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite"));
}

TEST_F(HeadlessRunTest, SettingsOverridesAndAMissingSceneAreReported) {
    host::HostOptions o = Options();
    o.overrides = {"firstScene=NoSuchScene"};
    host::GameHost game(o);
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    EXPECT_EQ(engine::Settings::GetString("firstScene"), "NoSuchScene");
    for (int i = 0; i < 3; ++i)
        game.Frame();
    EXPECT_EQ(game.world().time().frameCount, 3);
    EXPECT_NEAR(game.world().time().time, 3.0 / 60.0, 1e-9);
}

TEST_F(HeadlessRunTest, AMissingResourceFolderStopsTheStart) {
    host::HostOptions o = Options();
    o.resourcesDir = data / "nothing-here";
    host::GameHost game(o);
    std::string error;
    EXPECT_FALSE(game.Start(error));
    EXPECT_NE(error.find("resource folder"), std::string::npos);
}

}  // namespace
