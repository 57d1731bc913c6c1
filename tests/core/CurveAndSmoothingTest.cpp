// Curve (and the engine key curve under it), SmoothDampFloat and SmoothDampVector3.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CoreWorldFixture.h"
#include "core/Curve.h"
#include "core/SmoothDamp.h"
#include "engine/AnimationCurve.h"

namespace {

TEST(CurveTest, KeyTimesWidenTheRange) {
    Curve c;
    // The range starts inverted, so the first key sets both ends whatever its time; the later key
    // at 2 then lowers only min.
    EXPECT_EQ(c.min, std::numeric_limits<float>::infinity());
    EXPECT_EQ(c.max, -std::numeric_limits<float>::infinity());
    c.AddKey(5, {1, 2, 3});
    c.AddKey(2, {0, 0, 0});
    EXPECT_EQ(c.min, 2);
    EXPECT_EQ(c.max, 5);
}

TEST(CurveTest, EvaluatesEachAxisAndClampsBeyondTheEnds) {
    Curve c;
    c.AddKey(2, {0, 10, -4});
    c.AddKey(4, {2, 20, -8});
    EXPECT_EQ(c.Evaluate(2), (engine::Vector3{0, 10, -4}));
    EXPECT_EQ(c.Evaluate(0), (engine::Vector3{0, 10, -4}));
    EXPECT_EQ(c.Evaluate(9), (engine::Vector3{2, 20, -8}));
    // Only strict bounds are checked at the midpoint, because the exact value depends on the
    // tangents the keys were given.
    engine::Vector3 mid = c.Evaluate(3);
    EXPECT_GT(mid.x, 0);
    EXPECT_LT(mid.x, 2);
    EXPECT_GT(mid.y, 10);
    EXPECT_LT(mid.y, 20);
    EXPECT_LT(mid.z, -4);
    EXPECT_GT(mid.z, -8);

    // Moves the key at index 1 from time 4 to time 6, so time 4 now falls inside the segment.
    c.MoveKey(1, 6, {4, 0, 0});
    EXPECT_EQ(c.Evaluate(6), (engine::Vector3{4, 0, 0}));
    EXPECT_EQ(c.Evaluate(4).x, c.Evaluate(4).x);  // not a number would fail here
}

TEST(CurveTest, GivenTangentsShapeTheSegment) {
    Curve c;
    c.AddKey(0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0});
    c.AddKey(1, {1, 1, 1}, {0, 0, 0}, {0, 0, 0});
    // With flat tangents at both ends, t = 0.25 gives 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_NEAR(c.Evaluate(0.25f).x, 0.15625f, 1e-5);  // ease in and out: 3t^2 - 2t^3
    // Smoothing both keys gives them the slope between them, 1, so the segment becomes a straight
    // line and 0.25 maps to 0.25.
    c.SmoothTangents(0, 0);
    c.SmoothTangents(1, 0);
    EXPECT_NEAR(c.Evaluate(0.25f).x, 0.25f, 1e-5);
}

TEST(AnimationCurveTest, AnEmptyCurveIsZeroAndATakenTimeAddsNoKey) {
    engine::AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(3), 0);
    EXPECT_EQ(curve.AddKey(1, 5), 0);
    EXPECT_EQ(curve.AddKey(1, 6), -1);
    EXPECT_EQ(curve.length(), 1);
    EXPECT_EQ(curve.Evaluate(-10), 5);
    // AddKey returns the index in time order: time 0 sorts before the key at 1 and takes index 0.
    EXPECT_EQ(curve.AddKey(0, 1), 0);
    EXPECT_EQ(curve.MoveKey(0, {1, 0, 0, 0}), -1);  // time taken: unchanged
    EXPECT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.MoveKey(7, {3, 0, 0, 0}), -1);
    // Index 9 does not exist; the call has to return without touching a key.
    curve.SmoothTangents(9, 0);
}

class SmoothDampTest : public coretest::CoreWorldTest {};

TEST_F(SmoothDampTest, TheValueApproachesItsTargetWithoutOvershooting) {
    SmoothDampFloat s(0, 0.3f);
    s.SetTarget(10);
    float last = 0;
    // 120 steps of 1/60 s make two seconds, several times the 0.3 s smooth time, so the value ends
    // close to 10.
    for (int i = 0; i < 120; ++i) {
        world.Step(1.0 / 60.0);
        s.Update();
        EXPECT_GE(s.Value(), last);
        EXPECT_LE(s.Value(), 10);
        last = s.Value();
    }
    EXPECT_NEAR(s.Value(), 10, 0.05);
    s.SetValue(3);
    EXPECT_EQ(s.Value(), 3);
    EXPECT_EQ(s.Target(), 10);
}

TEST_F(SmoothDampTest, NoFrameTimeAndNoSmoothTimeStayFinite) {
    SmoothDampFloat paused(1, 0.5f);
    paused.SetTarget(5);
    // A time scale of 0 gives a frame of zero length; a speed computed by dividing by it would not
    // be a number.
    world.SetTimeScale(0);
    world.Step(1.0 / 60.0);
    paused.Update();
    EXPECT_EQ(paused.Value(), 1);
    EXPECT_FALSE(std::isnan(paused.valueSpeed));

    world.SetTimeScale(1);
    SmoothDampFloat instant(0, 0);
    instant.SetTarget(2);
    world.Step(1.0 / 60.0);
    instant.Update();
    EXPECT_TRUE(std::isfinite(instant.Value()));
    EXPECT_NEAR(instant.Value(), 2, 1e-3);
}

TEST_F(SmoothDampTest, AVectorComponentThatIsNotANumberKeepsItsValue) {
    SmoothDampVector3 s({1, 1, 1}, 0.2f);
    // Only y has an unusable target: x and z must still move, while y stays at 1 with zero
    // velocity.
    s.SetTarget({5, std::numeric_limits<float>::quiet_NaN(), 5});
    world.Step(1.0 / 60.0);
    s.Update();
    EXPECT_GT(s.Value().x, 1);
    EXPECT_EQ(s.Value().y, 1);
    EXPECT_GT(s.Value().z, 1);
    EXPECT_EQ(s.Velocity().y, 0);
}

}  // namespace
