// The process's unhandled-exception event, and the top-level catch of each frame's calls.
//
// The world calls every lifecycle call of a component (Awake, OnEnable, Start, FixedUpdate,
// Update, LateUpdate, OnDisable, OnDestroy, the application pause, focus and quit calls) through
// CallGuarded, and a routine that throws ends with a report: an exception thrown by one
// component is caught, logged and raised on UnhandledExceptionEvent, and the frame goes on
// with the next call. The terminate handler (InstallTerminateHandler, installed by the program
// at start) reports what escapes everything else before the process ends.
//
// A report holds the exception's message and where it was caught (the call, the component's
// type and the object's path), never anything of the player.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Event.h"

namespace engine {

class Component;

struct UnhandledException {
    std::string message;       // what() of a standard exception; "unknown exception" otherwise
    std::string stackTrace;    // where it was caught, e.g. "Update of Spinner on /Stage/Box"
    bool terminating = false;  // raised by the terminate handler: the process ends afterwards
    std::string typeName;      // the exception's type, e.g. "std::out_of_range"; empty: unknown
    std::string function;      // the call and the component's type, without the object's path
};

// The event raised for every exception the top-level catch sees, in the order the handlers were
// added. A handler that throws is logged and the other handlers still run.
class UnhandledExceptionEvent {
public:
    using Handler = std::function<void(const UnhandledException&)>;
    UnhandledExceptionEvent() = delete;
    // Keyed: a key adding again replaces its handler, so a subscriber never runs twice.
    static void AddKeyed(const void* key, Handler handler);
    static void RemoveKey(const void* key);
    static size_t Count();
};

// Reports the exception being handled; call it inside a catch block. `where` becomes the report's
// stack trace.
void ReportCurrentException(std::string_view where, bool terminating = false);
// The same, naming the call and the component it was made on.
void ReportCurrentException(const Component* component, std::string_view call);

// Runs fn(); an exception it throws is reported as thrown by `call` on `component` and goes no
// further.
template <class F>
void CallGuarded(const Component* component, std::string_view call, F&& fn) noexcept {
    try {
        fn();
    } catch (...) {
        ReportCurrentException(component, call);
    }
}

// Sets the process's terminate handler: it reports the exception in flight (if any) as
// terminating, writes it to standard error and aborts. Installing twice changes nothing.
void InstallTerminateHandler();
// What the terminate handler does before it aborts; tests call it directly.
void ReportTermination();

}  // namespace engine
