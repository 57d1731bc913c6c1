#include "definitions/DefinitionsComponents.h"

#include "definitions/CharacterStateRules.h"
#include "definitions/GlobalData.h"
#include "definitions/ProfileLookups.h"
#include "definitions/PurchaseHandler.h"
#include "definitions/StartupServices.h"
#include "definitions/XGlobal.h"
#include "engine/ComponentRegistry.h"

namespace definitions {

void RegisterDefinitionsComponents() {
    engine::ComponentRegistry::Register<GlobalData>("GlobalData");
    engine::ComponentRegistry::Register<XGlobal>("XGlobal");
    engine::ComponentRegistry::Register<InAppManager>("InAppManager");
    // The profile library reaches the definition tables through the services installed here.
    CharacterStateRules::Install();
    InstallProfileLookups();
    // The start-up sequence, the loading screen and the audio players reach the local store,
    // the profile and the tables through the services installed here.
    InstallStartupServices();
    XGlobal::InstallServices();
}

}  // namespace definitions
