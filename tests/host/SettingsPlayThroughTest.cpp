// The settings popup in the assembled game, played headless: the chosen language outlives a
// restart, the age gate's minors cannot rename, and the online buttons tell a player without a
// back end so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"
#include "host/PlayScript.h"

namespace {

using Lines = std::vector<nlohmann::json>;

std::string Script(const std::string& name) {
    return std::string(GAME_SOURCE_DIR) + "/tests/play/" + name;
}

// The result holds pointers into `lines`, in report order, so the report has to outlive it:
// callers keep the report in a named local and never pass a temporary. A line without an "event"
// key reads as empty text instead of throwing.
std::vector<const nlohmann::json*> Events(const Lines& lines, const std::string& event) {
    std::vector<const nlohmann::json*> out;
    for (const auto& l : lines)
        if (l.value("event", "") == event) out.push_back(&l);
    return out;
}

// Takes the last exit event. A run that reported no exit, or an exit without a language, yields
// empty text, so the caller's comparison fails instead of dereferencing nothing.
std::string ExitLanguage(const Lines& lines) {
    auto exits = Events(lines, "exit");
    return exits.empty() ? std::string() : exits.back()->value("language", "");
}

class SettingsPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    SettingsPlayThroughTest() : HeadlessHostTest("settings-") {}
    void SetUp() override {
        HeadlessHostTest::SetUp();
        // A parameterised case's name holds "/": one folder, not a folder inside another.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // For example "OnlyAPlayerOldEnoughCanRename/twenty" becomes
        // "OnlyAPlayerOldEnoughCanRename-twenty".
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id keeps test programs running side by side apart, and the test name does
        // the same for cases within one process. Two runs inside one test share the folder, which
        // is what the restart tests rely on.
        data = std::filesystem::temp_directory_path() /
               ("settings-" + std::to_string(::getpid()) + "-" + name);
        // Process ids come round again, so a folder of the same name may be left from an earlier
        // run, with its stored choices. Removing a folder that does not exist is not an error.
        std::filesystem::remove_all(data);
    }
};

TEST_F(SettingsPlayThroughTest, EnglishChosenInTheSettingsIsStillEnglishAfterARestart) {
    const Lines first = RunForReport("--input-script " + Script("settings_language.txt"), "first");
    auto chosen = Events(first, "language");
    // This must be an ASSERT: the next line indexes the first element, which an empty list does
    // not have.
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ((*chosen[0])["language"], "English");
    EXPECT_EQ(ExitLanguage(first), "English");

    // The same data folder, started again: nothing is chosen, and the game is English.
    const Lines second =
        RunForReport("--input-script " + Script("settings_language_restart.txt"), "second");
    // With no choice reported in the second run, the English at its exit can have come from the
    // stored data alone.
    EXPECT_TRUE(Events(second, "language").empty());
    EXPECT_EQ(ExitLanguage(second), "English");
}

// The counterpart of the restart test: it shows that English is not simply what a fresh folder
// starts with. The two digits enter the age 20.
TEST_F(SettingsPlayThroughTest, AFreshPlayerWhoChoosesNothingKeepsTheLaunchLanguage) {
    const Lines lines = PlayFresh(
        "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\non screen FrontUI none\n"
        "after 1 none\n",
        "");
    EXPECT_EQ(ExitLanguage(lines), "Chinese(Simplified)");
}

struct RenameCase {
    const char* name;
    const char* firstDigit;
    const char* secondDigit;
    bool typed;                   // the name field took the text
    std::optional<bool> renamed;  // the ended rename's outcome; none when no edit ended
};

class RenameByAgeTest : public SettingsPlayThroughTest,
                        public ::testing::WithParamInterface<RenameCase> {};

// The two digit keys enter the age, then the script types into the name field and closes the
// popup. Both the attempt to type and the ended edit are read from the report, so no game state is
// touched directly.
TEST_P(RenameByAgeTest, OnlyAPlayerOldEnoughCanRename) {
    const RenameCase& c = GetParam();
    const std::string script = std::string("on screen AgeScreen tap ") + c.firstDigit + "\ntap " +
                               c.secondDigit +
                               "\ntap OkBtn\non screen FrontUI none\nafter 2 tap SettingBtn\n"
                               "on screen SettingsPopup none\nafter 1 type NameInput Rascal\n"
                               "after 1 tap CloseBtn\nafter 1 none\n";
    const Lines lines = PlayFresh(script, "");
    auto typed = Events(lines, "type");
    // One "type" event is expected at each of the ages, also where the field refuses the text; its
    // "typed" value tells the two outcomes apart.
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ((*typed[0])["typed"], c.typed);
    auto renamed = Events(lines, "rename");
    // This asks whether an outcome is given, not whether it is true. A case with `renamed` set to
    // false would still enter here and expect one event with "stored" false.
    if (c.renamed) {
        ASSERT_EQ(renamed.size(), 1u);
        EXPECT_EQ((*renamed[0])["stored"], *c.renamed);
    } else {
        EXPECT_TRUE(renamed.empty());
    }
}

// Fourteen is the highest refused age: the popup's own tests let a player of fifteen rename. Where
// the field stays locked no edit can end, so those rows expect no rename event at all.
INSTANTIATE_TEST_SUITE_P(Ages, RenameByAgeTest,
                         ::testing::Values(RenameCase{"ten", "Key1", "Key0", false, std::nullopt},
                                           RenameCase{"fourteen", "Key1", "Key4", false,
                                                      std::nullopt},
                                           RenameCase{"twenty", "Key2", "Key0", true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Plays the script file itself where the cases above build their text in place, so a change to
// that file which unlocks the field shows up here.
TEST_F(SettingsPlayThroughTest, TheMinorsScriptFindsTheNameFieldLocked) {
    const Lines lines = RunForReport("--input-script " + Script("settings_rename_minor.txt"));
    auto typed = Events(lines, "type");
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ((*typed[0])["typed"], false);
    EXPECT_TRUE(Events(lines, "rename").empty());
}

struct BackEndCase {
    const char* name;
    const char* args;
};

class NoBackEndTest : public SettingsPlayThroughTest,
                      public ::testing::WithParamInterface<BackEndCase> {};

// Finds two frames in the report: the first showing of the notice, and the first return to the
// settings after it. With the notice at frame 260 and the settings back at 350, the difference is
// the expected 90.
TEST_P(NoBackEndTest, TheAccountButtonShowsTheNoNetworkPopupForASecondAndAHalf) {
    const Lines lines = RunForReport(std::string(GetParam().args) + " --input-script " +
                                     Script("settings_no_network.txt"));
    int shownAt = -1;
    int backAt = -1;
    for (const auto& l : lines) {
        if (l.value("event", "") != "screen") continue;
        if (l["name"] == "NoNetworkPopup" && shownAt < 0) shownAt = l["frame"];
        // The settings were already reported once when they opened, before the notice. Requiring
        // `shownAt` first skips that event, and `backAt < 0` keeps the earliest return.
        if (l["name"] == "SettingsPopup" && shownAt >= 0 && backAt < 0) backAt = l["frame"];
    }
    // Without this stop both values would still be -1, and their difference of 0 would hide that
    // the notice never came up. If it showed but never closed, `backAt` stays -1 and the check
    // below fails.
    ASSERT_GE(shownAt, 0) << "the no-network popup never showed";
    // It closes itself 1.5 s (90 frames of the fixed step) after it showed.
    EXPECT_EQ(backAt - shownAt, 90);
}

INSTANTIATE_TEST_SUITE_P(
    BackEnds, NoBackEndTest,
    ::testing::Values(BackEndCase{"down", "--set backendUrlA=http://127.0.0.1:9 "
                                          "--set backendUrlB=http://127.0.0.1:9"},
                      BackEndCase{"not_set", ""}),
    [](const auto& p) { return std::string(p.param.name); });

// From a new player's menu: the settings (the sound switched when `toggle`), then a run with a
// jump and a lane change, which play the runner's sounds.
std::string SoundScript(bool toggle) {
    // The optional tap sits between the popup's opening and its closing, since the sound button
    // belongs to the popup. The steps after it are the same for both values, so the two runs
    // differ in the switch alone.
    return std::string("on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\n"
                       "on screen FrontUI none\nafter 2 tap SettingBtn\n"
                       "on screen SettingsPopup none\n") +
           (toggle ? "after 1 tap SoundBtn\n" : "") +
           "after 1 tap CloseBtn\nafter 1 tap GoBtn\non state Running none\n"
           "after 1 swipe up\nafter 1 swipe left\nafter 1 none\n";
}

// The sounds that started in the run (after the settings closed).
int SoundsInTheRun(const Lines& lines) {
    // Counting starts at the first "IngameUI" screen event and does not stop again. Sounds
    // reported earlier, such as those of menu buttons, are left out, because they may come before
    // the switch is tapped.
    bool open = false;
    int n = 0;
    for (const auto& l : lines) {
        if (l.value("event", "") == "screen" && l["name"] == "IngameUI") open = true;
        if (open && l.value("event", "") == "sound") ++n;
    }
    return n;
}

struct SoundCase {
    const char* name;
    bool toggle;
    bool sounds;
};

class SoundSwitchTest : public SettingsPlayThroughTest,
                        public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundSwitchTest, TheSoundSwitchSilencesTheRunAndStaysSo) {
    const SoundCase& c = GetParam();
    const Lines first = PlayFresh(SoundScript(c.toggle), "--set clearTrack=true");
    // Compares whether there was any sound with the expected bool; the exact number does not
    // matter.
    EXPECT_EQ(SoundsInTheRun(first) > 0, c.sounds);
    // The next start in the same folder keeps the switch.
    const auto again = data.parent_path() / (data.filename().string() + "-again.txt");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game reads it. The script waits for the menu with no age keys, because the
    // first run already entered the age in this folder.
    std::ofstream(again) << "on screen FrontUI none\nafter 1 tap SettingBtn\n"
                            "on screen SettingsPopup none\nafter 1 tap CloseBtn\n"
                            "after 1 tap GoBtn\non state Running none\n"
                            "after 1 swipe up\nafter 1 none\n";
    const Lines second =
        RunForReport("--set clearTrack=true --input-script " + again.string(), "again");
    // The script lies beside the data folder and not in it, so it has to be removed by itself.
    std::filesystem::remove(again);
    EXPECT_EQ(SoundsInTheRun(second) > 0, c.sounds);
}

INSTANTIATE_TEST_SUITE_P(Switch, SoundSwitchTest,
                         ::testing::Values(SoundCase{"left_on", false, true},
                                           SoundCase{"switched_off", true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct TypeLineCase {
    const char* name;
    const char* line;
    const char* argument;  // nullptr: the line is refused
};

class TypeLineTest : public ::testing::TestWithParam<TypeLineCase> {};

// Needs no running game: one line goes straight to the parser. The expected argument is the field,
// a newline and the text; a script line holds no newline of its own, so the two parts cannot run
// together.
TEST_P(TypeLineTest, ParsesTheFieldAndTheRestOfTheLineAsText) {
    const TypeLineCase& c = GetParam();
    std::string error;
    auto script = host::ParseScript(c.line, error);
    if (c.argument == nullptr) {
        EXPECT_FALSE(script) << c.line;
        // The refusal has to come from the rule for "type"; a line turned down for another reason
        // would fail here.
        EXPECT_NE(error.find("'type' takes"), std::string::npos) << error;
        // A refused line has no script to look into, so the checks below must not run.
        return;
    }
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->size(), 1u);
    EXPECT_EQ((*script)[0].action, host::ScriptLine::Action::Type);
    EXPECT_EQ((*script)[0].argument, c.argument);
}

// Runs of blanks shrink to one, also inside the text: "NameInput  Big   Admin" gives the field
// "NameInput" and the text "Big Admin". The blank before a comment sign goes with the comment.
INSTANTIATE_TEST_SUITE_P(
    Lines, TypeLineTest,
    ::testing::Values(TypeLineCase{"one_word", "type NameInput Bolt", "NameInput\nBolt"},
                      TypeLineCase{"words_joined_by_one_blank",
                                   "on screen SettingsPopup type NameInput  Big   Admin",
                                   "NameInput\nBig Admin"},
                      TypeLineCase{"comment_cut", "type RedeemInput CODE42 # a gift",
                                   "RedeemInput\nCODE42"},
                      TypeLineCase{"no_text", "type NameInput", nullptr},
                      TypeLineCase{"nothing", "type", nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
