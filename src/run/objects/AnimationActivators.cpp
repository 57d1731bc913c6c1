/*
 * Keeps animations off until the track object they belong to is activated, then enables and plays
 * them; both activators go through the same two helpers. Awake collects the animation components,
 * runs the base Awake and ends in the off state, and later activations and deactivations work from
 * the collected references.
 */
#include "run/objects/AnimationActivators.h"

#include "core/GlobalInit.h"
#include "engine/GameObject.h"
#include "run/objects/TriggeredObjects.h"

namespace {

// Enables the animation and plays its default clip (unless `enableOnly`); a default clip the
// component lacks is reported by the animation itself.
void SwitchOn(engine::Animation& a, bool enableOnly, const engine::GameObject& owner) {
    a.SetEnabled(true);
    if (enableOnly) return;
    // The notification goes out only when Play reports success, so a missing default clip sends
    // none.
    if (a.Play()) TrackProps::Notify("animation-on", owner, a.clip);
}

void SwitchOff(engine::Animation& a) {
    a.Stop();
    a.SetEnabled(false);
}

}  // namespace

void AnimationActivator::Awake() {
    anim = engine::Ref<engine::Animation>(GetComponent<engine::Animation>());
    if (!anim && !logged_) {
        logged_ = true;
        GlobalInit::LogError("Animation activator on " + gameObject().name() +
                             ": no animation on the object; nothing to switch");
    }
    BaseO::Awake();
    OnDeactivate();
}

void AnimationActivator::OnActivate() {
    // Without an animation this does nothing, the case Awake has logged. `deactive` becomes
    // `enableOnly`, so the clip is left unplayed.
    if (engine::Animation* a = anim.Get()) SwitchOn(*a, deactive, gameObject());
}

void AnimationActivator::OnDeactivate() {
    if (engine::Animation* a = anim.Get()) SwitchOff(*a);
}

void AnimationsActivator::Awake() {
    std::vector<engine::Animation*> found;
    gameObject().GetComponentsInChildren<engine::Animation>(found, true);
    // Cleared first, so a repeated Awake cannot list a component twice.
    animations.clear();
    for (engine::Animation* a : found)
        animations.emplace_back(a);
    BaseO::Awake();
    OnDeactivate();
}

void AnimationsActivator::OnActivate() {
    for (auto& ref : animations)
        if (engine::Animation* a = ref.Get()) SwitchOn(*a, false, a->gameObject());
}

void AnimationsActivator::OnDeactivate() {
    for (auto& ref : animations)
        if (engine::Animation* a = ref.Get()) SwitchOff(*a);
}
