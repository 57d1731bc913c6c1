/*
 * Carries a move request to the world's physics scene and records what came of it, and supplies
 * the capsule that stands for the controller there.
 */
#include "engine/CharacterController.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

uint8_t CharacterController::Move(Vector3 motion) {
    if (!isActiveAndEnabled() || IsDestroying()) {
        Debug::LogWarning("Move on an inactive or disabled character controller of '" +
                          gameObject().name() + "' does nothing");
        return kCollidedNone;
    }
    // Taken before the physics moves the transform, so velocity reflects the distance really
    // covered, not the motion asked for.
    Vector3 before = transform().position();
    collisionFlags_ = gameObject().world().physics().MoveController(*this, motion);
    float dt = Time::deltaTime();
    // A frame time of zero gives zero velocity instead of a division by zero; 0.1 units in 0.02 s
    // gives 5 units per second.
    velocity_ = dt > 0 ? (transform().position() - before) / dt : Vector3::Zero();
    return collisionFlags_;
}

WorldShape CharacterController::GetWorldShape() const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    // UprightCapsule takes world units, so scale is applied here: (2, 3, -1) turns radius 0.5 and
    // height 2 into 1 and 6.
    s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    return UprightCapsule(t.position() + Vector3::Scale(s, center), radius * std::max(s.x, s.z),
                          height * s.y);
}

void CharacterController::Reflect(FieldList<CharacterController>& f) {
    f("center", &Collider::center)("radius", &CharacterController::radius)(
        "height", &CharacterController::height);
}

}  // namespace engine
