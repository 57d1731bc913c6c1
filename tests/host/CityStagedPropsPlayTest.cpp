// The staged track objects on the real track: a high-level player runs in a city for a few
// minutes with no piece order set, and the report shows the city's own pieces laid and each of
// their staged objects acting while the runner is on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessHostFixture.h"
#include "engine/PrefStore.h"

namespace {

class CityStagedPropsPlayTest : public hosttest::HeadlessHostTest {
protected:
    CityStagedPropsPlayTest() : HeadlessHostTest("city-staged-") {}

    std::filesystem::path File(const std::string& name) const {
        return data.parent_path() / (data.filename().string() + "-" + name);
    }
    // A player past the age gate whose every city is open.
    void PassAgeGateAsAHighLevelPlayer() {
        const auto age = File("age.txt");
        std::ofstream(age) << "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\n";
        ASSERT_EQ(Run("--input-script " + age.string()), 0);
        std::filesystem::remove(age);
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        store.SetInt("PExp", 1000000);
        ASSERT_TRUE(store.Save());
    }
    // One run of `seconds` from the menu; the report's lines.
    std::vector<nlohmann::json> PlayARun(const std::string& extra, int seconds) {
        const auto script = File("run.txt");
        std::ofstream(script)
            << "on screen FrontUI none\nafter 3 tap GoBtn\non state Running none\n";
        const auto report = File("report.jsonl");
        EXPECT_EQ(Run("--set clearTrack=true " + extra + " --input-script " + script.string() +
                      " --seconds " + std::to_string(seconds) + " --report " + report.string()),
                  0);
        auto lines = ReportLines(report);
        std::filesystem::remove(script);
        std::filesystem::remove(report);
        return lines;
    }
};

TEST_F(CityStagedPropsPlayTest, ARunInEachCityMeetsItsStagedObjectsOnItsOwnPieces) {
    ASSERT_NO_FATAL_FAILURE(PassAgeGateAsAHighLevelPlayer());
    struct Case {
        const char* args;
        const char* piece;  // the city's piece that carries the objects
        std::vector<std::pair<const char*, const char*>> acts;  // what, object
    };
    const Case cases[] = {
        {"",
         "Track/Pieces/StationFair",
         {{"animation-on", "Windmill(Clone)"},
          {"animation-on", "Flag0"},
          {"animation-on", "Flag4"},
          {"clip", "PopUpSign(Clone)"},
          {"kick", "KickedProp(Clone)"},
          {"landed", "KickedProp(Clone)"}}},
        {"--set debugOverlay=true --set debugStartCity=Venice",
         "Track/Pieces/VeniceCanalSide",
         {{"lunge", "LungingCrocodile(Clone)"},
          {"lunge-end", "LungingCrocodile(Clone)"},
          {"fish-move", "TravellingFish(Clone)"},
          {"fish-hit", "TravellingFish(Clone)"},
          {"fish-back", "TravellingFish(Clone)"}}},
    };
    for (const Case& c : cases) {
        const auto lines = PlayARun(c.args, 3 * 60);
        // Where the city's piece was laid: [z, z + its length).
        std::vector<int> starts;
        for (const auto& l : lines) {
            if (l["event"] == "piece" && l["name"] == c.piece) starts.push_back(l["z"]);
            EXPECT_NE(l["event"], "error") << l.dump();
            EXPECT_NE(l["event"], "fatal-hit") << c.piece << ": " << l.dump();
        }
        ASSERT_FALSE(starts.empty()) << c.piece << " was never laid";
        for (const auto& [what, object] : c.acts) {
            int count = 0;
            for (const auto& l : lines) {
                if (l["event"] != "prop" || l["what"] != what || l["object"] != object) continue;
                ++count;
                // On (or a trigger's lead before) one of the city piece's layings.
                const float z = l["runnerZ"].get<float>();
                // A kicked prop lands 1.6 s after its kick, the runner 400 a second further on.
                const float after = std::string(what) == "landed" ? 900.0f + 1.6f * 400 : 900.0f;
                bool onPiece = false;
                for (int s : starts)
                    onPiece = onPiece || (z >= s - 700.0f && z < s + after);
                EXPECT_TRUE(onPiece) << c.piece << ' ' << what << ' ' << object << " at " << z;
            }
            EXPECT_GE(count, 1) << c.piece << ": no " << what << " of " << object;
        }
    }
}

TEST_F(CityStagedPropsPlayTest, TheGamesSeedLaysTheSameTrackEveryTimeAndAnotherSeedAnother) {
    // The pieces a new player's run lays, with the layouts their rows chose.
    const auto track = [&](int seed) {
        std::filesystem::remove_all(data);
        PassAgeGateAsAHighLevelPlayer();
        std::vector<std::string> laid;
        for (const auto& l : PlayARun("--seed " + std::to_string(seed), 60))
            if (l["event"] == "piece")
                laid.push_back(l["name"].get<std::string>() + ' ' +
                               l["branches"].get<std::string>());
        return laid;
    };
    const struct Case { int seed, other; } cases[] = {{3, 4}, {0, 11}};
    for (const Case& c : cases) {
        const auto first = track(c.seed);
        ASSERT_GT(first.size(), 20u) << "seed " << c.seed;
        EXPECT_EQ(track(c.seed), first) << "seed " << c.seed << " laid another track";
        EXPECT_NE(track(c.other), first) << "seeds " << c.seed << " and " << c.other;
    }
}

}  // namespace
