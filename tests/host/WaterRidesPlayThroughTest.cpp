// The water rides met on the real track: the raft canal crossed on the raft the track laid,
// after a water board's ride (and, the raft jumped over, its water drowns the runner), and the shark canal where the shark tows the
// runner, a puffer fish knocks it aside and a revive returns it to the tow.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"

namespace {

class WaterRidesPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    WaterRidesPlayThroughTest() : HeadlessHostTest("water-") {}
    std::vector<nlohmann::json> Play(const std::string& pieces, const std::string& script) {
        const auto report = data.parent_path() / (data.filename().string() + "-water.jsonl");
        EXPECT_EQ(Run("--set clearTrack=true --set trackPieceOrder=" + pieces +
                      " --input-script " + script + " --report " + report.string()),
                  0);
        auto lines = ReportLines(report);
        std::filesystem::remove(report);
        return lines;
    }
    static std::vector<std::string> Field(const std::vector<nlohmann::json>& lines,
                                          const char* event, const char* field) {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l["event"] == event) out.push_back(l[field].get<std::string>());
        return out;
    }
};

TEST_F(WaterRidesPlayThroughTest, TheRaftTheTrackLaidCarriesTheRunnerOverTheWaterAndEnds) {
    const auto lines = Play("Track/Pieces/WaterRaft,Track/Pieces/WaterRaft",
                            GAME_SOURCE_DIR "/tests/play/run_raft_over_water.txt");
    // The water board afloat before the raft carries the runner on and lets it off first.
    std::vector<std::string> rides;
    for (const auto& l : lines)
        if (l["event"] == "ride")
            rides.push_back(l["name"].get<std::string>() + (l["on"].get<bool>() ? "+" : "-"));
    ASSERT_GE(rides.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(rides.begin(), rides.begin() + 4),
              (std::vector<std::string>{"WaterBoard+", "WaterBoard-", "Raft+", "Raft-"}));
    int fatal = 0, on = 0, off = 0;
    for (const auto& l : lines) {
        if (l["event"] == "fatal-hit") ++fatal;
        if (l["event"] == "ride" && l["name"] == "Raft") (l["on"].get<bool>() ? on : off)++;
        if (l["event"] == "error") {
            EXPECT_EQ(l["text"].get<std::string>().find("not in the game"), std::string::npos);
        }
    }
    EXPECT_EQ(fatal, 0);
    // Both canals' rafts were taken, and each ride ended past its water.
    EXPECT_EQ(on, 2);
    EXPECT_EQ(off, 2);
    const auto pickups = Field(lines, "pickup", "kind");
    EXPECT_EQ(std::count(pickups.begin(), pickups.end(), "raft"), 2);
}

// The raft's zone stands high over its lane: a runner jumping (or carried by a spring or a
// flight) over it takes it all the same, and is never dropped into the deep water without one.
// (Water drowning a runner whose raft has ended is shown by the booted-game water test.)
TEST_F(WaterRidesPlayThroughTest, JumpedOverTheRaftTheRunnerTakesItAndFloats) {
    const auto script = data.parent_path() / (data.filename().string() + "-noraft.txt");
    std::ofstream(script) << "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\n"
                             "on screen FrontUI none\nafter 3 tap GoBtn\n"
                             "on state Running none\nafter 0.7 swipe up\nafter 10 none\n";
    const auto lines = Play("Track/Pieces/WaterRaft", script.string());
    std::filesystem::remove(script);
    EXPECT_EQ(Field(lines, "fatal-hit", "reason"), std::vector<std::string>{});
    const auto rides = Field(lines, "ride", "name");
    EXPECT_EQ(std::count(rides.begin(), rides.end(), "Raft"), 2) << "on and off";
    const auto pickups = Field(lines, "pickup", "kind");
    EXPECT_EQ(std::count(pickups.begin(), pickups.end(), "raft"), 1);
}

TEST_F(WaterRidesPlayThroughTest, ASharkTowsThePufferFishKnocksAndARevivedRunnerIsTowedOn) {
    const auto lines = Play("Track/Pieces/SharkCanal,Track/Pieces/SharkCanal",
                            GAME_SOURCE_DIR "/tests/play/run_shark_puffer_revive.txt");
    const auto states = Field(lines, "state", "name");
    // The knock is entered from the tow and hands back to it.
    auto knock = std::find(states.begin(), states.end(), "PufferFishHit");
    ASSERT_NE(knock, states.end());
    ASSERT_NE(knock, states.begin());
    EXPECT_EQ(*(knock - 1), "SharkRun");
    ASSERT_NE(knock + 1, states.end());
    EXPECT_EQ(*(knock + 1), "SharkRun");
    const auto hits = Field(lines, "hit", "kind");
    EXPECT_EQ(std::count(hits.begin(), hits.end(), "pufferFish"), 1);
    // The crash during the tow: the revive goes back into the ride, which ends in Running.
    auto die = std::find(states.begin(), states.end(), "Die");
    ASSERT_NE(die, states.end());
    EXPECT_EQ(*(die - 1), "SharkRun");
    ASSERT_LT(die + 2, states.end());
    EXPECT_EQ(*(die + 1), "SharkRun");
    EXPECT_EQ(*(die + 2), "Running");
    // Every ride is left to Running.
    for (size_t i = 0; i + 1 < states.size(); ++i)
        if (states[i] == "SharkRun") {
            EXPECT_TRUE(states[i + 1] == "Running" || states[i + 1] == "PufferFishHit" ||
                        states[i + 1] == "Die")
                << states[i + 1];
        }
    // The shark's own clips through each of the two rides (the knock and the revive do not
    // restart them): the start leap, the dive after it, towing, the swim-out, the final leap.
    const std::vector<std::string> ride = {"shark_leap_start", "shark_leap_dive", "shark_swim",
                                           "shark_swimout", "shark_swim", "shark_leap_end"};
    std::vector<std::string> both = ride;
    both.insert(both.end(), ride.begin(), ride.end());
    EXPECT_EQ(Field(lines, "shark", "clip"), both);
}

}  // namespace
