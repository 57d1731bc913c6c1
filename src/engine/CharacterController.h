// A character controller: an upright capsule moved by Move, which slides it along the solid
// colliders whose layers collide with its own. It is itself a solid collider with a body, so the
// triggers it passes report contacts with it. Move resolves the capsule out of what it overlaps
// along the shortest way out, in steps no longer than half its radius; touching from above (a
// push with a mostly upward normal) is being grounded, and such a push lifts the capsule
// straight up, so it walks up and down gentle slopes without sliding along them. There is no
// step offset or slope limit.
#pragma once

#include "engine/Collider.h"

namespace engine {

class CharacterController : public Collider {
public:
    CharacterController() : Collider(ColliderShape::Capsule) {}

    float radius = 0.5f;
    float height = 2;

    // Moves by `motion` (world units) and returns where it touched (CollisionFlags bits). A
    // disabled or inactive controller does not move (a warning says so).
    uint8_t Move(Vector3 motion);
    // Whether the last Move touched something below.
    bool isGrounded() const { return (collisionFlags_ & kCollidedBelow) != 0; }
    uint8_t collisionFlags() const { return collisionFlags_; }
    // The displacement of the last Move divided by the frame time.
    Vector3 velocity() const { return velocity_; }

    WorldShape GetWorldShape() const override;
    static void Reflect(FieldList<CharacterController>& f);

private:
    friend class PhysicsScene;
    uint8_t collisionFlags_ = kCollidedNone;
    Vector3 velocity_;
};

}  // namespace engine
