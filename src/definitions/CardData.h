// The card records of the editor-set data: the rows of a card bag, a wheel or an offer pack
// (Card), the bag definitions (CardBag), and the rewards of the player levels.
#pragma once

#include <string>
#include <vector>

#include "definitions/Goods.h"
#include "engine/Enum.h"
#include "engine/Reflect.h"
#include "profile/SharedEnums.h"

// What a card, box prize or wheel segment gives.
#define CARD_TYPE_MEMBERS(X) X(Gem, 0) X(Coin, 1) X(Ingredient, 2) X(CharSymbol, 3) X(CardBag, 4)
ENGINE_ENUM(CardType, CARD_TYPE_MEMBERS)

// One row of a bag's card table (or a wheel segment, or an offer line).
struct Card {
    CardType type = CardType::Gem;
    IngredientType ingredientType = IngredientType::None;
    SymbolType characterSymbolType = SymbolType::None;
    CardBagType cardbagtype = CardBagType::None;
    bool canTenHit = false;  // may be the guaranteed card of a ten-card opening
    int percentNum = 0;      // weight in the draw
    int rewardNum = 0;       // amount granted
    int openCardIndex = 0;   // opening slot of symbol boxes
    int getLevel = 0;        // lowest player level at which it may appear
    int minNum = 1;          // kept in the record; no rule reads them
    int maxNum = 3;

    static void Reflect(engine::FieldList<Card>& f);
};

// One bag definition.
struct CardBag {
    std::string name;
    CardBagType type = CardBagType::None;
    std::string texture;
    std::string CN_texture;  // preferred over `texture` when set
    PriceType buyOnePriceType = PriceType::free;
    int buyOnePriceNum = 0;
    PriceType buyTenPriceType = PriceType::free;
    int buyTenPriceNum = 0;
    bool openByIndex = false;
    bool openByLevel = false;
    std::string coinRange = "0-100";
    std::string allSymbolRange = "0-100";
    std::string buleSymbolRange = "0-100";
    std::string purpleSymbolRange = "0-100";
    std::string goldSymbolRange = "0-100";
    int openCount = 3;  // cards per symbol-box opening
    std::vector<Card> cardList;

    static void Reflect(engine::FieldList<CardBag>& f);
};

struct LevelReward {
    GoodsType rewardType = GoodsType::None;
    GoodsId rewardId = GoodsId::FirstNone;
    int rewardNum = 0;

    static void Reflect(engine::FieldList<LevelReward>& f);
};

// The rewards of one player level.
struct LevelRewardData {
    int levelIdx = 0;
    std::vector<LevelReward> rewardList;

    static void Reflect(engine::FieldList<LevelRewardData>& f);
};
