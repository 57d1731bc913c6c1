/*
 * Finds which colliders touch, reports trigger contacts, moves character controllers and answers
 * ray and overlap queries. Colliders under a character controller or rigidbody are dynamic and sit
 * in one list that each search walks. The others are hashed by their range along z into buckets,
 * or kept in a separate list when that range is too long or not finite. Moves of these are only
 * queued, so a pass, a controller move or a query must flush the queue before it searches.
 * Searches yield rough candidates, which exact tests on boxes and round shapes, held as a segment
 * with a radius, then settle.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Rigidbody.h"
#include "engine/UnhandledException.h"
#include "engine/World.h"

namespace engine {
namespace {

using V = Vector3;

float Dot(V a, V b) {
    return V::Dot(a, b);
}

V Min(V a, V b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
V Max(V a, V b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

float At(V v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

// Faces that just touch count as meeting. A bound that is NaN fails its comparison, so such a box
// meets nothing.
bool AabbsMeet(const Bounds& p, const Bounds& q) {
    V pl = p.min(), ph = p.max(), ql = q.min(), qh = q.max();
    return pl.x <= qh.x && ql.x <= ph.x && pl.y <= qh.y && ql.y <= ph.y && pl.z <= qh.z &&
           ql.z <= ph.z;
}

// Projects p onto the line and clamps to the ends. For a = (0,0,0), b = (4,0,0) and p = (6,1,0),
// the ratio is 24 / 16 = 1.5, clamped to 1, which gives b. A segment of nearly no length returns
// a, which avoids dividing by zero.
V ClosestOnSegment(V a, V b, V p) {
    V ab = b - a;
    float len2 = Dot(ab, ab);
    if (len2 <= 1e-12f) return a;
    float t = std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Closest points of the segments p1-q1 and p2-q2; returns their squared distance.
float SegmentSegment(V p1, V q1, V p2, V q2, V& c1, V& c2) {
    // a and e are the squared lengths, s and t the positions along the first and second segment,
    // both kept within 0 to 1. Either segment may shrink to a point, as a sphere's does, so each
    // division below is reached only with a divisor above kEps.
    V d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0, t = 0;
    constexpr float kEps = 1e-12f;
    if (a <= kEps && e <= kEps) {
        c1 = p1;
        c2 = p2;
        return Dot(c1 - c2, c1 - c2);
    }
    if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Dot(d1, d2);
            float denom = a * e - b * b;
            // The denominator goes to zero as the segments become parallel. Then s = 0 serves as a
            // start, and the line below finds the matching t.
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When the best t falls off the second segment it is pinned to that end, and s has to
            // be worked out again for the pinned point. Keeping the old s would give a pair that
            // is not the closest.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return Dot(c1 - c2, c1 - c2);
}

// p is in the box's own frame. A point inside comes back unchanged, so its distance to the box is
// zero. The half extents must not be negative, since std::clamp needs its low bound no greater
// than its high one.
V ClampToBox(V p, V h) {
    return {std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
}

// The point of segment a-b (in the box's own frame) nearest the box of half extents h, and the
// box's point nearest it; returns their squared distance. The distance to a convex box along a
// line is convex, so a ternary search finds the minimum.
void SetAt(V& v, int i, float value) {
    (i == 0 ? v.x : i == 1 ? v.y : v.z) = value;
}

// Both segment ends are given in the box's frame, and so are the two points handed back. A
// returned distance of zero means that the segment touches or enters the box.
float SegmentBox(V a, V b, V h, V& onSegment, V& onBox) {
    // A segment along one of the box's axes (an upright capsule against an unturned box, the
    // usual case on the track) has a closed form: the point of the segment nearest the box's
    // range on that axis, the end `a` side first where they overlap.
    const V d = b - a;
    const int axis = d.x == 0 && d.z == 0   ? 1
                     : d.x == 0 && d.y == 0 ? 2
                     : d.y == 0 && d.z == 0 ? 0
                                            : -1;
    if (axis >= 0) {
        // Say the segment runs from y = 5 down to y = 2 against a half extent of 1: lo = 2 is
        // above 1, so k = 2 and the box's point has y = 1. Where the ranges overlap, the clamp
        // keeps k inside both. A segment of no length also takes this branch, with lo equal to hi.
        const float ak = At(a, axis), bk = At(b, axis), hk = At(h, axis);
        const float lo = std::min(ak, bk), hi = std::max(ak, bk);
        float k;
        if (hi < -hk)
            k = hi;
        else if (lo > hk)
            k = lo;
        else
            k = std::clamp(ak, std::max(lo, -hk), std::min(hi, hk));
        onSegment = a;
        SetAt(onSegment, axis, k);
        onBox = ClampToBox(onSegment, h);
        return Dot(onSegment - onBox, onSegment - onBox);
    }
    auto dist2 = [&](float t) {
        V p = a + (b - a) * t;
        V q = ClampToBox(p, h);
        return Dot(p - q, p - q);
    };
    float lo = 0, hi = 1;
    if (Dot(b - a, b - a) > 1e-12f) {
        // Each turn drops a third of the range, so 40 turns narrow it to about (2/3)^40, near 1e-7
        // of the segment's length. On a tie the upper third goes, which leans towards the end `a`.
        for (int i = 0; i < 40; ++i) {
            float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
            if (dist2(m1) <= dist2(m2))
                hi = m2;
            else
                lo = m1;
        }
    }
    float t = (lo + hi) * 0.5f;
    // The ends themselves, where the search cannot quite reach.
    if (dist2(0) <= dist2(t)) t = 0;
    if (dist2(1) < dist2(t)) t = 1;
    onSegment = a + (b - a) * t;
    onBox = ClampToBox(onSegment, h);
    return Dot(onSegment - onBox, onSegment - onBox);
}

// Turning the segment into the box's frame lets the box be treated as unturned. Distances are not
// changed by this, so the radius can be compared as it is. Touching counts as overlap.
bool RoundBox(const WorldShape& round, const WorldShape& box) {
    Quaternion inv = box.rotation.Inverse();
    V la = inv * (round.a - box.center), lb = inv * (round.b - box.center);
    V s, q;
    return SegmentBox(la, lb, box.halfExtents, s, q) <= round.radius * round.radius;
}

void BoxAxes(const WorldShape& box, V axes[3]) {
    axes[0] = box.rotation * V::Right();
    axes[1] = box.rotation * V::Up();
    axes[2] = box.rotation * V::Forward();
}

// Separating axes of two oriented boxes.
bool BoxBox(const WorldShape& p, const WorldShape& q) {
    // Two convex boxes are apart exactly when some axis separates their projections, and for boxes
    // 15 axes are enough: three face directions of each, and nine cross products of edges. The
    // test leaves with false at the first gap and reports overlap when no axis shows one.
    V A[3], B[3];
    BoxAxes(p, A);
    BoxAxes(q, B);
    float R[3][3], absR[3][3];
    constexpr float kEps = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Dot(A[i], B[j]);
            // When two edges are nearly parallel their cross product is almost zero, and rounding
            // alone could then look like a gap. The small addition widens the projected extents so
            // that it does not.
            absR[i][j] = std::fabs(R[i][j]) + kEps;
        }
    V d = q.center - p.center;
    float t[3] = {Dot(d, A[0]), Dot(d, A[1]), Dot(d, A[2])};
    float a[3] = {p.halfExtents.x, p.halfExtents.y, p.halfExtents.z};
    float b[3] = {q.halfExtents.x, q.halfExtents.y, q.halfExtents.z};
    // Face directions of p. The centre offset t is already in p's frame, so its components are
    // compared directly with p's half extent plus the projected size of q.
    for (int i = 0; i < 3; ++i) {
        float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
        if (std::fabs(t[i]) > a[i] + rb) return false;
    }
    // Face directions of q. The offset is carried over into q's frame through R before it is
    // compared.
    for (int j = 0; j < 3; ++j) {
        float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > ra + b[j]) return false;
    }
    // Cross products of an edge of p and an edge of q. These catch boxes that pass each other edge
    // to edge, which the six face directions cannot tell apart. The products are not normalized,
    // which does no harm as both sides of the comparison scale alike.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            float tv = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (tv > ra + rb) return false;
        }
    }
    return true;
}

// Ray (unit direction) against a sphere; the entry distance, or false when it starts inside or
// misses.
bool RaySphere(V o, V d, V c, float r, float& t) {
    // Solves |m + t d|² = r², where the factor of t² is 1 because d has unit length. A positive b
    // means that the ray is heading away from a centre it starts outside of, so there is nothing
    // ahead to hit.
    V m = o - c;
    float b = Dot(m, d), cc = Dot(m, m) - r * r;
    if (cc <= 0) return false;  // starts inside
    if (b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

// Meets a capsule as two end spheres and the cylinder between them, and keeps the nearest entry.
// The start is tested against the whole capsule first, because the sphere tests know only the ends
// and would miss a start inside the middle part.
bool RayRound(V o, V d, const WorldShape& s, float& t, V& normal) {
    V ba = s.b - s.a;
    float baba = Dot(ba, ba);
    V closest = ClosestOnSegment(s.a, s.b, o);
    if (Dot(o - closest, o - closest) <= s.radius * s.radius) return false;  // starts inside
    float best = PhysicsScene::kInfinity;
    bool any = false;
    float tc;
    if (RaySphere(o, d, s.a, s.radius, tc) && tc < best) best = tc, any = true;
    // With both ends at one point the shape is a sphere, and the first test has already covered
    // it.
    if (baba > 1e-12f) {
        if (RaySphere(o, d, s.b, s.radius, tc) && tc < best) best = tc, any = true;
        V oa = o - s.a;
        float bard = Dot(ba, d), baoa = Dot(ba, oa), rdoa = Dot(d, oa), oaoa = Dot(oa, oa);
        float A = baba - bard * bard;
        // A falls to zero as the ray becomes parallel to the capsule's axis. It can then enter
        // only through an end, so the cylinder is left out and a division by almost zero avoided.
        if (A > 1e-9f) {
            float B = baba * rdoa - baoa * bard;
            float C = baba * oaoa - baoa * baoa - s.radius * s.radius * baba;
            float h = B * B - A * C;
            if (h >= 0) {
                float tt = (-B - std::sqrt(h)) / A;
                // y is the hit's position along the axis scaled by the squared length, so 0 and
                // baba stand for the two ends. A hit outside that range lies on the endless
                // cylinder but not on the capsule.
                float y = baoa + tt * bard;
                if (tt >= 0 && y > 0 && y < baba && tt < best) best = tt, any = true;
            }
        }
    }
    if (!any) return false;
    t = best;
    V p = o + d * t;
    // The surface faces straight away from the nearest point of the axis, which holds for the
    // round ends and the middle alike.
    normal = (p - ClosestOnSegment(s.a, s.b, p)).Normalized();
    return true;
}

// Clips the ray, in the box's frame, against the pair of planes on each axis. The ray is inside
// the box while it is between all three pairs, so the entry is the latest of the near crossings
// and must not come after the earliest of the far ones.
bool RayBox(V o, V d, const WorldShape& box, float& t, V& normal) {
    Quaternion inv = box.rotation.Inverse();
    V lo = inv * (o - box.center), ld = inv * d;
    V h = box.halfExtents;
    if (std::fabs(lo.x) <= h.x && std::fabs(lo.y) <= h.y && std::fabs(lo.z) <= h.z)
        return false;  // starts inside
    float tMin = 0, tMax = PhysicsScene::kInfinity;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        float oi = At(lo, i), di = At(ld, i), hi = At(h, i);
        // A ray parallel to this pair of planes never crosses them: it either stays between them
        // and the axis adds no limit, or it misses the box.
        if (std::fabs(di) < 1e-12f) {
            if (oi < -hi || oi > hi) return false;
            continue;
        }
        // From 5 with direction -1 and half extent 1, t1 = 6 and t2 = 4. They are swapped, so the
        // entry is at 4 through the positive face and s becomes +1. Without a swap the ray enters
        // through the negative face.
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tMin) {
            tMin = t1;
            axis = i;
            sign = s;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    if (axis < 0) return false;
    t = tMin;
    V n{axis == 0 ? sign : 0, axis == 1 ? sign : 0, axis == 2 ? sign : 0};
    normal = box.rotation * n;
    return true;
}

// Returns 0 for a layer outside 0 to 31. Callers use that both to reject a bad layer and as a bit
// that no mask can match. The shift is unsigned because layer 31 lands on the sign bit.
int LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0;
}

}  // namespace

// ---------------------------------------------------------------- shapes

Bounds WorldShape::Aabb() const {
    if (kind == ColliderShape::Box) {
        // Each world axis takes the sum of the box's three half extents projected on it. A box
        // with half extents of 1 turned 45 degrees about y reaches 0.707 + 0.707, about 1.414,
        // along x and z, and still 1 along y.
        V ax = rotation * V::Right(), ay = rotation * V::Up(), az = rotation * V::Forward();
        V e{std::fabs(ax.x) * halfExtents.x + std::fabs(ay.x) * halfExtents.y +
                std::fabs(az.x) * halfExtents.z,
            std::fabs(ax.y) * halfExtents.x + std::fabs(ay.y) * halfExtents.y +
                std::fabs(az.y) * halfExtents.z,
            std::fabs(ax.z) * halfExtents.x + std::fabs(ay.z) * halfExtents.y +
                std::fabs(az.z) * halfExtents.z};
        return {center, e};
    }
    V r{radius, radius, radius};
    // The ends may come in any order, so the smaller and larger coordinates are sorted out before
    // the radius is added.
    return Bounds::FromMinMax(Min(a, b) - r, Max(a, b) + r);
}

// A shape that is not a box is treated as a segment with a radius. Two of these overlap when their
// segments come within the sum of the radii, and the squares are compared to spare a root.
bool ShapesOverlap(const WorldShape& p, const WorldShape& q) {
    bool pBox = p.kind == ColliderShape::Box, qBox = q.kind == ColliderShape::Box;
    if (pBox && qBox) return BoxBox(p, q);
    if (pBox) return RoundBox(q, p);
    if (qBox) return RoundBox(p, q);
    V c1, c2;
    float r = p.radius + q.radius;
    return SegmentSegment(p.a, p.b, q.a, q.b, c1, c2) <= r * r;
}

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

// Transform's move report, here so the transform needs to know nothing of the physics.
void Transform::NotifyCollidersMoved() {
    // The scene only queues the move here, and a world without a scene skips it.
    if (PhysicsScene* p = gameObject().world().physicsIfAny()) p->OnTransformMoved(*this);
}

// ---------------------------------------------------------------- the scene

namespace {

// Lists a pass or a controller's move fills, given room up front so that a crowded stretch met
// late in a run does not grow them then.
constexpr size_t kPassListRoom = 128;

// Makes room for one more in a bucket cell. A cell that is full gives every cell twice its room
// at once: the cells of a ring see the same crowds, so a crowd met once is not met again cell
// by cell, each growing on its own as the track goes on.
void RoomForOneMore(std::vector<std::vector<int>>& buckets, std::vector<int>& cell) {
    // `cell` is one of `buckets`. Reserving inside the inner vectors does not move the outer one's
    // elements, so the caller's reference stays valid.
    if (cell.size() < cell.capacity()) return;
    const size_t room = std::max<size_t>(cell.capacity() * 2, 1);
    for (auto& b : buckets)
        b.reserve(room);
}

}  // namespace

PhysicsScene::PhysicsScene(World& world) : world_(world) {
    // The bucket count must stay a power of two, because cells are mapped to buckets with `size -
    // 1` as a mask. GrowBuckets keeps to this by doubling.
    buckets_.resize(64);
    for (auto& b : buckets_)
        b.reserve(kBucketRoom);
    moved_.reserve(kPassListRoom);
    scratch_.reserve(kPassListRoom);
    shapes_.reserve(kPassListRoom);
}

void PhysicsScene::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (LayerBit(layer1) == 0 || LayerBit(layer2) == 0) {
        Debug::LogWarning("IgnoreLayerCollision: layers are 0 to 31");
        return;
    }
    auto bit1 = static_cast<uint32_t>(LayerBit(layer1)),
         bit2 = static_cast<uint32_t>(LayerBit(layer2));
    // Both rows are written so that the table stays symmetric, which is why a lookup may read the
    // row of either layer.
    if (ignore) {
        ignore_[layer1] |= bit2;
        ignore_[layer2] |= bit1;
    } else {
        ignore_[layer1] &= ~bit2;
        ignore_[layer2] &= ~bit1;
    }
}

bool PhysicsScene::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (LayerBit(layer1) == 0 || LayerBit(layer2) == 0) return false;
    return (ignore_[layer1] & static_cast<uint32_t>(LayerBit(layer2))) != 0;
}

// A registered collider may still be disabled or on its way out, and a freed slot holds no
// collider at all. All of these are to be passed over by searches and contact calls.
bool PhysicsScene::Live(int slot) const {
    const Collider* c = slots_[static_cast<size_t>(slot)].c;
    return c != nullptr && !c->IsDestroying() && c->isActiveAndEnabled();
}

// Slots are reused, so an index alone could mean a newer collider. The generation rises when a
// slot is freed, and a remembered pair of index and generation matches only the same registration.
bool PhysicsScene::LiveAs(int slot, uint32_t gen) const {
    return slots_[static_cast<size_t>(slot)].gen == gen && Live(slot);
}

// Takes a freed slot if there is one and resets each field except the generation, which has to
// carry on from the slot's last use. Registering twice does nothing.
void PhysicsScene::Register(Collider& c) {
    if (c.slot_ >= 0) return;
    int s;
    if (!freeSlots_.empty()) {
        s = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        s = static_cast<int>(slots_.size());
        slots_.emplace_back();
    }
    Slot& sl = slots_[static_cast<size_t>(s)];
    sl.c = &c;
    sl.stamp = 0;
    // A last cell below the first is an empty range, so a loop over the cells of a collider not
    // yet placed does nothing.
    sl.cell0 = 0;
    sl.cell1 = -1;
    sl.large = false;
    sl.queued = false;
    sl.placed = false;
    sl.body = nullptr;
    // The nearest object upwards, starting with the collider's own, that has a controller or
    // rigidbody becomes the body. This is settled here and not looked up again later, so a change
    // of body needs a new registration.
    for (Transform* t = &c.transform(); t != nullptr && sl.body == nullptr; t = t->parent()) {
        GameObject& go = t->gameObject();
        if (go.GetComponent<CharacterController>() != nullptr ||
            go.GetComponent<Rigidbody>() != nullptr)
            sl.body = &go;
    }
    sl.dynamic = sl.body != nullptr;
    c.slot_ = s;
    ++live_;
    ++c.transform().colliders_;
    if (sl.dynamic) {
        dynamic_.push_back(s);
    } else {
        // Placed at the next pass or query: whoever added it may still be setting its shape.
        sl.queued = true;
        moved_.push_back(s);
    }
    // A body that arrives after the colliders below it: those now move with it.
    if (dynamic_cast<CharacterController*>(&c) != nullptr) AdoptChildren(c.transform());
}

// Registers static colliders below the new body again, since Register is what decides whether a
// collider is dynamic. Those already dynamic have a body and are left alone, but the walk still
// goes on below them.
void PhysicsScene::AdoptChildren(Transform& t) {
    for (Transform* child : t.children()) {
        for (const auto& comp : child->gameObject().components()) {
            auto* col = dynamic_cast<Collider*>(comp.get());
            if (col == nullptr || col->slot_ < 0 || slots_[static_cast<size_t>(col->slot_)].dynamic)
                continue;
            Unregister(*col);
            Register(*col);
        }
        AdoptChildren(*child);
    }
}

// Takes the collider out of the list or the buckets while its slot still says where it is, and
// only then clears the slot. An entry left behind in moved_ does no harm: FlushMoved skips slots
// whose queued flag is off.
void PhysicsScene::Unregister(Collider& c) {
    int s = c.slot_;
    if (s < 0) return;
    Slot& sl = slots_[static_cast<size_t>(s)];
    if (sl.dynamic)
        dynamic_.erase(std::find(dynamic_.begin(), dynamic_.end(), s));
    else
        Unplace(s);
    if (c.transform().colliders_ > 0) --c.transform().colliders_;
    // Its contacts end without a report.
    std::erase_if(contacts_, [s](const Contact& k) { return k.a == s || k.b == s; });
    sl.c = nullptr;
    sl.body = nullptr;
    sl.queued = false;
    // Events and contacts that still hold the old generation stop matching from here on, even if
    // the slot is reused at once.
    ++sl.gen;
    freeSlots_.push_back(s);
    c.slot_ = -1;
    --live_;
}

void PhysicsScene::ShapeChanged(Collider& c) {
    if (c.slot_ < 0) return;
    Slot& sl = slots_[static_cast<size_t>(c.slot_)];
    // Dynamic colliders are not in the buckets and have their shape read afresh by each search, so
    // there is nothing to update.
    if (sl.dynamic) return;
    Unplace(c.slot_);
    Place(c.slot_);
}

void PhysicsScene::OnTransformMoved(Transform& t) {
    for (const auto& comp : t.gameObject().components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (c == nullptr || c->slot_ < 0) continue;
        Slot& sl = slots_[static_cast<size_t>(c->slot_)];
        // The flag keeps a collider that moves many times between two flushes to one entry in the
        // queue.
        if (sl.dynamic || sl.queued) continue;
        sl.queued = true;
        moved_.push_back(c->slot_);
    }
}

// Computes the range of cells along z and files the slot under each of them. It must not be called
// for a slot that is already placed, or that slot would be counted and listed twice.
void PhysicsScene::Place(int s) {
    Slot& sl = slots_[static_cast<size_t>(s)];
    sl.placed = true;
    Bounds bb = sl.c->GetWorldShape().Aabb();
    float zMin = bb.min().z, zMax = bb.max().z;
    ++bucketed_;
    // The finite test comes first because converting an infinite or NaN value to an integer is
    // undefined. Very long shapes go to the large list, which saves filing them under a great many
    // cells.
    if (!std::isfinite(zMin) || !std::isfinite(zMax) ||
        std::floor(zMax / kCellLength) - std::floor(zMin / kCellLength) >= kMaxCells) {
        sl.large = true;
        large_.push_back(s);
        return;
    }
    sl.large = false;
    // The floor matters for negative z. If a cell were 10 long, a shape from -5 to 12 would cover
    // cells -1 to 1, whereas plain truncation would start it at cell 0.
    sl.cell0 = static_cast<int64_t>(std::floor(zMin / kCellLength));
    sl.cell1 = static_cast<int64_t>(std::floor(zMax / kCellLength));
    // With 64 buckets the 129th placed collider makes the table grow. The slot's cells must be set
    // before this, because GrowBuckets files it from them.
    if (bucketed_ > buckets_.size() * 2) {
        GrowBuckets();  // places this one too
        return;
    }
    size_t mask = buckets_.size() - 1;
    for (int64_t cell = sl.cell0; cell <= sl.cell1; ++cell) {
        // The mask wraps cells around the table, negative ones too: with 64 buckets, cell -1 goes
        // to bucket 63 and cell 64 shares bucket 0 with cell 0. Searches can therefore meet
        // colliders from far away cells.
        auto& b = buckets_[static_cast<size_t>(cell) & mask];
        RoomForOneMore(buckets_, b);
        b.push_back(s);
    }
}

void PhysicsScene::Unplace(int s) {
    Slot& sl = slots_[static_cast<size_t>(s)];
    if (!sl.placed) return;
    sl.placed = false;
    if (sl.large) {
        large_.erase(std::find(large_.begin(), large_.end(), s));
        sl.large = false;
    } else {
        // Walks the same cells that Place filed, so cell0 and cell1 must not change while a slot
        // is placed. The last entry fills the gap, which is quick but does not keep the order
        // within a bucket.
        size_t mask = buckets_.size() - 1;
        for (int64_t cell = sl.cell0; cell <= sl.cell1; ++cell) {
            auto& b = buckets_[static_cast<size_t>(cell) & mask];
            auto it = std::find(b.begin(), b.end(), s);
            if (it != b.end()) {
                *it = b.back();
                b.pop_back();
            }
        }
    }
    // Back to the empty range, which keeps GrowBuckets from filing this slot while it is not
    // placed.
    sl.cell0 = 0;
    sl.cell1 = -1;
    --bucketed_;
}

void PhysicsScene::GrowBuckets() {
    size_t n = buckets_.size() * 2;
    while (bucketed_ > n * 2)
        n *= 2;
    size_t room = kBucketRoom;
    for (auto& b : buckets_) {
        room = std::max(room, b.capacity());
        b.clear();
    }
    buckets_.resize(n);
    // Room for a cell's usual crowd (or the largest met so far) up front, so a track that keeps
    // moving on does not grow the cells one by one for ever.
    for (auto& b : buckets_)
        b.reserve(room);
    size_t mask = n - 1;
    // A new size means a new mask, so the old buckets are of no use and all are filled again from
    // the cells kept in the slots. Slots not yet placed have an empty range and add nothing.
    for (size_t s = 0; s < slots_.size(); ++s) {
        const Slot& sl = slots_[s];
        if (sl.c == nullptr || sl.dynamic || sl.large) continue;
        for (int64_t cell = sl.cell0; cell <= sl.cell1; ++cell)
            buckets_[static_cast<size_t>(cell) & mask].push_back(static_cast<int>(s));
    }
}

// Brings the buckets up to date with the colliders that were added or moved since the last flush.
// A slot may be in the queue twice after reuse. The flag is cleared at its first turn, so the
// second does nothing.
void PhysicsScene::FlushMoved() {
    for (int s : moved_) {
        Slot& sl = slots_[static_cast<size_t>(s)];
        if (!sl.queued) continue;
        sl.queued = false;
        if (sl.c == nullptr || sl.dynamic) continue;
        Bounds bb = sl.c->GetWorldShape().Aabb();
        float zMin = bb.min().z, zMax = bb.max().z;
        // Most of the cost lies in taking a slot out and filing it again, and a short move often
        // leaves the cells as they were. The exact shape is read again by each search, so a change
        // within the same cells needs no update here.
        if (sl.placed && !sl.large && std::isfinite(zMin) && std::isfinite(zMax) &&
            static_cast<int64_t>(std::floor(zMin / kCellLength)) == sl.cell0 &&
            static_cast<int64_t>(std::floor(zMax / kCellLength)) == sl.cell1)
            continue;  // still in the same cells
        Unplace(s);
        Place(s);
    }
    moved_.clear();
}

template <class F>
void PhysicsScene::ForCandidates(float zMin, float zMax, F&& f) {
    // Each search has its own stamp, and a slot that already carries it is not visited again,
    // although it may be filed under several cells. When the counter wraps to 0 the old stamps are
    // cleared, as one of them could otherwise equal a new one and hide its collider.
    if (++stamp_ == 0) {
        for (Slot& sl : slots_)
            sl.stamp = 0;
        stamp_ = 1;
    }
    uint32_t stamp = stamp_;
    auto visit = [&](int s) {
        Slot& sl = slots_[static_cast<size_t>(s)];
        if (sl.stamp == stamp) return;
        sl.stamp = stamp;
        if (Live(s)) f(s);
    };
    size_t n = buckets_.size();
    // A range at least as long as the table would come round to the same buckets again, so each is
    // walked once instead. This also serves endless rays, whose range cannot be turned into cell
    // numbers.
    bool all = !std::isfinite(zMin) || !std::isfinite(zMax) ||
               (zMax - zMin) / kCellLength >= static_cast<float>(n);
    if (all) {
        for (const auto& b : buckets_)
            for (int s : b)
                visit(s);
    } else {
        auto c0 = static_cast<int64_t>(std::floor(zMin / kCellLength));
        auto c1 = static_cast<int64_t>(std::floor(zMax / kCellLength));
        for (int64_t cell = c0; cell <= c1; ++cell)
            for (int s : buckets_[static_cast<size_t>(cell) & (n - 1)])
                visit(s);
    }
    // Large and dynamic colliders are visited whatever their z, so `f` must do its own test of
    // position. It must not register or remove colliders either, as these loops run over the lists
    // themselves.
    for (int s : large_)
        visit(s);
    for (int s : dynamic_)
        visit(s);
}

// A pair counts when at least one side is dynamic, at least one is a trigger, they do not belong
// to the same body and their layers are not set to ignore each other.
bool PhysicsScene::PairQualifies(int a, int b) const {
    const Slot& A = slots_[static_cast<size_t>(a)];
    const Slot& B = slots_[static_cast<size_t>(b)];
    if (!A.dynamic && !B.dynamic) return false;
    if (!A.c->isTrigger && !B.c->isTrigger) return false;
    if (A.body != nullptr && A.body == B.body) return false;
    return !GetIgnoreLayerCollision(A.c->gameObject().layer(), B.c->gameObject().layer());
}

// ---------------------------------------------------------------- trigger pass

void PhysicsScene::Simulate() {
    if (passDepth_ > 0) return;  // a contact call that runs a pass: not inside this one
    ++passDepth_;
    FlushMoved();
    found_.clear();
    for (size_t i = 0; i < dynamic_.size(); ++i) {
        int d = dynamic_[i];
        if (!Live(d)) continue;
        WorldShape ds = slots_[static_cast<size_t>(d)].c->GetWorldShape();
        Bounds db = ds.Aabb();
        ForCandidates(db.min().z, db.max().z, [&](int o) {
            if (o == d) return;
            const Slot& other = slots_[static_cast<size_t>(o)];
            if (other.dynamic && o < d) return;  // that pair is found from the other side
            if (!PairQualifies(d, o)) return;
            WorldShape os = other.c->GetWorldShape();
            if (!AabbsMeet(db, os.Aabb()) || !ShapesOverlap(ds, os)) return;
            // The lower slot comes first, so that a pair has one form and can be matched with the
            // contacts of the last pass whichever side found it.
            int a = std::min(d, o), b = std::max(d, o);
            found_.push_back({a, b, slots_[static_cast<size_t>(a)].gen,
                              slots_[static_cast<size_t>(b)].gen, false});
        });
    }
    // Contacts of colliders that went away without unregistering yet (destroyed this frame)
    // end silently, as those of disabled ones do.
    std::erase_if(contacts_, [this](const Contact& k) {
        return !LiveAs(k.a, k.genA) || !LiveAs(k.b, k.genB);
    });
    // Marks the pairs that appear in both lists. An old contact left unmarked has ended, and a
    // found pair left unmarked is new.
    for (Contact& k : contacts_)
        k.seen = false;
    for (Contact& f : found_)
        for (Contact& k : contacts_)
            if (k.a == f.a && k.b == f.b && k.genA == f.genA && k.genB == f.genB) {
                k.seen = f.seen = true;
                break;
            }
    // Events are gathered before any is delivered: all exits, then enters, then stays. A pair that
    // overlaps in two passes and not in the third gets Enter, Stay and Exit in turn. New contacts
    // join contacts_ after the stays are listed, so they get no Stay in the pass that began them.
    events_.clear();
    for (const Contact& k : contacts_)
        if (!k.seen) events_.push_back({EventKind::Exit, k.a, k.b, k.genA, k.genB});
    std::erase_if(contacts_, [](const Contact& k) { return !k.seen; });
    for (const Contact& f : found_)
        if (!f.seen) events_.push_back({EventKind::Enter, f.a, f.b, f.genA, f.genB});
    for (const Contact& k : contacts_)
        events_.push_back({EventKind::Stay, k.a, k.b, k.genA, k.genB});
    for (const Contact& f : found_)
        if (!f.seen) contacts_.push_back({f.a, f.b, f.genA, f.genB, true});
    // Contact calls can remove colliders, which changes contacts_. The loop runs over events_,
    // which a nested pass cannot touch because it returns at once.
    for (size_t i = 0; i < events_.size(); ++i)
        Deliver(events_[i]);
    --passDepth_;
}

void PhysicsScene::Deliver(const PendingEvent& e) {
    // Calls made for an earlier event may have disabled or removed one of the two, and then this
    // event is dropped for both sides.
    if (!LiveAs(e.a, e.genA) || !LiveAs(e.b, e.genB)) return;
    uint8_t bit = e.kind == EventKind::Exit    ? kTriggerExitCall
                  : e.kind == EventKind::Enter ? kTriggerEnterCall
                                               : kTriggerStayCall;
    const char* name = e.kind == EventKind::Exit    ? "OnTriggerExit"
                       : e.kind == EventKind::Enter ? "OnTriggerEnter"
                                                    : "OnTriggerStay";
    // The side with a body first (the runner hears of a pickup before the pickup goes back to
    // its pool); between two bodies, the older collider.
    bool bFirst =
        slots_[static_cast<size_t>(e.b)].dynamic && !slots_[static_cast<size_t>(e.a)].dynamic;
    int first = bFirst ? e.b : e.a, second = bFirst ? e.a : e.b;
    uint32_t firstGen = bFirst ? e.genB : e.genA, secondGen = bFirst ? e.genA : e.genB;
    for (int side = 0; side < 2; ++side) {
        int self = side == 0 ? first : second;
        uint32_t selfGen = side == 0 ? firstGen : secondGen;
        // A side whose collider went during the other side's calls hears nothing more; the
        // other side still hears of a contact that began while both were there.
        if (!LiveAs(self, selfGen)) continue;
        Collider* other = slots_[static_cast<size_t>(side == 0 ? second : first)].c;
        GameObject& go = slots_[static_cast<size_t>(self)].c->gameObject();
        // Goes by index and reads the size at each turn, since a contact call may add components
        // and so invalidate iterators.
        for (size_t i = 0; i < go.components().size(); ++i) {
            if (!LiveAs(self, selfGen)) break;
            Component* c = go.components()[i].get();
            // The mask spares a guarded call to components that do not take this kind of event.
            if ((c->triggerCalls() & bit) == 0 || c->IsDestroying() || !c->isActiveAndEnabled())
                continue;
            CallGuarded(c, name, [c, other, &e] {
                if (e.kind == EventKind::Exit)
                    c->OnTriggerExit(*other);
                else if (e.kind == EventKind::Enter)
                    c->OnTriggerEnter(*other);
                else
                    c->OnTriggerStay(*other);
            });
        }
    }
}

// ---------------------------------------------------------------- character controllers

// How far the capsule must move, and which way, to leave `other`; false when they do not
// overlap.
bool PhysicsScene::Resolve(const WorldShape& capsule, const WorldShape& other, Vector3& normal,
                           float& depth) {
    if (other.kind == ColliderShape::Box) {
        Quaternion inv = other.rotation.Inverse();
        V la = inv * (capsule.a - other.center), lb = inv * (capsule.b - other.center);
        V p, q;
        float d2 = SegmentBox(la, lb, other.halfExtents, p, q);
        // Mere touching is no overlap here, unlike in the overlap tests, so a capsule resting
        // exactly against a surface is not pushed.
        if (d2 >= capsule.radius * capsule.radius) return false;
        V local;
        if (d2 > 1e-12f) {
            float d = std::sqrt(d2);
            // The push runs from the box's nearest point towards the segment. With radius 0.5 and
            // distance 0.3 the capsule must move 0.2.
            local = (p - q) / d;
            depth = capsule.radius - d;
        } else {
            // The segment is inside: out through the nearest face.
            V h = other.halfExtents;
            int axis = 0;
            // With half extents (2, 1, 2) and p = (0.5, 0.8, 0) the gaps are 1.5, 0.2 and 2, so
            // the way out is up. A radius of 0.4 makes the depth 0.2 + 0.4 = 0.6, as the whole
            // round side has to clear the face too.
            float least = h.x - std::fabs(p.x);
            for (int i = 1; i < 3; ++i) {
                float gap = At(h, i) - std::fabs(At(p, i));
                if (gap < least) least = gap, axis = i;
            }
            float sign = At(p, axis) >= 0 ? 1.0f : -1.0f;
            local = {axis == 0 ? sign : 0, axis == 1 ? sign : 0, axis == 2 ? sign : 0};
            depth = least + capsule.radius;
        }
        normal = other.rotation * local;
        return true;
    }
    V c1, c2;
    float r = capsule.radius + other.radius;
    float d2 = SegmentSegment(capsule.a, capsule.b, other.a, other.b, c1, c2);
    if (d2 >= r * r) return false;
    float d = std::sqrt(d2);
    // When the segments cross or coincide there is no direction between them to divide out, so the
    // push goes straight up.
    normal = d > 1e-6f ? (c1 - c2) / d : V::Up();
    depth = r - d;
    return true;
}

uint8_t PhysicsScene::MoveController(CharacterController& cc, Vector3 motion) {
    Transform& t = cc.transform();
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        Debug::LogWarning("Move with a displacement that is not finite is ignored");
        return kCollidedNone;
    }
    // A controller that is not registered still moves, but through everything, and reports no
    // contact.
    if (cc.slot_ < 0) {
        t.SetPosition(t.position() + motion);
        return kCollidedNone;
    }
    FlushMoved();
    const Slot& me = slots_[static_cast<size_t>(cc.slot_)];
    WorldShape shape = cc.GetWorldShape();
    V start = shape.center;
    // The transform's position need not be the capsule's centre. The steps below move the centre,
    // and the offset turns it back into a position at the end.
    V offset = t.position() - start;
    Bounds sweep = shape.Aabb();
    Bounds endBox = sweep;
    // One box around the start, the end and a small margin picks the obstacles for the whole move.
    // They are gathered once, so each is tested where it stood when the move began.
    endBox.center += motion;
    sweep = Bounds::FromMinMax(Min(sweep.min(), endBox.min()) - V{0.01f, 0.01f, 0.01f},
                               Max(sweep.max(), endBox.max()) + V{0.01f, 0.01f, 0.01f});
    int layer = cc.gameObject().layer();
    scratch_.clear();
    shapes_.clear();
    ForCandidates(sweep.min().z, sweep.max().z, [&](int o) {
        if (o == cc.slot_) return;
        const Slot& other = slots_[static_cast<size_t>(o)];
        // Triggers do not block, and neither do colliders that move with this controller.
        if (other.c->isTrigger || (me.body != nullptr && other.body == me.body)) return;
        if (GetIgnoreLayerCollision(layer, other.c->gameObject().layer())) return;
        WorldShape os = other.c->GetWorldShape();
        if (!AabbsMeet(sweep, os.Aabb())) return;
        scratch_.push_back(o);
        shapes_.push_back(os);
    });

    float length = motion.Magnitude();
    // Steps of at most half the radius keep the capsule from jumping over a thin wall: a move of 1
    // with radius 0.5 takes 4 steps of 0.25. Above 256 steps they get longer instead. There is at
    // least one step, so a move of zero still pushes the capsule out of what it overlaps.
    float stepLength = std::max(0.05f, shape.radius * 0.5f);
    int steps = std::clamp(static_cast<int>(std::ceil(length / stepLength)), 1, 256);
    V step = motion / static_cast<float>(steps);
    V center = start;
    uint8_t flags = kCollidedNone;
    for (int i = 0; i < steps; ++i) {
        center += step;
        // Leaving one shape can push the capsule into another, as in a corner, so the shapes are
        // gone through up to four times, stopping early once nothing pushes.
        for (int pass = 0; pass < 4; ++pass) {
            bool pushed = false;
            for (const WorldShape& os : shapes_) {
                WorldShape here = shape;
                here.a += center - start;
                here.b += center - start;
                here.center = center;
                V n;
                float depth;
                // Depths within 1e-5 are let be, so that rounding does not cause endless small
                // pushes. In the lift below, moving up by depth / n.y clears the same depth along
                // the normal: with n.y = 0.8 and depth 0.1 the capsule rises 0.125.
                if (!Resolve(here, os, n, depth) || depth <= 1e-5f) continue;
                // Ground under the capsule (a floor, or a gentle slope) lifts it straight up, so
                // a capsule pressed down onto a slope it walks up is not pushed back down it.
                center += n.y > 0.7f ? V{0, depth / n.y, 0} : n * depth;
                pushed = true;
                // The limit of 0.7 is a slope of about 45 degrees. Flags add up over all the
                // steps, so one move can report ground and a wall together.
                if (n.y > 0.7f)
                    flags |= kCollidedBelow;
                else if (n.y < -0.7f)
                    flags |= kCollidedAbove;
                else
                    flags |= kCollidedSides;
            }
            if (!pushed) break;
        }
    }
    t.SetPosition(center + offset);
    return flags;
}

// ---------------------------------------------------------------- queries

template <class F>
void PhysicsScene::ForShapeOverlaps(const WorldShape& shape, int layerMask, QueryTriggers triggers,
                                    F&& f) {
    // Shared by the collecting and the yes-or-no queries. Layer and trigger filters come before
    // the world shape is worked out, and the cheap box test before the exact one.
    FlushMoved();
    Bounds bb = shape.Aabb();
    ForCandidates(bb.min().z, bb.max().z, [&](int o) {
        Collider* c = slots_[static_cast<size_t>(o)].c;
        if ((LayerBit(c->gameObject().layer()) & layerMask) == 0) return;
        if (c->isTrigger && triggers == QueryTriggers::Ignore) return;
        WorldShape os = c->GetWorldShape();
        if (AabbsMeet(bb, os.Aabb()) && ShapesOverlap(shape, os)) f(c);
    });
}

bool PhysicsScene::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggers triggers) {
    V d = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is refused as well.
    if (d == V::Zero() || !(maxDistance >= 0)) return false;
    FlushMoved();
    // A level ray is handled apart because 0 times an infinite distance is NaN, which would spoil
    // the search range.
    float zEnd = d.z == 0 ? origin.z : origin.z + d.z * maxDistance;
    float best = maxDistance;
    bool any = false;
    ForCandidates(std::min(origin.z, zEnd), std::max(origin.z, zEnd), [&](int o) {
        Collider* c = slots_[static_cast<size_t>(o)].c;
        if ((LayerBit(c->gameObject().layer()) & layerMask) == 0) return;
        if (c->isTrigger && triggers == QueryTriggers::Ignore) return;
        WorldShape s = c->GetWorldShape();
        float t;
        V n;
        bool met = s.kind == ColliderShape::Box ? RayBox(origin, d, s, t, n)
                                                : RayRound(origin, d, s, t, n);
        // `best` starts at the longest distance allowed and shrinks with each hit, so a hit
        // exactly at the limit still counts. `hit` is written only when something is met, and on a
        // miss keeps what the caller had in it.
        if (!met || t > best) return;
        best = t;
        any = true;
        hit.collider = c;
        hit.distance = t;
        hit.point = origin + d * t;
        hit.normal = n;
    });
    return any;
}

int PhysicsScene::CollectOverlaps(const WorldShape& shape, std::vector<Collider*>& results,
                                  int layerMask, QueryTriggers triggers) {
    // Earlier contents of `results` are dropped. The order follows the search and not the
    // distance, and the pointers remain the scene's colliders, not the caller's to free.
    results.clear();
    ForShapeOverlaps(shape, layerMask, triggers, [&](Collider* c) { results.push_back(c); });
    return static_cast<int>(results.size());
}

bool PhysicsScene::AnyOverlap(const WorldShape& shape, int layerMask, QueryTriggers triggers) {
    bool any = false;
    // The search has no early way out, so the remaining candidates are still tested after the
    // first match.
    ForShapeOverlaps(shape, layerMask, triggers, [&](Collider*) { any = true; });
    return any;
}

int PhysicsScene::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                                int layerMask, QueryTriggers triggers) {
    // A sphere is passed as a capsule of height 0, so spheres need no shape tests of their own.
    return CollectOverlaps(UprightCapsule(center, radius, 0), results, layerMask, triggers);
}

int PhysicsScene::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                             std::vector<Collider*>& results, int layerMask,
                             QueryTriggers triggers) {
    return CollectOverlaps(OrientedBox(center, halfExtents, rotation), results, layerMask,
                           triggers);
}

int PhysicsScene::OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                 std::vector<Collider*>& results, int layerMask,
                                 QueryTriggers triggers) {
    return CollectOverlaps(SegmentCapsule(point0, point1, radius), results, layerMask, triggers);
}

bool PhysicsScene::CheckSphere(Vector3 center, float radius, int layerMask,
                               QueryTriggers triggers) {
    return AnyOverlap(UprightCapsule(center, radius, 0), layerMask, triggers);
}

bool PhysicsScene::CheckBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, int layerMask,
                            QueryTriggers triggers) {
    return AnyOverlap(OrientedBox(center, halfExtents, rotation), layerMask, triggers);
}

bool PhysicsScene::CheckCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask,
                                QueryTriggers triggers) {
    return AnyOverlap(SegmentCapsule(point0, point1, radius), layerMask, triggers);
}

// ---------------------------------------------------------------- static helpers

namespace Physics {
namespace {
// The free functions below act on the scene of whichever world is current at the time of the call,
// so a caller holding another world should use that world's scene directly.
PhysicsScene& Current() {
    return World::Current().physics();
}
}  // namespace

void IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Current().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool GetIgnoreLayerCollision(int layer1, int layer2) {
    return Current().GetIgnoreLayerCollision(layer1, layer2);
}
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
             QueryTriggers triggers) {
    return Current().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
             QueryTriggers triggers) {
    // For callers who need only a yes or no: the details of the hit are filled in and thrown away.
    RaycastHit hit;
    return Current().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}
int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask,
                  QueryTriggers triggers) {
    return Current().OverlapSphere(center, radius, results, layerMask, triggers);
}
int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
               std::vector<Collider*>& results, int layerMask, QueryTriggers triggers) {
    return Current().OverlapBox(center, halfExtents, rotation, results, layerMask, triggers);
}
bool CheckSphere(Vector3 center, float radius, int layerMask, QueryTriggers triggers) {
    return Current().CheckSphere(center, radius, layerMask, triggers);
}
bool CheckBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, int layerMask,
              QueryTriggers triggers) {
    return Current().CheckBox(center, halfExtents, rotation, layerMask, triggers);
}
bool CheckCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask,
                  QueryTriggers triggers) {
    return Current().CheckCapsule(point0, point1, radius, layerMask, triggers);
}
}  // namespace Physics

}  // namespace engine
