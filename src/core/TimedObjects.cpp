/*
 * Runs timed effects on game objects. The destroy wait is a routine started by its component,
 * while the delayed switches go to DelayInvoke as lambdas that hold their own target and state and
 * use nothing of the component.
 */
#include "core/TimedObjects.h"

#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "engine/World.h"

namespace {

engine::Routine DestroyAfter(DestorySelf* self, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The component is used again only here, after the wait, so it must still exist at that point.
    engine::Destroy(&self->gameObject());
}

}  // namespace

void DestorySelf::Start() {
    StartRoutine(DestroyAfter(this, destorySelfTime));
}

void DestorySelf::Reflect(engine::FieldList<DestorySelf>& f) {
    f("destorySelfTime", &DestorySelf::destorySelfTime);
}

void gameshowstatus::Reflect(engine::FieldList<gameshowstatus>& f) {
    f("_gameobject", &gameshowstatus::_gameobject)("delayTime", &gameshowstatus::delayTime)(
        "isActive", &gameshowstatus::isActive)("default_isActive",
                                               &gameshowstatus::default_isActive);
}

void DelayGameobjectSetActive::OnEnable() {
    // An entry without an object (never set, or since destroyed) is skipped rather than
    // dereferenced.
    for (const gameshowstatus& s : gameobjectlist) {
        if (engine::GameObject* go = s._gameobject.Get())
            go->SetActive(s.default_isActive);
        else
            GlobalInit::LogError("DelayGameobjectSetActive on '" + gameObject().name() +
                                 "': an entry has no object");
    }
    // A second loop, so that every default state is applied before any switch is queued.
    for (const gameshowstatus& s : gameobjectlist) {
        if (!s._gameobject) continue;
        // The reference and state are copied into the action and the object is looked up again
        // when it runs, because it may be destroyed during the delay.
        DelayInvoke::delayDo(
            [target = s._gameobject, active = s.isActive] {
                if (engine::GameObject* go = target.Get()) go->SetActive(active);
            },
            s.delayTime, false);
    }
}

void DelayGameobjectSetActive::Reflect(engine::FieldList<DelayGameobjectSetActive>& f) {
    f("gameobjectlist", &DelayGameobjectSetActive::gameobjectlist);
}
