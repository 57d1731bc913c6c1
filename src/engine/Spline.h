// A smooth path through a list of nodes (a Catmull-Rom curve, its ends held at the first and
// last node). The parameter t runs from 0 at the first node to 1 at the last, each segment
// between two nodes taking an equal share of it; distances are measured along the curve.
//
// `SplinePath` is the plain curve (world points); `Spline` is the component that carries one on
// an object, its nodes given in the object's local space and read in world space.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflect.h"

namespace engine {

class SplinePath {
public:
    SplinePath() = default;
    explicit SplinePath(std::vector<Vector3> nodes) { SetNodes(std::move(nodes)); }

    // Replaces the nodes and measures the curve again.
    void SetNodes(std::vector<Vector3> nodes);
    // The same, copying into the path's own buffers (their capacity is kept).
    void AssignNodes(const std::vector<Vector3>& nodes);
    const std::vector<Vector3>& Nodes() const { return nodes_; }
    size_t NodeCount() const { return nodes_.size(); }

    // The arc length from the first node to the last (0 with fewer than two nodes).
    float Length() const { return length_; }
    // The point at t (clamped to 0..1); with one node that node, with none the origin.
    Vector3 GetPosition(float t) const;
    // The unit direction of travel at t (forward with fewer than two distinct nodes).
    Vector3 GetTangent(float t) const;
    // The rotation whose forward axis is the direction of travel at t, kept upright.
    Quaternion GetOrientation(float t) const;
    // The arc length from the first node to the point at t.
    float GetDistance(float t) const;
    // The parameter of the point that lies `distance` along the curve (clamped to the curve).
    float GetParameterAtDistance(float distance) const;
    // The parameter of the curve's point nearest to `point`.
    float GetNearestParameter(Vector3 point) const;

    // Samples per segment of the arc-length table.
    static constexpr int kSamplesPerSegment = 48;

private:
    Vector3 Evaluate(int segment, float u) const;
    Vector3 Derivative(int segment, float u) const;
    // Splits t into a segment and the fraction within it.
    void Locate(float t, int& segment, float& u) const;
    // Rebuilds the arc-length table from nodes_.
    void Measure();

    std::vector<Vector3> nodes_;
    std::vector<float> table_;  // arc length at each sample, kSamplesPerSegment per segment
    float length_ = 0;
};

// The rotation that turns the forward axis onto `forward` with its up axis as near to `up` as
// the forward axis allows.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

class Spline : public Component {
public:
    // Node positions in the object's local space (editor data).
    std::vector<Vector3> nodes;

    // The curve in world space, measured again whenever the object or its nodes moved.
    const SplinePath& Path() const;
    float Length() const { return Path().Length(); }
    Vector3 GetPosition(float t) const { return Path().GetPosition(t); }
    Quaternion GetOrientation(float t) const { return Path().GetOrientation(t); }
    float GetDistance(float t) const { return Path().GetDistance(t); }
    float GetNearestParameter(Vector3 p) const { return Path().GetNearestParameter(p); }
    // The world position of node i (the origin for an index outside the list).
    Vector3 NodePosition(size_t i) const;

    static void Reflect(FieldList<Spline>& f) { f("nodes", &Spline::nodes); }

private:
    mutable SplinePath path_;
    mutable std::vector<Vector3> measuredNodes_;
    mutable std::vector<Vector3> worldNodes_;
    mutable uint32_t measuredVersion_ = 0;
    mutable bool measured_ = false;
};

}  // namespace engine
