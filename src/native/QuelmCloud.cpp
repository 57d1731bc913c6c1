#include "native/QuelmCloud.h"

#include <algorithm>
#include <cctype>

#include "core/GlobalInit.h"
#include "engine/PrefStore.h"
#include "engine/SystemInfo.h"
#include "native/CloudFields.h"
#include "native/SorvoSdk.h"

namespace {
constexpr std::string_view kDeviceUidKey = "UidDvC";
}

std::string QuelmCloud::GetAppid() {
    return native::ConfigOnce(appid_, SorvoSdk::CONFIG_KEY_APP_ID);
}

std::string QuelmCloud::GetDeviceUid() {
    if (!deviceUid_.empty()) return deviceUid_;
    std::string stored = engine::PlayerPrefs::GetString(kDeviceUidKey);
    if (!stored.empty()) {
        deviceUid_ = stored;
        return deviceUid_;
    }
    std::string id = engine::SystemInfo::Current().deviceUniqueIdentifier;
    if (id.empty()) id = native::LocalClockUid();
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The id itself stays out of the log.
    GlobalInit::Log("GetDeviceUid: a new device id was stored");
    engine::PlayerPrefs::SetString(kDeviceUidKey, id);
    deviceUid_ = id;
    return deviceUid_;
}
