/*
 * Decides how a character receives a dish. A caller looks up the dish's entry with EntryFor, hands
 * it to Greeting, then hands the same entry and that greeting to Taste, so that a rolled taste
 * stays on the greeting's side. Nothing is stored between the calls.
 */
#include "kitchen/KitchenEating.h"

#include <algorithm>

#include "definitions/GlobalData.h"
#include "engine/Time.h"
#include "kitchen/KitchenPlates.h"

namespace kitchen {

namespace {
// An empty roll falls back to GameRoll; the clamp turns a stray 100 into 99 and -3 into 0.
int Rolled(const Roll& roll) {
    return std::clamp(roll ? roll() : Eating::GameRoll(), 0, 99);
}
}  // namespace

OrderStatusType Eating::Greeting(const FoodLikeType* entry, const Roll& roll) {
    if (entry != nullptr) return entry->orderStatusType;
    return Rolled(roll) < 50 ? OrderStatusType::OrderBad : OrderStatusType::OrderGood;
}

EatStatusType Eating::Taste(const FoodLikeType* entry, OrderStatusType greeting, const Roll& roll) {
    if (entry != nullptr) return entry->eatStatusType;
    const int r = Rolled(roll);
    if (greeting == OrderStatusType::OrderBad)
        return r < 33   ? EatStatusType::TasteBad
               : r < 66 ? EatStatusType::TasteChewBad
                        : EatStatusType::TasteVeryBad;
    return r < 33   ? EatStatusType::TasteGood
           : r < 66 ? EatStatusType::TasteChewGood
                    : EatStatusType::TasteVeryGood;
}

const FoodLikeType* Eating::EntryFor(int foodIdx, CharacterType character) {
    const Food* dish = Kitchen::Dish(foodIdx);
    if (dish == nullptr) return nullptr;
    // The first entry for the character wins if the list holds several.
    for (const FoodLikeType& e : dish->foodLikeListInCharacter.FoodLikeChar)
        if (e.characterType == character) return &e;
    return nullptr;
}

int Eating::GameRoll() {
    return engine::Random::Range(0, 100);
}

}  // namespace kitchen
