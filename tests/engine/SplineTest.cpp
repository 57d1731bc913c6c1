// The spline: positions, lengths, distances and nearest points checked against closed forms
// (straight lines, evenly spaced nodes, a circle), and the component's world-space nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Spline.h"
#include "support/WorldFixture.h"

namespace {

using engine::SplinePath;
using engine::Vector3;

// The tolerance applies to each axis separately, not to the distance between the points.
void ExpectNear(Vector3 a, Vector3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Returns n + 1 points, the last one back at the first, so the path covers the full turn. It
// starts on the x axis and turns towards z: a quarter turn is at {0, 0, r}.
std::vector<Vector3> Circle(float r, int n) {
    std::vector<Vector3> v;
    for (int i = 0; i <= n; ++i) {
        const float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(n);
        v.push_back({r * std::cos(a), 0, r * std::sin(a)});
    }
    return v;
}

// Paths with fewer than two nodes have length 0. The diagonal is a 3-4-5 triangle scaled by ten,
// hence 50. The circle gets a wider tolerance because a curve through 64 points only approximates
// its 628.3.
TEST(SplineTest, LengthsMatchTheirClosedForms) {
    struct Case {
        const char* what;
        std::vector<Vector3> nodes;
        float length, tolerance;
    };
    const std::vector<Case> cases = {
        {"no node", {}, 0, 0},
        {"one node", {{3, 4, 5}}, 0, 0},
        {"two nodes", {{0, 0, 0}, {0, 0, 300}}, 300, 0.01f},
        {"a diagonal", {{0, 0, 0}, {30, 40, 0}}, 50, 0.01f},
        {"evenly spaced", {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300}, {0, 0, 400}}, 400,
         0.01f},
        {"a circle of radius 100", Circle(100, 64), 2 * engine::kPi * 100, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SplinePath p(c.nodes);
        EXPECT_NEAR(p.Length(), c.length, c.tolerance);
        // The distance at the end of the parameter range has to agree with the total length.
        EXPECT_NEAR(p.GetDistance(1), c.length, c.tolerance);
        EXPECT_EQ(p.GetDistance(0), 0);
    }
}

TEST(SplineTest, PositionsPassThroughTheNodesAndFollowTheLine) {
    // Evenly spaced nodes on a line: the inner segments move at constant speed.
    SplinePath p({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300}, {0, 0, 400}});
    // Five nodes make four segments, so node i lies at t = i / 4. For 0.375 that is 1.5 segments,
    // halfway between 100 and 200. Halfway points are checked only in the inner segments, and a
    // parameter outside 0..1 is held at the nearer end.
    const struct {
        float t;
        Vector3 at;
    } cases[] = {{0, {0, 0, 0}},         {0.25f, {0, 0, 100}},   {0.5f, {0, 0, 200}},
                 {0.375f, {0, 0, 150}},  {0.625f, {0, 0, 250}},  {1, {0, 0, 400}},
                 {-1, {0, 0, 0}},        {2, {0, 0, 400}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(p.GetPosition(c.t), c.at, 1e-3f);
        // The line starts at the origin and runs along z, so a point's z is also its distance.
        EXPECT_NEAR(p.GetDistance(c.t), std::clamp(c.at.z, 0.0f, 400.0f), 0.05f);
        ExpectNear(p.GetTangent(c.t), {0, 0, 1}, 1e-4f);
    }
    // Two nodes: the ends are held, the middle is the midpoint by symmetry.
    SplinePath two({{10, 0, 0}, {10, 0, 60}});
    ExpectNear(two.GetPosition(0.5f), {10, 0, 30}, 1e-4f);
}

TEST(SplineTest, CirclePointsLieOnTheCircleAndTheirDistancesAreArcs) {
    const float r = 100;
    SplinePath p(Circle(r, 64));
    for (float t : {0.0f, 0.1f, 0.333f, 0.5f, 0.77f, 1.0f}) {
        SCOPED_TRACE(t);
        const Vector3 q = p.GetPosition(t);
        EXPECT_NEAR(std::sqrt(q.x * q.x + q.z * q.z), r, 0.05f);
        // Evenly spaced nodes: the parameter is the fraction of the turn.
        EXPECT_NEAR(p.GetDistance(t), 2 * engine::kPi * r * t, 0.5f);
        // The tangent of a circle is perpendicular to its radius (away from the held ends).
        if (t > 0.05f && t < 0.95f) {
            // Both vectors have length 1, so the product is the cosine of the angle between them
            // and does not depend on the radius.
            EXPECT_NEAR(Vector3::Dot(p.GetTangent(t), q.Normalized()), 0, 0.01f);
        }
    }
}

TEST(SplineTest, DistanceAndParameterAreInverse) {
    // Unevenly spaced nodes, so distance is not proportional to the parameter and a simple scaling
    // by the length would fail the round trip.
    SplinePath p({{0, 0, 0}, {40, 10, 100}, {-30, 50, 250}, {0, 0, 400}});
    for (float d : {0.0f, 10.0f, 123.4f, 250.0f, p.Length()}) {
        SCOPED_TRACE(d);
        EXPECT_NEAR(p.GetDistance(p.GetParameterAtDistance(d)), d, 0.05f);
    }
    // Distances outside the path are clamped to exactly 0 and 1.
    EXPECT_EQ(p.GetParameterAtDistance(-5), 0);
    EXPECT_EQ(p.GetParameterAtDistance(p.Length() + 5), 1);
    // Distance grows with the parameter.
    float last = -1;
    // Starting from -1 lets the distance 0 at the first parameter pass the strict comparison.
    for (int i = 0; i <= 100; ++i) {
        const float d = p.GetDistance(static_cast<float>(i) / 100);
        EXPECT_GT(d, last);
        last = d;
    }
}

TEST(SplineTest, TheNearestParameterIsTheFootOfThePerpendicular) {
    SplinePath line({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300}, {0, 0, 400}});
    // On this line the parameter is the foot's z divided by 400, so {30, 5, 150} gives 0.375
    // whatever its sideways offset. Points before the start or past the end give 0 or 1.
    const struct {
        Vector3 point;
        float t;
    } cases[] = {{{30, 5, 150}, 0.375f}, {{-8, 0, 200}, 0.5f}, {{0, 90, 0}, 0},
                 {{0, 0, -50}, 0},       {{0, 0, 999}, 1},     {{12, 0, 250}, 0.625f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(line.GetNearestParameter(c.point), c.t, 1e-3f);
    }
    // On a circle, the nearest point to an outside point lies on the ray through it.
    SplinePath circle(Circle(100, 64));
    const float t = circle.GetNearestParameter({0, 0, 300});  // a quarter turn
    EXPECT_NEAR(t, 0.25f, 1e-3f);
    ExpectNear(circle.GetPosition(t), {0, 0, 100}, 0.1f);
}

TEST(SplineTest, OrientationTurnsTheForwardAxisOntoTheTravelDirection) {
    // Covers a reversed direction, ones that are not of unit length, and straight up, where the
    // direction is parallel to the up axis and the two alone do not fix a sideways axis.
    const Vector3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0, -1, 0.2f}};
    for (Vector3 d : dirs) {
        SCOPED_TRACE(d.x * 100 + d.y * 10 + d.z);
        const engine::Quaternion q = engine::LookRotation(d);
        ExpectNear(q * Vector3::Forward(), d.Normalized(), 1e-4f);
        // A quaternion has to be of unit length to be a pure rotation.
        const float norm = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        EXPECT_NEAR(norm, 1, 1e-4f);
    }
    // A level path keeps the up axis up.
    SplinePath p({{0, 0, 0}, {100, 0, 100}});
    ExpectNear(p.GetOrientation(0.5f) * Vector3::Up(), {0, 1, 0}, 1e-4f);
    ExpectNear(p.GetOrientation(0.5f) * Vector3::Forward(), Vector3{1, 0, 1}.Normalized(), 1e-3f);
}

class SplineComponentTest : public testsupport::WorldTest {};

TEST_F(SplineComponentTest, NodesAreReadInTheObjectsWorldSpaceAndFollowItsMoves) {
    engine::GameObject* o = world.CreateObject("Runway");
    auto* s = o->AddComponent<engine::Spline>();
    s->nodes = {{0, 0, 0}, {0, 0, 100}};
    EXPECT_NEAR(s->Length(), 100, 0.01f);
    // Moved after a length has already been read, so the positions below must reflect the object's
    // present place and not an earlier one: 100 along z becomes 1100, and the middle 1050.
    o->transform().SetPosition({5, 0, 1000});
    ExpectNear(s->NodePosition(1), {5, 0, 1100}, 1e-3f);
    ExpectNear(s->GetPosition(0.5f), {5, 0, 1050}, 1e-3f);
    // The node list is changed directly with no call to announce it, and the next read has to
    // include the new node.
    s->nodes.push_back({0, 0, 200});
    EXPECT_NEAR(s->Length(), 200, 0.01f);
    // An index past the three nodes gives the zero vector exactly, without the object's offset.
    ExpectNear(s->NodePosition(7), {0, 0, 0}, 0);
}

}  // namespace
