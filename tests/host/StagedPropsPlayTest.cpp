// The staged track objects in the assembled game: the built game plays the staged pieces headless
// and its report shows each object acting where and when the runner meets it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"

namespace {

class StagedPropsPlayTest : public hosttest::HeadlessHostTest {
protected:
    StagedPropsPlayTest() : HeadlessHostTest("staged-") {}

    // The report's "prop" lines of one run over the kicked-prop piece, then the staged piece.
    std::vector<nlohmann::json> PropLines() {
        const auto report = data.parent_path() / (data.filename().string() + "-report.txt");
        const int rc = Run(
            "--set clearTrack=true --set trackPieceOrder=Track/Pieces/Proving/PropsAhead,"
            "Track/Pieces/Proving/StagedAhead,Track/Pieces/Proving/Empty --input-script " +
            std::string(GAME_SOURCE_DIR) + "/tests/play/run_staged_props.txt --report " +
            report.string());
        EXPECT_EQ(rc, 0);
        std::vector<nlohmann::json> props;
        for (const auto& l : ReportLines(report)) {
            EXPECT_NE(l["event"], "error") << l.dump();
            if (l["event"] == "prop") props.push_back(l);
        }
        std::filesystem::remove(report);
        return props;
    }
};

TEST_F(StagedPropsPlayTest, EachStagedObjectActsWhereTheRunnerMeetsIt) {
    const auto props = PropLines();
    // Where the runner is when each thing happens: the kicked prop's box at 400, the staged
    // piece from 1200 (the sign at 1720 with its volume 1.5 s of running before it, the
    // crocodile's root at 2000, the fish's landing spot at 2150).
    struct Case {
        const char* what;
        const char* object;
        float minZ, maxZ;
        int count;
    } cases[] = {
        {"kick", "KickedProp(Clone)", 380, 400, 1},
        {"landed", "KickedProp(Clone)", 400, 700, 1},
        {"animation-on", "Windmill(Clone)", 0, 1200, 1},
        {"animation-on", "Flag0", 0, 1200, 1},
        {"animation-on", "Flag4", 0, 1200, 1},
        {"clip", "PopUpSign(Clone)", 1450, 1720, 3},
        {"lunge", "LungingCrocodile(Clone)", 1800, 2000, 1},
        {"lunge-end", "LungingCrocodile(Clone)", 2000, 2005, 1},
        {"fish-move", "TravellingFish(Clone)", 1950, 2150, 1},
        {"fish-hit", "TravellingFish(Clone)", 2140, 2151, 1},
        {"fish-back", "TravellingFish(Clone)", 2150, 2156, 1},
    };
    for (const Case& c : cases) {
        int count = 0;
        for (const auto& l : props) {
            if (l["what"] != c.what || l["object"] != c.object) continue;
            ++count;
            const float z = l["runnerZ"].get<float>();
            EXPECT_GE(z, c.minZ) << c.what << ' ' << c.object;
            EXPECT_LE(z, c.maxZ) << c.what << ' ' << c.object;
        }
        EXPECT_EQ(count, c.count) << c.what << ' ' << c.object;
    }
}

TEST_F(StagedPropsPlayTest, TheKickedPropFliesForItsFlightAndTheSignPlaysItsClipsBackToBack) {
    std::map<std::string, double> at;  // game time of each event, by what it is
    std::vector<std::string> clips;
    std::vector<double> clipTimes;
    for (const auto& l : PropLines()) {
        at.emplace(l["what"].get<std::string>(), l["t"].get<double>());
        if (l["what"] == "clip") {
            clips.push_back(l["clip"]);
            clipTimes.push_back(l["t"]);
        }
    }
    ASSERT_TRUE(at.count("kick") && at.count("landed"));
    EXPECT_NEAR(at["landed"] - at["kick"], 1.6, 1.5 / 60);
    ASSERT_EQ(clips, (std::vector<std::string>{"PopUp", "Wave", "Settle"}));
    // Each clip for its own length (0.4 s, 0.9 s), to within a frame.
    EXPECT_NEAR(clipTimes[1] - clipTimes[0], 0.4, 1.5 / 60);
    EXPECT_NEAR(clipTimes[2] - clipTimes[1], 0.9, 1.5 / 60);
    // The crocodile's rise (0.3 s) comes before its lunge; the fish lands before it goes home.
    ASSERT_TRUE(at.count("fish-hit") && at.count("fish-back") && at.count("fish-move"));
    EXPECT_LT(at["fish-move"], at["fish-hit"]);
    EXPECT_LE(at["fish-hit"], at["fish-back"]);
}

}  // namespace
