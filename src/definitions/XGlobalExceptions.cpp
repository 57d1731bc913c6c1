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

// A failure while reporting ends as a log line instead of a second exception leaving the hook. The
// catch-all also covers thrown values that are not std::exception and so have no what() to log.
void XGlobal::CatchUnHandledException(const engine::UnhandledException& args) {
    try {
        XGlobal* controller = instance();
        if (controller == nullptr) return;  // no world: nothing can send it
        controller->UploadCatchedException(ExceptionID::UnHandled, args.message, args.stackTrace,
                                           args.typeName);
    } catch (const std::exception& e) {
        GlobalInit::LogError(std::string("Catched:::CatchUnHandledException:::") + e.what() + "\n");
    } catch (...) {
        GlobalInit::LogError("Catched:::CatchUnHandledException:::unknown exception\n");
    }
}

// Keeps the part of each line before its first " on " and drops the rest; a line without that mark
// stays whole. For example "Foo::Bar on 12\nBaz" gives "Foo::Bar\nBaz", and an empty trace gives
// an empty string.
std::string XGlobal::FunctionNamesOf(std::string_view stackTrace) {
    std::string out;
    size_t start = 0;
    // The test includes start == size(), so the empty piece after a trailing newline is visited
    // too; substr accepts that position, and the next step ends the loop.
    while (start <= stackTrace.size()) {
        size_t end = stackTrace.find('\n', start);
        if (end == std::string_view::npos) end = stackTrace.size();
        std::string_view line = stackTrace.substr(start, end - start);
        if (size_t on = line.find(" on "); on != std::string_view::npos) line = line.substr(0, on);
        // The separator depends on out having text, so empty lines at the top of the trace vanish
        // while later ones are kept.
        if (!out.empty()) out += '\n';
        out += line;
        start = end + 1;
    }
    return out;
}

// The full message and trace are logged before anything is uploaded, so the log has them even when
// the upload is skipped or throws.
void XGlobal::UploadCatchedException(ExceptionID id, const std::string& eMsg,
                                     const std::string& eStackTrace, std::string_view typeName) {
    try {
        const std::string name(engine::EnumName(id));
        GlobalInit::LogError("Ready:::UploadCatchedException:::ID:::" + name +
                             "\n:::msg:::" + eMsg + "\n:::StackTrace:::" + eStackTrace);
        // The msg field of the report carries this type name, not eMsg: the message text goes to
        // the log but not into the upload.
        const std::string type = typeName.empty() ? "exception" : std::string(typeName);
        engine::Json report = {
            {"id", name}, {"msg", type}, {"stackTrace", FunctionNamesOf(eStackTrace)}};
        // With no upload hook set, the log entry above is the whole report.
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
