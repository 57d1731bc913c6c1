#include "native/QuelmCloud.h"

#include <algorithm>
#include <cctype>

#include "core/GlobalInit.h"
#include "engine/PrefStore.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "native/CloudFields.h"
#include "native/SorvoSdk.h"

namespace {
// "uid" and the local-clock seconds with fraction, followed by nine random digits in the
// fraction: two devices starting in the same second still get different ids.
std::string UniqueClockUid() {
    std::string id = native::LocalClockUid();
    if (id.find('.') == std::string::npos) id += '.';
    const int digits = engine::Random::Range(0, 1'000'000'000);
    std::string tail = std::to_string(digits);
    id += std::string(9 - tail.size(), '0') + tail;
    return id;
}

}  // namespace

std::string QuelmCloud::GetAppid() {
    return native::ConfigOnce(appid_, SorvoSdk::CONFIG_KEY_APP_ID);
}

std::string QuelmCloud::GetDeviceUid() {
    if (!deviceUid_.empty()) return deviceUid_;
    std::string stored = engine::PlayerPrefs::GetString(DEVICE_CLOUD_UID_KEY);
    if (!stored.empty()) {
        deviceUid_ = stored;
        return deviceUid_;
    }
    std::string id = engine::SystemInfo::Current().deviceUniqueIdentifier;
    if (id.empty()) id = UniqueClockUid();
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The id itself stays out of the log.
    GlobalInit::Log("GetDeviceUid: a new device id was stored");
    SaveDeviceCloudUid(id);
    return deviceUid_;
}

void QuelmCloud::SaveDeviceCloudUid(const std::string& deviceUid) {
    engine::PlayerPrefs::SetString(DEVICE_CLOUD_UID_KEY, deviceUid);
    deviceUid_ = deviceUid;
}
