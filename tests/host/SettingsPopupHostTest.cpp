// The settings popup in the booted game: the language list re-labels the screens at once and is
// stored, the audio switches flip, store and reach the players, a rename needs an adult and
// passes the word filter, the logging code is a setting, and closing always re-labels.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BootedGameFixture.h"
#include "core/AudioPlayer.h"
#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/ui/Graphic.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/TipManager.h"
#include "social/SettingsPopup.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Self::PlayerPrefsSelfSelf;

// The overrides are filled in the constructor and the game boots later, in Open() or BootToMenu().
// A test can therefore still add a setting at the start of its body.
class SettingsPopupHostTest : public hosttest::BootedGameTest {
protected:
    SettingsPopupHostTest() : BootedGameTest("settingspopup-") { overrides = {"clearTrack=true"}; }
    // The language chosen here stays cached in the process; the next booted game reads its own.
    void TearDown() override {
        BootedGameTest::TearDown();
        LocalDB::locallanguagedirty = true;
    }

    // Boots to the menu in Chinese and opens the settings from the menu's button.
    SettingsPopup* Open() {
        BootToMenu();
        // A failed ASSERT inside BootToMenu() returns from that function alone, so it has to be
        // asked for here. Callers check the null result with an ASSERT of their own.
        if (HasFatalFailure()) return nullptr;
        // The stored language and the manager's current one are separate values, so both are set.
        // This comes before the popup opens, so that its first labels are Chinese whatever an
        // earlier test chose.
        LocalDB::UpdateLocalLanguage("Chinese(Simplified)");
        if (LanguageManager* lm = LanguageManager::Instance())
            lm->CurrentLanguage = "Chinese(Simplified)";
        // The script waits for the popup's screen before the instance is fetched.
        PlayLines("tap SettingBtn\non screen SettingsPopup none\n");
        return SettingsPopup::Instance();
    }
    // A missing child or text component gives a marker that holds the path, so a failed comparison
    // names the label that was not found instead of crashing.
    static std::string Label(const SettingsPopup& p, const std::string& path) {
        engine::Transform* t = p.transform().Find(path);
        engine::Text* text = t != nullptr ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text : "<no label " + path + ">";
    }
    // Reads the object's own switch and not that of its parents, so a child can count as shown
    // under a hidden parent. A path that is not found counts as not shown.
    static bool Shown(const SettingsPopup& p, const std::string& path) {
        engine::Transform* t = p.transform().Find(path);
        return t != nullptr && t->gameObject().activeSelf();
    }
};

TEST_F(SettingsPopupHostTest, EnglishFromTheListRelabelsThePopupAtOnceAndIsSaved) {
    SettingsPopup* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Label(*p, "Window/Title"), "设置");
    PlayLines("tap LanguageBtn\ntap English\n");
    Frames(1);
    // Not only once the popup closes: the open popup reads English now.
    EXPECT_EQ(Label(*p, "Window/Title"), "Settings");
    EXPECT_EQ(Label(*p, "Window/MusicBtn/Label"), "Music");
    EXPECT_EQ(LocalDB::GetLocalLanguage(), "English");
    ASSERT_NE(LanguageManager::Instance(), nullptr);
    EXPECT_EQ(LanguageManager::Instance()->CurrentLanguage, "English");
    // The language is held in three places: LocalDB's value, the manager's current language and
    // this stored key. Checking them one by one tells which of them a change missed.
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("locallanguage"), "English");
    // The stored language is what the next start reads (the two-start play-through shows it).
    PlayLines("tap DoneBtn\ntap CloseBtn\n");
    EXPECT_EQ(LocalDB::GetLocalLanguage(), "English");
}

struct ListCase {
    const char* name;
    const char* stored;
    const char* rowOn;  // the row whose toggle the list switches on; none: "" (no row carries it)
};

class LanguageListTest : public SettingsPopupHostTest,
                         public ::testing::WithParamInterface<ListCase> {};

// Clears the marks, stores a language, opens the list and reads back which toggles are on.
TEST_P(LanguageListTest, TheListMarksTheStoredLanguageRow) {
    SettingsPopup* p = Open();
    ASSERT_NE(p, nullptr);
    // Clearing the toggles first means that a mark found later was set by OnLanguage(). The
    // variant without notification matters: an ordinary change would call the toggle's listeners,
    // as if the player had picked a row.
    for (const auto& row : p->LanguageItem)
        if (row.Get() && row->languageToggle.Get()) row->languageToggle->SetIsOnWithoutNotify(false);
    LocalDB::UpdateLocalLanguage(GetParam().stored);
    p->OnLanguage();
    EXPECT_TRUE(Shown(*p, "LanguagePop"));
    std::string on;
    // The keys of all marked rows are joined, so two marked rows would give a longer text that
    // matches no expected value.
    for (const auto& row : p->LanguageItem)
        if (row.Get() && row->languageToggle.Get() && row->languageToggle->isOn())
            on += row->languageKey;
    EXPECT_EQ(on, GetParam().rowOn);
    // Marking the row chose nothing: the stored language stays.
    EXPECT_EQ(LocalDB::GetLocalLanguage(), GetParam().stored);
}

// French stands for a stored language that the list does not offer: no row may be marked, and the
// stored value must survive.
INSTANTIATE_TEST_SUITE_P(Stored, LanguageListTest,
                         ::testing::Values(ListCase{"english", "English", "English"},
                                           ListCase{"chinese", "Chinese(Simplified)",
                                                    "Chinese(Simplified)"},
                                           ListCase{"no_row", "French", ""}),
                         [](const auto& p) { return std::string(p.param.name); });

// Two closes are needed because the list lies over the popup: the first hides the list and leaves
// the popup current, the second closes the popup itself.
TEST_F(SettingsPopupHostTest, ClosingAlwaysRelabelsAndASecondCloseClosesThePopup) {
    SettingsPopup* p = Open();
    ASSERT_NE(p, nullptr);
    p->OnLanguage();
    // The language changes behind the popup's back: only the close's relabelling shows it.
    LocalDB::UpdateLocalLanguage("English");
    // Still the old title: storing a language does not touch the labels, so the change seen after
    // the close is the close's own work.
    EXPECT_EQ(Label(*p, "Window/Title"), "设置");
    p->OnClose();  // hides the list only
    EXPECT_FALSE(Shown(*p, "LanguagePop"));
    EXPECT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), "SettingsPopup");
    EXPECT_EQ(Label(*p, "Window/Title"), "Settings");
    p->OnClose();
    EXPECT_NE(UIScreenController::Instance()->GetCurrentPopupName(), "SettingsPopup");
}

// `flag` is a pointer because the cases are built before the game boots; the test has to read the
// live value after a tap, not a copy from that time. `key` is where the same switch is stored.
struct SwitchCase {
    const char* name;
    const char* button;
    bool* flag;
    const char* key;
};

class AudioSwitchTest : public SettingsPopupHostTest,
                        public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(AudioSwitchTest, ATapFlipsTheSwitchStoresItAndShowsIt) {
    const SwitchCase& c = GetParam();
    SettingsPopup* p = Open();
    ASSERT_NE(p, nullptr);
    const bool before = *c.flag;
    const std::string path = std::string("Window/") + c.button;
    // Two taps, there and back. The test works from either starting state and leaves the switch as
    // it found it, which matters because the flag outlives the test. Starting from on, the
    // expected values are off, then on.
    for (bool expected : {!before, before}) {
        PlayLines(std::string("tap ") + c.button + "\n");
        EXPECT_EQ(*c.flag, expected);
        // The fallback of -1 differs from both stored values, so a key that was never written
        // cannot pass for a stored 0.
        EXPECT_EQ(PlayerPrefsSelfSelf::GetInt(c.key, -1), expected ? 1 : 0);
        EXPECT_EQ(Shown(*p, path + "/On"), expected);
        EXPECT_EQ(Shown(*p, path + "/Off"), !expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, AudioSwitchTest,
                         ::testing::Values(SwitchCase{"music", "MusicBtn", &LocalDB::musicOn,
                                                      "MusicOn"},
                                           SwitchCase{"sound", "SoundBtn", &LocalDB::soundOn,
                                                      "SoundOn"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SettingsPopupHostTest, MusicOffStopsTheMenuMusicAndOnResumesIt) {
    SettingsPopup* p = Open();
    ASSERT_NE(p, nullptr);
    AudioPlayer* audio = AudioPlayer::Instance();
    ASSERT_NE(audio, nullptr);
    // The switch may be off when the test starts, and the checks below need music playing first.
    if (!LocalDB::musicOn) p->OnClickMusic();
    Frames(2);
    engine::AudioSource* music = audio->NewcurrentMusicAudioSource.Get();
    ASSERT_NE(music, nullptr) << "the menu asked for no music";
    ASSERT_TRUE(music->isPlaying());
    p->OnClickMusic();
    EXPECT_FALSE(LocalDB::musicOn);
    EXPECT_FALSE(music->isPlaying());
    p->OnClickMusic();
    Frames(2);
    EXPECT_TRUE(LocalDB::musicOn);
    // The source is fetched again, since resuming may put another one in its place. The null test
    // comes first in the same condition, so a missing source fails the check without being
    // dereferenced.
    EXPECT_TRUE(audio->NewcurrentMusicAudioSource.Get() != nullptr &&
                audio->NewcurrentMusicAudioSource->isPlaying());
}

struct RenameCase {
    const char* name;
    int age;
    const char* typed;
    std::optional<std::string> stored;  // the stored name after the edit; none: unchanged
    bool reshow = true;  // the popup shows again after the age is set (its lock follows it)
};

class RenameTest : public SettingsPopupHostTest,
                   public ::testing::WithParamInterface<RenameCase> {};

// Sets a known name and age, ends an edit by a direct call and compares the name in memory, in the
// store and in the field. All three must agree, also when the edit is refused and the old name
// comes back.
TEST_P(RenameTest, AnEndedEditStoresOnlyAnAdultsNewFilteredName) {
    const RenameCase& c = GetParam();
    SettingsPopup* p = Open();
    ASSERT_NE(p, nullptr);
    LocalDB::UpdatePlayerChangedName("Runner One");
    // The birth year is stored, not the age: counted from 2026, a player of 15 is entered as 2011
    // and one of 14 as 2012.
    LocalDB::UpdateUserBornYear(2026 - c.age);
    if (c.reshow) p->Show();  // the lock follows the age
    std::vector<std::pair<std::string, bool>> renamed;
    // The listener writes to a local by reference, so it is removed right after the edit, before
    // that local goes away.
    const auto token = SettingsPopup::OnRenamed.Add(
        [&](const std::string& n, bool stored) { renamed.emplace_back(n, stored); });
    p->OnNameEndEdit(c.typed);
    SettingsPopup::OnRenamed.Remove(token);
    const std::string expected = c.stored.value_or("Runner One");
    EXPECT_EQ(LocalDB::playerChangedName, expected);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("ChangeN"), expected);
    EXPECT_EQ(p->nameInputField->GetText(), expected);
    // A stored rename must be announced exactly once, with true. For a refused or unchanged name,
    // either no event or a single one with false is accepted.
    EXPECT_EQ(renamed.size() == 1 && renamed[0].second, c.stored.has_value());
    // The button follows the age when the popup is shown again. Without that it still stands as it
    // was at opening, which is what the stale case needs.
    EXPECT_EQ(Shown(*p, "Window/RenameBtn"), c.reshow ? c.age >= 15 : true);
}

// Blanks at the ends are cut before the comparison with the old name, so " Runner One " is no
// change. The mask has one star per character, not per byte: "Moderator" gives nine and the three
// characters of "管理员" give three.
INSTANTIATE_TEST_SUITE_P(
    Edits, RenameTest,
    ::testing::Values(RenameCase{"adult_new_name_trimmed", 20, "  Bolt  ", "Bolt"},
                      RenameCase{"adult_blank_keeps_the_old", 20, "   ", std::nullopt},
                      RenameCase{"adult_same_name_not_again", 20, " Runner One ", std::nullopt},
                      RenameCase{"adult_listed_word_masked", 20, "Max Moderator", "Max *********"},
                      RenameCase{"adult_chinese_word_masked", 20, "超级管理员", "超级***"},
                      RenameCase{"fifteen_may_rename", 15, "Bolt", "Bolt"},
                      RenameCase{"fourteen_refused", 14, "Bolt", std::nullopt},
                      RenameCase{"ten_refused", 10, "Bolt", std::nullopt},
                      // A field still unlocked from an adult's showing: the age decides.
                      RenameCase{"ten_with_a_stale_unlocked_field", 10, "Bolt", std::nullopt,
                                 false}),
    [](const auto& p) { return std::string(p.param.name); });

// The text goes in through the input field here, not by a direct call, so the field's own handlers
// are covered too. The five letters of "Admin" become five stars, and "Big" stays.
TEST_F(SettingsPopupHostTest, TypingAListedWordMasksItAndTheEndedEditStoresTheMaskedName) {
    SettingsPopup* p = Open();
    ASSERT_NE(p, nullptr);
    PlayLines("type NameInput Big Admin\n");
    Frames(2);
    EXPECT_EQ(p->nameInputField->GetText(), "Big *****");
    EXPECT_EQ(LocalDB::playerChangedName, "Big *****");
}

// Walks one run through pause, resume and a fatal hit. The pause flag has to drop on resuming, and
// the results flag must still be down at that point; it rises once the save offer is cancelled and
// the results screen shows.
TEST_F(SettingsPopupHostTest, ThePauseAndResultsFlagsFollowThoseScreens) {
    BootToMenu();
    EXPECT_FALSE(SettingsPopup::IsInPause);
    EXPECT_FALSE(SettingsPopup::IsInGameOver);
    PlayLines("after 2 tap GoBtn\non state Running none\nafter 3 tap PauseBtn\n"
              "on screen PausePopup none\n");
    EXPECT_TRUE(SettingsPopup::IsInPause);
    PlayLines("after 1 tap ContinueBtn\nafter 1 none\n");
    EXPECT_FALSE(SettingsPopup::IsInPause);
    EXPECT_FALSE(SettingsPopup::IsInGameOver);
    PlayLines("hit fatal Train\non screen SaveMePopup none\nafter 2 tap CancelBtn\n"
              "on screen GameoverUI none\n");
    EXPECT_TRUE(SettingsPopup::IsInGameOver);
}

struct FollowCase {
    const char* name;
    bool network;  // the device reports a network
};

class FollowTest : public SettingsPopupHostTest,
                   public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowTest, TheSocialPageOpensOnlyWithANetworkAndMarksTheFollowOnce) {
    const bool network = GetParam().network;
    SettingsPopup* p = Open();
    ASSERT_NE(p, nullptr);
    // Removes a mark left by an earlier follow, so that a key found after the tap was written by
    // this tap.
    PlayerPrefsSelfSelf::DeleteKey("GetFirstFbFollowReward");
    // Sets what the device layer replies when the game asks for the network, so the result does
    // not depend on the machine's own connection.
    layer->Answer("isNetworkConnected", network);
    std::vector<std::string> opened;
    const auto token =
        SettingsPopup::OnPageOpened.Add([&](const std::string& url) { opened.push_back(url); });
    PlayLines("tap FollowBtn\n");
    SettingsPopup::OnPageOpened.Remove(token);
    // Compares the whole list of opened pages: with a network exactly one page, the configured
    // one, and offline none.
    EXPECT_EQ(opened, network ? std::vector<std::string>{engine::Settings::GetString(
                                    "socialPageUrl")}
                              : std::vector<std::string>{});
    EXPECT_EQ(PlayerPrefsSelfSelf::HasKey("GetFirstFbFollowReward"), network);
    ASSERT_NE(TipManager::instance(), nullptr);
    engine::GameObject* netTip = TipManager::instance()->netErrorTip.Get();
    ASSERT_NE(netTip, nullptr);
    // The tip is the opposite of the page: offline the player sees it and no page opens, connected
    // it stays hidden.
    EXPECT_EQ(netTip->activeSelf(), !network);
    layer->Answer("isNetworkConnected", true);
}

INSTANTIATE_TEST_SUITE_P(Network, FollowTest,
                         ::testing::Values(FollowCase{"connected", true},
                                           FollowCase{"offline", false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct RedeemCase {
    const char* name;
    const char* typed;
    bool notice;  // the no-network notice shows (the game has no back end here)
};

class RedeemOfflineTest : public SettingsPopupHostTest,
                          public ::testing::WithParamInterface<RedeemCase> {};

// Text made of blanks alone is not sent as a code, so no notice may appear for it; a code with
// blanks around it still counts as one.
TEST_P(RedeemOfflineTest, ACodeWithoutABackEndShowsTheNoNetworkNotice) {
    SettingsPopup* p = Open();
    ASSERT_NE(p, nullptr);
    p->OnRedeemEndEdit(GetParam().typed);
    EXPECT_EQ(UIScreenController::Instance()->GetCurrentPopupName() == "NoNetworkPopup",
              GetParam().notice);
    // The field must accept input again after each of the cases, including a failed request, so
    // the player can try another code.
    EXPECT_TRUE(p->redeemInputField->interactable);
}

INSTANTIATE_TEST_SUITE_P(Codes, RedeemOfflineTest,
                         ::testing::Values(RedeemCase{"a_code", "GIFT2026", true},
                                           RedeemCase{"a_padded_code", "  GIFT2026 ", true},
                                           RedeemCase{"blanks_only", "   ", false},
                                           RedeemCase{"empty", "", false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct CodeCase {
    const char* name;
    const char* setting;  // the debugAccessCode setting
    const char* typed;
    bool loggingOn;
};

class AccessCodeTest : public SettingsPopupHostTest,
                       public ::testing::WithParamInterface<CodeCase> {};

TEST_P(AccessCodeTest, OnlyTheConfiguredCodeTurnsTheLoggingOn) {
    const CodeCase& c = GetParam();
    // This has to come before Open(), which boots the game with the overrides collected so far.
    overrides.push_back(std::string("debugAccessCode=") + c.setting);
    SettingsPopup* p = Open();
    ASSERT_NE(p, nullptr);
    // The flag is static and may be on already. Starting from false means that a true below was
    // caused by the typed text.
    GlobalInit::showDebugUnEditor = false;
    p->OnRedeemEndEdit(c.typed);
    EXPECT_EQ(GlobalInit::showDebugUnEditor, c.loggingOn);
    GlobalInit::showDebugUnEditor = true;
}

// The text is compared exactly as typed: one blank after the right code, or a small first letter,
// leaves the logging off. Gift codes in the same field are more lenient about blanks.
INSTANTIATE_TEST_SUITE_P(
    Codes, AccessCodeTest,
    ::testing::Values(CodeCase{"no_code_by_default", "", "PexoTravuNikSelmo", false},
                      CodeCase{"empty_text_is_no_code", "", "", false},
                      CodeCase{"the_configured_code", "Sesame42", "Sesame42", true},
                      CodeCase{"followed_by_a_blank", "Sesame42", "Sesame42 ", false},
                      CodeCase{"other_case", "Sesame42", "sesame42", false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
