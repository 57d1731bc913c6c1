// The least of the back-end client that the native library's senders need: the application id
// and the device id. The rest of the back-end client lives with the online features.
#pragma once

#include <string>
#include <string_view>

#include "native/Singleton.h"

// Instance() and ResetInstance() come from native::Singleton.
class QuelmCloud : public native::Singleton<QuelmCloud> {
public:
    // The application id, read once from SorvoSdk::GetConfig(1) and then kept.
    std::string GetAppid();
    // Never empty: the kept id; else the preference "UidDvC"; else the device's identifier; else
    // "uid" followed by the seconds, with fraction, from local-time 1970-01-01 to now, with nine
    // random digits (engine::Random) added to the fraction so that devices starting in the same
    // second differ. A newly found id is lower-cased, stored under "UidDvC" and kept.
    std::string GetDeviceUid();
    // Stores `deviceUid` under "UidDvC" and keeps it as the id of this device.
    void SaveDeviceCloudUid(const std::string& deviceUid);

    static constexpr std::string_view DEVICE_CLOUD_UID_KEY = "UidDvC";

private:
    std::string appid_;
    std::string deviceUid_;
};
