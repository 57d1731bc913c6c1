// The space ride in the built game: the UFO beaten on the fight's own pieces hands the run to
// the space ride, which climbs through the entry gate, holds the first ride's tip until a touch,
// lets a drag steer the runner to the edge of its box, pulls it to the end gate and hands the
// run back to the main city; and a seasoned player's long seeded run meets the boss city
// through the main city's portal, fights, rides and comes back to the main city on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"
#include "engine/PrefStore.h"
#include "powerups/boss/SpaceRide.h"

namespace {

class SpaceRidePlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    SpaceRidePlayThroughTest() : HeadlessHostTest("space-") {}

    std::filesystem::path File(const std::string& name) const {
        return data.parent_path() / (data.filename().string() + "-" + name);
    }
    static std::string FightPieces() {
        std::string order = "Track/Pieces/BossStart";
        for (int i = 0; i < 10; ++i) order += ",Track/Pieces/BossThrow";
        return order;
    }
    // The ride's script from the menu on, for a player past the age gate.
    std::vector<nlohmann::json> PlayTheRide(const std::string& script) {
        return RunForReport("--set clearTrack=true --set trackPieceOrder=" + FightPieces() +
                                " --input-script " + script,
                            "ride");
    }
    std::vector<nlohmann::json> PlayTheRide() {
        return PlayTheRide(std::string(GAME_SOURCE_DIR) + "/tests/play/run_space_ride.txt");
    }
    // The story as words: "state X", "city X", "space what", "boss what".
    static std::vector<std::string> Story(const std::vector<nlohmann::json>& lines) {
        std::vector<std::string> story;
        for (const auto& l : lines) {
            const std::string e = l.value("event", "");
            if (e == "state" && l.contains("name")) story.push_back("state " + l["name"].get<std::string>());
            if (e == "city") story.push_back("city " + l["name"].get<std::string>());
            if (e == "space") story.push_back("space " + l["what"].get<std::string>());
            if (e == "boss" && (l["what"] == "start" || l["what"] == "defeat" || l["what"] == "end"))
                story.push_back("boss " + l["what"].get<std::string>());
        }
        return story;
    }
    static const nlohmann::json* Space(const std::vector<nlohmann::json>& lines,
                                       const std::string& what) {
        for (const auto& l : lines)
            if (l.value("event", "") == "space" && l["what"] == what) return &l;
        return nullptr;
    }
    // A player past the age gate who has run many runs, with every city open; `tipSeen` marks
    // the space ride's tip as shown.
    void SeasonedPlayer(bool tipSeen) {
        const auto age = File("age.txt");
        std::ofstream(age) << "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\n";
        ASSERT_EQ(Run("--input-script " + age.string()), 0);
        std::filesystem::remove(age);
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        store.SetInt("PExp", 1000000);
        store.SetInt("totalruntimes", 10);
        if (tipSeen) store.SetInt("FirstInSpace", 1);
        ASSERT_TRUE(store.Save());
    }
};

TEST_F(SpaceRidePlayThroughTest, TheBeatenUfoHandsTheRunToTheSpaceRideWhichEndsInTheMainCity) {
    const auto lines = PlayTheRide();
    const std::vector<std::string> expected = {
        "city Station",  "state Running",          // the intro's end
        "boss start",    "boss defeat",            // the fight on its own pieces
        "state UFORun",  "space climb",            // the plane lifts the runner off the track
        "space space",   "space tip",              // through the entry gate; the first ride's tip
        "space pull",    "space exit",             // the free stretch ends; the end gate
        "state TraversingCity", "boss end",        // the section ends with the ride
        "city Station",  "space stop",             // back in the main city
        "state Running",                           // the traversal hands over itself
    };
    const auto story = Story(lines);
    ASSERT_GE(story.size(), expected.size()) << ::testing::PrintToString(story);
    // (The run goes on in the main city afterwards.)
    EXPECT_EQ(std::vector<std::string>(story.begin(), story.begin() + expected.size()), expected);
    // The exit's traversal into the main city runs to its end and hands over to running itself,
    // after the ride's half second: the ride does not cut it short.
    const nlohmann::json* stop = Space(lines, "stop");
    ASSERT_NE(stop, nullptr);
    int running = -1;
    for (const auto& l : lines)
        if (l.value("event", "") == "state" && l.value("name", "") == "Running" &&
            l["frame"].get<int>() >= (*stop)["frame"].get<int>()) {
            running = l["frame"].get<int>();
            break;
        }
    EXPECT_GT(running, (*stop)["frame"].get<int>());
    const nlohmann::json* climb = Space(lines, "climb");
    const nlohmann::json* into = Space(lines, "space");
    const nlohmann::json* pull = Space(lines, "pull");
    const nlohmann::json* exit = Space(lines, "exit");
    ASSERT_TRUE(climb && into && pull && exit);
    // The world's bend has faded out for the climb (the main city bends it upwards).
    EXPECT_EQ((*climb)["bendY"].get<double>(), 0.0);
    // The climb lifts the runner 20 off the track.
    EXPECT_EQ((*climb)["y"], 0);
    EXPECT_EQ((*into)["y"], 20);
    // The drag to the left stopped at the box's edge; the runner kept its height.
    EXPECT_EQ((*pull)["x"], -18);
    EXPECT_EQ((*pull)["y"], 20);
    // The pull draws it towards 10 below the end gate's centre (the middle lane, the track).
    EXPECT_GT((*exit)["x"].get<double>(), -18);
    EXPECT_LT((*exit)["y"].get<double>(), 20);
    // The free stretch is 3000 past the coins' start, which lies 300 ahead of the entry.
    EXPECT_GE((*pull)["z"].get<double>() - (*into)["z"].get<double>(), 3300 - 5);
    // Coins of the space trails were gathered on the way.
    EXPECT_GT((*exit)["coins"].get<int>(), (*into)["coins"].get<int>());
    // The runner's reactions: an attack clip and its voice at each kicked bomb, a cheer at the
    // defeat, the ride's start clip, its run in space, and running's run back in the city.
    std::vector<std::string> clips;
    int hitVoices = 0;
    for (const auto& l : lines) {
        if (l.value("event", "") == "sound" &&
            l["name"].get<std::string>().find("hitboom") != std::string::npos)
            ++hitVoices;
        if (l.value("event", "") != "clip") continue;
        const std::string role = l["role"];
        if (role == "UFOATTACK" || role == "GetCardBag" || role == "UFOSTART" ||
            (role == "RUN" && l["frame"].get<int>() > (*climb)["frame"].get<int>() &&
             l["frame"].get<int>() <= (*exit)["frame"].get<int>() + 60))
            clips.push_back(role + ":" + l["name"].get<std::string>());
    }
    EXPECT_EQ(hitVoices, 2);
    EXPECT_EQ(clips, (std::vector<std::string>{"UFOATTACK:attackUfo", "UFOATTACK:attackUfo",
                                               "GetCardBag:GetCardBag", "UFOSTART:ufo_ufoStart",
                                               "RUN:ufo_run", "RUN:ufo_run", "RUN:Run1"}));
}

TEST_F(SpaceRidePlayThroughTest, TheSecondRideOfAnInstallationShowsNoTip) {
    ASSERT_FALSE(Story(PlayTheRide()).empty());
    const auto script = File("again.txt");
    std::ofstream(script) << "on screen FrontUI none\nafter 3 tap GoBtn\non state Running none\n"
                             "on state UFORun none\nafter 40 none\n";
    const auto again = Story(PlayTheRide(script.string()));
    std::filesystem::remove(script);
    EXPECT_NE(std::find(again.begin(), again.end(), "space exit"), again.end());
    EXPECT_EQ(std::find(again.begin(), again.end(), "space tip"), again.end());
}

TEST_F(SpaceRidePlayThroughTest, ASeasonedPlayersSeededRunMeetsTheBossCityAndComesBackFromSpace) {
    ASSERT_NO_FATAL_FAILURE(SeasonedPlayer(true));
    const auto script = File("run.txt");
    std::ofstream(script) << "on screen FrontUI none\nafter 3 tap GoBtn\non state Running none\n";
    {
        // No fight met yet: the boss city's cool-down does not hold it back.
        engine::PrefStore before(data / "prefs.sqlite");
        ASSERT_TRUE(before.IsOpen());
        EXPECT_FALSE(before.HasKey("FirstEnterSpace"));
    }
    const auto lines = RunForReport("--seed 3 --set clearTrack=true --input-script " +
                                        script.string() + " --seconds 900",
                                    "seeded");
    std::filesystem::remove(script);
    const auto story = Story(lines);
    // The boss city comes through the main city's portal; its fight ends in the space ride,
    // whose end gate leads back to the main city.
    const auto boss = std::find(story.begin(), story.end(), "city Boss");
    ASSERT_NE(boss, story.end()) << ::testing::PrintToString(story);
    const std::vector<std::string> after(boss, std::min(boss + 10, story.end()));
    const std::vector<std::string> expected = {
        "city Boss",    "state Running",        "boss start",   "boss defeat",
        "state UFORun", "space climb",          "space space",  "space pull",
        "space exit",   "state TraversingCity",
    };
    EXPECT_EQ(after, expected) << ::testing::PrintToString(story);
    EXPECT_NE(std::find(boss, story.end(), "city Station"), story.end());
    EXPECT_EQ(std::find(story.begin(), story.end(), "space tip"), story.end());
    for (const auto& l : lines) EXPECT_NE(l.value("event", ""), "error") << l.dump();
    // The fight was met and saved so: from now on the boss city waits for its cool-down.
    engine::PrefStore saved(data / "prefs.sqlite");
    ASSERT_TRUE(saved.IsOpen());
    EXPECT_EQ(saved.GetInt("FirstEnterSpace", 0), 1);
}

}  // namespace

TEST_F(SpaceRidePlayThroughTest, TheFirstRidesTipLetsTheGameGoOnAfterItsTimeOutWithoutATouch) {
    const auto script = File("untouched.txt");
    std::ofstream(script) << "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\n"
                             "on screen FrontUI none\nafter 3 tap GoBtn\non state Running none\n"
                             "on state UFORun none\nafter 40 none\n";
    const auto lines = PlayTheRide(script.string());
    std::filesystem::remove(script);
    const auto story = Story(lines);
    // The tip shows, nobody touches the screen, and the ride still goes on to its end gate.
    const auto tip = std::find(story.begin(), story.end(), "space tip");
    ASSERT_NE(tip, story.end()) << ::testing::PrintToString(story);
    EXPECT_NE(std::find(tip, story.end(), "space pull"), story.end());
    EXPECT_NE(std::find(tip, story.end(), "space exit"), story.end());
    const nlohmann::json* shown = Space(lines, "tip");
    const nlohmann::json* pull = Space(lines, "pull");
    ASSERT_TRUE(shown && pull);
    // It held the game longer than the touched ride's tip (touched after its two seconds), but
    // no longer than its time-out: the rides are alike but for the hold (60 frames a second).
    std::filesystem::remove_all(data);  // a new player again, whose first ride shows the tip
    const auto touched = PlayTheRide();
    const nlohmann::json* touchedTip = Space(touched, "tip");
    const nlohmann::json* touchedPull = Space(touched, "pull");
    ASSERT_TRUE(touchedTip && touchedPull);
    const int longer = ((*pull)["frame"].get<int>() - (*shown)["frame"].get<int>()) -
                       ((*touchedPull)["frame"].get<int>() - (*touchedTip)["frame"].get<int>());
    EXPECT_GT(longer, 0);
    EXPECT_LE(longer, static_cast<int>((space::kTipTimeOut - space::kTipShown) * 60) + 2);
}
