// The UFO fight in the built game: a run laid from the fight's own pieces crosses the start
// gate, the UFO comes up and opens its throwing, throws bombs down the middle lane and robots
// down the outer ones, the runner kicks two bombs back, the UFO is beaten and the space ride
// takes the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"

namespace {

class UfoBossPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    UfoBossPlayThroughTest() : HeadlessHostTest("ufo-") {}
    static std::string PieceOrder(int throwPieces) {
        std::string order = "Track/Pieces/BossStart";
        for (int i = 0; i < throwPieces; ++i) order += ",Track/Pieces/BossThrow";
        return order;
    }
    // The run's fight as short words ("what:life", throws "throw:life:lane"), the states
    // ("state:X"); robot throws apart as "kind:lane".
    void Story(const std::string& script, int throwPieces, std::vector<std::string>& story,
               std::vector<std::string>& robots) {
        const auto report = data.parent_path() / (data.filename().string() + "-ufo.jsonl");
        ASSERT_EQ(Run("--set clearTrack=true --set trackPieceOrder=" + PieceOrder(throwPieces) +
                      " --input-script " + GAME_SOURCE_DIR + "/tests/play/" + script +
                      " --report " + report.string()),
                  0);
        for (const auto& l : ReportLines(report)) {
            const std::string event = l.value("event", "");
            EXPECT_NE(event, "error") << l.dump();  // the fight's scene data loads cleanly
            if (event == "state") {
                std::string word = "state:";
                word += l["name"].get<std::string>();
                story.push_back(word);
            }
            if (event != "boss") continue;
            const std::string what = l["what"];
            if (what == "throw" && l["item"] != "bomb") {
                std::string robot = l["item"].get<std::string>();
                robot += ':';
                robot += l["lane"].get<std::string>();
                robots.push_back(robot);
                continue;
            }
            std::string word = what;
            word += ':';
            word += std::to_string(l["life"].get<int>());
            if (what == "throw") {
                word += ':';
                word += l["lane"].get<std::string>();
            }
            story.push_back(word);
        }
        std::filesystem::remove(report);
    }
};

TEST_F(UfoBossPlayThroughTest, TheRunnerKicksTwoBombsBackAndBeatsTheUfo) {
    std::vector<std::string> story, robots;
    Story("run_ufo_boss.txt", 10, story, robots);
    const std::vector<std::string> expected = {
        "state:Running",  // the intro's end
        "start:4",        // the start gate
        "open:4",         // eight seconds on
        "throw:4:middle", "kick:4", "hit:3",  // the first bomb: the UFO smokes
        "throw:3:middle", "kick:3", "hit:2",  // the second: beaten
        "defeat:2",
        "state:UFORun",  // the explosion played out; the space ride takes the run
    };
    EXPECT_EQ(story, expected);
    // Robots came down the outer lanes: small ones on the right, big ones on the left.
    ASSERT_GE(robots.size(), 2u);
    EXPECT_EQ(robots[0], "smallRobot:right");
    EXPECT_EQ(robots[1], "bigRobot:left");
}

// A fatal hit once the throwing is open: the revive hides the thrown items, the fight goes on
// at the life it had and the runner beats the UFO after all.
TEST_F(UfoBossPlayThroughTest, ARevivedRunnerFindsTheThrownItemsGoneAndFightsOn) {
    std::vector<std::string> story, robots;
    Story("run_ufo_boss_revive.txt", 14, story, robots);
    const std::vector<std::string> expected = {
        "state:Running",  "start:4",        "open:4", "throw:4:middle",
        "state:Die",      "state:Running",  "hide:4",  // the revive
        "throw:4:middle", "kick:4",         "hit:3",  "throw:3:middle", "kick:3", "hit:2",
        "defeat:2",       "state:UFORun",
    };
    EXPECT_EQ(story, expected);
}

}  // namespace
