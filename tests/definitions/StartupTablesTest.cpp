// The start-up sequence's table step: it loads every definition table, the board and mystery-box
// tables included, in the start-up order.
#include <string>
#include <vector>

#include "DefinitionsFixture.h"
#include "core/CoreServices.h"
#include "definitions/BoxBags.h"
#include "definitions/CardDraws.h"
#include "definitions/Characters.h"
#include "definitions/Chest.h"
#include "definitions/DefinitionTables.h"
#include "definitions/Upgrades.h"
#include "profile/Helmets.h"
#include "profile/LocalDB.h"

namespace {

class StartupTablesTest : public deftest::DefinitionsTest {
protected:
    void SetUp() override {
        DefinitionsTest::SetUp();
        // Nothing loaded yet, as at a fresh launch.
        Upgrades::upgrades.clear();
        Characters::characterData.clear();
        Characters::characterOrder.clear();
        CharacterThemes::characterCustomThemes.clear();
        BoxBags::boxBagDict.clear();
        Helmets::helmData.clear();
        Helmets::helmOrder.clear();
    }
    // The position of the first log line containing `fragment`, or npos.
    size_t LineOf(std::string_view fragment) const {
        for (size_t i = 0; i < log.lines.size(); ++i)
            if (log.lines[i].second.find(fragment) != std::string::npos) return i;
        return std::string::npos;
    }
};

TEST_F(StartupTablesTest, TheTableStepLoadsEveryTableIncludingBoardsAndBoxes) {
    ASSERT_TRUE(CoreServices::loadDefinitions);
    CoreServices::loadDefinitions();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u)
        << (log.lines.empty() ? "" : log.lines[0].second);
    EXPECT_FALSE(Upgrades::upgrades.empty());
    EXPECT_EQ(Characters::characterOrder.size(), 3u);
    EXPECT_FALSE(CharacterThemes::characterCustomThemes.empty());
    EXPECT_FALSE(BoxBags::boxBagDict.empty());
    // Loaded by start-up, not left to the first board screen or box roll.
    EXPECT_FALSE(Helmets::helmData.empty());
    EXPECT_EQ(Helmets::helmOrder.size(), Helmets::helmData.size());
    EXPECT_TRUE(Chest::IsLoaded());
    EXPECT_EQ(Chest::_prizeTables.size(), 3u);
}

TEST_F(StartupTablesTest, TheTablesLoadInTheStartUpOrder) {
    UseOwnResources();  // every asset missing: each loader logs its path as it runs
    CoreServices::loadDefinitions();
    const std::vector<std::string> order = {"Text/Upgrades",    "Characters/character",
                                            "Characters/theme", "Text/dailyLanding",
                                            "Text/BoxBags",     "Text/Helm",
                                            "Text/Chest",       "Text/CharacterSymbolWeight"};
    size_t previous = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        size_t at = LineOf(order[i]);
        ASSERT_NE(at, std::string::npos);
        if (i > 0) {
            EXPECT_GT(at, previous);
        }
        previous = at;
    }
    // A failed table leaves its lookups empty; start-up goes on.
    EXPECT_TRUE(Helmets::helmData.empty());
    EXPECT_TRUE(Chest::_prizeTables.empty());
}

TEST_F(StartupTablesTest, AMissingTableIsAnErrorNamingItsPathAndItsLookupsGiveTheirDefaults) {
    UseOwnResources();
    EXPECT_FALSE(definitions::LoadDefinitionTables());
    for (const char* path :
         {"Text/Upgrades", "Characters/character", "Characters/theme", "Text/dailyLanding",
          "Text/BoxBags", "Text/Helm", "Text/Chest", "Text/CharacterSymbolWeight"}) {
        bool logged = false;
        for (const auto& [level, line] : log.lines)
            logged = logged ||
                     (level == engine::LogLevel::Error && line.find(path) != std::string::npos);
        EXPECT_TRUE(logged) << path;
    }
    log.Clear();

    // Every lookup answers "no entry" (and a draw "nothing") instead of reading a missing row.
    EXPECT_EQ(Upgrades::Get(PropType::flypack), nullptr);
    EXPECT_EQ(LocalDB::GetCharacterPropDuration(CharacterType::Tabbo, 0, PropType::flypack), 0.0f);
    EXPECT_EQ(Characters::Get(CharacterType::Tabbo), nullptr);
    EXPECT_EQ(CharacterThemes::TryGetCustomThemesForChar(CharacterType::Wuffel), nullptr);
    EXPECT_EQ(CharacterThemes::GetThemeForCharacter(CharacterType::Wuffel, 1), nullptr);
    EXPECT_EQ(BoxBags::Get(CardBagType::BoxBagNormal), nullptr);
    EXPECT_EQ(BoxBags::GetBags(CardBagType::BoxBagNormal, 0), nullptr);
    EXPECT_EQ(CardDraws::OpenSymbolBoxBag(CardBagType::CardBagBuleSymbol, 0), nullptr);
    // The first two mini boxes are fixed gifts; the third needs the missing prize table.
    EXPECT_TRUE(Chest::Roll(Chest::Type::Mini).has_value());
    EXPECT_TRUE(Chest::Roll(Chest::Type::Mini).has_value());
    EXPECT_FALSE(Chest::Roll(Chest::Type::Mini).has_value());
    EXPECT_TRUE(log.Contains("nothing to draw"));
}

}  // namespace
