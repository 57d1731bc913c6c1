// Activators that switch an object's animations with its track object: off from creation and
// whenever the piece is recycled, on (and playing the default clip) while the piece is laid, so
// a spinning sign or a waving flag costs nothing on a piece that waits in its pool.
#pragma once

#include <vector>

#include "engine/Animation.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "run/track/TrackObject.h"

// The animation component of the same object. With `deactive` set it is enabled on activation
// without being played (something else starts its clip).
class AnimationActivator : public BaseO {
public:
    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    static void Reflect(engine::FieldList<AnimationActivator>& f) {
        f("deactive", &AnimationActivator::deactive);
    }

    engine::Ref<engine::Animation> anim;
    bool deactive = false;

private:
    bool logged_ = false;
};

// Every animation component of the object and its children.
class AnimationsActivator : public BaseO {
public:
    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    static void Reflect(engine::FieldList<AnimationsActivator>&) {}

    std::vector<engine::Ref<engine::Animation>> animations;
};
