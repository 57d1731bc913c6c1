// Headless play-throughs of the track's variety: pieces whose rows change between layings, a
// train that runs at the runner, a coin ring taken in one pass. Staged pieces come first through
// the setting trackPieceOrder; the report says what was laid and what was hit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"

namespace {

class TrackVarietyTest : public hosttest::HeadlessHostTest {
protected:
    TrackVarietyTest() : HeadlessHostTest("trackvar-") {}
    static const nlohmann::json* First(const std::vector<nlohmann::json>& lines,
                                       const std::string& event) {
        for (const auto& l : lines)
            if (l["event"] == event) return &l;
        return nullptr;
    }
};

TEST_F(TrackVarietyTest, OnePieceLaidTwiceInARunShowsDifferentRowLayouts) {
    // Long enough for a piece to come again among the sections and rides; the crash waits for
    // plain running. (At 95 s: with the main city's race piece among its draws, the running
    // that follows 90 s begins in the air after a spring jump, over the script's obstacle.)
    const auto lines = PlayFresh(
        std::string(kIntoRun) + "after 95 none\non state Running hit fatal Train\n" + kToRunEnd,
        "--set clearTrack=true");
    std::map<std::string, std::vector<std::string>> layings;
    for (const auto& l : lines)
        if (l["event"] == "piece" && !l["branches"].get<std::string>().empty())
            layings[l["name"]].push_back(l["branches"]);
    ASSERT_GT(layings.size(), 5u);
    bool differs = false;
    for (const auto& [name, b] : layings) {
        // Every normal piece's three rows are randomizer nodes.
        for (const auto& one : b)
            EXPECT_NE(one.find("Row250"), std::string::npos) << name;
        for (size_t i = 1; i < b.size(); ++i)
            differs = differs || b[i] != b[0];
    }
    EXPECT_TRUE(differs) << "no piece was laid twice with other rows";
}

TEST_F(TrackVarietyTest, ATrainRunningAtTheRunnerHitsItEarlierThanOneStandingWhereItWasSeen) {
    const std::string script = std::string(kIntoRun) + kToRunEnd;
    const auto moving = PlayFresh(script,
                                  "--set trackPieceOrder=Track/Pieces/Proving/MovingTrainAhead,"
                                  "Track/Pieces/Proving/Empty");
    const auto standing = PlayFresh(script,
                                    "--set trackPieceOrder=Track/Pieces/Proving/"
                                    "StandingTrainAhead,Track/Pieces/Proving/Empty");
    const nlohmann::json* m = First(moving, "fatal-hit");
    const nlohmann::json* s = First(standing, "fatal-hit");
    ASSERT_NE(m, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ((*m)["reason"], "MovingTrain");
    EXPECT_EQ((*s)["reason"], "Train");
    // The moving train meets its root (600) as the runner does; the standing one is met at 1200.
    EXPECT_LT((*m)["meters"].get<int>() * 3, (*s)["meters"].get<int>() * 2);
    EXPECT_GT((*m)["meters"].get<int>(), 0);
    const nlohmann::json* hit = First(moving, "hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ((*hit)["moving"], true);
}

TEST_F(TrackVarietyTest, ACoinRingIsCollectedWholeInOnePass) {
    const std::string script = std::string(kIntoRun) + "after 9 hit fatal Train\n" + kToRunEnd;
    const auto ring = PlayFresh(script,
                                "--set clearTrack=true --set trackPieceOrder=Track/Pieces/"
                                "Proving/CoinRingAhead,Track/Pieces/Proving/Empty");
    const auto empty = PlayFresh(script,
                                 "--set clearTrack=true --set trackPieceOrder=Track/Pieces/"
                                 "Proving/Empty,Track/Pieces/Proving/Empty");
    const nlohmann::json* r = First(ring, "run-end");
    const nlohmann::json* e = First(empty, "run-end");
    ASSERT_NE(r, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->at("coins").get<int>(), 0);
    EXPECT_EQ(r->at("coins").get<int>(), 8);  // the ring's eight coins
}

TEST_F(TrackVarietyTest, ABarrierDropsIntoTheLaneAsTheRunnerComesAndStopsTheRun) {
    // The board hangs high (its box off) until the runner nears; dropped, it is a barrier met
    // at its place, 600 along the first piece.
    const std::string script = std::string(kIntoRun) + kToRunEnd;
    const auto lines = PlayFresh(script,
                                 "--set trackPieceOrder=Track/Pieces/Proving/DropBarrierAhead,"
                                 "Track/Pieces/Proving/Empty");
    const nlohmann::json* hit = First(lines, "fatal-hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ((*hit)["reason"], "Barrier");
    // The box met is the dropped barrier's (a pass through would meet a later piece's).
    const nlohmann::json* met = First(lines, "hit");
    ASSERT_NE(met, nullptr);
    EXPECT_EQ((*met)["collider"], "Barrier");
    const nlohmann::json* piece = First(lines, "piece");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ((*piece)["name"], "Track/Pieces/Proving/DropBarrierAhead");
    for (const auto& l : lines)
        EXPECT_NE(l["event"], "error") << l.dump();
}

TEST_F(TrackVarietyTest, AJetPackFlightLaysACoinTrailWithBagsInTheAirAndARunWithoutOneLaysNone) {
    const std::string flight = std::string(kIntoRun) +
                               "after 1 pickup flypack\non state Flypack none\n"
                               "on state Running none\nafter 1 hit fatal Train\n" +
                               kToRunEnd;
    const std::string ground = std::string(kIntoRun) + "after 4 hit fatal Train\n" + kToRunEnd;
    struct Case {
        const std::string* script;
        bool flies;
    } cases[] = {{&flight, true}, {&ground, false}};
    for (const Case& c : cases) {
        const auto lines = PlayFresh(*c.script, "--set clearTrack=true");
        const nlohmann::json* end = First(lines, "run-end");
        ASSERT_NE(end, nullptr);
        const int laid = (*end)["airCoinsLaid"].get<int>();
        const int bags = (*end)["airBagsLaid"].get<int>();
        if (c.flies) {
            // One coin every 30 units of the flight's stretch, weaving over the lanes; where it
            // passes between two lanes, at most every other point is a coin bag.
            EXPECT_GE(laid, 10);
            EXPECT_GT((*end)["coins"].get<int>(), 0);
            EXPECT_GE(bags, 1);
            EXPECT_LE(bags * 2, laid + bags + 1);
        } else {
            EXPECT_EQ(laid, 0);
            EXPECT_EQ(bags, 0);
        }
        for (const auto& l : lines)
            EXPECT_NE(l["event"], "error") << l.dump();
    }
}

}  // namespace

namespace {

class CoinPatternPlayTest : public TrackVarietyTest {};

TEST_F(CoinPatternPlayTest, ACoinBagIsWorthItsValueAndCoinsOverABarrierAreTakenByJumpingIt) {
    // The runner stays in the middle lane; on the jump pieces a barrier stands at 600 with coins
    // over it (rows of three from JumpCoinRows, or the runner's own jump arc). A jump 5 s into
    // the run clears it and sweeps the coins; without one the barrier ends the run.
    struct Case {
        const char* piece;
        bool jump;
        const char* reason;
        int minCoins, maxCoins;
    } cases[] = {
        {"CoinBagAhead", false, "Train", 10, 10},  // the bag's value; display coins add nothing
        {"Empty", false, "Train", 0, 0},
        {"JumpRowsAhead", true, "Train", 6, 8},
        {"JumpArcAhead", true, "Train", 5, 8},
        {"JumpRowsAhead", false, "Barrier", 0, 2},  // at most the low ends
        {"JumpArcAhead", false, "Barrier", 0, 2},
    };
    for (const Case& c : cases) {
        // A run the barrier ends needs no scripted crash.
        const std::string moves = c.jump ? "after 5 swipe up\nafter 5 hit fatal Train\n"
                                  : std::string(c.reason) == "Train" ? "after 10 hit fatal Train\n"
                                                                     : "";
        const auto lines = PlayFresh(std::string(kIntoRun) + moves + kToRunEnd,
                                     std::string("--set trackPieceOrder=Track/Pieces/Proving/") +
                                         c.piece + ",Track/Pieces/Proving/Empty");
        const nlohmann::json* hit = First(lines, "fatal-hit");
        const nlohmann::json* end = First(lines, "run-end");
        ASSERT_NE(hit, nullptr) << c.piece;
        ASSERT_NE(end, nullptr) << c.piece;
        EXPECT_EQ((*hit)["reason"], c.reason) << c.piece << " jump " << c.jump;
        EXPECT_GE(end->at("coins").get<int>(), c.minCoins) << c.piece << " jump " << c.jump;
        EXPECT_LE(end->at("coins").get<int>(), c.maxCoins) << c.piece << " jump " << c.jump;
        for (const auto& l : lines)
            EXPECT_NE(l["event"], "error") << l.dump();
    }
}

}  // namespace
