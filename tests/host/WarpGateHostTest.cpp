// Headless play-throughs of the main city's end: the warp gate drawn at each laying of an end
// piece (the report's `piece` and `track` lines name it). The jet pack trail's coin bags are
// counted by the track-variety play-throughs.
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

}  // namespace
