// The headless play-through: the built runner plays the scripts under tests/play/ in a fresh
// data folder and the report says what happened (the age gate only on the first start); the
// same command gives the same report; the seeded random input runs without a failure and leaves
// a save file that loads again.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"
#include "engine/Digest.h"
#include "engine/PrefStore.h"
#include "online/TestBackend.h"

namespace {

// The scripts place the obstacles they hit themselves: the track's own take no contacts.
const std::string kClearTrack = "--set clearTrack=true ";

class PlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    PlayThroughTest() : HeadlessHostTest("play-") {}

    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::vector<nlohmann::json> Lines(const std::string& text) {
        std::vector<nlohmann::json> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // What a report tells of a session: the screens and popups other than the menu and the
    // in-run screen, the runs' starts and ends and the app's trips to the background, in order;
    // and the runs the exit line counts (-1 without one).
    struct Story {
        std::vector<std::string> steps;
        int runs = -1;
    };
    static Story StoryOf(const std::filesystem::path& report) {
        Story story;
        for (const auto& l : Lines(Read(report))) {
            const std::string e = l["event"];
            if (e == "screen" && l["name"] != "FrontUI" && l["name"] != "IngameUI")
                story.steps.push_back(l["name"]);
            if (e == "run-start" || e == "run-end") story.steps.push_back(e);
            if (e == "app") story.steps.push_back(l["state"]);
            if (e == "exit") story.runs = l["runs"];
        }
        return story;
    }
    // A player past the age gate, with these preferences stored as later sessions leave them.
    void PassAgeGateWith(std::initializer_list<std::pair<const char*, int>> prefs) {
        const auto age = data.parent_path() / (data.filename().string() + "-age.txt");
        std::ofstream(age) << "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\n";
        ASSERT_EQ(Run("--input-script " + age.string()), 0);
        std::filesystem::remove(age);
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        for (const auto& [key, value] : prefs) store.SetInt(key, value);
        ASSERT_TRUE(store.Save());
    }
    std::filesystem::path Report(const std::string& name) const {
        std::ostringstream f;
        f << data.filename().string() << '-' << name << ".jsonl";
        return data.parent_path() / f.str();
    }
    // The coin price of the game data's first dish.
    static int FirstDishPrice() {
        const auto data = nlohmann::json::parse(
            Read(std::filesystem::path(GAME_SOURCE_DIR) / "resources/Data/GlobalData.json"));
        const auto& dish = data["components"][0]["fields"]["foodList"][0];
        EXPECT_EQ(dish["priceType"], "coins");
        return dish["priceNum"].get<int>();
    }
    // The coin price of the kitchen tutorial's dish: the dish of the tutorial dinner mission,
    // or the first dish when no mission names one (the kitchen's own rule).
    static int TutorialDishPrice() {
        const auto data = nlohmann::json::parse(
            Read(std::filesystem::path(GAME_SOURCE_DIR) / "resources/Data/GlobalData.json"));
        const auto& fields = data["components"][0]["fields"];
        const nlohmann::json* dish = &fields["foodList"][0];
        for (const auto& m : fields["dinnerMissions"]) {
            if (m["missionType"] != "Tutorial") continue;
            for (const auto& f : fields["foodList"])
                if (f["type"] == m["foodType"]) dish = &f;
            break;
        }
        EXPECT_EQ((*dish)["priceType"], "coins");
        return (*dish)["priceNum"].get<int>();
    }
    static std::string Script(const std::string& name) {
        std::ostringstream f;
        f << GAME_SOURCE_DIR << "/tests/play/" << name;
        return f.str();
    }
};

TEST_F(PlayThroughTest, AJetPackFliesAndLandsAndARevivedRunEndsAtItsSecondHit) {
    const auto report = Report("jet");
    ASSERT_EQ(Run(kClearTrack + "--input-script " + Script("jetpack_die_revive.txt") +
                  " --report " + report.string()),
              0);
    std::vector<std::string> story;
    for (const auto& l : Lines(Read(report))) {
        const std::string e = l["event"];
        if (e == "state") story.push_back("state " + l["name"].get<std::string>());
        // The jet pack is the script's; what the runner meets on the track is not the story.
        if (e == "pickup" && l["kind"] == "flypack") story.push_back("pickup flypack");
        if (e == "fatal-hit" || e == "run-end" || e == "revive-offer") story.push_back(e);
        if (e == "run-end") {
            EXPECT_EQ(l["revives"], 1);
        }
    }
    // Each fatal hit goes to the dying state; the run ends only at the declined second offer.
    EXPECT_EQ(story, (std::vector<std::string>{"state Running", "state Flypack", "pickup flypack",
                                               "state Running", "fatal-hit", "state Die",
                                               "revive-offer", "state Running", "fatal-hit",
                                               "state Die", "revive-offer", "run-end"}));
    // The track it meets is drawn from the random source: without --seed a headless run takes
    // the same seed, so a fresh data folder gives the same report.
    std::filesystem::remove_all(data);
    const auto again = Report("jet-again");
    ASSERT_EQ(Run(kClearTrack + "--input-script " + Script("jetpack_die_revive.txt") +
                  " --report " + again.string()),
              0);
    EXPECT_EQ(Read(report), Read(again));
}

// The runner's driver plays the flight, the deaths and the revive with the clips of their roles:
// the take-off with its voice, the descent and the landing while the jet pack flies, a death clip
// at each fatal hit, and the revived runner jumps back into the run.
TEST_F(PlayThroughTest, TheFlightTheDeathsAndTheReviveArePlayedWithTheirRolesClips) {
    const auto report = Report("jet-clips");
    ASSERT_EQ(Run(kClearTrack + "--input-script " + Script("jetpack_die_revive.txt") +
                  " --report " + report.string()),
              0);
    std::vector<std::string> flight;
    std::map<std::string, int> flightFrame;
    std::vector<int> fatalFrames, runningFrames;
    std::map<int, std::set<std::string>> rolesAt;
    int flyVoice = -1, flypackFrame = -1, offers = 0;
    for (const auto& l : Lines(Read(report))) {
        const std::string e = l["event"];
        const int frame = l["frame"];
        if (e == "clip") {
            const std::string role = l["role"];
            rolesAt[frame].insert(role);
            if (role == "FLYUP" || role == "FLYDOWN" || role == "JetpackLanding") {
                flight.push_back(role);
                flightFrame.emplace(role, frame);
            }
        }
        if (e == "sound" && l["name"] == "sfx_CharT_Game_fly") flyVoice = frame;
        if (e == "state" && l["name"] == "Flypack") flypackFrame = frame;
        if (e == "state" && l["name"] == "Running" && offers > 0) runningFrames.push_back(frame);
        if (e == "revive-offer") ++offers;
        if (e == "fatal-hit") fatalFrames.push_back(frame);
    }
    EXPECT_EQ(flight, (std::vector<std::string>{"FLYUP", "FLYDOWN", "JetpackLanding"}));
    EXPECT_GE(flightFrame["FLYUP"], flypackFrame);
    EXPECT_LE(flightFrame["FLYUP"], flypackFrame + 1);
    EXPECT_EQ(flyVoice, flightFrame["FLYUP"]);
    // The descent is announced before the landing clip starts.
    EXPECT_GT(flightFrame["JetpackLanding"], flightFrame["FLYDOWN"]);
    ASSERT_EQ(fatalFrames.size(), 2u);
    for (int frame : fatalFrames) {
        SCOPED_TRACE(frame);
        bool death = false;
        for (const std::string& role : rolesAt[frame]) death = death || role.starts_with("HIT_");
        EXPECT_TRUE(death);
    }
    ASSERT_EQ(runningFrames.size(), 1u);
    EXPECT_TRUE(rolesAt[runningFrames[0]].count("JUMP"));
    std::filesystem::remove(report);
}

TEST_F(PlayThroughTest, AScriptedRunGoesFromTheMenuThroughAFatalHitToTheDyingState) {
    const auto report = Report("a");
    ASSERT_EQ(Run(kClearTrack + "--input-script " + Script("run_to_fatal_hit.txt") + " --report " +
                  report.string()),
              0);
    const auto lines = Lines(Read(report));
    std::vector<std::string> story;
    for (const auto& l : lines) {
        ASSERT_TRUE(l.contains("frame") && l.contains("t") && l.contains("event"));
        const std::string e = l["event"];
        if (e == "state") story.push_back("state " + l["name"].get<std::string>());
        if (e == "hit") story.push_back("hit " + l["kind"].get<std::string>());
        if (e == "run-start" || e == "fatal-hit" || e == "run-end" || e == "exit")
            story.push_back(e);
    }
    // The obstacle met head-on in the middle band: a stumble, then the fatal hit; the declined
    // revive ends the run.
    EXPECT_EQ(story,
              (std::vector<std::string>{"run-start", "state Running", "hit stumble", "hit Train",
                                        "fatal-hit", "state Die", "run-end", "exit"}));
    // Every screen and popup the player saw, by its template name, in order.
    std::vector<std::string> screens;
    for (const auto& l : lines)
        if (l["event"] == "screen") screens.push_back(l["name"].get<std::string>());
    // The declined revive ends the run on the results screen; the menu shows once after the age
    // gate.
    EXPECT_EQ(screens, (std::vector<std::string>{"AgeScreen", "FrontUI", "IngameUI", "PausePopup",
                                                 "IngameUI", "SaveMePopup", "GameoverUI"}));
    for (const auto& l : lines)
        EXPECT_NE(l["event"], "error") << l.dump();
    int ends = 0;
    for (const auto& l : lines) {
        if (l["event"] != "run-end") continue;
        ++ends;
        EXPECT_GT(l["meters"].get<int>(), 40);
        EXPECT_GT(l["score"].get<int>(), 0);
        EXPECT_EQ(l["reason"], "Train");
        EXPECT_EQ(l["revives"], 0);
    }
    EXPECT_EQ(ends, 1);
    // The next start in the same data folder skips the age gate: the menu shows at once.
    const auto next = Report("c");
    ASSERT_EQ(Run("--seconds 3 --report " + next.string()), 0);
    std::vector<std::string> nextScreens;
    for (const auto& l : Lines(Read(next)))
        if (l["event"] == "screen") nextScreens.push_back(l["name"].get<std::string>());
    EXPECT_EQ(nextScreens, (std::vector<std::string>{"FrontUI"}));
    std::filesystem::remove(next);
    // The same command in a fresh data folder gives the same report.
    std::filesystem::remove_all(data);
    const auto again = Report("b");
    ASSERT_EQ(Run(kClearTrack + "--input-script " + Script("run_to_fatal_hit.txt") + " --report " +
                  again.string()),
              0);
    EXPECT_EQ(Read(report), Read(again));
    std::filesystem::remove(report);
    std::filesystem::remove(again);
}

TEST_F(PlayThroughTest, TheRunnerChangesLaneJumpsAndRollsOnTheScriptsSwipes) {
    const auto report = Report("moves");
    ASSERT_EQ(Run(kClearTrack + "--input-script " + Script("lanes_jump_roll.txt") + " --report " +
                  report.string()),
              0);
    std::vector<std::string> moves, hits;
    for (const auto& l : Lines(Read(report))) {
        if (l["event"] == "move") moves.push_back(l["action"]);
        if (l["event"] == "hit") hits.push_back(l["kind"]);
    }
    // The second left swipe from the left lane is refused and reported as nothing; the next
    // right swipe acts at once; the barrier met head-on is a stumble, then the fatal hit.
    EXPECT_EQ(moves, (std::vector<std::string>{"left", "right", "right", "left", "jump", "roll"}));
    EXPECT_EQ(hits, (std::vector<std::string>{"stumble", "Barrier"}));
    std::filesystem::remove(report);
}

// The runner's sound driver answers the moves of the assembled game: the jump, its landing, the
// roll, the stumble at the barrier and the death, in that order and in the frames of the moves,
// with the character's voice at the stumble.
TEST_F(PlayThroughTest, TheRunnersSoundsAnswerItsMovesInOrder) {
    const auto report = Report("sounds");
    ASSERT_EQ(Run(kClearTrack + "--input-script " + Script("lanes_jump_roll.txt") + " --report " +
                  report.string()),
              0);
    const std::set<std::string> movement{"vemra_Hr_run_jump", "sfx_char_jump_rotating",
                                         "vemra_Hr_landing",  "vemra_Hr_run_roll",
                                         "vemra_Hr_stumble",  "vemra_Hr_death"};
    std::vector<std::string> sounds;
    std::map<std::string, int> soundFrame, moveFrame;
    int stumbleFrame = -1, voiceFrame = -2, dodges = 0;
    for (const auto& l : Lines(Read(report))) {
        if (l["event"] == "move") moveFrame[l["action"]] = l["frame"].get<int>();
        if (l["event"] == "hit" && l["kind"] == "stumble") stumbleFrame = l["frame"].get<int>();
        if (l["event"] != "sound") continue;
        const std::string name = l["name"];
        if (name == "vemra_Hr_run_dodge") ++dodges;
        if (name == "sfx_CharT_Game_stumble") voiceFrame = l["frame"].get<int>();
        if (!movement.count(name)) continue;
        sounds.push_back(name == "sfx_char_jump_rotating" ? "vemra_Hr_run_jump" : name);
        soundFrame.emplace(sounds.back(), l["frame"].get<int>());
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"vemra_Hr_run_jump", "vemra_Hr_landing",
                                                "vemra_Hr_run_roll", "vemra_Hr_stumble",
                                                "vemra_Hr_death"}));
    EXPECT_EQ(dodges, 4);  // the four lane changes made (the refused one is silent)
    EXPECT_EQ(soundFrame["vemra_Hr_run_jump"], moveFrame["jump"]);
    EXPECT_EQ(soundFrame["vemra_Hr_run_roll"], moveFrame["roll"]);
    EXPECT_EQ(soundFrame["vemra_Hr_stumble"], stumbleFrame);
    EXPECT_EQ(voiceFrame, stumbleFrame);  // a new player runs as Tabbo
    // The figure answers the same moves with the clips of their roles, in the same order and
    // frames: the four lane changes, the jump, its landing, the roll, the head-on stumble and
    // the death by the barrier.
    std::vector<std::string> roles;
    std::map<std::string, int> roleFrame;
    std::map<std::string, std::string> roleClip;
    int dodgeClips = 0;
    for (const auto& l : Lines(Read(report))) {
        if (l["event"] != "clip") continue;
        const std::string role = l["role"];
        // Running, the hang in the air and the catches of what the track brings.
        if (role == "RUN" || role == "HANGTIME" || role == "GetFoodBasket" || role == "GetCardBag")
            continue;
        if (role == "DODGE_LEFT" || role == "DODGE_RIGHT") {
            ++dodgeClips;
            continue;
        }
        roles.push_back(role);
        roleFrame.emplace(role, l["frame"].get<int>());
        roleClip.emplace(role, l["name"].get<std::string>());
    }
    EXPECT_EQ(dodgeClips, 4);
    EXPECT_EQ(roles, (std::vector<std::string>{"JUMP", "LAND", "ROLL", "HIT_MID", "HIT_UPPER"}));
    const std::set<std::string> jumpClips{"jump", "Jump2", "jump_salto"};
    EXPECT_TRUE(jumpClips.count(roleClip["JUMP"])) << roleClip["JUMP"];
    EXPECT_EQ(roleFrame["JUMP"], moveFrame["jump"]);
    EXPECT_EQ(roleFrame["LAND"], soundFrame["vemra_Hr_landing"]);
    EXPECT_EQ(roleClip["ROLL"], "roll");
    EXPECT_EQ(roleFrame["ROLL"], moveFrame["roll"]);
    EXPECT_EQ(roleClip["HIT_MID"], "hitMid");  // the barrier met head-on, at middle height
    EXPECT_EQ(roleFrame["HIT_MID"], stumbleFrame);
    EXPECT_EQ(roleClip["HIT_UPPER"], "hitUpper");  // the death by a barrier
    EXPECT_EQ(roleFrame["HIT_UPPER"], soundFrame["vemra_Hr_death"]);
    std::filesystem::remove(report);
}

// Each jump plays the clip its sound was picked with: the rotating jump's own sound goes with
// the rotating clip, and only with it.
TEST_F(PlayThroughTest, EveryJumpsClipIsTheJumpItsSoundWasPickedFor) {
    const auto script = data.parent_path() / (data.filename().string() + "-jumps.txt");
    std::ofstream out(script);
    out << "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\n"
           "on screen FrontUI none\nafter 3 tap GoBtn\non state Running none\nafter 1.5 none\n";
    for (int i = 0; i < 8; ++i) out << "after 1.2 swipe up\n";
    out << "after 1.2 hit fatal Train\non state Die none\nafter 1 none\n";
    out.close();
    const auto report = Report("jumps");
    ASSERT_EQ(Run(kClearTrack + "--input-script " + script.string() + " --report " +
                  report.string()),
              0);
    std::map<int, std::string> clipAt;
    std::map<int, bool> rotatingAt;
    std::vector<int> jumps;
    for (const auto& l : Lines(Read(report))) {
        const int frame = l["frame"];
        if (l["event"] == "move" && l["action"] == "jump") jumps.push_back(frame);
        if (l["event"] == "clip" && l["role"] == "JUMP")
            clipAt.emplace(frame, l["name"].get<std::string>());
        if (l["event"] == "sound" && l["name"] == "sfx_char_jump_rotating")
            rotatingAt[frame] = true;
    }
    ASSERT_EQ(jumps.size(), 8u);
    std::set<std::string> kinds;
    for (int frame : jumps) {
        SCOPED_TRACE(frame);
        ASSERT_EQ(clipAt.count(frame), 1u);
        const std::string& clip = clipAt[frame];
        kinds.insert(clip);
        EXPECT_EQ(clip == "Jump2", rotatingAt[frame]) << clip;
    }
    // The pick made all three jumps in eight tries, so both sides of the rule were seen.
    EXPECT_EQ(kinds, (std::set<std::string>{"Jump2", "jump", "jump_salto"}));
    std::filesystem::remove(script);
    std::filesystem::remove(report);
}

TEST_F(PlayThroughTest, TheResultsPayWhatTheRunEndSaysAndTheSaveKeepsIt) {
    const auto report = Report("r");
    ASSERT_EQ(Run(kClearTrack + "--input-script " + Script("run_die_results_claim.txt") +
                  " --report " + report.string()),
              0);
    int payable = -1, paid = 0, exitCoins = -1;
    std::vector<std::string> screens;
    for (const auto& l : Lines(Read(report))) {
        if (l["event"] == "run-end") payable = l["payout"].get<int>();
        if (l["event"] == "payout") paid += l["coins"].get<int>();
        if (l["event"] == "exit") exitCoins = l["coins"].get<int>();
        if (l["event"] == "screen") screens.push_back(l["name"].get<std::string>());
    }
    EXPECT_GE(payable, 37);  // the run's 37 coins, with the outfit's bonus
    EXPECT_EQ(paid, payable);
    EXPECT_EQ(exitCoins, payable);  // a new player starts without coins
    ASSERT_GE(screens.size(), 2u);
    EXPECT_EQ(screens[screens.size() - 2], "GameoverUI");
    EXPECT_EQ(screens.back(), "FrontUI");
    // The next start reads the coins back from the save file.
    const auto next = Report("r2");
    ASSERT_EQ(Run("--seconds 2 --report " + next.string()), 0);
    const auto lines = Lines(Read(next));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["event"], "exit");
    EXPECT_EQ(lines.back()["coins"].get<int>(), payable);
    std::filesystem::remove(report);
    std::filesystem::remove(next);
}

TEST_F(PlayThroughTest, ACardBagPickedUpInTheRunOpensBeforeTheResultsAndItsCardIsSaved) {
    const auto report = Report("c");
    ASSERT_EQ(Run(kClearTrack + "--seed 3 --input-script " + Script("run_card_bag_results.txt") +
                  " --report " + report.string()),
              0);
    int payable = -1, paid = 0, exitCoins = -1, exitGems = -1, cardCoins = -1, cardGems = -1;
    std::string kind;
    std::vector<std::string> screens;
    for (const auto& l : Lines(Read(report))) {
        if (l["event"] == "run-end") payable = l["payout"].get<int>();
        if (l["event"] == "payout") paid += l["coins"].get<int>();
        if (l["event"] == "exit") {
            exitCoins = l["coins"].get<int>();
            exitGems = l["gems"].get<int>();
        }
        if (l["event"] == "card-bag") {
            EXPECT_EQ(cardCoins, -1) << "one opening";
            kind = l["kind"].get<std::string>();
            EXPECT_EQ(l["times"].get<int>(), 1);
            EXPECT_EQ(l["bags"].get<int>(), 1);
            EXPECT_EQ(l["cards"].get<int>(), 1);
            cardCoins = l["coins"].get<int>();
            cardGems = l["gems"].get<int>();
        }
        if (l["event"] == "screen") screens.push_back(l["name"].get<std::string>());
        EXPECT_NE(l["event"], "error") << l.dump();
    }
    EXPECT_EQ(kind, "CardBag3");  // the bag the track's card-bag pickup carries
    ASSERT_GE(cardCoins, 0);
    EXPECT_EQ(paid, payable);
    EXPECT_EQ(exitCoins, payable + cardCoins);
    EXPECT_EQ(exitGems, 5 + cardGems);  // a new player's gems and the card's
    ASSERT_GE(screens.size(), 4u);
    EXPECT_EQ(screens[screens.size() - 4], "SaveMePopup");
    EXPECT_EQ(screens[screens.size() - 3], "OpenCardPopup");
    EXPECT_EQ(screens[screens.size() - 2], "GameoverUI");
    EXPECT_EQ(screens.back(), "FrontUI");
    // The next start reads the card's goods back from the save and the bag is spent.
    const auto next = Report("c2");
    ASSERT_EQ(Run("--seconds 2 --report " + next.string()), 0);
    const auto lines = Lines(Read(next));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["coins"].get<int>(), exitCoins);
    EXPECT_EQ(lines.back()["gems"].get<int>(), exitGems);
    engine::PrefStore prefs(data / "prefs.sqlite");
    ASSERT_TRUE(prefs.IsOpen());
    EXPECT_EQ(prefs.GetInt("CardBagCCardBag3", -1), 0);
    std::filesystem::remove(report);
    std::filesystem::remove(next);
}

TEST_F(PlayThroughTest, ADoublingVideoPaysTwiceTheRunOnceThroughTheClaimDisplay) {
    const auto report = Report("d");
    ASSERT_EQ(Run(kClearTrack + "--set desktopRewardedVideo=true --input-script " +
                  Script("run_results_double.txt") + " --report " + report.string()),
              0);
    int payable = -1, paid = 0, payouts = 0, exitCoins = -1;
    for (const auto& l : Lines(Read(report))) {
        if (l["event"] == "run-end") payable = l["payout"].get<int>();
        if (l["event"] == "payout") {
            paid += l["coins"].get<int>();
            ++payouts;
            EXPECT_TRUE(l["doubled"].get<bool>());
        }
        if (l["event"] == "exit") exitCoins = l["coins"].get<int>();
    }
    EXPECT_EQ(payouts, 1);
    EXPECT_EQ(paid, 2 * payable);
    EXPECT_EQ(exitCoins, 2 * payable);
    std::filesystem::remove(report);
}

TEST_F(PlayThroughTest, AMalformedScriptIsRefusedWithItsLineAndAMissingControlFails) {
    const auto bad = data.parent_path() / (data.filename().string() + "-bad.txt");
    std::ofstream(bad) << "after 1 none\nafter x tap Go\n";
    EXPECT_EQ(Run("--input-script " + bad.string()), 2);
    std::ofstream(bad) << "after 1 tap NoSuchControl\n";
    EXPECT_EQ(Run("--input-script " + bad.string()), 1);
    std::filesystem::remove(bad);
}

// One case per seed, so the test shards run them side by side: eight seeds of two minutes each,
// sixteen minutes of random play in all, in cases short enough that no shard waits long on one.
// A parameterised play-through: the case's name ends in "/PARAM", so its data folder is one
// folder named after both parts, not a folder inside another.
class ParamPlayThroughTest : public PlayThroughTest,
                             public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        PlayThroughTest::SetUp();
        data = data.parent_path().string() + "-" + data.filename().string();
        std::filesystem::remove_all(data);
    }
    void TearDown() override {
        PlayThroughTest::TearDown();
        std::filesystem::remove_all(data);
    }
};

class MonkeyPlayThroughTest : public ParamPlayThroughTest {};

TEST_P(MonkeyPlayThroughTest, SeededRandomInputRunsAndLeavesASaveThatLoads) {
    const char* seed = GetParam();
    const auto report = Report(std::string("m") + seed);
    std::ostringstream args;
    args << "--monkey 120 --seed " << seed << " --report " << report.string();
    ASSERT_EQ(Run(args.str()), 0) << seed;
    const auto lines = Lines(Read(report));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["event"], "exit");
    ASSERT_TRUE(std::filesystem::exists(data / "localdata"));
    // The next start loads the save as it is.
    ASSERT_EQ(Run("--seconds 2"), 0);
    EXPECT_FALSE(std::filesystem::exists(data / "localdata.damaged"));
    std::filesystem::remove(report);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyPlayThroughTest,
                         ::testing::Values("1", "2", "3", "4", "5", "6", "7", "8"),
                         [](const auto& p) { return std::string("seed") + p.param; });

// Every script under tests/play/ says in its first lines how it is played: "# Play:" gives the
// command and "# After:" the script that must run before it in the same data folder. Played so,
// each runs to its end and exits 0.
class ScriptHeaderPlayThroughTest : public ParamPlayThroughTest {
protected:
    // The header line starting with `tag`, without the tag; empty when there is none.
    static std::string Header(const std::string& script, const std::string& tag) {
        std::istringstream in(Read(Script(script)));
        for (std::string line; std::getline(in, line) && line.starts_with("#");)
            if (line.starts_with(tag)) return line.substr(tag.size());
        return {};
    }
    // Plays `script` by its header, after the scripts it names; the exit code of the last run.
    int PlayByHeader(const std::string& script, std::vector<std::string>& played) {
        std::string after = Header(script, "# After: ");
        if (!after.empty()) {
            after = after.substr(0, after.find(' '));
            if (int code = PlayByHeader(after, played); code != 0) return code;
        }
        played.push_back(script);
        const std::string command = Header(script, "# Play: ");
        std::istringstream words(command);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.size() < 2 || w[0] != "scripts/play" || w[1] != "--headless") {
            ADD_FAILURE() << script << ": no '# Play: scripts/play --headless ...' line";
            return -1;
        }
        std::string args;
        bool scriptNamed = false;
        for (size_t i = 2; i < w.size(); ++i) {
            if (w[i] == "--data-dir") {
                ++i;  // the test's own folder instead
                continue;
            }
            if (w[i].starts_with("tests/play/")) {
                scriptNamed = w[i] == "tests/play/" + script;
                w[i] = Script(w[i].substr(std::string("tests/play/").size()));
            }
            args += w[i] + " ";
        }
        EXPECT_TRUE(scriptNamed) << script << ": the command plays another script: " << command;
        return Run(args);
    }
};

TEST_P(ScriptHeaderPlayThroughTest, TheCommandInTheScriptsFirstLinesPlaysItToItsEnd) {
    std::vector<std::string> played;
    EXPECT_EQ(PlayByHeader(GetParam(), played), 0) << "played: " << ::testing::PrintToString(played);
}

// The menu stage in a play-through: the figure's points in order on the menu, its walk into
// the run before the running state, its point again back on the menu; the idle clips it plays
// on the menu are its own, not the run's; back on the menu it walks from the runner's place
// onto its point.
TEST_F(PlayThroughTest, TheMenuFigureIdlesAtItsPointAndItsWalkEndsBeforeTheRunBegins) {
    const auto report = Report("stage");
    ASSERT_EQ(Run(kClearTrack + "--input-script " + Script("menu_stage_walk.txt") + " --report " +
                  report.string()),
              0);
    std::vector<std::string> story;
    std::vector<std::string> extra;  // the extra figures' waypoints: "figure Kind@index"
    int startSounds = 0;             // the lead cat's start from the stage
    for (const auto& l : Lines(Read(report))) {
        const std::string e = l["event"];
        if (e == "sound" && l["name"] == "sfx_IntroT_StartRun") ++startSounds;
        if (e == "stage" && l.contains("figure")) {
            extra.push_back(l["figure"].get<std::string>() + " " + l["point"].get<std::string>() +
                            "@" + std::to_string(l["index"].get<int>()));
            continue;
        }
        if (e == "stage")
            story.push_back(l["what"] == "point" ? l["point"].get<std::string>() + "@" +
                                                       std::to_string(l["index"].get<int>())
                                                 : l["what"].get<std::string>());
        if (e == "state") story.push_back(l["name"].get<std::string>());
    }
    EXPECT_EQ(story, (std::vector<std::string>{"Idel@0", "IdelLoopRandomAnimation@1",
                                               "MoveAnimation@2", "VariableMove@3",
                                               "MoveTo@4", "intro-end",
                                               "Running", "Die", "Idel@0", "walk-back",
                                               "IdelLoopRandomAnimation@1",
                                               "walk-back-end"}));
    EXPECT_EQ(startSounds, 1);
    // Beside it, another character is built off stage, walks in to a clip, plays a random idle
    // in place and breathes, and walks off when the run starts; the guard appears at the back
    // after a moment. Back on the menu both come again.
    auto count = [&](const std::string& what) {
        return std::count(extra.begin(), extra.end(), what);
    };
    ASSERT_GE(extra.size(), 8u) << ::testing::PrintToString(extra);
    EXPECT_EQ(std::vector<std::string>(extra.begin(), extra.begin() + 4),
              (std::vector<std::string>{"extra CreateCharacter@0", "guard Create@0",
                                        "extra MoveAnimation@1", "guard Idel@1"}))
        << ::testing::PrintToString(extra);
    EXPECT_EQ(extra[4], "extra MoveRandomAnimation@2") << ::testing::PrintToString(extra);
    EXPECT_GE(count("extra Idel@3"), 1);
    EXPECT_EQ(count("extra MoveAnimation@4"), 1);  // one walk off, however many starts ask it
    EXPECT_EQ(count("extra CreateCharacter@0"), 2);
    EXPECT_EQ(count("guard Create@0"), 2);
}

const char* const kPlayScripts[] = {
    "board_kind_buy.txt",           "board_kind_shortfall.txt",
    "box_shop_daily_free.txt",
    "box_slot_countdown.txt",       "box_slot_open.txt",         "box_slot_ready.txt",
    "card_panel_celebration.txt",
    "character_choose_run.txt",     "character_outfit_run.txt",
    "character_panel_choose_upgrade.txt",
    "debug_keys_run.txt",
    "falling_run_revive.txt",
    "first_run_idle.txt",           "first_run_tutorial.txt",
    "first_session_card_bag.txt",   "first_session_few_ingredients.txt",
    "first_session_tutorial.txt",
    "jetpack_die_revive.txt",       "key_wheel_spin.txt",
    "kitchen_buy_missing.txt",      "kitchen_cook.txt",          "kitchen_feed.txt",
    "kitchen_level_road.txt",       "kitchen_orders.txt",
    "kitchen_recipe_book.txt",      "kitchen_serve.txt",
    "lanes_jump_roll.txt",          "limit_offer_buy.txt",       "limit_offer_refused.txt",
    "limit_offer_restart.txt",
    "menu_bubble_video.txt",
    "menu_free_video_ingredients.txt",
    "menu_rank_board.txt",
    "menu_stage_walk.txt",          "menu_start_city.txt",       "mine_cart_ride.txt",
    "outfit_run_results.txt",       "rate_us_stars.txt",         "realname_minor_curfew.txt",
    "realname_visitor_purchase.txt",
    "results_lottery.txt",
    "revive_without_gems.txt",
    "run_background_resume.txt",    "run_baskets.txt",           "run_baskets_kitchen.txt",
    "run_card_bag_results.txt",     "run_die_results_claim.txt", "run_double_score_results.txt",
    "run_magnet_jetpack.txt",       "run_mystery_box.txt",       "run_mystery_box_restart.txt",
    "run_pause_exit.txt",           "run_raft_over_water.txt",   "run_results_double.txt",
    "run_rival_gate.txt",           "run_rival_race.txt",
    "run_sections_from_track.txt",  "run_shark_puffer_revive.txt", "run_space_ride.txt",
    "run_spring_over_trains.txt",
    "run_staged_props.txt",          "run_start_offer.txt",
    "run_super_shoes.txt",          "run_to_fatal_hit.txt",      "run_ufo_boss.txt",
    "run_ufo_boss_revive.txt",      "run_wall.txt",              "score_wheel_run.txt",
    "screens_tour.txt",
    "settings_language.txt",        "settings_language_restart.txt",
    "settings_no_network.txt",      "settings_rename_minor.txt",
    "shop_gem_pack.txt",            "shop_gem_pack_restart.txt",
    "shop_screen_buy.txt",          "shop_upgrade_buy.txt",
    "sling_run.txt",                "sling_run_exit.txt"};

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptHeaderPlayThroughTest, ::testing::ValuesIn(kPlayScripts),
                         [](const auto& p) {
                             std::string name = p.param;
                             return name.substr(0, name.find('.'));
                         });

TEST_F(PlayThroughTest, EveryScriptUnderTestsPlayIsPlayedByItsHeader) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(GAME_SOURCE_DIR "/tests/play"))
        if (entry.path().extension() == ".txt") found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, std::vector<std::string>(std::begin(kPlayScripts), std::end(kPlayScripts)));
}

TEST_F(PlayThroughTest, AMoveTheRunnerCannotMakeFailsTheScript) {
    // Without clearTrack a new player's first run is held by the tutorial's zones, which wait for
    // swipes the script makes at other moments: the hit it waits to die of never comes, and the
    // run says so instead of ending well.
    EXPECT_EQ(Run("--input-script " + Script("lanes_jump_roll.txt")), 1);
    const auto early = data.parent_path() / (data.filename().string() + "-early.txt");
    // On the menu there is no run to swipe in, and no revive offer to answer.
    for (const char* text : {"on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\n"
                             "on screen FrontUI swipe left\n",
                             "on screen AgeScreen decline\n",
                             "on screen AgeScreen pickup coin 3\n"}) {
        std::filesystem::remove_all(data);
        std::ofstream(early) << text;
        EXPECT_EQ(Run("--input-script " + early.string()), 1) << text;
    }
    std::filesystem::remove(early);
}

TEST_F(PlayThroughTest, TheRankButtonShowsTheWeeksListOnceADayAndThePicturesFromTheirCache) {
    onlinetest::TestBackend backend("plinth", "0");
    backend.SetServerTime(1'767'787'200);  // Wednesday 2026-01-07
    struct Rival {
        const char* uid;
        int score;
        std::string picture;  // "" none
    };
    const Rival rivals[] = {{"r-a", 9000, "a.png"}, {"r-b", 7000, "b.png"}, {"r-c", 5000, ""},
                            {"r-d", 3000, "d.png"}, {"r-e", 1000, "e.png"}};
    for (const Rival& r : rivals) {
        nlohmann::ordered_json row = {{"playerName", std::string("Player ") + r.uid}};
        if (!r.picture.empty()) {
            backend.AddPicture(r.picture, onlinetest::TestBackend::SolidPng(16, 16, 200, 80, 40));
            row["picturlurl"] = backend.PictureUrl(r.picture);
        }
        backend.AddRankRow("1", "", r.uid, r.score, row);
    }
    // A rival whose picture address is no web address: it is not read from the device.
    backend.AddRankRow("1", "", "r-f", 500, {{"picturlurl", "/etc/hostname"}});
    const auto report = Report("rank");
    std::ostringstream args;
    args << "--set backendUrlA=" << backend.BaseA() << " --set backendUrlB=" << backend.BaseB()
         << " --set backendServiceUrl=" << backend.BaseC() << " --input-script "
         << Script("menu_rank_board.txt") << " --report " << report.string();
    ASSERT_EQ(Run(args.str()), 0);
    std::vector<nlohmann::json> boards;
    int listRequests = 0;
    for (const auto& l : Lines(Read(report))) {
        if (l["event"] == "leaderboard") boards.push_back(l);
        if (l["event"] == "request" && l["path"] == "/Gameappdata/getRankList") ++listRequests;
    }
    ASSERT_EQ(boards.size(), 2u) << "the board opened twice";
    EXPECT_EQ(boards[0]["source"], "server");
    EXPECT_EQ(boards[1]["source"], "cache") << "the second opening of the day reads the kept list";
    EXPECT_EQ(listRequests, 1);
    for (const auto& b : boards) {
        EXPECT_EQ(b["rows"], 7) << "six rivals and the player";
        EXPECT_EQ(b["rank"], 7) << "a new player with no score of the week comes last";
    }
    // Each picture was downloaded once: the second opening's rows read it from the cache.
    std::map<std::string, int> downloads;
    for (const std::string& path : backend.Paths())
        if (path.rfind("/pictures/", 0) == 0) ++downloads[path.substr(10)];
    EXPECT_EQ(downloads, (std::map<std::string, int>{{"a.png", 1}, {"b.png", 1}, {"d.png", 1},
                                                    {"e.png", 1}}));
    // Kept under the MD5 of their addresses, written whole (no temporary file left behind).
    std::set<std::string> kept, expected;
    for (const auto& e : std::filesystem::directory_iterator(data / "imgcache" / "img"))
        kept.insert(e.path().filename().string());
    for (const char* picture : {"a.png", "b.png", "d.png", "e.png"})
        expected.insert(engine::Md5Hex(backend.PictureUrl(picture)));
    EXPECT_EQ(kept, expected);
    EXPECT_TRUE(std::filesystem::exists(data / "Rank" / "allRank"));
    std::filesystem::remove(report);
}

TEST_F(PlayThroughTest, AgainstABackEndTheGameLogsInFetchesItsDataAndSubmitsTheWeeklyBest) {
    onlinetest::TestBackend backend("plinth", "0");
    backend.SetServerTime(1'767'787'200);  // Wednesday 2026-01-07
    const auto report = Report("online");
    std::ostringstream args;
    args << "--set backendUrlA=" << backend.BaseA() << " --set backendUrlB=" << backend.BaseB()
         << " --set backendServiceUrl=" << backend.BaseC() << " " << kClearTrack
         << "--input-script " << Script("run_to_fatal_hit.txt") << " --report " << report.string();
    ASSERT_EQ(Run(args.str()), 0);
    std::map<std::string, int> answered;  // path to the requests answered with status 1
    int bestScore = 0;
    for (const auto& l : Lines(Read(report))) {
        if (l["event"] == "request" && l["answered"] == true &&
            (l["status"] == 1 || l["path"] == "/api/index/gettime"))
            ++answered[l["path"].get<std::string>()];
        if (l["event"] == "error") {
            const std::string text = l["text"];
            EXPECT_EQ(text.find("no answer"), std::string::npos) << text;
            EXPECT_EQ(text.find("server crashed"), std::string::npos) << text;
        }
        if (l["event"] == "exit") bestScore = l["bestScore"];
    }
    EXPECT_EQ(answered["/Gameuser/myid"], 1);
    EXPECT_GE(answered["/Gameappdata/hcommit"], 2) << "the player row and the run record";
    EXPECT_EQ(answered["/Gameappdata/hgetall"], 2) << "the player row's and the cloud save's";
    EXPECT_GE(answered["/api/Email/getMultiEmailInfo"], 1);
    EXPECT_EQ(answered["/api/index/gettime"], 1);
    EXPECT_EQ(answered["/Gameappdata/setRankList"], 1);
    const auto rows = backend.Data("AURun");
    ASSERT_EQ(rows.size(), 1u) << "the player row was uploaded";
    const std::string uid = rows.begin()->first;
    EXPECT_EQ(backend.Table("1", "202602").at(uid), bestScore);
    EXPECT_GT(bestScore, 0);
    // The cloud save found no copy and uploaded the device's, under the same player.
    EXPECT_EQ(backend.Data("AUGameData").count(uid), 1u);
    std::filesystem::remove(report);
}

TEST_F(PlayThroughTest, AWeeklyBestTheBoardRefusedIsKeptPendingAndResentAtTheNextResults) {
    onlinetest::TestBackend backend("plinth", "0");
    backend.SetServerTime(1'767'787'200);  // Wednesday 2026-01-07
    backend.FailWith(onlinetest::TestBackend::Fault::WrongStatus, "/Gameappdata/setRankList");
    std::ostringstream online;
    online << "--set backendUrlA=" << backend.BaseA() << " --set backendUrlB=" << backend.BaseB()
           << " --set backendServiceUrl=" << backend.BaseC();
    struct Outcome {
        std::vector<int> scoreStatuses;  // the weekly score replies' envelope status
        int bestScore = -1, weekBest = -1;
    };
    auto play = [&](const std::string& script, const std::string& name) {
        const auto report = Report(name);
        EXPECT_EQ(Run(online.str() + " " + kClearTrack + "--input-script " + script + " --report " +
                      report.string()),
                  0);
        Outcome o;
        for (const auto& l : Lines(Read(report))) {
            if (l["event"] == "request" && l["path"] == "/Gameappdata/setRankList")
                o.scoreStatuses.push_back(l["status"].is_null() ? -1 : l["status"].get<int>());
            if (l["event"] == "exit") {
                o.bestScore = l["bestScore"];
                o.weekBest = l["weekBest"];
            }
        }
        std::filesystem::remove(report);
        return o;
    };
    const Outcome first = play(Script("run_to_fatal_hit.txt"), "refused");
    EXPECT_EQ(first.scoreStatuses, (std::vector<int>{0}));
    EXPECT_GT(first.bestScore, 0) << "the player's own best is kept";
    EXPECT_EQ(first.weekBest, 0) << "the board never got it";
    EXPECT_TRUE(backend.Table("1", "202602").empty());

    // The next start (no age gate) plays another run to the results: the pending best goes again.
    backend.ClearFaults();
    const auto again = data.parent_path() / (data.filename().string() + "-again.txt");
    std::ofstream(again) << "on screen FrontUI none\nafter 3 tap GoBtn\non state Running none\n"
                            "after 2 hit fatal Train\non state Die none\n"
                            "on screen SaveMePopup none\nafter 2 tap CancelBtn\n";
    const Outcome second = play(again.string(), "resent");
    std::filesystem::remove(again);
    ASSERT_FALSE(second.scoreStatuses.empty());
    for (int status : second.scoreStatuses)
        EXPECT_EQ(status, 1);
    const auto table = backend.Table("1", "202602");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_GE(table.begin()->second, first.bestScore);
    EXPECT_EQ(table.begin()->second, second.weekBest);
    EXPECT_EQ(second.weekBest, second.bestScore);
}

TEST_F(PlayThroughTest, WithoutAddressesNoRequestGoesOutAndEachIsReportedOffline) {
    const auto report = Report("offline");
    ASSERT_EQ(Run(kClearTrack + "--input-script " + Script("run_to_fatal_hit.txt") + " --report " +
                  report.string()),
              0);
    int offline = 0;
    for (const auto& l : Lines(Read(report))) {
        // No back end is reached: nothing reads as a request that went out.
        EXPECT_NE(l["event"], "request") << l.dump();
        if (l["event"] != "offline-request") continue;
        ++offline;
        EXPECT_TRUE(l["path"].is_string()) << l.dump();
    }
    // The login from the main menu is still asked for, and said to have stayed on the device.
    EXPECT_GT(offline, 0);
    std::filesystem::remove(report);
}

TEST_F(PlayThroughTest, ADamagedSaveFileGivesBackTheLastGoodSaveNotANewProfile) {
    const auto first = Report("first");
    ASSERT_EQ(Run(kClearTrack + "--input-script " + Script("run_to_fatal_hit.txt") + " --report " +
                  first.string()),
              0);
    const nlohmann::json played = Lines(Read(first)).back();
    ASSERT_GT(played["bestScore"].get<int>(), 0);
    ASSERT_GT(played["coins"].get<int>(), 0);
    const std::string save = Read(data / "localdata");
    const std::string backup = Read(data / "localdata.bak");
    ASSERT_EQ(backup, save);
    struct Mutation {
        const char* name;
        std::function<std::string(std::string)> make;
    };
    auto flip = [](size_t at) {
        return [at](std::string b) {
            b.at(std::min(at, b.size() - 1)) ^= 0x20;
            return b;
        };
    };
    const Mutation mutations[] = {
        {"a flipped digest length", flip(1)},
        {"a flipped digest byte", flip(10)},
        {"a flipped payload length", flip(25)},
        {"a flipped record", flip(200)},
        {"a flipped last byte", flip(1u << 20)},
        {"cut in half", [](std::string b) { return b.substr(0, b.size() / 2); }},
        {"emptied", [](std::string) { return std::string(); }},
    };
    for (const Mutation& m : mutations) {
        SCOPED_TRACE(m.name);
        std::filesystem::remove(data / "localdata.damaged");
        std::ofstream(data / "localdata", std::ios::binary) << m.make(save);
        std::ofstream(data / "localdata.bak", std::ios::binary) << backup;
        const auto again = Report("again");
        ASSERT_EQ(Run("--frames 200 --report " + again.string()), 0);
        const nlohmann::json loaded = Lines(Read(again)).back();
        EXPECT_EQ(loaded["bestScore"], played["bestScore"]);
        EXPECT_EQ(loaded["coins"], played["coins"]);
        EXPECT_EQ(Read(data / "localdata.damaged"), m.make(save));
        std::filesystem::remove(again);
    }
    std::filesystem::remove(first);
}

TEST_F(PlayThroughTest, PastTheTutorialTheBackKeyOnTheMenuQuitsAndSaves) {
    ASSERT_NO_FATAL_FAILURE(PassAgeGateWith({{"TutorialStep", 18}}));
    std::filesystem::remove(data / "localdata");
    const auto back = data.parent_path() / (data.filename().string() + "-back.txt");
    std::ofstream(back) << "on screen FrontUI none\nafter 1 back\n";
    const auto report = Report("back");
    ASSERT_EQ(Run("--input-script " + back.string() + " --report " + report.string()), 0);
    const auto lines = Lines(Read(report));
    std::vector<std::string> events;
    for (const auto& l : lines)
        if (l["event"] == "exit_request" || l["event"] == "exit") events.push_back(l["event"]);
    // The exit request ends the run at once (no grace after the script), saved.
    EXPECT_EQ(events, (std::vector<std::string>{"exit_request", "exit"}));
    EXPECT_EQ(lines.back()["frame"], lines[lines.size() - 2]["frame"]);
    EXPECT_TRUE(std::filesystem::exists(data / "localdata"));
    std::filesystem::remove(back);
    std::filesystem::remove(report);
}

// The app sent to the background during a run and brought back: the run waits behind the pause
// popup (no hit, no revive offer meanwhile) and goes on once the player continues it.
TEST_F(PlayThroughTest, ARunBroughtBackFromTheBackgroundWaitsBehindThePausePopup) {
    const auto report = Report("background");
    ASSERT_EQ(Run(kClearTrack + "--input-script " + Script("run_background_resume.txt") +
                  " --report " + report.string()),
              0);
    const Story story = StoryOf(report);
    EXPECT_EQ(story.steps, (std::vector<std::string>{"AgeScreen", "run-start", "background",
                                                     "foreground", "PausePopup", "SaveMePopup",
                                                     "run-end", "GameoverUI"}));
    EXPECT_EQ(story.runs, 1);
    std::filesystem::remove(report);
}

// Leaving a run through the pause popup is a game over of its own: no revive offer, the results,
// and one run in the profile, as a run ended by a fatal hit counts one.
TEST_F(PlayThroughTest, ARunLeftThroughThePausePopupCountsOnceAndShowsItsResults) {
    // The script passes the age gate and stores a step past the tutorial, where the pause popup
    // offers its exit.
    const auto report = Report("pause-exit");
    ASSERT_EQ(Run(kClearTrack + "--input-script " + Script("run_pause_exit.txt") + " --report " +
                  report.string()),
              0);
    const Story story = StoryOf(report);
    EXPECT_EQ(story.steps,
              (std::vector<std::string>{"AgeScreen", "run-start", "PausePopup", "run-end", "GameoverUI",
                                        "run-start", "SaveMePopup", "run-end", "GameoverUI"}));
    EXPECT_EQ(story.runs, 2);
    // The save keeps the count.
    const auto next = Report("pause-exit-next");
    ASSERT_EQ(Run("--seconds 2 --report " + next.string()), 0);
    const auto lines = Lines(Read(next));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["runs"], 2);
    std::filesystem::remove(report);
    std::filesystem::remove(next);
}

}  // namespace

TEST_F(PlayThroughTest, AKitchenDishCookedInOneSessionIsServedInTheNextOneAnHourLater) {
    // The kitchen phase of the tutorial with some ingredients from earlier runs.
    ASSERT_NO_FATAL_FAILURE(
        PassAgeGateWith({{"TutorialStep", 3}, {"IngredtCereal", 5}, {"IngredtMeat", 4}}));
    const auto cook = Report("cook");
    ASSERT_EQ(Run(kClearTrack + "--wall-clock 2026-03-14T09:30:00Z --input-script " +
                  Script("kitchen_cook.txt") + " --report " + cook.string()),
              0);
    std::vector<std::string> screens;
    for (const auto& l : Lines(Read(cook)))
        if (l["event"] == "screen") screens.push_back(l["name"].get<std::string>());
    EXPECT_NE(std::find(screens.begin(), screens.end(), "DinnerScreen"), screens.end());
    int exp = -1;
    {
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(store.GetInt("CCFoodId", -1), 0);  // the first dish cooks
        EXPECT_EQ(store.GetInt("PlateOp", 0), 0);
        EXPECT_EQ(store.GetInt("TutorialStep", 0), 10);
        EXPECT_EQ(store.GetInt("IngredtCereal", 0), 3);  // its recipe: two cereal, one meat
        EXPECT_EQ(store.GetInt("IngredtMeat", 0), 3);
        exp = store.GetInt("PExp", 0);
    }
    const auto serve = Report("serve");
    ASSERT_EQ(Run(kClearTrack + "--wall-clock 2026-03-14T10:30:00Z --input-script " +
                  Script("kitchen_serve.txt") + " --report " + serve.string()),
              0);
    {
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(store.GetInt("CCFoodId", 0), -1);  // served: the plate is empty again
        EXPECT_EQ(store.GetInt("PlateOp", 1), 0);
        EXPECT_GT(store.GetInt("PExp", 0), exp);
        // Served (step 12); the level-up tip it brought ended the kitchen's tutorial.
        EXPECT_EQ(store.GetInt("TutorialStep", 0), 13);
    }
    std::filesystem::remove(cook);
    std::filesystem::remove(serve);
}

TEST_F(PlayThroughTest, RunBasketsAreCountedIntoTheKitchenStockAndCookedAndServedFromIt) {
    const auto run = Report("basket-run");
    ASSERT_EQ(Run(kClearTrack + "--seed 3 --wall-clock 2026-03-14T09:30:00Z --input-script " +
                  Script("run_baskets_kitchen.txt") + " --report " + run.string()),
              0);
    int baskets = 0, paid = 0, exitCoins = -1;
    std::vector<std::string> screens;
    for (const auto& l : Lines(Read(run))) {
        if (l["event"] == "pickup" && l["kind"] == "basket") ++baskets;
        if (l["event"] == "payout") paid += l["coins"].get<int>();
        if (l["event"] == "exit") exitCoins = l["coins"].get<int>();
        if (l["event"] == "screen") screens.push_back(l["name"].get<std::string>());
        EXPECT_NE(l["event"], "error") << l.dump();
    }
    // The two touched by the script and those the runner ran into on the track.
    EXPECT_GT(baskets, 2);
    // Outside the kitchen's tutorial the dish's price is paid in full.
    const int price = FirstDishPrice();
    ASSERT_GT(price, 0);
    ASSERT_GE(paid, price);
    EXPECT_EQ(exitCoins, paid - price);
    const std::vector<std::string> order = {"IngameUI", "SaveMePopup", "GameoverUI", "FrontUI",
                                            "DinnerScreen"};
    auto at = screens.begin();
    for (const std::string& name : order) {
        at = std::find(at, screens.end(), name);
        ASSERT_NE(at, screens.end()) << name << " after the one before it";
    }
    const std::vector<std::string> kinds = {"Cereal", "Meat",    "Vegetable",
                                            "Dairy",  "Seafood", "Egg"};
    // The first dish's recipe: two cereal, one meat.
    const std::map<std::string, int> recipe = {{"Cereal", 2}, {"Meat", 1}};
    std::map<std::string, int> stock;
    {
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        int caught = 0;
        for (const std::string& k : kinds) {
            const int ofKind = store.GetInt("OnceRunIngredient" + k, 0);
            caught += ofKind;
            const auto cost = recipe.find(k);
            const int used = cost == recipe.end() ? 0 : cost->second;
            ASSERT_GE(ofKind, used) << k << ": the run caught enough for the dish";
            // A new player's stock is the run's catch, less what the dish took.
            stock[k] = store.GetInt("Ingredt" + k, 0);
            EXPECT_EQ(stock[k], ofKind - used) << k;
        }
        EXPECT_EQ(caught, baskets) << "one ingredient per basket, each counted once";
        EXPECT_EQ(store.GetInt("CCFoodId", -1), 0);  // the first dish cooks
    }
    // An hour later, in a new session, the dish is served; the stock stays as it was.
    const auto serve = Report("basket-serve");
    ASSERT_EQ(Run(kClearTrack + "--wall-clock 2026-03-14T10:30:00Z --input-script " +
                  Script("kitchen_serve.txt") + " --report " + serve.string()),
              0);
    {
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(store.GetInt("CCFoodId", 0), -1);
        EXPECT_GT(store.GetInt("PExp", 0), 0);
        for (const std::string& k : kinds)
            EXPECT_EQ(store.GetInt("Ingredt" + k, 0), stock[k]) << k;
    }
    std::filesystem::remove(run);
    std::filesystem::remove(serve);
}

TEST_F(PlayThroughTest, ANewPlayersFirstSessionGetsThroughTheKitchenToASecondRunWhateverTheRunBrought) {
    // The first run picks up a card bag (which starts the kitchen's tutorial) and no food, or a
    // single basket: both too few ingredients for the tutorial's dish (two cereal, one meat).
    // What the bag and the run brought in coins is the track's: the kitchen charges the dish's
    // price when the player can pay it and gives it otherwise.
    const int price = TutorialDishPrice();
    ASSERT_GT(price, 0);
    struct Case {
        const char* script;
        int baskets;
    };
    for (const Case& c : {Case{"first_session_card_bag.txt", 0},
                          Case{"first_session_few_ingredients.txt", 1}}) {
        SCOPED_TRACE(c.script);
        std::filesystem::remove_all(data);
        const auto report = Report("first");
        // Exit 0: every tap of the script found its control shown and uncovered, the second
        // run's start button included.
        ASSERT_EQ(Run(kClearTrack + "--seed 3 --input-script " + Script(c.script) + " --report " +
                      report.string()),
                  0);
        int runs = 0, baskets = 0, paid = 0, cardCoins = 0, exitCoins = -1;
        std::vector<std::string> screens;
        for (const auto& l : Lines(Read(report))) {
            const std::string e = l["event"];
            if (e == "run-start") ++runs;
            if (e == "pickup" && l["kind"] == "basket") ++baskets;
            if (e == "payout") paid += l["coins"].get<int>();
            if (e == "card-bag") cardCoins += l["coins"].get<int>();
            if (e == "exit") exitCoins = l["coins"].get<int>();
            if (e == "screen") screens.push_back(l["name"].get<std::string>());
            EXPECT_NE(e, "error") << l.dump();
        }
        EXPECT_EQ(baskets, c.baskets);
        EXPECT_EQ(runs, 2);
        const std::vector<std::string> order = {"GameoverUI", "FrontUI", "DinnerScreen",
                                                "FrontUI", "IngameUI"};
        auto at = screens.begin();
        for (const std::string& name : order) {
            at = std::find(at, screens.end(), name);
            ASSERT_NE(at, screens.end()) << name << " after the one before it";
        }
        // A new player holds only what the run paid and the bag gave. The tutorial's dish takes
        // exactly its price from a player who can pay it; one who cannot is charged nothing.
        const int held = paid + cardCoins;
        EXPECT_EQ(exitCoins, held < price ? held : held - price) << "held " << held;
        {
            engine::PrefStore store(data / "prefs.sqlite");
            ASSERT_TRUE(store.IsOpen());
            EXPECT_EQ(store.GetInt("TutorialStep", 0), 13);  // the kitchen's tutorial is done
            EXPECT_EQ(store.GetInt("CCFoodId", 0), -1);      // its dish was served
            EXPECT_GT(store.GetInt("PExp", 0), 0);
            for (const char* k : {"Cereal", "Meat"})
                EXPECT_EQ(store.GetInt(std::string("Ingredt") + k, 0), 0) << k;
        }
        // After a restart the start button is free at once.
        const auto again = data.parent_path() / (data.filename().string() + "-again.txt");
        std::ofstream(again) << "on screen FrontUI none\nafter 1 tap GoBtn\non state Running none\n"
                                "after 1 none\n";
        const auto next = Report("again");
        ASSERT_EQ(Run(kClearTrack + "--input-script " + again.string() + " --report " +
                      next.string()),
                  0);
        int nextRuns = 0;
        for (const auto& l : Lines(Read(next))) nextRuns += l["event"] == "run-start";
        EXPECT_EQ(nextRuns, 1);
        std::filesystem::remove(report);
        std::filesystem::remove(next);
        std::filesystem::remove(again);
    }
}

TEST_F(PlayThroughTest, ABoxEarnedWhileEveryBoxSlotIsTakenIsKeptAsItsFood) {
    // Past the tutorial, all four box slots taken, 2 food carried over from earlier runs.
    ASSERT_NO_FATAL_FAILURE(PassAgeGateWith({{"TutorialStep", 20},
                                             {"FoodBasketPickNum", 2},
                                             {"BOXSTATE0", 1},
                                             {"BOXSTATE1", 1},
                                             {"BOXSTATE2", 1},
                                             {"BOXSTATE3", 1}}));
    std::filesystem::remove(data / "localdata");
    const auto script = data.parent_path() / (data.filename().string() + "-boxes.txt");
    std::ofstream(script) << "on screen FrontUI none\nafter 2 tap GoBtn\non state Running none\n"
                             "after 1 pickup basket\nafter 1 pickup basket\nafter 1 pickup basket\n"
                             "after 1 hit fatal Train\non state Die none\n"
                             "on screen SaveMePopup none\nafter 2 tap CancelBtn\n"
                             "on screen GameoverUI none\nafter 8 tap ClaimBtn\n"
                             "on screen FrontUI none\nafter 1 none\n";
    const auto report = Report("boxes");
    ASSERT_EQ(Run(kClearTrack + "--input-script " + script.string() + " --report " +
                  report.string()),
              0);
    int baskets = 0;
    for (const auto& l : Lines(Read(report)))
        if (l["event"] == "pickup" && l["kind"] == "basket") ++baskets;
    ASSERT_EQ(baskets, 3);  // with the 2 carried over, food for a box of 3 and 2 more
    engine::PrefStore store(data / "prefs.sqlite");
    ASSERT_TRUE(store.IsOpen());
    // No slot was free: the box's food is kept, none of it used up, for the next results.
    EXPECT_EQ(store.GetInt("FoodBasketPickNum", 0), 2 + baskets);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(store.GetInt("BOXSTATE" + std::to_string(i), 0), 1);
    EXPECT_EQ(store.GetInt("GameoverBoxType", 0), 0);  // the kind waits for the box
    std::filesystem::remove(script);
    std::filesystem::remove(report);
}

// The system may end the app at any moment after goods are credited (here with SIGKILL, which
// nothing can catch): what was credited is on disk already, not only after the menu's save.
TEST_F(PlayThroughTest, GoodsCreditedOnTheResultsSurviveAKillBeforeTheMenuSaves) {
    const std::string toRun =
        "on screen AgeScreen tap UIRoot/Screens/AgeScreen/Pad/Key2\n"
        "tap UIRoot/Screens/AgeScreen/Pad/Key0\ntap UIRoot/Screens/AgeScreen/OkBtn\n"
        "on screen FrontUI none\nafter 3 tap UIRoot/Screens/FrontUI/GoBtn\n"
        "on state Running none\n";
    const std::string crash =
        "after 1 hit fatal Train\non state Die none\non screen SaveMePopup none\n"
        "after 2 tap CancelBtn\n";
    const std::string toResults = crash + "on screen GameoverUI none\n";
    // What the killed run's report says it credited.
    struct Credited {
        int payable = -1, paid = 0, baskets = 0, cardCoins = 0, cardGems = 0;
        bool exited = false;
    };
    using Check = std::function<void(const Credited&, const nlohmann::json& next)>;
    const Check coins = [](const Credited& k, const nlohmann::json& next) {
        EXPECT_GE(k.payable, 37);
        EXPECT_GE(k.paid, k.payable) << "the coins were paid before the kill";
        EXPECT_EQ(next["coins"].get<int>(), k.paid);
    };
    struct Case {
        std::string name;
        std::string args;
        std::string script;
        Check check;
    };
    const std::vector<Case> cases = {
        {"claim", "",
         toRun + "after 1 pickup coin 37\n" + toResults +
             "after 5 tap UIRoot/Screens/GameoverUI/Panel/ClaimBtn\nafter 0.1 kill\n",
         [&](const Credited& k, const nlohmann::json& next) {
             coins(k, next);
             EXPECT_EQ(k.paid, k.payable);
         }},
        {"double", "--set desktopRewardedVideo=true ",
         toRun + "after 1 pickup coin 37\n" + toResults +
             "after 5 tap UIRoot/Screens/GameoverUI/Panel/DoubleBtn\n"
             "on screen ReminderVideoPopup tap UIRoot/Popups/ReminderVideoPopup/Window/WatchBtn\n"
             "after 2 tap UIRoot/TipLayer/ClaimReward/Window/ClaimBtn\nafter 0.1 kill\n",
         [&](const Credited& k, const nlohmann::json& next) {
             coins(k, next);
             EXPECT_EQ(k.paid, 2 * k.payable);
         }},
        // The baskets' ingredients are credited as the results show, before any claim.
        {"baskets", "--seed 3 ",
         toRun + "after 1 pickup basket\nafter 1 pickup basket\n" + toResults + "after 1 kill\n",
         [&](const Credited& k, const nlohmann::json&) {
             EXPECT_GT(k.baskets, 0);
             engine::PrefStore store(data / "prefs.sqlite");
             ASSERT_TRUE(store.IsOpen());
             int stock = 0;
             for (const char* kind : {"Cereal", "Meat", "Vegetable", "Dairy", "Seafood", "Egg"})
                 stock += store.GetInt(std::string("Ingredt") + kind, 0);
             EXPECT_EQ(stock, k.baskets) << "one ingredient per basket in the kitchen's stock";
         }},
        // A card bag opened before the results: its card and the spent bag are kept together.
        {"cardbag", "--seed 3 ",
         toRun + "after 1 pickup cardBag\n" + crash + "on screen OpenCardPopup none\n" +
             "after 1.5 tap UIRoot/Popups/OpenCardPopup/OpenArea\nafter 1 kill\n",
         [&](const Credited& k, const nlohmann::json& next) {
             EXPECT_EQ(next["coins"].get<int>(), k.cardCoins);
             EXPECT_EQ(next["gems"].get<int>(), 5 + k.cardGems);  // a new player's and the card's
             engine::PrefStore store(data / "prefs.sqlite");
             ASSERT_TRUE(store.IsOpen());
             EXPECT_EQ(store.GetInt("CardBagCCardBag3", 0), 0) << "the bag is not in stock again";
         }},
    };
    const std::filesystem::path base = data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data = base / c.name;
        std::filesystem::create_directories(data);
        const auto script = base / (c.name + ".txt");
        std::ofstream(script) << c.script;
        const auto report = Report("killed");
        const int status = Run(kClearTrack + c.args + "--input-script " + script.string() +
                               " --report " + report.string());
        // Killed by the signal: the shell reports it as 128 + the signal's number.
        EXPECT_TRUE(status == 128 + SIGKILL || status == -1) << status;
        Credited k;
        for (const auto& l : Lines(Read(report))) {
            if (l["event"] == "run-end") k.payable = l["payout"].get<int>();
            if (l["event"] == "payout") k.paid += l["coins"].get<int>();
            if (l["event"] == "pickup" && l["kind"] == "basket") ++k.baskets;
            if (l["event"] == "card-bag") {
                k.cardCoins += l["coins"].get<int>();
                k.cardGems += l["gems"].get<int>();
            }
            if (l["event"] == "exit") k.exited = true;
        }
        EXPECT_FALSE(k.exited) << "no orderly exit saved anything";
        // The next start reads back what was credited.
        const auto next = Report("next");
        ASSERT_EQ(Run("--seconds 2 --report " + next.string()), 0);
        const auto lines = Lines(Read(next));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back()["event"], "exit");
        c.check(k, lines.back());
        std::filesystem::remove(report);
        std::filesystem::remove(next);
        std::filesystem::remove(script);
    }
    data = base;
}

// A back end that checks the signed requests' stamps against its clock accepts every one of
// them: on a first start (no server time stored yet) and on a later start, whose stored server
// time is days old, the stamp is this start's server time, fetched before the first of them.
TEST_F(PlayThroughTest, SignedRequestsCarryThisStartsServerTimeAndABackEndCheckingItAcceptsThem) {
    onlinetest::TestBackend backend("plinth", "0");
    const int64_t wednesday = 1'767'787'200;  // 2026-01-07 12:00 UTC
    backend.SetServerTime(wednesday);
    backend.RequireFreshStamps(120);
    std::ostringstream online;
    online << "--set backendUrlA=" << backend.BaseA() << " --set backendUrlB=" << backend.BaseB()
           << " --set backendServiceUrl=" << backend.BaseC() << " " << kClearTrack;
    const std::vector<std::string> signedPaths = {"/Gameappdata/hcommit", "/Gameappdata/hgetall",
                                                  "/Gameappdata/setRankList"};
    auto play = [&](const std::string& args, const std::string& name) {
        const auto report = Report(name);
        EXPECT_EQ(Run(online.str() + args + " --report " + report.string()), 0);
        std::map<std::string, std::vector<int>> statuses;  // signed path to its replies' status
        for (const auto& l : Lines(Read(report)))
            if (l["event"] == "request")
                for (const std::string& p : signedPaths)
                    if (l["path"] == p)
                        statuses[p].push_back(l["status"].is_null() ? -1 : l["status"].get<int>());
        std::filesystem::remove(report);
        return statuses;
    };
    const auto first = play("--wall-clock 2026-01-07T12:00:00Z --input-script " +
                                Script("run_to_fatal_hit.txt"),
                            "first");
    for (const std::string& p : signedPaths) {
        ASSERT_FALSE(first.count(p) == 0) << p << " was sent";
        for (int status : first.at(p))
            EXPECT_EQ(status, 1) << p;
    }
    ASSERT_EQ(backend.Data("AURun").size(), 1u) << "the player row was accepted";
    const std::string uid = backend.Data("AURun").begin()->first;
    ASSERT_EQ(backend.Table("1", "202602").count(uid), 1u) << "the weekly best was accepted";

    // Three days later: the stored server time is three days old.
    backend.SetServerTime(wednesday + 3 * 86400);
    const auto again = data.parent_path() / (data.filename().string() + "-again.txt");
    std::ofstream(again) << "on screen FrontUI none\nafter 3 tap GoBtn\non state Running none\n"
                            "after 30 hit fatal Train\non state Die none\n"
                            "on screen SaveMePopup none\nafter 2 tap CancelBtn\n"
                            "on screen GameoverUI none\nafter 3 none\n";
    const auto second = play("--wall-clock 2026-01-10T12:00:00Z --input-script " + again.string(),
                             "second");
    std::filesystem::remove(again);
    ASSERT_FALSE(second.count("/Gameappdata/hcommit") == 0);
    for (const auto& [path, list] : second)
        for (int status : list)
            EXPECT_EQ(status, 1) << path;
}

// A best earned on a first start without the back end (no week known yet) is kept with the date
// of its run: at the next start, online in the same week, it goes to that week's table.
TEST_F(PlayThroughTest, AnOfflineBestWithNoWeekKnownGoesToItsRunsWeekOnceOnline) {
    const auto offline = Report("offline-best");
    ASSERT_EQ(Run(kClearTrack + "--wall-clock 2026-01-06T10:00:00Z --input-script " +
                  Script("run_to_fatal_hit.txt") + " --report " + offline.string()),
              0);
    int best = -1, weekBest = -1;
    for (const auto& l : Lines(Read(offline)))
        if (l["event"] == "exit") {
            best = l["bestScore"];
            weekBest = l["weekBest"];
        }
    std::filesystem::remove(offline);
    ASSERT_GT(best, 0);
    EXPECT_EQ(weekBest, 0) << "no board took it";

    // The next day, online: a shorter run to the results sends the pending best first.
    onlinetest::TestBackend backend("plinth", "0");
    backend.SetServerTime(1'767'787'200);  // Wednesday 2026-01-07 12:00 UTC
    const auto again = data.parent_path() / (data.filename().string() + "-short.txt");
    std::ofstream(again) << "on screen FrontUI none\nafter 3 tap GoBtn\non state Running none\n"
                            "after 0.2 hit fatal Train\non state Die none\n"
                            "on screen SaveMePopup none\nafter 2 tap CancelBtn\n"
                            "on screen GameoverUI none\nafter 2 none\n";
    const auto online = Report("online-best");
    std::ostringstream args;
    args << "--set backendUrlA=" << backend.BaseA() << " --set backendUrlB=" << backend.BaseB()
         << " --set backendServiceUrl=" << backend.BaseC() << " " << kClearTrack
         << "--wall-clock 2026-01-07T12:00:00Z --input-script " << again.string() << " --report "
         << online.string();
    ASSERT_EQ(Run(args.str()), 0);
    std::filesystem::remove(again);
    int onlineWeekBest = -1;
    for (const auto& l : Lines(Read(online)))
        if (l["event"] == "exit") onlineWeekBest = l["weekBest"];
    std::filesystem::remove(online);
    const auto rows = backend.Data("AURun");
    ASSERT_EQ(rows.size(), 1u);
    const auto table = backend.Table("1", "202602");
    ASSERT_EQ(table.count(rows.begin()->first), 1u) << "the offline best reached its week";
    EXPECT_EQ(table.at(rows.begin()->first), best);
    EXPECT_EQ(onlineWeekBest, best);
}

TEST_F(PlayThroughTest, ANewPlayersFirstRunFollowsTheTutorialsHintsToItsEnd) {
    // On the real track: the tutorial piece's zones hold the run at each obstacle.
    const auto report = Report("tutorial");
    ASSERT_EQ(Run("--input-script " + Script("first_run_tutorial.txt") + " --report " +
                  report.string()),
              0);
    std::vector<std::string> story;
    bool completed = false, fatalBeforeEnd = false, basket = false;
    int guardAppear = 0;
    std::set<std::string> guardCopies;
    for (const auto& l : Lines(Read(report))) {
        const std::string e = l["event"];
        if (e == "tutorial" && l.contains("waits"))
            story.push_back(l["zone"].get<std::string>() + " waits " +
                            l["waits"].get<std::string>());
        if (e == "tutorial" && l.contains("swipe"))
            story.push_back("swipe " + l["swipe"].get<std::string>());
        if (e == "move") story.push_back("move " + l["action"].get<std::string>());
        if (e == "tutorial" && l.contains("completed")) {
            story.push_back("completed");
            completed = true;
        }
        if (e == "fatal-hit" && !completed) fatalBeforeEnd = true;
        if (e == "pickup" && l["kind"] == "basket") basket = true;
        if (e == "guard" && l["what"] == "appear") ++guardAppear;
        if (e == "guard" && l["what"] == "copy") guardCopies.insert(l["move"].get<std::string>());
    }
    // The wrong swipe first (left while the hand shows up) moves nothing; each shown swipe makes
    // its move and ends its hold; the last zone completes the tutorial.
    EXPECT_EQ(story, (std::vector<std::string>{
                         "TutorialJump waits up", "move jump", "swipe up",
                         "TutorialRoll waits down", "move roll", "swipe down",
                         "TutorialDodge waits left", "move left", "swipe left",
                         "TutorialBasket waits right", "move right", "swipe right",
                         "completed"}));
    EXPECT_FALSE(fatalBeforeEnd) << "no obstacle of the tutorial piece ended the run";
    EXPECT_TRUE(basket) << "the swipe right took the basket";
    EXPECT_EQ(guardAppear, 1);
    EXPECT_EQ(guardCopies, (std::set<std::string>{"jump", "roll", "left", "right"}));
    {
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(store.GetInt("TutorialStep", 0), 2);
        // Set to 1 at the tutorial's end, then 2 by the run's death.
        EXPECT_EQ(store.GetInt("IsNewPlayerStatus", 0), 2);
        // The saved profile says the tutorial is done even without the stored step.
        store.SetInt("TutorialStep", 0);
        ASSERT_TRUE(store.Save());
    }
    const auto again = data.parent_path() / (data.filename().string() + "-again.txt");
    std::ofstream(again) << "on screen FrontUI none\nafter 3 tap GoBtn\non state Running none\n"
                            "after 8 none\n";
    const auto second = Report("tutorial-again");
    ASSERT_EQ(Run("--input-script " + again.string() + " --report " + second.string()), 0);
    std::filesystem::remove(again);
    int tutorialLines = 0, runStarts = 0;
    for (const auto& l : Lines(Read(second))) {
        tutorialLines += l["event"] == "tutorial";
        runStarts += l["event"] == "run-start";
    }
    EXPECT_EQ(runStarts, 1);
    EXPECT_EQ(tutorialLines, 0) << "a second run lays no tutorial piece";
    std::filesystem::remove(report);
    std::filesystem::remove(second);
}

TEST_F(PlayThroughTest, ANewPlayerWhoDoesNothingIsStillHeldAtTheFirstZoneThirtySecondsLater) {
    const auto report = Report("idle");
    ASSERT_EQ(
        Run("--input-script " + Script("first_run_idle.txt") + " --report " + report.string()), 0);
    int waits = 0, resumed = 0, ends = 0;
    double heldAt = -1;
    std::string lastState;
    nlohmann::json exit;
    for (const auto& l : Lines(Read(report))) {
        const std::string e = l["event"];
        if (e == "tutorial" && l.contains("waits")) {
            ++waits;
            EXPECT_EQ(l["zone"], "TutorialJump");
            EXPECT_EQ(l["waits"], "up");
            heldAt = l["t"];
        }
        if (e == "tutorial" && l.contains("swipe")) ++resumed;
        if (e == "fatal-hit" || e == "run-end") ++ends;
        if (e == "screen" && l["name"] == "PausePopup") ++ends;  // the back key paused nothing
        if (e == "state") lastState = l["name"];
        if (e == "exit") exit = l;
    }
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(lastState, "Running");
    ASSERT_FALSE(exit.is_null());
    // The game clock stood still from the hold on, while 30 s of frames went by.
    EXPECT_DOUBLE_EQ(exit["t"].get<double>(), heldAt);
    EXPECT_GT(exit["frame"].get<int>(), 30 * 60);
    EXPECT_EQ(exit["runs"], 0);
    std::filesystem::remove(report);
}

TEST_F(PlayThroughTest, ANewPlayerMeetsTheTutorialHandThenTheLevelUpTipThatEndsTheKitchensTutorial) {
    // The first session's kitchen: the hand leads through cooking and serving; the dish's
    // experience passes level 3, which opens a dish, so the level-up tip names it; its button
    // closes it, and the bottom bar's hand then leads home.
    const auto report = Report("level-up");
    ASSERT_EQ(Run(kClearTrack + "--seed 3 --input-script " + Script("first_session_card_bag.txt") +
                  " --report " + report.string()),
              0);
    std::vector<std::string> seen;  // "+Mode" shown, "-Mode" closed
    int level = 0;
    bool opens = false;
    for (const auto& l : Lines(Read(report))) {
        if (l["event"] != "tip") continue;
        const std::string mode = l["mode"];
        seen.push_back((l["shown"].get<bool>() ? "+" : "-") + mode);
        if (mode == "UnlockTip" && l["shown"].get<bool>()) {
            level = l["level"].get<int>();
            opens = l["opens"].get<bool>();
        }
    }
    const std::vector<std::string> order = {"+TutorialHandTip", "+DinnerFoodTip", "+UnlockTip",
                                            "-UnlockTip", "+TutorialHandTip"};
    auto at = seen.begin();
    for (const std::string& step : order) {
        at = std::find(at, seen.end(), step);
        ASSERT_NE(at, seen.end()) << step << " after the one before it";
        ++at;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "+UnlockTip"), 1);  // once per level
    EXPECT_EQ(level, 3);
    EXPECT_TRUE(opens);
    std::filesystem::remove(report);
}
// The box slots in play: a run wins a box into slot 0, the card tab shows it, a tap on the slot
// opens its tips and their start sets its countdown; a later start past the countdown finds the
// box ready, and a tap opens it: its goods are credited once, and the save shows the slot
// empty only together with them.
TEST_F(PlayThroughTest, AWonBoxCountsDownOnItsSlotAndALaterStartOpensItOnce) {
    auto story = [](const std::vector<nlohmann::json>& lines) {
        std::vector<std::string> out;
        for (const auto& l : lines) {
            const std::string e = l["event"];
            if (e == "screen") {
                const std::string name = l["name"];
                if (name == "CardOpenScreen" || name == "CardTipsPopup" || name == "OpenCard")
                    out.push_back(name);
            }
            if (e == "symbol-box") out.push_back("box slot " + std::to_string(l["slot"].get<int>()));
            if (e == "error") ADD_FAILURE() << l["text"];
        }
        return out;
    };
    auto exitCoins = [](const std::vector<nlohmann::json>& lines) {
        return lines.back()["coins"].get<int>();
    };
    const auto first = Report("box-countdown");
    ASSERT_EQ(Run(kClearTrack + "--set debugTutorialStep=18 --seed 3 --wall-clock " +
                  "2026-03-14T09:30:00Z --input-script " + Script("box_slot_countdown.txt") +
                  " --report " + first.string()),
              0);
    const auto firstLines = Lines(Read(first));
    EXPECT_EQ(story(firstLines), (std::vector<std::string>{"CardOpenScreen", "CardTipsPopup"}));
    {
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(store.GetInt("BOXSTATE0", 0), 3);  // counting down
        EXPECT_EQ(store.GetInt("GetFirstBoxTimes0", 0), 1);
    }
    // A minute later the first box's 90 s are not over: the slot still counts down.
    const auto early = Report("box-early");
    ASSERT_EQ(Run("--wall-clock 2026-03-14T09:30:40Z --frames 120 --report " + early.string()), 0);
    {
        engine::PrefStore store(data / "prefs.sqlite");
        EXPECT_EQ(store.GetInt("BOXSTATE0", 0), 3);
    }
    const auto ready = Report("box-ready");
    ASSERT_EQ(Run("--wall-clock 2026-03-14T10:30:00Z --input-script " +
                  Script("box_slot_ready.txt") + " --report " + ready.string()),
              0);
    const auto readyLines = Lines(Read(ready));
    EXPECT_EQ(story(readyLines),
              (std::vector<std::string>{"CardOpenScreen", "box slot 0", "OpenCard"}));
    int boxCoins = -1;
    for (const auto& l : readyLines)
        if (l["event"] == "symbol-box") {
            EXPECT_EQ(l["kind"], "BoxBagNormal");
            EXPECT_EQ(l["items"], 3);
            boxCoins = l["coins"];
        }
    ASSERT_GE(boxCoins, 0);
    EXPECT_EQ(exitCoins(readyLines), exitCoins(firstLines) + boxCoins);
    {
        engine::PrefStore store(data / "prefs.sqlite");
        EXPECT_EQ(store.GetInt("BOXSTATE0", 3), 0);  // emptied, with the goods saved
    }
    // Started again, the opened box gives nothing more.
    const auto again = Report("box-again");
    ASSERT_EQ(Run("--wall-clock 2026-03-14T11:00:00Z --frames 200 --report " + again.string()),
              0);
    const auto againLines = Lines(Read(again));
    EXPECT_TRUE(story(againLines).empty());
    EXPECT_EQ(exitCoins(againLines), exitCoins(readyLines));
    for (const auto& p : {first, early, ready, again}) std::filesystem::remove(p);
}

// The tutorial's first box: the start on its tips makes it ready at once, and the slot opens it.
TEST_F(PlayThroughTest, TheTutorialsFirstBoxIsReadyAtOnceAndOpensFromItsSlot) {
    const auto report = Report("box-tutorial");
    ASSERT_EQ(Run(kClearTrack + "--set debugTutorialStep=13 --seed 3 --input-script " +
                  Script("box_slot_open.txt") + " --report " + report.string()),
              0);
    int opened = 0;
    std::vector<std::string> boxSounds;  // the box's entry and opening
    for (const auto& l : Lines(Read(report))) {
        if (l["event"] == "sound" &&
            (l["name"] == "box_into" || l["name"] == "sfx_ui_character_prop_levelmax"))
            boxSounds.push_back(l["name"]);
        if (l["event"] == "symbol-box") {
            ++opened;
            EXPECT_EQ(l["slot"], 0);
            EXPECT_GT(l["coins"].get<int>() + l["gems"].get<int>() + l["symbols"].get<int>(), 0);
        }
        if (l["event"] == "error") ADD_FAILURE() << l["text"];
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(boxSounds,
              (std::vector<std::string>{"box_into", "sfx_ui_character_prop_levelmax"}));
    engine::PrefStore store(data / "prefs.sqlite");
    ASSERT_TRUE(store.IsOpen());
    EXPECT_EQ(store.GetInt("BOXSTATE0", 3), 0);
    EXPECT_EQ(store.GetInt("TutorialStep", 0), 16);  // on to the character tab
    std::filesystem::remove(report);
}

// The free daily card bag: taken once on a day (the day is stored), not offered again that day,
// offered again the next day.
TEST_F(PlayThroughTest, TheFreeDailyCardBagIsTakenOncePerDay) {
    struct Day {
        const char* clock;
        int exitCode;    // 1: the free bag's button is not there to tap
        int bags;        // free bags opened
        int storedDay;   // the day of the year stored as the last free bag's
    };
    // The server day is the UTC time less seven hours: 03-14 09:30 and 20:00 are day 73.
    const Day days[] = {{"2026-03-14T09:30:00Z", 0, 1, 73},
                        {"2026-03-14T20:00:00Z", 1, 0, 73},
                        {"2026-03-15T09:30:00Z", 0, 1, 74}};
    // Later starts: the same taps without the first start's age gate.
    const auto later = data.parent_path() / (data.filename().string() + "-daily.txt");
    std::ofstream(later) << "on screen FrontUI none\n"
                            "after 2 tap UIRoot/BottomBar/Tabs/CardBtn\n"
                            "on screen CardOpenScreen none\n"
                            "after 1 tap UIRoot/Screens/CardOpenScreen/CardBags/Daily/FreeBtn\n"
                            "on screen OpenCardPopup none\n"
                            "after 1.5 tap UIRoot/Popups/OpenCardPopup/OpenArea\n"
                            "after 6 tap UIRoot/Popups/OpenCardPopup/Buttons/CloseBtn\n"
                            "after 1 none\n";
    bool firstStart = true;
    for (const Day& d : days) {
        SCOPED_TRACE(d.clock);
        const auto report = Report("daily-free");
        const std::string script = firstStart ? Script("box_shop_daily_free.txt") : later.string();
        firstStart = false;
        EXPECT_EQ(Run(std::string("--set debugTutorialStep=18 --wall-clock ") + d.clock +
                      " --input-script " + script + " --report " + report.string()),
                  d.exitCode);
        int bags = 0;
        for (const auto& l : Lines(Read(report)))
            if (l["event"] == "card-bag" && l["kind"] == "CardBagDailyFree") {
                ++bags;
                EXPECT_EQ(l["cards"], 1);
            }
        EXPECT_EQ(bags, d.bags);
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(store.GetInt("GetDailyFreeCardDayTime", 0), d.storedDay);
        EXPECT_EQ(store.GetInt("CardBagCCardBagDailyFree", 0), 0);  // opened, not kept
        std::filesystem::remove(report);
    }
    std::filesystem::remove(later);
}
// A card's panel and a celebration over it, in the assembled game: the celebration's button
// returns to the panel (shown again), whose close button returns to the menu with no popup.
TEST_F(PlayThroughTest, TheCardPanelAndItsCelebrationOpenAndCloseByTheirButtons) {
    const auto report = Report("card-panel");
    ASSERT_EQ(Run("--set debugCardPanel=Kittri --set debugCelebration=Kittri --input-script " +
                  Script("card_panel_celebration.txt") + " --report " + report.string()),
              0);
    std::vector<std::string> screens;
    for (const auto& l : Lines(Read(report)))
        if (l["event"] == "screen") screens.push_back(l["name"].get<std::string>());
    EXPECT_EQ(screens, (std::vector<std::string>{"AgeScreen", "FrontUI", "CharacterCardPanelPopup",
                                                 "CelebrationPopup", "CharacterCardPanelPopup"}));
    std::filesystem::remove(report);
}

// Sign-in against a back end's clock: without the server time no day is offered; the first
// day's award is claimed once that day (the ladder then offers no claim), and the next server
// day gives the second day's award. Coins and the claimed-day count are checked in the save.
TEST_F(PlayThroughTest, SignInClaimsDayOneOnceThenDayTwoOnTheNextServerDay) {
    ASSERT_NO_FATAL_FAILURE(PassAgeGateWith({{"TutorialStep", 21}}));
    const auto game = nlohmann::json::parse(
        Read(std::filesystem::path(GAME_SOURCE_DIR) / "resources/Data/GlobalData.json"));
    const auto& days = game["components"][0]["fields"]["dailySignRewards"];
    ASSERT_GE(days.size(), 2u);
    auto coinsOf = [&](size_t day) {
        int n = 0;
        for (const auto& a : days[day]["dailyLandingAwards"])
            if (a["type"] == "Coins") n += a["Amount"].get<int>();
        return n;
    };
    ASSERT_GT(coinsOf(0), 0) << "the first day is expected to pay coins";
    struct Step {
        const char* name;
        int64_t serverTime;  // 0: no back end answers
        bool claimOffered;   // the script finds the claim button
        int claimedDays;     // "DailyReward_continuedays" after the session
        int coinsGained;
    };
    constexpr int64_t kWednesday = 1'767'787'200;  // 2026-01-07 12:00 UTC
    const Step steps[] = {
        {"no server time", 0, false, 0, 0},
        {"first day", kWednesday, true, 1, coinsOf(0)},
        {"same day again", kWednesday + 3600, false, 1, 0},
        {"next day", kWednesday + 86400, true, 2, coinsOf(1)},
    };
    // The menu's sign-in button opens the ladder; the day that is due is claimed (a day already
    // claimed shows no claim button, and the script stops there), and the claim display taken.
    const auto script = data.parent_path() / (data.filename().string() + "-sign-in.txt");
    std::ofstream(script) << "on screen FrontUI none\n"
                             "after 2 tap MainBtn\n"  // the side list opens first
                             "after 1 tap SignInBtn\n"
                             "on screen DailyRewardsPopup none\n"
                             "after 1 tap ClaimBtn\n"
                             "after 1 tap ClaimBtn\n"
                             "after 1 tap CloseBtn\n"
                             "after 1 none\n";
    int coins = -1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        std::optional<onlinetest::TestBackend> backend;
        std::ostringstream args;
        if (step.serverTime != 0) {
            backend.emplace("plinth", "0");
            backend->SetServerTime(step.serverTime);
            args << "--set backendUrlA=" << backend->BaseA()
                 << " --set backendUrlB=" << backend->BaseB()
                 << " --set backendServiceUrl=" << backend->BaseC();
        } else {
            args << "--set backendUrlA=http://127.0.0.1:9 --set backendUrlB=http://127.0.0.1:9"
                 << " --set backendServiceUrl=http://127.0.0.1:9";
        }
        const auto report = Report("sign-in");
        // Later starts would meet the menu's own subscription offer over the sign-in button.
        args << " --set autoSubscribePopup=false --set menuSalePopups=false --input-script "
             << script.string()
             << " --report " << report.string();
        const int rc = Run(args.str());
        int exitCoins = -1;
        bool noClaimButton = false;
        std::string errors;
        for (const auto& l : Lines(Read(report))) {
            if (l["event"] == "exit") exitCoins = l["coins"];
            if (l["event"] != "error") continue;
            const std::string text = l["text"];
            errors += text + "\n";
            if (text.find("no control 'ClaimBtn'") != std::string::npos) noClaimButton = true;
        }
        SCOPED_TRACE(errors);
        EXPECT_EQ(rc == 0, step.claimOffered);
        EXPECT_EQ(noClaimButton, !step.claimOffered);
        {
            engine::PrefStore store(data / "prefs.sqlite");
            ASSERT_TRUE(store.IsOpen());
            EXPECT_EQ(store.GetInt("DailyReward_continuedays", -1), step.claimedDays);
        }
        ASSERT_GE(exitCoins, 0);
        if (coins >= 0) {
            EXPECT_EQ(exitCoins - coins, step.coinsGained);
        }
        coins = exitCoins;
        std::filesystem::remove(report);
    }
    std::filesystem::remove(script);
}

// A run completes a daily task (the day's jump task, one jump short before the run); the
// missions popup's claim then pays its coins once: reopened, it offers no claim.
TEST_F(PlayThroughTest, ARunCompletesADailyTaskWhoseClaimInTheMissionsPopupPaysOnce) {
    const auto game = nlohmann::json::parse(
        Read(std::filesystem::path(GAME_SOURCE_DIR) / "resources/Data/GlobalData.json"));
    const auto& tasks = game["components"][0]["fields"]["dailyTaskDataList"];
    // A new player's first day offers the tasks from the first; the second is the jump task.
    ASSERT_GE(tasks.size(), 2u);
    ASSERT_EQ(tasks[1]["type"], "Jump");
    ASSERT_EQ(tasks[1]["rewardType"], "Money");
    ASSERT_EQ(tasks[1]["rewardId"], "Coin");
    const int goal = tasks[1]["completeCount"];
    const int reward = tasks[1]["rewardCount"];
    const auto clock = [](int minute) {
        return std::string("--wall-clock 2026-03-14T09:") + (minute < 10 ? "0" : "") +
               std::to_string(minute) + ":00Z ";
    };
    {
        const auto age = data.parent_path() / (data.filename().string() + "-age.txt");
        std::ofstream(age) << "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\n"
                              "on screen FrontUI none\nafter 1 none\n";
        ASSERT_EQ(Run(clock(0) + "--input-script " + age.string()), 0);
        std::filesystem::remove(age);
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(store.GetString("DayTskIdx", "").substr(0, 3), "0,1");
        store.SetInt("TutorialStep", 21);
        store.SetInt("TaskJump1", goal - 1);
        ASSERT_TRUE(store.Save());
    }
    auto play = [&](const std::string& name, int minute, const std::string& text, int& coins) {
        const auto script = data.parent_path() / (data.filename().string() + "-" + name + ".txt");
        std::ofstream(script) << text;
        const auto report = Report(name);
        const int rc = Run(kClearTrack + clock(minute) +
                           "--set autoSubscribePopup=false --set menuSalePopups=false " +
                           "--input-script " + script.string() + " --report " + report.string());
        std::string errors;
        for (const auto& l : Lines(Read(report))) {
            if (l["event"] == "exit") coins = l["coins"];
            if (l["event"] == "error") errors += l["text"].get<std::string>() + "\n";
        }
        std::filesystem::remove(script);
        std::filesystem::remove(report);
        return std::make_pair(rc, errors);
    };
    int afterRun = -1;
    const auto run = play("run", 10,
                          "on screen FrontUI none\nafter 3 tap GoBtn\non state Running none\n"
                          "after 6 swipe up\nafter 2 hit fatal Train\n"
                          "on state Die none\non screen SaveMePopup none\nafter 2 tap CancelBtn\n"
                          "on screen GameoverUI none\n"
                          "after 5 tap UIRoot/Screens/GameoverUI/Panel/ClaimBtn\n"
                          "on screen FrontUI none\nafter 1 none\n",
                          afterRun);
    ASSERT_EQ(run.first, 0) << run.second;
    {
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        EXPECT_GE(store.GetInt("TaskJump1", 0), goal) << "the run's jump completes the task";
    }
    const std::string claim =
        "on screen FrontUI none\nafter 3 tap TaskBtn\non screen TaskPopup none\n"
        "after 1 tap ClaimBtn\nafter 1 tap CloseBtn\nafter 1 none\n";
    int afterClaim = -1;
    const auto first = play("claim", 20, claim, afterClaim);
    ASSERT_EQ(first.first, 0) << first.second;
    EXPECT_EQ(afterClaim - afterRun, reward);
    int afterAgain = -1;
    // With nothing left to claim the menu's side list is closed: its toggle opens it first.
    const std::string claimAgain =
        "on screen FrontUI none\nafter 2 tap MainBtn\nafter 1 tap TaskBtn\n"
        "on screen TaskPopup none\nafter 1 tap ClaimBtn\nafter 1 tap CloseBtn\nafter 1 none\n";
    const auto again = play("again", 30, claimAgain, afterAgain);
    EXPECT_NE(again.first, 0);
    EXPECT_NE(again.second.find("no control 'ClaimBtn'"), std::string::npos) << again.second;
    EXPECT_EQ(afterAgain, afterClaim) << "a claimed task pays once";
}

// The dinner orders and the gold plate in the assembled game: after a run's dish was cooked and
// served, the first order's dish is ready on the first plate at once, the gold plate is bought
// for its gems and takes the second order; an hour later both dishes are dragged to the
// character's mouth and eaten. The save shows each step.
TEST_F(PlayThroughTest, TwoDinnerOrdersOnBothPlatesAreFedToTheCharacterAnHourLater) {
    const auto run = Report("orders-run");
    ASSERT_EQ(Run(kClearTrack + "--seed 3 --wall-clock 2026-03-14T09:30:00Z --input-script " +
                  Script("run_baskets_kitchen.txt") + " --report " + run.string()),
              0);
    const auto serve = Report("orders-serve");
    ASSERT_EQ(Run(kClearTrack + "--wall-clock 2026-03-14T10:30:00Z --input-script " +
                  Script("kitchen_serve.txt") + " --report " + serve.string()),
              0);
    auto gemsAtExit = [](const std::filesystem::path& report) {
        int gems = -1;
        for (const auto& l : Lines(Read(report)))
            if (l["event"] == "exit") gems = l["gems"].get<int>();
        return gems;
    };
    const int gemsBefore = gemsAtExit(serve);
    ASSERT_GE(gemsBefore, 0);
    const auto orders = Report("orders-make");
    ASSERT_EQ(Run("--wall-clock 2026-03-14T10:40:00Z --input-script " + Script("kitchen_orders.txt") +
                  " --report " + orders.string()),
              0);
    int exp = 0;
    {
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(store.GetInt("HasGoldPlate", 0), 1);
        // Both orders' dishes wait uncovered, one on each plate.
        EXPECT_GE(store.GetInt("CCFoodId", -1), 0);
        EXPECT_GE(store.GetInt("CCFoodId_Glod", -1), 0);
        EXPECT_EQ(store.GetInt("PlateOp", 0), 1);
        EXPECT_EQ(store.GetInt("PlateOp_Glod", 0), 1);
        // Each slot keeps when its order was made (the script's two orders, at 10:40 and after)
        // and names its next dish.
        for (const char* slot : {"DinnerMissionItem1", "DinnerMissionItem2"}) {
            EXPECT_FALSE(store.GetString(slot, "").empty()) << slot;
            const int64_t made = std::stoll(store.GetString(std::string(slot) + "Time", "0"));
            EXPECT_GE(made, 1773484800) << slot;
            EXPECT_LT(made, 1773484800 + 60) << slot;
        }
        exp = store.GetInt("PExp", 0);
    }
    // The plate's 50 gems, of the 60 the script gave.
    EXPECT_EQ(gemsAtExit(orders), gemsBefore + 60 - 50);
    const auto feed = Report("orders-feed");
    ASSERT_EQ(Run("--wall-clock 2026-03-14T11:40:00Z --input-script " + Script("kitchen_feed.txt") +
                  " --report " + feed.string()),
              0);
    int drags = 0;
    for (const auto& l : Lines(Read(feed)))
        if (l["event"] == "drag") ++drags;
    EXPECT_EQ(drags, 2);
    {
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(store.GetInt("CCFoodId", 0), -1);
        EXPECT_EQ(store.GetInt("CCFoodId_Glod", 0), -1);
        EXPECT_EQ(store.GetInt("PlateOp", 1), 0);
        EXPECT_EQ(store.GetInt("PlateOp_Glod", 1), 0);
        EXPECT_EQ(store.GetString("FoodCTime_Glod", "x"), "0");
        EXPECT_GT(store.GetInt("PExp", 0), exp);
        EXPECT_EQ(store.GetInt("HasGoldPlate", 0), 1);  // bought for good
    }
    for (const auto& r : {run, serve, orders, feed}) std::filesystem::remove(r);
}
