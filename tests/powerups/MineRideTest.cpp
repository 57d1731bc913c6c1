// The mine-cart ride: the cart from its entry marker to its exit marker, the throw from cart to
// cart (and its landing when there is no cart to land in), the scenery carts' wrap modes, the
// black-cat scene once per ride, and a revive in a cart.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PowerupsFixture.h"
#include "support/WorldFixture.h"
#include "engine/GameObject.h"
#include "character/CharacterHooks.h"
#include "engine/Time.h"
#include "character/model/CharacterModel.h"
#include "powerups/sections/MineBlackCat.h"
#include "powerups/sections/MineCar.h"
#include "powerups/sections/SectionMath.h"

namespace poweruptest {
namespace {

TEST(MineRideMathTest, TheCartLeftBehindSinksToTheTrackInOneSecond) {
    struct Case {
        float startY, factor, y;
    } cases[] = {{4, 0, 4},    {4, 0.25f, 3},  {4, 0.5f, 2}, {4, 1, 0},
                 {4, 1.5f, 0}, {4, -0.5f, 4},  {-2, 0.5f, -1}, {0, 0.5f, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CharacterModel::LeftCarHeight(c.startY, c.factor), c.y)
            << c.startY << " at " << c.factor;
}

// These tests need no runner or game: a bare world with a model and two plain objects is enough to
// drive the sinking.
class LeftMineCarTest : public testsupport::WorldTest {};

TEST_F(LeftMineCarTest, TheLeftCartSinksFrameByFrameFromWhereItWasLeftAndIsThenHidden) {
    CharacterModel* model = world.CreateObject("model")->AddComponent<CharacterModel>();
    engine::GameObject* ridden = world.CreateObject("ridden");
    ridden->transform().SetPosition({10, 4, 300});
    engine::GameObject* cart = world.CreateObject("cart");
    // Hidden beforehand, so that finding it active after the call proves the routine itself shows
    // it.
    cart->SetActive(false);
    model->meshMineCar = engine::Ref<engine::GameObject>(ridden);
    model->leaveMineCar = engine::Ref<engine::GameObject>(cart);
    Frames(1, 0.25);  // a frame before: the routine's first step adds its frame time
    // The first step runs inside this call. It places the cart where the ridden one stands and
    // already sinks it by the last frame's 0.25 s, hence 4 * 0.75 = 3 before another frame passes.
    model->WaitLeaveMineCar();
    EXPECT_TRUE(cart->activeSelf());
    EXPECT_NEAR(cart->transform().position().y, 4 * 0.75f, 1e-4f);
    // Frames of 0.25 s: a quarter of the height each, x and z kept; hidden a frame after the
    // bottom, where the runner's cart went on without it.
    ridden->transform().SetPosition({10, 4, 500});
    struct Case {
        float y;
        bool shown;
    } cases[] = {{2, true}, {1, true}, {0, true}, {0, false}};
    // The heights go on from the 3 reached above. The fourth frame finds the cart at the bottom
    // already and hides it, so zero appears twice, first shown and then hidden.
    for (const Case& c : cases) {
        Frames(1, 0.25);
        const engine::Vector3 p = cart->transform().position();
        EXPECT_NEAR(p.y, c.y, 1e-4f);
        EXPECT_FLOAT_EQ(p.x, 10);
        EXPECT_FLOAT_EQ(p.z, 300);
        EXPECT_EQ(cart->activeSelf(), c.shown) << c.y;
    }
    EXPECT_FALSE(model->MineCarSinking());
    // Left again at the next ride's end: it sinks again from there.
    ridden->transform().SetPosition({-20, 6, 900});
    // A second call must take a fresh start position and reset its progress. One step of 0.25 s
    // runs in the call and one in the next frame, so the height is 6 * 0.5 = 3.
    model->WaitLeaveMineCar();
    EXPECT_TRUE(cart->activeSelf());
    Frames(1, 0.25);
    EXPECT_NEAR(cart->transform().position().y, 3, 1e-4f);
    EXPECT_FLOAT_EQ(cart->transform().position().x, -20);
    EXPECT_FLOAT_EQ(cart->transform().position().z, 900);
}

TEST(MineRideMathTest, TheSceneryCartsParameterWrapsByItsMode) {
    struct Case {
        float v, start, end;
        WrapMode mode;
        float expected;
    };
    // Loop measures from the start of the range: 5 in 2..4 is 3 past the start, which leaves 1
    // after a length of 2, so the result is 3. PingPong runs back on every second pass, turning
    // 1.25 into 0.75 and 2.25 into 0.25. Default wraps like Loop here, and a mode value outside
    // the named ones leaves 0.7 as it is.
    for (const Case& c : {Case{0.25f, 0, 1, WrapMode::Once, 0.25f},
                          Case{1.5f, 0, 1, WrapMode::Once, 1},
                          Case{-0.5f, 0, 1, WrapMode::ClampForever, 0},
                          Case{1.25f, 0, 1, WrapMode::Loop, 0.25f},
                          Case{2.0f, 0, 1, WrapMode::Loop, 0},
                          Case{-0.25f, 0, 1, WrapMode::Default, 0.75f},
                          Case{1.25f, 0, 1, WrapMode::PingPong, 0.75f},
                          Case{2.25f, 0, 1, WrapMode::PingPong, 0.25f},
                          Case{0.5f, 0, 1, WrapMode::PingPong, 0.5f},
                          Case{3.5f, 2, 4, WrapMode::Loop, 3.5f},
                          Case{5.0f, 2, 4, WrapMode::Loop, 3.0f},
                          Case{0.7f, 0, 1, static_cast<WrapMode>(3), 0.7f},
                          // A range of no length never divides by it.
                          Case{0.7f, 1, 1, WrapMode::Loop, 1},
                          Case{0.7f, 1, 1, WrapMode::PingPong, 1}}) {
        SCOPED_TRACE(std::to_string(c.v) + " " + std::to_string(static_cast<int>(c.mode)));
        EXPECT_NEAR(CarAnimator::WrapValue(c.v, c.start, c.end, c.mode), c.expected, 1e-5f);
    }
}

// The nodes are spread evenly over 0..1 and t is held to that range. With three nodes, 0.75 lies
// at 0.75 * 2 = 1.5, halfway from the second to the third, so {0, 10, 0} gives 5. No nodes give 0,
// and a single node gives its own value for whatever t is passed.
TEST(MineRideMathTest, TheSidewaysValueIsInterpolatedBetweenTheNodes) {
    struct Case {
        std::vector<float> values;
        float t, expected;
    };
    for (const Case& c : {Case{{}, 0.5f, 0}, Case{{4}, 0.9f, 4}, Case{{0, 10}, 0.25f, 2.5f},
                          Case{{0, 10, 0}, 0.5f, 10}, Case{{0, 10, 0}, 0.75f, 5},
                          Case{{0, 10, 0}, 1, 0}, Case{{2, 6}, -1, 2}, Case{{2, 6}, 3, 6}}) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(CarAnimator::CustomValueAt(c.values, c.t), c.expected);
    }
}

// While the landing point exists, nothing ends the throw before its z. From there on a cart ends
// it at once, even at height 5, and without a cart it flies on until the height above the track is
// zero or less. That last rule guarantees an end when no cart comes.
TEST(MineRideMathTest, AThrowLandsInACartPastItsLandingPointAndNeverFliesOnForEver) {
    using Step = MineBoundJump::ThrowStep;
    struct Case {
        const char* name;
        float z;
        bool hasTarget;
        bool inCart;
        float heightAboveTrack;
        Step expected;
    };
    // Stands for the end of the arc in all cases. When the landing point is gone this z alone
    // decides: 900 still flies and 1000 lands, with the height of 20 ignored.
    const float endZ = 1000;
    for (const Case& c : {Case{"before the landing point", 900, true, false, 30, Step::Fly},
                          Case{"before it, in a cart already", 900, true, true, 30, Step::Fly},
                          Case{"at it, in the next cart", 1000, true, true, 5, Step::LandInCart},
                          Case{"past it, no cart yet", 1050, true, false, 10, Step::Fly},
                          Case{"past it, down on the track", 1200, true, false, 0,
                               Step::LandOnTrack},
                          Case{"past it, below the track", 1200, true, false, -4,
                               Step::LandOnTrack},
                          Case{"landing point gone, arc not done", 900, false, false, 20,
                               Step::Fly},
                          Case{"landing point gone, arc done", 1000, false, false, 20,
                               Step::LandWithoutTarget}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MineBoundJump::NextStep(c.z, c.hasTarget, endZ, c.inCart, c.heightAboveTrack),
                  c.expected);
    }
}

TEST(MineRideMathTest, TheRollingLoopIsAskedForOnlyGroundedInACartAndNotInAThrow) {
    struct Case {
        bool inCart, allowed, thrown, grounded, expected;
    };
    // The first case meets all four conditions. Each later one breaks a single condition, so a
    // check dropped from the function fails exactly one row.
    for (const Case& c : {Case{true, true, false, true, true}, Case{false, true, false, true, false},
                          Case{true, false, false, true, false}, Case{true, true, true, true, false},
                          Case{true, true, false, false, false}}) {
        EXPECT_EQ(MineCar::WantsRollingLoop(c.inCart, c.allowed, c.thrown, c.grounded), c.expected);
    }
}

TEST(MineRideMathTest, TheBlackCatsTriggerLeadsByTheIntervalAndTheCatOutrunsTheRunner) {
    struct Case {
        float speed, interval;
        bool turned;
        float z;
    };
    for (const Case& c : {Case{200, 1.5f, false, -300}, Case{200, 1.5f, true, 300},
                          Case{110, 1, false, -110}, Case{0, 1.5f, false, 0}}) {
        EXPECT_FLOAT_EQ(MineBlackCatController::HiddenTriggerZ(c.speed, c.interval, c.turned), c.z);
    }
    struct Run {
        float speed, seconds, offset;
    };
    for (const Run& r : {Run{200, 1, 400}, Run{150, 0.5f, 150}, Run{0, 4, 0}})
        EXPECT_FLOAT_EQ(MineBlackCatController::CatOffset(r.speed, r.seconds), r.offset);
}

// Adds a cart ride and a throw state to the power-ups scene and counts the cart's start and stop
// events. MineCar::Instance() and its in-cart flag are static and outlive a test, so both SetUp
// and TearDown bring them back to the not-riding state.
class MineRideTest : public PowerupsTest {
protected:
    void SetUp() override {
        PowerupsTest::SetUp();
        InstallMineRide();
        MineCar::SetInMinCar(false);
        MineCar& car = MineCar::Instance();
        car.OnMineCarStart.AddKeyed(this, [this] { ++starts; });
        car.OnMineCarStop.AddKeyed(this, [this] { ++stops; });
        // The counters are already attached here, and the tests expect them to begin at zero, so
        // this stop must raise no stop event.
        car.Stop(StopFlag::DONT_STOP);
    }
    void TearDown() override {
        MineCar::SetInMinCar(false);
        // Clearing the flag does not end the ride at once; the attachment needs frames to notice
        // it. They must run while the scene still stands and before the handlers go.
        Frames(2);
        // The handlers hold a pointer to this fixture, which would dangle in the shared cart once
        // the test object is destroyed.
        MineCar::Instance().OnMineCarStart.RemoveKey(this);
        MineCar::Instance().OnMineCarStop.RemoveKey(this);
        CharacterHooks::mineCarRiding = {};
        PowerupsTest::TearDown();
    }
    void BuildScene() override {
        PowerupsTest::BuildScene();
        // The state is added to an object found by name, so the base scene has to be built first;
        // otherwise the lookup has nothing to return.
        throwState = world.Find("CharacterStates")->AddComponent<MineBoundJump>();
    }
    MineCarPickUP* Marker(bool enter, float z) {
        auto* m = world.CreateObject(enter ? "enter" : "exit")->AddComponent<MineCarPickUP>();
        m->IsEnter = enter;
        m->transform().SetPosition({0, 0, z});
        // Activated after it is placed, as when a track piece is laid, so the marker can be
        // touched straight away.
        m->OnActivate();
        return m;
    }
    // Puts an entry marker at the runner's own z and touches it directly, without waiting for a
    // collision. The frame afterwards lets the ride begin, so callers can check flag and
    // attachment at once.
    void Board() {
        TrackPickup::Touch(Marker(true, Z())->gameObject(), particles);
        Frames(1);
    }
    float Z() const { return runner->RunnerTransform().position().z; }
    // Asks the attachment, not the flag behind MineCar::InMinCar(). The two can differ for a frame
    // or two, since the flag changes at once and the attachment follows when it is next updated.
    bool Riding() { return Attachments().IsActive(MineCar::Instance()); }
    MineBoundJump* throwState = nullptr;
    int starts = 0, stops = 0;
};

TEST_F(MineRideTest, TheCartRunsFromItsEntryToItsExitMarkerWhateverStopsThePowerups) {
    ToRunning();
    Board();
    EXPECT_TRUE(MineCar::InMinCar());
    EXPECT_TRUE(Riding());
    EXPECT_EQ(starts, 1);
    // Calling an empty std::function throws, so the test stops here if the ride has not installed
    // the hook.
    ASSERT_TRUE(CharacterHooks::mineCarRiding);
    EXPECT_TRUE(CharacterHooks::mineCarRiding());
    // The ride has no timer and no stop of the power-ups ends it: only its exit marker does.
    Attachments().Stop();
    Frames(30);
    EXPECT_TRUE(Riding());
    EXPECT_EQ(stops, 0);
    TrackPickup::Touch(Marker(false, Z())->gameObject(), particles);
    // Touching the exit marker clears the flag; the ride and its stop event follow in the next
    // frames.
    Frames(2);
    EXPECT_FALSE(MineCar::InMinCar());
    EXPECT_FALSE(Riding());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(game->CurrentState(), running);
}

TEST_F(MineRideTest, ThePadThrowsTheRunnerIntoTheNextCartWithoutEndingTheRide) {
    ToRunning();
    Board();
    const int rideBefore = MineCar::Instance().rideNumber;
    int thrownStarts = 0, thrownStops = 0;
    // These handlers capture locals by reference, so they are removed at the end of the test,
    // before the counters go out of scope.
    throwState->OnMineBoundStart.AddKeyed(this, [&] { ++thrownStarts; });
    throwState->OnMineBoundStop.AddKeyed(this, [&] { ++thrownStops; });
    engine::GameObject* landing = world.CreateObject("landing");
    // A landing point 220 ahead at a speed of 150 makes the throw last 220 / 150, about 1.47 s or
    // 88 frames. The duration check below rests on these two numbers.
    landing->transform().SetPosition({0, 0, Z() + 220});
    BoundJumpData d;
    d.jumpHeight = 45;
    d.jumpDistance = d.totalDistance = 220;
    d.curJumpSpeed = 150;
    d.EndTrans = &landing->transform();
    ASSERT_TRUE(PowerupHooks::pickupMineBound);
    PowerupHooks::pickupMineBound(d);
    MineCar::SetInMinCar(false);  // as the pad does
    ASSERT_EQ(game->CurrentState(), throwState);
    Frames(2);
    // The cart left behind ends without its stop event: the throw goes on.
    EXPECT_FALSE(Riding());
    EXPECT_EQ(stops, 0);
    float peak = 0;
    int frames = 0;
    // Ten units short of the landing point, so the runner is in the next cart before the throw
    // reaches its end and lands there instead of flying on.
    MineCarPickUP* next = Marker(true, landing->transform().position().z - 10);
    bool boarded = false;
    // The limit of 600 frames, ten seconds, turns a throw that never ends into a failed check
    // instead of a hang.
    while (game->CurrentState() == throwState && frames < 600) {
        // The marker is touched by hand once the runner has reached its z, and just once, because
        // a second boarding would spoil the count of starts.
        if (!boarded && Z() >= next->transform().position().z) {
            TrackPickup::Touch(next->gameObject(), particles);  // met in flight
            boarded = true;
        }
        peak = std::max(peak, runner->RunnerTransform().position().y);
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(boarded);
    EXPECT_EQ(game->CurrentState(), running);
    EXPECT_GE(Z(), landing->transform().position().z);
    // The top of the arc is the jump height plus the state's own y offset. The tolerance allows
    // for frames that straddle the exact peak.
    EXPECT_NEAR(peak, 45 + throwState->yOffset, 2);
    EXPECT_NEAR(frames / 60.0f, 220 / 150.0f, 0.1f);
    EXPECT_TRUE(MineCar::InMinCar());
    EXPECT_TRUE(Riding());
    EXPECT_EQ(thrownStarts, 1);
    EXPECT_EQ(thrownStops, 1);
    // Boarding the second cart raises a new start although no stop came between, so listeners must
    // not rely on starts and stops being paired.
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(stops, 0);
    // The cart reached by the throw goes on with the same ride.
    EXPECT_EQ(MineCar::Instance().rideNumber, rideBefore);
    throwState->OnMineBoundStart.RemoveKey(this);
    throwState->OnMineBoundStop.RemoveKey(this);
}

TEST_F(MineRideTest, AThrowWithoutACartToLandInComesDownOnTheTrack) {
    struct Case {
        const char* name;
        bool removeLanding;
        float maxSeconds;
    };
    ToRunning();
    for (const Case& c : {Case{"no cart at the landing point", false, 4.0f},
                          Case{"landing point gone", true, 2.0f}}) {
        SCOPED_TRACE(c.name);
        // The previous throw ended on the track without a cart, so each case has to board again
        // before it can be thrown.
        Board();
        engine::GameObject* landing = world.CreateObject("landing");
        landing->transform().SetPosition({0, 0, Z() + 220});
        BoundJumpData d;
        d.jumpHeight = 45;
        d.jumpDistance = d.totalDistance = 220;
        d.curJumpSpeed = 150;
        d.EndTrans = &landing->transform();
        PowerupHooks::pickupMineBound(d);
        MineCar::SetInMinCar(false);
        // Read before the object may be destroyed on the next line; the transform must not be used
        // after that.
        const float landingZ = landing->transform().position().z;
        // Removing the object during the flight leaves the throw without a target, so it has to
        // end at the z where its arc is done.
        if (c.removeLanding) engine::Destroy(landing);
        int frames = 0;
        while (game->CurrentState() == throwState && frames < 60 * 20) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(game->CurrentState(), running);
        // The arc itself takes about 1.47 s. With the landing point gone it must end near there,
        // within 2 s; without a cart the runner needs extra time to come down, so 4 s are allowed.
        EXPECT_LT(frames / 60.0f, c.maxSeconds);
        if (!c.removeLanding) {
            // It flew past the landing point, down along its arc, before it gave up.
            EXPECT_GT(Z(), landingZ);
        }
        EXPECT_FALSE(throwState->isActive);
        EXPECT_FALSE(MineCar::InMinCar());
        // Cleared away so that the next case starts with its own landing object alone.
        if (!c.removeLanding) engine::Destroy(landing);
        Frames(2);
    }
}

TEST_F(MineRideTest, TheMenuOrADeathWithoutReviveLeavesTheCartWithoutAHop) {
    ToRunning();
    Board();
    ASSERT_TRUE(MineCar::InMinCar());
    game->StartTopMenu();
    Frames(3);
    EXPECT_FALSE(MineCar::InMinCar());
    EXPECT_FALSE(Riding());
    // Back on the menu the ride ends without its stop event (which would hop the runner).
    EXPECT_EQ(stops, 0);
    // A death in the cart that is not revived ends the ride with the run, without a hop.
    RunHooks::offerRevive = [] { return true; };
    ToRunning();
    Board();
    runner->RaiseCriticalHit(CriticalHitType::Train);
    // The hit plays out first; 200 frames, a little over three seconds, bring the game into the
    // die state.
    Frames(200);
    ASSERT_EQ(game->CurrentState(), die);
    revive->SendSkipRevive();
    Frames(120);
    EXPECT_FALSE(MineCar::InMinCar());
    EXPECT_FALSE(Riding());
    EXPECT_EQ(stops, 0);
}

TEST_F(MineRideTest, ARevivePaidInACartGoesOnRidingWithoutPlainRunning) {
    RunHooks::offerRevive = [] { return true; };
    ToRunning();
    Board();
    int toRunning = 0;
    // Counts how often a revive asks for plain running. In a cart it must stay at zero, since the
    // ride goes on and its own movement has to remain in place.
    revive->OnSwitchToRunning.AddKeyed(this, [&] { ++toRunning; });
    runner->RaiseCriticalHit(CriticalHitType::Train);
    Frames(200);
    ASSERT_EQ(game->CurrentState(), die);
    revive->SendRevive();
    Frames(70);
    EXPECT_EQ(game->CurrentState(), running);
    EXPECT_TRUE(MineCar::InMinCar());
    EXPECT_TRUE(Riding());
    EXPECT_EQ(toRunning, 0);
    EXPECT_EQ(stops, 0);
    // Outside a cart the same revive hands the view plain running.
    TrackPickup::Touch(Marker(false, Z())->gameObject(), particles);
    Frames(2);
    runner->RaiseCriticalHit(CriticalHitType::Train);
    Frames(200);
    revive->SendRevive();
    Frames(70);
    EXPECT_EQ(game->CurrentState(), running);
    // The count is still the one from this second revive, which shows that the first added nothing
    // and that the difference comes from the cart.
    EXPECT_EQ(toRunning, 1);
    revive->OnSwitchToRunning.RemoveKey(this);
}

TEST_F(MineRideTest, TheBlackCatScenePlaysOncePerRideForTheRunnersBodyOnly) {
    ToRunning();
    engine::GameObject* root = world.CreateObject("MineBlackCat");
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    root->AddComponent<TrackObject>();
    engine::GameObject* cat = world.CreateObject("Cat");
    cat->transform().SetParent(&root->transform());
    // The cat's resting place. Its local z of 40 is the value it must leave when it runs and
    // return to afterwards.
    cat->transform().SetLocalPosition({-20, 0, 40});
    auto* catAnim = cat->AddComponent<engine::Animation>();
    // Both clips last 0.5 s, which sets the timing below: 40 frames are 0.67 s, so the second clip
    // has been playing for about 0.17 s.
    catAnim->AddClip(engine::AnimationClip("CatLook", 0.5f), "CatLook");
    catAnim->AddClip(engine::AnimationClip("CatRun", 0.5f), "CatRun");
    engine::GameObject* keg = world.CreateObject("Keg");
    keg->transform().SetParent(&root->transform());
    auto* kegAnim = keg->AddComponent<engine::Animation>();
    kegAnim->AddClip(engine::AnimationClip("KegFuse", 1.0f), "KegFuse");
    engine::GameObject* closeUp = world.CreateObject("CloseUp");
    closeUp->transform().SetParent(&root->transform());
    auto* cam = closeUp->AddComponent<engine::Camera>();
    auto* scene = root->AddComponent<MineBlackCatController>();
    scene->cameraBC = engine::Ref<engine::Camera>(cam);
    scene->charAni.curAnimation = engine::Ref<engine::Animation>(catAnim);
    scene->charAni.clips = {"CatLook", "CatRun"};
    scene->boomAni.curAnimation = engine::Ref<engine::Animation>(kegAnim);
    scene->boomAni.clips = {"KegFuse"};
    scene->IsBalckCat = true;
    scene->blackCatTrans = engine::Ref<engine::Transform>(&cat->transform());
    scene->hide = true;
    Frames(2);
    scene->OnActivate();
    EXPECT_FALSE(cam->enabled());
    // The trigger is moved ahead of the scene by 1.5 s of travel at the current level speed, the
    // offset HiddenTriggerZ gives for a piece that is not turned.
    EXPECT_FLOAT_EQ(box->center.z, -game->currentLevelSpeed * 1.5f);

    int speedUps = 0;
    runner->events.OnMineCarSpeedUpEndlessStart.AddKeyed(this, [&] { ++speedUps; });
    // Three colliders separate the two conditions: this one has the runner's name but no tag, the
    // coin has the tag but another name, and just the body has both.
    engine::GameObject* magnet = world.CreateObject("ColliderPlayerCharacter");
    auto* magnetBox = magnet->AddComponent<engine::BoxCollider>();
    engine::GameObject* body = world.CreateObject("ColliderPlayerCharacter");
    body->SetTag("Player");
    auto* bodyBox = body->AddComponent<engine::BoxCollider>();
    engine::GameObject* other = world.CreateObject("Coin");
    other->SetTag("Player");
    auto* otherBox = other->AddComponent<engine::BoxCollider>();

    Board();
    // Another collider of the player, or the runner's name without its tag, sets nothing off.
    scene->TriggerOnEnter(*magnetBox);
    scene->TriggerOnEnter(*otherBox);
    EXPECT_EQ(scene->Played(), 0);
    scene->TriggerOnEnter(*bodyBox);
    EXPECT_EQ(scene->Played(), 1);
    EXPECT_TRUE(cam->enabled());
    Frames(40);  // into the second character clip: the close-up ends and the cat runs
    EXPECT_FALSE(cam->enabled());
    EXPECT_FALSE(box->enabled());
    EXPECT_GT(cat->transform().localPosition().z, 40);
    // A second contact on the same ride plays nothing again.
    scene->TriggerOnEnter(*bodyBox);
    Frames(60);
    EXPECT_EQ(scene->Played(), 1);
    EXPECT_EQ(speedUps, 1);
    Frames(60 * 4);
    EXPECT_FLOAT_EQ(cat->transform().localPosition().z, 40);  // back after its run
    // The next ride, on the same object laid again, has its scene.
    TrackPickup::Touch(Marker(false, Z())->gameObject(), particles);
    Frames(2);
    Board();
    // Laying the piece again switches the trigger back on after the first scene disabled it. The
    // new scene also needs a new ride, which is why the cart is left and boarded first.
    scene->OnActivate();
    EXPECT_TRUE(box->enabled());
    scene->TriggerOnEnter(*bodyBox);
    Frames(120);
    EXPECT_EQ(scene->Played(), 2);
    EXPECT_EQ(speedUps, 2);
    runner->events.OnMineCarSpeedUpEndlessStart.RemoveKey(this);
}

}  // namespace
}  // namespace poweruptest

namespace poweruptest {
namespace {

// In a cart the runner rolls at the mine's entry speed on a one-way stretch and at the level
// speed elsewhere; lanes change except on a one-way stretch and while a speed zone ramps.
TEST_F(MineRideTest, TheCartsSpeedAndLanesFollowTheMinesStretches) {
    // The last two rows differ in the cart alone: a speed zone blocks the lane change in a cart
    // but not outside one.
    struct Case {
        const char* name;
        bool inCart, oneWay, speedZone;
        bool expectMineSpeed, expectLaneChange;
    };
    ToRunning();
    Frames(30);
    for (const Case& c : {Case{"plain cart", true, false, false, false, true},
                          Case{"one-way stretch", true, true, false, true, false},
                          Case{"cart in a speed zone", true, false, true, false, false},
                          Case{"speed zone outside a cart", false, false, true, false, true}}) {
        SCOPED_TRACE(c.name);
        // The ride carries over from case to case, so a marker is touched just when the wanted
        // state differs. The first case boards and the last one leaves.
        if (c.inCart != MineCar::InMinCar()) {
            if (c.inCart)
                Board();
            else
                TrackPickup::Touch(Marker(false, Z())->gameObject(), particles);
        }
        Frames(2);
        game->mineOneWay = c.oneWay;
        game->IsStartChangeSpeed = c.speedZone;
        // Inside a speed zone the speed is changing, so there is no fixed value to compare with.
        if (!c.speedZone) {
            Frames(1);
            EXPECT_FLOAT_EQ(game->currentSpeed,
                            c.expectMineSpeed ? game->MineEnterSpeed : game->currentLevelSpeed);
        }
        const int lane = runner->TrackIndex();
        // The swipe goes left from a higher lane and right from lane 0, so it aims at a lane that
        // exists. A lane that stays the same then means the change was refused, not that the
        // runner stood at the edge.
        running->HandleSwipe(lane > 0 ? SwipeDir::Left : SwipeDir::Right, false);
        EXPECT_EQ(runner->TrackIndex() != lane, c.expectLaneChange);
        game->mineOneWay = false;
        game->IsStartChangeSpeed = false;
        // Half a second for the lane change to finish before the next case swipes again.
        Frames(30);
    }
}

}  // namespace
}  // namespace poweruptest
