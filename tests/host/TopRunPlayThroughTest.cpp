// The weekly top-run ranking played headless against the loopback back end: the leaderboard's
// top-run button opens the ranking screen, whose pulled list the report shows with its rows
// (the player's own first, not placed), and the player goes back to the menu.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"
#include "online/TestBackend.h"

namespace {

using Lines = std::vector<nlohmann::json>;

class TopRunPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    TopRunPlayThroughTest() : HeadlessHostTest("toprunplay-") {}
    void SetUp() override {
        HeadlessHostTest::SetUp();
        backend.SetServerTime(1'767'787'200);  // Wednesday 2026-01-07
        const std::pair<const char*, int> runners[] = {{"Mira", 48000}, {"Jonas", 44900},
                                                       {"Aiko", 41800}, {"Pavel", 38700}};
        for (const auto& [nick, score] : runners) backend.AddTopRun("", nick, score, "DE");
    }
    std::string Online() const {
        std::ostringstream args;
        args << "--seed 3 --set leaderBoardBaseUrl=" << backend.RankingBase()
             << " --input-script " << GAME_SOURCE_DIR << "/tests/play/online/top_runs.txt";
        return args.str();
    }
    onlinetest::TestBackend backend{"plinth", "0"};
};

TEST_F(TopRunPlayThroughTest, TheRankingScreenShowsThePulledRows) {
    const Lines lines = RunForReport(Online());
    std::vector<nlohmann::json> filled;
    std::vector<std::string> screens;
    for (const auto& l : lines) {
        if (l.value("event", "") == "toprun") filled.push_back(l);
        if (l.value("event", "") == "screen") screens.push_back(l.value("name", ""));
    }
    ASSERT_EQ(filled.size(), 1u) << "one pull, shown once";
    EXPECT_EQ(filled[0].value("result", ""), "Success");
    EXPECT_EQ(filled[0].value("rows", 0), 5);
    const std::string list = filled[0].value("list", "");
    // The own row (its name is the player's default name) is not placed; then the places.
    EXPECT_NE(list.find(":-1:0|Mira:1:48000|Jonas:2:44900|Aiko:3:41800|Pavel:4:38700"),
              std::string::npos)
        << list;
    const std::vector<std::string> tail(screens.end() - 5, screens.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"LeaderboardPopup", "RankLoadingPopup", "RankScreen",
                                              "LeaderboardPopup", "FrontUI"}));
    // The ranking was asked for the current week's first twenty places once.
    int pulls = 0;
    for (const auto& r : backend.Requests())
        if (r.base == 'r' && r.path == "/index/mobile_sv" && r.Field("end") == "19") ++pulls;
    EXPECT_EQ(pulls, 1);
}

}  // namespace
