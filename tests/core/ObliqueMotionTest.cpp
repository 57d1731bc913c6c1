/*
 * Checks a height arc over a progress from 0 to 1 at fixed points, then checks that the two
 * progresses computed from a height lead back to it.
 */
#include "core/ObliqueMotion.h"

#include <gtest/gtest.h>

namespace {

TEST(ObliqueMotion, TheArcRisesToOneHalfWayAndItsTwoProgressesGiveTheHeightBack) {
    struct Case {
        float t, h;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0.5f, 1}, Case{0.25f, 0.75f}}) {
        EXPECT_FLOAT_EQ(ObliqueMotion::CalcHeight(c.t), c.h) << c.t;
    }
    for (const float h : {0.0f, 0.3f, 0.75f, 1.0f}) {
        const float a = ObliqueMotion::CalcTA(h), b = ObliqueMotion::CalcTB(h);
        EXPECT_GE(a, b) << h;
        EXPECT_NEAR(ObliqueMotion::CalcHeight(a), h, 1e-5f) << h;
        EXPECT_NEAR(ObliqueMotion::CalcHeight(b), h, 1e-5f) << h;
    }
    // The sampled points fit 4t(1 - t): 4 x 0.75 x 0.25 = 0.75 on the falling side (A), and 0.25
    // gives the same height on the rising side (B).
    EXPECT_FLOAT_EQ(ObliqueMotion::CalcTA(0.75f), 0.75f);
    EXPECT_FLOAT_EQ(ObliqueMotion::CalcTB(0.75f), 0.25f);
    // Above the top: both at the top, never a NaN.
    EXPECT_FLOAT_EQ(ObliqueMotion::CalcTA(1.5f), 0.5f);
    EXPECT_FLOAT_EQ(ObliqueMotion::CalcTB(1.5f), 0.5f);
}

}  // namespace
