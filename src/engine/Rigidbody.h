// A rigid body, as far as the game uses one: linear and angular velocity integrated on every
// fixed step (gravity when useGravity), a centre of mass, and kinematic bodies that stay put.
// There are no collisions; trigger contacts come from the colliders.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"

namespace engine {

class Rigidbody : public Component {
public:
    void FixedUpdate() override;

    static void Reflect(FieldList<Rigidbody>& f);

    Vector3 velocity;         // world units per second
    Vector3 angularVelocity;  // world axis times radians per second
    Vector3 centerOfMass;     // local
    bool useGravity = true;
    bool isKinematic = false;

    static constexpr float kGravity = -9.81f;
};

}  // namespace engine
