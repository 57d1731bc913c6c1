// The character screen played through by the built game: choosing a character and buying an
// outfit there decide what the next run plays, and an attribute upgrade costs the coins its row
// shows and stays in the save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessHostFixture.h"
#include "engine/PrefStore.h"
#include "host/PlayScript.h"

namespace {

class CharacterScreenPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    CharacterScreenPlayThroughTest() : HeadlessHostTest("charscreen-play-") {}
    std::vector<nlohmann::json> Play(const std::string& script) {
        return RunForReport("--set clearTrack=true --input-script " GAME_SOURCE_DIR "/tests/play/" +
                            script);
    }
    static std::vector<nlohmann::json> Events(const std::vector<nlohmann::json>& lines,
                                              const std::string& event) {
        std::vector<nlohmann::json> out;
        for (const auto& l : lines)
            if (l.value("event", "") == event) out.push_back(l);
        return out;
    }
};

TEST_F(CharacterScreenPlayThroughTest, WuffelUnlockedAndUpgradedThereRunsNextAndTheSaveKeepsIt) {
    const auto lines = Play("character_choose_run.txt");
    std::vector<std::string> screens;
    for (const auto& l : Events(lines, "screen")) screens.push_back(l["name"]);
    // The card's panel, its power-ups popup over it, one celebration of the unlock over that,
    // the power-ups popup again and the panel again as each closes.
    EXPECT_EQ(screens, (std::vector<std::string>{"AgeScreen", "FrontUI", "CharacterScreen",
                                                 "CharacterCardPanelPopup", "CharacterBufferPopup",
                                                 "CelebrationPopup", "CharacterBufferPopup",
                                                 "CharacterCardPanelPopup", "FrontUI", "IngameUI",
                                                 "SaveMePopup", "GameoverUI"}));
    const auto starts = Events(lines, "run-start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["character"], "Wuffel");
    EXPECT_EQ(starts[0]["outfit"], 0);
    // 1000 coins given, 500 for the jet-pack level its row showed, then the run's payout.
    const auto payouts = Events(lines, "payout");
    ASSERT_EQ(payouts.size(), 1u);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["coins"], 500 + payouts[0]["coins"].get<int>());
    engine::PrefStore store(data / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("CPLWuffel0flypack", 0), 2);
}

TEST_F(CharacterScreenPlayThroughTest, AnOutfitBoughtThereIsWornInTheNextRun) {
    const auto lines = Play("character_outfit_run.txt");
    const auto starts = Events(lines, "run-start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["character"], "Tabbo");
    EXPECT_EQ(starts[0]["outfit"], 1);
}

TEST_F(CharacterScreenPlayThroughTest, TheCardsPanelUnlocksChoosesAndUpgradesWhatTheNextRunPlays) {
    const auto lines = Play("character_panel_choose_upgrade.txt");
    std::vector<std::string> screens;
    for (const auto& l : Events(lines, "screen")) screens.push_back(l["name"]);
    // The card's panel, a celebration over it after the unlock and after the upgrade.
    EXPECT_EQ(screens, (std::vector<std::string>{
                           "AgeScreen", "FrontUI", "CharacterScreen", "CharacterCardPanelPopup",
                           "CelebrationPopup", "CharacterCardPanelPopup", "CelebrationPopup",
                           "CharacterCardPanelPopup", "FrontUI", "IngameUI", "SaveMePopup",
                           "GameoverUI"}));
    EXPECT_TRUE(Events(lines, "error").empty());
    const auto starts = Events(lines, "run-start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["character"], "Wuffel");
    EXPECT_EQ(starts[0]["outfit"], 0);
    // 7000 coins given: 5000 with the unlock, 2000 for level 2; then the run's payout.
    const auto payouts = Events(lines, "payout");
    ASSERT_EQ(payouts.size(), 1u);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["coins"], payouts[0]["coins"].get<int>());
    engine::PrefStore store(data / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("CharacterUpgradeNumWuffel0", 0), 2);
}

TEST(GiveScriptLineTest, GivesCoinsGemsOrSymbolsAndRefusesAnythingElse) {
    struct Case {
        const char* line;
        bool parses;
        const char* argument;
    } cases[] = {
        {"give coins 1000", true, "coins 1000"},
        {"give gems 3", true, "gems 3"},
        {"give W_wufe 40", true, "W_wufe 40"},
        {"give Meat 5", true, "Meat 5"},  // an ingredient for the kitchen's stock
        {"give None 40", false, ""},
        {"give boards 2", false, ""},
        {"give coins", false, ""},
        {"give coins -5", false, ""},
        {"give coins 5 6", false, ""},
    };
    for (const Case& k : cases) {
        std::string error;
        const auto script = host::ParseScript(k.line, error);
        EXPECT_EQ(script.has_value(), k.parses) << k.line << ": " << error;
        if (script && k.parses) {
            ASSERT_EQ(script->size(), 1u);
            EXPECT_EQ(script->front().action, host::ScriptLine::Action::Give);
            EXPECT_EQ(script->front().argument, k.argument);
        }
    }
}

}  // namespace
