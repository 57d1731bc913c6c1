#include "native/QuelmCloud.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>

#include "core/GlobalInit.h"
#include "engine/PrefStore.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "native/SorvoSdk.h"

std::unique_ptr<QuelmCloud> QuelmCloud::instance_;

namespace {
constexpr std::string_view kDeviceUidKey = "UidDvC";
}

QuelmCloud& QuelmCloud::Instance() {
    if (!instance_) instance_ = std::make_unique<QuelmCloud>();
    return *instance_;
}

void QuelmCloud::ResetInstance() {
    instance_.reset();
}

std::string QuelmCloud::GetAppid() {
    if (appid_.empty()) appid_ = SorvoSdk::Instance().GetConfig(SorvoSdk::CONFIG_KEY_APP_ID);
    return appid_;
}

std::string QuelmCloud::GetDeviceUid() {
    if (!deviceUid_.empty()) return deviceUid_;
    std::string stored = engine::PlayerPrefs::GetString(kDeviceUidKey);
    if (!stored.empty()) {
        deviceUid_ = stored;
        return deviceUid_;
    }
    std::string id = engine::SystemInfo::Current().deviceUniqueIdentifier;
    if (id.empty()) {
        double seconds =
            std::chrono::duration<double>(engine::Wall().LocalNow().time_since_epoch()).count();
        char buffer[64];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
        id = "uid" + (error == std::errc() ? std::string(buffer, end) : std::to_string(seconds));
    }
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The id itself stays out of the log.
    GlobalInit::Log("GetDeviceUid: a new device id was stored");
    engine::PlayerPrefs::SetString(kDeviceUidKey, id);
    deviceUid_ = id;
    return deviceUid_;
}
