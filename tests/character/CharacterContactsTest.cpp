// The runner's contacts in small scenes: obstacles met head-on, from the side and low; zones;
// the events each raises.
#include <gtest/gtest.h>

#include "CharacterFixture.h"

namespace runtest {
namespace {

TEST_F(CharacterTest, AHeadOnHitInTheMiddleBandStumblesThenIsFatal) {
    ToRunning();
    Record();
    Box("barrier", "HitBarrier", kObstacleLayer, false, 12, 0, {16, 30, 10});
    Frames(30);
    EXPECT_EQ(log,
              (std::vector<std::string>{"stumble Normal Center Middle", "criticalHit Barrier"}));
    EXPECT_EQ(game->CurrentState(), die);
}

}  // namespace
}  // namespace runtest
