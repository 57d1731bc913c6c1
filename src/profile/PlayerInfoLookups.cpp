// The profile's look-ups in the editor-set character data. The data sits in a library above
// the profile, so each look-up asks ProfileServices, which the definitions library fills; with
// no service installed every look-up answers "none".
#include <string>

#include "engine/Enum.h"
#include "profile/PlayerInfo.h"
#include "profile/ProfileServices.h"

namespace {

std::string Named(CharacterType character, int outfit) {
    return std::string(engine::EnumName(character)) + " outfit " + std::to_string(outfit);
}

std::optional<ProfileServices::NeededSymbol> FirstNeeded(CharacterType character, int outfit) {
    return ProfileServices::firstNeededSymbol
               ? ProfileServices::firstNeededSymbol(character, outfit)
               : std::nullopt;
}

}  // namespace

SymbolType PlayerInfo::GetSymbolByCTThemeIdx(CharacterType character, int outfit) const {
    if (auto needed = FirstNeeded(character, outfit)) return needed->symbolType;
    LogError("GetSymbolByCTThemeIdx: no needed symbol for " + Named(character, outfit));
    return SymbolType::None;
}

int PlayerInfo::GetSymbolByCTThemeIdxPrice(CharacterType character, int outfit) const {
    if (auto needed = FirstNeeded(character, outfit)) return needed->needCount;
    LogError("GetSymbolByCTThemeIdxPrice: no needed symbol for " + Named(character, outfit));
    return 0;
}

SymbolType PlayerInfo::GetSymbolByThemeIdx(const CelebrationReward& reward) const {
    // Rewards name an outfit; the character's own look (outfit 0) has no outfit record.
    if (reward.characterThemeIndex <= 0) {
        LogError("GetSymbolByThemeIdx: the reward names no outfit of " +
                 std::string(engine::EnumName(reward.characterType)));
        return SymbolType::None;
    }
    return GetSymbolByCTThemeIdx(reward.characterType, reward.characterThemeIndex);
}

AttributeType PlayerInfo::GetCharacterAttributeTypeByCTThemeIdx(CharacterType character,
                                                                int outfit) const {
    if (ProfileServices::firstTraitAttribute)
        if (auto type = ProfileServices::firstTraitAttribute(character, outfit)) return *type;
    return AttributeType::None;
}

const CharacterTraitSkillUpgradeInfo* PlayerInfo::GetCharacterCurTraitSkillLevelInfo(
    CharacterType character, int outfit, int upgradeLevel) const {
    return ProfileServices::traitSkillLevelInfo
               ? ProfileServices::traitSkillLevelInfo(character, outfit, upgradeLevel)
               : nullptr;
}
