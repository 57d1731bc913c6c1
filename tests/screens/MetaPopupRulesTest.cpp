// The rules of the sign-in ladder's awards and of the mission rows that need no screen: the
// good each award kind grants, and the text a mission row shows.
#include <gtest/gtest.h>

#include <string>

#include "definitions/GlobalData.h"
#include "screens/meta/DailyLandingPopup.h"
#include "screens/meta/MissionPopup.h"

namespace {

using Kind = DailyLandingAward::DailyLandingRewardType;

// Only the field that belongs to the kind decides the good: two Ingredient rows differ just in
// ingredientType and give Egg and Meat. In the other rows Cereal and T_tabbu are fillers, so Coins
// with Cereal must still give coins.
TEST(DailyLandingAwardGoods, EachKindGrantsItsGoodAndAChestNothing) {
    struct Case {
        Kind kind;
        IngredientType ingredient;
        SymbolType symbol;
        bool grants;
        GoodsType type;
        GoodsId id;
    };
    const Case cases[] = {
        {Kind::Coins, IngredientType::Cereal, SymbolType::T_tabbu, true, GoodsType::Money,
         GoodsId::Coin},
        {Kind::Keys, IngredientType::Cereal, SymbolType::T_tabbu, true, GoodsType::Money,
         GoodsId::Gem},
        {Kind::Ingredient, IngredientType::Egg, SymbolType::T_tabbu, true, GoodsType::Ingredient,
         GoodsId::Egg},
        {Kind::Ingredient, IngredientType::Meat, SymbolType::T_tabbu, true, GoodsType::Ingredient,
         GoodsId::Meat},
        {Kind::CharacterSymbol, IngredientType::Cereal, SymbolType::T_tabbu, true,
         GoodsType::Symbol, GlobalData::ConverSymbolTypeToGoodId(SymbolType::T_tabbu)},
        {Kind::EpicBoxKey, IngredientType::Cereal, SymbolType::T_tabbu, true, GoodsType::BoxKey,
         GoodsId::EpicBoxKey},
        {Kind::LegendBoxKey, IngredientType::Cereal, SymbolType::T_tabbu, true,
         GoodsType::BoxKey, GoodsId::LegendBoxKey},
        {Kind::Chest, IngredientType::Cereal, SymbolType::T_tabbu, false, GoodsType::None,
         GoodsId::FirstNone},
    };
    for (const Case& c : cases) {
        // The ingredient is part of the trace because two rows share the Ingredient kind and would
        // otherwise look alike in a failure.
        SCOPED_TRACE(std::string(engine::EnumName(c.kind)) + " " +
                     std::string(engine::EnumName(c.ingredient)));
        DailyLandingAward award;
        award.type = c.kind;
        award.ingredientType = c.ingredient;
        award.symbolType = c.symbol;
        award.Amount = 7;
        // Starts as an empty good with a count of 0, so the 7 checked below can only have come
        // from the award's Amount.
        GoodsData good{GoodsType::None, GoodsId::FirstNone, 0};
        EXPECT_EQ(DailyLandingHelp::GoodOf(award, good), c.grants);
        // For a chest the return value is the whole result, so the type and id in its row are not
        // compared.
        if (!c.grants) continue;
        EXPECT_EQ(good.goodsType, c.type);
        EXPECT_EQ(good.goodsId, c.id);
        EXPECT_EQ(good.goodsNum, 7);
    }
}

// The choice runs in a fixed order. A hidden mission below its goal gives the question marks, even
// if it has a key. Otherwise a key gives an empty string, which leaves the text to the key.
// Without a key the description is used, with each {num} replaced by the goal.
TEST(MissionRowText, HiddenBelowTheGoalThenKeyThenDescriptionWithTheGoal) {
    struct Case {
        const char* name;
        bool hidden;
        const char* key;
        const char* description;
        int progress;
        const char* shown;  // "" when the key's text is shown
    };
    const Case cases[] = {
        {"hidden below the goal", true, "mission_jump_50", "Jump {num} times", 49, "??????"},
        {"hidden at the goal shows the key", true, "mission_jump_50", "", 50, ""},
        {"hidden above the goal, no key", true, "", "Jump {num} times", 80, "Jump 50 times"},
        {"open with a key", false, "mission_jump_50", "Jump {num} times", 0, ""},
        {"open without a key, goal twice", false, "", "{num} and {num}", 3, "50 and 50"},
        {"open without a key or placeholder", false, "", "Jump", 3, "Jump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionData m;
        m.hidden = c.hidden;
        m.LanguageKey = c.key;
        m.description = c.description;
        // The goal serves twice: as the threshold for hidden missions, where 49 hides and 50
        // reveals, and as the number put into the text. Progress itself is never shown, so 80
        // still reads as 50 times.
        m.completeCount = 50;
        EXPECT_EQ(MissionItem::DescriptionOf(m, c.progress), c.shown);
    }
}

// Values 0 and 5 are the first and last ingredients. The values just outside, -1 and 6, fall back
// to Cereal, so a bad stored kind still yields a good.
TEST(MissionAllTasksReward, TheIngredientsGoodAndItsFallback) {
    struct Case {
        int ingredient;
        GoodsId id;
    };
    const Case cases[] = {{0, GoodsId::Cereal}, {5, GoodsId::Egg}, {6, GoodsId::Cereal},
                          {-1, GoodsId::Cereal}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ingredient);
        // The table holds plain integers so that values with no ingredient of their own can be
        // passed through this cast.
        EXPECT_EQ(MissionPopup::CoverIngredientToGoodId(static_cast<IngredientType>(c.ingredient)),
                  c.id);
    }
}

}  // namespace
