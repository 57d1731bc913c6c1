// Headless play-throughs of city changes: the built runner plays a run on a clear track and the
// report tells the story. A player whose every city is open leaves the main city through a
// traversal section (the traversal state, then the new city, then running again), and so does a
// first run that starts in the west city; a player below the first city's level stays home. A
// curved runway met on the way carries the runner for a few seconds and hands it back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"
#include "engine/PrefStore.h"

namespace {

class CityTraversalPlayTest : public hosttest::HeadlessHostTest {
protected:
    CityTraversalPlayTest() : HeadlessHostTest("city-play-") {}

    std::filesystem::path File(const std::string& name) const {
        return data.parent_path() / (data.filename().string() + "-" + name);
    }
    // A player past the age gate with that much experience.
    void PassAgeGateWithExperience(int exp) {
        const auto age = File("age.txt");
        std::ofstream(age) << "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\n";
        ASSERT_EQ(Run("--input-script " + age.string()), 0);
        std::filesystem::remove(age);
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        store.SetInt("PExp", exp);
        ASSERT_TRUE(store.Save());
    }
    // Starts a run from the menu and keeps it running for `seconds` of game time; the report's
    // lines.
    std::vector<nlohmann::json> PlayARun(const std::string& extra, int seconds) {
        const auto script = File("run.txt");
        std::ofstream(script) << "on screen FrontUI none\nafter 3 tap GoBtn\non state Running none\n";
        const auto report = File("report.jsonl");
        EXPECT_EQ(Run("--set clearTrack=true " + extra + " --input-script " + script.string() +
                      " --seconds " + std::to_string(seconds) + " --report " + report.string()),
                  0);
        std::vector<nlohmann::json> out;
        std::ifstream in(report);
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line));
        std::filesystem::remove(script);
        std::filesystem::remove(report);
        return out;
    }
    // The run's story: the states and cities in order, the transition pickups among them.
    static std::vector<std::string> Story(const std::vector<nlohmann::json>& lines) {
        std::vector<std::string> story;
        for (const auto& l : lines) {
            const std::string e = l["event"];
            if (e == "state") story.push_back("state " + l["name"].get<std::string>());
            if (e == "city") story.push_back("city " + l["name"].get<std::string>());
        }
        return story;
    }
    // The cities entered after the first, each through the traversal state: "state
    // TraversingCity", "city X", "state Running" in that order every time.
    static std::vector<std::string> CityChanges(const std::vector<std::string>& story) {
        std::vector<std::string> changes;
        for (size_t i = 0; i + 2 < story.size(); ++i)
            if (story[i] == "state TraversingCity") {
                EXPECT_EQ(story[i + 1].rfind("city ", 0), 0u) << "the traversal changed no city";
                EXPECT_EQ(story[i + 2], "state Running") << "the traversal did not hand back";
                changes.push_back(story[i + 1].substr(5));
            }
        return changes;
    }
};

TEST_F(CityTraversalPlayTest, AHighLevelPlayerLeavesTheMainCityThroughATraversalAndComesBack) {
    ASSERT_NO_FATAL_FAILURE(PassAgeGateWithExperience(1000000));  // every city open
    const auto lines = PlayARun("", 15 * 60);
    const auto story = Story(lines);
    ASSERT_GE(story.size(), 2u);
    EXPECT_EQ(story[0], "city Station");
    EXPECT_EQ(story[1], "state Running");
    const auto changes = CityChanges(story);
    ASSERT_GE(changes.size(), 2u) << "the run stayed in the main city";
    EXPECT_NE(changes[0], "Station");
    EXPECT_EQ(changes[1], "Station") << "the other cities lead back to the main one";
    // Each traversal is the gate of a city change section picked up by the runner, or the exit
    // of the relic city's falling run (which leads back to the main city).
    int gates = 0;
    for (const auto& l : lines) {
        gates += l["event"] == "pickup" && l["kind"] == "transition";
        gates += l["event"] == "state" && l.value("left", "") == "FallingRun";
    }
    EXPECT_EQ(gates, static_cast<int>(changes.size()));
    // The run never died or fell: it ran on through every section.
    for (const auto& l : lines) {
        EXPECT_NE(l["event"], "fatal-hit");
        if (l["event"] == "track") {
            EXPECT_GT(l["runnerY"].get<double>(), -11.0);
        }
    }
}

TEST_F(CityTraversalPlayTest, ARunStartedInTheWestCityChangesCityWithinMinutes) {
    ASSERT_NO_FATAL_FAILURE(PassAgeGateWithExperience(1000000));
    const auto story =
        Story(PlayARun("--set debugOverlay=true --set debugStartCity=West", 5 * 60));
    ASSERT_FALSE(story.empty());
    EXPECT_EQ(story[0], "city West");
    const auto changes = CityChanges(story);
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes[0], "Station");
}

TEST_F(CityTraversalPlayTest, ACurvedRunwayIsEnteredOnTheWayAndLeftForTheRunningState) {
    ASSERT_NO_FATAL_FAILURE(PassAgeGateWithExperience(1000000));
    const auto lines = PlayARun("", 4 * 60);
    const auto story = Story(lines);
    int runways = 0;
    for (size_t i = 0; i < story.size(); ++i) {
        if (story[i] != "state CurvedRunway") continue;
        // The play's time may run out on a runway: only one it met before counts then.
        if (i + 1 == story.size()) break;
        ++runways;
        EXPECT_EQ(story[i + 1], "state Running");
    }
    EXPECT_GE(runways, 1) << "no runway was met in four minutes";
    // The runway's flight takes a few seconds and the runner lands on the track again.
    double entered = -1;
    for (const auto& l : lines) {
        if (l["event"] != "state") continue;
        if (l["name"] == "CurvedRunway") entered = l["t"].get<double>();
        if (l["name"] == "Running" && entered >= 0) {
            EXPECT_GT(l["t"].get<double>() - entered, 1.0);
            EXPECT_LT(l["t"].get<double>() - entered, 10.0);
            entered = -1;
        }
        EXPECT_NE(l["event"], "fatal-hit");
    }
}

TEST_F(CityTraversalPlayTest, BelowTheFirstCitysLevelTheRunStaysInTheMainCity) {
    ASSERT_NO_FATAL_FAILURE(PassAgeGateWithExperience(0));
    const auto story = Story(PlayARun("", 8 * 60));
    EXPECT_TRUE(CityChanges(story).empty());
    for (const auto& s : story) EXPECT_TRUE(s == "city Station" || s.rfind("state ", 0) == 0) << s;
}

}  // namespace
