// Whole headless runs: the run's end, its settings, its device clock.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "HeadlessHostFixture.h"
#include "engine/PrefStore.h"
#include "engine/Settings.h"
#include "host/GameHost.h"
#include "host/HostOptions.h"
#include "host/RunWallClock.h"

namespace {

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

TEST_F(HeadlessRunTest, TheWallClockStartsAtTheGivenMomentAndAdvancesWithTheFixedStep) {
    using namespace std::chrono;
    host::HostOptions o = Options();
    o.wallClock = host::ParseIsoDateTime("2026-03-14T23:59:59.5+01:00");
    ASSERT_TRUE(o.wallClock);
    const engine::SystemTimePoint start = o.wallClock->utc;
    {
        host::GameHost game(o);
        std::string error;
        ASSERT_TRUE(game.Start(error)) << error;
        EXPECT_EQ(engine::Wall().UtcNow(), start);
        EXPECT_EQ(engine::Wall().UtcOffset(), hours(1));
        for (int i = 0; i < 60; ++i)
            game.Frame();
        // One second of frames later the local date has turned.
        duration<double> passed = engine::Wall().UtcNow() - start;
        EXPECT_NEAR(passed.count(), 1.0, 1e-6);
        auto local = floor<days>(engine::Wall().LocalNow());
        EXPECT_EQ(year_month_day(local), year(2026) / March / 15);
        game.Quit();
    }
    // The host's clock goes with the host: the device clock is the system's again.
    auto system = system_clock::now();
    EXPECT_LT(abs(duration_cast<seconds>(engine::Wall().UtcNow() - system).count()), 5);
}

TEST_F(HeadlessRunTest, TwoRunsFromTheSameWallClockReadTheSameTimes) {
    auto run = [&] {
        host::HostOptions o = Options();
        o.wallClock = host::ParseIsoDateTime("2026-06-01T08:00:00Z");
        host::GameHost game(o);
        std::string error;
        EXPECT_TRUE(game.Start(error)) << error;
        std::vector<int64_t> seen;
        for (int i = 0; i < 10; ++i) {
            game.Frame();
            seen.push_back(engine::Wall().UtcNow().time_since_epoch().count());
        }
        game.Quit();
        return seen;
    };
    std::vector<int64_t> first = run();
    std::filesystem::remove_all(data);
    EXPECT_EQ(run(), first);
}

TEST(RunWallClockTest, FollowingAnotherClockKeepsTheTimeItReads) {
    engine::ManualClock a, b;
    a.Set(10);
    b.Set(500);
    host::RunWallClock wall(*host::ParseIsoDateTime("2026-01-01T00:00:00Z"), a);
    a.Advance(2);
    auto before = wall.UtcNow();
    wall.Follow(b);
    EXPECT_EQ(wall.UtcNow(), before);
    b.Advance(3);
    EXPECT_EQ(wall.UtcNow() - before, std::chrono::seconds(3));
}

}  // namespace
