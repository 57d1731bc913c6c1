/*
 * Advances a body's position and rotation by one fixed step from its velocities, with gravity
 * added to the linear velocity before the move.
 */
#include "engine/Rigidbody.h"

#include <cmath>

#include "engine/Time.h"

namespace engine {

void Rigidbody::FixedUpdate() {
    if (isKinematic) return;
    float dt = Time::fixedDeltaTime();
    if (useGravity) velocity.y += kGravity * dt;
    Transform& t = transform();
    if (velocity.x != 0 || velocity.y != 0 || velocity.z != 0)
        t.SetPosition(t.position() + velocity * dt);
    float speed = angularVelocity.Magnitude();
    if (speed > 0 && std::isfinite(speed)) {
        // The division by kDeg2Rad turns radians into degrees: pi radians per second over 0.02 s
        // gives 3.6. Multiplying on the left turns about the world axis.
        Quaternion turn = Quaternion::AngleAxis(speed * dt / kDeg2Rad, angularVelocity / speed);
        t.SetRotation(turn * t.rotation());
    }
}

void Rigidbody::Reflect(FieldList<Rigidbody>& f) {
    f("velocity", &Rigidbody::velocity)("angularVelocity", &Rigidbody::angularVelocity)(
        "centerOfMass", &Rigidbody::centerOfMass)("useGravity", &Rigidbody::useGravity)(
        "isKinematic", &Rigidbody::isKinematic);
}

}  // namespace engine
