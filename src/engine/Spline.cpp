/*
 * Turns a list of nodes into a curve that can be read by parameter or by distance. Both node
 * setters end in Measure, which samples the curve into table_; distance lookups interpolate in
 * that table, while positions and tangents come from Locate followed by the segment's polynomial.
 * Spline wraps one SplinePath and rebuilds it on demand from its local nodes, so its readers go
 * through Path.
 */
#include "engine/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

void SplinePath::SetNodes(std::vector<Vector3> nodes) {
    nodes_ = std::move(nodes);
    Measure();
}

void SplinePath::AssignNodes(const std::vector<Vector3>& nodes) {
    nodes_.assign(nodes.begin(), nodes.end());
    Measure();
}

void SplinePath::Measure() {
    table_.clear();
    length_ = 0;
    if (nodes_.size() < 2) return;
    const int segments = static_cast<int>(nodes_.size()) - 1;
    table_.reserve(static_cast<size_t>(segments * kSamplesPerSegment) + 1);
    // Entry 0 stands for t = 0 and the last for t = 1, so 3 nodes give 2 * 48 + 1 = 97 entries.
    // Each adds up straight chords, which fall slightly short of the true arc on a bend.
    table_.push_back(0);
    Vector3 prev = nodes_[0];
    for (int s = 0; s < segments; ++s)
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const Vector3 p = Evaluate(s, static_cast<float>(k) / kSamplesPerSegment);
            length_ += Vector3::Distance(prev, p);
            table_.push_back(length_);
            prev = p;
        }
}

void SplinePath::Locate(float t, int& segment, float& u) const {
    const int segments = static_cast<int>(nodes_.size()) - 1;
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
    // With 3 nodes, t = 0.75 gives x = 1.5: segment 1, u = 0.5. At t = 1, x is 2 and the min keeps
    // segment 1 with u = 1, so nodes_[s + 1] exists.
    segment = std::min(static_cast<int>(x), segments - 1);
    u = x - static_cast<float>(segment);
}

// Needs at least two nodes and a valid segment index. The curve passes through p1 at u = 0 and p2
// at u = 1; at either end of the path the end node stands in for the missing neighbour.
Vector3 SplinePath::Evaluate(int s, float u) const {
    const int last = static_cast<int>(nodes_.size()) - 1;
    const Vector3 p0 = nodes_[std::max(s - 1, 0)], p1 = nodes_[s], p2 = nodes_[s + 1],
                  p3 = nodes_[std::min(s + 2, last)];
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

// The derivative of Evaluate by u, not by t; GetTangent uses its direction and only checks that
// its length is not near zero.
Vector3 SplinePath::Derivative(int s, float u) const {
    const int last = static_cast<int>(nodes_.size()) - 1;
    const Vector3 p0 = nodes_[std::max(s - 1, 0)], p1 = nodes_[s], p2 = nodes_[s + 1],
                  p3 = nodes_[std::min(s + 2, last)];
    return ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2.0f * u) +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3.0f * u * u)) *
           0.5f;
}

Vector3 SplinePath::GetPosition(float t) const {
    if (nodes_.empty()) return Vector3::Zero();
    if (nodes_.size() == 1) return nodes_[0];
    int s = 0;
    float u = 0;
    Locate(t, s, u);
    return Evaluate(s, u);
}

Vector3 SplinePath::GetTangent(float t) const {
    if (nodes_.size() < 2 || length_ <= 0) return Vector3::Forward();
    int s = 0;
    float u = 0;
    Locate(t, s, u);
    Vector3 d = Derivative(s, u);
    // The held ends make the speed vanish only where two nodes coincide: step along instead.
    if (d.Magnitude() < 1e-6f) d = Evaluate(s, std::min(u + 0.01f, 1.0f)) - Evaluate(s, u);
    if (d.Magnitude() < 1e-6f) return Vector3::Forward();
    return d.Normalized();
}

Quaternion SplinePath::GetOrientation(float t) const { return LookRotation(GetTangent(t)); }

float SplinePath::GetDistance(float t) const {
    if (table_.empty()) return 0;
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(table_.size() - 1);
    // Capped so that i + 1 stays inside the table at t = 1, where f becomes 1.
    const size_t i = std::min(static_cast<size_t>(x), table_.size() - 2);
    const float f = x - static_cast<float>(i);
    return table_[i] + (table_[i + 1] - table_[i]) * f;
}

float SplinePath::GetParameterAtDistance(float distance) const {
    if (table_.empty() || length_ <= 0) return 0;
    const float d = std::clamp(distance, 0.0f, length_);
    const auto it = std::lower_bound(table_.begin(), table_.end(), d);
    if (it == table_.begin()) return 0;
    // The entry before the first one not below d, so d lies between entries i and i + 1. With two
    // nodes, a d halfway between entries 12 and 13 gives 12.5 / 48, about 0.26.
    const size_t i = static_cast<size_t>(it - table_.begin()) - 1;
    const float span = table_[i + 1] - table_[i];
    const float f = span > 0 ? (d - table_[i]) / span : 0;
    return (static_cast<float>(i) + f) / static_cast<float>(table_.size() - 1);
}

float SplinePath::GetNearestParameter(Vector3 point) const {
    if (nodes_.size() < 2) return 0;
    // The nearest sample first, then a narrowing search between its neighbours.
    const size_t n = table_.size() - 1;
    size_t best = 0;
    float bestD = INFINITY;
    for (size_t i = 0; i <= n; ++i) {
        const float d = Vector3::Distance(GetPosition(static_cast<float>(i) / n), point);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    float lo = static_cast<float>(best > 0 ? best - 1 : 0) / n;
    float hi = static_cast<float>(std::min(best + 1, n)) / n;
    // Each round drops the outer third next to the farther point, so 40 rounds shrink the bracket
    // to about 1e-7 of its width.
    for (int k = 0; k < 40; ++k) {
        const float a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        if (Vector3::Distance(GetPosition(a), point) <= Vector3::Distance(GetPosition(b), point))
            hi = b;
        else
            lo = a;
    }
    return 0.5f * (lo + hi);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.Magnitude() < 1e-6f) return Quaternion::Identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.Magnitude() < 1e-6f) r = Vector3::Cross(Vector3::Forward(), f);  // straight up or down
    r = r.Normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // The rotation matrix with columns r, u, f, as a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    // The branches pick a component well away from zero to divide by. For the identity matrix,
    // trace is 3, s is 4 and w is 1; for a half turn about y, trace is -1 and the m11 branch gives
    // s = 4 and y = 1.
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

// The reference is to the cached path, whose contents a later call may replace. Though const, this
// writes mutable members, so calls on one Spline from several threads need outside locking.
const SplinePath& Spline::Path() const {
    const Transform& t = transform();
    const uint32_t v = t.worldVersion();
    // nodes is public and can be edited with no notice, so it is compared by value with the copy
    // last measured.
    if (!measured_ || v != measuredVersion_ || measuredNodes_ != nodes) {
        // Into kept buffers: moving the spline's object (its piece laid again) allocates nothing.
        worldNodes_.clear();
        for (const Vector3& n : nodes) worldNodes_.push_back(t.TransformPoint(n));
        path_.AssignNodes(worldNodes_);
        measuredNodes_ = nodes;
        measuredVersion_ = v;
        measured_ = true;
    }
    return path_;
}

Vector3 Spline::NodePosition(size_t i) const {
    const auto& n = Path().Nodes();
    return i < n.size() ? n[i] : Vector3::Zero();
}

}  // namespace engine
