#include "definitions/DefinitionsComponents.h"

#include "definitions/CharacterStateRules.h"
#include "definitions/GlobalData.h"
#include "engine/ComponentRegistry.h"

namespace definitions {

void RegisterDefinitionsComponents() {
    engine::ComponentRegistry::Register<GlobalData>("GlobalData");
    // The profile library reaches the definition tables through the services installed here.
    CharacterStateRules::Install();
}

}  // namespace definitions
