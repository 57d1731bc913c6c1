// The falling run's arithmetic: the shaft's rise against time, the landing's height threshold,
// the camera's progress between two nodes, the lane change towards the middle at entry and the
// node a revive walks the chain on from.
#include <gtest/gtest.h>

#include <string>

#include "powerups/sections/FallingRun.h"

namespace {

// The moving part's height after `seconds` of a fall at `moveSpeed`, stepped frame by frame as
// the fall routine does (progress += frame time × moveSpeed, then the part is placed).
float HeightAfter(float seconds, float moveSpeed, float frame) {
    float t = 0;
    float y = 0;
    for (float elapsed = 0; elapsed + frame / 2 < seconds && t < 1; elapsed += frame) {
        t += frame * moveSpeed;
        y = FallingManager::FallPosition({0, 0, 12}, t).y;
    }
    return y;
}

TEST(FallingRunMathTest, TheShaftRisesStraightToItsFullHeightAndStaysThere) {
    struct Case {
        float seconds, moveSpeed, height;
    };
    for (const Case& c : {Case{0, 0.5f, 0}, Case{0.5f, 0.5f, 90}, Case{1, 0.5f, 180},
                          Case{1.5f, 0.5f, 270}, Case{2, 0.5f, 360}, Case{3, 0.5f, 360},
                          Case{0.25f, 1, 90}, Case{1, 1, 360}, Case{0.5f, 2, 360}}) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.moveSpeed));
        EXPECT_NEAR(HeightAfter(c.seconds, c.moveSpeed, 0.01f), c.height, 0.01f);
    }
}

TEST(FallingRunMathTest, TheFallKeepsTheMovingPartsDepthAndLeavesItsSideways) {
    struct Case {
        engine::Vector3 from;
        float t;
        engine::Vector3 expected;
    };
    for (const Case& c : {Case{{0, 0, 40}, 0, {0, 0, 40}},
                          Case{{0, 0, 40}, 0.25f, {0, 90, 40}},
                          Case{{10, 20, -5}, 0.5f, {5, 190, -5}},
                          Case{{0, 0, 40}, 1, {0, 360, 40}},
                          // Progress past the end (or before it) is clamped.
                          Case{{0, 0, 40}, 1.7f, {0, 360, 40}},
                          Case{{0, 0, 40}, -1, {0, 0, 40}}}) {
        const engine::Vector3 p = FallingManager::FallPosition(c.from, c.t);
        SCOPED_TRACE(std::to_string(c.t));
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
    }
}

TEST(FallingRunMathTest, TheLandingIsSignalledFromTheRollHeightToTheEndOfTheFall) {
    // At the content's 0.5 per second the part passes the roll height 230 after 1.28 s; every
    // step from then to the end of the fall signals the landing, none before.
    const float threshold = 230;
    struct Case {
        float seconds;
        bool signalled;
    };
    for (const Case& c : {Case{0.5f, false}, Case{1.2f, false}, Case{1.27f, false},
                          Case{1.3f, true}, Case{1.6f, true}, Case{2, true}}) {
        SCOPED_TRACE(std::to_string(c.seconds));
        EXPECT_EQ(HeightAfter(c.seconds, 0.5f, 0.01f) >= threshold, c.signalled);
    }
}

TEST(FallingRunMathTest, TheCameraProgressRunsFromOneNodeToTheNext) {
    struct Case {
        float z, from, to, expected;
    };
    for (const Case& c : {Case{100, 100, 160, 0}, Case{130, 100, 160, 0.5f},
                          Case{160, 100, 160, 1}, Case{90, 100, 160, 0}, Case{400, 100, 160, 1},
                          // Two nodes at one z: the progress is complete, never a division by 0.
                          Case{100, 100, 100, 1}}) {
        SCOPED_TRACE(std::to_string(c.z));
        EXPECT_FLOAT_EQ(FallingRun::NodeProgress(c.z, c.from, c.to), c.expected);
    }
    struct Passed {
        float runnerZ, nodeZ;
        bool passed;
    };
    for (const Passed& p : {Passed{105, 100, false}, Passed{105.5f, 100, true},
                            Passed{50, 100, false}})
        EXPECT_EQ(FallingRun::NodePassed(p.runnerZ, p.nodeZ), p.passed);
}

TEST(FallingRunMathTest, TheEntrySteersTheRunnerOneLaneTowardsTheMiddle) {
    struct Case {
        int lane, change;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{2, -1}})
        EXPECT_EQ(FallingRun::LaneChangeToMiddle(c.lane), c.change) << c.lane;
}

TEST(FallingRunMathTest, AReviveWalksTheChainOnFromTheNodeTheRunnerHadReached) {
    // A fresh entry starts at the first node; a re-entry at the node reached, so a runner that
    // died before the drop node (4 in the relic shaft) still falls, and one that died past the
    // chain's end finds it finished.
    struct Case {
        bool reentry;
        int reached, start;
    };
    for (const Case& c : {Case{false, 0, 0}, Case{false, 7, 0}, Case{true, 2, 2},
                          Case{true, 4, 4}, Case{true, 8, 8}, Case{true, -3, 0}}) {
        SCOPED_TRACE(std::to_string(c.reentry) + " " + std::to_string(c.reached));
        EXPECT_EQ(FallingRun::StartNodeIndex(c.reentry, c.reached), c.start);
    }
}

}  // namespace
