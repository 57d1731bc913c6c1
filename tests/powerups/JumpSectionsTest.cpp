// The spring jump, the bound jump and the rope swing flown frame by frame in the run scene:
// the height at each distance against the arcs' closed forms, the lengths in time, the entry
// on the arc's rising side and the way back into Running.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PowerupsFixture.h"
#include "powerups/sections/BoundJump.h"
#include "powerups/sections/SectionMath.h"
#include "powerups/sections/SpeedUp.h"
#include "powerups/sections/SpringJump.h"
#include "powerups/sections/Swing.h"
#include "character/CharacterHooks.h"
#include "run/objects/Coin.h"

namespace poweruptest {
namespace {

class JumpSectionsTest : public PowerupsTest {
protected:
    void SetUp() override {
        PowerupsTest::SetUp();
        powerups::InstallSectionEntries();
    }
    void BuildScene() override {
        PowerupsTest::BuildScene();
        engine::GameObject* states = world.Find("CharacterStates");
        spring = states->AddComponent<SpringJump>();
        bound = states->AddComponent<BoundJump>();
        swing = states->AddComponent<Swing>();
        speedUp = states->AddComponent<SpeedUp>();
    }
    float Y() const { return runner->RunnerTransform().position().y; }
    float Z() const { return runner->RunnerTransform().position().z; }
    SpringJump* spring = nullptr;
    BoundJump* bound = nullptr;
    Swing* swing = nullptr;
    SpeedUp* speedUp = nullptr;
};

TEST(SectionMathTest, TheArcsAndTheirInversesMatchTheirClosedForms) {
    struct Case {
        float t;
        float height;
    };
    for (const Case& c : {Case{0, 0}, Case{0.25f, 0.75f}, Case{0.5f, 1}, Case{0.75f, 0.75f},
                          Case{1, 0}, Case{1.5f, -3}}) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(sections::CalcHeight(c.t), c.height);
        if (c.t <= 0.5f) {
            EXPECT_NEAR(sections::CalcTB(c.height), c.t, 1e-5f);
        }
    }
    // Heights the rising side never reaches: above the peak (a pad below the runner) and below
    // the start are met at the peak and at the start, never as NaN.
    struct Out {
        float h;
        float t;
    };
    for (const Out& o : {Out{1.5f, 0.5f}, Out{30, 0.5f}, Out{-0.4f, 0}, Out{NAN, 0}}) {
        SCOPED_TRACE(o.h);
        EXPECT_FLOAT_EQ(sections::CalcTB(o.h), o.t);
    }
    EXPECT_FLOAT_EQ(sections::SpringHeightFactor(2), 0);
    EXPECT_FLOAT_EQ(sections::SpringHeightFactor(-1), 0);
}

TEST(SectionMathTest, ABoundJumpLandsWithTheSpeedOfItsEndHeightAndNeverNaN) {
    struct Case {
        float total, distance, height, yOffset, limit, expected;
    };
    const float g = 200;
    for (const Case& c : {
             // Ends where it began: only yOffset is fallen.
             Case{400, 400, 70, 1, -1, -std::sqrt(2 * g * 1) - 1},
             // Ends on the descending side, 0.75 of the peak up.
             Case{300, 400, 80, 0, -1, -std::sqrt(2 * g * 60) - 1},
             // Ends below its start: from rest, the fall limit then decides.
             Case{600, 400, 70, 1, -1, -2},
             Case{600, 400, 70, 1, -50, -51},
             // A pad of no length: nothing to fall but yOffset.
             Case{400, 0, 70, 1, -1, -std::sqrt(2 * g * 1) - 1},
         }) {
        SCOPED_TRACE(c.total);
        const float v =
            sections::BoundLandingSpeed(c.total, c.distance, c.height, c.yOffset, g, c.limit);
        EXPECT_FALSE(std::isnan(v));
        EXPECT_NEAR(v, c.expected, 1e-3f);
    }
}

TEST(SectionMathTest, TheForcedShiftSnapsToTheNearestLaneCentre) {
    for (auto [x, lane] : {std::pair{-25.f, -20.f}, {-10.f, -20.f}, {-9.9f, 0.f}, {0.f, 0.f},
                           {9.9f, 0.f}, {10.f, 20.f}, {33.f, 20.f}})
        EXPECT_FLOAT_EQ(sections::resetValePos(x), lane) << x;
}

// The spring arc flown at the take-off speed: the height at each step is the curve's factor at
// the distance flown times the jump height, past the blend-in; it lasts distance / speed.
TEST_F(JumpSectionsTest, ASpringJumpFliesItsArcAtItsTakeOffSpeedAndLandsInRunning) {
    ToRunning();
    const float speed = game->currentSpeed;
    ASSERT_GT(speed, 0);
    int starts = 0, hangtimes = 0, stops = 0;
    spring->OnStart.Add([&] { ++starts; });
    spring->OnHangtime.Add([&] { ++hangtimes; });
    spring->OnStop.Add([&] { ++stops; });
    const float z0 = Z();
    ASSERT_TRUE(PowerupHooks::pickupPogostick);
    PowerupHooks::pickupPogostick(true);
    EXPECT_EQ(game->CurrentState(), spring);
    EXPECT_TRUE(game->IsInSpringJumpMode());
    Frames(1);
    EXPECT_TRUE(CoinServices::springJumpActive());
    int frames = 1;
    float maxError = 0, peak = 0;
    while (game->CurrentState() == spring && frames < 2000) {
        Frames(1);
        ++frames;
        if (game->CurrentState() != spring) break;
        // The last step may pass the landing point: the arc is held at its end there.
        const float t = std::min((Z() - z0) / spring->jumpDistance, 1.0f);
        if (t > spring->fadeInPosition)
            maxError = std::max(maxError, std::abs(Y() - 4 * t * (1 - t) * spring->jumpHeight));
        peak = std::max(peak, Y());
    }
    EXPECT_EQ(game->CurrentState(), running);
    EXPECT_LT(maxError, 0.01f);
    EXPECT_NEAR(peak, spring->jumpHeight, 0.5f);
    EXPECT_NEAR(frames / 60.0f, spring->jumpDistance / speed, 2.0f / 60);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(hangtimes, 1);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(spring->isActive);
    EXPECT_EQ(GameStats::Instance().powerJumperPickups(), 1);
}

TEST_F(JumpSectionsTest, ADownwardSwipeEndsASpringJumpAtOnce) {
    ToRunning();
    PowerupHooks::pickupPogostick(false);
    Frames(60);
    ASSERT_EQ(game->CurrentState(), spring);
    spring->HandleSwipe(SwipeDir::Down, true);
    EXPECT_EQ(game->CurrentState(), running);
    EXPECT_FALSE(spring->isActive);
}

// Bad settings are mended at the start, the arc still flies and ends.
TEST_F(JumpSectionsTest, ASpringJumpWithNegativeSizesFliesTheDefaults) {
    ToRunning();
    spring->jumpDistance = -800;
    spring->jumpHeight = 0;
    spring->rows = -3;
    PowerupHooks::pickupPogostick(true);
    Frames(1);
    EXPECT_FLOAT_EQ(spring->jumpDistance, 800);
    EXPECT_FLOAT_EQ(spring->jumpHeight, 95);
    EXPECT_EQ(spring->rows, 5);
    Frames(60 * 20);
    EXPECT_EQ(game->CurrentState(), running);
}

// Bound pads: the height over distance against y0 + yOffset + 4t(1 - t) h, the flight's time
// totalDistance / speed, and a runner above the pad joining the arc where its height matches.
TEST_F(JumpSectionsTest, ABoundJumpFliesItsPadsParabolaFromWhereTheRunnerMeetsIt) {
    struct Case {
        const char* name;
        float height, distance, total, speed, runnerAbove;
    };
    ToRunning();
    for (const Case& c : {Case{"plain pad", 70, 400, 400, 110, 0},
                          Case{"longer landing", 70, 400, 520, 110, 0},
                          Case{"met 30 above", 70, 400, 400, 110, 30},
                          Case{"met above the peak", 70, 400, 400, 110, 120}}) {
        SCOPED_TRACE(c.name);
        engine::Vector3 p = runner->RunnerTransform().position();
        p.y = c.runnerAbove;
        runner->RunnerTransform().SetPosition(p);
        BoundJumpData d;
        d.jumpHeight = c.height;
        d.jumpDistance = c.distance;
        d.totalDistance = c.total;
        d.curJumpSpeed = c.speed;
        d.startY = 0;
        ASSERT_TRUE(PowerupHooks::pickupBound);
        PowerupHooks::pickupBound(d);
        ASSERT_EQ(game->CurrentState(), bound);
        const float t0 = sections::CalcTB(c.runnerAbove / c.height);
        const float arcStart = p.z - c.distance * t0;
        int frames = 0;
        float maxError = 0;
        while (frames < 2000) {
            Frames(1);
            ++frames;
            if (game->CurrentState() != bound) break;
            const float t = (Z() - arcStart) / c.distance;
            const float expected = bound->yOffset + 4 * t * (1 - t) * c.height;
            if (t > bound->fadeInPosition) maxError = std::max(maxError, std::abs(Y() - expected));
            EXPECT_FALSE(std::isnan(Y()));
        }
        EXPECT_EQ(game->CurrentState(), running);
        EXPECT_LT(maxError, 0.01f);
        EXPECT_NEAR(frames / 60.0f, (c.total - c.distance * t0) / c.speed, 2.0f / 60);
        EXPECT_FALSE(bound->isActive);
    }
}

TEST_F(JumpSectionsTest, AForcedPadShiftsTheRunnerALaneAndIgnoresSwipes) {
    ToRunning();
    BoundJumpData d;
    d.IsOutCtl = true;
    d.EndPos = MultipleSwipeDir::Left;
    PowerupHooks::pickupBound(d);
    const int lane = runner->TrackIndex();
    bound->HandleSwipe(SwipeDir::Right, true);
    EXPECT_EQ(runner->TrackIndex(), lane);
    // Half way the runner is on its way to the left lane, at the end held on it.
    EXPECT_NEAR(bound->ShiftedX(bound->startPosition.z + 200, 0),
                -20 / ((400 - 5) / 400.0f) * 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(bound->ShiftedX(bound->startPosition.z + 300, -20), -20);
}

// The rope covers its distance whatever the speed curve: its time is the distance over the
// speed; lane changes wait until the rope lets go.
TEST_F(JumpSectionsTest, ARopeSwingCoversItsDistanceInItsTimeAndLetsGoBeforeLaneChanges) {
    struct Case {
        const char* name;
        float distance, speed, extra;  // extra: the speed curve's constant, in hundreds
    };
    ToRunning();
    for (const Case& c : {Case{"standard", 350, 180, 0}, Case{"faster curve", 350, 180, 1},
                          Case{"short", 120, 240, 0}}) {
        SCOPED_TRACE(c.name);
        SwingPickup* rope = PlacePickup<SwingPickup>("rope");
        rope->UseStandardRope();
        rope->SwingDistance = c.distance;
        rope->Speed = c.speed;
        rope->speedcurve = engine::AnimationCurve();
        rope->speedcurve.AddKey(engine::Keyframe{0, c.extra, 0, 0});
        rope->speedcurve.AddKey(engine::Keyframe{1, c.extra, 0, 0});
        const float z0 = Z();
        ASSERT_TRUE(PowerupHooks::startSwing);
        PowerupHooks::startSwing(*rope->SwingFor(0));
        ASSERT_EQ(game->CurrentState(), swing);
        Frames(1);
        const int lane = runner->TrackIndex();
        swing->HandleSwipe(SwipeDir::Left, true);
        EXPECT_EQ(runner->TrackIndex(), lane) << "the rope still holds the runner";
        int frames = 1;
        float peak = 0;
        while (game->CurrentState() == swing && frames < 2000) {
            Frames(1);
            ++frames;
            peak = std::max(peak, Y());
        }
        EXPECT_EQ(game->CurrentState(), running);
        const float speed = c.speed + c.extra * 100;
        EXPECT_NEAR(frames / 60.0f, c.distance / speed, 2.0f / 60);
        EXPECT_GE(Z() - z0, c.distance);
        EXPECT_NEAR(peak, rope->SwingHeight, 2);
        EXPECT_TRUE(swing->ctl);
        EXPECT_FLOAT_EQ(swing->endZ, -1);
    }
}

// The rope's hold angle: a little past the line from its top down to the hand.
TEST(SwingRopeTest, TheHeldRopeLeansAFewDegreesPastTheLineToTheHand) {
    struct Case {
        const char* name;
        engine::Vector3 anchor, hand;
        float angle;
    };
    for (const Case& c : {Case{"straight below", {0, 70, 0}, {0, 6, 0}, -5},
                          Case{"45 ahead", {0, 70, 0}, {0, 30, 40}, -50},
                          Case{"level ahead", {0, 70, 0}, {0, 70, 10}, -95},
                          Case{"sideways only counts its angle", {0, 70, 0}, {40, 30, 0}, -50},
                          Case{"in the anchor", {0, 70, 0}, {0, 70, 0}, -5}}) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Swing::HoldAngle(c.anchor, c.hand), c.angle, 1e-3f);
    }
}

// The rope against time: identity while its top is still ahead of the runner, then hanging in
// the runner's hand (leaning forward, its end at the hand) for the first 50 of the swing, then
// let go and turning on at 900 degrees a second, with lane changes allowed from then on.
TEST_F(JumpSectionsTest, TheRopeHoldsTheRunnerForFiftyThenSwingsOnAtNineHundredDegreesASecond) {
    ToRunning();
    SwingPickup* rope = PlacePickup<SwingPickup>("rope");
    rope->UseStandardRope();
    const float z0 = Z();
    engine::GameObject* sling = world.CreateObject("Sling");
    sling->transform().SetParent(&rope->transform());
    sling->transform().SetPosition({runner->RunnerTransform().position().x, 70, z0 + 10});
    rope->sling = engine::Ref<engine::Transform>(&sling->transform());
    rope->OnActivate();
    ASSERT_TRUE(PowerupHooks::startSwing);
    PowerupHooks::startSwing(*rope->SwingFor(0));
    ASSERT_EQ(game->CurrentState(), swing);
    auto angleOf = [&] {
        const engine::Vector3 tip = sling->transform().TransformPoint({0, -1, 0}) -
                                    sling->transform().position();
        return std::atan2(-tip.z, -tip.y) * 57.29578f;  // 0 straight down, negative forward
    };
    enum Phase { Ahead, Held, Released };
    std::vector<Phase> seen;
    float lastAngle = 0;
    bool lastReleased = false;
    int frames = 0;
    while (game->CurrentState() == swing && frames < 2000) {
        Frames(1);
        ++frames;
        if (game->CurrentState() != swing) break;
        const engine::Vector3 at = runner->RunnerTransform().position();
        const float dis = at.z - z0;
        const Phase phase = at.z < sling->transform().position().z ? Ahead
                            : swing->ctl                           ? Released
                                                                   : Held;
        if (seen.empty() || seen.back() != phase) seen.push_back(phase);
        SCOPED_TRACE(frames);
        switch (phase) {
            case Ahead:
                EXPECT_NEAR(angleOf(), 0, 1e-3f);
                EXPECT_LE(dis, 12);
                break;
            case Held: {
                EXPECT_LE(dis, Swing::kHoldDistance + 5);
                const float expected =
                    Swing::HoldAngle(sling->transform().position(), Swing::HandPosition(at));
                EXPECT_NEAR(swing->slingAngle, expected, 1e-3f);
                EXPECT_NEAR(angleOf(), expected, 0.05f);
                EXPECT_LT(angleOf(), -5 + 1e-3f) << "leans towards the runner ahead";
                break;
            }
            case Released:
                EXPECT_GT(dis, Swing::kHoldDistance - 5);
                if (lastReleased) {
                    EXPECT_NEAR(swing->slingAngle - lastAngle, Swing::kReleaseSpin / 60, 1e-2f);
                }
                break;
        }
        lastAngle = swing->slingAngle;
        lastReleased = phase == Released;
    }
    EXPECT_EQ(game->CurrentState(), running);
    EXPECT_EQ(seen, (std::vector<Phase>{Ahead, Held, Released}));
}

// The boost lasts at least speedupAheadDuration at full extra speed, then fades until
// totalDuration from the entry; a boost longer than the total ends with no fade.
TEST_F(JumpSectionsTest, ASpeedUpBoostsForItsLeadTimeThenFadesUntilItsTotalTime) {
    struct Case {
        const char* name;
        float ahead, total;
    };
    ToRunning();
    for (const Case& c : {Case{"boost then fade", 1, 2.5f}, Case{"no fade", 1.5f, 1},
                          Case{"fade only", 0, 2}}) {
        SCOPED_TRACE(c.name);
        speedUp->speedupAheadDuration = c.ahead;
        speedUp->totalDuration = c.total;
        speedUp->maxSpeed = 120;
        int stops = 0;
        const auto token = speedUp->OnStop.Add([&] { ++stops; });
        const float runSpeed = game->currentSpeed;
        const float z0 = Z();
        ASSERT_TRUE(CharacterHooks::startSpeedUp);
        CharacterHooks::startSpeedUp();
        ASSERT_EQ(game->CurrentState(), speedUp);
        CharacterHooks::startSpeedUp();  // a second zone while boosting changes nothing
        int frames = 0;
        float fullBoostFrames = 0;
        while (game->CurrentState() == speedUp && frames < 1000) {
            const float before = Z();
            Frames(1);
            ++frames;
            if (Z() - before > (runSpeed + 119) / 60) ++fullBoostFrames;
        }
        EXPECT_EQ(game->CurrentState(), running);
        EXPECT_FALSE(speedUp->isActive);
        EXPECT_EQ(stops, 1);
        EXPECT_NEAR(frames / 60.0f, std::max(c.ahead, c.total), 2.0f / 60);
        EXPECT_GE(fullBoostFrames, c.ahead * 60 - 1);
        EXPECT_GT(Z() - z0, runSpeed * frames / 60.0f);
        speedUp->OnStop.Remove(token);
    }
    // The return to the menu stage ends the look even with no boost running.
    int stops = 0;
    speedUp->OnStop.Add([&] { ++stops; });
    speedUp->HandleOnStageMenu();
    EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace poweruptest
