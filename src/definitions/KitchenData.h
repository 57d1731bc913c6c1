// The kitchen's records as the editor-set game data holds them: dishes, ingredients, recipes,
// the characters' tastes, the food-basket odds per player level and the dinner orders. Plain
// data; the kitchen only reads them. A dish is stored by its index in GlobalData::foodList.
#pragma once

#include <string>
#include <vector>

#include "definitions/Goods.h"
#include "engine/Enum.h"
#include "engine/Reflect.h"
#include "profile/SharedEnums.h"

#define FOOD_TYPE_MEMBERS(X) \
    X(MSpaghetti, 0)         \
    X(SheepPie, 1)           \
    X(Poutine, 2)            \
    X(Ravioli, 3)            \
    X(Paella, 4)             \
    X(ChilliCrab, 5)         \
    X(FishChip, 6)           \
    X(Lasagna, 7)            \
    X(HotDog, 8)             \
    X(FriedChick, 9)         \
    X(NPizza, 10)            \
    X(FishBurger, 11)        \
    X(Sandwich, 12)          \
    X(Burrito, 13)           \
    X(Hamburger, 14)         \
    X(Taco, 15)              \
    X(Coleslaw, 16)          \
    X(TomatSalad, 17)        \
    X(CasarSalad, 18)        \
    X(Pancake, 19)           \
    X(Crepe, 20)             \
    X(Waffle, 21)            \
    X(Doughnut, 22)          \
    X(EggTart, 23)           \
    X(WellitBeef, 24)        \
    X(DianeBeef, 25)         \
    X(BaconEgg, 26)          \
    X(Tempura, 27)           \
    X(DeviledEgg, 28)        \
    X(AngelWing, 29)         \
    X(PekingDuck, 30)        \
    X(Sushi, 31)             \
    X(Bread, 32)             \
    X(None, 33)
ENGINE_ENUM(FoodType, FOOD_TYPE_MEMBERS)

// The taste shown while eating; None keeps the current taste.
#define EAT_STATUS_TYPE_MEMBERS(X) \
    X(TasteNormal, 0)              \
    X(TasteGood, 1)                \
    X(TasteVeryGood, 2)            \
    X(TasteBad, 3)                 \
    X(TasteVeryBad, 4)             \
    X(TasteSour, 5)                \
    X(TasteHot, 6)                 \
    X(TasteChewBad, 7)             \
    X(TasteChewGood, 8)            \
    X(None, 9)
ENGINE_ENUM(EatStatusType, EAT_STATUS_TYPE_MEMBERS)

#define ORDER_STATUS_TYPE_MEMBERS(X) X(OrderGood, 0) X(OrderBad, 1)
ENGINE_ENUM(OrderStatusType, ORDER_STATUS_TYPE_MEMBERS)

#define DINNER_MISSION_TYPE_MEMBERS(X) X(Normal, 0) X(Hard, 1) X(Tutorial, 2) X(LimitedTime, 3)
ENGINE_ENUM(DinnerMissionType, DINNER_MISSION_TYPE_MEMBERS)

// One ingredient kind.
struct Ingredient {
    std::string name;
    IngredientType type = IngredientType::None;
    PriceType priceType = PriceType::gems;
    int priceNum = 1;         // price of one unit
    std::string sprite;       // icon
    std::string cardtexture;  // picture on cards
    int unlockLevel = 1;      // player level from which it drops
    std::string Title;
    std::string Descripe;
    std::string LanguageKey_Title;
    std::string LanguageKey_Descripe;

    static void Reflect(engine::FieldList<Ingredient>& f);
};

// One line of a recipe.
struct FoodIngredient {
    IngredientType ingredientType = IngredientType::None;
    int needCount = 0;  // units one cooking consumes

    static void Reflect(engine::FieldList<FoodIngredient>& f);
};

// One character's reaction to one dish.
struct FoodLikeType {
    CharacterType characterType = CharacterType::None;
    EatStatusType eatStatusType = EatStatusType::TasteBad;
    OrderStatusType orderStatusType = OrderStatusType::OrderGood;

    static void Reflect(engine::FieldList<FoodLikeType>& f);
};

struct FoodLikeListInCharacter {
    std::vector<FoodLikeType> FoodLikeChar;

    static void Reflect(engine::FieldList<FoodLikeListInCharacter>& f);
};

struct FoodPickProbability {
    IngredientType ingredientType = IngredientType::None;
    float probability = 0;  // relative weight in the tier

    static void Reflect(engine::FieldList<FoodPickProbability>& f);
};

// One player-level tier of food-basket drops.
struct FoodsBasketProbability {
    int unlockLevel = 0;  // the tier applies from this player level
    std::vector<FoodPickProbability> ingredientsProbability;

    static void Reflect(engine::FieldList<FoodsBasketProbability>& f);
};

// One dinner-order template.
struct DinnerMission {
    DinnerMissionType missionType = DinnerMissionType::Normal;
    FoodType foodType = FoodType::None;
    int missionLevel = 0;  // player level the order belongs to
    float limitTime = 0;   // seconds, for LimitedTime orders

    static void Reflect(engine::FieldList<DinnerMission>& f);
};

// One dish.
struct Food {
    std::string name;
    FoodType type = FoodType::None;
    int finishSecoinds = 100;  // cooking time, real seconds
    PriceType skipPriceType = PriceType::gems;
    int skipPriceNum = 2;
    int addExp = 10;                         // player experience when eaten
    PriceType unlockType = PriceType::free;  // free: always; playerLevel: from unlockNum
    int unlockNum = 0;
    PriceType priceType = PriceType::coins;  // paid when cooked
    int priceNum = 0;
    SymbolType rewardSymbol = SymbolType::None;
    int rewardSymbolNum = 0;
    std::string sprite;
    std::string description;
    std::vector<FoodIngredient> foodIngredientList;
    FoodLikeListInCharacter foodLikeListInCharacter;
    std::string LanguageKey;       // key of the description
    std::string LanguageKey_Name;  // key of the name

    static void Reflect(engine::FieldList<Food>& f);
};
