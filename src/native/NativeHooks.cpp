/*
 * Routes each call to an installed hook or, when that hook is empty, to a simple local behaviour.
 * All calls share the one static NativeHooks object, so a replacement takes effect from the next
 * call.
 */
#include "native/NativeHooks.h"

#include "engine/PrefStore.h"
#include "engine/Settings.h"

namespace native {

namespace {
constexpr std::string_view kDeviceUidKey = "DeviceUid";
}

NativeHooks& Hooks() {
    static NativeHooks hooks;
    return hooks;
}

void ResetHooks() {
    Hooks() = NativeHooks{};
}

std::string DeviceUidPlaceholder() {
    return engine::Settings::GetString("deviceUidPlaceholder", "nil");
}

// Without a hook, the first call on a fresh store writes the placeholder, so the key exists from
// then on and later calls return the stored text, even if the placeholder setting changes.
std::string GetDeviceUid() {
    if (Hooks().getDeviceUid) return Hooks().getDeviceUid();
    if (engine::PlayerPrefs::HasKey(kDeviceUidKey))
        return engine::PlayerPrefs::GetString(kDeviceUidKey);
    std::string placeholder = DeviceUidPlaceholder();
    engine::PlayerPrefs::SetString(kDeviceUidKey, placeholder);
    return placeholder;
}

void UpdateDeviceUid(const std::string& uid) {
    if (Hooks().updateDeviceUid) return Hooks().updateDeviceUid(uid);
    engine::PlayerPrefs::SetString(kDeviceUidKey, uid);
}

bool ServerCrashed() {
    return Hooks().serverCrashed ? Hooks().serverCrashed() : false;
}

void UpdateDeviceCloudUid(const std::string& uid) {
    if (Hooks().updateDeviceCloudUid) Hooks().updateDeviceCloudUid(uid);
}

}  // namespace native
