// The real-time tracker, the routine host and the designer-attached timing components.
#include <gtest/gtest.h>

#include <string>

#include "../../bench/AllocationCount.h"
#include "core/CoreComponents.h"
#include "core/CoroutineC.h"
#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "core/RealTimeTracker.h"
#include "core/TimedObjects.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

namespace {

// Sums of such frames reach 0.5 and 0.75 exactly, so a delay falls due in a known frame.
constexpr double kFrame = 0.25;  // exact in binary

class TimingServicesTest : public testsupport::WorldTest {
protected:
    // The templates below name a component by its type text, so the types are registered before a
    // test builds one.
    void SetUp() override { core::RegisterCoreComponents(); }
};

// ---- RealTimeTracker ----

struct StallCase {
    const char* name;
    double frameSeconds;
    float timeScale;
    float expectedDelta;
};

class RealTimeTrackerStallTest : public TimingServicesTest,
                                 public ::testing::WithParamInterface<StallCase> {};

// With a time scale of 0 a frame of 0.5 s must still give 0.5, so the delta can't come from scaled
// game time. A frame of 3 s gives 1.
TEST_P(RealTimeTrackerStallTest, TheDeltaIsRealTimeClampedToOneSecond) {
    const StallCase& c = GetParam();
    world.SetTimeScale(c.timeScale);
    EXPECT_EQ(RealTimeTracker::deltaTime(), 0.0f) << "0 before its first update";
    // An ordinary frame first, so the delta checked below spans just the one Step that follows.
    Frames(1, kFrame);
    world.Step(c.frameSeconds);
    EXPECT_FLOAT_EQ(RealTimeTracker::deltaTime(), c.expectedDelta);
    // Only the delta is clamped: after the stall the time still matches the full real time of the
    // world.
    EXPECT_FLOAT_EQ(RealTimeTracker::time(), static_cast<float>(world.time().realtimeSinceStartup));
}

INSTANTIATE_TEST_SUITE_P(Cases, RealTimeTrackerStallTest,
                         ::testing::Values(StallCase{"quarter_second", 0.25, 1.0f, 0.25f},
                                           StallCase{"paused_game", 0.5, 0.0f, 0.5f},
                                           StallCase{"three_second_stall", 3.0, 1.0f, 1.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TimingServicesTest, TheTrackerTimeIsTheLastUpdateNotALiveReading) {
    Frames(2, kFrame);
    // The call is made for its effect: it creates the tracker object that is looked up next.
    RealTimeTracker::time();  // created now, at 0.5 s
    engine::GameObject* go = world.Find("_RealTimeTracker");
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->scene()->persistent);
    // The clock now stands at 2.5 s, but the tracker keeps the 0.5 s it read when it was made.
    world.manualClock().Advance(2.0);  // time passes, no frame runs
    EXPECT_FLOAT_EQ(RealTimeTracker::time(), 0.5f);
}

// ---- CoroutineC ----

engine::Routine CountFrames(int* n) {
    // Counts once when started and once for each resume, and never finishes by itself. It writes
    // through n each time, so the int must live as long as frames are run.
    for (;;) {
        ++*n;
        co_await engine::NextFrame();
    }
}

TEST_F(TimingServicesTest, CoroutineCKeepsARoutineGoingAfterItsStarterIsGone) {
    engine::GameObject* pickup = world.CreateObject("magnet");
    int steps = 0;
    CoroutineC::StartCoroutineC(CountFrames(&steps));
    // The routine belongs to the shared host and not to this object, so destroying it changes
    // nothing.
    world.Destroy(pickup);
    Frames(3, kFrame);
    // One step runs inside StartCoroutineC, up to the first wait, and three more come with the
    // three frames.
    EXPECT_EQ(steps, 4);
}

TEST_F(TimingServicesTest, CoroutineCIsRemadeAfterItWasDestroyed) {
    CoroutineC* first = CoroutineC::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CoroutineC::Instance(), first);
    EXPECT_FALSE(first->gameObject().scene()->persistent) << "it belongs to the scene";

    // The object is only marked here and goes away in a later frame, which leaves a gap where the
    // old host still exists but must not be handed out.
    world.Destroy(&first->gameObject());
    CoroutineC* during = CoroutineC::Instance();  // the old one is going: a new one now
    EXPECT_NE(during, first);
    // Completes the destruction of the first host. The replacement must remain the current
    // instance afterwards, as the last line checks.
    Frames(1);
    int steps = 0;
    EXPECT_TRUE(CoroutineC::StartCoroutineC(CountFrames(&steps)).IsRunning());
    EXPECT_EQ(CoroutineC::Instance(), during);
}

// ---- DestorySelf ----

TEST_F(TimingServicesTest, DestorySelfDestroysItsObjectAfterItsTime) {
    engine::GameObject* go = world.CreateObject("spark");
    go->AddComponent<DestorySelf>()->destorySelfTime = 0.5f;
    // The handle turns false when the object is destroyed, so it can be tested where the raw
    // pointer could not.
    engine::Ref<engine::GameObject> ref(go);
    Frames(2, kFrame);  // starts in the first frame, so 0.25 s have counted
    EXPECT_TRUE(ref);
    // The third frame brings the counted time to the 0.5 s limit.
    Frames(1, kFrame);
    EXPECT_FALSE(ref);
}

// ---- DelayGameobjectSetActive ----

class DelayGameobjectSetActiveTest : public TimingServicesTest {
protected:
    // A root with the component and two children, built from a template so the editor
    // references resolve as in a scene.
    void SetUp() override {
        TimingServicesTest::SetUp();
        // Glow starts active and Label inactive, each the opposite of its default, so applying the
        // defaults can be seen. The second entry has no object and must be logged without stopping
        // the third.
        engine::Json tree = engine::ParseJson(R"({"name": "Root",
            "components": [{"type": "DelayGameobjectSetActive", "fields": {"gameobjectlist": [
                {"_gameobject": "Glow", "delayTime": 0.5, "isActive": true,
                 "default_isActive": false},
                {"delayTime": 0.25, "isActive": true},
                {"_gameobject": "Label", "delayTime": 0, "isActive": false,
                 "default_isActive": true}]}}],
            "children": [{"name": "Glow"}, {"name": "Label", "active": false}]})",
                                              "test tree")
                                .value();
        // Build leaves the tree inactive; each test calls ActivateBuiltTree itself, and the delays
        // count from there.
        root = engine::Templates::Build(tree, nullptr, "test tree");
        ASSERT_NE(root, nullptr);
        glow = &root->transform().Find("Glow")->gameObject();
        label = &root->transform().Find("Label")->gameObject();
    }
    engine::GameObject* root = nullptr;
    engine::GameObject* glow = nullptr;
    engine::GameObject* label = nullptr;
};

TEST_F(DelayGameobjectSetActiveTest, SetsTheDefaultsAtOnceThenSwitchesAfterEachDelay) {
    // The flag is static, so its old value is put back once the log has been checked.
    bool saved = GlobalInit::showDebugUnEditor;
    GlobalInit::showDebugUnEditor = true;
    engine::LogCapture capture;
    world.ActivateBuiltTree(root);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_FALSE(label->activeSelf()) << "a zero delay switches at once, after the defaults";
    EXPECT_TRUE(capture.Contains("an entry has no object"));
    GlobalInit::showDebugUnEditor = saved;

    // At 0.25 s the delay of 0.5 s is still running; the next frame reaches it.
    Frames(1, kFrame);
    EXPECT_FALSE(glow->activeSelf());
    Frames(1, kFrame);
    EXPECT_TRUE(glow->activeSelf());
}

TEST_F(DelayGameobjectSetActiveTest, EnablingTwiceSchedulesTheSwitchesTwice) {
    world.ActivateBuiltTree(root);
    auto* c = root->GetComponent<DelayGameobjectSetActive>();
    Frames(1, kFrame);
    c->SetEnabled(false);  // the pending switch stays scheduled on the shared host
    c->SetEnabled(true);   // at 0.25 s: a second switch, due at 0.75 s
    Frames(1, kFrame);
    EXPECT_TRUE(glow->activeSelf()) << "the first switch, at 0.5 s";
    // Switched off by hand, so that only the second scheduled switch can turn it on again.
    glow->SetActive(false);
    Frames(1, kFrame);
    EXPECT_TRUE(glow->activeSelf()) << "the second switch, at 0.75 s";
}

TEST_F(TimingServicesTest, AnEffectShownAgainSchedulesItsSwitchesWithoutAllocating) {
    // Flash gives no default_isActive and is expected to start inactive. Trail starts active and
    // is switched off at 0.5 s.
    engine::Json tree = engine::ParseJson(R"({"name": "Effect",
        "components": [{"type": "DelayGameobjectSetActive", "fields": {"gameobjectlist": [
            {"_gameobject": "Flash", "delayTime": 0.25, "isActive": true},
            {"_gameobject": "Trail", "delayTime": 0.5, "isActive": false,
             "default_isActive": true}]}}],
        "children": [{"name": "Flash"}, {"name": "Trail"}]})",
                                          "effect tree")
                            .value();
    engine::GameObject* effect = engine::Templates::Build(tree, nullptr, "effect tree");
    ASSERT_NE(effect, nullptr);
    engine::GameObject* flash = &effect->transform().Find("Flash")->gameObject();
    engine::GameObject* trail = &effect->transform().Find("Trail")->gameObject();
    const long long first = bench::allocations.load();
    world.ActivateBuiltTree(effect);
    // Three frames make 0.75 s, past the longest delay, so no switch of the first showing is left
    // to fall into the counted part.
    Frames(3, kFrame);  // the first showing makes the host and gives its list room
    const long long firstMade = bench::allocations.load() - first;
    const long long before = bench::allocations.load();
    for (int shown = 0; shown < 3; ++shown) {
        // The switches are scheduled on enabling, so hiding and showing the effect starts a new
        // round. Two frames cover both delays, and each round ends with nothing pending.
        effect->SetActive(false);
        effect->SetActive(true);
        EXPECT_FALSE(flash->activeSelf());
        EXPECT_TRUE(trail->activeSelf());
        Frames(1, kFrame);
        EXPECT_TRUE(flash->activeSelf());
        EXPECT_TRUE(trail->activeSelf());
        Frames(1, kFrame);
        EXPECT_FALSE(trail->activeSelf());
    }
    const long long made = bench::allocations.load() - before;
#if GAME_COUNTS_ALLOCATIONS
    // The first showing must allocate; this proves that the counter works and gives the zero below
    // its meaning.
    EXPECT_GT(firstMade, 0);
    EXPECT_EQ(made, 0) << "each switch's object handle and state fit in the delayed call";
#else
    (void)firstMade;
    (void)made;
#endif
}

TEST_F(DelayGameobjectSetActiveTest, ATargetDestroyedBeforeItsSwitchIsLeftAlone) {
    world.ActivateBuiltTree(root);
    // The switch for this object is due at 0.5 s and is still scheduled. The three frames run past
    // that time, so it fires with its target gone.
    world.Destroy(glow);
    Frames(3, kFrame);
    EXPECT_EQ(root->transform().Find("Glow"), nullptr);
}

}  // namespace
