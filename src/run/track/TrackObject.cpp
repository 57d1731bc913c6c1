/*
 * Links a track object with the behaviours beside it, whichever wakes first: both Awake methods
 * try to subscribe, and the stored reference turns a second try into a no-op.
 */
#include "run/track/TrackObject.h"

#include "engine/GameObject.h"

void TrackObject::Awake() {
    // A BaseO created before this component could not find it yet: subscribe those now.
    std::vector<BaseO*> behaviours;
    gameObject().GetComponents<BaseO>(behaviours);
    for (BaseO* b : behaviours)
        b->Subscribe(this);
    SetEnabled(false);
}

void TrackObject::Activate() {
    activated_ = true;
    OnActivate.Invoke();
}

void TrackObject::Deactivate() {
    OnDeactivate.Invoke();
    // The flag drops after the handlers have run, so IsActivated() still answers true inside
    // OnDeactivate.
    activated_ = false;
    SetEnabled(false);
}

void BaseO::Awake() {
    if (TrackObject* t = GetComponent<TrackObject>()) Subscribe(t);
}

void BaseO::Start() {
    SetEnabled(false);
}

void BaseO::OnDestroy() {
    if (TrackObject* t = subscribed_.Get()) {
        // The handlers capture a raw this, so they must leave both events before the behaviour is
        // gone.
        t->OnActivate.RemoveKey(this);
        t->OnDeactivate.RemoveKey(this);
    }
}

void BaseO::Subscribe(TrackObject* trackObject) {
    if (trackObject == nullptr || subscribed_.Get() == trackObject) return;
    subscribed_ = engine::Ref<TrackObject>(trackObject);
    trackObject->OnActivate.AddKeyed(this, [this] { OnActivate(); });
    trackObject->OnDeactivate.AddKeyed(this, [this] { OnDeactivate(); });
}
