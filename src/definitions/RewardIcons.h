// The pictures of rewards as the screens show them (sign-in ladder, missions, card strips): one
// lookup so that every place shows the same sprite for an ingredient or a character symbol.
// A reward whose sprite the resources lack gets a stand-in picture and one log line per sprite
// name, never an empty square.
#pragma once

#include <string>

#include "profile/SharedEnums.h"

namespace rewardicons {

// The sprite exists under "Sprites/<name>.png".
bool Exists(const std::string& sprite);
// The ingredient's picture (its row's sprite), else the basket, the game's sign for ingredients.
std::string Ingredient(IngredientType type);
// The symbol's head picture (its row's head icon), else the card-bag icon.
std::string SymbolHead(SymbolType type);
// `sprite` when it exists, else `fallback`; a missing name is logged once.
std::string OrFallback(const std::string& sprite, const char* fallback, std::string_view what);

inline constexpr const char* kIngredientFallback = "BasketIcon";
inline constexpr const char* kSymbolFallback = "CardBagIcon";

}  // namespace rewardicons
