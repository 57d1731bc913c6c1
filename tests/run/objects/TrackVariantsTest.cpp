// Randomizer nodes choosing a piece's layout, and movers placed by the runner's distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Animation.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "run/RunFixture.h"
#include "run/objects/MovingObstacles.h"
#include "run/track/Randomizer.h"
#include "run/track/TrackObject.h"

namespace {

// Builds small hierarchies in the base fixture's world and moves its runner by hand. Expected
// places are part positions local to their root, so 0 means the part has arrived at its root.
class TrackVariantsTest : public runtest::RunTest {
protected:
    engine::GameObject* Node(const char* name, int children) {
        engine::GameObject* n = world.CreateObject(name);
        for (int i = 0; i < children; ++i)
            world.CreateObject("child")->transform().SetParent(&n->transform());
        return n;
    }
    // The part is parented and placed before M is added, so M has its child in position from the
    // start. The TrackObject comes before M too, because the tests lay and recycle the mover
    // through it.
    template <class M>
    M* Mover(float rootZ, float childZ = 0) {
        engine::GameObject* root = world.CreateObject("mover");
        root->transform().SetPosition({0, 0, rootZ});
        engine::GameObject* part = world.CreateObject("part");
        part->transform().SetParent(&root->transform());
        part->transform().SetLocalPosition({0, 0, childZ});
        auto* box = root->AddComponent<engine::BoxCollider>();
        box->size = {16, 22, 180};
        root->AddComponent<TrackObject>();
        return root->AddComponent<M>();
    }
    void RunnerAt(float z) { runner->RunnerTransform().SetPosition({0, 0, z}); }
    static float PartZ(MovingO& m) { return m.Child()->localPosition().z; }
};

TEST_F(TrackVariantsTest, RandomizerOneKeepsExactlyTheChildItChose) {
    // A sole child stays chosen even when RemoveIndex names it. A GetIndex in range forces the
    // choice (2 of 3), one out of range (7 of 3) is ignored, and with two children and RemoveIndex
    // 0 only child 1 is left.
    struct Case {
        int children, removeIndex, getIndex;
        int expect;  // -1: any child but removeIndex
    } cases[] = {{1, 0, -1, 0}, {3, -1, 2, 2}, {3, -1, 7, -1}, {3, 1, -1, -1}, {2, 0, -1, 1}};
    for (const Case& c : cases) {
        for (int draw = 0; draw < 20; ++draw) {
            engine::GameObject* n = Node("Row", c.children);
            auto* r = n->AddComponent<RandomizerOne>();
            r->RemoveIndex = c.removeIndex;
            r->GetIndex = c.getIndex;
            std::vector<engine::GameObject*> stack;
            r->PerformRandomizer(stack);
            ASSERT_EQ(stack.size(), 1u);
            if (c.expect >= 0) {
                EXPECT_EQ(r->ChooseIndex, c.expect);
            }
            // The one-child case is left out, since there the kept child is the one RemoveIndex
            // names.
            if (c.children > 1 && c.removeIndex >= 0) {
                EXPECT_NE(r->ChooseIndex, c.removeIndex);
            }
            for (size_t i = 0; i < n->transform().childCount(); ++i)
                EXPECT_EQ(n->transform().GetChild(i)->gameObject().activeSelf(),
                          static_cast<int>(i) == r->ChooseIndex);
            EXPECT_EQ(stack[0], &n->transform().GetChild(r->ChooseIndex)->gameObject());
        }
    }
}

TEST_F(TrackVariantsTest, ARandomizerWithoutChildrenKeepsNothingAndDoesNotDivideByZero) {
    auto* one = Node("Empty", 0)->AddComponent<RandomizerOne>();
    auto* target = Node("NoTargets", 0)->AddComponent<RandomizerTarget>();
    auto* hold = Node("NoRoads", 0)->AddComponent<RandomizerHold>();
    // One stack serves all three calls, so a push by any of them would show.
    std::vector<engine::GameObject*> stack;
    one->PerformRandomizer(stack);
    target->PerformRandomizer(stack);
    hold->PerformRandomizer(stack);
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(one->Chosen(), -1);
    EXPECT_EQ(target->Chosen(), -1);
    EXPECT_EQ(hold->Chosen(), -1);
}

TEST_F(TrackVariantsTest, RandomizerHoldShowsOneVariantPerStretch) {
    // Static state, shared by all RandomizerHold objects, so it is set to known values before any
    // road chooses.
    RandomizerHold::roadIndexes = {0, 1, 2};
    RandomizerHold::startIndex = 0;
    // A stretch is 3000 units long and the three variants repeat: 9000 / 3000 = 3, which wraps to
    // variant 0. Behind the origin the division rounds down, so -1 lies in stretch -1 and shows
    // variant 2, not 0.
    struct Case {
        float z;
        int expect;
    } cases[] = {{0, 0}, {2999, 0}, {3000, 1}, {5999, 1}, {6000, 2}, {9000, 0}, {-1, 2}};
    for (const Case& c : cases) {
        engine::GameObject* n = Node("Road", 3);
        n->transform().SetPosition({0, 0, c.z});
        auto* h = n->AddComponent<RandomizerHold>();
        std::vector<engine::GameObject*> stack;
        h->PerformRandomizer(stack);
        EXPECT_EQ(h->Chosen(), c.expect) << c.z;
    }
}

TEST_F(TrackVariantsTest, SelectorOffsetPutsTheObjectInAnAllowedLane) {
    // The lanes are at x -20, 0 and 20. The start x of 7 is none of them, so the first case shows
    // that with no lane allowed the object stays where it was.
    struct Case {
        bool left, mid, right;
        std::vector<float> allowed;
    } cases[] = {
        {false, false, false, {7}}, {true, false, false, {-20}}, {false, true, true, {0, 20}}};
    for (const Case& c : cases) {
        for (int draw = 0; draw < 10; ++draw) {
            engine::GameObject* o = world.CreateObject("lane");
            o->transform().SetLocalPosition({7, 3, 40});
            auto* s = o->AddComponent<SelectorOffset>();
            s->randomOffsets = {c.left, c.mid, c.right};
            s->ChooseRandomOffset();
            const engine::Vector3 p = o->transform().localPosition();
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), p.x), c.allowed.end());
            EXPECT_EQ(p.y, 3);
            EXPECT_EQ(p.z, 40);
        }
    }
}

TEST_F(TrackVariantsTest, ATrainsMovingPartFollowsTheRunnersDistance) {
    // Without a stop the local z is (600 - runner) x speed: speed 2 at runner 450 gives 150 x 2 =
    // 300, and past the root it turns negative. With the stop at 50, 250 units remain at runner
    // 300 and braking gives 250 x 250 / 500 = 125; at 550 nothing remains and the train stays at
    // 0.
    struct Case {
        float speed;
        bool willStop;
        int stopAt;
        std::vector<std::pair<float, float>> runnerToPart;  // runner z, part's local z
    } cases[] = {
        {1, false, 0, {{0, 600}, {300, 300}, {600, 0}, {700, -100}}},
        {2, false, 0, {{0, 1200}, {450, 300}, {600, 0}}},
        // Brakes over its last 500 units, stands once the runner is 50 before the root.
        {1, true, 50, {{0, 550}, {300, 125}, {550, 0}, {600, 0}}},
        {0, false, 0, {{0, 0}, {300, 0}}},  // no speed: stands at its root
    };
    for (const Case& c : cases) {
        RunnerAt(0);
        auto* t = Mover<MovingTrain>(600);
        t->speed = c.speed;
        t->willStop = c.willStop;
        t->distanceWhenStop = c.stopAt;
        t->GetComponent<TrackObject>()->Activate();
        for (const auto& [r, part] : c.runnerToPart) {
            RunnerAt(r);
            t->Update();
            EXPECT_NEAR(PartZ(*t), part, 1e-3) << "speed " << c.speed << " runner " << r;
        }
        t->GetComponent<TrackObject>()->Deactivate();
        EXPECT_EQ(t->Child()->localPosition().y, -200);  // below the track until laid again
    }
}

TEST_F(TrackVariantsTest, AnAnimalWaitsUntilTheRunnerIsNearThenRunsAtIt) {
    RunnerAt(0);
    auto* a = Mover<MovingAnimal>(600, 100);
    a->speed = 1;
    a->Awake();  // takes the part's place as its waiting place
    a->GetComponent<TrackObject>()->Activate();
    // The part holds its waiting place of 100 until the runner's distance to the root, times the
    // speed, falls below it: at 500 both are 100, at 550 the part is at 50. The expected value is
    // the smaller of 100 and 600 - runner.
    const std::pair<float, float> table[] = {{0, 100}, {400, 100}, {500, 100}, {550, 50}, {600, 0}};
    for (const auto& [r, part] : table) {
        RunnerAt(r);
        a->Update();
        EXPECT_NEAR(PartZ(*a), part, 1e-3) << r;
    }
    EXPECT_TRUE(a->Running());
}

TEST_F(TrackVariantsTest, AFatalHitFreezesTheMoversJustAheadOnly) {
    RunnerAt(0);
    auto* near = Mover<MovingTrain>(150);  // its box begins 150 ahead
    auto* far = Mover<MovingTrain>(250);   // and 250 ahead
    near->GetComponent<TrackObject>()->Activate();
    far->GetComponent<TrackObject>()->Activate();
    // One static call judges both movers. The expected results put its reach between 150 and 250
    // units.
    MovingO::ActivateAutoPilot();
    EXPECT_TRUE(near->AutoPilot());
    EXPECT_FALSE(far->AutoPilot());
    // Read before the runner moves, so any later change would show. The other train still follows:
    // 250 - 100 = 150.
    const float frozen = PartZ(*near);
    RunnerAt(100);
    near->Update();
    far->Update();
    EXPECT_EQ(PartZ(*near), frozen);
    EXPECT_NEAR(PartZ(*far), 150, 1e-3);
    // The next laying moves it again.
    near->GetComponent<TrackObject>()->Deactivate();
    near->GetComponent<TrackObject>()->Activate();
    EXPECT_FALSE(near->AutoPilot());
}

TEST_F(TrackVariantsTest, ACrocodileRunsAtTheRunnerAndSnapsOnceWithinItsTriggerDistance) {
    // The part's local z is (600 - runner) x speed, but the snap goes by the runner's distance to
    // the root. In the first case that falls to 50 at runner 550, within 60. In the second the
    // part also ends at local 50, yet the runner is still 100 away, so nothing snaps.
    struct Case {
        float speed, trigger;
        std::vector<std::pair<float, float>> runnerToPart;  // runner z, part's local z
        int snapsAfter;  // snaps once the table is run (staying near snaps no more)
    } cases[] = {
        {1, 60, {{0, 600}, {500, 100}, {550, 50}, {560, 40}, {560, 40}, {590, 10}}, 1},
        {0.5f, 60, {{0, 300}, {400, 100}, {500, 50}}, 0},
        {1, 0, {{0, 600}, {600, 0}}, 0},  // a snap distance of 0 never snaps
    };
    for (const Case& c : cases) {
        RunnerAt(0);
        auto* m = Mover<MovingOCrocodile>(600);
        m->speed = c.speed;
        m->trigger = c.trigger;
        m->GetComponent<TrackObject>()->Activate();
        EXPECT_TRUE(m->firstPlayAttackClip);
        for (const auto& [r, part] : c.runnerToPart) {
            RunnerAt(r);
            m->Update();
            EXPECT_NEAR(PartZ(*m), part, 1e-3) << "speed " << c.speed << " runner " << r;
        }
        EXPECT_EQ(m->Snaps(), c.snapsAfter) << c.speed;
        // Laid again: it may snap again.
        m->GetComponent<TrackObject>()->Deactivate();
        m->GetComponent<TrackObject>()->Activate();
        EXPECT_TRUE(m->firstPlayAttackClip);
    }
}

TEST_F(TrackVariantsTest, ALeapingFishReachesItsRootWhenTheRunnerDoes) {
    // The runner's place at laying is the start of the fish's way: from 100 to 600 is 500 units,
    // so at 350 half is left and half of 280 is 140. Past the root the value stays at 0 instead of
    // turning negative.
    RunnerAt(100);
    engine::GameObject* root = world.CreateObject("fish");
    root->transform().SetPosition({0, 0, 600});
    engine::GameObject* body = world.CreateObject("body");
    body->transform().SetParent(&root->transform());
    auto* anim = body->AddComponent<engine::Animation>();
    anim->AddClip(engine::AnimationClip("Leap", 1), "Leap");
    root->AddComponent<TrackObject>();
    auto* f = root->AddComponent<MovingFish>();
    f->animationClip = "Leap";
    f->GetComponent<TrackObject>()->Activate();
    EXPECT_EQ(body->transform().localPosition().z, 500);  // waiting far beyond
    EXPECT_NEAR(f->AniTime, 1.4f, 1e-5);
    // Runner z -> the fish's local z: AniTime x speedFish (280) at the start, 0 at the root.
    const std::pair<float, float> table[] = {{100, 280}, {350, 140}, {600, 0}, {700, 0}};
    for (const auto& [r, part] : table) {
        RunnerAt(r);
        Frames(1);
        EXPECT_NEAR(body->transform().localPosition().z, part, 1e-2) << r;
    }
    // Recycled: it no longer follows the runner.
    f->GetComponent<TrackObject>()->Deactivate();
    // Half way again, where a fish still following would be back at 140.
    RunnerAt(350);
    Frames(1);
    EXPECT_NEAR(body->transform().localPosition().z, 0, 1e-2);
}

TEST_F(TrackVariantsTest, AFishWithoutAClipIsLoggedOnceAndStaysStill) {
    RunnerAt(100);
    engine::GameObject* root = world.CreateObject("fish");
    root->transform().SetPosition({0, 0, 600});
    engine::GameObject* body = world.CreateObject("body");
    body->transform().SetParent(&root->transform());
    root->AddComponent<TrackObject>();
    auto* f = root->AddComponent<MovingFish>();
    // Cleared once before both passes, so the count of 1 in the second pass proves that the
    // repeated activation added nothing.
    log.Clear();
    for (int i = 0; i < 2; ++i) {
        f->GetComponent<TrackObject>()->Activate();
        RunnerAt(300);
        Frames(2);
        // A following fish would have left 500 with the runner at 300.
        EXPECT_EQ(body->transform().localPosition().z, 500);
        f->GetComponent<TrackObject>()->Deactivate();
        RunnerAt(100);
        // Logged at the first activation only.
        EXPECT_TRUE(log.Contains("MovingFish fish"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
}

}  // namespace
