#include "definitions/DefinitionTables.h"

#include "core/GlobalInit.h"
#include "definitions/BoxBags.h"
#include "definitions/Characters.h"
#include "definitions/Chest.h"
#include "definitions/DailyLandingAwards.h"
#include "definitions/Upgrades.h"
#include "profile/Helmets.h"

namespace definitions {

bool LoadDefinitionTables() {
    bool ok = Upgrades::LoadFile();
    ok &= Characters::LoadFile();
    ok &= CharacterThemes::LoadFile();
    // The sign-in award table is kept for look-ups only; a missing one stops nothing.
    DailyLandingAwards::LoadFile();
    ok &= BoxBags::LoadFile();
    ok &= Helmets::Load();
    ok &= Chest::LoadFile();
    return ok;
}

}  // namespace definitions
