// The activation model of everything on a track piece. A TrackObject on an object raises
// OnActivate when its piece is laid (one object per frame after laying) and OnDeactivate when
// the piece is recycled; every behaviour on the same object that derives from BaseO subscribes
// its own OnActivate and OnDeactivate to both at its creation. Neither gets a per-frame step.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Reflect.h"

class TrackObject : public engine::Component {
public:
    void Awake() override;

    // Raises OnActivate (the object's behaviours switch on, pooled things are taken).
    void Activate();
    // Raises OnDeactivate (pooled things go back), then disables the component.
    void Deactivate();
    bool IsActivated() const { return activated_; }

    static void Reflect(engine::FieldList<TrackObject>&) {}

    engine::Event<> OnActivate;
    engine::Event<> OnDeactivate;

private:
    bool activated_ = false;
};

// The base of track-object behaviours: subscribes the most derived OnActivate / OnDeactivate
// to the TrackObject of the same object, whichever of the two was created first.
class BaseO : public engine::Component {
public:
    void Awake() override;
    void Start() override;  // disables the component: no per-frame step
    void OnDestroy() override;

    virtual void OnActivate() {}
    virtual void OnDeactivate() {}

    // Subscribes to that track object (Awake does it with the one on the same object).
    void Subscribe(TrackObject* trackObject);

private:
    engine::Ref<TrackObject> subscribed_;
};
