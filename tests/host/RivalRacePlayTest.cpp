// The rival race in the built game: with "rivalRace" on, the run's start brings the rival to the
// start line beside the runner; the script's race commands (as command volumes would give them)
// take it into the lead with a sprint, and the race ends by itself six seconds after the first
// command, before the runner's fatal hit. Without the setting no race is run; a bad command
// fails the script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"

namespace {

class RivalRacePlayTest : public hosttest::HeadlessHostTest {
protected:
    RivalRacePlayTest() : HeadlessHostTest("rival-") {}
    // The race's lines ("start", "lead:WHO", "end:REASON:WHO") and the run's states.
    std::vector<std::string> Story(const std::string& args, std::vector<nlohmann::json>* race) {
        const auto report = data.parent_path() / (data.filename().string() + "-race.jsonl");
        EXPECT_EQ(Run(args + " --report " + report.string()), 0);
        std::vector<std::string> story;
        for (const auto& l : ReportLines(report)) {
            const std::string event = l.value("event", "");
            if (event == "state") story.push_back("state:" + l["name"].get<std::string>());
            if (event != "race") continue;
            const std::string what = l["what"];
            if (what == "command") {
                story.push_back("cmd:" + l["command"].get<std::string>());
                continue;
            }
            if (race != nullptr) race->push_back(l);
            if (what == "start")
                story.push_back("start");
            else if (what == "lead")
                story.push_back("lead:" + l["leader"].get<std::string>());
            else
                story.push_back("end:" + l["reason"].get<std::string>() + ":" +
                                l["leader"].get<std::string>());
        }
        std::filesystem::remove(report);
        return story;
    }
    static std::string Script() { return std::string(GAME_SOURCE_DIR) + "/tests/play/run_rival_race.txt"; }
};

TEST_F(RivalRacePlayTest, TheRunsStartStartsTheRaceAndItEndsSixSecondsAfterTheFirstCommand) {
    std::vector<nlohmann::json> race;
    const std::vector<std::string> story =
        Story("--set clearTrack=true --set rivalRace=true --input-script " + Script(), &race);
    const std::vector<std::string> expected = {
        "state:Running", "start",
        "lead:runner",  // the runner is a step ahead at the start line
        "lead:rival",   // the rival's race speed is a hair above the runner's
        "cmd:StartSprint", "cmd:SwipeLeft", "cmd:SwipeUp", "cmd:EndSprint",  // the script's
        "end:timer:rival", "state:Die"};
    EXPECT_EQ(story, expected);
    ASSERT_EQ(race.size(), 4u);
    // Beside the runner at the start; far ahead after its sprint.
    EXPECT_LT(race[0]["rivalZ"].get<double>(), 5);
    EXPECT_LT(race[0]["runnerZ"].get<double>(), 5);
    EXPECT_GT(race[3]["rivalZ"].get<double>(), race[3]["runnerZ"].get<double>() + 300);
    // The first command comes 3 s into the run: the race ends 6 s later (9 s after its start).
    const double length = race[3]["t"].get<double>() - race[0]["t"].get<double>();
    EXPECT_GT(length, 8.9);
    EXPECT_LT(length, 9.2);
}

TEST_F(RivalRacePlayTest, ARaceGateOnTheTrackBringsTheRivalInAndItsVolumesRunItToItsEnd) {
    // Without the setting the rival waits hidden; the race piece's gate, 200 into the run,
    // brings it in beside the runner, and the command volumes down the piece steer it.
    std::vector<nlohmann::json> race;
    const std::vector<std::string> story =
        Story("--set clearTrack=true --set trackPieceOrder=Track/Pieces/RivalRace --input-script " +
                  std::string(GAME_SOURCE_DIR) + "/tests/play/run_rival_gate.txt",
              &race);
    const std::vector<std::string> expected = {
        "state:Running",     "start",            "lead:runner",  // level with the runner
        "cmd:StartSprint",   "lead:rival",                       // the sprint takes it past
        "cmd:SwipeLeft",     "cmd:SwipeLeft",    "cmd:EndSprint",
        "cmd:StartSpeeddown", "cmd:EndSpeeddown",
        "end:over:rival",                                        // the last volume: it leaves
        "state:Die"};
    EXPECT_EQ(story, expected);
    ASSERT_EQ(race.size(), 4u);
    struct Place {
        size_t line;
        double x;              // the rival's lane
        double minZ, maxZ;     // its distance
        double minLeadOverRunner;
    };
    for (const Place& p : {Place{0, 20, 190, 205, -1},    // at the gate, on the right lane
                           Place{3, -20, 570, 600, 50}}) {  // at the last volume, two lanes over
        SCOPED_TRACE(p.line);
        const nlohmann::json& l = race[p.line];
        EXPECT_EQ(l["rivalX"].get<double>(), p.x);
        EXPECT_GE(l["rivalZ"].get<double>(), p.minZ);
        EXPECT_LE(l["rivalZ"].get<double>(), p.maxZ);
        EXPECT_GE(l["rivalZ"].get<double>() - l["runnerZ"].get<double>(), p.minLeadOverRunner);
    }
}

TEST_F(RivalRacePlayTest, WithoutTheSettingNoRaceIsRunAndABadCommandFailsTheScript) {
    EXPECT_EQ(Story("--set clearTrack=true --input-script " + Script(), nullptr),
              (std::vector<std::string>{"state:Running", "state:Die"}));
    const auto bad = data.parent_path() / (data.filename().string() + "-bad.txt");
    std::ofstream(bad) << "on screen AgeScreen race Sideways\n";
    EXPECT_EQ(Run("--input-script " + bad.string()), 2);
    std::filesystem::remove(bad);
}

TEST_F(RivalRacePlayTest, TheMainCityDrawsTheRacePieceOnceARunIsUnderWayAndItsGateStartsTheRace) {
    // A long seeded run of a new player on the main city's own draw (no piece order): the race
    // piece comes up past its minimum distance, its gate brings the rival in and its last volume
    // takes it out again.
    const auto lines = PlayFresh(std::string(kIntoRun) + "after 150 none\n", "--set clearTrack=true");
    double pieceZ = -1;
    std::vector<nlohmann::json> race;
    for (const auto& l : lines) {
        const std::string event = l.value("event", "");
        if (event == "piece" && l["name"] == "Track/Pieces/RivalRace" && pieceZ < 0)
            pieceZ = l["z"].get<double>();
        if (event == "race" && l["what"] != "lead" && l["what"] != "command") race.push_back(l);
    }
    ASSERT_GE(pieceZ, 1200) << "the main city never drew the race piece";
    ASSERT_EQ(race.size(), 2u) << ::testing::PrintToString(race);
    EXPECT_EQ(race[0]["what"], "start");
    // At the piece's gate, 200 into it, level with the runner.
    EXPECT_NEAR(race[0]["runnerZ"].get<double>(), pieceZ + 200, 5);
    EXPECT_NEAR(race[0]["rivalZ"].get<double>(), race[0]["runnerZ"].get<double>(), 5);
    EXPECT_EQ(race[1]["what"], "end");
    EXPECT_EQ(race[1]["reason"], "over");
}

}  // namespace
