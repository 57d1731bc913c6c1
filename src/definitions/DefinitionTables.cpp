#include "definitions/DefinitionTables.h"

#include "core/GlobalInit.h"
#include "definitions/BoxBags.h"
#include "definitions/Characters.h"
#include "definitions/Chest.h"
#include "definitions/Upgrades.h"
#include "profile/Helmets.h"

namespace definitions {

bool LoadDefinitionTables() {
    bool ok = Upgrades::LoadFile();
    ok &= Characters::LoadFile();
    ok &= CharacterThemes::LoadFile();
    // The daily sign-in award table belongs to the sign-in feature, which is not built yet.
    GlobalInit::Log("Startup: no daily sign-in award table to load yet");
    ok &= BoxBags::LoadFile();
    ok &= Helmets::Load();
    ok &= Chest::LoadFile();
    return ok;
}

}  // namespace definitions
