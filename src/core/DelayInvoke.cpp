#include "core/DelayInvoke.h"

#include <utility>

#include "core/GlobalInit.h"
#include "engine/World.h"

namespace {

// One delayed action. The clock is read each step, so a game-time delay does not advance while
// the time scale is 0.
engine::Routine DelayedAction(Action action, float delayTime, bool realtime) {
    auto now = [realtime] {
        return realtime ? engine::Time::realtimeSinceStartup() : engine::Time::time();
    };
    const double due = now() + static_cast<double>(delayTime);
    while (now() < due)
        co_await engine::NextFrame();
    if (action) action();
}

}  // namespace

bool DelayInvoke::hasInit = false;
engine::Ref<DelayInvoke> DelayInvoke::instance;

void DelayInvoke::Awake() {
    instance = engine::Ref<DelayInvoke>(this);
    hasInit = true;
    // The host needs no per-frame call; its routines run all the same.
    SetEnabled(false);
}

DelayInvoke* DelayInvoke::EnsureHost() {
    engine::World* world = engine::World::CurrentOrNull();
    DelayInvoke* host = instance.Get();
    if (host != nullptr && &host->gameObject().world() == world) return host;
    if (world == nullptr) {
        GlobalInit::LogError("DelayInvoke: no world to run delayed actions on");
        return nullptr;
    }
    engine::GameObject* go = world->CreateObject("DelayInvoke");
    world->DontDestroyOnLoad(go);
    host = go->AddComponent<DelayInvoke>();
    instance = engine::Ref<DelayInvoke>(host);  // also when Awake waits for activation
    hasInit = true;
    return host;
}

engine::RoutineHandle DelayInvoke::delayDo(engine::InlineAction action, float delayTime,
                                           bool ignoreTimeScale) {
    DelayInvoke* host = EnsureHost();
    if (host == nullptr) return {};
    // One list in the world, not a routine per action; the host owns them, so they end with it.
    return host->gameObject().world().StartDelayedCall(std::move(action), delayTime,
                                                       ignoreTimeScale, host);
}

engine::Routine DelayInvoke::start(Action action, float delayTime) {
    return DelayedAction(std::move(action), delayTime, false);
}

engine::Routine DelayInvoke::startIgnoreTimeScale(Action action, float delayTime) {
    return DelayedAction(std::move(action), delayTime, true);
}

void DelayInvoke::stopCoroutine(engine::RoutineHandle handle) {
    DelayInvoke* host = EnsureHost();
    if (host != nullptr && handle) host->StopRoutine(handle);
}
