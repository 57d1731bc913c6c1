// What the native library needs of the libraries above it, as replaceable hooks: the device id
// kept for the old ranking client (through the preference-store access layer of the profile),
// the back end's "server crashed" flag (the global controller) and the local store's cloud-uid
// update. Each starts with a stand-in that works on its own (the preference store directly, no
// crash, nothing stored); the profile and definitions libraries install theirs at start-up.
#pragma once

#include <functional>
#include <string>

namespace native {

struct NativeHooks {
    // TopRunManager.GetDeviceUid: the text under "DeviceUid", or, when the key is missing, the
    // placeholder id, which it stores under "DeviceUid" and returns.
    std::function<std::string()> getDeviceUid;
    // TopRunManager.UpdateDeviceUid: stores the id under "DeviceUid".
    std::function<void(const std::string&)> updateDeviceUid;
    // XGlobal.serverCrashed: the back end failed; requests answer nothing at once.
    std::function<bool()> serverCrashed;
    // LocalDB.UpdateDeviceCloudUid (stores nothing).
    std::function<void(const std::string&)> updateDeviceCloudUid;
};

// The hooks in use; a hook left empty by a replacement falls back to its stand-in.
NativeHooks& Hooks();
void ResetHooks();

// The calls the native classes make, each through its hook or its stand-in.
std::string GetDeviceUid();
void UpdateDeviceUid(const std::string& uid);
bool ServerCrashed();
void UpdateDeviceCloudUid(const std::string& uid);

// The placeholder that marks a missing device id (setting "deviceUidPlaceholder").
std::string DeviceUidPlaceholder();

}  // namespace native
