#include "profile/ProfileComponents.h"

#include "engine/ComponentRegistry.h"
#include "profile/FreeRewardManager.h"
#include "profile/PlayerInfo.h"
#include "profile/ProfileServices.h"
#include "profile/Settings.h"

namespace profile {

void RegisterProfileComponents() {
    engine::ComponentRegistry::Register<Settings>("Settings");
    engine::ComponentRegistry::Register<FreeRewardManager>("FreeRewardManager");
    ProfileServices::InstallNativeServices();
    // The push-message option follows the profile's switch.
    Settings::profileRemoteNotifications = [] {
        return PlayerInfo::Instance().remoteNotificationsEnabled();
    };
}

}  // namespace profile
