/*
 * Fills four ProfileServices slots with functions that read the sign-in award table and
 * GlobalData. GlobalData is fetched anew on each call, so the slots may be installed before it
 * exists; until then symbol and trait queries answer with null or an empty optional.
 */
#include "definitions/ProfileLookups.h"

#include <optional>
#include <vector>

#include "definitions/DailyLandingAwards.h"
#include "definitions/GlobalData.h"
#include "profile/ProfileServices.h"

namespace definitions {
namespace {

// The needed symbols of a character (outfit 0) or of one of its outfits; null without a record.
const std::vector<CharacterSymbol>* NeededSymbols(CharacterType character, int outfit) {
    const GlobalData* data = GlobalData::Instance();
    if (data == nullptr || outfit < 0) return nullptr;
    if (outfit == 0) {
        const CharacterData* c = data->GetCharacterData(character);
        return c ? &c->neededCharacterSymbolList : nullptr;
    }
    // Outfits count from 1 and theme rows from 0, so outfit 3 reads row 2; outfit 0 was handled
    // above as the character itself.
    const ThemeData* t = data->GetThemeData(character, outfit - 1);
    return t ? &t->neededCharacterSymbolList : nullptr;
}

const CharacterTraitSkillUpgradeInfo* TraitRow(CharacterType character, int outfit, int level) {
    const GlobalData* data = GlobalData::Instance();
    return data ? data->GetCharacterTraitSkillLevelInfo(character, outfit, level) : nullptr;
}

}  // namespace

void InstallProfileLookups() {
    using P = ProfileServices;
    P::dailyLandingAward = [](int index) { return DailyLandingAwards::AwardAt(index); };
    P::firstNeededSymbol = [](CharacterType c, int outfit) -> std::optional<P::NeededSymbol> {
        const std::vector<CharacterSymbol>* list = NeededSymbols(c, outfit);
        // Only the first symbol of the list is reported; an empty list gives the same answer as a
        // missing record.
        if (list == nullptr || list->empty()) return std::nullopt;
        return P::NeededSymbol{list->front().symbolType, list->front().needCount};
    };
    P::traitSkillLevelInfo = [](CharacterType c, int outfit, int level) {
        return TraitRow(c, outfit, level);
    };
    P::firstTraitAttribute = [](CharacterType c, int outfit) -> std::optional<AttributeType> {
        // The attribute is taken from the level 0 row, whatever level the player has reached.
        const CharacterTraitSkillUpgradeInfo* row = TraitRow(c, outfit, 0);
        if (row == nullptr) return std::nullopt;
        return row->characterTraitSkill.attributeType;
    };
}

}  // namespace definitions
