// The wall run's geometry: the sideways offset, the lane index position and the height at each
// moment of the jump onto a wall on either side, the pose held on the wall, and which swipes
// leave it.
#include <gtest/gtest.h>

#include "powerups/wall/WallRunMath.h"

namespace {

engine::AnimationCurve Linear() {
    engine::AnimationCurve c;
    c.AddKey(engine::Keyframe{0, 0, 1, 1});
    c.AddKey(engine::Keyframe{1, 1, 1, 1});
    return c;
}

wallrun::JumpSetup MakeSetup(SwipeDir side, float startX, float laneX, float lanePosition) {
    wallrun::JumpSetup s;
    s.side = side;
    s.startX = startX;
    s.laneX = laneX;
    s.lanePosition = lanePosition;
    s.startY = 2;
    s.deltaX = 7.2f;
    s.jumpHeight = 12;
    s.aheadDuration = 0.4f;
    return s;
}

TEST(WallRunMathTest, TheJumpOntoTheWallBlendsSidewaysAndUpOverItsDuration) {
    struct Case {
        SwipeDir side;
        float startX, laneX, lanePosition;
        float time;
        float x, lanePos, y;
    };
    // Left wall beside lane 0 (x -20): the wall's face at -27.2, lane index 0 - 0.36.
    // Right wall beside lane 2 (x 20): the face at 27.2, lane index 2 + 0.36.
    const Case cases[] = {
        {SwipeDir::Left, -20, -20, 0, 0, -20, 0, 2},
        {SwipeDir::Left, -20, -20, 0, 0.1f, -21.8f, -0.09f, 5},
        {SwipeDir::Left, -20, -20, 0, 0.2f, -23.6f, -0.18f, 8},
        {SwipeDir::Left, -20, -20, 0, 0.4f, -27.2f, -0.36f, 14},
        {SwipeDir::Left, -20, -20, 0, 0.8f, -27.2f, -0.36f, 14},  // held at the end
        {SwipeDir::Right, 20, 20, 2, 0, 20, 2, 2},
        {SwipeDir::Right, 20, 20, 2, 0.3f, 25.4f, 2.27f, 11},
        {SwipeDir::Right, 20, 20, 2, 0.4f, 27.2f, 2.36f, 14},
        // Still changing lanes at the start: from where the runner is to the target lane's wall.
        {SwipeDir::Left, -12, -20, 0.4f, 0.2f, -19.6f, 0.22f, 8},
    };
    const engine::AnimationCurve curve = Linear();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.side) << " t=" << c.time);
        const wallrun::JumpSetup s = MakeSetup(c.side, c.startX, c.laneX, c.lanePosition);
        const wallrun::Pose p = wallrun::JumpPoseAt(s, curve, c.time);
        EXPECT_NEAR(p.x, c.x, 1e-4f);
        EXPECT_NEAR(p.lanePosition, c.lanePos, 1e-4f);
        EXPECT_NEAR(p.y, c.y, 1e-4f);
    }
}

TEST(WallRunMathTest, OnTheWallTheRunnerHoldsTheFaceAtTheWallsHeight) {
    struct Case {
        SwipeDir side;
        float laneX, lanePosition, startY, height;
        float x, lanePos, y;
    };
    const Case cases[] = {
        {SwipeDir::Left, -20, 0, 0, 12, -27.2f, -0.36f, 12},
        {SwipeDir::Right, 20, 2, 0, 12, 27.2f, 2.36f, 12},
        {SwipeDir::Right, 0, 1, 3, 20, 7.2f, 1.36f, 23},
        {SwipeDir::Left, 0, 1, -1, 0, -7.2f, 0.64f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        wallrun::JumpSetup s = MakeSetup(c.side, c.laneX, c.laneX, c.lanePosition);
        s.startY = c.startY;
        s.jumpHeight = c.height;
        const wallrun::Pose p = wallrun::OnWallPose(s);
        EXPECT_NEAR(p.x, c.x, 1e-4f);
        EXPECT_NEAR(p.lanePosition, c.lanePos, 1e-4f);
        EXPECT_NEAR(p.y, c.y, 1e-4f);
        EXPECT_FLOAT_EQ(wallrun::WallX(s), c.x);
    }
}

TEST(WallRunMathTest, TheJumpsProgressIsClampedAndAJumpOfNoLengthIsOverAtOnce) {
    struct Case {
        float time, duration, progress;
    };
    for (const Case& c : {Case{0, 0.4f, 0}, Case{0.1f, 0.4f, 0.25f}, Case{0.4f, 0.4f, 1},
                          Case{1, 0.4f, 1}, Case{-1, 0.4f, 0}, Case{0, 0, 1}, Case{0.5f, -2, 1}}) {
        SCOPED_TRACE(testing::Message() << c.time << " of " << c.duration);
        EXPECT_FLOAT_EQ(wallrun::JumpProgress(c.time, c.duration), c.progress);
    }
}

TEST(WallRunMathTest, OnlyASidewaysSwipeAwayFromTheWallTowardsALaneLeavesIt) {
    struct Case {
        SwipeDir swipe, wall;
        int lane;
        bool leaves;
    };
    const Case cases[] = {
        {SwipeDir::Left, SwipeDir::Left, 0, false},    // into the wall
        {SwipeDir::Right, SwipeDir::Left, 0, true},    // away, into lane 1
        {SwipeDir::Right, SwipeDir::Left, 2, false},   // no lane to the right
        {SwipeDir::Right, SwipeDir::Right, 2, false},  // into the wall
        {SwipeDir::Left, SwipeDir::Right, 2, true},
        {SwipeDir::Left, SwipeDir::Right, 0, false},
        {SwipeDir::Up, SwipeDir::Left, 0, false},      // up and down are no sideways swipes
        {SwipeDir::Down, SwipeDir::Right, 2, false},
        {SwipeDir::None, SwipeDir::Left, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.swipe) << " on "
                                        << static_cast<int>(c.wall) << " lane " << c.lane);
        EXPECT_EQ(wallrun::SwipeLeavesWall(c.swipe, c.wall, c.lane), c.leaves);
    }
}

TEST(WallRunMathTest, TheSideSignIsMinusOneOnlyForALeftWall) {
    EXPECT_EQ(wallrun::SideSign(SwipeDir::Left), -1);
    EXPECT_EQ(wallrun::SideSign(SwipeDir::Right), 1);
    EXPECT_EQ(wallrun::SideSign(SwipeDir::Up), 1);
}

}  // namespace
