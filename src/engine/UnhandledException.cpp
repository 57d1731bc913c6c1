/*
 * Turns exceptions into reports that are logged and then passed to the registered handlers.
 * ReportCurrentException must be called while an exception is being handled, because its message
 * and type are read by rethrowing that exception; a bare throw with none active ends in
 * std::terminate. The terminate path checks for an exception first, so it also works without one,
 * and it aborts the process after reporting.
 */
#include "engine/UnhandledException.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {

std::string CurrentMessage() {
    try {
        // Rethrows the exception the caller is handling, so it can be sorted by type here without
        // being passed in. It is caught again at once and the caller's handling goes on.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

std::string Demangled(const std::type_info& type);

// The dynamic type of the exception being handled.
std::string CurrentTypeName() {
    try {
        throw;
    } catch (const std::exception& e) {
        // The reference keeps the dynamic type, so a std::runtime_error is named as such and not
        // as std::exception.
        return Demangled(typeid(e));
    } catch (...) {
        return "";
    }
}

std::string Demangled(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it is released with free, not delete. If it
    // fails, the raw type name is used.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ObjectPath(const Transform* t) {
    std::string path;
    // Walks from the object up to its root and puts each name in front, so Lamp under Room gives
    // "/Room/Lamp".
    for (; t != nullptr; t = t->parent())
        path.insert(0, "/" + t->gameObject().name());
    return path;
}

Event<const UnhandledException&>& Handlers() {
    static Event<const UnhandledException&> handlers;
    return handlers;
}

void Raise(UnhandledException report) {
    Debug::LogError("unhandled exception in " + report.stackTrace + ": " + report.message);
    Handlers().Invoke(report);
}

bool gTerminateInstalled = false;

[[noreturn]] void OnTerminate() {
    ReportTermination();
    // A terminate handler must not return.
    std::abort();
}

}  // namespace

void UnhandledExceptionEvent::AddKeyed(const void* key, Handler handler) {
    // Each handler is wrapped so that its own exception stops here and cannot escape into the code
    // that is reporting. The failure is only logged, not raised as a new report, which would call
    // the same handler again and could repeat without end.
    Handlers().AddKeyed(key, [handler = std::move(handler)](const UnhandledException& report) {
        try {
            handler(report);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("an unhandled-exception handler failed: ") + e.what());
        } catch (...) {
            Debug::LogError("an unhandled-exception handler failed");
        }
    });
}

void UnhandledExceptionEvent::RemoveKey(const void* key) {
    Handlers().RemoveKey(key);
}

size_t UnhandledExceptionEvent::Count() {
    return Handlers().Count();
}

void ReportCurrentException(std::string_view where, bool terminating) {
    Raise(
        {CurrentMessage(), std::string(where), terminating, CurrentTypeName(), std::string(where)});
}

void ReportCurrentException(const Component* component, std::string_view call) {
    std::string function(call);
    if (component != nullptr) function += " of " + Demangled(typeid(*component));
    // The text without the object's path is kept for the report's last field. For "Update" on a
    // game::Door it is "Update of game::Door", and where adds " on /Room/Lamp". Without a
    // component both are just the call.
    std::string where = function;
    if (component != nullptr) where += " on " + ObjectPath(&component->transform());
    Raise({CurrentMessage(), where, false, CurrentTypeName(), function});
}

void ReportTermination() {
    UnhandledException report{"terminated without an exception", "terminate", true, "",
                              "terminate"};
    // Terminate can also be reached with no exception, and then the texts above stand. Otherwise
    // it is rethrown so that the two helpers have a current exception to read.
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (...) {
            report.message = CurrentMessage();
            report.typeName = CurrentTypeName();
        }
    }
    // Straight to the terminal as well: the log's sink may already be gone.
    std::fprintf(stderr, "unhandled exception, the game ends: %s\n", report.message.c_str());
    // Flushed before the log and the handlers run, so the line is out even if one of them never
    // returns.
    std::fflush(stderr);
    Raise(std::move(report));
}

void InstallTerminateHandler() {
    // Later calls do nothing, so they do not displace a terminate handler that other code has set
    // since.
    if (gTerminateInstalled) return;
    gTerminateInstalled = true;
    std::set_terminate(&OnTerminate);
}

}  // namespace engine
