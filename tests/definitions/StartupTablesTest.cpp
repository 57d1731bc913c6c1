// The start-up sequence's table step: it loads every definition table, the board and mystery-box
// tables included, in the start-up order.
#include <string>
#include <vector>

#include "DefinitionsFixture.h"
#include "core/CoreServices.h"
#include "definitions/BoxBags.h"
#include "definitions/Characters.h"
#include "definitions/Chest.h"
#include "definitions/Upgrades.h"
#include "profile/Helmets.h"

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
                                            "Characters/theme", "no daily sign-in award table",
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

}  // namespace
