/*
 * Builds world-space shapes from collider fields and the object's transform, and ties colliders to
 * the world's physics scene as they are enabled and disabled. Each GetWorldShape takes sizes by
 * absolute scale, so a mirrored object keeps positive extents. The free functions at the end fill
 * the shapes from world values, and the box and capsule colliders go through them.
 */
#include "engine/Collider.h"

#include <cmath>

#include "engine/Rigidbody.h"
#include "engine/World.h"

namespace engine {
namespace {

Vector3 AbsScale(const Transform& t) {
    Vector3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

float AxisOf(Vector3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

void Collider::ShapeChanged() {
    // A negative slot means the collider is not registered, so there is no entry to refresh.
    if (slot_ >= 0) gameObject().world().physics().ShapeChanged(*this);
}

void Collider::OnEnable() {
    gameObject().world().physics().Register(*this);
}

void Collider::OnDisable() {
    if (slot_ >= 0) gameObject().world().physics().Unregister(*this);
}

WorldShape BoxCollider::GetWorldShape() const {
    const Transform& t = transform();
    // Half extents, hence the 0.5: size 2 under scale 3 reaches 3 units each way from the centre.
    return OrientedBox(t.TransformPoint(center), Vector3::Scale(AbsScale(t), size) * 0.5f,
                       t.rotation());
}

WorldShape SphereCollider::GetWorldShape() const {
    const Transform& t = transform();
    WorldShape s;
    s.kind = ColliderShape::Sphere;
    s.center = t.TransformPoint(center);
    Vector3 scale = AbsScale(t);
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 under scale (1, 2, 3) becomes
    // 1.5.
    s.radius = std::fabs(radius) * std::max({scale.x, scale.y, scale.z});
    // Both segment ends sit at the centre, as for a capsule of no length.
    s.a = s.b = s.center;
    return s;
}

WorldShape CapsuleCollider::GetWorldShape() const {
    const Transform& t = transform();
    const Vector3 c = t.TransformPoint(center);
    Vector3 scale = AbsScale(t);
    // A direction outside 0..2 falls back to the y axis.
    int axis = direction < 0 || direction > 2 ? 1 : direction;
    // The two axes across the capsule, wrapping round: for z (2) these are x (0) and y (1). The
    // larger scale sets the radius.
    float across = std::max(AxisOf(scale, (axis + 1) % 3), AxisOf(scale, (axis + 2) % 3));
    const float r = std::fabs(radius) * across;
    // Height includes the round ends, so the radius comes off each half. Radius 0.5 and height 2
    // along y under scale (1, 2, 1) give 2 - 0.5 = 1.5. A capsule shorter than its own width is
    // cut to 0 and becomes a sphere.
    float half = std::max(0.0f, std::fabs(height) * AxisOf(scale, axis) * 0.5f - r);
    Vector3 local = axis == 0 ? Vector3::Right() : axis == 1 ? Vector3::Up() : Vector3::Forward();
    Vector3 along = t.rotation() * local * half;
    return SegmentCapsule(c - along, c + along, r);
}

WorldShape UprightCapsule(Vector3 worldCenter, float radius, float height) {
    WorldShape s;
    s.kind = ColliderShape::Capsule;
    s.center = worldCenter;
    s.radius = std::fabs(radius);
    // Radius 1 with height 1.5 would give -0.25; the limit stops the ends from swapping places.
    float half = std::max(0.0f, std::fabs(height) * 0.5f - s.radius);
    s.a = worldCenter - Vector3::Up() * half;
    s.b = worldCenter + Vector3::Up() * half;
    return s;
}

WorldShape OrientedBox(Vector3 worldCenter, Vector3 halfExtents, Quaternion rotation) {
    WorldShape s;
    s.kind = ColliderShape::Box;
    s.center = worldCenter;
    s.halfExtents = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    s.rotation = rotation;
    s.a = s.b = worldCenter;
    return s;
}

WorldShape SegmentCapsule(Vector3 point0, Vector3 point1, float radius) {
    WorldShape s;
    s.kind = ColliderShape::Capsule;
    s.a = point0;
    s.b = point1;
    // The centre is derived from the ends here, whereas UprightCapsule derives the ends from the
    // centre.
    s.center = (point0 + point1) * 0.5f;
    s.radius = std::fabs(radius);
    return s;
}

void BoxCollider::Reflect(FieldList<BoxCollider>& f) {
    f("isTrigger", &Collider::isTrigger)("center", &Collider::center)("size", &BoxCollider::size);
}

void SphereCollider::Reflect(FieldList<SphereCollider>& f) {
    f("isTrigger", &Collider::isTrigger)("center", &Collider::center)("radius",
                                                                      &SphereCollider::radius);
}

void CapsuleCollider::Reflect(FieldList<CapsuleCollider>& f) {
    f("isTrigger", &Collider::isTrigger)("center", &Collider::center)(
        "radius", &CapsuleCollider::radius)("height", &CapsuleCollider::height)(
        "direction", &CapsuleCollider::direction);
}

}  // namespace engine
