// Wires the profile's look-ups in the editor-set data (PlayerInfo.GetSymbolByCTThemeIdx,
// GetCharacterCurTraitSkillLevelInfo, GetDailyLandingType, ...) to GlobalData and the sign-in
// award table. Called once by definitions::RegisterDefinitionsComponents.
#pragma once

namespace definitions {

void InstallProfileLookups();

}  // namespace definitions
