/*
 * Fills the CoreServices hooks with small forwarding functions, so the core library can reach the
 * native singletons without depending on them. Each function asks for Instance() when it is called
 * and holds no reference, so the hooks stay valid after ResetNativeServices() drops the
 * singletons.
 */
#include "native/NativeCoreServices.h"

#include "core/CoreServices.h"
#include "native/OpenDayAnalytics.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"

namespace native {

void InstallCoreServices() {
    CoreServices::sorvoSdkInit = [] { SorvoSdk::Instance().Init(); };
    CoreServices::umStartLevel = [](std::string_view level) {
        SorvoSdk::Instance().UM_startLevel(level);
    };
    CoreServices::umFinishLevel = [](std::string_view level) {
        SorvoSdk::Instance().UM_finishLevel(level);
    };
    CoreServices::isNetworkConnected = [] { return SorvoSdk::Instance().IsNetworkConnected(); };
    CoreServices::sorvoIsLogin = [] { return SorvoSdk::Instance().IsLogin(); };
    CoreServices::trackEvent = [](std::string_view name) {
        SorvoSdk::Instance().TrackEvent(name, "");
    };
    CoreServices::cloudStatistics = [](std::string_view name) {
        OzmiCloud::Instance().Statistics("", "", name, 0, 0);
    };
    OpenDayAnalytics::Install();
}

}  // namespace native
