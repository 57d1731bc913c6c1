// The global controller's exception reports: the process-wide unhandled-exception hook and the
// upload of one report to the back end.
#include <exception>

#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "engine/Json.h"
#include "native/FormRequest.h"

namespace {
constexpr int64_t kReportExpirySeconds = 15552000;  // 180 days
}

void XGlobal::CatchUnHandledException(const engine::UnhandledException& args) {
    try {
        XGlobal* controller = instance();
        if (controller == nullptr) return;  // no world: nothing can send it
        controller->UploadCatchedException(ExceptionID::UnHandled, args.message, args.stackTrace);
    } catch (const std::exception& e) {
        GlobalInit::LogError(std::string("Catched:::CatchUnHandledException:::") + e.what() + "\n");
    } catch (...) {
        GlobalInit::LogError("Catched:::CatchUnHandledException:::unknown exception\n");
    }
}

void XGlobal::UploadCatchedException(ExceptionID id, const std::string& eMsg,
                                     const std::string& eStackTrace) {
    try {
        const std::string name(engine::EnumName(id));
        GlobalInit::LogError("Ready:::UploadCatchedException:::ID:::" + name +
                             "\n:::msg:::" + eMsg + "\n:::StackTrace:::" + eStackTrace);
        engine::Json report = {{"id", name}, {"msg", eMsg}, {"stackTrace", eStackTrace}};
        if (!EconomyServices::uploadUserData) return;
        // The reply is logged by its size only: replies of the back end carry player ids.
        EconomyServices::uploadUserData(
            "AECatch", report.dump(), kReportExpirySeconds,
            [](const std::optional<std::string>& reply) {
                GlobalInit::Log(":::Call Back:::UploadCatchedException:::data:::" +
                                native::ReplySummary(reply));
            });
    } catch (const std::exception& e) {
        GlobalInit::LogError(std::string("Catched:::UploadCatchedException:::") + e.what() + "\n");
    }
}
