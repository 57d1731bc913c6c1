// The per-call frame lists and the caches behind them: who is called when a component is enabled,
// disabled, destroyed or added during a per-frame call; cached active flags through a parent's
// deactivation and a reparenting; cached world poses, mesh bounds and renderer bounds following a
// parent's move; visibility worked out only when read.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

namespace {

// Listed in the order a frame makes the calls, which is also the order of the entries in the
// expected lists below.
enum class Phase { Fixed, Update, Late };
// The result serves twice: as the suffix of a log entry and as a generated test name, so it must
// stay letters and digits only.
const char* PhaseName(Phase p) {
    return p == Phase::Fixed ? "Fixed" : p == Phase::Update ? "Update" : "Late";
}

// Records its per-frame calls; may run an action in one of them.
struct Probe : engine::Component {
    std::string label;
    // Null records nothing. The Probe does not own the vector, so the vector has to exist for as
    // long as the Probe may be called.
    std::vector<std::string>* log = nullptr;
    std::function<void(Phase)> act;
    // Logs first and acts second, so a probe's own entry, such as "actor.Update", comes before
    // anything its action causes.
    void Record(Phase p) {
        if (log) log->push_back(label + "." + PhaseName(p));
        // Runs inside the per-frame call, so whatever the action changes happens while the world
        // is still part way through that pass.
        if (act) act(p);
    }
    void FixedUpdate() override { Record(Phase::Fixed); }
    void Update() override { Record(Phase::Update); }
    void LateUpdate() override { Record(Phase::Late); }
};

// Overrides a single call and counts it, so a test can check both the type's call mask and that a
// wider mask does not add to the count.
struct OnlyLate : engine::Component {
    int calls = 0;
    void LateUpdate() override { ++calls; }
};
struct Quiet : engine::Component {
    int value = 0;
};
// Adds an override below a base that has none, so its calls must be worked out from the derived
// type and not from Quiet.
struct QuietDerived : Quiet {
    void Update() override { ++value; }
};

// 0.25 is exact in both float and double, so the cast in SetUp loses nothing and no remainder
// builds up from frame to frame that could add or drop a fixed step.
constexpr double kStep = 0.25;  // one fixed step per frame

class FrameListsTest : public testsupport::WorldTest {
protected:
    void SetUp() override { world.SetFixedDeltaTime(static_cast<float>(kStep)); }
    // Gives each probe an object of its own, so deactivating or destroying that object touches no
    // other probe. The order of the MakeProbe calls is the wake order the tests rely on. The
    // pointer is good until the object is destroyed.
    Probe* MakeProbe(const char* label) {
        auto* p = world.CreateObject(label)->AddComponent<Probe>();
        p->label = label;
        p->log = &log;
        return p;
    }
    // The calls `label` got in the log.
    std::vector<std::string> CallsOf(const std::string& label) const {
        std::vector<std::string> out;
        // rfind with position 0 is a prefix test. The dot is part of the prefix, so label "a" does
        // not pick up entries of "ab", and "target.Fixed" is cut to "Fixed".
        for (const auto& s : log)
            if (s.rfind(label + ".", 0) == 0) out.push_back(s.substr(label.size() + 1));
        return out;
    }
    std::vector<std::string> log;
};

// The mask comes from the type alone: no component is created and no world is needed. A type that
// overrides nothing gives 0.
TEST(FrameCallsTest, ATypeIsCalledOnlyForTheCallsItOverrides) {
    EXPECT_EQ(engine::FrameCallsOf<Quiet>(), 0);
    EXPECT_EQ(engine::FrameCallsOf<OnlyLate>(), engine::kLateUpdateCall);
    EXPECT_EQ(engine::FrameCallsOf<QuietDerived>(), engine::kUpdateCall);
    EXPECT_EQ(engine::FrameCallsOf<Probe>(), engine::kAllFrameCalls);
    EXPECT_EQ(engine::FrameCallsOf<engine::Transform>(), 0);
    EXPECT_EQ(engine::FrameCallsOf<engine::MeshRenderer>(), 0);
}

// Three ways to add a component: by registered name, by type, and as a finished object through
// Attach. The first two know the concrete type and set its exact mask; Attach falls back to all
// the calls.
TEST(FrameCallsTest, TheRegistryAndAddComponentSetTheCallsAndAnythingElseGetsThemAll) {
    engine::World world;
    engine::ComponentRegistry::Register<OnlyLate>("test.OnlyLate");
    engine::GameObject* go = world.CreateObject("o");
    auto* byName = go->AddComponent("test.OnlyLate");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->frameCalls(), engine::kLateUpdateCall);
    EXPECT_EQ(go->AddComponent<Quiet>()->frameCalls(), 0);
    auto* attached = go->Attach(std::make_unique<OnlyLate>());
    EXPECT_EQ(attached->frameCalls(), engine::kAllFrameCalls) << "unknown type: every call";
    // The attached component also receives the calls it does not override, but those do not touch
    // its counter, so two steps leave both counters at 2.
    world.Step();
    world.Step();
    // The cast holds because this name was registered for OnlyLate above and the result was
    // checked against null.
    EXPECT_EQ(static_cast<OnlyLate*>(byName)->calls, 2);
    EXPECT_EQ(static_cast<OnlyLate*>(attached)->calls, 2);
}

// What one component does to another during a per-frame call, and which calls the other then
// gets in that frame.
enum class Change { Disable, Enable, Destroy, DeactivateObject, ActivateObject };
struct ChangeCase {
    // Becomes the suffix of the generated test name, which googletest limits to letters, digits
    // and underscores.
    const char* name;
    // The actor's call in which it makes the change.
    Phase during;
    Change change;
    bool targetEarlier;                 // the target woke before the actor
    std::vector<std::string> expected;  // the target's calls in that frame
};

class FrameListChangeTest : public FrameListsTest,
                            public ::testing::WithParamInterface<ChangeCase> {};

// The yardstick is a plain walk in wake order that looks at a component's state when its turn
// comes. A change therefore counts from the target's next turn: turns already taken stand, turns
// still ahead follow the new state.
TEST_P(FrameListChangeTest, TheTargetIsCalledAsAWalkOverEveryComponentWouldCallIt) {
    const ChangeCase& c = GetParam();
    Probe* target = nullptr;
    Probe* actor = nullptr;
    // Creation order decides who wakes first, and so whether the target's turn in a pass comes
    // before or after the actor's.
    if (c.targetEarlier) {
        target = MakeProbe("target");
        actor = MakeProbe("actor");
    } else {
        actor = MakeProbe("actor");
        target = MakeProbe("target");
    }
    Frames(2, kStep);  // both started
    // Switched off only after the two frames, so the target has already started. Switching it back
    // on can then take effect within the same frame, unlike a newly added component, which has to
    // wait for the next one.
    if (c.change == Change::Enable) target->SetEnabled(false);
    if (c.change == Change::ActivateObject) target->gameObject().SetActive(false);
    log.clear();
    bool done = false;
    // The closure holds references to locals of this test body, so the world must not be stepped
    // after the body returns.
    actor->act = [&](Phase p) {
        if (done || p != c.during) return;
        done = true;
        switch (c.change) {
            case Change::Disable:
                target->SetEnabled(false);
                break;
            case Change::Enable:
                target->SetEnabled(true);
                break;
            case Change::Destroy:
                // From here on the target pointer may not be used; the checks below read only the
                // strings in the log.
                world.Destroy(&target->gameObject());
                break;
            case Change::DeactivateObject:
                target->gameObject().SetActive(false);
                break;
            case Change::ActivateObject:
                target->gameObject().SetActive(true);
                break;
        }
    };
    world.Step(kStep);
    EXPECT_EQ(CallsOf("target"), c.expected);
    // The actor never changes itself, so whatever it does to the target must not cost it a call or
    // give it one twice.
    EXPECT_EQ(CallsOf("actor"), (std::vector<std::string>{"Fixed", "Update", "Late"}));
}

using V = std::vector<std::string>;
// Example: enabling in Update. A later target has missed Fixed, but its Update turn is still
// ahead, so it gets Update and Late. An earlier target's Update turn has passed, so it gets Late
// alone. Enabling an earlier target in Late leaves no turn at all, hence the empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameListChangeTest,
    ::testing::Values(
        ChangeCase{"disable_later_in_fixed", Phase::Fixed, Change::Disable, false, V{}},
        ChangeCase{"disable_later_in_update", Phase::Update, Change::Disable, false, V{"Fixed"}},
        ChangeCase{"disable_later_in_late", Phase::Late, Change::Disable, false,
                   V{"Fixed", "Update"}},
        ChangeCase{"disable_earlier_in_update", Phase::Update, Change::Disable, true,
                   V{"Fixed", "Update"}},
        ChangeCase{"enable_later_in_fixed", Phase::Fixed, Change::Enable, false,
                   V{"Fixed", "Update", "Late"}},
        ChangeCase{"enable_later_in_update", Phase::Update, Change::Enable, false,
                   V{"Update", "Late"}},
        ChangeCase{"enable_earlier_in_update", Phase::Update, Change::Enable, true, V{"Late"}},
        ChangeCase{"enable_earlier_in_late", Phase::Late, Change::Enable, true, V{}},
        ChangeCase{"destroy_later_in_fixed", Phase::Fixed, Change::Destroy, false, V{}},
        ChangeCase{"destroy_later_in_update", Phase::Update, Change::Destroy, false, V{"Fixed"}},
        ChangeCase{"destroy_earlier_in_late", Phase::Late, Change::Destroy, true,
                   V{"Fixed", "Update", "Late"}},
        ChangeCase{"deactivate_later_in_update", Phase::Update, Change::DeactivateObject, false,
                   V{"Fixed"}},
        ChangeCase{"activate_later_in_fixed", Phase::Fixed, Change::ActivateObject, false,
                   V{"Fixed", "Update", "Late"}},
        ChangeCase{"activate_earlier_in_update", Phase::Update, Change::ActivateObject, true,
                   V{"Late"}}),
    [](const auto& p) { return std::string(p.param.name); });

class FrameListAddTest : public FrameListsTest, public ::testing::WithParamInterface<Phase> {};

// The parameter is the call in which the actor adds the new component, so the rule is checked with
// two, one and no passes of the frame still to come.
TEST_P(FrameListAddTest, AComponentAddedDuringACallStartsAndIsCalledFromTheNextFrame) {
    Probe* actor = MakeProbe("actor");
    Frames(2, kStep);
    log.clear();
    bool done = false;
    actor->act = [&](Phase p) {
        if (done || p != GetParam()) return;
        done = true;
        auto* added = world.CreateObject("added")->AddComponent<Probe>();
        // Set after AddComponent has returned; a call made inside it would go unlogged, because
        // log is still null then.
        added->label = "added";
        added->log = &log;
    };
    world.Step(kStep);
    // Empty even when the component was added in Fixed with Update and Late still ahead: it has to
    // start first, and that waits for the next frame.
    EXPECT_TRUE(CallsOf("added").empty());
    log.clear();
    world.Step(kStep);
    // The frame in which it starts already gives it the full set, Fixed included.
    EXPECT_EQ(CallsOf("added"), (V{"Fixed", "Update", "Late"}));
}

INSTANTIATE_TEST_SUITE_P(Phases, FrameListAddTest,
                         ::testing::Values(Phase::Fixed, Phase::Update, Phase::Late),
                         [](const auto& p) { return std::string(PhaseName(p.param)); });

// a leaves by being disabled and c by its object's deactivation, so both ways out of the lists and
// back are covered, with b staying in throughout.
TEST_F(FrameListsTest, OrderStaysTheWakeOrderAfterComponentsLeaveAndRejoin) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    Probe* c = MakeProbe("c");
    Frames(1, kStep);
    a->SetEnabled(false);
    c->gameObject().SetActive(false);
    // A whole frame passes without a and c, so what follows is a real return to the lists and not
    // a change undone before a pass could notice it.
    Frames(1, kStep);
    // c returns before a. Adding returning components at the end would give b, c, a; the expected
    // log still has a, b, c in each pass.
    c->gameObject().SetActive(true);
    a->SetEnabled(true);
    (void)b;
    log.clear();
    world.Step(kStep);
    EXPECT_EQ(log, (V{"a.Fixed", "b.Fixed", "c.Fixed", "a.Update", "b.Update", "c.Update", "a.Late",
                      "b.Late", "c.Late"}));
}

// ---------------------------------------------------------------- active flags

struct EnableCounter : engine::Component {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// The tree is parent > child > grandchild, and parent > sleeper > underSleeper. The second branch
// holds an object that is inactive by its own flag, at which a reactivation from above has to
// stop.
TEST_F(FrameListsTest, AParentsDeactivationAndReactivationReachEveryChildsCachedFlag) {
    engine::GameObject* parent = world.CreateObject("parent");
    engine::GameObject* child = world.CreateObject("child", &parent->transform());
    engine::GameObject* grandchild = world.CreateObject("grandchild", &child->transform());
    engine::GameObject* sleeper = world.CreateObject("sleeper", &parent->transform());
    engine::GameObject* underSleeper = world.CreateObject("underSleeper", &sleeper->transform());
    // Done before the counters are added, so the one under sleeper starts out inactive and gets no
    // OnEnable, while the one on grandchild is enabled as soon as it is added.
    sleeper->SetActive(false);
    auto* gc = grandchild->AddComponent<EnableCounter>();
    auto* us = underSleeper->AddComponent<EnableCounter>();
    EXPECT_FALSE(underSleeper->activeInHierarchy());

    parent->SetActive(false);
    for (engine::GameObject* go : {parent, child, grandchild, sleeper, underSleeper})
        EXPECT_FALSE(go->activeInHierarchy()) << go->name();
    EXPECT_FALSE(gc->isActiveAndEnabled());
    // Exactly one OnDisable, although the change came from two levels up.
    EXPECT_EQ(gc->disables, 1);

    parent->SetActive(true);
    for (engine::GameObject* go : {parent, child, grandchild})
        EXPECT_TRUE(go->activeInHierarchy()) << go->name();
    EXPECT_FALSE(sleeper->activeInHierarchy()) << "inactive itself: stays inactive";
    EXPECT_FALSE(underSleeper->activeInHierarchy());
    EXPECT_FALSE(sleeper->activeSelf());
    EXPECT_TRUE(gc->isActiveAndEnabled());
    // One OnEnable from being added to an active object and one from the parent's reactivation.
    EXPECT_EQ(gc->enables, 2);
    EXPECT_EQ(us->enables, 0);

    // With the parent active again, sleeper's own flag was the last thing holding underSleeper
    // back, so its counter now gets its first OnEnable.
    sleeper->SetActive(true);
    EXPECT_TRUE(underSleeper->activeInHierarchy());
    EXPECT_EQ(us->enables, 1);
}

// The item moves between an inactive and an active parent, with the checks made on a leaf below
// it, so the change has to travel past the object that was moved. The leaf has no offset of its
// own.
TEST_F(FrameListsTest, ReparentingMovesTheActiveFlagAndThePose) {
    engine::GameObject* off = world.CreateObject("off");
    off->SetActive(false);
    off->transform().SetLocalPosition({10, 0, 0});
    engine::GameObject* on = world.CreateObject("on");
    on->transform().SetLocalPosition({0, 5, 0});
    engine::GameObject* item = world.CreateObject("item", &off->transform());
    engine::GameObject* leaf = world.CreateObject("leaf", &item->transform());
    item->transform().SetLocalPosition({1, 0, 0});
    auto* counter = leaf->AddComponent<EnableCounter>();
    EXPECT_FALSE(leaf->activeInHierarchy());
    // 10 from off plus 1 from item. Reading it here also fills the cached pose that the
    // reparenting has to replace.
    EXPECT_EQ(leaf->transform().position(), (engine::Vector3{11, 0, 0}));

    // Without the second argument the local position is kept, so the world position changes: (0,
    // 5, 0) + (1, 0, 0) = (1, 5, 0).
    item->transform().SetParent(&on->transform());
    EXPECT_TRUE(item->activeInHierarchy());
    EXPECT_TRUE(leaf->activeInHierarchy());
    EXPECT_EQ(counter->enables, 1);
    EXPECT_EQ(leaf->transform().position(), (engine::Vector3{1, 5, 0}));

    // With true the local position is worked out anew: world (1, 5, 0) less the parent's (10, 0,
    // 0) gives (-9, 5, 0). The active flag still follows the new parent.
    item->transform().SetParent(&off->transform(), true);  // keeps the world pose
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_EQ(counter->disables, 1);
    EXPECT_EQ(leaf->transform().position(), (engine::Vector3{1, 5, 0}));
    EXPECT_EQ(item->transform().localPosition(), (engine::Vector3{-9, 5, 0}));
}

// ---------------------------------------------------------------- poses and bounds

TEST_F(FrameListsTest, AParentsMoveReachesTheCachedPoseAndTheRendererBounds) {
    // The coin is two levels below track, and piece in between is not touched later, so a move of
    // track must reach it through an object that has not itself been moved.
    engine::GameObject* track = world.CreateObject("track");
    engine::GameObject* piece = world.CreateObject("piece", &track->transform());
    engine::GameObject* coin = world.CreateObject("coin", &piece->transform());
    piece->transform().SetLocalPosition({2, 0, 0});
    auto* r = coin->AddComponent<engine::MeshRenderer>();  // a 1 x 1 x 1 box
    EXPECT_EQ(coin->transform().position(), (engine::Vector3{2, 0, 0}));
    // Read before the move so that the renderer's bounds are cached; otherwise the later checks
    // could pass without anything having been refreshed.
    EXPECT_EQ(r->bounds().center, (engine::Vector3{2, 0, 0}));
    uint32_t version = coin->transform().worldVersion();
    EXPECT_EQ(coin->transform().worldVersion(), version) << "no move, no recompute";

    track->transform().SetLocalPosition({0, 0, -4});
    EXPECT_EQ(coin->transform().position(), (engine::Vector3{2, 0, -4}));
    // Compared for difference only; by how much the version advances is not part of the rule.
    EXPECT_NE(coin->transform().worldVersion(), version);
    EXPECT_EQ(r->bounds().center, (engine::Vector3{2, 0, -4}));
    EXPECT_EQ(r->bounds().extents, (engine::Vector3{0.5f, 0.5f, 0.5f}));

    // Two changes with no read between them. Piece's offset of 2 doubles to 4, the half size 0.5
    // becomes 1, and the local point 0.5 lands at 4 + 0.5 * 2 = 5.
    track->transform().SetLocalScale({2, 2, 2});
    track->transform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(coin->transform().position(), (engine::Vector3{4, 0, 0}));
    EXPECT_EQ(r->bounds().extents, (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(coin->transform().TransformPoint({0.5f, 0, 0}), (engine::Vector3{5, 0, 0}));

    // A mesh filter added later is seen; its mesh's bounds follow.
    auto* filter = coin->AddComponent<engine::MeshFilter>();
    auto mesh = std::make_shared<engine::Mesh>();
    // The half size is (0.5, 1, 1.5); the scale of 2 inherited from track makes it (1, 2, 3).
    mesh->vertices = {{0, 0, 0}, {1, 2, 3}};
    filter->SetMesh(mesh);
    EXPECT_EQ(r->bounds().extents, (engine::Vector3{1, 2, 3}));
}

// The cached bounds notice a changed number of vertices but not a changed value, so code that
// edits vertices in place has to call RecalculateBounds itself.
TEST(MeshBoundsTest, AreKeptUntilTheVerticesChange) {
    engine::Mesh m;
    m.vertices = {{0, 0, 0}, {2, 2, 2}};
    EXPECT_EQ(m.bounds().center, (engine::Vector3{1, 1, 1}));
    m.vertices.push_back({4, 0, 0});  // resized: seen
    EXPECT_EQ(m.bounds().max(), (engine::Vector3{4, 2, 2}));
    m.vertices[0] = {-4, 0, 0};  // edited in place: kept until told
    EXPECT_EQ(m.bounds().min().x, 0);
    m.RecalculateBounds();
    EXPECT_EQ(m.bounds().min().x, -4);
    // No vertices give zero extents, not a box turned inside out by a minimum and maximum that
    // were never set.
    engine::Mesh empty;
    EXPECT_EQ(empty.bounds().extents, (engine::Vector3{0, 0, 0}));
}

// ---------------------------------------------------------------- visibility

class VisibilityTest : public FrameListsTest {
protected:
    // The camera stands at z = -10 and sees a box at the origin; a box at z = -50 is behind it.
    // The tests switch visibility by moving between these two places.
    void SetUp() override {
        // The fixed step is set there, so it has to be called from this override.
        FrameListsTest::SetUp();
        engine::GameObject* cam = world.CreateObject("cam");
        cam->transform().SetLocalPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
        // Ties the visibility pass to drawing, so the results the tests read are those of the last
        // drawn frame.
        world.onDraw.Add([] { engine::UpdateRendererVisibility(); });
    }
    // The renderer gets no mesh filter, so its bounds are the unit box around the given position.
    engine::MeshRenderer* Box(engine::Vector3 at) {
        engine::GameObject* go = world.CreateObject("box");
        go->transform().SetLocalPosition(at);
        return go->AddComponent<engine::MeshRenderer>();
    }
};

TEST_F(VisibilityTest, ARendererNobodyReadsIsNotTestedUntilItsFirstRead) {
    engine::MeshRenderer* r = Box({0, 0, 0});
    Frames(2, kStep);
    EXPECT_FALSE(r->watched());
    // This read does two things: it works out the answer on the spot and marks the renderer as
    // watched, so that later passes include it.
    EXPECT_TRUE(r->isVisible()) << "the first read finds what the last pass would have";
    EXPECT_TRUE(r->watched());
    r->transform().SetLocalPosition({0, 0, -50});  // behind the camera
    // The renderer is watched now, so a read returns the last pass's result and does not test the
    // new position.
    EXPECT_TRUE(r->isVisible()) << "as of the last drawn frame";
    world.Step(kStep);
    EXPECT_FALSE(r->isVisible());
}

TEST_F(VisibilityTest, AHandlerAddedBeforeTheFirstPassHearsTheFirstVisibleFrame) {
    engine::MeshRenderer* r = Box({0, 0, 0});
    int visible = 0, invisible = 0;
    // A handler counts as interest just as a read does: the pass tests this renderer although
    // isVisible is never called.
    r->onBecameVisible.Add([&] { ++visible; });
    r->onBecameInvisible.Add([&] { ++invisible; });
    world.Step(kStep);
    EXPECT_EQ(visible, 1);
    r->transform().SetLocalPosition({0, 0, -50});
    world.Step(kStep);
    EXPECT_EQ(invisible, 1);
}

TEST_F(VisibilityTest, AHandlerAddedLaterHearsOnlyLaterChanges) {
    engine::MeshRenderer* r = Box({0, 0, 0});
    // These passes run before anyone listens. The handlers must then start from the state the
    // renderer already had, or the next pass would report a change that did not happen.
    Frames(2, kStep);
    int visible = 0, invisible = 0;
    r->onBecameVisible.Add([&] { ++visible; });
    r->onBecameInvisible.Add([&] { ++invisible; });
    world.Step(kStep);
    EXPECT_EQ(visible, 0) << "it was visible all along";
    r->transform().SetLocalPosition({0, 0, -50});
    world.Step(kStep);
    EXPECT_EQ(invisible, 1);
}

TEST_F(VisibilityTest, ADisabledWatchedRendererReadsInvisibleAndRejoinsWhenEnabled) {
    engine::MeshRenderer* r = Box({0, 0, 0});
    world.Step(kStep);
    // The read makes the renderer watched, which the rest of the test needs.
    EXPECT_TRUE(r->isVisible());
    r->SetEnabled(false);
    // No frame has passed since SetEnabled, so a disabled renderer answers false at once and not
    // from the last pass.
    EXPECT_FALSE(r->isVisible());
    world.Step(kStep);
    EXPECT_FALSE(r->isVisible());
    r->SetEnabled(true);
    // The pass of this frame takes the renderer back in; it is still watched from before.
    world.Step(kStep);
    EXPECT_TRUE(r->isVisible());
}

}  // namespace
