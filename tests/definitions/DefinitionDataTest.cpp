// The game's real data: every definition table loads from resources/, the data check finds no
// missing row, the check does catch each kind of gap, and every name and description is a
// localisation key listed in the keys file.
#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DefinitionsFixture.h"
#include "definitions/BoxBags.h"
#include "definitions/Characters.h"
#include "definitions/DefinitionCheck.h"
#include "definitions/GlobalData.h"
#include "definitions/Upgrades.h"
#include "profile/Helmets.h"

namespace {

using deftest::DefinitionsTest;

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

class RealDataTest : public DefinitionsTest {
protected:
    void SetUp() override {
        DefinitionsTest::SetUp();
        // The load runs for each test because DataGapTest damages the tables in place. Its result
        // is stored rather than asserted here, and the first test below checks it.
        loaded = definitions::LoadDefinitionTables();
        data = GlobalData::Instance();
    }

    bool loaded = false;
    GlobalData* data = nullptr;
};

TEST_F(RealDataTest, EveryTableLoadsFromTheResourceFolderWithoutAnError) {
    EXPECT_TRUE(loaded);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u)
        << (log.lines.empty() ? "" : log.lines[0].second);
    EXPECT_EQ(Upgrades::upgrades.size(), 31u);  // every kind from helmet to addScore
    EXPECT_EQ(Characters::characterOrder,
              (std::vector<CharacterType>{CharacterType::Tabbo, CharacterType::Wuffel,
                                          CharacterType::Kittri}));
    EXPECT_EQ(Helmets::helmOrder.size(), Helmets::helmData.size());
    EXPECT_EQ(Chest::_prizeTables.size(), 3u);
}

TEST_F(RealDataTest, TheTemplateSetsTheGameDataRatherThanTheDefaultRows) {
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->gameObject().name(), "GlobalData");
    EXPECT_EQ(data->characterDataList.size(), 3u);
    EXPECT_EQ(data->symbolList.size(), 22u);
    // The template's dishes carry their own recipes, not the default four-ingredient rows.
    ASSERT_FALSE(data->foodList.empty());
    EXPECT_EQ(data->foodList[0].name, "MSpaghetti");
    EXPECT_NE(data->foodList[0].foodIngredientList.size(), 4u);
}

TEST_F(RealDataTest, TheDataCheckFindsNothingMissing) {
    auto problems = definitions::CheckDefinitions(data);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(RealDataTest, EachCharacterHasTheOutfitsItsSymbolsImply) {
    const std::pair<CharacterType, int> expected[] = {
        {CharacterType::Tabbo, 7}, {CharacterType::Wuffel, 6}, {CharacterType::Kittri, 6}};
    for (auto [c, outfits] : expected) {
        SCOPED_TRACE(engine::EnumName(c));
        ASSERT_NE(CharacterThemes::TryGetCustomThemesForChar(c), nullptr);
        // The outfit count must agree in two places, the outfit table and the editor data.
        // GetThemeForCharacter numbers from 1, so number 7 is Tabbo's last outfit and 8 is null.
        EXPECT_EQ(CharacterThemes::TryGetCustomThemesForChar(c)->size(),
                  static_cast<size_t>(outfits));
        EXPECT_EQ(data->GetCharacterThemeDataCount(c), outfits);
        EXPECT_NE(CharacterThemes::GetThemeForCharacter(c, outfits), nullptr);
        EXPECT_EQ(CharacterThemes::GetThemeForCharacter(c, outfits + 1), nullptr);
    }
}

TEST_F(RealDataTest, TheNewYearOutfitIsTheOneSoldForMoney) {
    // GetThemeData counts from 0, unlike GetThemeForCharacter, so the seventh outfit has index 6.
    const ThemeData* newYear = data->GetThemeData(CharacterType::Tabbo, 7 - 1);
    ASSERT_NE(newYear, nullptr);
    EXPECT_EQ(newYear->unlockType, PriceType::money);
    EXPECT_EQ(newYear->priceNum, 14);  // the billing id of the New Year outfit
    // The switch rewrites the row in place, which is why the pointer taken earlier shows the new
    // values: gems instead of money and 200 instead of 14. Tabbo's own row is free and must stay
    // so.
    data->SetMoneyCharacterToGemInChina();
    EXPECT_EQ(newYear->unlockType, PriceType::gems);
    EXPECT_EQ(newYear->priceNum, 200);
    EXPECT_EQ(data->GetCharacterData(CharacterType::Tabbo)->unlockType, PriceType::free);
}

TEST_F(RealDataTest, EveryLookRunsItsTimedPowerupsForTheirBaseDurationOrLonger) {
    // A look without the attribute as its trait gets the base duration: it must be a real run of
    // seconds, not a blink, for every character and outfit.
    const PropType timed[] = {PropType::flypack, PropType::supershoes, PropType::coinmagnet,
                              PropType::doubleMultiplier, PropType::doubleCoins};
    for (CharacterType c : Characters::characterOrder) {
        // Outfit indexes start at 0 here. With 7, 6 and 6 outfits and 5 powerups this makes 19 * 5
        // = 95 checks, and the trace names the look and powerup that fail.
        for (int outfit = 0; outfit < data->GetCharacterThemeDataCount(c); ++outfit) {
            for (PropType kind : timed) {
                SCOPED_TRACE(std::string(engine::EnumName(c)) + " outfit " +
                             std::to_string(outfit) + " " + std::string(engine::EnumName(kind)));
                EXPECT_GE(data->GetAttaributrAddtionInfo(c, outfit, kind), 8.0f);
            }
        }
    }
}

// ---- the check catches each kind of gap ----

struct Gap {
    const char* name;
    // Gets the GlobalData to edit; gaps in the static tables ignore the argument and change those
    // tables directly.
    std::function<void(GlobalData&)> make;
    const char* expected;  // a fragment of the problem line
};

class DataGapTest : public RealDataTest, public ::testing::WithParamInterface<Gap> {};

TEST_P(DataGapTest, IsReported) {
    ASSERT_NE(data, nullptr);
    // The damage is done after the load. TheDataCheckFindsNothingMissing expects no problems from
    // the untouched data, so the line found here comes from the gap. A fragment is searched for,
    // which leaves room for one gap to cause several problem lines.
    GetParam().make(*data);
    std::string problems = Joined(definitions::CheckDefinitions(data));
    EXPECT_NE(problems.find(GetParam().expected), std::string::npos) << problems;
}

// Rows are picked by position, so the expected texts depend on the order of the real data:
// characterThemeDataList[0] is Tabbo's and characterDataList[1] is Wuffel's. Dropping one of
// Tabbo's 7 outfits gives "Tabbo has 6 outfits". A reordered table needs new texts here.
const Gap kGaps[] = {
    {"CharacterWithoutOutfits",
     [](GlobalData&) { CharacterThemes::characterCustomThemes[CharacterType::Kittri].clear(); },
     "Kittri has no outfits"},
    {"CharacterMissingFromTheCharacterTable",
     [](GlobalData&) { Characters::characterData.erase(CharacterType::Wuffel); },
     "no row for Wuffel"},
    {"OutfitMissingFromTheEditorData",
     [](GlobalData& d) { d.characterThemeDataList[0].themeDataList.pop_back(); },
     "Tabbo has 6 outfits"},
    {"LookWithoutTraitRows",
     [](GlobalData& d) { d.characterDataList[1].characterTraitSkillUpgradeInfos.clear(); },
     "Wuffel outfit 0: no trait-skill rows"},
    {"PriceAndUnlockRowDisagree",
     [](GlobalData& d) { d.characterThemeDataList[2].themeDataList[0].priceNum += 1; },
     "unlock row charges"},
    {"BagKindWithoutRows", [](GlobalData&) { BoxBags::boxBagDict.erase(CardBagType::BoxBagRare); },
     "no row for BoxBagRare"},
    {"CardPositionWithoutPrizes",
     [](GlobalData&) {
         // Position 1 of the bag loses its rows while the bag itself stays, so the check has to
         // look inside a bag and not just for its key.
         BoxBags::boxBagDict[CardBagType::CardBagOrangeSymbol].bagDatas[1].bags.clear();
     },
     "CardBagOrangeSymbol card 1 at level 1: no rows"},
    {"BoxWeightsSummingToZero",
     [](GlobalData&) {
         // With weights of 0 throughout, a weighted draw has nothing to choose by, so a sum of 0
         // counts as a gap even though the rows exist. The loop takes rows by reference; a copy
         // would leave the table unchanged.
         for (auto& row : BoxBags::boxBagDict[CardBagType::BoxBagNormal].bagDatas[0].bags)
             row.percentNum = 0;
     },
     "BoxBagNormal card 0 at level 1: the weights sum to 0"},
    {"BoxPrizeThatGrantsNothing",
     [](GlobalData&) {
         // The row stays and keeps its weight; just its kind changes, to one the check reports as
         // granting nothing.
         BoxBags::boxBagDict[CardBagType::BoxBagNormal].bagDatas[0].bags[0].cardType =
             CardType::Ingredient;
     },
     "a prize of kind Ingredient grants nothing"},
    {"CardBagWeightsSummingToZero",
     [](GlobalData& d) {
         for (auto& c : d.cardBagList[0].cardList)
             c.percentNum = 0;
     },
     "cardBagList VideoBag: the weights sum to 0"},
    {"WheelWithoutSegments", [](GlobalData& d) { d.lotteryData.clear(); }, "lotteryData: no rows"},
    {"ChestWeightsSummingToZero",
     [](GlobalData&) {
         for (auto& p : Chest::_prizeTables[2])
             p.weight = 0;
     },
     "Text/Chest Mini: the weights sum to 0"},
    {"SymbolWeightsSummingToZero",
     [](GlobalData&) {
         // auto& makes w refer to the map's own value, so the zero reaches the table.
         for (auto& [c, w] : Chest::characterSymbolWeight)
             w = 0;
     },
     "CharacterSymbolWeight: the weights sum to 0"},
    {"SpawnerKindMissing", [](GlobalData&) { Upgrades::upgrades.erase(PropType::cardbag); },
     "Text/Upgrades: no row for cardbag"},
    {"DurationsShortOfTheTopLevel",
     [](GlobalData&) { Upgrades::upgrades[PropType::coinmagnet].durations.resize(5); },
     "coinmagnet: no duration for every level"},
    {"AttributeStepsShortOfTheTopLevel",
     [](GlobalData& d) { d.attributeUpgradeInfos[0].attributePriceInfos.resize(3); },
     "attributeUpgradeInfos FlyPack: 3 steps"},
    {"SymbolCardMissing", [](GlobalData& d) { d.symbolList.pop_back(); }, "no row for K_shengdan"},
    {"DishWithoutIngredients", [](GlobalData& d) { d.foodList[5].foodIngredientList.clear(); },
     "ChilliCrab: no ingredients"},
    {"BasketOddsSummingToZero",
     [](GlobalData& d) {
         // Index 0 is reported as level 1: the list counts from 0, the problem line from 1.
         for (auto& p : d.foodsBasketProbability[0].ingredientsProbability)
             p.probability = 0;
     },
     "foodsBasketProbability level 1: the weights sum to 0"},
    {"TooFewDailyTasks", [](GlobalData& d) { d.dailyTaskDataList.resize(2); },
     "fewer rows than the 5 tasks"},
    {"RewardOfAnUndefinedBag",
     [](GlobalData& d) {
         // The row gains a reward instead of losing one: the gap is a reference to a bag that has
         // no definition.
         d.levelRewardDataList[0].rewardList.push_back({GoodsType::CardBag, GoodsId::CardBag9, 1});
     },
     "grants the bag CardBag9"},
    {"BoardOutOfTheOrder", [](GlobalData&) { Helmets::helmOrder.pop_back(); },
     "is not in the order"},
};

INSTANTIATE_TEST_SUITE_P(Gaps, DataGapTest, ::testing::ValuesIn(kGaps),
                         [](const ::testing::TestParamInfo<Gap>& p) {
                             // The text becomes part of the test name, where GoogleTest accepts no
                             // spaces or punctuation, so a new gap needs a unique one-word name.
                             return std::string(p.param.name);
                         });

TEST_F(DefinitionsTest, AMissingGameDataInstanceIsReportedNotDereferenced) {
    // Needs no tables, hence the plain DefinitionsTest. Exactly one problem is expected: without
    // an instance the check reports that and nothing else.
    auto problems = definitions::CheckDefinitions(nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("no instance"), std::string::npos);
}

// ---- localisation keys ----

std::set<std::string> ListedKeys(std::vector<std::string>* duplicates) {
    // If the file cannot be opened, getline fails at once and the set comes back empty. The caller
    // asserts against that, since with no listed keys the duplicate and unused checks would pass
    // without testing anything.
    std::ifstream in(deftest::RepoResources() / "Text" / "localisation-keys.txt");
    std::set<std::string> keys;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // insert reports false for a key already present, so a key listed three times is added to
        // duplicates twice.
        if (!keys.insert(line).second) duplicates->push_back(line);
    }
    return keys;
}

TEST_F(RealDataTest, EveryNameAndDescriptionIsAListedLocalisationKey) {
    std::vector<std::string> duplicates;
    std::set<std::string> listed = ListedKeys(&duplicates);
    ASSERT_FALSE(listed.empty());
    EXPECT_TRUE(duplicates.empty()) << Joined(duplicates);

    std::set<std::string> used;
    // The keys are gathered field by field. A new text field in a definition type has to be added
    // below, or its missing keys go unnoticed and its listed ones are reported as unused. Shared
    // keys count once, as used is a set.
    auto use = [&](const std::string& k) { used.insert(k); };
    for (const auto& [c, m] : Characters::characterData) {
        use(m.name);
        use(m.abilityDescription);
        for (const auto& a : m.attributes)
            use(a.description);
    }
    for (const auto& [c, list] : CharacterThemes::characterCustomThemes)
        for (const auto& t : list) {
            use(t.title);
            use(t.description);
            use(t.abilityDescription);
            for (const auto& a : t.attributes)
                use(a.description);
        }
    for (const auto& [k, u] : Upgrades::upgrades) {
        use(u.name);
        use(u.description);
        use(u.chestDescription);
    }
    for (const auto& [k, b] : BoxBags::boxBagDict)
        use(b.name);
    for (const auto& [k, h] : Helmets::helmData) {
        use(h.name);
        use(h.description);
    }
    for (const auto& c : data->characterDataList)
        use(c.unlockDescription);
    for (const auto& row : data->characterThemeDataList)
        for (const auto& t : row.themeDataList) {
            use(t.unlockDescription);
            use(t.ThemeSkillDiscripe);
        }
    for (const auto& s : data->symbolList) {
        use(s.LanguageKey_Title);
        use(s.LanguageKey_Descripe);
    }
    for (const auto& i : data->ingredientList) {
        use(i.LanguageKey_Title);
        use(i.LanguageKey_Descripe);
    }
    for (const auto& f : data->foodList) {
        use(f.LanguageKey);
        use(f.LanguageKey_Name);
    }
    // The list holds pointers because an initializer list of vectors would copy both.
    for (const auto* list : {&data->dailyTaskDataList, &data->achievementDataList})
        for (const auto& m : *list) {
            use(m.LanguageKey);
            use(m.missionName);
        }
    for (const auto& b : data->cardBagList)
        use(b.name);
    for (const auto& m : data->sendtofriendmsg) {
        use(m.title);
        use(m.content);
    }

    std::vector<std::string> missing;
    // An empty key counts as missing, since ListedKeys skips blank lines, and it gets a readable
    // text because an empty line would hardly show in the message.
    for (const auto& k : used)
        if (!listed.contains(k)) missing.push_back(k.empty() ? "(an empty key)" : k);
    EXPECT_TRUE(missing.empty()) << Joined(missing);
    std::vector<std::string> unused;
    // The reverse direction: a listed key that none of the fields above uses fails the test too,
    // so removing a row may mean removing its keys from the file.
    for (const auto& k : listed)
        if (!used.contains(k)) unused.push_back(k);
    EXPECT_TRUE(unused.empty()) << Joined(unused);
}

}  // namespace
