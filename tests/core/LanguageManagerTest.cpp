// Localisation: lookups in the stored language, missing keys, labels and language changes, and
// the game's own table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "CoreWorldFixture.h"
#include "core/CoreServices.h"
#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "engine/Json.h"
#include "engine/TempFolder.h"
#include "engine/ui/Graphic.h"

namespace {

// Gives the tests a small table on disk, a manager that reads it and a current language held in
// `stored`. Assigning to `stored` is how a test changes the language; labels that are already
// enabled notice it only after a LanguageChange message.
class LanguageManagerTest : public coretest::CoreWorldTest {
protected:
    void SetUp() override {
        CoreWorldTest::SetUp();
        CoreServices::ClearAll();
        // The explicit return type matters: without it the lambda would return a copy of the
        // string instead of a reference to the fixture's member.
        CoreServices::getLocalLanguage = [this]() -> const std::string& { return stored; };
        std::filesystem::create_directories(folder / "Text");
        std::ofstream(folder / "Text" / "language.json") << R"({
          "hello": {"English": "Hello", "Chinese_Simplified": "你好", "German": "Hallo"},
          "coins": {"English": "You have {0} coins", "Chinese_Simplified": "你有{0}枚金币"},
          "pair": {"English": "{0} and {1}"},
          "only_english": {"English": "Only English"}
        })";
        // Set before the manager is created, because the lookup tests use the manager straight
        // away without calling LoadTable themselves.
        engine::Resources::SetRoot(folder.Path());
        manager = world.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
    }
    void TearDown() override {
        // The language hook captures this fixture, so it is removed before the fixture goes away.
        CoreServices::ClearAll();
        LanguageManager::instance.Reset();
        CoreWorldTest::TearDown();
    }

    // Returns the localising component and leaves its text component in `label`, replacing the one
    // from an earlier call. The key is stored before the tree is activated, so the label already
    // knows its key when it is first enabled.
    LanguageLocal* Label(std::string key, bool active = true) {
        engine::GameObject* go = world.CreateObject("Label " + key, nullptr, true, true);
        go->SetActive(active);
        label = go->AddComponent<engine::Text>();
        auto* local = go->AddComponent<LanguageLocal>();
        // Moved only here, since the object's name above is still built from the key.
        local->languageKey = std::move(key);
        world.ActivateBuiltTree(go);
        return local;
    }

    engine::testing::TempFolder folder;
    std::string stored = "English";
    LanguageManager* manager = nullptr;
    engine::Text* label = nullptr;
};

struct LookupCase {
    const char* name;
    const char* language;
    const char* key;
    const char* expected;
};

class LanguageLookupTest : public LanguageManagerTest,
                           public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LanguageLookupTest, AnswersInTheStoredLanguage) {
    stored = GetParam().language;
    // The first argument has no influence on the answer: "ignored" is no language at all, yet the
    // result follows `stored`.
    EXPECT_EQ(manager->GetLanguageStringByCountry("ignored", GetParam().key), GetParam().expected);
}

// The fallback to English applies to a known language that the row lacks: Japanese on
// "only_english" gives "Only English". An unknown or unset language gives an empty string even
// though "hello" has an English text. A key without a row comes back as the key itself, so a gap
// is visible on screen. The stored name "Chinese(Simplified)" also has to be matched to the column
// "Chinese_Simplified".
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageLookupTest,
    ::testing::Values(LookupCase{"english", "English", "hello", "Hello"},
                      LookupCase{"simplified_chinese", "Chinese(Simplified)", "hello", "你好"},
                      LookupCase{"german", "German", "hello", "Hallo"},
                      LookupCase{"row_without_the_language_falls_back_to_english", "Japanese",
                                 "only_english", "Only English"},
                      LookupCase{"no_language_stored_gives_nothing", "nolanguage", "hello", ""},
                      LookupCase{"unknown_language_name_gives_nothing", "Klingon", "hello", ""},
                      LookupCase{"missing_key_shows_the_key", "English", "no_such_key",
                                 "no_such_key"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LanguageManagerTest, AMissingKeyIsLoggedOnce) {
    manager->GetLanguageStringByCountry("", "absent_key_once");
    manager->GetLanguageStringByCountry("", "absent_key_once");
    size_t lines = 0;
    // Counts only lines that mention this key, so other messages in the fixture's log do not
    // disturb the result.
    for (const auto& [level, text] : log.lines)
        if (text.find("absent_key_once") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u);
}

TEST_F(LanguageManagerTest, AMissingOrDamagedTableLeavesItEmptyAndLogs) {
    // Overwrites the valid table from SetUp. The temporary stream closes at the end of the
    // statement, so the damaged text is on disk before LoadTable reads it.
    std::ofstream(folder / "Text" / "language.json") << "[1, 2";
    EXPECT_FALSE(manager->LoadTable());
    // A failed load must not keep rows of the earlier table, so the dictionary is expected to be
    // empty and not merely unchanged.
    EXPECT_TRUE(manager->languageLocalDict.empty());
    EXPECT_TRUE(log.Contains("not a JSON object"));
    std::filesystem::remove(folder / "Text" / "language.json");
    EXPECT_FALSE(manager->LoadTable());
    EXPECT_TRUE(log.Contains("is missing"));
}

TEST_F(LanguageManagerTest, ARowParsesOnlyTheMembersPresent) {
    LanguageKeyValueData row;
    // Index 0 is the English slot, as the check through Text below shows.
    row.texts[0] = "kept";
    row.Parse(R"({"Thai": "t", "LanguageKey": "k"})");
    EXPECT_EQ(row.Text(LaguageType::English), "kept");
    EXPECT_EQ(row.Text(LaguageType::Thai), "t");
    EXPECT_EQ(row.LanguageKey, "k");
    // Text that cannot be parsed changes nothing: the Thai value from the previous call survives.
    row.Parse("not json");
    EXPECT_EQ(row.Text(LaguageType::Thai), "t");
}

TEST_F(LanguageManagerTest, ALabelShowsItsTextWhenEnabledAndRefreshesOnALanguageChange) {
    Label("hello");
    EXPECT_EQ(label->text, "Hello");
    stored = "Chinese(Simplified)";
    // The message makes the enabled label look its key up again, now in the new language. The
    // label holds the key and not the text, so nothing else has to be passed along.
    MsgFacade::sendMsg(MsgType::LanguageChange);
    EXPECT_EQ(label->text, "你好");
}

TEST_F(LanguageManagerTest, APlaceholderTextWaitsForItsValue) {
    LanguageLocal* local = Label("coins");
    // "You have {0} coins" is held back while its placeholder has no value, so the player does not
    // see a raw {0}.
    EXPECT_EQ(label->text, "");  // enabled: keeps what it showed
    local->ReplaceText("coins", "42");
    EXPECT_EQ(label->text, "You have 42 coins");
    // Fills two placeholders in order, {0} with "A" and {1} with "B", from a different row than
    // the label's own.
    local->ReplaceTextLanguage("", "pair", "A", "B");
    EXPECT_EQ(label->text, "A and B");
    EXPECT_EQ(local->languageKey, "coins");  // neither call stores the key
}

TEST_F(LanguageManagerTest, ALabelWithoutAKeyShowsNothingAndIgnoresChanges) {
    Label("");
    label->text = "as edited";
    MsgFacade::sendMsg(MsgType::LanguageChange);
    // With an empty key the label leaves its text alone, so a text put there by other code
    // outlives a language change.
    EXPECT_EQ(label->text, "as edited");
}

TEST_F(LanguageManagerTest, ADisabledLabelMissesChangesAndCatchesUpWhenEnabled) {
    LanguageLocal* local = Label("hello");
    size_t before = MsgFacade::mediatorCount();
    local->gameObject().SetActive(false);
    // Disabling removes exactly this label's subscription. That is why the German message below
    // passes it by, and why enabling it has to look the text up afresh.
    EXPECT_EQ(MsgFacade::mediatorCount(), before - 1);
    stored = "German";
    MsgFacade::sendMsg(MsgType::LanguageChange);
    EXPECT_EQ(label->text, "Hello");
    local->gameObject().SetActive(true);
    EXPECT_EQ(label->text, "Hallo");
}

TEST_F(LanguageManagerTest, NicknamesFollowTheStoredLanguage) {
    std::vector<LanguageLocalize> names = {{LaguageType::English, "Tabbo"},
                                           {LaguageType::Chinese_Simplified, "塔波"},
                                           {LaguageType::Chinese_Traditional, "塔波繁"}};
    stored = "Chinese(Simplified)";
    EXPECT_EQ(LanguageManager::PickNickName(names), "塔波");
    stored = "Chinese(Traditional)";
    EXPECT_EQ(LanguageManager::PickNickName(names), "塔波繁");
    stored = "French";
    // Unlike a table lookup, a nickname has no fallback: the list has an English entry, but French
    // still gives an empty string.
    EXPECT_EQ(LanguageManager::PickNickName(names), "");
}

// The game's table: every key the game uses (the listed keys, the scenes' label keys and every
// row besides) has all fifteen languages, English and Simplified Chinese written out.
std::filesystem::path GameResources() {
    // The environment variable takes precedence, so the same test can check another resource
    // folder without a rebuild. Otherwise the path compiled in as GAME_SOURCE_DIR is used.
    return std::getenv("GAME_RESOURCES") ? std::filesystem::path(std::getenv("GAME_RESOURCES"))
                                         : std::filesystem::path(GAME_SOURCE_DIR) / "resources";
}

// Every "languageKey" field anywhere in a scene file.
void CollectLabelKeys(const engine::Json& j, std::set<std::string>& keys) {
    if (j.is_object()) {
        // A language row's "languageKey" names a language, not a text of the table.
        if (auto t = j.find("type"); t != j.end() && *t == "SettingLanguageToggleItem") return;
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Labels without a key store an empty string. It is skipped here, since no row could
            // match it.
            if (it.key() == "languageKey" && it.value().is_string() &&
                !it.value().get<std::string>().empty())
                keys.insert(it.value().get<std::string>());
            // Descends into each value, whatever its name. Strings and numbers match neither
            // branch and end the recursion there.
            CollectLabelKeys(it.value(), keys);
        }
    } else if (j.is_array()) {
        for (const engine::Json& e : j)
            CollectLabelKeys(e, keys);
    }
}

TEST(GameLanguageTable, EveryKeyHasEveryLanguage) {
    std::filesystem::path root = GameResources();
    std::ifstream keysFile(root / "Text" / "localisation-keys.txt");
    std::ifstream tableFile(root / "Text" / "language.json");
    ASSERT_TRUE(keysFile && tableFile);
    engine::Json table = engine::Json::parse(tableFile);
    std::set<std::string> used;
    std::string key;
    while (std::getline(keysFile, key))
        if (!key.empty()) used.insert(key);
    EXPECT_GT(used.size(), 300u);
    // The set drops duplicates, so its size grows only when the scenes bring keys that the list
    // lacks. Without this comparison a collector that found nothing would go unnoticed.
    size_t listed = used.size();
    for (const auto& entry : std::filesystem::directory_iterator(root / "Scenes")) {
        std::ifstream scene(entry.path());
        CollectLabelKeys(engine::Json::parse(scene), used);
    }
    EXPECT_GT(used.size(), listed) << "the loading screen's labels carry keys of their own";
    // The screen and popup templates, and the keys the banners look up in code.
    const size_t withScenes = used.size();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "UIPrefab")) {
        // The folder is walked with its subfolders, and other file types in it are passed over
        // before anything is parsed.
        if (entry.path().extension() != ".json") continue;
        std::ifstream tree(entry.path());
        CollectLabelKeys(engine::Json::parse(tree), used);
    }
    EXPECT_GT(used.size(), withScenes) << "the screens' labels carry keys of their own";
    for (const char* k :
         {"banner_mission_complete", "banner_achievement_complete", "banner_task_set_complete"})
        used.insert(k);
    // Checks one direction, from used key to row. The loop after it covers the other side by going
    // through all rows, including those that no key refers to.
    for (const std::string& k : used)
        EXPECT_TRUE(table.contains(k)) << "no row for the key " << k;
    for (auto row = table.begin(); row != table.end(); ++row) {
        for (std::string_view field :
             {"English", "Chinese_Simplified", "Chinese_Traditional", "Indonesian", "German",
              "Spanish", "French", "Italian", "Portuguese", "Russian", "Turkish", "Japanese",
              "Korean", "Arabic", "Thai"}) {
            // Fatal, so the test ends at the first missing column and the text below is read only
            // from a column that exists.
            ASSERT_TRUE(row.value().contains(field)) << row.key() << " " << field;
            EXPECT_FALSE(row.value()[std::string(field)].get<std::string>().empty())
                << row.key() << " " << field;
        }
        // Catches rows whose English text was merely copied into the Chinese column.
        EXPECT_NE(row.value()["English"], row.value()["Chinese_Simplified"]) << row.key();
    }
}

}  // namespace
