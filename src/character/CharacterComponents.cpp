#include "character/CharacterComponents.h"

#include "character/Die.h"
#include "character/RunnerStandIn.h"
#include "character/Running.h"
#include "engine/ComponentRegistry.h"

namespace character {

void RegisterCharacterComponents() {
    engine::ComponentRegistry::Register<Running>("Running");
    engine::ComponentRegistry::Register<Die>("Die");
    engine::ComponentRegistry::Register<RunnerStandIn>("RunnerStandIn");
}

}  // namespace character
