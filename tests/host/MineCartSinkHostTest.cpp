// The mine cart in the assembled game: the cart the runner hops out of at the exit marker stays
// behind where it was and sinks down to the track in a second, then is hidden.
#include <gtest/gtest.h>

#include <vector>

#include "BootedGameFixture.h"
#include "character/Character.h"
#include "engine/GameObject.h"
#include "powerups/sections/MineCar.h"
#include "run/Game.h"

namespace {

class MineCartSinkHostTest : public hosttest::BootedGameTest {
protected:
    MineCartSinkHostTest() : BootedGameTest("mine-sink-") { overrides = {"clearTrack=true"}; }
};

TEST_F(MineCartSinkHostTest, TheCartLeftAtTheExitSinksToTheTrackInASecondAndIsHidden) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    ASSERT_NO_FATAL_FAILURE(RideMineCartToItsExit());
    MineCar& car = MineCar::Instance();
    ASSERT_TRUE(FramesUntil(1, [&] {
        return car.leftCart() != nullptr && car.leftCart()->activeInHierarchy();
    }));
    engine::GameObject* left = car.leftCart();
    std::vector<float> heights{left->transform().position().y};
    const float z = left->transform().position().z;
    EXPECT_GE(heights.front(), 0.0f);
    // It does not follow the runner, and comes down frame by frame.
    ASSERT_TRUE(FramesUntil(1.5, [&] {
        if (!left->activeInHierarchy()) return true;
        heights.push_back(left->transform().position().y);
        return false;
    }));
    EXPECT_FLOAT_EQ(left->transform().position().z, z);
    EXPECT_GT(Character::Instance()->Z(), z + 10) << "the runner runs on, the cart stays";
    EXPECT_NEAR(left->transform().position().y, 0.0f, 1e-4f);
    ASSERT_GE(heights.size(), 10u);
    for (size_t i = 1; i < heights.size(); ++i) EXPECT_LE(heights[i], heights[i - 1]) << i;
}

}  // namespace
