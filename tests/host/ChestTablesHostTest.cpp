// The mystery-box tables of the booted game written back for the author: the prize lists and
// the character weights go to the data folder in the form they are read in, and what the
// writers wrote reads back into the same tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "definitions/Chest.h"
#include "engine/Files.h"
#include "engine/Json.h"

namespace hosttest {
namespace {

class ChestTablesHostTest : public QuietNewPlayerTest {
protected:
    ChestTablesHostTest() : QuietNewPlayerTest("chest-tables-host") {}
    void SetUp() override {
        QuietNewPlayerTest::SetUp();
        overrides.push_back("clearTrack=true");
    }
};

TEST_F(ChestTablesHostTest, TheWritersPutTheLoadedTablesInTheDataFolderAsTheyAreRead) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_TRUE(Chest::IsLoaded());
    const auto prizes = Chest::_prizeTables;
    const auto weights = Chest::characterSymbolWeight;
    ASSERT_EQ(prizes.size(), 3u);
    ASSERT_FALSE(weights.empty());
    ASSERT_TRUE(Chest::SavePrizeTables());
    ASSERT_TRUE(Chest::SaveCharacterSymbolWeight());
    const auto folder = engine::Files::PersistentDataPath() / "Resources" / "Text";

    auto prizeText = engine::Files::ReadText(folder / "Chest.txt");
    ASSERT_TRUE(prizeText);
    auto outer = engine::Json::parse(*prizeText);
    ASSERT_TRUE(outer.is_array());
    ASSERT_EQ(outer.size(), prizes.size());
    for (size_t kind = 0; kind < prizes.size(); ++kind) {
        // Each box kind is the text of a list of entry texts.
        ASSERT_TRUE(outer[kind].is_string()) << kind;
        auto list = engine::Json::parse(outer[kind].get<std::string>());
        ASSERT_EQ(list.size(), prizes[kind].size()) << kind;
        for (size_t e = 0; e < list.size(); ++e) {
            const Chest::PrizeEntry back = Chest::PrizeEntry::Parse(list[e].get<std::string>());
            const Chest::PrizeEntry& was = prizes[kind][e];
            EXPECT_EQ(back.itemType, was.itemType) << kind << "/" << e;
            EXPECT_FLOAT_EQ(back.weight, was.weight) << kind << "/" << e;
            EXPECT_EQ(back.min, was.min) << kind << "/" << e;
            EXPECT_EQ(back.max, was.max) << kind << "/" << e;
            EXPECT_EQ(back.propType, was.propType) << kind << "/" << e;
        }
    }

    auto weightText = engine::Files::ReadText(folder / "CharacterSymbolWeight.txt");
    ASSERT_TRUE(weightText);
    auto j = engine::Json::parse(*weightText);
    ASSERT_TRUE(j.is_object());
    ASSERT_EQ(j.size(), weights.size());
    for (const auto& [character, weight] : weights) {
        const std::string name(engine::EnumName(character));
        ASSERT_TRUE(j.contains(name)) << name;
        EXPECT_EQ(j[name].get<int>(), weight) << name;
    }
    EXPECT_EQ(engine::Files::List(folder),
              (std::vector<std::string>{"CharacterSymbolWeight.txt", "Chest.txt"}));
}

}  // namespace
}  // namespace hosttest
