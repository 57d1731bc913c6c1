// The city traversal state and the tunnel zones: which transitions flash and wait, the lane the
// runner ends in, the lift of a runner found below the ground; the zones' contact filter, their
// announcements to the running state and the sky fade; the city analytics of a transition.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "character/CharacterHooks.h"
#include "character/Running.h"
#include "core/DelayInvoke.h"
#include "core/ReleaseManager.h"
#include "engine/Collider.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Template.h"
#include "native/NativeLayer.h"
#include "native/ScriptedNativeLayer.h"
#include "native/SorvoSdk.h"
#include "run/CameraEffects.h"
#include "run/RunFixture.h"
#include "run/camera/TraversingCity.h"
#include "run/camera/Tunnel.h"
#include "run/track/TrackController.h"

namespace runtest {
namespace {

// Puts a TraversingCity on the running state's own object, with a flash and a track controller
// over three small tracks. Most tests start a run, put two transitions on record, pick the
// transition up and step frames until the game's current state is the running state again.
class TraversalTest : public RunTest {
protected:
    void BuildScene() override {
        RunTest::BuildScene();
        world.CreateObject("ReleaseManager")->AddComponent<ReleaseManager>();
        world.CreateObject("DelayInvoke")->AddComponent<DelayInvoke>();
        traversal = running->gameObject().AddComponent<TraversingCity>();
        // The frame counts expected in the tests rest on these times: at 60 frames a second a
        // fade-up of 0.5 s takes 30 frames. Change one here and the limits in the flash test move
        // with it.
        traversal->fadeUpTime = 0.5f;
        traversal->waitTime = 0.5f;
        traversal->fadeDownTime = 0.5f;
        flash = world.CreateObject("Flash")->AddComponent<CameraCulling>();
        traversal->cameraCulling = engine::Ref<CameraCulling>(flash);
        controller = world.CreateObject("TrackController")->AddComponent<TrackController>();
        controller->tutorialCompleted = [] { return true; };
        controller->numberOfRuns = [] { return 5; };
        TrackServices::playerLevel = [] { return 20; };
        // Only these three cities get a track. The boss case relies on that: its transition finds
        // no track to change to, so the runner stays in Station.
        for (const char* city : {"Station", "West", "Relic"}) {
            engine::Json tree = {
                {"name", std::string("Track") + city},
                {"components", {{{"type", "Track"}, {"fields", {{"cityName", city}}}}}}};
            world.ActivateBuiltTree(engine::Templates::Build(tree, nullptr, "test track"));
        }
    }
    // The services are static hooks that outlive the fixture, so the player level set in
    // BuildScene would carry over into the next test if they were not cleared.
    void TearDown() override {
        TrackServices::ClearAll();
        RunTest::TearDown();
    }
    // Starts a run in the city of `from` and traverses into `to`: the frames the traversal took
    // until the running state was back, and whether the flash started.
    struct Result {
        int frames = 0;
        bool flashed = false;
        std::string city;
    };
    // SetTransitionCityOrder moves the current transition into the previous one and stores its
    // argument as current. Calling it with `pre` and then `to` therefore leaves exactly that pair
    // for PickupTransition to act on, whatever was on record before.
    Result Traverse(int fromOrder, CityTransitionType pre, CityTransitionType to) {
        controller->startScene = [fromOrder] { return fromOrder; };
        ToRunning();
        EXPECT_EQ(controller->RunnerCityOrder(), fromOrder);
        game->SetTransitionCityOrder(pre);
        game->SetTransitionCityOrder(to);
        game->PickupTransition();
        Result r;
        // The state is tested before the first step, so a pickup that leaves the game in the
        // running state counts 0 frames. The cap of 600 is ten seconds: a traversal that never
        // comes back ends the loop and then fails the caller's checks on frames and state instead
        // of hanging.
        for (; r.frames < 600 && game->CurrentState() != running; ++r.frames) {
            Frames(1);
            // Sampled after each frame and kept once true, because the flash may be over by the
            // time the running state is back.
            r.flashed = r.flashed || flash->Flashing();
        }
        r.city = controller->RunnerCityName();
        return r;
    }

    TraversingCity* traversal = nullptr;
    CameraCulling* flash = nullptr;
    TrackController* controller = nullptr;
};

// Both flashing rows must take 30 + 42 = 72 to 75 frames, and the two others at most 2. The upper
// limits matter as much as the lower ones: they catch a wait added to a transition that should
// pass straight through.
TEST_F(TraversalTest, OnlyMainAndFallingCityExitsFlashAndOnlyThoseAfterTheMainCityWait) {
    // 60 frames a second: a fade-up of 0.5 s is 30 frames, the wait after the switch 42.
    const struct {
        const char* what;
        // The city order the run starts in, while `pre` is the transition already on record.
        // Traverse derives neither from the other, so a new row must keep them in step: 0 with the
        // main city, 2 with west, 4 with the falling city.
        int from;
        CityTransitionType pre, to;
        bool flashes;
        int minFrames, maxFrames;
        const char* city;
    } cases[] = {
        {"main into west", 0, CityTransitionType::MainCity_Enter,
         CityTransitionType::WestCity_Enter, true, 30 + 42, 30 + 42 + 3, "West"},
        {"west back to main", 2, CityTransitionType::WestCity_Enter,
         CityTransitionType::MainCity_Enter, false, 0, 2, "Station"},
        {"relic back to main", 4, CityTransitionType::FallingCity_Enter,
         CityTransitionType::MainCity_Enter, true, 30 + 42, 30 + 42 + 3, "Station"},
        {"into the boss", 0, CityTransitionType::MainCity_Enter, CityTransitionType::Boss_Enter,
         false, 0, 2, "Station"},  // no boss city here: the track stays, logged
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = Traverse(c.from, c.pre, c.to);
        EXPECT_EQ(r.flashed, c.flashes);
        EXPECT_GE(r.frames, c.minFrames);
        EXPECT_LE(r.frames, c.maxFrames);
        EXPECT_EQ(r.city, c.city);
        EXPECT_EQ(game->CurrentState(), running);
        // Leaves the run, so that the next case's ToRunning starts a new one and takes its city
        // from that case's start scene.
        game->StartTopMenu();
        Frames(5);
    }
}

// The steps of Traverse are written out here because the lane has to be changed between the start
// of the run and the pickup, and Traverse does both itself.
TEST_F(TraversalTest, ARunnerOnAnOuterLaneLeavesTheMainCityInTheMiddleLane) {
    for (int lane : {0, 1, 2}) {
        SCOPED_TRACE(lane);
        ToRunning();
        // ChangeTrack takes a step relative to the present lane, not a lane number: from lane 1,
        // lane 0 is a step of -1 and lane 2 a step of +1. For lane 1 the step is 0, the case of a
        // runner that is already in the middle.
        runner->ChangeTrack(lane - runner->TrackIndex(), 0);
        Frames(2);
        ASSERT_EQ(runner->TrackIndex(), lane);
        game->SetTransitionCityOrder(CityTransitionType::MainCity_Enter);
        game->SetTransitionCityOrder(CityTransitionType::WestCity_Enter);
        game->PickupTransition();
        for (int i = 0; i < 600 && game->CurrentState() != running; ++i) Frames(1);
        // The lane is read half a second after the running state is back, so a lane change that
        // starts only on the return is counted too.
        Frames(30);
        EXPECT_EQ(runner->TrackIndex(), 1);
        game->StartTopMenu();
        Frames(5);
    }
}

TEST_F(TraversalTest, ARunnerBelowTheGroundASecondAfterTheTraversalIsPutAtHeightTen) {
    controller->startScene = [] { return 2; };
    ToRunning();
    game->SetTransitionCityOrder(CityTransitionType::WestCity_Enter);
    game->SetTransitionCityOrder(CityTransitionType::MainCity_Enter);
    game->PickupTransition();
    // Two frames are enough because going from west to the main city neither flashes nor waits.
    // With a pair that does, the assertion below would fail.
    Frames(2);
    ASSERT_EQ(game->CurrentState(), running);
    game->ChangeState(nullptr);  // nothing else moves the runner from here
    engine::Vector3 p = runner->RunnerTransform().position();
    p.y = -10;
    runner->RunnerTransform().SetPosition(p);
    // About 32 frames after the pickup, or 0.53 s, so the lift is not due yet. The 40 frames after
    // the next check bring it to 72, or 1.2 s, which is past the second.
    Frames(30);
    EXPECT_LT(runner->RunnerTransform().position().y, 0);  // not yet: the lift waits a second
    Frames(40);
    EXPECT_EQ(runner->RunnerTransform().position().y, 10);
}

TEST_F(TraversalTest, EachTransitionReportsTheCityLeftAndTheCityEntered) {
    auto layer = std::make_shared<native::ScriptedNativeLayer>();
    // The old instance is dropped before the scripted layer goes in, so that Init runs on a new
    // instance with that layer already in place and the calls are recorded there.
    SorvoSdk::ResetInstance();
    native::SetNativeLayer(layer);
    SorvoSdk::Instance().Init();
    // The order within `events` counts: the finish of the city left comes before the start of the
    // city entered. The main city has no event of its own, so going to or from it reports the
    // other city alone, and a change from a city to itself reports both.
    const struct {
        CityTransitionType pre, cur;
        std::vector<std::string> events;
    } cases[] = {
        {CityTransitionType::MainCity_Enter, CityTransitionType::WestCity_Enter,
         {"GamePlay_Westworld_Start"}},
        {CityTransitionType::WestCity_Enter, CityTransitionType::MainCity_Enter,
         {"GamePlay_Westworld_Finish"}},
        {CityTransitionType::Boss_Enter, CityTransitionType::WaterCity_Enter,
         {"GamePlay_Boos_Finish", "GamePlay_Venice_Start"}},
        {CityTransitionType::FallingCity_Enter, CityTransitionType::FallingCity_Enter,
         {"GamePlay_Remains_Finish", "GamePlay_Remains_Start"}},
        {CityTransitionType::ForestCity_Enter, CityTransitionType::WallCity_Enter, {}},
    };
    for (const auto& c : cases) {
        // Written straight to the field, since going through SetTransitionCityOrder would itself
        // report events. Clearing the calls then drops what the previous case sent.
        game->curTransType = c.pre;
        layer->ClearCalls();
        game->SetTransitionCityOrder(c.cur);
        EXPECT_EQ(game->preTransType, c.pre);
        EXPECT_EQ(game->curTransType, c.cur);
        std::vector<std::string> sent;
        // Other native calls are passed over. The event name is the first argument, an optional
        // string, and an absent one is recorded as an empty name, so it still shows up as a
        // mismatch.
        for (const auto& call : layer->Calls())
            if (call.method == "trackEvent")
                sent.push_back(std::get<std::optional<std::string>>(call.args.at(0)).value_or(""));
        EXPECT_EQ(sent, c.events) << engine::EnumName(c.pre) << " -> " << engine::EnumName(c.cur);
    }
    SorvoSdk::ResetInstance();
    native::ResetNativeLayer();
}

TEST_F(TraversalTest, TheOldCitysChangeObjectFadesOutAsTheRunnerEntersTheMainCity) {
    Track* west = controller->tracks().at("West").Get();
    ASSERT_NE(west, nullptr);
    auto* blend = world.CreateObject("ChangeCity")->AddComponent<engine::MeshRenderer>();
    west->changeCity = engine::Ref<engine::MeshRenderer>(blend);
    ToMenu();
    // West has to be the runner's city first, since the blend under test belongs to the city being
    // left. Entering it also puts its blend colour at opaque white, the value the fade starts
    // from.
    controller->ChangeToNextCity(2, true);
    EXPECT_EQ(blend->material().GetColor("_BlendColor"), (engine::Color{1, 1, 1, 1}));
    // Taken just before the change to the main city, as the fade is measured by the distance run
    // from here. It is full up to 360, then falls as (540 - distance) / 180: at 400 that is 140 /
    // 180, about 0.78, and from 540 on it is 0.
    const float start = runner->RunnerTransform().position().z;
    controller->ChangeToNextCity(0, true);
    ASSERT_TRUE(controller->IsLerpDistort());
    const struct {
        float past;
        float alpha;
        bool blending;
    } cases[] = {{100, 1, true}, {400, (540 - 400) / 180.0f, true}, {500, 40 / 180.0f, true},
                 {600, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.past);
        engine::Vector3 p = runner->RunnerTransform().position();
        p.z = start + c.past;
        runner->RunnerTransform().SetPosition(p);
        Frames(1);
        // At 100 only the blending flag is compared; the colour is compared from the row at 400
        // on.
        if (c.past > 360) {
            EXPECT_NEAR(blend->material().GetColor("_BlendColor").a, c.alpha, 1e-4f);
        }
        EXPECT_EQ(controller->IsLerpDistort(), c.blending);
    }
}

// The far background follows the runner's city by the scenery table and stays 900 ahead.
TEST_F(RunTest, TheFarBackgroundShowsTheRunnersCitysSkylineNineHundredAhead) {
    engine::GameObject* bg = world.CreateObject("FarBg");
    // The positions in this list are what `shown` refers to, so the order of the names must not
    // change without the table below.
    std::vector<engine::GameObject*> kids;
    for (const char* n : {"Station", "Boss", "West", "Venice", "Relic", "Wall"})
        kids.push_back(world.CreateObject(n, &bg->transform()));
    engine::GameObject* down = world.CreateObject("Down", &kids[4]->transform());
    engine::GameObject* up = world.CreateObject("Up", &kids[4]->transform());
    game->FarBgModel = engine::Ref<engine::GameObject>(bg);
    int order = 0;
    // Captured by reference, so each assignment to `order` below is what the state reads in its
    // next step.
    RunHooks::currentCityOrder = [&] { return order; };
    ToRunning();
    // Order and position agree only up to 4. Order 5 has no skyline of its own and shows Station,
    // at position 0, and order 6 shows Wall, at position 5.
    const struct {
        int order, shown;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 0}, {6, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        order = c.order;
        // Placed before the state's step moves the runner on in the same frame.
        const float zBefore = runner->RunnerTransform().position().z;
        Frames(1);
        for (size_t i = 0; i < kids.size(); ++i)
            EXPECT_EQ(kids[i]->activeSelf(), static_cast<int>(i) == c.shown) << i;
        if (c.order == 4) {
            EXPECT_FALSE(down->activeSelf());
            EXPECT_TRUE(up->activeSelf());  // the relic city seen from above
        }
        EXPECT_NEAR(bg->transform().position().z, zBefore + 900, 1e-3f);
    }
    // An unknown order changes no background; a request applies the table again.
    order = 9;
    Frames(1);
    EXPECT_TRUE(kids[5]->activeSelf());
    // Wall was left on by the last case. It is switched off by hand here, and the request is then
    // made while the order is still unknown.
    kids[5]->SetActive(false);
    game->forceChangeScreenBg = true;
    Frames(1);
    // The request is used up in the frame that handles it, even though order 9 has no row in the
    // table.
    EXPECT_FALSE(game->forceChangeScreenBg);
    order = 3;
    Frames(1);
    EXPECT_TRUE(kids[3]->activeSelf());
}

// ---------------------------------------------------------------- tunnel zones

class TunnelTest : public RunTest {
protected:
    // Both colliders carry the Player tag, so the tag alone cannot tell them apart. They differ in
    // object name, in shape and in whether they hang under the runner.
    void BuildScene() override {
        RunTest::BuildScene();
        engine::GameObject* capsule = world.CreateObject("ColliderPlayerCharacter",
                                                         &runner->transform());
        capsule->SetTag("Player");
        runnerCollider = capsule->AddComponent<engine::CapsuleCollider>();
        runnerCollider->isTrigger = true;
        engine::GameObject* other = world.CreateObject("Coin");
        other->SetTag("Player");
        otherCollider = other->AddComponent<engine::BoxCollider>();
    }
    // A zone from z0 to z1 whose markers stand at those z (heights y0 and y1); the fade marker at
    // `fadeZ`.
    Tunnel* Zone(TunnelType type, float z0, float z1, float y0, float y1, float fadeZ) {
        engine::GameObject* o = world.CreateObject("Zone");
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // The zone's object is not moved, so the box is placed by its centre: a zone from 40 to
        // 100 is centred at 70 and is 60 long.
        box->center = {0, 0, (z0 + z1) / 2};
        box->size = {90, 30, z1 - z0};
        const auto mark = [&](const char* name, float y, float z) {
            engine::GameObject* m = world.CreateObject(name, &o->transform());
            m->transform().SetPosition({0, y, z});
            return engine::Ref<engine::Transform>(&m->transform());
        };
        // The component is added while the object is inactive, so that its type and markers are
        // set before it wakes. The zone measures itself on activation: callers read its length
        // straight after this method, with no frame in between.
        o->SetActive(false);
        auto* t = o->AddComponent<Tunnel>();
        t->type = type;
        t->start = mark("Start", y0, z0);
        t->end = mark("End", y1, z1);
        t->fadeInOut = mark("Fade", y1, fadeZ);
        o->SetActive(true);
        return t;
    }
    engine::CapsuleCollider* runnerCollider = nullptr;
    engine::BoxCollider* otherCollider = nullptr;
};

TEST_F(TunnelTest, AZoneMeasuresItsLengthAndSlopeFromItsMarkers) {
    // The slope is the height difference over the length, (-10 - 0) / 60. GetYFromZ takes the
    // distance from the start marker, not a world z: 30 into the zone gives 0 - 30 / 6 = -5,
    // although world z 30 lies before the zone. GetDeltaY gives only the change in height, -1 over
    // 6.
    Tunnel* down = Zone(TunnelType::Downstair, 40, 100, 0, -10, 100);
    EXPECT_FLOAT_EQ(down->tunnelLength, 60);
    EXPECT_FLOAT_EQ(down->slope, -10.0f / 60);
    EXPECT_FLOAT_EQ(down->GetYFromZ(30), -5);
    EXPECT_FLOAT_EQ(down->GetYFromZ(60), -10);
    EXPECT_FLOAT_EQ(down->GetDeltaY(6), -1);
    EXPECT_FLOAT_EQ(down->GetEndY(), -10);
}

TEST_F(TunnelTest, OnlyTheRunnersCapsuleCountsAndNotWhileTheJetPackFlies) {
    ToRunning();
    Tunnel* t = Zone(TunnelType::Tunnel, 0, 100, 0, 0, 0);
    // The trigger handlers are called directly, so the outcome depends on the collider passed in
    // and the hook, not on where the objects stand.
    t->OnTriggerEnter(*otherCollider);
    EXPECT_FALSE(t->inTunnel);
    bool flying = true;
    CharacterHooks::flypackActive = [&] { return flying; };
    t->OnTriggerEnter(*runnerCollider);
    EXPECT_FALSE(t->inTunnel);
    flying = false;
    t->OnTriggerEnter(*runnerCollider);
    EXPECT_TRUE(t->inTunnel);
    EXPECT_FLOAT_EQ(running->tunnelTotalDistance, 100);
    t->OnTriggerExit(*runnerCollider);
    EXPECT_FALSE(t->inTunnel);
    // The hook refers to the local `flying`, so it must be emptied before this test returns.
    CharacterHooks::flypackActive = {};
}

TEST_F(TunnelTest, EachTypeAnnouncesItsSectionToTheRunningState) {
    ToRunning();
    const struct {
        TunnelType type;
        bool inStairAfterEntry, inTunnelAfterExit;
        float announcedLength;
    } cases[] = {
        {TunnelType::Tunnel, false, false, 60},
        {TunnelType::Downstair, true, false, 60},
        {TunnelType::Upstair, true, false, 60},
        {TunnelType::StartTunnel, false, true, 180},  // whatever its size; its exit leaves it set
        {TunnelType::None, false, false, -1},
        {TunnelType::EndTunnel, false, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type));
        // No zone has a negative length, so a -1 that is still there after the entry shows that
        // the type announced nothing.
        running->tunnelTotalDistance = -1;
        running->inStair = false;
        Tunnel* t = Zone(c.type, 40, 100, 0, -10, 100);
        t->OnTriggerEnter(*runnerCollider);
        EXPECT_EQ(running->inStair, c.inStairAfterEntry);
        EXPECT_FLOAT_EQ(running->tunnelTotalDistance, c.announcedLength);
        t->OnTriggerExit(*runnerCollider);
        EXPECT_EQ(t->inTunnel, c.inTunnelAfterExit);
        // Holds for every type: a stair's exit clears the flag its entry set, and the other types
        // never set it.
        EXPECT_FALSE(running->inStair);
    }
}

TEST_F(TunnelTest, TheSkyFadesEveryFifthFrameAndEndsAtItsEndRate) {
    EXPECT_FLOAT_EQ(Tunnel::FadeRate(1, 0.5f, 0), 1);
    EXPECT_FLOAT_EQ(Tunnel::FadeRate(1, 0.5f, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Tunnel::FadeRate(1, 0.5f, 2), 0.5f);
    // The fade is eased by 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, so the rate is
    // about 0.578, where a straight line would give 0.625. The halfway check above cannot tell the
    // two apart, as both give 0.75 there. A time past 1 is held at the end rate.
    EXPECT_FLOAT_EQ(Tunnel::FadeRate(0.5f, 1, 0.25f), 0.5f + 0.5f * 0.15625f);
}

}  // namespace
}  // namespace runtest
