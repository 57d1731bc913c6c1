// How the current character takes a dish: the greeting when its plate is uncovered and the taste
// while eating it. A dish may name both for a character; without such an entry both are drawn
// from a roll of 0..99: the greeting is bad for a roll below 50, and the taste is one of three
// of the greeting's side (below 33, below 66, the rest).
#pragma once

#include <functional>

#include "definitions/KitchenData.h"
#include "profile/SharedEnums.h"

namespace kitchen {

// A uniform integer in 0..99; asked only when a dish has no entry for the character.
using Roll = std::function<int()>;

struct Eating {
    Eating() = delete;

    static OrderStatusType Greeting(const FoodLikeType* entry, const Roll& roll);
    // The taste after that greeting. An entry's taste stands as it is (None: the taste shown
    // stays as it was).
    static EatStatusType Taste(const FoodLikeType* entry, OrderStatusType greeting,
                               const Roll& roll);

    // The character's entry for the dish at that index of the dish list; nullptr without one.
    static const FoodLikeType* EntryFor(int foodIdx, CharacterType character);
    // The game's random source as a roll.
    static int GameRoll();
};

}  // namespace kitchen
