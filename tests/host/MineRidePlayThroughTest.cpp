// The mine-cart ride in the built game: a west-city run laid from the ride's own piece boards
// the cart at the track's entry marker, meets the black-cat scene, is thrown into the next cart,
// dies and is revived still riding, and leaves the cart at the exit marker back to Running; the
// script's `pickup mineCar` and `pickup mineCarExit` start and end the real ride.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"

namespace {

class MineRidePlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    MineRidePlayThroughTest() : HeadlessHostTest("mine-") {}
    // The run's lines of interest as short words: states ("state:X", a ride's end
    // "left:MineCar>X"), pickups ("pickup:K") and the black cat's speed-up clip ("speedup").
    std::vector<std::string> Story(const std::string& args) {
        std::vector<std::string> story;
        for (const auto& l : RunForReport(args, "mine")) {
            const std::string event = l.value("event", "");
            if (event == "state")
                story.push_back(StateWord(l));
            else if (event == "pickup" && l["kind"] != "basket" && l["kind"] != "coin")
                story.push_back("pickup:" + l["kind"].get<std::string>());
            else if (event == "clip" && l.value("role", "") == "SPEEDUPENDLESS")
                story.push_back("speedup");
        }
        return story;
    }
    static constexpr const char* kWestMine =
        "--set clearTrack=true --set debugOverlay=true --set debugStartCity=West "
        "--set trackPieceOrder=Track/Pieces/MineRide ";
};

TEST_F(MineRidePlayThroughTest, TheTracksCartCarriesTheRunnerThroughThrowAndReviveBackToRunning) {
    const std::vector<std::string> story =
        Story(std::string(kWestMine) + "--input-script " + GAME_SOURCE_DIR +
              "/tests/play/mine_cart_ride.txt");
    const std::vector<std::string> expected = {
        "state:Running",   // the intro's end
        "pickup:mineCar",  // the entry marker on the track
        "state:MineCar",
        "speedup",              // the black-cat scene's explosion
        "state:MineBoundJump",  // the mine pad's throw
        "pickup:mineBoundJump",
        "pickup:mineCar",  // the next cart, met in flight
        "state:MineCar",
        "state:Running",       // landed in it
        "state:Die",           // the scripted fatal hit
        "state:Running",       // revived, still in the cart
        "pickup:mineCarExit",  // the exit marker
        "left:MineCar>Running",
    };
    ASSERT_GE(story.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(story.begin(), story.begin() + expected.size()), expected);
}

TEST_F(MineRidePlayThroughTest, TheScriptsCartPickupsStartAndEndTheRealRide) {
    const auto script = data.parent_path() / (data.filename().string() + "-pickups.txt");
    std::ofstream(script) << "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\n"
                             "on screen FrontUI none\nafter 3 tap GoBtn\non state Running none\n"
                             "after 1 pickup mineCar\nafter 2 pickup mineCarExit\nafter 1 none\n";
    const std::vector<std::string> story =
        Story("--set clearTrack=true --input-script " + script.string());
    std::filesystem::remove(script);
    const std::vector<std::string> expected = {"state:Running", "pickup:mineCar", "state:MineCar",
                                               "pickup:mineCarExit", "left:MineCar>Running"};
    EXPECT_EQ(story, expected);
}

}  // namespace
