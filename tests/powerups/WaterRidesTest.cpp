// The water rides' rules: how long the raft protects, the shark ride's leap speeds and exit
// path, and the puffer fish's knock.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "powerups/rides/PufferFishHit.h"
#include "powerups/rides/Raft.h"
#include "powerups/rides/SharkController.h"
#include "powerups/rides/SharkRun.h"
#include "powerups/rides/WaterBoard.h"

namespace {

// The ride ends at endZ itself, because the comparison is strict: 599.9 of 600 still holds the
// runner, 600 does not. With z and endZ both 0 the runner is already off, so a ride of no length
// protects for no distance.
TEST(RaftRuleTest, TheRaftHoldsTheRunnerUntilItsRideLengthIsPassed) {
    struct Case {
        float z, endZ;
        bool onRaft;
    } cases[] = {{0, 600, true}, {599.9f, 600, true}, {600, 600, false}, {900, 600, false},
                 {-50, 0, true}, {0, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Raft::StillOnRaft(c.z, c.endZ), c.onRaft) << c.z << " of " << c.endZ;
}

// A length is kept only if it is finite and above zero, however short, as 0.5 shows. An infinite
// length would put the end out of reach, and a not-a-number length would make each comparison with
// the end false, so both fall back to the default, as do 0 and -10.
TEST(RaftRuleTest, ABadRideLengthBecomesTheDefaultSoTheProtectionAlwaysEnds) {
    struct Case {
        float length, used;
    } cases[] = {{520, 520},
                 {0.5f, 0.5f},
                 {0, Raft::kDefaultRideLength},
                 {-10, Raft::kDefaultRideLength},
                 {std::numeric_limits<float>::infinity(), Raft::kDefaultRideLength},
                 {std::numeric_limits<float>::quiet_NaN(), Raft::kDefaultRideLength}};
    for (const Case& c : cases) EXPECT_EQ(Raft::RideLengthOrDefault(c.length), c.used) << c.length;
    // StartAt writes to the one shared instance, and the second call replaces the first end
    // instead of adding to it: 100 + 520 gives 620, then the refused length -1 gives 100 plus the
    // default.
    Raft& r = Raft::Instance();
    r.StartAt(100, 520);
    EXPECT_EQ(r.endZ, 620);
    r.StartAt(100, -1);
    EXPECT_EQ(r.endZ, 100 + Raft::kDefaultRideLength);
}

// The timer is turned into a frame by the rate and compared with the two marks: 0.34 s is frame
// 10.2 and slowed, 0.86 s is frame 25.8 and still slowed, 0.9 s is frame 27 and back at full
// playback. The samples stay clear of the marks themselves, so which side an exact hit falls on is
// not pinned here.
TEST(SharkRuleTest, TheStartLeapSlowsBetweenItsFramesTenAndTwentySix) {
    // At 30 frames a second: frame 10 is 0.333 s, frame 26 is 0.867 s.
    struct Case {
        float timer, playback;
    } cases[] = {{0, 1}, {0.3f, 1}, {0.34f, 0.5f}, {0.6f, 0.5f}, {0.86f, 0.5f}, {0.9f, 1}, {2, 1}};
    for (const Case& c : cases) {
        const float p = SharkRun::StartLeapPlayback(c.timer, 30, 10, 26, 0.5f);
        EXPECT_EQ(p, c.playback) << c.timer;
        // The playback factor also scales the forward speed, so the clip and the movement slow
        // together: 160 at full playback, 160 * 0.5 = 80 between the marks.
        EXPECT_EQ(p * SharkRun::kLeapSpeed, c.playback == 1 ? 160.0f : 80.0f) << c.timer;
    }
    // No frame rate: never slowed.
    EXPECT_EQ(SharkRun::StartLeapPlayback(0.5f, 0, 10, 26, 0.5f), 1);
}

// Forward travel is the same blend with or without the final leap; the flag only decides whether
// height takes part. Halfway, z is 1000 + 100 * 0.5 = 1050, and in the final leap y is 8 + (0.5 -
// 8) * 0.5 = 4.25. A t of 1.5 is held at 1, so the exit cannot run past its landing point.
TEST(SharkRuleTest, TheExitReachesTheLandingPointAndDropsToItsHeightOnlyInTheFinalLeap) {
    const engine::Vector3 from{20, 8, 1000};
    struct Case {
        float t;
        bool exit;
        engine::Vector3 at;
    } cases[] = {{0, false, {20, 8, 1000}},  {0.5f, false, {20, 8, 1050}},
                 {1, false, {20, 8, 1100}},  {0.5f, true, {20, 4.25f, 1050}},
                 {1, true, {20, 0.5f, 1100}}, {1.5f, true, {20, 0.5f, 1100}}};
    for (const Case& c : cases) {
        const engine::Vector3 p = SharkRun::ExitPosition(from, 1100, c.t, c.exit);
        EXPECT_FLOAT_EQ(p.x, c.at.x) << c.t;
        EXPECT_FLOAT_EQ(p.y, c.at.y) << c.t << " " << c.exit;
        EXPECT_FLOAT_EQ(p.z, c.at.z) << c.t;
    }
}

// The slowdown starts one step after the mark is passed. Step 5 ends exactly on 2.5 s and is not
// yet slowed; step 6 still runs in full to 3.0 and sets the flag; step 7 then adds only 0.5 *
// 0.75, giving 3.375.
TEST(SharkRuleTest, TheExitSlowsToItsExitSpeedOncePastItsFrameSeventyFive) {
    // At 30 frames a second frame 75 is 2.5 s of the exit clip; steps of 0.5 s.
    struct Case {
        int steps;
        float speed, clip, ratio;
        bool slowed;
    } cases[] = {
        {1, 0.75f, 0.5f, 0.5f, false},    {5, 0.75f, 2.5f, 2.5f, false},
        {6, 0.75f, 3.0f, 3.0f, true},     {7, 0.75f, 3.375f, 3.375f, true},
        {8, 0.75f, 3.75f, 3.75f, true},   {8, 0.5f, 3.5f, 3.5f, true},
        // A speed that would never end the exit runs it at full speed.
        {8, 0, 4, 4, true},               {8, -1, 4, 4, true},
        {8, std::numeric_limits<float>::quiet_NaN(), 4, 4, true},
    };
    for (const Case& c : cases) {
        // The clock is passed in and returned by value, so each result has to be fed into the next
        // step. A fresh clock per case keeps the slowed flag of one case out of the next.
        SharkRun::ExitClock clock;
        for (int i = 0; i < c.steps; ++i)
            clock = SharkRun::StepExitClock(clock, 0.5f, 75, 30, c.speed);
        EXPECT_FLOAT_EQ(clock.clip, c.clip) << c.steps << " steps at " << c.speed;
        EXPECT_FLOAT_EQ(clock.ratio, c.ratio) << c.steps << " steps at " << c.speed;
        EXPECT_EQ(clock.slowed, c.slowed) << c.steps << " steps at " << c.speed;
    }
    // No frame rate: never slowed.
    SharkRun::ExitClock clock;
    // Ten full steps of 0.5 add up to 5, well beyond the 2.5 s mark of the cases above, so a
    // slowdown that crept in would show in the ratio as well as in the flag.
    for (int i = 0; i < 10; ++i) clock = SharkRun::StepExitClock(clock, 0.5f, 75, 0, 0.75f);
    EXPECT_FALSE(clock.slowed);
    EXPECT_FLOAT_EQ(clock.ratio, 5);
}

// Points 0 and 1 are the hands; from index 2 on, point i lies at t = i / n, measured from the
// right hand to the anchor. For i 2 of 30 that is 1 + 30 * 2/30 = 3 sideways, 9 + 2 = 11 up and 20
// ahead. The curve shapes x alone, while y and z run straight on past t 1.
TEST(SharkRuleTest, TheRopeRunsFromBothHandsAlongItsCurveToJustPastTheShark) {
    const engine::Vector3 l{-1, 9, 0}, r{1, 9, 0}, e{31, 39, 300};
    engine::AnimationCurve straight, bow, sag;
    straight.AddKey({0, 0, 1, 1});
    straight.AddKey({1, 1, 1, 1});
    bow.AddKey({0, 0, 0, 0});
    bow.AddKey({0.5f, 0.25f, 1, 1});
    bow.AddKey({1, 1, 0, 0});
    // The sag curve is flat at -1 and is scaled by the last argument, 10. With useY set, the
    // halfway point drops from 24 to 14; without it the curve has no effect.
    sag.AddKey({0, -1, 0, 0});
    sag.AddKey({2, -1, 0, 0});
    struct Case {
        const char* what;
        int n;
        const engine::AnimationCurve* curve;
        bool useY;
        int index;  // point checked
        engine::Vector3 at;
    } cases[] = {
        {"left hand", 30, &straight, false, 0, l},
        {"right hand", 30, &straight, false, 1, r},
        {"first of the curve", 30, &straight, false, 2, {3, 11, 20}},
        {"the anchor at t 1", 30, &straight, false, 30, {31, 39, 300}},
        // Past its end the curve holds its last value: sideways the rope ends at the anchor.
        {"last, past the anchor", 30, &straight, false, 31, {31, 40, 310}},
        {"bowed halfway", 30, &bow, false, 15, {8.5f, 24, 150}},
        {"sagging", 30, &straight, true, 15, {16, 14, 150}},
        {"ten segments", 10, &straight, false, 11, {31, 42, 330}},
    };
    for (const Case& c : cases) {
        // The bow is 0.25 at its middle key, so halfway along the rope x is 1 + 30 * 0.25 = 8.5
        // while y and z are at their plain midpoints, 24 and 150.
        const auto points = SharkRun::RopePoints(l, r, e, c.n, *c.curve, sag, c.useY, 10);
        // This is an assertion that stops the test, because the checked index goes up to n + 1,
        // the last element, and would be out of bounds in a shorter list.
        ASSERT_EQ(points.size(), static_cast<size_t>(c.n) + 2) << c.what;
        EXPECT_NEAR(points[c.index].x, c.at.x, 1e-3f) << c.what;
        EXPECT_NEAR(points[c.index].y, c.at.y, 1e-3f) << c.what;
        EXPECT_NEAR(points[c.index].z, c.at.z, 1e-3f) << c.what;
    }
    // Filled in place, the same points, and a list kept from frame to frame keeps its storage
    // (the ride redraws its rope every frame).
    std::vector<engine::Vector3> reused;
    // The first fill uses 30 segments, the largest count among the cases, so the list already has
    // room for 32 points. If a case with more segments were added, the list could have to grow and
    // the storage check below would fail.
    SharkRun::RopePoints(l, r, e, 30, straight, sag, false, 10, reused);
    const engine::Vector3* storage = reused.data();
    for (const Case& c : cases) {
        SharkRun::RopePoints(l, r, e, c.n, *c.curve, sag, c.useY, 10, reused);
        const auto points = SharkRun::RopePoints(l, r, e, c.n, *c.curve, sag, c.useY, 10);
        ASSERT_EQ(reused.size(), points.size()) << c.what;
        // The comparison is exact, without a tolerance: both overloads must give the very same
        // values, also after a longer rope was in the list, as when 10 segments follow 30.
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(reused[i], points[i]) << c.what << " point " << i;
        EXPECT_EQ(reused.data(), storage) << c.what;
    }
    // No segments is bad data: the default count, never a division by zero.
    for (int bad : {0, -4}) {
        const auto points = SharkRun::RopePoints(l, r, e, bad, straight, sag, false, 10);
        ASSERT_EQ(points.size(), static_cast<size_t>(SharkRun::kDefaultLineVertex) + 2) << bad;
        // One sum covers all three coordinates, since an infinite or not-a-number part leaves the
        // sum not finite.
        for (const engine::Vector3& p : points) EXPECT_TRUE(std::isfinite(p.x + p.y + p.z)) << bad;
    }
}

// The height goes from -60 to -10 with factorToRun held at 1, so 0.5 gives -35. Forward, the shark
// covers the share dt of the gap to runnerZ + 180, with dt held between 0 and 1: from 0 towards
// 1180 in 0.5 s it reaches 590.
TEST(SharkRuleTest, TheTowingSharkRisesFromTheDeepInTheMiddleLaneAndClosesInOnItsDistance) {
    struct Case {
        const char* what;
        float sharkZ, runnerZ, factorToRun, dt;
        engine::Vector3 at;
    } cases[] = {
        {"just caught: deep", 100, 0, 0, 0.02f, {0, -60, 100 + (180 - 100) * 0.02f}},
        {"half risen", 100, 0, 0.5f, 0.02f, {0, -35, 101.6f}},
        {"risen", 100, 0, 1, 0.02f, {0, -10, 101.6f}},
        {"risen long ago stays at its depth", 100, 0, 40, 0.02f, {0, -10, 101.6f}},
        {"at its distance it stays there", 1180, 1000, 2, 0.02f, {0, -10, 1180}},
        {"fallen behind a runner far on", 0, 1000, 2, 0.5f, {0, -10, 590}},
        // A frame longer than a second cannot overshoot: it arrives.
        {"a long frame arrives", 0, 1000, 2, 3, {0, -10, 1180}},
        {"a frame of no length keeps it", 300, 1000, 2, 0, {0, -10, 300}},
        {"a backwards frame keeps it too", 300, 1000, 2, -1, {0, -10, 300}},
    };
    for (const Case& c : cases) {
        const engine::Vector3 p =
            SharkRun::SwimmingSharkPosition(c.sharkZ, c.runnerZ, c.factorToRun, c.dt, 180);
        EXPECT_FLOAT_EQ(p.x, c.at.x) << c.what;
        EXPECT_NEAR(p.y, c.at.y, 1e-4f) << c.what;
        EXPECT_NEAR(p.z, c.at.z, 1e-3f) << c.what;
    }
}

TEST(SharkRuleTest, TheSphericalBlendTurnsTheDirectionAndBlendsTheLength) {
    // This is both the sine and the cosine of 45 degrees, the direction halfway round a quarter
    // turn. A straight blend of the two vectors of length 10 would give 5 and 5, a shorter vector
    // than the expected 7.07 and 7.07.
    const float h = std::sqrt(0.5f);
    struct Case {
        const char* what;
        engine::Vector3 a, b;
        float t;
        engine::Vector3 at;
    } cases[] = {
        {"start", {10, 0, 0}, {0, 10, 0}, 0, {10, 0, 0}},
        {"end", {10, 0, 0}, {0, 10, 0}, 1, {0, 10, 0}},
        {"halfway round a quarter turn", {10, 0, 0}, {0, 10, 0}, 0.5f, {10 * h, 10 * h, 0}},
        {"the length blends", {2, 0, 0}, {0, 4, 0}, 0.5f, {3 * h, 3 * h, 0}},
        {"a weight past one is the end", {10, 0, 0}, {0, 10, 0}, 7, {0, 10, 0}},
        {"a weight under zero is the start", {10, 0, 0}, {0, 10, 0}, -2, {10, 0, 0}},
        {"a weight not a number is the start", {10, 0, 0}, {0, 10, 0},
         std::numeric_limits<float>::quiet_NaN(), {10, 0, 0}},
        {"one direction: straight", {0, 0, 10}, {0, 0, 30}, 0.25f, {0, 0, 15}},
        {"from nothing: straight", {0, 0, 0}, {0, 8, 0}, 0.5f, {0, 4, 0}},
        {"opposite: straight", {0, 0, 10}, {0, 0, -10}, 0.5f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Direction and length are blended apart: lengths 2 and 4 give 3 halfway, turned by 45
        // degrees. Where there is no angle to turn through, no direction at all, or no single
        // plane to turn in, the blend is linear, so opposite vectors meet at zero.
        const engine::Vector3 p = SharkRun::SphericalBlend(c.a, c.b, c.t);
        EXPECT_NEAR(p.x, c.at.x, 1e-3f) << c.what;
        EXPECT_NEAR(p.y, c.at.y, 1e-3f) << c.what;
        EXPECT_NEAR(p.z, c.at.z, 1e-3f) << c.what;
    }
}

// The two phases must agree where they meet: the leap ends at the head and towing begins there, so
// the target does not jump at the change. The first case passes 0.7 as factorNormal and still
// expects the runner, so that weight has no say during the leap.
TEST(SharkRuleTest, TheCameraLooksUpToTheHeadThroughTheStartLeapAndBackOnceTowed) {
    const engine::Vector3 runner{0, 0, 1000}, head{0, 3, 1000};
    struct Case {
        const char* what;
        bool inStart;
        float factor, factorNormal;
        engine::Vector3 at;
    } cases[] = {
        {"the leap begins at the runner", true, 0, 0.7f, runner},
        {"the leap ends at the head", true, 1, 0, head},
        {"the leap's blend is held at the head", true, 5, 0, head},
        {"towing begins at the head", false, 1, 0, head},
        {"towed it is back at the runner", false, 0, 1, runner},
        {"towed long it stays at the runner", false, 0, 30, runner},
    };
    for (const Case& c : cases) {
        const engine::Vector3 p =
            SharkRun::CameraTarget(c.inStart, runner, head, c.factor, c.factorNormal);
        EXPECT_NEAR(p.y, c.at.y, 1e-3f) << c.what;
        EXPECT_NEAR(p.z, c.at.z, 1e-2f) << c.what;
    }
    // Halfway through the leap the target is between the two.
    const engine::Vector3 mid = SharkRun::CameraTarget(true, runner, head, 0.5f, 0);
    // Only a range around the straight midpoint of 1.5 is required, which leaves the path between
    // the two ends free to curve.
    EXPECT_GT(mid.y, 0.5f);
    EXPECT_LT(mid.y, 2.5f);
}

// The side depends on the sign of targetX - startX, not on where the target lies on the track:
// from 20 to 0 is a knock to the left. The position is a blend by timer / all, held at the mark
// afterwards, so 0.25 of 0.5 gives {10, 430}. A knock of no duration is at its mark at once, with
// no division by zero.
TEST(PufferFishRuleTest, TheKnockGoesToTheMarkInItsTimeAndToTheRightWhenLevel) {
    struct Side {
        float startX, targetX;
        OnChangeTrackDirection side;
    } sides[] = {{0, 20, OnChangeTrackDirection::Right},
                 {0, 0, OnChangeTrackDirection::Right},
                 {0, -20, OnChangeTrackDirection::Left},
                 {20, 0, OnChangeTrackDirection::Left}};
    for (const Side& s : sides)
        EXPECT_EQ(PufferFishHit::KnockDirection(s.startX, s.targetX), s.side) << s.targetX;
    struct Case {
        float timer, all;
        engine::Vector2 at;
    } cases[] = {{0, 0.5f, {0, 400}},    {0.25f, 0.5f, {10, 430}}, {0.5f, 0.5f, {20, 460}},
                 {0.75f, 0.5f, {20, 460}}, {0, 0, {20, 460}}};
    for (const Case& c : cases) {
        const engine::Vector2 p =
            PufferFishHit::KnockPosition({0, 400}, {20, 460}, c.timer, c.all);
        EXPECT_FLOAT_EQ(p.x, c.at.x) << c.timer << "/" << c.all;
        EXPECT_FLOAT_EQ(p.y, c.at.y) << c.timer << "/" << c.all;
    }
}

// Both borders belong to the middle lane: only an x below -10 is lane 0 and only one above 10 is
// lane 2.
TEST(WaterBoardRuleTest, ABoardsLaneFollowsItsXWithTenItselfInTheMiddle) {
    struct Case {
        float x;
        int lane;
    } cases[] = {{-20, 0}, {-10.01f, 0}, {-10, 1}, {0, 1}, {10, 1}, {10.01f, 2}, {20, 2}};
    for (const Case& c : cases) EXPECT_EQ(WaterBoard::LaneOf(c.x), c.lane) << c.x;
}

// The cut shortens the box from its near side. A distance of 4 moves localZ from -5 to -1 and
// leaves a size of 6 with its centre at half of that, 3, so the far edge, localZ + centre + half
// the size, stays at 5. A distance of 12 is held to the box's length of 10, so the size never
// turns negative.
TEST(WaterBoardRuleTest, TheTriggerBoxIsCutByItsDistanceAndANegativeOneCutsNothing) {
    const engine::Vector3 c{0, 3, 0}, s{12, 6, 10};
    struct Case {
        float distance, localZ, centerZ, sizeZ;
    } cases[] = {{0, -5, 5, 10}, {4, -1, 3, 6}, {-3, -5, 5, 10}, {10, 0, 0, 10}, {12, 0, 0, 10}};
    for (const Case& k : cases) {
        const WaterBoard::Shape cut = WaterBoard::CutBox(k.distance, c, s);
        EXPECT_FLOAT_EQ(cut.localZ, k.localZ) << k.distance;
        EXPECT_FLOAT_EQ(cut.center.z, k.centerZ) << k.distance;
        EXPECT_FLOAT_EQ(cut.size.z, k.sizeZ) << k.distance;
        // Width and height must come through unchanged at each distance; the cut works along z
        // alone.
        EXPECT_FLOAT_EQ(cut.size.x, 12);
        EXPECT_FLOAT_EQ(cut.center.y, 3);
    }
}

}  // namespace

namespace sharkfx {

// The shark's marks are frames of its leap clips: a step of the clip timer sounds or splashes a
// mark once, in the step that passes it.
TEST(SharkControllerTest, AClipTimerStepPassesAFrameMarkOnlyInTheStepThatReachesIt) {
    // The mark's time is frame / rate, and a step owns the times after before, up to and including
    // after. Steps that follow on share an end point, so leaving out the start keeps a mark from
    // firing twice: frame 30 at rate 30 is 1.0 s, which counts for 0.98 to 1.0 and would not count
    // again for a step starting at 1.0.
    struct Case {
        const char* name;
        float frame, rate, before, after;
        bool crossed;
    };
    for (const Case& c : {Case{"reached in this step", 32, 30, 1.05f, 1.08f, true},
                          Case{"exactly on the mark", 30, 30, 0.98f, 1.0f, true},
                          Case{"just before the mark", 30, 30, 0.97f, 0.999f, false},
                          Case{"passed in an earlier step", 32, 30, 1.07f, 1.1f, false},
                          Case{"a step that stands still", 15, 30, 0.5f, 0.5f, false},
                          Case{"a timer that runs back", 15, 30, 0.6f, 0.4f, false},
                          Case{"no frame rate", 15, 0, 0, 10, false},
                          Case{"a frame rate that is not a number",
                               15, std::numeric_limits<float>::quiet_NaN(), 0, 10, false},
                          Case{"a long frame skips over it", 10, 60, 0.01f, 0.5f, true}}) {
        SCOPED_TRACE(c.name);
        // A long step needs no sample near the mark: frame 10 at rate 60 is 0.167 s, inside 0.01
        // to 0.5. A rate of zero or not a number gives no usable time, so the answer is false even
        // for a step from 0 to 10.
        EXPECT_EQ(SharkController::Crossed(c.frame, c.rate, c.before, c.after), c.crossed);
    }
}

}  // namespace sharkfx
