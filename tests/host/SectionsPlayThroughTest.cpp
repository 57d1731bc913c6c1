// The jumping sections, the rope and the speed-up stretch met on the real track: the built runner
// plays a run long enough to reach the pieces that carry spring pads, bound pads, ropes and the
// "Speedup" zone; the report shows each section entered from the track's own content and left
// to Running.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"

namespace {

class SectionsPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    SectionsPlayThroughTest() : HeadlessHostTest("sections-") {}

};

TEST_F(SectionsPlayThroughTest, SpringPadsBoundPadsRopesAndSpeedupZonesOnTheTrackEachTakeTheRunnerAndGiveItBack) {
    const auto report = data.parent_path() / (data.filename().string() + "-sections.jsonl");
    ASSERT_EQ(Run(std::string("--set clearTrack=true --input-script ") + GAME_SOURCE_DIR +
                  "/tests/play/run_sections_from_track.txt --report " + report.string()),
              0);
    std::vector<std::string> states;
    std::vector<std::string> pickups;
    for (const auto& l : ReportLines(report)) {
        if (l["event"] == "state") states.push_back(l["name"]);
        if (l["event"] == "pickup") pickups.push_back(l["kind"]);
    }
    std::filesystem::remove(report);
    // Every section entered is left to Running; only the speed-up stretch may hand the runner
    // straight to a pad, rope or runway met inside it, which then ends in Running.
    const std::vector<std::string> sections = {"SpringJump", "BoundJump", "Swing", "SpeedUp"};
    const std::vector<std::string> handOffs = {"SpringJump", "BoundJump", "Swing",
                                               "CurvedRunway"};
    for (const std::string& section : sections) {
        SCOPED_TRACE(section);
        int entered = 0;
        for (size_t i = 0; i < states.size(); ++i) {
            if (states[i] != section) continue;
            ++entered;
            ASSERT_LT(i + 1, states.size());
            size_t next = i + 1;
            if (section == "SpeedUp" && states[next] != "Running") {
                EXPECT_NE(std::find(handOffs.begin(), handOffs.end(), states[next]),
                          handOffs.end())
                    << states[next];
                ++next;
                ASSERT_LT(next, states.size());
            }
            EXPECT_EQ(states[next], "Running");
        }
        EXPECT_GE(entered, 1);
    }
    // Each was started by the pickup the track laid (none is placed by the script).
    for (const char* kind : {"springJump", "boundJump", "swing"})
        EXPECT_NE(std::find(pickups.begin(), pickups.end(), kind), pickups.end()) << kind;
}

TEST_F(SectionsPlayThroughTest, TrainsUnderTheSpringArcAndUnderTheRopeNeitherStopNorTripTheRunner) {
    // Without the obstacles' contacts switched off for the section, the runner meets the trains
    // just past the pad and the rope (they stand across all three lanes, lower than the arcs
    // there): a stumble and a fatal hit each time.
    const auto report = data.parent_path() / (data.filename().string() + "-trains.jsonl");
    ASSERT_EQ(Run(std::string("--set trackPieceOrder=Track/Pieces/Proving/SpringOverTrains,"
                              "Track/Pieces/Proving/RopeOverTrains,Track/Pieces/Proving/Empty "
                              "--input-script ") +
                  GAME_SOURCE_DIR "/tests/play/run_spring_over_trains.txt --report " +
                  report.string()),
              0);
    std::vector<std::string> states;
    std::vector<std::string> pickups;
    int hits = 0;
    for (const auto& l : ReportLines(report)) {
        if (l["event"] == "state") states.push_back(l["name"]);
        if (l["event"] == "pickup") pickups.push_back(l["kind"]);
        if (l["event"] == "hit" || l["event"] == "fatal-hit") {
            ++hits;
            ADD_FAILURE() << l.dump();
        }
    }
    std::filesystem::remove(report);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(states, (std::vector<std::string>{"Running", "SpringJump", "Running", "Swing",
                                                "Running"}));
    ASSERT_GE(pickups.size(), 2u);
    EXPECT_EQ(pickups.front(), "springJump");
    EXPECT_EQ(pickups.back(), "swing");
}

}  // namespace
