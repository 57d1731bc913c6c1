// Headless play-throughs of the free-video offers with the desktop rewarded-video stand-in: a
// gem video credits its four gems once, and the ingredient video opens the basket count-up once
// per cool-down, across restarts of the game on a device clock set by --wall-clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"

namespace {

constexpr const char* kNewPlayerToOffers =
    "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\non screen FrontUI none\n"
    "after 5 tap Box\non screen WatchVideoPopup none\n";
constexpr const char* kAgainToOffers =
    "on screen FrontUI none\nafter 5 tap Box\non screen WatchVideoPopup none\n";
constexpr const char* kIngredientVideo = "after 0.5 tap IngredientBtn\nafter 8 none\n";

class FreeVideoPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    FreeVideoPlayThroughTest() : HeadlessHostTest("freeplay-") {}
    static std::string Args(const std::string& clock) {
        return "--seed 3 --set desktopRewardedVideo=true --wall-clock " + clock;
    }
    // Plays `script` in this test's data folder (kept between plays) and returns the report.
    std::vector<nlohmann::json> Play(const std::string& script, const std::string& clock,
                                     const std::string& name) {
        const auto s = data.parent_path() / (data.filename().string() + "-" + name + ".txt");
        std::ofstream(s) << script;
        auto lines = RunForReport("--input-script " + s.string() + ' ' + Args(clock), name);
        std::filesystem::remove(s);
        return lines;
    }
    static int Shown(const std::vector<nlohmann::json>& lines, const std::string& screen) {
        int n = 0;
        for (const auto& l : lines)
            if (l.value("event", "") == "screen" && l.value("name", "") == screen) ++n;
        return n;
    }
    static int ExitGems(const std::vector<nlohmann::json>& lines) {
        for (const auto& l : lines)
            if (l.value("event", "") == "exit") return l["gems"].get<int>();
        return -1;
    }
};

TEST_F(FreeVideoPlayThroughTest, AGemVideoCreditsFourGemsOnceAndThenCoolsDown) {
    const auto lines = Play(std::string(kNewPlayerToOffers) +
                                "after 0.5 tap GemBtn\n"
                                "after 2 tap UIRoot/TipLayer/ClaimReward/Window/ClaimBtn\n"
                                "after 2 tap GemBtn\nafter 3 none\n",
                            "2026-03-14T09:30:00Z", "gems");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(ExitGems(lines), 5 + 4) << "a new player's 5 and the video's 4, once";
}

struct ClockCase {
    const char* what;
    const char* clock;  // the device clock of the second play
    int countUps;       // count-ups the second play opens
};

TEST_F(FreeVideoPlayThroughTest, TheIngredientVideoIsRefusedInsideItsCooldownAcrossRestarts) {
    const ClockCase cases[] = {
        {"ten seconds later", "2026-03-14T09:30:25Z", 0},
        {"clock set back an hour", "2026-03-14T08:30:00Z", 1},
        {"a day later", "2026-03-15T09:30:00Z", 1},
    };
    for (const ClockCase& c : cases) {
        std::filesystem::remove_all(data);
        const auto first = Play(std::string(kNewPlayerToOffers) + kIngredientVideo,
                                "2026-03-14T09:30:00Z", "first");
        ASSERT_EQ(Shown(first, "BasketCountUpPopup"), 1) << c.what;
        const auto second =
            Play(std::string(kAgainToOffers) + kIngredientVideo, c.clock, "second");
        EXPECT_EQ(Shown(second, "BasketCountUpPopup"), c.countUps) << c.what;
    }
}

}  // namespace
