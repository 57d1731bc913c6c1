/*
 * Turns an obstacle's extents into a box collider when the object wakes, and gives the world z of
 * its two edges. The collider type is looked up by name in the component registry and filled in by
 * field name, so no collider class is needed here.
 */
#include "run/track/TrackObstacle.h"

#include <typeinfo>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"

void TrackObstacle::Reflect(engine::FieldList<TrackObstacle>& f) {
    f("kind", &TrackObstacle::kind)("lane", &TrackObstacle::lane)(
        "zLength", &TrackObstacle::zLength)("height", &TrackObstacle::height)(
        "bottom", &TrackObstacle::bottom)("width", &TrackObstacle::width)(
        "transitionPickup", &TrackObstacle::transitionPickup);
}

// The position is the middle: at z 100 with zLength 4 the near edge is 98 and the far edge 102.
float TrackObstacle::NearZ() const {
    return transform().position().z - zLength * 0.5f;
}

float TrackObstacle::FarZ() const {
    return transform().position().z + zLength * 0.5f;
}

void TrackObstacle::Awake() {
    SetEnabled(false);
    // "clearTrack": obstacles are shown but take no contacts, for scripted play-throughs that
    // place the obstacles they mean to hit themselves.
    if (engine::Settings::GetBool("clearTrack", false)) return;
    const engine::ComponentType* box = engine::ComponentRegistry::Find(colliderType);
    if (box == nullptr) return;
    // Exact types are compared, so a collider of another type, even a derived one, does not stop
    // the box from being made.
    for (const auto& c : gameObject().components())
        if (const engine::Component& k = *c; typeid(k) == box->type)
            return;  // the template names its own collider
    engine::Component* collider = gameObject().Attach(box->create());
    engine::LoadContext ctx;
    ctx.what = "obstacle " + gameObject().name();
    const engine::Vector3 c = ColliderCenter(), s = ColliderSize();
    ctx.field = "center";
    box->setField(*collider, "center", engine::Json::array({c.x, c.y, c.z}), ctx);
    ctx.field = "size";
    box->setField(*collider, "size", engine::Json::array({s.x, s.y, s.z}), ctx);
}
