// One award of a daily sign-in day, as the editor-set sign-in days hold them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "definitions/ChestType.h"
#include "engine/Enum.h"
#include "engine/Reflect.h"
#include "profile/SharedEnums.h"

struct DailyLandingAward {
#define DAILY_LANDING_REWARD_TYPE_MEMBERS(X) \
    X(Coins, 0)                              \
    X(Chest, 1)                              \
    X(Keys, 2)                               \
    X(Ingredient, 3)                         \
    X(CharacterSymbol, 4)                    \
    X(EpicBoxKey, 5)                         \
    X(LegendBoxKey, 6)
    ENGINE_NESTED_ENUM(DailyLandingRewardType, DAILY_LANDING_REWARD_TYPE_MEMBERS)

    DailyLandingRewardType type = DailyLandingRewardType::Coins;
    IngredientType ingredientType = IngredientType::Cereal;
    SymbolType symbolType = SymbolType::T_tabbu;
    int Amount = 1;
    ChestType chestType = ChestType::Normal;

    // The record's JSON form: {"type": member name, "Amount": n, "chestType": member name};
    // the ingredient and symbol have none (DailyLandingAwards.cpp).
    std::string ToJson() const;
    // Reads the JSON form into this record. A key that is absent, a member name that names no
    // member (logged with the text and "Parse Error.") or an Amount that is no integer leaves
    // its field as it was.
    DailyLandingAward& Parse(std::string_view json);

    static void Reflect(engine::FieldList<DailyLandingAward>& f) {
        f("type", &DailyLandingAward::type)("ingredientType", &DailyLandingAward::ingredientType)(
            "symbolType", &DailyLandingAward::symbolType)("Amount", &DailyLandingAward::Amount)(
            "chestType", &DailyLandingAward::chestType);
    }
};

// The awards of one sign-in day.
struct DailySignReward {
    std::vector<DailyLandingAward> dailyLandingAwards;

    static void Reflect(engine::FieldList<DailySignReward>& f) {
        f("dailyLandingAwards", &DailySignReward::dailyLandingAwards);
    }
};
