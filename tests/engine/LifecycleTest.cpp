// The order of lifecycle calls within a frame, across activation and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "support/WorldFixture.h"

namespace {

// Where Note writes. It is null outside the fixture's tests, and Note then drops the line.
std::vector<std::string>* journal = nullptr;
std::string nextTag = "r";  // the tag a new Recorder takes, so Awake already knows it

class Recorder : public engine::Component {
public:
    std::string tag = nextTag;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("Quit"); }
    // Called by the overrides and, in one test, straight from a routine, so routine steps and
    // lifecycle calls land in one ordered list.
    void Note(const char* what) {
        if (journal != nullptr) journal->push_back(tag + "." + what);
    }
};

// Points the journal at this test's own list and makes a fixed step as long as the usual frame, so
// a Step of 1/60 s holds one FixedUpdate and the expected lists can be exact.
class LifecycleTest : public testsupport::WorldTest {
protected:
    std::vector<std::string> calls;
    void SetUp() override {
        journal = &calls;
        world.SetFixedDeltaTime(1.0f / 60.0f);
    }
    // calls belongs to this derived fixture and dies before the base fixture does. With journal
    // cleared first, a late OnDisable or OnDestroy can't write into a dead vector.
    void TearDown() override { journal = nullptr; }
    // Sets nextTag before AddComponent because on an active object Awake and OnEnable run inside
    // that call. The tag stays set afterwards, so a test that adds a Recorder by hand has to set
    // its own first.
    Recorder* Make(const std::string& name, engine::Transform* parent = nullptr) {
        auto* go = world.CreateObject(name, parent);
        nextTag = name;
        return go->AddComponent<Recorder>();
    }
};

TEST_F(LifecycleTest, AddingToAnActiveObjectAwakesAndEnablesAtOnceAndStartsNextFrame) {
    Make("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    calls.clear();
    world.Step(1.0 / 60.0);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, WithinAFrameRoutinesResumeBetweenUpdateAndLateUpdate) {
    Recorder* r = Make("a");
    world.Step(1.0 / 60.0);
    calls.clear();
    // The lambda captures nothing and takes the Recorder as a parameter: a coroutine keeps its
    // parameters in its frame, while the closure itself is gone at the end of this statement.
    r->StartRoutine([](Recorder* self) -> engine::Routine {
        for (;;) {
            co_await engine::NextFrame();
            self->Note("Routine");
        }
    }(r));
    world.Step(1.0 / 60.0);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.Routine", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartInTheNextFrame) {
    struct Spawner : engine::Component {
        // Limits the spawning to one Recorder, since Update runs again in the second frame.
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            nextTag = "late";
            gameObject().AddComponent<Recorder>();
        }
    };
    world.CreateObject("s")->AddComponent<Spawner>();
    world.Step(1.0 / 60.0);  // Spawner starts and updates; the new Recorder only wakes
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    calls.clear();
    world.Step(1.0 / 60.0);
    // Just the first entry is checked: Start has to come before the new component's other calls.
    EXPECT_EQ(calls.front(), "late.Start");
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheTreeAndReactivatingEnablesItAgain) {
    Recorder* parent = Make("p");
    Make("c", &parent->transform());
    world.Step(1.0 / 60.0);
    calls.clear();

    // The calls are made inside SetActive, parent before child; no Step is needed to deliver them.
    parent->gameObject().SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    calls.clear();
    world.Step(1.0 / 60.0);
    EXPECT_TRUE(calls.empty()) << "inactive objects get no per-frame calls";

    parent->gameObject().SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, AnInactiveObjectAwakesOnlyWhenFirstActivated) {
    auto* go = world.CreateObject("x");
    go->SetActive(false);
    nextTag = "x";
    go->AddComponent<Recorder>();
    world.Step(1.0 / 60.0);
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotStartedUntilEnabled) {
    auto* go = world.CreateObject("d");
    go->SetActive(false);
    nextTag = "d";
    auto* r = go->AddComponent<Recorder>();
    // The component's own switch is apart from the object's: activating the object wakes the
    // component, but OnEnable and Start wait until it is enabled as well.
    r->SetEnabled(false);
    go->SetActive(true);
    world.Step(1.0 / 60.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"d.Awake"}));
    calls.clear();
    r->SetEnabled(true);
    world.Step(1.0 / 60.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"d.OnEnable", "d.Start", "d.FixedUpdate", "d.Update",
                                               "d.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtFrameEndAndRefsReadNullAfter) {
    Recorder* r = Make("a");
    world.Step(1.0 / 60.0);
    engine::Ref<Recorder> ref(r);
    engine::Ref<engine::GameObject> goRef(&r->gameObject());
    calls.clear();

    struct Killer : engine::Component {
        engine::Ref<engine::GameObject> victim;
        // Points at the test's own handle, so Update can read it right after Destroy, in the
        // middle of the frame.
        engine::Ref<Recorder>* seen = nullptr;
        bool stillThere = false;
        void Update() override {
            engine::Destroy(victim.Get());
            stillThere = static_cast<bool>(*seen);
        }
    };
    auto* killer = world.CreateObject("k")->AddComponent<Killer>();
    killer->victim = goRef;
    killer->seen = &ref;
    world.Step(1.0 / 60.0);
    EXPECT_TRUE(killer->stillThere) << "the handle stays readable until the frame ends";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    // Killer writes nothing to the journal, so the last entry is the victim's. OnDisable is looked
    // for anywhere before it.
    EXPECT_EQ(calls.back(), "a.OnDestroy");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "a.OnDisable"), calls.end());
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
    Recorder* p = Make("p");
    Recorder* c = Make("c", &p->transform());
    engine::Ref<Recorder> child(c);
    engine::Destroy(&p->gameObject());
    world.Step(1.0 / 60.0);
    EXPECT_FALSE(child);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyAfterDelayCountsGameTime) {
    Recorder* r = Make("a");
    engine::Ref<Recorder> ref(r);
    world.Destroy(&r->gameObject(), 0.5);
    // 20 frames make 0.33 s, short of the 0.5 s delay. The 60 frames at scale 0 add nothing, and
    // the next 20 bring the total to 0.67 s, past the delay.
    Frames(20);  // 1/3 s
    EXPECT_TRUE(ref);
    world.SetTimeScale(0);
    Frames(60);
    EXPECT_TRUE(ref) << "game time stands still at time scale 0";
    world.SetTimeScale(1);
    Frames(20);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOnlyAComponentKeepsTheObject) {
    Recorder* r = Make("a");
    engine::GameObject* go = &r->gameObject();
    engine::Ref<Recorder> ref(r);
    // GetComponent stops finding the component at once, the handle reads null after the step, and
    // the object itself stays.
    engine::Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr) << "a destroying component is not found";
    world.Step(1.0 / 60.0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.Find("a"), go);
}

TEST_F(LifecycleTest, QuitGoesToEveryAwakeComponentOfActiveObjects) {
    Make("a");
    Recorder* b = Make("b");
    b->gameObject().SetActive(false);
    // Drops b's own OnDisable along with the wake-up calls, so the list holds the quit calls
    // alone.
    calls.clear();
    world.SendApplicationQuit();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Quit"}));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    Make("a");
    world.Step(1.0 / 60.0);
    calls.clear();
    world.Step(3.0 / 60.0);  // one long frame holds three fixed steps
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.FixedUpdate"), 3);
    calls.clear();
    // At scale 0 game time adds no fixed step, yet Update still runs once for the frame.
    world.SetTimeScale(0);
    world.Step(1.0 / 60.0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.FixedUpdate"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Update"), 1);
}

TEST_F(LifecycleTest, HierarchyQueriesFindByNamePathAndType) {
    Recorder* root = Make("Top");
    Recorder* bg = Make("Bg", &root->transform());
    Recorder* image = Make("Image", &bg->transform());
    // Image's own flag stays on; it counts as inactive because its parent Bg is. That leaves Top
    // as the one active Recorder of three.
    bg->gameObject().SetActive(false);
    EXPECT_EQ(root->transform().Find("Bg/Image"), &image->transform())
        << "finding children by path includes inactive ones";
    // Searches down and up both begin with the object itself, so root and image each find their
    // own Recorder.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), root);
    std::vector<Recorder*> active, all;
    root->gameObject().GetComponentsInChildren(active);
    root->gameObject().GetComponentsInChildren(all, true);
    EXPECT_EQ(active.size(), 1u);
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(image->GetComponentInParent<Recorder>(), image);
    EXPECT_EQ(world.Find("Top/Bg/Image"), nullptr) << "Find sees only active objects";
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>(true).size(), 3u);
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>(false).size(), 1u);
}

TEST(TransformTest, WorldPoseComposesParentPositionRotationAndScale) {
    engine::World world;
    auto* parent = world.CreateObject("p");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    auto* child = world.CreateObject("c", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    // Scale first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0,
    // 0) and moves by 10 to x = 12.
    engine::Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, 12, 1e-4);  // forward of a parent turned 90° is +x, scaled by 2
    EXPECT_NEAR(p.z, 0, 1e-4);
    // The way back undoes those steps in reverse: the world origin is (-10, 0, 0) from the parent,
    // turned back it is (0, 0, -10), and halved by the scale it is z = -5.
    child->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().localPosition().x, 0, 1e-4);
    EXPECT_NEAR(child->transform().localPosition().z, -5, 1e-4);

    // With true the child keeps its world pose, so the parent's scale of 2 moves into its own
    // local scale.
    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(child->transform().localScale().x, 2, 1e-4);
}

}  // namespace
