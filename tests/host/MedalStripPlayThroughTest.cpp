// The menu's medal strip in the assembled game, played headless against the loopback back end:
// before a run it shows the season at tier 0; after the run it shows the tier the season's
// metres reach, animates its bar and shows the run's distance.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"
#include "online/TestBackend.h"

namespace {

constexpr int64_t kServerTime = 1'767'787'200;  // Wednesday 2026-01-07 12:00 UTC

// The back end is a member, so it outlives the headless run whose arguments carry its addresses.
// The clock and the season are set in SetUp, before a test starts the game.
class MedalStripPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    MedalStripPlayThroughTest() : HeadlessHostTest("medal-strip-") {}
    void SetUp() override {
        HeadlessHostTest::SetUp();
        backend.SetServerTime(kServerTime);
        // The season's time is derived from the server's clock, so the two stay three days
        // (259,200 s) apart if the constant is changed.
        backend.SetBattlePassSeason(
            onlinetest::TestBackend::SampleSeason("7", kServerTime + 3 * 86400));
    }
    std::string Online(const std::string& script) const {
        std::ostringstream args;
        args << "--seed 3 --set clearTrack=true --set backendUrlA=" << backend.BaseA()
             << " --set backendUrlB=" << backend.BaseB()
             << " --set backendServiceUrl=" << backend.BaseC() << " --input-script "
             << GAME_SOURCE_DIR << "/tests/play/online/" << script;
        return args.str();
    }
    onlinetest::TestBackend backend{"plinth", "0"};
};

TEST_F(MedalStripPlayThroughTest, AfterARunTheStripShowsTheSeasonsTierAndTheRunsDistance) {
    const auto lines = RunForReport(Online("menu_medal_strip.txt"));
    std::vector<nlohmann::json> medal;
    // Stays -1 when the report has no exit line, so the check against 100 fails instead of
    // comparing tiers with a made-up distance.
    int meters = -1;
    bool ran = false;
    std::string errors;
    std::vector<nlohmann::json> beforeRun, afterRun;
    for (const auto& l : lines) {
        const std::string e = l.value("event", "");
        if (e == "run-start") ran = true;
        // The flag is set once and not reset, so it splits the medal lines into those before the
        // first run-start and those after it.
        if (e == "medal") (ran ? afterRun : beforeRun).push_back(l);
        if (e == "exit") meters = l["battlePassMeter"].get<int>();
        if (e == "error") errors += l["text"].get<std::string>() + "\n";
    }
    // Just an error whose text contains "script" fails here; the message then prints the other
    // errors too.
    EXPECT_EQ(errors.find("script"), std::string::npos) << errors;
    ASSERT_FALSE(beforeRun.empty());
    EXPECT_EQ(beforeRun.front()["season"], "7");
    EXPECT_EQ(beforeRun.front()["tier"], 0);
    EXPECT_EQ(beforeRun.front()["runTip"], false);
    ASSERT_GT(meters, 100) << "the run reaches the first tier at 100 m";
    int tier = 0;
    // The thresholds are inclusive: 640 m passes 100, 300 and 500 and gives tier 3, and exactly
    // 300 m gives tier 2.
    for (int d : {100, 300, 500, 1000, 2000})
        if (meters >= d) ++tier;
    ASSERT_FALSE(afterRun.empty());
    const auto& first = afterRun.front();
    EXPECT_EQ(first["season"], "7");
    EXPECT_EQ(first["tier"], tier) << meters << " m";
    EXPECT_EQ(first["animated"], true);
    EXPECT_EQ(first["runTip"], true);
    EXPECT_GT(first["runMeters"].get<int>(), 0);
    // The last medal line must agree with the first, so a later refresh may not change the tier.
    EXPECT_EQ(afterRun.back()["tier"], tier);
}

}  // namespace
