// The editor-set game data: the instance made from its template, the default rows of empty
// lists, and the table lookups.
#include <string>
#include <vector>

#include "DefinitionsFixture.h"
#include "definitions/GlobalColors.h"
#include "definitions/GlobalData.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Template.h"

namespace {

// Each test hands Make just the fields it is about and works on the resulting singleton. A list
// that a test leaves out may still hold rows, because empty ingredient, food and prop lists are
// filled with defaults.
class GlobalDataTest : public deftest::DefinitionsTest {
protected:
    // An instance made from a template of our own with these fields.
    GlobalData& Make(const engine::Json& fields = engine::Json::object()) {
        // The order matters: switch to the test's own resources, write the template, then ask for
        // the instance, which is built from the template at that moment. Instance() keeps what it
        // made, so a second Make in the same test would return the first object with its old
        // fields.
        UseOwnResources();
        // The extra pair of braces around the component makes "components" an array holding one
        // object. With one pair fewer the JSON library would read the two pairs as a plain object.
        engine::Json tree = {{"name", "GlobalData"},
                             {"components", {{{"type", "GlobalData"}, {"fields", fields}}}}};
        WriteResource("Data/GlobalData.json", tree.dump());
        GlobalData* g = GlobalData::Instance();
        EXPECT_NE(g, nullptr);
        return *g;
    }
};

TEST_F(GlobalDataTest, EmptyListsGetTheDefaultRows) {
    GlobalData& g = Make();
    ASSERT_EQ(g.ingredientList.size(), 6u);
    const char* names[] = {"Cereal", "Meat", "Vegetable", "Dairy", "Seafood", "Egg"};
    // Row order is enum order: row i has the type with value i, so row 5 is Egg. Each of the six
    // is unlocked from level 1.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(g.ingredientList[i].name, names[i]);
        EXPECT_EQ(engine::EnumInt(g.ingredientList[i].type), i);
        EXPECT_EQ(g.ingredientList[i].unlockLevel, 1);
    }
    ASSERT_EQ(g.foodList.size(), 33u);
    // The default foods run through the enum without gaps, from value 0 in row 0 to value 32 in
    // row 32, and take their names from the enumerators. The remaining fields are the same in each
    // row.
    for (size_t i = 0; i < g.foodList.size(); ++i) {
        const Food& f = g.foodList[i];
        EXPECT_EQ(engine::EnumInt(f.type), static_cast<int>(i));
        EXPECT_EQ(f.name, engine::EnumName(f.type));
        EXPECT_EQ(f.priceType, PriceType::coins);
        EXPECT_EQ(f.finishSecoinds, 100);
        EXPECT_EQ(f.skipPriceType, PriceType::gems);
        EXPECT_EQ(f.skipPriceNum, 2);
        EXPECT_EQ(f.addExp, 10);
        EXPECT_EQ(f.unlockType, PriceType::free);
        EXPECT_EQ(f.unlockNum, 0);
        ASSERT_EQ(f.foodIngredientList.size(), 4u);
        // Each default recipe needs one unit of the ingredient types 0 to 3, which are Cereal,
        // Meat, Vegetable and Dairy. Seafood and Egg are not part of it.
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(engine::EnumInt(f.foodIngredientList[k].ingredientType), k);
            EXPECT_EQ(f.foodIngredientList[k].needCount, 1);
        }
    }
    ASSERT_EQ(g.propList.size(), 31u);
    // Just the two ends and the size are pinned here; the order of the props between them is left
    // open.
    EXPECT_EQ(g.propList.front().type, PropType::helmet);
    EXPECT_EQ(g.propList.front().name, "helmet");
    EXPECT_EQ(g.propList.back().type, PropType::addScore);
}

TEST_F(GlobalDataTest, AListWithRowsIsKeptExactly) {
    // One row is enough to switch the defaults off for that list: the size stays 1 and does not
    // grow to 31 or 32.
    GlobalData& g = Make({{"propList", {{{"name", "only"}, {"type", "gem"}}}}});
    ASSERT_EQ(g.propList.size(), 1u);
    EXPECT_EQ(g.propList[0].name, "only");
    EXPECT_EQ(g.ingredientList.size(), 6u);  // judged on its own
}

TEST_F(GlobalDataTest, TheFieldDefaultsHoldWhenTheTemplateSetsNothing) {
    GlobalData& g = Make();
    EXPECT_EQ(g.oneDayTaskNum, 5);
    EXPECT_FLOAT_EQ(g.IntervalHoursStartSpace, 24);
    EXPECT_FLOAT_EQ(g.FoodBasketShowTime, 20);
    EXPECT_EQ(g.VisitorAllPlayMinutes, 60);
    EXPECT_EQ(g.YoungWorkingDaysPlayMinutes, 90);
    EXPECT_EQ(g.YoungHolidayPlayMinutes, 180);
    EXPECT_EQ(g.VipGetSymbolType, SymbolType::W_xioafang);
    EXPECT_EQ(g.VipGetSymbolNum, 30);
    // The component is left disabled although the template says nothing about it.
    EXPECT_FALSE(g.enabled());
}

TEST_F(GlobalDataTest, ASecondCopyLogsAndRemovesItself) {
    GlobalData& first = Make();
    // Instantiating the template directly goes around Instance(), which would have handed back the
    // existing object.
    engine::GameObject* copy = engine::Instantiate("Data/GlobalData");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(log.Contains("Already has GlobalData object."));
    EXPECT_EQ(GlobalData::Instance(), &first);
    // The copy is removed during this frame. The singleton pointer is checked on both sides of it,
    // because the copy's removal must not clear or replace the first instance.
    Frames(1);
    EXPECT_EQ(GlobalData::Instance(), &first);
}

TEST_F(GlobalDataTest, AMissingTemplateGivesAnInstanceWithTheDefaultRows) {
    // No template is written after this, so the load inside Instance() finds nothing and the
    // object has to come from the built-in defaults.
    UseOwnResources();
    GlobalData* g = GlobalData::Instance();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(log.Contains("Data/GlobalData"));
    EXPECT_EQ(g->foodList.size(), 33u);
    // Character data has no default rows, so here a lookup must be ready to return null, unlike
    // the food list above.
    EXPECT_EQ(g->GetCharacterData(CharacterType::Tabbo), nullptr);
    EXPECT_EQ(GlobalData::Instance(), g);  // made once
}

TEST_F(GlobalDataTest, OutfitLookupsTryLaterRowsOfTheSameCharacter) {
    GlobalData& g = Make({{"characterThemeDataList",
                           {{{"characterType", "Kittri"}, {"themeDataList", {{{"priceNum", 1}}}}},
                            {{"characterType", "Kittri"},
                             {"themeDataList", {{{"priceNum", 2}}, {{"priceNum", 3}}}}}}}});
    EXPECT_EQ(g.GetThemeData(CharacterType::Kittri, 0)->priceNum, 1);
    // The index is not reduced by the outfits of rows already passed. Index 1 is past the first
    // row's single outfit, and is then used unchanged in the second row, which gives price 3. The
    // outfit with price 2 sits at index 0 of that row and is hidden by the first row.
    EXPECT_EQ(g.GetThemeData(CharacterType::Kittri, 1)->priceNum, 3);  // from the second row
    EXPECT_EQ(g.GetThemeData(CharacterType::Kittri, 2), nullptr);
    EXPECT_EQ(g.GetThemeData(CharacterType::Kittri, -1), nullptr);
    // The count does not look past the first matching row, so it says 1 although index 1 above was
    // found. A loop bounded by this count would miss that outfit. An unknown character gives -1
    // and not 0, which callers must keep apart from an empty list.
    EXPECT_EQ(g.GetCharacterThemeDataCount(CharacterType::Kittri), 1);  // the first row's
    EXPECT_EQ(g.GetCharacterThemeDataCount(CharacterType::Tabbo), -1);
}

TEST_F(GlobalDataTest, TraitRowsAreFoundByLevelNeverBelowZeroAndKeepTheTopRow) {
    engine::Json rows = {{{"upgradeCoin", 100}}, {{"upgradeCoin", 200}}};
    GlobalData& g = Make(
        {{"characterDataList", {{{"type", "Wuffel"}, {"characterTraitSkillUpgradeInfos", rows}}}},
         {"characterThemeDataList",
          {{{"characterType", "Wuffel"},
            {"themeDataList", {{{"characterTraitSkillUpgradeInfos", {{{"upgradeCoin", 7}}}}}}}}}}});
    // The second argument is the look: 0 reads the character's own trait rows, and n reads outfit
    // n - 1 in the outfit list. Level 1 is the second of the two rows, so the coin price is 200.
    EXPECT_EQ(g.GetCharacterTraitSkillLevelInfo(CharacterType::Wuffel, 0, 1)->upgradeCoin, 200);
    EXPECT_EQ(g.GetCharacterTraitSkillLevelInfo(CharacterType::Wuffel, 1, 0)->upgradeCoin, 7);
    EXPECT_EQ(g.GetCharacterTraitSkillLevelInfo(CharacterType::Wuffel, 0, -1), nullptr);
    // Level 5 is past the two rows and is held at the last one, index 1. There is no such hold at
    // the lower end, where -1 gives null.
    EXPECT_EQ(g.GetCharacterTraitSkillLevelInfo(CharacterType::Wuffel, 0, 5)->upgradeCoin, 200);
    // Look 2 would be outfit index 1, but this character has a single outfit, so there is no row
    // to hold the level at.
    EXPECT_EQ(g.GetCharacterTraitSkillLevelInfo(CharacterType::Wuffel, 2, 0), nullptr);
}

TEST_F(GlobalDataTest, SymbolQualityIsTheLastRowOfTheType) {
    GlobalData& g = Make({{"symbolList",
                           {{{"type", "K_kitu"}, {"Qualitytype", "blue"}, {"headIcon", "h1"}},
                            {{"type", "K_kitu"}, {"Qualitytype", "orange"}, {"headIcon", "h2"}}}}});
    // With two rows of one type the lookups disagree: the quality scan runs on to the last match,
    // orange, while the icon lookup stops at the first, h1. Rows of a type must therefore not be
    // reordered without checking both.
    EXPECT_EQ(g.GetSymbolQualityByType(SymbolType::K_kitu), SymbolQuality::orange);
    EXPECT_EQ(g.GetSymbolQualityByType(SymbolType::T_tabbu), SymbolQuality::None);
    EXPECT_EQ(g.GetCharacterSymbolHeadIconSprite(SymbolType::K_kitu), "h1");  // the first row
    EXPECT_EQ(g.GetCharacterSymbolData(SymbolType::T_tabbu), nullptr);
}

TEST_F(GlobalDataTest, LevelRewardRangesStartAboveTheLowerBound) {
    // Builds one level row with a single coin reward. The amount is ten times the level in this
    // test, so a result shows which row it came from.
    auto reward = [](int level, int coins) {
        return engine::Json{
            {"levelIdx", level},
            {"rewardList",
             {{{"rewardType", "Money"}, {"rewardId", "Coin"}, {"rewardNum", coins}}}}};
    };
    GlobalData& g = Make({{"levelRewardDataList", {reward(4, 40), reward(7, 70)}}});
    int found = 0;
    // The range leaves out its lower bound and includes its upper one, so 3 to 3 holds no level at
    // all. The out parameter is then set to -1 rather than left as it was.
    EXPECT_TRUE(g.GetLevelRangeRewardList(3, 3, found, true).empty());
    EXPECT_EQ(found, -1);
    // With false the search ends at the first level that has a reward. Level 4 answers, and the 70
    // coins of level 7 are left for a later call that starts from 4.
    auto first = g.GetLevelRangeRewardList(0, 10, found, false);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].goodsNum, 40);
    EXPECT_EQ(found, 4);
    // With true the rewards of all levels in the range are joined in level order, and the out
    // parameter names the last level that gave something, here 7.
    auto all = g.GetLevelRangeRewardList(0, 10, found, true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].goodsNum, 40);
    EXPECT_EQ(all[1].goodsNum, 70);
    EXPECT_EQ(found, 7);
    // Level 4 is the excluded lower bound and level 7 is above 6, so neither reward is counted.
    // This keeps a reward from being given again when the next range starts at the level already
    // reached.
    EXPECT_TRUE(g.GetLevelRangeRewardList(4, 6, found, true).empty());
    // This lookup takes one exact level instead of a range, and shows that the reward's type and
    // id are turned into their goods counterparts.
    auto goods = g.GetLevelRewardList(7);
    ASSERT_EQ(goods.size(), 1u);
    EXPECT_EQ(goods[0].goodsType, GoodsType::Money);
    EXPECT_EQ(goods[0].goodsId, GoodsId::Coin);
}

TEST_F(GlobalDataTest, CountryIconsMatchTheStartOfTheFlagName) {
    GlobalData& g = Make(
        {{"countryTextures", {"", "DE_flag", "US_flag"}}, {"globalCountryTexture", "Flag_Global"}});
    // The index counts the empty texture name in front, so US_flag is at 2.
    EXPECT_EQ(g.GetCountryIconIdx("US"), 2);
    EXPECT_EQ(g.GetCountryIcon("DE"), "DE_flag");
    // An empty code is a prefix of each name, so it has to be refused before matching; otherwise
    // it would find entry 0. The icon lookup turns the resulting -1 into the global flag, as it
    // does for a country without a texture.
    EXPECT_EQ(g.GetCountryIconIdx(""), -1);
    EXPECT_EQ(g.GetCountryIcon(""), "Flag_Global");
    EXPECT_EQ(g.GetCountryIcon("FR"), "Flag_Global");
}

TEST_F(GlobalDataTest, FoodUnlocksByLevelUpToLevelOneHundredFifty) {
    GlobalData& g =
        Make({{"foodList",
               {{{"type", "Taco"}, {"unlockType", "playerLevel"}, {"unlockNum", 3}},
                {{"type", "Sushi"}, {"unlockType", "playerLevel"}, {"unlockNum", 3}},
                {{"type", "Bread"}, {"unlockType", "coins"}, {"unlockNum", 5}},
                {{"type", "Crepe"}, {"unlockType", "playerLevel"}, {"unlockNum", 9}}}}});
    EXPECT_EQ(g.GetFoodUnlockListAtPlayerLevel(CharacterType::Tabbo, 3).size(), 2u);
    EXPECT_TRUE(g.GetFoodUnlockListAtPlayerLevel(CharacterType::Tabbo, 5).empty());  // not by level
    // Both ends matter: Taco and Sushi unlock at level 3 and Crepe at 9, and the upper bound is
    // included, which makes 3. Bread's number 5 lies inside the range but is a price in coins.
    EXPECT_EQ(g.GetFoodUnlockListOnPlayerCurLevelRange(CharacterType::Tabbo, 2, 9).size(), 3u);
    int next = 0;
    // The search starts above the given level, so the two foods of level 3 are skipped and the
    // first later level with an unlock, 9, is returned through next.
    auto at = g.GetFoodUnlockListOnPlayerNextLevelRange(CharacterType::Tabbo, 3, next);
    EXPECT_EQ(next, 9);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0]->type, FoodType::Crepe);
    // Level 150 is the end of the search, so nothing lies above it. The -1 replaces the 9 left in
    // next by the call before.
    EXPECT_TRUE(g.GetFoodUnlockListOnPlayerNextLevelRange(CharacterType::Tabbo, 150, next).empty());
    EXPECT_EQ(next, -1);
    // The result is a position in the current list: Bread is the third row, so 2. A type without a
    // row gives -1, which must be checked before indexing.
    EXPECT_EQ(g.GetFoodIndexOfFoodList(FoodType::Bread), 2);
    EXPECT_EQ(g.GetFoodIndexOfFoodList(FoodType::Waffle), -1);
}

TEST_F(GlobalDataTest, IngredientsAndBasketOddsFollowThePlayerLevel) {
    GlobalData& g =
        Make({{"ingredientList",
               {{{"type", "Meat"}, {"unlockLevel", 1}}, {{"type", "Egg"}, {"unlockLevel", 3}}}},
              {"foodsBasketProbability", {{{"unlockLevel", 1}}, {{"unlockLevel", 3}}}}});
    EXPECT_TRUE(g.CheckIngredientIsUnlock(IngredientType::Meat));
    EXPECT_FALSE(g.CheckIngredientIsUnlock(IngredientType::Egg));
    // A basket row counts once the player has reached its unlock level, so at the start just the
    // level 1 row is in play.
    EXPECT_EQ(g.GetUnlockIngredientProbility().size(), 1u);
    // Level 2 costs 1 * 3 and level 3 costs 3 * 4, so 15 points in total reach level 3 exactly.
    // The same object is asked again without a reload, so the level is read at each call.
    LocalDB::UpdateCharacterExp(15);  // level 3
    EXPECT_TRUE(g.CheckIngredientIsUnlock(IngredientType::Egg));
    EXPECT_EQ(g.GetUnlockIngredientProbility().size(), 2u);
    EXPECT_EQ(g.GetUnlockFoodIngredients().size(), 2u);
}

TEST_F(GlobalDataTest, MoneyOutfitsBecomeTwoHundredGems) {
    GlobalData& g = Make(
        {{"characterDataList", {{{"type", "Kittri"}, {"unlockType", "money"}, {"priceNum", 20}}}},
         {"characterThemeDataList",
          {{{"characterType", "Tabbo"},
            {"themeDataList",
             {{{"unlockType", "money"}, {"priceNum", 14}},
              {{"unlockType", "coins"}, {"priceNum", 900}},
              {{"unlockType", "gems"}, {"priceNum", 80}},
              {{"unlockType", "symbols"}, {"priceNum", 40}},
              {{"unlockType", "playerLevel"}, {"priceNum", 6}}}}}}}});
    // The amount is fixed and not converted from the old price: an outfit of 14 in money becomes
    // 200 gems. The other unlock kinds are listed to show that their type or number stays,
    // including an outfit already priced in gems at 80.
    g.SetMoneyCharacterToGemInChina();
    const auto& outfits = g.characterThemeDataList[0].themeDataList;
    EXPECT_EQ(outfits[0].unlockType, PriceType::gems);
    EXPECT_EQ(outfits[0].priceNum, 200);
    EXPECT_EQ(outfits[1].priceNum, 900);
    EXPECT_EQ(outfits[2].priceNum, 80);
    EXPECT_EQ(outfits[3].unlockType, PriceType::symbols);
    EXPECT_EQ(outfits[4].unlockType, PriceType::playerLevel);
    EXPECT_EQ(g.characterDataList[0].unlockType, PriceType::money);  // characters keep theirs
}

TEST_F(GlobalDataTest, AnOutfitsExtraDurationIsItsTraitOrTheBaseBonus) {
    engine::Json trait = {
        {"characterTraitSkill", {{"attributeType", "CoinMagnet"}, {"attributeValue", 4.5}}}};
    // CoinMagnet has two base rows, 1.0 and 2.0, to show which one wins, and a trait of its own.
    // FlyPack has a base row but no trait, so the two sources can be told apart.
    GlobalData& g =
        Make({{"characterDataList",
               {{{"type", "Tabbo"}, {"characterTraitSkillUpgradeInfos", {trait, trait}}}}},
              {"attributeUpgradeInfos",
               {{{"attributeType", "CoinMagnet"}, {"additionBaseValue", 1.0}},
                {{"attributeType", "CoinMagnet"}, {"additionBaseValue", 2.0}},
                {{"attributeType", "FlyPack"}, {"additionBaseValue", 3.0}}}}});
    // Not upgraded yet (count 0): no trait row below level 0, so the base bonus (last row).
    EXPECT_FLOAT_EQ(g.GetAttaributrAddtionInfo(CharacterType::Tabbo, 0, PropType::coinmagnet),
                    2.0f);
    // The key is made of the character's name and the look's index. With a count of 2 a trait row
    // is found, and its 4.5 replaces the base bonus of 2.0; the two are not added up.
    Self::PlayerPrefsSelfSelf::SetInt("CharacterUpgradeNumTabbo0", 2);
    EXPECT_FLOAT_EQ(g.GetAttaributrAddtionInfo(CharacterType::Tabbo, 0, PropType::coinmagnet),
                    4.5f);
    // The trait found for this outfit raises CoinMagnet, so it does not apply to the fly pack,
    // which falls back to its base bonus of 3.0.
    EXPECT_FLOAT_EQ(g.GetAttaributrAddtionInfo(CharacterType::Tabbo, 0, PropType::flypack), 3.0f);
    // Neither a trait nor a base row exists for this kind, so nothing is added.
    EXPECT_FLOAT_EQ(g.GetAttaributrAddtionInfo(CharacterType::Tabbo, 0, PropType::doubleCoins),
                    0.0f);
    // Without a character even a kind that has a base row gives 0.
    EXPECT_FLOAT_EQ(g.GetAttaributrAddtionInfo(CharacterType::None, 0, PropType::flypack), 0.0f);
}

// The input is a plain number, so that a row can also hold values outside the enumerators.
struct Conversion {
    int value;
    GoodsId expected;
};

TEST_F(GlobalDataTest, SymbolsAndIngredientsConvertToGoods) {
    // Values 1 to 22 convert one to one. Anything else, such as 0, 23 or -4, falls back to
    // T_tabbu, so that result alone does not prove that the input was a real symbol.
    const Conversion symbols[] = {{0, GoodsId::T_tabbu},  {1, GoodsId::T_tabbu},
                                  {9, GoodsId::W_wufe},   {22, GoodsId::K_shengdan},
                                  {23, GoodsId::T_tabbu}, {-4, GoodsId::T_tabbu}};
    for (const auto& c : symbols)
        EXPECT_EQ(GlobalData::ConverSymbolTypeToGoodId(static_cast<SymbolType>(c.value)),
                  c.expected)
            << c.value;
    // Ingredients start at 0, so 0 to 5 are valid here and Cereal is both the result for 0 and the
    // fallback for 6 and -1.
    const Conversion ingredients[] = {
        {0, GoodsId::Cereal}, {5, GoodsId::Egg}, {6, GoodsId::Cereal}, {-1, GoodsId::Cereal}};
    for (const auto& c : ingredients)
        EXPECT_EQ(GlobalData::CoverIngredientToGoodId(static_cast<IngredientType>(c.value)),
                  c.expected)
            << c.value;
    // Every goods id of a symbol is named like the symbol.
    for (int s = 1; s <= 22; ++s)
        EXPECT_EQ(
            engine::EnumName(GlobalData::ConverSymbolTypeToGoodId(static_cast<SymbolType>(s))),
            engine::EnumName(static_cast<SymbolType>(s)));
}

TEST_F(GlobalDataTest, PowerUpKindsConvertToTheirAttributes) {
    const std::pair<PropType, AttributeType> table[] = {
        {PropType::flypack, AttributeType::FlyPack},
        {PropType::coinmagnet, AttributeType::CoinMagnet},
        {PropType::supershoes, AttributeType::SuperShoe},
        {PropType::doubleMultiplier, AttributeType::DoubleMulti},
        {PropType::doubleCoins, AttributeType::DoubleCoins},
        {PropType::addExp, AttributeType::AddExp},
        {PropType::addCoins, AttributeType::AddCoins},
        {PropType::addScore, AttributeType::AddScore},
        {PropType::helmet, AttributeType::None},
        {PropType::letters, AttributeType::None}};
    // Helmet and letters stand for the kinds without an attribute. They give None, and a caller
    // looking for a bonus then has no attribute to match.
    for (auto [p, a] : table)
        EXPECT_EQ(GlobalData::ConvertPropTypeToAttributeType(p), a) << engine::EnumName(p);
}

TEST_F(GlobalDataTest, CardBagTexturesPreferTheLocalisedPicture) {
    GlobalData& g = Make({{"cardBagList",
                           {{{"type", "CardBag1"}, {"texture", "t1"}},
                            {{"type", "CardBag2"}, {"texture", "t2"}, {"CN_texture", "cn2"}}}}});
    // CardBag1 has no CN_texture, so its plain texture is used; CardBag2 has one, and it wins. A
    // type without a row gives an empty name instead of an error.
    EXPECT_EQ(g.GetCardBagTexture(CardBagType::CardBag1), "t1");
    EXPECT_EQ(g.GetCardBagTexture(CardBagType::CardBag2), "cn2");
    EXPECT_EQ(g.GetCardBagTexture(CardBagType::CardBag3), "");
    // There are two materials, one used in the game and one not, and each call sets its own.
    // InitCardBagMat takes the picture of CardBag1, so KabaoMat gets t1 whatever was chosen for
    // the game before.
    g.SetGameInCardBagMat(CardBagType::CardBag2);
    EXPECT_EQ(g.KabaoMatInGame.mainTexture, "cn2");
    g.InitCardBagMat();
    EXPECT_EQ(g.KabaoMat.mainTexture, "t1");
    EXPECT_EQ(g.GetNewUpgradePriceInfo(0), nullptr);
}

TEST(GlobalColorsTest, EveryButtonKindHasItsSchemeAndAnUnknownKindGetsTheCustomOne) {
    engine::LogCapture log;
    // The debug switch is shared by the whole program, so its value is kept here and put back on
    // the last line.
    bool saved = GlobalInit::showDebugUnEditor;
    GlobalInit::showDebugUnEditor = true;
    auto primary = GlobalColors::GetButtonColorScheme(ButtonType::Primary, "Play");
    ASSERT_TRUE(primary.original.has_value());
    EXPECT_EQ(*primary.original, GlobalColors::PRIMARY_ACTION_COLOR);
    EXPECT_EQ(*primary.light, GlobalColors::PRIMARY_ACTION_COLOR_LIGHT);
    auto custom = GlobalColors::GetButtonColorScheme(ButtonType::Custom, "Other");
    // All four colours are optional, and the custom kind leaves each of them empty. Callers must
    // test a colour before reading it.
    EXPECT_FALSE(custom.light || custom.selected || custom.unavailable || custom.original);
    // Value 9 has no scheme. It gets the same empty result as the custom kind, and the log message
    // is what tells the two apart.
    auto unknown = GlobalColors::GetButtonColorScheme(static_cast<ButtonType>(9), "Odd");
    EXPECT_FALSE(unknown.original.has_value());
    EXPECT_TRUE(log.Contains("No color scheme for button type: "));
    GlobalInit::showDebugUnEditor = saved;
}

struct GiftTextCase {
    const char* code;
    const char* title;  // nullptr: no record
};

TEST_F(GlobalDataTest, AFriendGiftTextIsTheFirstRecordOfExactlyThatLanguage) {
    GlobalData& g = Make({{"sendtofriendmsg",
                           {{{"languageCode", "English"}, {"title", "Gift"}, {"content", "a"}},
                            {{"languageCode", "English"}, {"title", "Second"}, {"content", "b"}},
                            {{"languageCode", "Chinese(Simplified)"}, {"title", "礼物"},
                             {"content", "c"}}}}});
    // There is no fallback to another language: a miss is null, even for a code that differs just
    // by case or by a space at the end. English has two records and the first one, Gift, has to
    // win.
    const GiftTextCase cases[] = {{"English", "Gift"},
                                  {"Chinese(Simplified)", "礼物"},
                                  {"english", nullptr},  // compared exactly
                                  {"English ", nullptr},
                                  {"German", nullptr},
                                  {"", nullptr}};
    for (const GiftTextCase& c : cases) {
        SCOPED_TRACE(c.code);
        const SendtoFriendLanguage* m = g.GetSendtofriendmsg(c.code);
        if (c.title == nullptr) {
            EXPECT_EQ(m, nullptr);
        } else {
            // Fatal, because the next line reads through the pointer.
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->title, c.title);
        }
    }
}

}  // namespace
