#include "run/track/TrackObstacle.h"

#include "engine/GameObject.h"

void TrackObstacle::Reflect(engine::FieldList<TrackObstacle>& f) {
    f("kind", &TrackObstacle::kind)("lane", &TrackObstacle::lane)(
        "zLength", &TrackObstacle::zLength)("height", &TrackObstacle::height)(
        "bottom", &TrackObstacle::bottom)("width", &TrackObstacle::width)(
        "transitionPickup", &TrackObstacle::transitionPickup);
}

float TrackObstacle::NearZ() const {
    return transform().position().z - zLength * 0.5f;
}

float TrackObstacle::FarZ() const {
    return transform().position().z + zLength * 0.5f;
}
