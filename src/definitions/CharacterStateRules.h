// The rules of the local store's character, kitchen and card state that walk the definition
// tables (dishes, characters, outfits, upgrades, card bags), and the installation of every
// definition-table service the profile library asks for.
#pragma once

#include <optional>

#include "definitions/CardData.h"
#include "profile/CharacterStateServices.h"
#include "profile/SharedEnums.h"

class CharacterStateRules {
public:
    CharacterStateRules() = delete;

    // Fills CharacterStateServices and the definition-table entries of ProfileServices.
    static void Install();

    static bool IsHasAnyFoodToCook();
    static bool IsHasFoodToCook(const Card& card);
    static bool IsHasCharacterToUnlocked(const Card& card);
    static bool IsHasAnyCharacterToUnlock();
    static bool IsHasAnySkillToUpgrade();
    static bool IsHasAnyCardToOpen();

    // The range of the attribute `pType` upgrades on the character (outfit 0) or outfit.
    static std::optional<CharacterStateServices::AttributeRange> AttributeRange(
        CharacterType character, int themeIdx, PropType pType);
    // The first needed symbol's count of the character (outfit 0) or outfit; 0 without one.
    static int GetSymbolByCTThemeIdxPrice(CharacterType character, int themeIdx);
};
