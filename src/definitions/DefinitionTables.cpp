#include "definitions/DefinitionTables.h"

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
    ok &= BoxBags::LoadFile();
    ok &= Helmets::Load();
    ok &= Chest::LoadFile();
    return ok;
}

}  // namespace definitions
