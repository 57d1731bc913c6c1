// The falling run in the built game, headless, from the relic city's own content: a run laid
// from the shaft's piece enters the falling run at the entry volume, dies on the approach, is
// revived back into it and still falls 360 down the shaft, lands, and leaves through the exit
// volume for Running and the way back to the main city.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"

namespace {

class FallingRunPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    FallingRunPlayThroughTest() : HeadlessHostTest("falling-") {}
    // The run's lines of interest as short words: cities ("city:X"), states ("state:X", the
    // section's end "left:FallingRun>X") and the fall ("drop", "landed:<depth>").
    std::vector<std::string> Story(const std::string& args) {
        std::vector<std::string> story;
        for (const auto& l : RunForReport(args, "falling")) {
            const std::string event = l.value("event", "");
            if (event == "state")
                story.push_back(StateWord(l));
            else if (event == "city")
                story.push_back("city:" + l["name"].get<std::string>());
            else if (event == "falling" && l["phase"] == "drop")
                story.push_back("drop");
            else if (event == "falling")
                story.push_back("landed:" +
                                std::to_string(static_cast<int>(l["depth"].get<float>())));
        }
        return story;
    }
};

TEST_F(FallingRunPlayThroughTest, TheShaftTakesTheRevivedRunnerDownAndHandsTheRunBackToRunning) {
    const std::vector<std::string> story = Story(
        "--set clearTrack=true --set debugOverlay=true --set debugStartCity=Relic "
        "--set trackPieceOrder=Track/Pieces/FallingShaft --input-script " GAME_SOURCE_DIR
        "/tests/play/falling_run_revive.txt");
    const std::vector<std::string> expected = {
        "city:Relic",
        "state:Running",     // the intro's end
        "state:FallingRun",  // the shaft's entry volume
        "state:Die",         // the scripted fatal hit on the approach
        "state:FallingRun",  // revived into the section, before the drop node
        "drop",              // the drop still comes
        "landed:360",        // the runner stands 360 below the city it ran in
        "state:Running",     // the exit volume
        "left:FallingRun>Running",
        "state:TraversingCity",  // on to the main city
        "city:Station",
        "state:Running",
    };
    ASSERT_GE(story.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(story.begin(), story.begin() + expected.size()), expected);
}

}  // namespace
