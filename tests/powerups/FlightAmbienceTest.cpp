// The cloud layer's scroll: the texture's x offset moves by time x speed and wraps into 0..1,
// either way round.
#include <gtest/gtest.h>

#include <string>

#include "powerups/sections/FlightAmbience.h"

namespace {

struct ScrollCase {
    const char* name;
    float from;
    float seconds;
    float speed;
    float expected;
};

class CloudScroll : public ::testing::TestWithParam<ScrollCase> {};

// The sum may leave the range at either end: 0.75 + 1 x 0.5 = 1.25 wraps to 0.25, and 0.1 - 0.5 =
// -0.4 wraps to 0.6, where a bare remainder would stay negative.
TEST_P(CloudScroll, MovesByTimeAndSpeedWrappedIntoOne) {
    const ScrollCase& c = GetParam();
    const float x = JetPackCloud::Scrolled(c.from, c.seconds, c.speed);
    EXPECT_NEAR(x, c.expected, 1e-5);
    EXPECT_GE(x, 0);
    // One itself is outside the range: 0.5 + 1 x 0.5 must give 0.
    EXPECT_LT(x, 1);
}

// GoogleTest builds test names from these, so each must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    FlightAmbience, CloudScroll,
    ::testing::Values(ScrollCase{"Still", 0.25f, 0, 0.5f, 0.25f},
                      ScrollCase{"HalfASecond", 0.25f, 0.5f, 0.5f, 0.5f},
                      ScrollCase{"PastOneWraps", 0.75f, 1, 0.5f, 0.25f},
                      ScrollCase{"ExactlyOneIsZero", 0.5f, 1, 0.5f, 0},
                      ScrollCase{"BackwardsWraps", 0.1f, 1, -0.5f, 0.6f},
                      ScrollCase{"ManyTurns", 0, 10.5f, 1, 0.5f}),
    [](const ::testing::TestParamInfo<ScrollCase>& p) { return std::string(p.param.name); });

}  // namespace
