// The prize wheels in the assembled game: the lottery after a run (a video spins it; a new
// player's first spin lands on the 10-gem prize, credited once at the claim and remembered) and
// the score wheel before a run (its bonus joins the run's score multiplier).
#include <gtest/gtest.h>

#include <string>

#include "engine/PrefStore.h"
#include "HeadlessHostFixture.h"

namespace {

class WheelsPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    WheelsPlayThroughTest() : HeadlessHostTest("wheels-play-") {}

    static int Count(const std::vector<nlohmann::json>& lines, const std::string& event,
                     const std::string& name) {
        int n = 0;
        for (const auto& l : lines)
            if (l.value("event", "") == event && l.value("name", "") == name) ++n;
        return n;
    }
};

TEST_F(WheelsPlayThroughTest, LotteryFirstSpinGivesTheGemPrizeOnce) {
    const std::string toResults = std::string(kIntoRun) + "after 1 pickup coin 5\n" +
                                  "after 1 hit fatal Train\n" + kToRunEnd +
                                  "after 4 tap UIRoot/Screens/GameoverUI/Panel/LotteryBtn\n"
                                  "on screen LotteryPopup none\n";
    struct Case {
        const char* name;
        std::string tail;
        int gemsWon;
        int firstSpinKey;
    };
    const Case cases[] = {
        // Spun and claimed; the second tap on the spin button while the wheel turns, the close
        // tapped while it turns and the claim's second tap give nothing more.
        {"spun",
         "after 0.5 tap UIRoot/Popups/LotteryPopup/Window/SpinBtn\n"
         "after 1 tap UIRoot/Popups/LotteryPopup/Window/CloseBtn\n"
         "after 11 tap UIRoot/TipLayer/ClaimReward/Window/ClaimBtn\n"
         "after 2 tap UIRoot/Popups/LotteryPopup/Window/CloseBtn\nafter 1 none\n",
         10, 1},
        {"closed unspun", "after 0.5 tap UIRoot/Popups/LotteryPopup/Window/CloseBtn\nafter 1 none\n",
         0, 0},
    };
    int baseGems = -1;
    for (const Case& c : {cases[1], cases[0]}) {
        SCOPED_TRACE(c.name);
        const auto lines =
            PlayFresh(toResults + c.tail, "--set clearTrack=true --set desktopRewardedVideo=true");
        const nlohmann::json* exit = Last(lines, "exit");
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(Last(lines, "error"), nullptr) << (Last(lines, "error") ? Last(lines, "error")->dump() : "");
        EXPECT_EQ(Count(lines, "screen", "LotteryPopup"), 1);
        const int gems = (*exit)["gems"].get<int>();
        if (baseGems < 0) baseGems = gems;
        EXPECT_EQ(gems, baseGems + c.gemsWon);
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(store.GetInt("FisrtLotterty", 0), c.firstSpinKey);
    }
}


TEST_F(WheelsPlayThroughTest, ScoreWheelBonusJoinsTheRunsMultiplier) {
    const std::string toRun =
        "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\non screen FrontUI none\n"
        "after 3 tap GoBtn\n";
    const std::string wheel = "on screen SoreLottry tap UIRoot/Popups/SoreLottry/Window/SpinBtn\n"
                              "after 12 tap UIRoot/Popups/SoreLottry/Window/PlayBtn\n";
    const std::string run = std::string("on state Running none\nafter 1 hit fatal Train\n") +
                            kToRunEnd;
    struct Case {
        const char* name;
        std::string args;
        std::string script;
        bool wheel;
    };
    const Case cases[] = {
        {"wheel", "--set scoreWheel=true", toRun + wheel + run, true},
        {"no wheel", "", toRun + run, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = PlayFresh(
            c.script, "--set clearTrack=true --set desktopRewardedVideo=true " + c.args);
        EXPECT_EQ(Last(lines, "error"), nullptr);
        EXPECT_EQ(Count(lines, "screen", "SoreLottry"), c.wheel ? 1 : 0);
        const nlohmann::json* end = Last(lines, "run-end");
        ASSERT_NE(end, nullptr);
        const int meters = (*end)["meters"].get<int>();
        const int score = (*end)["score"].get<int>();
        ASSERT_GT(meters, 0);
        // A new player's multiplier is 1; the wheel's bonus (at least 1) adds to it.
        if (c.wheel) {
            EXPECT_GT(score, meters);
            EXPECT_EQ(score % meters, 0);
        } else {
            EXPECT_EQ(score, meters);
        }
    }
}

}  // namespace
