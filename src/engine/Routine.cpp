#include "engine/Routine.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the frame loop goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("routine ended by an unknown exception");
    }
}

bool Routine::Step(Handle h, const TimeState& now) {
    promise_type& p = h.promise();
    if (p.child) {
        if (!p.child.done() && Step(p.child, now)) return true;
        p.child = {};  // the awaiting frame still owns the nested routine and frees it on resume
    } else if (p.wait != nullptr && !p.wait->Ready(now)) {
        return true;
    }
    for (;;) {
        p.wait = nullptr;
        h.resume();
        if (h.done()) return false;
        // A nested routine that ended in its first step lets the outer one go on at once.
        if (p.child && p.child.done()) {
            p.child = {};
            continue;
        }
        return true;
    }
}

bool Routine::MoveNext() {
    if (Done()) return false;
    return Step(h_, Time::State());
}

void RoutineAwaitBase::await_suspend(Routine::Handle h) noexcept {
    suspendedAtFrame_ = Time::frameCount();
    h.promise().wait = this;
}

bool RoutineAwaitBase::PastSuspendFrame(const TimeState& now) const {
    return now.frameCount > suspendedAtFrame_;
}

void WaitForSeconds::await_suspend(Routine::Handle h) noexcept {
    RoutineAwaitBase::await_suspend(h);
    until_ = Time::time() + seconds_;
}

bool WaitForSeconds::Ready(const TimeState& now) const {
    return PastSuspendFrame(now) && now.time >= until_;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) noexcept {
    RoutineAwaitBase::await_suspend(h);
    until_ = Time::realtimeSinceStartup() + seconds_;
}

bool WaitForSecondsRealtime::Ready(const TimeState& now) const {
    return PastSuspendFrame(now) && now.realtimeSinceStartup >= until_;
}

bool RoutineHandle::IsRunning() const {
    World* w = World::CurrentOrNull();
    return w != nullptr && id_ != 0 && w->IsRoutineRunning(id_);
}

namespace Routines {
RoutineHandle StartGlobal(Routine routine) {
    World* w = World::CurrentOrNull();
    if (w == nullptr) {
        Debug::LogError("a routine was started with no world to run it");
        return {};
    }
    return w->StartRoutine(std::move(routine), nullptr);
}
void Stop(RoutineHandle handle) {
    if (World* w = World::CurrentOrNull()) w->StopRoutine(handle);
}
}  // namespace Routines

}  // namespace engine
