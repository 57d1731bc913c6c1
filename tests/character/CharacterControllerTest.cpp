// The runner's movement: jump figures against the closed form, lane changes (timing, queueing,
// reversal, refusal at the edge), rolls, gravity and the floor clamp, the checkpoint move, the
// dying runner's drop.
#include <gtest/gtest.h>

#include <cmath>

#include "CharacterFixture.h"

namespace runtest {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST_F(CharacterTest, JumpSpeedsAndLengthsFollowTheClosedForm) {
    struct Case {
        float height, speed;
    } cases[] = {{20, 89.443f}, {40, 126.491f}, {60, 154.919f}, {8, 56.569f}};
    for (const Case& c : cases)
        EXPECT_NEAR(body->CalculateJumpVerticalSpeed(c.height), c.speed, 1e-3) << c.height;
    // A normal jump at 100 units a second covers 2 * 100 * 89.44 / 200.
    EXPECT_NEAR(body->JumpLength(100, 20), 89.443, 1e-3);
    // The super-shoes curve at speed 100 runs over half the ballistic length of height 40.
    EXPECT_NEAR(body->JumpLength(100, 40) * body->superShoesJumpApexRatio, 63.246, 1e-3);
}

TEST_F(CharacterTest, AJumpPeaksAtItsHeightAndLandsAfterItsAirTime) {
    ToRunning();
    Frames(30);
    ASSERT_TRUE(body->IsGrounded());
    Record();
    body->Jump();
    const double start = engine::Time::time();
    float apex = 0;
    double landed = -1;
    for (int i = 0; i < 120 && landed < 0; ++i) {
        Frames(1, kFrame);
        apex = std::max(apex, body->transform().position().y);
        if (!log.empty() && log.back() == "landing") landed = engine::Time::time() - start;
    }
    // Take-off 89.44 under gravity 200: apex 20 and 0.894 s in the air, within the frame
    // stepping of the integration.
    EXPECT_NEAR(apex, 20, 1.0);
    EXPECT_NEAR(landed, 0.894, 2 * kFrame);
    // Past the top, falling faster than the fall limit: hang time until the landing.
    EXPECT_EQ(log, (std::vector<std::string>{"jump", "hangtime", "landing"}));
    EXPECT_NEAR(body->transform().position().y, 0, 1e-3);
}

TEST_F(CharacterTest, JumpRequestsWhileRisingAreDroppedAndFallingOnesWaitForTheLanding) {
    ToRunning();
    Frames(30);
    Record();
    body->Jump();
    Frames(5);
    body->Jump();  // rising: dropped
    EXPECT_FALSE(body->inAirJump);
    Frames(35);
    ASSERT_LT(body->VerticalSpeed(), -30);
    body->Jump();  // falling fast: buffered until the landing
    EXPECT_TRUE(body->inAirJump);
    for (int i = 0; i < 60 && body->inAirJump; ++i)
        Frames(1);
    // The buffered jump takes off in the frame the body touches down, before a landing is
    // seen.
    EXPECT_EQ(log, (std::vector<std::string>{"jump", "hangtime", "jump"}));
    EXPECT_TRUE(body->IsJumping());
}

TEST_F(CharacterTest, RollSqueezesTheBodyAndARollInTheAirPushesDown) {
    ToRunning();
    Frames(30);
    body->Jump();
    Frames(3);
    ASSERT_GT(body->VerticalSpeed(), 0);
    body->Roll();
    EXPECT_NEAR(body->VerticalSpeed(), -89.443f, 1e-3);
    EXPECT_EQ(controller->height, 4);
    EXPECT_EQ(controller->center, engine::Vector3(0, 2, 0));
    EXPECT_EQ(capsule->height, 4);
    EXPECT_EQ(capsule->center, engine::Vector3(0, 4, 0));
    body->EndRoll();
    EXPECT_FALSE(body->IsRolling());
    EXPECT_EQ(controller->height, 9);
    EXPECT_EQ(capsule->center, engine::Vector3(0, 4.5f, 0));
    // Without a rendering to end it, a roll ends by itself.
    body->Roll();
    Frames(static_cast<int>(body->rollDuration * 60) + 2);
    EXPECT_FALSE(body->IsRolling());
    EXPECT_EQ(capsule->height, 9);
}

// Lane changes: a table of swipes from the middle lane and where the runner ends up.
struct LaneCase {
    const char* name;
    std::vector<int> moves;  // swipes, one frame apart
    int lane;                // where it settles
    float x;
};

class CharacterLaneTest : public CharacterTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(CharacterLaneTest, SettlesInTheExpectedLane) {
    ToRunning();
    for (int m : GetParam().moves) {
        body->ChangeTrack(m, 0.25f);
        Frames(1);
    }
    Frames(60);
    EXPECT_EQ(body->TrackIndex(), GetParam().lane);
    EXPECT_NEAR(body->transform().position().x, GetParam().x, 1e-3);
    EXPECT_EQ(body->TrackMovement(), 0);
    EXPECT_EQ(body->TrackMovementNext(), 0);
}

INSTANTIATE_TEST_SUITE_P(Lanes, CharacterLaneTest,
                         ::testing::Values(LaneCase{"Left", {-1}, 0, -20},
                                           LaneCase{"Right", {1}, 2, 20},
                                           LaneCase{"TwoRightsQueue", {1, 1}, 2, 20},
                                           LaneCase{"PastTheLeftEdge", {-1, -1, -1}, 0, -20},
                                           LaneCase{"Reversed", {1, -1}, 1, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CharacterTest, ALaneChangeTakesItsTimeAndTurnsTowardsTheNewLane) {
    ToRunning();
    body->ChangeTrack(1, 0.3f);
    Frames(9);  // half of 0.3 s
    EXPECT_NEAR(body->TrackIndexPosition(), 1.5f, 0.06f);
    EXPECT_NEAR(body->CharacterRotation(), 45, 3);
    Frames(12);
    EXPECT_EQ(body->TrackIndex(), 2);
    EXPECT_NEAR(body->CharacterRotation(), 0, 1e-3);
}

TEST_F(CharacterTest, ARefusedChangeAtTheEdgeLeavesNothingBehind) {
    ToRunning();
    Record();
    body->ChangeTrack(-1, 0.2f);
    Frames(30);
    ASSERT_EQ(body->TrackIndex(), 0);
    log.clear();
    body->ChangeTrack(-1, 0.2f);  // refused: no event, nothing pending
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(body->TrackMovement(), 0);
    EXPECT_EQ(body->TrackMovementNext(), 0);
    // An obstacle hit now is not graded as one during a change to the left.
    body->ChangeTrack(-1, 0.2f);
    EXPECT_EQ(body->TrackMovement(), 0);
    // The next swipe the other way acts at once.
    body->ChangeTrack(1, 0.2f);
    EXPECT_EQ(body->TrackMovement(), 1);
    EXPECT_EQ(body->TrackIndexTarget(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"changeTrack Right", "waterBoard 1"}));
}

TEST_F(CharacterTest, BackRunCuesWaitForTheirIntervalsAndForQuietLanes) {
    ToRunning();
    const double start = engine::Time::time();
    std::vector<double> cues;
    body->events.OnBackRun.Add([&] { cues.push_back(engine::Time::time() - start); });
    Frames(60 * 27);
    // The first no sooner than 10 s after the run's restart, the next 15 s later.
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_NEAR(cues[0], 10, 0.1);
    EXPECT_NEAR(cues[1], 25, 0.1);
    // A lane change holds the next cue off for 5 s after it, on top of the interval.
    Frames(60 * 12);  // 39 s: the interval ends at 40
    body->ChangeTrack(1, 0.2f);
    Frames(60 * 4);
    EXPECT_EQ(cues.size(), 2u);
    Frames(60 * 2);
    EXPECT_EQ(cues.size(), 3u);
}

TEST_F(CharacterTest, AFallBelowTheWorldIsHeldAtTheFloorClamp) {
    ToRunning();
    controller->SetEnabled(false);
    body->transform().SetPosition({0, -250, 100});
    Frames(1);
    EXPECT_EQ(body->transform().position().y, -199);
}

TEST_F(CharacterTest, LaneRecoveryFromTheBodysX) {
    ToRunning();
    controller->SetEnabled(false);
    for (auto [bx, lane] : {std::pair{10.0f, 2}, {-10.0f, 0}, {9.99f, 1}, {0.0f, 1}}) {
        body->transform().SetPosition({bx, 0, 0});
        body->ResetCharPosByX();
        EXPECT_EQ(body->TrackIndex(), lane) << bx;
        EXPECT_EQ(body->TrackIndexTarget(), lane) << bx;
    }
}

TEST_F(CharacterTest, TheCheckpointMoveComesDownOnceOnTheWay) {
    ToRunning();
    CharacterHooks::lastCheckPoint = [](float) { return std::optional<float>(0.0f); };
    controller->SetEnabled(false);
    body->transform().SetPosition({0, 40, 300});
    Frames(1);
    body->SetBackToCheckPoint(1);
    // Height over the move: never back up once it has come down (no bobbing).
    EXPECT_EQ(game->CurrentState(), nullptr);
    float previous = body->transform().position().y;
    for (int i = 0; i < 80 && game->CurrentState() != running; ++i) {
        Frames(1);
        const float y = body->transform().position().y;
        EXPECT_LE(y, previous + 1e-3) << i;
        previous = y;
    }
    EXPECT_EQ(game->CurrentState(), running);
    EXPECT_NEAR(body->transform().position().y, 0, 1e-3);
    EXPECT_LT(body->transform().position().z, 5);
    EXPECT_TRUE(controller->enabled());
}

}  // namespace
TEST_F(CharacterTest, PlacedAtACheckpointTheRunnerGoesOnFromThereInTheNearestLane) {
    ToRunning();
    body->ChangeTrack(1, 0.3f);
    Frames(5);  // half-way to the right lane
    body->PlaceAt({-18, 0, 500});
    EXPECT_EQ(body->TrackIndex(), 0);
    EXPECT_EQ(body->TrackMovement(), 0);
    Frames(30);  // no lane change pulls it back, and it runs on from the checkpoint
    EXPECT_EQ(body->TrackIndex(), 0);
    EXPECT_NEAR(body->transform().position().x, -20, 1e-3);
    EXPECT_GT(body->transform().position().z, 500);
    EXPECT_LT(body->transform().position().z, 600);
}

// The track gives lane offsets of its own (0, 20, 40 from its left edge) and turns them into
// world points; a runner put down at a world point takes the lane nearest to it, in either
// geometry, and stands at that lane's world x.
TEST_F(CharacterTest, PlacedAtAWorldPointTheRunnerTakesTheNearestLaneOfTheTrack) {
    struct Geometry {
        const char* what;
        float left;  // the world x of offset 0
    };
    struct Case {
        float worldX;
        int lane;
    };
    ToRunning();
    for (const Geometry g :
         {Geometry{"the main city's track", -20}, Geometry{"a track at x 480", 480}}) {
        CharacterHooks::trackX = [](int lane) { return static_cast<float>(lane) * 20; };
        CharacterHooks::trackPosition = [left = g.left](float x, float z) {
            return engine::Vector3(left + x, 0, z);
        };
        for (const Case c : {Case{-2, 1}, Case{-18, 0}, Case{13, 2}, Case{0, 1}, Case{25, 2}}) {
            const float at = g.left + 20 + c.worldX;  // relative to the middle lane
            body->PlaceAt({at, 0, 500});
            EXPECT_EQ(body->TrackIndex(), c.lane) << g.what << ", put down at " << at;
            Frames(10);
            EXPECT_EQ(body->TrackIndex(), c.lane) << g.what << ", put down at " << at;
            EXPECT_NEAR(body->transform().position().x, g.left + 20.0f * c.lane, 1e-3)
                << g.what << ", put down at " << at;
        }
    }
}

}  // namespace runtest

namespace runtest {

// A runner killed in the air drops each frame of the dying state under gravity, straight down
// (no forward motion), until it lands; then the camera settles and the offer follows.
TEST_F(CharacterTest, TheDyingRunnerFallsUnderGravityUntilItLands) {
    ToRunning();
    Frames(3);
    // Killed on the way down from a jump.
    body->Jump();
    float y = body->transform().position().y;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        const float now = body->transform().position().y;
        if (now < y - 1e-3f) break;
        y = now;
    }
    ASSERT_FALSE(body->IsGrounded());
    const engine::Vector3 hitAt = body->transform().position();
    ASSERT_GT(hitAt.y, 2);
    game->OnCriticalHit(CriticalHitType::Barrier);
    ASSERT_EQ(game->CurrentState(), die);
    std::vector<float> heights{hitAt.y};
    for (int i = 0; i < 30 && !body->IsGrounded(); ++i) {
        Frames(1);
        heights.push_back(body->transform().position().y);
        EXPECT_NEAR(body->transform().position().z, hitAt.z, 1e-3f) << "no forward motion";
    }
    int falling = 0;
    for (size_t i = 1; i < heights.size(); ++i) {
        EXPECT_LE(heights[i], heights[i - 1]) << "frame " << i;
        falling += heights[i] < heights[i - 1];
    }
    EXPECT_GE(falling, 3);
    EXPECT_TRUE(body->IsGrounded()) << "landed within the drop's half second";
    EXPECT_NEAR(heights.back(), 0, 0.05f);
}

}  // namespace runtest
