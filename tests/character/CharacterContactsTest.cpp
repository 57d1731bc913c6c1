// The runner's contacts: the classifier's rules, the obstacle grading as one table, the impact
// bands for a grounded, jumping and rolling runner, and small scenes with the events each
// contact raises (zones nested, stumble timers, the great wall, one-way passages).
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "core/IPickup.h"
#include "core/ITouchByCharacter.h"
#include "run/SpeedChangeConfig.h"

namespace runtest {
namespace {

constexpr int kDefault = 0, kObstacle = 1, kKeepOnHelmet = 9;

// ---------------------------------------------------------------- the classifier

struct RuleCase {
    const char* name;
    ContactFacts facts;
    ContactRule rule;
};

ContactFacts Facts(const char* tag, const char* name, int layer, bool trigger) {
    ContactFacts f;
    f.tag = tag;
    f.name = name;
    f.layer = layer;
    f.isTrigger = trigger;
    return f;
}

class ContactRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ContactRuleTest, FirstMatchingRule) {
    EXPECT_EQ(ClassifyContact(GetParam().facts, kDefault, kKeepOnHelmet), GetParam().rule);
}

ContactFacts With(ContactFacts f, bool ContactFacts::*flag) {
    f.*flag = true;
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ContactRuleTest,
    ::testing::Values(
        RuleCase{"Underpass", Facts("Underpass", "z", kDefault, true), ContactRule::Underpass},
        RuleCase{"Vantor", Facts("Vantor", "z", kDefault, true), ContactRule::Vantor},
        RuleCase{"OneWay", Facts("OneWay", "z", kDefault, true), ContactRule::OneWay},
        RuleCase{"OneWayInJetpackIsAnOrdinaryContact",
                 With(Facts("OneWay", "z", kDefault, true), &ContactFacts::flypackMode),
                 ContactRule::DefaultTrigger},
        RuleCase{"SpeedupEvenInJetpack",
                 With(Facts("Speedup", "z", kDefault, true), &ContactFacts::flypackMode),
                 ContactRule::Speedup},
        RuleCase{"KeepOnHelmetIgnored", Facts("HitTrain", "t", kKeepOnHelmet, false),
                 ContactRule::Ignored},
        RuleCase{"StopCollidingIgnoresObstacles",
                 With(Facts("HitTrain", "t", kObstacle, false), &ContactFacts::stopColliding),
                 ContactRule::Ignored},
        RuleCase{"CollisionsOffIgnoresObstacles",
                 With(Facts("HitTrain", "t", kObstacle, false), &ContactFacts::collisionsOff),
                 ContactRule::Ignored},
        RuleCase{"CollisionsOffIgnoresWater",
                 With(Facts("FallIntoWater", "water", kObstacle, true),
                      &ContactFacts::collisionsOff),
                 ContactRule::Ignored},
        RuleCase{"CollisionsOffIgnoresSoftObstacles",
                 With(Facts("", "boxes", kObstacle, true), &ContactFacts::collisionsOff),
                 ContactRule::Ignored},
        RuleCase{"CollisionsOffKeepsPickups",
                 With(With(Facts("", "coin", kDefault, true), &ContactFacts::hasPickup),
                      &ContactFacts::collisionsOff),
                 ContactRule::Pickup},
        RuleCase{"CollisionsOffKeepsZones",
                 With(Facts("Vantor", "z", kDefault, true), &ContactFacts::collisionsOff),
                 ContactRule::Vantor},
        RuleCase{"StopCollidingKeepsZones",
                 With(Facts("Underpass", "z", kDefault, true), &ContactFacts::stopColliding),
                 ContactRule::Underpass},
        RuleCase{"Pickup", With(Facts("", "coin", kDefault, true), &ContactFacts::hasPickup),
                 ContactRule::Pickup},
        RuleCase{"CurvedRunway",
                 With(Facts("", "c", kDefault, true), &ContactFacts::hasCurvedRunway),
                 ContactRule::CurvedRunway},
        RuleCase{"SpeedChange", With(Facts("", "s", kDefault, true), &ContactFacts::hasSpeedChange),
                 ContactRule::SpeedChange},
        RuleCase{"Touchable", With(Facts("", "k", kObstacle, true), &ContactFacts::hasTouchable),
                 ContactRule::Touchable},
        RuleCase{"Bush", Facts("", "bush", kObstacle, true), ContactRule::BushStumble},
        RuleCase{"Water", Facts("FallIntoWater", "water", kObstacle, true), ContactRule::Water},
        RuleCase{"SoftObstacle", Facts("", "boxes", kObstacle, true), ContactRule::SoftStumble},
        RuleCase{"LeftBound", Facts("HitLeftBoundSide", "b", kObstacle, false),
                 ContactRule::LeftBound},
        RuleCase{"RightBound", Facts("HitRightBoundSide", "b", kObstacle, false),
                 ContactRule::RightBound},
        RuleCase{"BoundInJetpackIsAnObstacle",
                 With(Facts("HitLeftBoundSide", "b", kObstacle, false), &ContactFacts::flypackMode),
                 ContactRule::Obstacle},
        RuleCase{"Fire", Facts("HitByFire", "f", kObstacle, false), ContactRule::Fire},
        RuleCase{"Obstacle", Facts("HitTrain", "train", kObstacle, false), ContactRule::Obstacle},
        RuleCase{"Marker", Facts("JumpTrain", "m", kDefault, true), ContactRule::DefaultTrigger},
        RuleCase{"GroundIgnored", Facts("", "floor", kDefault, false), ContactRule::DefaultSolid}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- the obstacle grading

struct GradeCase {
    const char* name;
    ImpactX x;
    ImpactY y;
    ImpactZ z;
    int trackMovement;
    bool heading, atFront, bounceOnly, movingTrain;
    // Expected: bounce direction (forced?), hop, train sequence, fatal, stumble band or none.
    int bounce;
    bool force, hop, train, fatal;
    std::optional<StumbleHorizontalHit> h;
    StumbleVerticalHit v;
};

using X = ImpactX;
using Y = ImpactY;
using Z = ImpactZ;
using H = StumbleHorizontalHit;
using V = StumbleVerticalHit;

class GradeTest : public ::testing::TestWithParam<GradeCase> {};

TEST_P(GradeTest, Outcome) {
    const GradeCase& c = GetParam();
    HitGrade g;
    g.x = c.x;
    g.y = c.y;
    g.z = c.z;
    g.trackMovement = c.trackMovement;
    g.heading = c.heading;
    g.capsuleAtFront = c.atFront;
    g.bounceOnly = c.bounceOnly;
    g.movingTrain = c.movingTrain;
    const HitOutcome o = GradeObstacleHit(g);
    EXPECT_EQ(o.bounce, c.bounce);
    EXPECT_EQ(o.forceBounce, c.force);
    EXPECT_EQ(o.hop, c.hop);
    EXPECT_EQ(o.trainSequence, c.train);
    EXPECT_EQ(o.fatal, c.fatal);
    EXPECT_EQ(o.stumbleH, c.h);
    if (c.h) {
        EXPECT_EQ(o.stumbleV, c.v);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grades, GradeTest,
    ::testing::Values(
        // Head-on, grounded runner: the middle band and the upper band are fatal.
        GradeCase{"FrontMiddle", X::Middle, Y::Middle, Z::Before, 0, true, false, false, false, 0,
                  false, false, false, true, H::Center, V::Middle},
        GradeCase{"FrontUpper", X::Middle, Y::Upper, Z::Before, 0, true, false, false, false, 0,
                  false, false, false, true, H::Center, V::Upper},
        // Only the lower third (a low barrier, or a jumping runner just clipping its top).
        GradeCase{"FrontLower", X::Middle, Y::Lower, Z::Before, 0, true, false, false, false, 0,
                  false, true, false, false, H::Center, V::Lower},
        GradeCase{"FrontMovingTrain", X::Middle, Y::Middle, Z::Before, 0, true, false, false, true,
                  0, false, false, true, true, std::nullopt, V::Middle},
        GradeCase{"PastTheObstacle", X::Middle, Y::Middle, Z::After, 0, true, false, false, false,
                  0, false, false, false, false, std::nullopt, V::Middle},
        // Into the side while changing lanes: back where it came from, a side stumble.
        GradeCase{"SideFromTheLeft", X::Left, Y::Middle, Z::Middle, 1, true, true, false, false, -1,
                  false, false, false, false, H::Left, V::Middle},
        GradeCase{"SideFromTheRight", X::Right, Y::Middle, Z::Middle, -1, true, true, false, false,
                  1, false, false, false, false, H::Right, V::Middle},
        GradeCase{"SideStraightAhead", X::Middle, Y::Middle, Z::Middle, 0, true, true, false, false,
                  0, false, false, false, false, std::nullopt, V::Middle},
        // Corners while changing lanes.
        GradeCase{"CornerHeadingInto", X::Right, Y::Middle, Z::Before, -1, true, false, false,
                  false, 1, true, false, false, false, H::RightCorner, V::Middle},
        GradeCase{"CornerOfAMovingTrain", X::Left, Y::Middle, Z::Before, 1, true, false, false,
                  true, 0, false, false, true, true, H::LeftCorner, V::Middle},
        GradeCase{"BounceOnlyCornerHeadOn", X::Left, Y::Middle, Z::Before, 1, true, false, true,
                  false, 0, false, false, false, false, H::LeftCorner, V::Middle},
        GradeCase{"BounceOnlyCornerAfter", X::Left, Y::Middle, Z::After, 1, true, false, true,
                  false, -1, true, false, false, false, H::LeftCorner, V::Middle},
        GradeCase{"PlainCornerAfter", X::Left, Y::Middle, Z::After, 1, true, false, false, false, 0,
                  false, false, false, false, H::LeftCorner, V::Middle}),
    [](const auto& p) { return std::string(p.param.name); });

// The impact bands from the boxes: a grounded, a jumping and a rolling runner against a barrier
// 6 high and a train 30 high, met in the middle of the lane.
TEST(ImpactBands, FollowTheRunnersBoxAsItJumpsAndRolls) {
    using engine::Bounds;
    const Bounds grounded = Bounds::FromMinMax({-2.5f, 0, -2.5f}, {2.5f, 9, 2.5f});
    const Bounds jumping = Bounds::FromMinMax({-2.5f, 4, -2.5f}, {2.5f, 13, 2.5f});
    const Bounds rolling = Bounds::FromMinMax({-2.5f, 2, -2.5f}, {2.5f, 6, 2.5f});
    const Bounds barrier = Bounds::FromMinMax({-8, 0, 10}, {8, 6, 12});
    const Bounds train = Bounds::FromMinMax({-8, 0, 10}, {8, 30, 110});
    EXPECT_EQ(Character::GradeImpactY(grounded, barrier), ImpactY::Middle);
    EXPECT_EQ(Character::GradeImpactY(jumping, barrier), ImpactY::Lower);
    EXPECT_EQ(Character::GradeImpactY(grounded, train), ImpactY::Middle);
    EXPECT_EQ(Character::GradeImpactY(rolling, train), ImpactY::Middle);
    EXPECT_EQ(Character::GradeImpactX(grounded, train, 17), ImpactX::Middle);
    // A runner overlapping the train's right edge band.
    const Bounds onTheRight = Bounds::FromMinMax({5, 0, -2.5f}, {10, 9, 2.5f});
    EXPECT_EQ(Character::GradeImpactX(onTheRight, train, 17), ImpactX::Right);
    const Bounds onTheLeft = Bounds::FromMinMax({-10, 0, -2.5f}, {-5, 9, 2.5f});
    EXPECT_EQ(Character::GradeImpactX(onTheLeft, train, 17), ImpactX::Left);
    // Depth: short obstacles are only Before or After, long ones have a middle.
    EXPECT_EQ(Character::GradeImpactZ(10.5f, barrier, 15), ImpactZ::Before);
    EXPECT_EQ(Character::GradeImpactZ(11.5f, barrier, 15), ImpactZ::After);
    EXPECT_EQ(Character::GradeImpactZ(20, train, 15), ImpactZ::Before);
    EXPECT_EQ(Character::GradeImpactZ(60, train, 15), ImpactZ::Middle);
    EXPECT_EQ(Character::GradeImpactZ(100, train, 15), ImpactZ::After);
}

TEST(FatalHitKinds, ComeFromTheObstaclesTag) {
    for (auto [tag, kind] : {std::pair{"HitTrain", CriticalHitType::Train},
                             {"HitSmallCar", CriticalHitType::Train},
                             {"HitBarrier", CriticalHitType::Barrier},
                             {"HitMovingTrain", CriticalHitType::MovingTrain},
                             {"HitMovingSmallCar", CriticalHitType::MovingTrain},
                             {"FallIntoWater", CriticalHitType::FallIntoWater},
                             {"HitGreatWall", CriticalHitType::HitGreatWall},
                             {"Untagged", CriticalHitType::None}})
        EXPECT_EQ(Character::CriticalHitTypeByTag(tag), kind) << tag;
}

// ---------------------------------------------------------------- scenes

TEST_F(CharacterTest, AHeadOnHitInTheMiddleBandStumblesThenIsFatal) {
    ToRunning();
    Record();
    Box("barrier", "HitBarrier", kObstacleLayer, false, 12, 0, {16, 30, 10});
    Frames(30);
    EXPECT_EQ(log,
              (std::vector<std::string>{"stumble Normal Center Middle", "criticalHit Barrier"}));
    EXPECT_EQ(game->CurrentState(), die);
}

// At top speed the contact pass finds a touch a frame or two late; a thin barrier is still
// met from the front wherever it lies against the frame and fixed-step rhythm.
TEST_F(CharacterTest, AThinBarrierAtTopSpeedIsMetFromTheFrontWhateverTheFrameItIsFoundIn) {
    game->speed.min = game->speed.max = 220;
    ToRunning();
    Frames(30);
    body->events.OnStumble.Clear();  // the run controller's death rule is not under test here
    Record();
    for (int i = 0; i < 12; ++i) {
        log.clear();
        Box("low", "HitBarrier", kObstacleLayer, false, 12 + 0.37f * static_cast<float>(i), 0,
            {16, 2.5f, 4});
        Frames(50);  // met, hopped over, landed
        EXPECT_EQ(log,
                  (std::vector<std::string>{"stumble Normal Center Lower", "hangtime", "landing"}))
            << i;
    }
}

TEST_F(CharacterTest, ALowBarrierIsAHopAndTheRunGoesOn) {
    ToRunning();
    Frames(400);  // past the first seconds, in which any stumble ends the run
    Record();
    Box("low", "HitBarrier", kObstacleLayer, false, 12, 0, {16, 2.5f, 4});
    Frames(20);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "stumble Normal Center Lower");
    EXPECT_GT(body->transform().position().y, 1);
    EXPECT_EQ(game->CurrentState(), running);
}

TEST_F(CharacterTest, TheGreatWallIsReportedAsItsOwnKind) {
    ToRunning();
    Record();
    Box("wall", "HitGreatWall", kObstacleLayer, false, 12, 0, {60, 40, 10});
    Frames(30);
    EXPECT_EQ(log.back(), "criticalHit HitGreatWall");
}

TEST_F(CharacterTest, NestedUnderpassesKeepJumpingOffUntilTheLastIsLeft) {
    ToRunning();
    Frames(30);
    Box("outer", "Underpass", 0, true, 5, 0, {40, 20, 200});
    Box("inner", "Underpass", 0, true, 30, 0, {40, 20, 20});
    Frames(20);
    ASSERT_TRUE(body->IsInsideUnderpass());
    Frames(40);  // past the inner one, still in the outer one
    EXPECT_TRUE(body->IsInsideUnderpass());
    body->Jump();
    EXPECT_FALSE(body->IsJumping());
    Frames(120);
    EXPECT_FALSE(body->IsInsideUnderpass());
}

TEST_F(CharacterTest, LeavingAnInnerOneWayZoneKeepsTheOuterOnesLane) {
    ToRunning();
    Frames(30);
    Box("outer", "OneWay", 0, true, 5, 0, {60, 20, 300});  // centred on the middle lane
    Frames(10);
    ASSERT_TRUE(body->IsInOneway());
    EXPECT_EQ(body->OnewayId(), 1);
    Box("mineOneway", "OneWay", 0, true, 10, -20, {60, 20, 15});
    Frames(10);
    EXPECT_EQ(body->OnewayId(), 0);
    EXPECT_TRUE(game->mineOneWay);
    // A swipe while the passage's lane is not the runner's: refused with a side stumble towards
    // where the runner is, whatever the swipe's direction.
    body->events.OnStumble.Clear();  // the run controller's death rule is not under test here
    Record();
    body->ChangeTrack(-1, 0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"stumble Side Right Middle"}));
    EXPECT_EQ(body->TrackMovement(), 0);
    log.clear();
    Frames(30);  // the inner one is left
    EXPECT_TRUE(body->IsInOneway());
    EXPECT_EQ(body->OnewayId(), 1);
    EXPECT_FALSE(game->mineOneWay);
    // Lane changes are refused inside, with no stumble when the target is the zone's lane.
    body->ChangeTrack(1, 0.2f);
    Frames(20);
    EXPECT_EQ(body->TrackIndex(), 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(CharacterTest, ObstacleMarkersPassedInTheirLaneAreCounted) {
    ToRunning();
    Frames(30);
    Record();
    Box("marker", "RollBarrier", 0, true, 10, 0, {16, 10, 4});
    Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"passed RollBarrier", "rollGuard"}));
}

// One contact in front of the runner (settled in the middle lane, past the first seconds) and
// the events it raises.
struct SceneCase {
    const char* name;
    const char* objectName;
    const char* tag;
    bool trigger;
    engine::Vector3 size;
    std::vector<std::string> events;
};

class ContactSceneTest : public CharacterTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(ContactSceneTest, RaisesItsEvents) {
    const SceneCase& c = GetParam();
    ToRunning();
    Frames(30);
    Record();
    Box(c.objectName, c.tag, kObstacleLayer, c.trigger, 12, 0, c.size);
    Frames(30);
    EXPECT_EQ(log, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, ContactSceneTest,
    ::testing::Values(
        SceneCase{"Train",
                  "train",
                  "HitTrain",
                  false,
                  {16, 30, 100},
                  {"stumble Normal Center Middle", "criticalHit Train"}},
        SceneCase{"MovingTrain",
                  "train",
                  "HitMovingTrain",
                  false,
                  {16, 30, 100},
                  {"hitByTrain", "criticalHit MovingTrain"}},
        SceneCase{"Water",
                  "water",
                  "FallIntoWater",
                  true,
                  {60, 4, 40},
                  {"fallIntoWater", "criticalHit FallIntoWater"}},
        SceneCase{"Fire", "fire", "HitByFire", false, {16, 10, 4}, {"hitByFire"}},
        SceneCase{"Bush", "bush", "Untagged", true, {16, 6, 4}, {"stumble Bush Center Lower"}},
        SceneCase{"SoftObstacle",
                  "boxes",
                  "Untagged",
                  true,
                  {16, 6, 4},
                  {"stumble Normal Center Middle"}},
        // A side bound pushes one lane over: a forced change, no lane-change event.
        SceneCase{"LeftBound", "bound", "HitLeftBoundSide", false, {16, 30, 10}, {"waterBoard 2"}},
        SceneCase{
            "RightBound", "bound", "HitRightBoundSide", false, {16, 30, 10}, {"waterBoard 0"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CharacterTest, ALaneChangeIntoATrainsSideBouncesBackWithASideStumble) {
    ToRunning();
    Frames(30);
    Box("train", "HitTrain", kObstacleLayer, false, -60, 20, {16, 30, 200});
    Frames(2);
    Record();
    body->ChangeTrack(1, 0.25f);
    Frames(40);
    EXPECT_EQ(log,
              (std::vector<std::string>{"changeTrack Right", "waterBoard 2", "changeTrack Left",
                                        "waterBoard 1", "stumble Normal Left Middle"}));
    EXPECT_EQ(body->TrackIndex(), 1);
    EXPECT_EQ(game->CurrentState(), running);
}

struct CountingPickup : IPickup {
    int picked = 0;
    void NotifyPickup(PickupParticles*) override { ++picked; }
};

struct Kickable : engine::Component, ITouchByCharacter {
    int touched = 0;
    bool BeTouched() override { return ++touched > 0; }
};

TEST_F(CharacterTest, PickupsAndTouchablePropsAmongTheChildrenAreToldOnce) {
    ToRunning();
    Frames(30);
    engine::GameObject* coin = Box("coin", "Untagged", 0, true, 10, 0, {4, 4, 4});
    auto* pickup = world.CreateObject("mesh", &coin->transform())->AddComponent<CountingPickup>();
    engine::GameObject* prop = Box("prop", "Untagged", kObstacleLayer, true, 30, 0, {8, 8, 4});
    auto* kick = prop->AddComponent<Kickable>();
    Record();
    Frames(30);
    EXPECT_EQ(pickup->picked, 1);
    EXPECT_EQ(kick->touched, 1);
    EXPECT_TRUE(log.empty());  // neither a stumble nor a fatal hit
}

TEST_F(CharacterTest, AZoneThatGoesAwayWhileInsideIsLeft) {
    ToRunning();
    Frames(30);
    engine::GameObject* pooled = Box("zone", "Underpass", 0, true, 5, 0, {40, 20, 400});
    engine::GameObject* destroyed = Box("roof", "Vantor", 0, true, 5, 0, {40, 20, 400});
    Frames(10);
    ASSERT_TRUE(body->IsInsideUnderpass());
    ASSERT_TRUE(body->IsInsideVantor());
    pooled->SetActive(false);  // back to its pool: no exit call
    engine::Destroy(destroyed);
    Frames(2);
    EXPECT_FALSE(body->IsInsideUnderpass());
    EXPECT_FALSE(body->IsInsideVantor());
    body->Jump();
    EXPECT_TRUE(body->IsJumping());
}

TEST_F(CharacterTest, AJumpFromTheGroundOverATrainIsCountedAtTheLanding) {
    ToRunning();
    Frames(30);
    Record();
    int overTrain = 0, overCar = 0;
    body->events.OnJumpOverTrain.Add([&] { ++overTrain; });
    body->events.OnJumpOverSmallCar.Add([&] { ++overCar; });
    Box("train", "HitTrain", kObstacleLayer, false, 30, 0, {16, 6, 30});
    body->Jump();
    Frames(70);
    // Cleared in the air: no contact, the landing counts the train below.
    EXPECT_EQ(log, (std::vector<std::string>{"jump", "hangtime", "landing"}));
    EXPECT_EQ(overTrain, 1);
    Box("car", "HitSmallCar", kObstacleLayer, false, 30, 0, {16, 6, 30});
    body->Jump();
    Frames(70);
    EXPECT_EQ(overTrain, 1);
    EXPECT_EQ(overCar, 1);
    body->Jump();  // nothing below this time
    Frames(70);
    EXPECT_EQ(overTrain, 1);
    EXPECT_EQ(overCar, 1);
}

TEST_F(CharacterTest, SpeedChangeSectionsHandTheirZoneToTheRunAndRaiseTheirEvents) {
    ToRunning();
    Frames(30);
    std::vector<std::string> seen;
    bool riding = false;
    CharacterHooks::mineCarRiding = [&] { return riding; };
    CharacterHooks::speedLines = [&](bool on) { seen.push_back(on ? "lines on" : "lines off"); };
    body->events.OnSpeedUpEndlessStart.Add([&] { seen.push_back("start"); });
    body->events.OnSpeedUpEndlessStartStop.Add([&] { seen.push_back("stop"); });
    SpeedChangeConfig* zone = nullptr;
    auto pass = [&](float target) {
        engine::GameObject* go = Box("section", "Untagged", 0, true, 5, 0, {60, 20, 20});
        zone = go->AddComponent<SpeedChangeConfig>();
        zone->targetSpeed = target;
        for (int i = 0; i < 20 && !game->IsStartChangeSpeed; ++i)
            Frames(1);
        EXPECT_TRUE(game->IsStartChangeSpeed);
        EXPECT_EQ(game->speedConfig.Get(), zone);
        EXPECT_NEAR(game->StartChangeLevelSpeed, game->currentLevelSpeed, 0.1f);
        Frames(40);  // left: the ramp back (of no length here) is over at once
        EXPECT_FALSE(game->IsStartChangeSpeed);
        EXPECT_GT(game->EndChangeTime, game->StartChangeTime);
    };
    // The running state ends the ramp back, and with it the speed lines.
    pass(game->currentLevelSpeed + 50);
    EXPECT_EQ(seen, (std::vector<std::string>{"lines on", "start", "stop", "lines off"}));
    seen.clear();
    pass(game->currentLevelSpeed - 50);  // a slower section: the lines only
    EXPECT_EQ(seen, (std::vector<std::string>{"lines on", "stop", "lines off"}));
    seen.clear();
    riding = true;  // faster, but on the mine cart: the lines only
    pass(game->currentLevelSpeed + 50);
    EXPECT_EQ(seen, (std::vector<std::string>{"lines on", "stop", "lines off"}));
}

// The stumbling state lasts from the latest stumble; a fatal hit, a revive and a new run end
// the earlier timers.
TEST_F(CharacterTest, StumbleTimersAreReplacedAndCancelled) {
    // A run is restarted stumbling, and the end of its intro ends that: the running part of a
    // run never begins stumbling.
    ToMenu();
    game->StartGame();
    EXPECT_TRUE(body->IsStumbling());
    Frames(3);
    ASSERT_EQ(game->CurrentState(), running);
    EXPECT_FALSE(body->IsStumbling());
    // Two stumbles 3 s apart: the state lasts 5 s from the second.
    auto stumble = [&] {
        body->HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center,
                            StumbleVerticalHit::Middle, "test");
    };
    // The run controller's death rules are not under test here.
    body->events.OnStumble.Clear();
    body->events.OnCriticalHit.Clear();
    stumble();
    Frames(180);
    stumble();
    Frames(150);  // 2.5 s after the second: the first one's timer would have ended it
    EXPECT_TRUE(body->IsStumbling());
    Frames(160);
    EXPECT_FALSE(body->IsStumbling());
    // A fatal hit ends it (even one nobody listens to), and no old timer ends a later one
    // early.
    stumble();
    body->NotifyCriticalHit();
    EXPECT_FALSE(body->IsStumbling());
    Frames(60);
    stumble();
    Frames(250);
    EXPECT_TRUE(body->IsStumbling());
    // A revive ends it.
    body->HandleRevive();
    EXPECT_FALSE(body->IsStumbling());
    // A new run starts its own 5 s.
    stumble();
    Frames(200);
    body->Restart();
    Frames(200);
    EXPECT_TRUE(body->IsStumbling());
}

}  // namespace
}  // namespace runtest
