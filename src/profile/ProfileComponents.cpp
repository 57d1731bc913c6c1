/*
 * Connects the profile to the engine and the native layer: it registers component types by name,
 * then installs callbacks that answer from the preference store, LocalDB and PlayerInfo. The
 * callbacks capture nothing and look up their data when called.
 */
#include "profile/ProfileComponents.h"

#include "engine/ComponentRegistry.h"
#include "native/NativeHooks.h"
#include "profile/FreeRewardManager.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "profile/ProfileServices.h"
#include "profile/Settings.h"

namespace profile {

void RegisterProfileComponents() {
    engine::ComponentRegistry::Register<Settings>("Settings");
    engine::ComponentRegistry::Register<FreeRewardManager>("FreeRewardManager");
    ProfileServices::InstallNativeServices();
    // The device ids the native layer keeps, through the game's door to the preference store.
    native::Hooks().getDeviceUid = [] {
        constexpr std::string_view key = "DeviceUid";
        if (Self::PlayerPrefsSelfSelf::HasKey(key))
            return Self::PlayerPrefsSelfSelf::GetString(key);
        // Stored on the first request, so later calls return the same id until updateDeviceUid
        // overwrites it under the same key.
        std::string placeholder = native::DeviceUidPlaceholder();
        Self::PlayerPrefsSelfSelf::SetString(key, placeholder);
        return placeholder;
    };
    native::Hooks().updateDeviceUid = [](const std::string& uid) {
        Self::PlayerPrefsSelfSelf::SetString("DeviceUid", uid);
    };
    native::Hooks().updateDeviceCloudUid = [](const std::string& uid) {
        LocalDB::UpdateDeviceCloudUid(uid);
    };
    // The push-message option follows the profile's switch.
    Settings::profileRemoteNotifications = [] {
        // Read on each query, so a changed switch takes effect without registering again.
        return PlayerInfo::Instance().remoteNotificationsEnabled();
    };
}

}  // namespace profile
