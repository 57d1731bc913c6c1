// Headless play-throughs of the main city's end and the jet pack's trail: the warp gate drawn
// at each laying of an end piece (the report's `piece` and `track` lines name it), and the coin
// bags the trail lays between two lanes (the `run-end` line counts them).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"

namespace {

class WarpGateHostTest : public hosttest::HeadlessHostTest {
protected:
    WarpGateHostTest() : HeadlessHostTest("warpgate-") {}
};

TEST_F(WarpGateHostTest, EachLayingOfTheMainCitysEndShowsOneDoorOfItsWarpGateAndTheReportNamesIt) {
    // A new player (level 1): only the forest door, the wall door and the closed gate with the
    // West sign can show.
    const std::set<std::string> allowed = {"Door_open_Forest", "Door_open_Wall", "ThreeToOne_west"};
    struct Case {
        const char* piece;
    } cases[] = {{"Track/Pieces/StationToWest"}, {"Track/Pieces/StationToRelic"}};
    for (const Case& c : cases) {
        const auto lines =
            // The crash waits for plain running: a wall run past a minute takes no hit.
            PlayFresh(std::string(kIntoRun) + "after 65 none\non state Running hit fatal Train\n" +
                          kToRunEnd,
                      std::string("--set clearTrack=true --set trackPieceOrder=") + c.piece +
                          ",Track/Pieces/Proving/Empty");
        int gates = 0;
        for (const auto& l : lines) {
            if (l["event"] != "piece" || l["name"] != c.piece) continue;
            const std::string branches = l["branches"];
            const auto at = branches.find("WarpGate");
            ASSERT_NE(at, std::string::npos) << branches;
            const int door = std::stoi(branches.substr(branches.find('=', at) + 1));
            EXPECT_GE(door, 0) << branches;
            EXPECT_LT(door, 3) << "a door above the player's level: " << branches;
            ++gates;
        }
        EXPECT_GE(gates, 1) << c.piece;
        int named = 0;
        for (const auto& l : lines) {
            if (l["event"] != "track") continue;
            ASSERT_TRUE(l.contains("warpGate")) << l.dump();
            EXPECT_TRUE(allowed.contains(l["warpGate"].get<std::string>())) << l.dump();
            ++named;
        }
        EXPECT_GE(named, 1) << "no track line in a run past a minute";
    }
}

TEST_F(WarpGateHostTest, AJetPackFlightsTrailCarriesCoinBagsBetweenLanesAndARunWithoutOneNone) {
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
        const nlohmann::json* end = nullptr;
        for (const auto& l : lines)
            if (l["event"] == "run-end") end = &l;
        ASSERT_NE(end, nullptr);
        const int coins = (*end)["airCoinsLaid"].get<int>();
        const int bags = (*end)["airBagsLaid"].get<int>();
        if (c.flies) {
            EXPECT_GE(bags, 1);
            // At most every other point of the trail is a bag.
            EXPECT_LE(bags * 2, coins + bags + 1);
        } else {
            EXPECT_EQ(bags, 0);
            EXPECT_EQ(coins, 0);
        }
        for (const auto& l : lines)
            EXPECT_NE(l["event"], "error") << l.dump();
    }
}

}  // namespace
