#include "definitions/DefinitionsComponents.h"

#include "core/AudioPlayer.h"
#include "core/CoreServices.h"
#include "definitions/CharacterStateRules.h"
#include "definitions/EconomyServices.h"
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
    // The economy's sounds (unlocks, purchases) play on the game scene's audio player.
    EconomyServices::playSound = [](std::string_view clip) {
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound(clip, true);
    };
    // The device's network state, as the native layer reports it (reachable when it cannot).
    EconomyServices::internetReachable = [] {
        return !CoreServices::isNetworkConnected || CoreServices::isNetworkConnected();
    };
}

}  // namespace definitions
