// The goods and prices of the economy: what a reward hands out (GoodsData) and how a thing is
// paid (PriceType with an amount). The grant and payment operations live on the global
// controller; these are the records the definition tables and the editor-set data hold.
#pragma once

#include <string>

#include "engine/Enum.h"
#include "engine/Reflect.h"

// What kind of good.
#define GOODS_TYPE_MEMBERS(X) \
    X(None, 0) X(Money, 1) X(CardBag, 2) X(Ingredient, 3) X(Symbol, 4) X(Exp, 5) X(BoxKey, 6)
ENGINE_ENUM(GoodsType, GOODS_TYPE_MEMBERS)

// Which good. Member names match the enumeration of the good's kind (CardBagType,
// IngredientType, SymbolType), so goods convert between them by name.
#define GOODS_ID_MEMBERS(X)     \
    X(FirstNone, 0)             \
    X(Coin, 1)                  \
    X(Gem, 2)                   \
    X(VideoBag, 3)              \
    X(CardBag1, 4)              \
    X(CardBag2, 5)              \
    X(CardBag3, 6)              \
    X(CardBag4, 7)              \
    X(CardBag5, 8)              \
    X(CardBag6, 9)              \
    X(CardBag7, 10)             \
    X(CardBag8, 11)             \
    X(CardBag9, 12)             \
    X(CardBag10, 13)            \
    X(Cereal, 14)               \
    X(Meat, 15)                 \
    X(Vegetable, 16)            \
    X(Dairy, 17)                \
    X(Seafood, 18)              \
    X(Egg, 19)                  \
    X(T_tabbu, 20)              \
    X(T_tanxian, 21)            \
    X(T_haidao, 22)             \
    X(T_niuzai, 23)             \
    X(T_gongji, 24)             \
    X(T_zuoluo, 25)             \
    X(T_yuhang, 26)             \
    X(T_shizi, 27)              \
    X(W_wufe, 28)               \
    X(W_dianwan, 29)            \
    X(W_shangban, 30)           \
    X(W_jiqi, 31)               \
    X(W_xiaochou, 32)           \
    X(W_xioafang, 33)           \
    X(W_feixing, 34)            \
    X(K_kitu, 35)               \
    X(K_tanxian, 36)            \
    X(K_guizu, 37)              \
    X(K_nvzhuang, 38)           \
    X(K_niuzai, 39)             \
    X(K_haijun, 40)             \
    X(K_shengdan, 41)           \
    X(CardBagGift2, 42)         \
    X(CardBagGift3, 43)         \
    X(CardBagAllIngredient, 44) \
    X(CardBagAllChar, 45)       \
    X(BoxBagNormal, 46)         \
    X(BoxBagRare, 47)           \
    X(EpicBoxKey, 48)           \
    X(LegendBoxKey, 49)         \
    X(LastNone, 50)
ENGINE_ENUM(GoodsId, GOODS_ID_MEMBERS)

// How a thing is paid. `money` is a real-money purchase whose amount is the billing id;
// `playerLevel` is a level requirement, not a payment.
#define PRICE_TYPE_MEMBERS(X) \
    X(free, 0) X(symbols, 1) X(coins, 2) X(gems, 3) X(money, 4) X(playerLevel, 5)
ENGINE_ENUM(PriceType, PRICE_TYPE_MEMBERS)

// One good of a reward list.
struct GoodsData {
    GoodsType goodsType = GoodsType::Money;
    GoodsId goodsId = GoodsId::Coin;
    int goodsNum = -1;

    static void Reflect(engine::FieldList<GoodsData>& f);
};

// An editor-set price; lists of them price one thing in several currencies, all charged.
struct PriceInfo {
    PriceType priceType = PriceType::free;
    int priceNum = 0;

    static void Reflect(engine::FieldList<PriceInfo>& f);
};

// One step of the upgrade price ladder.
struct Price {
    int priceNum = 0;
    PriceType priceType = PriceType::free;

    // Record text: exactly "priceNum" and "priceType" (the type as its integer value).
    std::string ToJson() const;
    // Maps record text onto this record (absent keys keep their values); returns it.
    Price& Parse(std::string_view text);

    static void Reflect(engine::FieldList<Price>& f);
};
