// Colliders: a box, a sphere or a capsule placed by the object's transform, solid or a trigger,
// on the object's layer. A collider takes part in the physics (engine/Physics.h) while it is
// active and enabled. Its shape fields may be changed at any time; a collider with a body
// (Rigidbody or CharacterController) is re-read every pass, one without should be told through
// ShapeChanged() so its bucket follows.
#pragma once

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rect.h"
#include "engine/Reflect.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center;  // local

    ColliderShape shape() const { return shape_; }
    // The shape in the world, from the transform's cached pose.
    virtual WorldShape GetWorldShape() const = 0;
    // The world-aligned box around it.
    Bounds bounds() const { return GetWorldShape().Aabb(); }
    Rigidbody* attachedRigidbody() const;
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(ColliderShape shape) : shape_(shape) {}

private:
    friend class PhysicsScene;
    ColliderShape shape_;
    int slot_ = -1;  // its place in the world's physics while registered
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    Vector3 size{1, 1, 1};  // local
    WorldShape GetWorldShape() const override;
    static void Reflect(FieldList<BoxCollider>& f);
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    float radius = 0.5f;
    WorldShape GetWorldShape() const override;
    static void Reflect(FieldList<SphereCollider>& f);
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    float radius = 0.5f;
    float height = 2;   // end to end, the round ends included
    int direction = 1;  // the local axis it lies along: 0 x, 1 y, 2 z
    WorldShape GetWorldShape() const override;
    static void Reflect(FieldList<CapsuleCollider>& f);
};

// An upright capsule (radius and height in world units, centre placed by the transform's
// position; the object's rotation and scale are not applied).
WorldShape UprightCapsule(Vector3 worldCenter, float radius, float height);
// A box of world half extents (signs ignored) turned by `rotation`.
WorldShape OrientedBox(Vector3 worldCenter, Vector3 halfExtents, Quaternion rotation);
// A capsule between two world points (the centres of its round ends).
WorldShape SegmentCapsule(Vector3 point0, Vector3 point1, float radius);

}  // namespace engine
