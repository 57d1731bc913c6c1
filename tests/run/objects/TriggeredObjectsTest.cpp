// Track objects set off by the runner: trigger volumes placed by the level speed, switched solid
// boxes, clips, a lunging animal, kicked props and mirrored layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/OnTriggerObject.h"
#include "core/Layers.h"
#include "core/SceneBehaviours.h"
#include "engine/Animation.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "run/RunFixture.h"
#include "engine/ParticleSystem.h"
#include "run/objects/AnimationActivators.h"
#include "run/objects/TriggeredObjects.h"
#include "run/track/TrackObject.h"

namespace {

// Builds each prop from parts, lays it through its TrackObject and calls OnTriggerEnter by hand
// instead of moving colliders into each other, so a test decides exactly when and by what a
// trigger is entered.
class TriggeredObjectsTest : public runtest::RunTest {
protected:
    void SetUp() override {
        // The base has to set up first because the world the capsule is created in comes from it.
        // The layer index is checked before it is handed to SetLayer.
        runtest::RunTest::SetUp();
        ASSERT_GE(Layers::Instance().Character, 0);
        capsule = Collider("ColliderPlayerCharacter", "Player", Layers::Instance().Character);
    }
    engine::Collider* Collider(const char* name, const char* tag, int layer) {
        engine::GameObject* o = world.CreateObject(name);
        o->SetTag(tag);
        o->SetLayer(layer);
        auto* c = o->AddComponent<engine::CapsuleCollider>();
        c->isTrigger = true;
        return c;
    }
    // A root at z with a trigger volume child, a solid child with a box, and an animation of the
    // given clips (each 1 s at 30 frames per second).
    template <class T>
    T* Triggered(float z, std::vector<std::string> clips, bool withVolume = true,
                 float animalZ = -1) {
        engine::GameObject* root = world.CreateObject("Prop");
        root->transform().SetPosition({0, 0, z});
        // The default of -1 means no animal, so 0 is still a usable place for one. It is created
        // before the other children, which is what makes it the first child.
        if (animalZ >= 0) {  // the moving part is the first child
            engine::GameObject* animal = world.CreateObject("Animal");
            animal->transform().SetParent(&root->transform());
            animal->transform().SetLocalPosition({0, 0, animalZ});
        }
        engine::GameObject* solid = world.CreateObject("Solid");
        solid->transform().SetParent(&root->transform());
        solid->AddComponent<engine::BoxCollider>();
        OnTriggerObject* relay = nullptr;
        if (withVolume) {
            engine::GameObject* volume = world.CreateObject("Trigger");
            volume->transform().SetParent(&root->transform());
            volume->AddComponent<engine::BoxCollider>()->isTrigger = true;
            relay = volume->AddComponent<OnTriggerObject>();
        }
        auto* a = root->AddComponent<engine::Animation>();
        // Keeps clips from starting by themselves, so a clip found playing in a test was started
        // by the behaviour.
        a->playAutomatically = false;
        for (const std::string& c : clips) {
            engine::AnimationClip clip(c, 1);
            clip.SetFrameRate(30);
            a->AddClip(clip, c);
        }
        root->AddComponent<TrackObject>();
        // The fields are set before the behaviour wakes, as a template's are.
        root->SetActive(false);
        T* t = root->AddComponent<T>();
        t->onTrigger = engine::Ref<OnTriggerObject>(relay);
        t->anim = engine::Ref<engine::Animation>(a);
        t->boxCollider = {engine::Ref<engine::Transform>(&solid->transform())};
        root->SetActive(true);
        return t;
    }
    // Finds the box by the name Triggered gives it; the two have to stay the same.
    static engine::BoxCollider* Solid(TriggerO& t) {
        return t.transform().Find("Solid")->gameObject().GetComponent<engine::BoxCollider>();
    }
    void RunnerAt(float z) { runner->RunnerTransform().SetPosition({0, 0, z}); }
    engine::Collider* capsule = nullptr;
};

TEST_F(TriggeredObjectsTest, TheTriggerVolumeLiesIntervalSecondsOfRunningAhead) {
    // The volume's local z is -(interval x level speed), toward the approaching runner: 0.5 s at
    // 200 gives -100. A level speed of 0 or below is replaced by speed.min, so 2 s at -5 gives
    // twice the minimum.
    struct Case {
        float interval, levelSpeed, expectZ;
    } cases[] = {{1, 150, -150}, {0.5f, 200, -100}, {1, 0, -game->speed.min}, {2, -5, -2 * game->speed.min}};
    for (const Case& c : cases) {
        game->currentLevelSpeed = c.levelSpeed;
        auto* t = Triggered<TriggerOAnimation>(500, {"Idle", "Drop"});
        t->interval = c.interval;
        t->GetComponent<TrackObject>()->Activate();
        EXPECT_FLOAT_EQ(t->onTrigger->transform().localPosition().z, c.expectZ)
            << c.interval << " s at " << c.levelSpeed;
    }
}

TEST_F(TriggeredObjectsTest, TheSwitchedBoxIsOffFromATenthOfASecondAfterLayingUntilTheRunnerComes) {
    auto* t = Triggered<TriggerOAnimation>(500, {"Idle", "Drop"});
    t->idleClip = "Idle";
    t->triggerClip = "Drop";
    t->GetComponent<TrackObject>()->Activate();
    EXPECT_TRUE(t->anim->IsPlaying("Idle"));
    EXPECT_TRUE(Solid(*t)->enabled());
    Frames(3, 0.02);  // 0.06 s
    EXPECT_TRUE(Solid(*t)->enabled());
    Frames(3, 0.02);  // 0.12 s
    EXPECT_FALSE(Solid(*t)->enabled());
    // No frame runs between the entry and the checks after it, so the box must be solid again at
    // once.
    t->onTrigger->OnTriggerEnter(*capsule);
    EXPECT_TRUE(Solid(*t)->enabled());
    EXPECT_EQ(t->Fired(), 1);
    // 0.6 s, less than the clip's 1 s, so Drop is still playing when checked.
    Frames(30, 0.02);
    EXPECT_TRUE(t->anim->IsPlaying("Drop"));
    // Recycled and laid again: idle and switched off again.
    t->GetComponent<TrackObject>()->Deactivate();
    EXPECT_FALSE(t->anim->enabled());
    t->GetComponent<TrackObject>()->Activate();
    Frames(6, 0.02);
    EXPECT_FALSE(Solid(*t)->enabled());
}

TEST_F(TriggeredObjectsTest, OnlyTheRightColliderSetsATriggerOff) {
    const int character = Layers::Instance().Character;
    // Firing and switching the boxes on are separate results. A collider tagged Player brings the
    // boxes back. Firing also needs the capsule's name and the character layer, on the collider
    // itself or on its parent; for a shark trigger it needs the name Shark instead, and the layer
    // does not have to be the character's. The untagged collider does neither.
    struct Case {
        const char* name;
        const char* tag;
        bool onCharacterLayer, shark;
        bool fires, switchesOn;
        bool underRunner = false;
    } cases[] = {
        {"ColliderPlayerCharacter", "Player", true, false, true, true},
        {"ColliderPlayerCharacter", "Untagged", true, false, false, false},
        // Tagged "Player" but not the runner's capsule: its boxes come back, no clip.
        {"JetpakFallCollider", "Player", true, false, false, true},
        {"ColliderPlayerCharacter", "Player", false, false, false, true},
        // The runner's own capsule: on the default layer under the runner on the character one.
        {"ColliderPlayerCharacter", "Player", false, false, true, true, true},
        // A shark trigger ignores the runner's capsule and takes only the shark.
        {"ColliderPlayerCharacter", "Player", true, true, false, true},
        {"Shark", "Player", false, true, true, true},
    };
    for (const Case& c : cases) {
        auto* t = Triggered<TriggerOAnimation>(500, {"Drop"});
        t->triggerClip = "Drop";
        t->IsSharkTrigger = c.shark;
        t->GetComponent<TrackObject>()->Activate();
        // 0.16 s, past the 0.1 s after which the box goes off. It has to be off here, or switching
        // on could not be told from a box that never changed.
        Frames(8, 0.02);
        ASSERT_FALSE(Solid(*t)->enabled());
        engine::Collider* other = Collider(c.name, c.tag, c.onCharacterLayer ? character : 0);
        if (c.underRunner) {
            engine::GameObject* body = world.CreateObject("Character");
            body->SetLayer(character);
            other->transform().SetParent(&body->transform());
        }
        t->onTrigger->OnTriggerEnter(*other);
        EXPECT_EQ(t->Fired(), c.fires ? 1 : 0) << c.name << ' ' << c.tag << ' ' << c.shark;
        EXPECT_EQ(Solid(*t)->enabled(), c.switchesOn) << c.name << ' ' << c.tag << ' ' << c.shark;
    }
}

TEST_F(TriggeredObjectsTest, ABadTriggerIsLoggedOnceAndStillSwitchesItsBoxesOff) {
    // No trigger volume: never set off, logged once however often it is laid.
    auto* none = Triggered<TriggerOAnimation>(500, {"Drop"}, false);
    // Each pass recycles and lays the object, so the error has three chances to appear. The count
    // is taken before the next prop is built, since that one logs too.
    for (int i = 0; i < 3; ++i) {
        none->GetComponent<TrackObject>()->Deactivate();
        none->GetComponent<TrackObject>()->Activate();
    }
    Frames(8, 0.02);
    EXPECT_FALSE(Solid(*none)->enabled());
    EXPECT_TRUE(log.Contains("no trigger volume"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // A missing clip is reported and the trigger still fires.
    auto* noClip = Triggered<TriggerOAnimation>(500, {"Idle"});
    noClip->triggerClip = "Drop";
    noClip->GetComponent<TrackObject>()->Activate();
    noClip->onTrigger->OnTriggerEnter(*capsule);
    EXPECT_TRUE(log.Contains("triggerClip is null Or Prop's animation has not triggerClip."));
    EXPECT_TRUE(Solid(*noClip)->enabled());
}

TEST_F(TriggeredObjectsTest, ALungingAnimalMeetsTheRootTogetherWithTheRunner) {
    // The rate is childZ divided by the runner's distance to the root when set off: 60 / (500 -
    // 380) = 0.5. From then on the local z is the remaining distance times the rate, so at 440 it
    // is 60 x 0.5 = 30 and both reach the root at 500. The second case has 200 / 200, a rate of 1.
    struct Case {
        float childZ, triggeredAt;
        std::vector<std::pair<float, float>> runnerToPart;
    } cases[] = {
        {60, 380, {{380, 60}, {440, 30}, {470, 15}, {500, 0}}},  // 120 before: rate 0.5
        {200, 300, {{300, 200}, {400, 100}, {500, 0}}},
    };
    for (const Case& c : cases) {
        RunnerAt(0);
        auto* t = Triggered<TriggerOMoveOCrocodile>(500, {"Lunge"}, true, c.childZ);
        engine::Transform* animal = t->transform().Find("Animal");
        ASSERT_EQ(t->child, animal);
        t->triggerClip = "Lunge";
        t->GetComponent<TrackObject>()->Activate();
        // Being enabled stands for having been set off: laying leaves it off, the contact turns it
        // on and recycling turns it off again.
        EXPECT_FALSE(t->enabled());
        RunnerAt(c.triggeredAt);
        t->onTrigger->OnTriggerEnter(*capsule);
        EXPECT_TRUE(t->enabled());
        for (const auto& [r, part] : c.runnerToPart) {
            RunnerAt(r);
            Frames(1);
            EXPECT_NEAR(animal->localPosition().z, part, 1e-3) << r;
        }
        EXPECT_FLOAT_EQ(t->rate, c.childZ / (500 - c.triggeredAt));
        t->GetComponent<TrackObject>()->Deactivate();
        EXPECT_FALSE(t->enabled());
    }
}

TEST_F(TriggeredObjectsTest, AnAnimalSetOffBehindTheRunnerStaysWhereItIs) {
    auto* t = Triggered<TriggerOMoveOCrocodile>(500, {}, true, 60);
    engine::Transform* animal = t->transform().Find("Animal");
    t->GetComponent<TrackObject>()->Activate();
    // 20 units past the root at 500, so the remaining distance is negative and no rate could bring
    // the two together.
    RunnerAt(520);
    t->onTrigger->OnTriggerEnter(*capsule);
    Frames(3);
    EXPECT_TRUE(log.Contains("Character has already exceeded this Object."));
    EXPECT_FALSE(t->enabled());
    EXPECT_EQ(animal->localPosition().z, 60);
}

TEST_F(TriggeredObjectsTest, AKickedPropFliesOffOnceAndIsBackAtItsPlaceWhenLaidAgain) {
    engine::GameObject* prop = world.CreateObject("Cone");
    prop->transform().SetPosition({20, 0, 800});
    auto* box = prop->AddComponent<engine::BoxCollider>();
    prop->AddComponent<TrackObject>();
    auto* k = prop->AddComponent<KickedInFly>();
    k->GetComponent<TrackObject>()->Activate();
    ASSERT_TRUE(k->BeTouched());
    EXPECT_FALSE(box->enabled());  // a second touch cannot reach it
    Frames(48, 1.0 / 60);          // half the flight
    const engine::Vector3 mid = prop->transform().position();
    // Half the time should cover about half the length; the factor 0.4 leaves some slack. The x
    // check shows that the prop also drifts from 20 toward lower x.
    EXPECT_GT(mid.z, 800 + KickedInFly::kFlightLength * 0.4f);
    EXPECT_GT(mid.y, 0);
    EXPECT_LT(mid.x, 20);
    // 108 frames in all make 1.8 s, past the flight's 1.6 s, of which 48 frames are half.
    Frames(60, 1.0 / 60);
    const engine::Vector3 end = prop->transform().position();
    EXPECT_NEAR(end.z, 800 + KickedInFly::kFlightLength, KickedInFly::kFlightLength * 0.02f);
    Frames(10, 1.0 / 60);
    EXPECT_EQ(prop->transform().position().z, end.z);  // left where it landed
    k->GetComponent<TrackObject>()->Deactivate();
    k->GetComponent<TrackObject>()->Activate();
    EXPECT_EQ(prop->transform().position().z, 800);
    EXPECT_EQ(prop->transform().position().x, 20);
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(k->Kicks(), 1);
}

TEST_F(TriggeredObjectsTest, AMirroredLayoutFlipsAcrossTheMiddleAndTwoFlipsRestoreIt) {
    engine::GameObject* root = world.CreateObject("Layout");
    engine::GameObject* plain = world.CreateObject("Train");
    plain->transform().SetParent(&root->transform());
    plain->transform().SetLocalPosition({-20, 0, 40});
    engine::GameObject* marked = world.CreateObject("Sign");
    marked->transform().SetParent(&root->transform());
    marked->transform().SetLocalPosition({20, 5, 90});
    marked->AddComponent<FlagXObject>();
    root->AddComponent<TrackObject>();
    // The children are gathered when Mirror is added, so they have to be parented before that.
    auto* m = root->AddComponent<Mirror>();
    ASSERT_EQ(m->children.size(), 2u);
    // Each laying multiplies the current x by its side, 1 or -1, so the place follows the product
    // of all sides so far: after two flips x -20 has gone to 20 and back to -20. The marked
    // child's scale is set, not multiplied, and follows only the last side.
    int product = 1, flips = 0;
    for (int i = 0; i < 40; ++i) {
        m->GetComponent<TrackObject>()->Deactivate();
        m->GetComponent<TrackObject>()->Activate();
        ASSERT_TRUE(m->LastSide() == 1 || m->LastSide() == -1);
        product *= m->LastSide();
        flips += m->LastSide() < 0;
        EXPECT_EQ(plain->transform().localPosition().x, -20.0f * static_cast<float>(product));
        EXPECT_EQ(marked->transform().localPosition().x, 20.0f * static_cast<float>(product));
        EXPECT_EQ(marked->transform().localPosition().z, 90);
        EXPECT_EQ(marked->transform().localScale().x, static_cast<float>(m->LastSide()));
        EXPECT_EQ(plain->transform().localScale().x, 1);
    }
    // The side is drawn, so only wide bounds hold: if both sides are equally likely, 40 layings
    // give about 20 flips, and 6 to 34 pass.
    EXPECT_GT(flips, 5);
    EXPECT_LT(flips, 35);
}

TEST_F(TriggeredObjectsTest, AKickedPropRestsWhereItsPiecePutItNotWhereItsTemplateWas) {
    // A piece places its parts after creating them: the prop's rest pose is its first laying's.
    struct Case {
        engine::Vector3 placed;
    } cases[] = {{{0, 0, 400}}, {{-20, 0, 150}}, {{20, 3, 990}}};
    for (const Case& c : cases) {
        engine::GameObject* piece = world.CreateObject("Piece");
        piece->transform().SetPosition({0, 0, 1200});
        engine::GameObject* prop = world.CreateObject("Boxes");
        prop->transform().SetParent(&piece->transform());
        auto* box = prop->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        prop->AddComponent<TrackObject>();
        auto* k = prop->AddComponent<KickedInFly>();
        // By now KickedInFly has been created with the prop at its parent's origin. A rest pose
        // taken at creation would send the prop back there after recycling.
        prop->transform().SetLocalPosition(c.placed);  // after creation, as a piece does
        k->GetComponent<TrackObject>()->Activate();
        EXPECT_EQ(prop->transform().localPosition().z, c.placed.z);
        ASSERT_TRUE(k->BeTouched());
        Frames(120, 1.0 / 60);  // the whole flight
        // In world terms the start is 1200 + placed z, so the first case has to end beyond 1200 +
        // 400 + 1900 = 3500. The rest pose below is compared in local terms, as the piece set it.
        EXPECT_GT(prop->transform().position().z, 1200 + c.placed.z + 1900);
        k->GetComponent<TrackObject>()->Deactivate();
        k->GetComponent<TrackObject>()->Activate();
        EXPECT_EQ(prop->transform().localPosition().x, c.placed.x);
        EXPECT_EQ(prop->transform().localPosition().y, c.placed.y);
        EXPECT_EQ(prop->transform().localPosition().z, c.placed.z);
        EXPECT_TRUE(box->enabled());
    }
}

TEST_F(TriggeredObjectsTest, AVolumeWithNoLeadIsLoggedOnceAndSitsOnItsObject) {
    // Three ways to get no lead: an interval of 0, a level speed of 0 with a minimum of 0 to fall
    // back on, and a negative interval, which would put the volume on the far side of its object.
    struct Case {
        float interval, levelSpeed, minSpeed;
    } cases[] = {{0, 150, 110}, {1, 0, 0}, {-1, 150, 110}};
    for (const Case& c : cases) {
        log.Clear();
        game->currentLevelSpeed = c.levelSpeed;
        game->speed.min = c.minSpeed;
        auto* t = Triggered<TriggerOAnimation>(500, {"Drop"});
        t->interval = c.interval;
        for (int i = 0; i < 3; ++i) {
            t->GetComponent<TrackObject>()->Deactivate();
            t->GetComponent<TrackObject>()->Activate();
        }
        EXPECT_EQ(t->onTrigger->transform().localPosition().z, 0) << c.interval << ' ' << c.levelSpeed;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.interval << ' ' << c.levelSpeed;
        EXPECT_TRUE(log.Contains("no lead"));
        // Not armed: the runner's capsule sets nothing off.
        t->onTrigger->OnTriggerEnter(*capsule);
        EXPECT_EQ(t->Fired(), 0) << c.interval << ' ' << c.levelSpeed;
    }
    game->speed.min = SpeedInfo{}.min;
}

TEST_F(TriggeredObjectsTest, ALungingAnimalWaitsOutItsRiseBeforeItMoves) {
    RunnerAt(0);
    auto* t = Triggered<TriggerOMoveOCrocodile>(500, {"Rise", "Lunge"}, true, 60);
    t->transitionClip = "Rise";  // 1 s
    t->triggerClip = "Lunge";
    engine::Transform* animal = t->transform().Find("Animal");
    t->GetComponent<TrackObject>()->Activate();
    RunnerAt(300);
    t->onTrigger->OnTriggerEnter(*capsule);
    EXPECT_FLOAT_EQ(t->delayTime, 1);
    // The first two steps add up to 48 frames, 0.96 s, still inside the 1 s rise, so the part
    // stays at 60 while the runner gets closer. Four more frames make 1.04 s and the movement
    // starts with the runner at 380. After that, 60 units left at rate 0.5 give 30, and 0 left
    // give 0.
    struct Step {
        int frames;
        float runner, part;
    } steps[] = {{20, 320, 60}, {28, 340, 60},  // still rising (0.8 s, 0.96 s)
                 {4, 380, 60},                  // the first moving frame: 120 from its root
                 {1, 440, 30}, {1, 500, 0}};
    for (const Step& s : steps) {
        RunnerAt(s.runner);
        Frames(s.frames, 0.02);
        EXPECT_NEAR(animal->localPosition().z, s.part, 1e-3) << s.runner;
    }
    // 60 / (500 - 380), measured when the rise is over. Measured at the contact, with the runner
    // at 300, it would be 60 / 200 = 0.3 and the animal would jump from 60 to 36 as it started.
    EXPECT_FLOAT_EQ(t->rate, 0.5f);
}

TEST_F(TriggeredObjectsTest, ATravellingFishSwimsToItsSpotAsTheRunnerReachesIt) {
    // The moving part's place: from the object's z at the runner's start to the spot's z as the
    // runner reaches it, at the spot's x and on the ground.
    struct Case {
        float runnerZ;
        engine::Vector3 expect;
    } cases[] = {{600, {-20, 0, 1000}}, {700, {-20, 0, 900}}, {750, {-20, 0, 850}},
                 {800, {-20, 0, 800}}, {900, {-20, 0, 800}}, {500, {-20, 0, 1000}}};
    for (const Case& c : cases) {
        const engine::Vector3 p =
            TriggerFishMoveingAnimation::MovingPosition(1000, {-20, 3, 800}, 600, c.runnerZ);
        EXPECT_FLOAT_EQ(p.x, c.expect.x) << c.runnerZ;
        EXPECT_FLOAT_EQ(p.y, c.expect.y) << c.runnerZ;
        EXPECT_FLOAT_EQ(p.z, c.expect.z) << c.runnerZ;
    }
}

namespace {
// The notices of staged objects, each with the frame it came in.
struct Notices {
    explicit Notices(const int* frame) : frame_(frame) {
        TrackProps::OnNotice.AddKeyed(this, [this](const TrackPropNotice& n) {
            // The text is copied into owned strings so it can be compared after the notice is
            // over; the counter is read at this moment.
            seen.push_back({std::string(n.what), std::string(n.clip), *frame_});
        });
    }
    // Without this the event would keep calling into a destroyed object.
    ~Notices() { TrackProps::OnNotice.RemoveKey(this); }
    struct Seen {
        std::string what, clip;
        int frame;
    };
    std::vector<Seen> seen;
    int Count(const std::string& what) const {
        int n = 0;
        for (const Seen& s : seen) n += s.what == what;
        return n;
    }

private:
    const int* frame_;
};
}  // namespace

TEST_F(TriggeredObjectsTest, AFishSetOffLeapsAtFrameTwentyThenFollowsTheRunnerToTheSpot) {
    auto* t = Triggered<TriggerFishMoveingAnimation>(1000, {"Leap", "Swim"});
    t->triggerClip = {"Leap", "Swim"};
    engine::GameObject* part = world.CreateObject("Swimmer");
    part->transform().SetParent(&t->transform());
    engine::GameObject* spot = world.CreateObject("Spot");
    spot->transform().SetParent(&t->transform());
    spot->transform().SetLocalPosition({-40, 0, -200});  // world (-40, 0, 800)
    auto* spotBox = spot->AddComponent<engine::BoxCollider>();
    engine::GameObject* splash = world.CreateObject("Splash");
    auto* endParticle = splash->AddComponent<engine::ParticleSystem>();
    t->movingTransform = engine::Ref<engine::Transform>(&part->transform());
    t->movingCollider = engine::Ref<engine::BoxCollider>(spotBox);
    t->movingEndParticle = engine::Ref<engine::ParticleSystem>(endParticle);
    RunnerAt(0);
    t->GetComponent<TrackObject>()->Activate();
    EXPECT_FALSE(part->activeSelf());
    int frame = 0;
    Notices notices(&frame);
    // The contact is at 560, but the way is measured from 600, where the runner is when the leap's
    // wait ends.
    RunnerAt(560);
    t->onTrigger->OnTriggerEnter(*capsule);
    EXPECT_TRUE(t->anim->IsPlaying("Leap"));
    // 20 frames of a 30 fps clip: 2/3 s, 33 frames of 0.02 s; the runner starts from 600.
    RunnerAt(600);
    // 33 frames are 0.66 s, just short of 2/3 s, so the part must still be hidden. The first
    // step's frame brings 0.68 s and starts the swim.
    for (; frame < 33; ++frame) Frames(1, 0.02);
    EXPECT_FALSE(part->activeSelf());
    // Runner 600 to 800 maps to part 1000 to 800, so 650 gives 950. At 780 the part is 20 from the
    // spot and has not hit; at 795 it is 5 away and has. At 801 the runner has passed the spot and
    // the part is put back at 1000.
    struct Step {
        float runner, partZ;
        bool hit, back;
    } steps[] = {{600, 1000, false, false}, {650, 950, false, false}, {700, 900, false, false},
                 {780, 820, false, false},  {795, 805, true, false},  {801, 1000, true, true}};
    for (const Step& s : steps) {
        RunnerAt(s.runner);
        Frames(1, 0.02);
        ++frame;
        ASSERT_TRUE(part->activeSelf());
        EXPECT_FLOAT_EQ(part->transform().position().z, s.partZ) << s.runner;
        if (!s.back) {
            EXPECT_FLOAT_EQ(part->transform().position().x, -40) << s.runner;
        }
        // The counts run from the start of the test, so a 1 on the last step also shows that the
        // hit is not reported twice.
        EXPECT_EQ(notices.Count("fish-hit"), s.hit ? 1 : 0) << s.runner;
        EXPECT_EQ(notices.Count("fish-back"), s.back ? 1 : 0) << s.runner;
    }
    EXPECT_TRUE(endParticle->isEmitting());
    EXPECT_EQ(endParticle->transform().position().z, 800);
    Frames(20, 0.02);  // 0.3 s after the hit the splash is gone
    EXPECT_FALSE(endParticle->isEmitting());
    EXPECT_FALSE(splash->activeSelf());
    EXPECT_FALSE(t->IsMoving());
    EXPECT_EQ(notices.Count("fish-move"), 1);
    // Recycled: the part is hidden again.
    t->GetComponent<TrackObject>()->Deactivate();
    EXPECT_FALSE(part->activeSelf());
}

TEST_F(TriggeredObjectsTest, AFishWithNoWayToGoIsLoggedOnceAndStaysStill) {
    // The first case leaves the moving part unset; in the second the runner is at 820 when the
    // wait ends, already past the spot at 1000 - 200 = 800. Both times nothing may move.
    struct Case {
        bool withPart;
        float runnerZ;  // where the runner is when the fish would start
        const char* logged;
    } cases[] = {{false, 600, "no moving part"}, {true, 820, "past its landing spot"}};
    for (const Case& c : cases) {
        log.Clear();
        auto* t = Triggered<TriggerFishMoveingAnimation>(1000, {"Leap"});
        t->triggerClip = {"Leap"};
        engine::GameObject* part = world.CreateObject("Swimmer");
        part->transform().SetParent(&t->transform());
        engine::GameObject* spot = world.CreateObject("Spot");
        spot->transform().SetParent(&t->transform());
        spot->transform().SetLocalPosition({0, 0, -200});
        // The part exists in both cases so that its place can be checked; only the reference to it
        // is missing.
        if (c.withPart) t->movingTransform = engine::Ref<engine::Transform>(&part->transform());
        t->movingCollider =
            engine::Ref<engine::BoxCollider>(spot->AddComponent<engine::BoxCollider>());
        t->GetComponent<TrackObject>()->Activate();
        // Two contacts within one laying. The 40 frames after each are 0.8 s, enough for the 2/3 s
        // wait to end in both passes.
        for (int pass = 0; pass < 2; ++pass) {
            RunnerAt(c.runnerZ);
            t->onTrigger->OnTriggerEnter(*capsule);
            Frames(40, 0.02);
        }
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.logged;
        EXPECT_FALSE(t->IsMoving());
        EXPECT_EQ(part->transform().position().z, 1000) << c.logged;
    }
}

TEST_F(TriggeredObjectsTest, AClipSequencePropPlaysItsClipsBackToBackAfterEachContact) {
    engine::GameObject* root = world.CreateObject("Sign");
    root->transform().SetPosition({30, 0, 700});
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // The root stands at x 30, so this offset brings the volume back to x 0.
    box->center = {-30, 10, 0};
    auto* a = root->AddComponent<engine::Animation>();
    a->playAutomatically = false;
    const float lengths[] = {0.2f, 0.5f, 0.3f};
    const char* names[] = {"PopUp", "Wave", "Settle"};
    for (int i = 0; i < 3; ++i) a->AddClip(engine::AnimationClip(names[i], lengths[i]), names[i]);
    engine::GameObject* board = world.CreateObject("Board");
    board->transform().SetParent(&root->transform());
    root->AddComponent<TrackObject>();
    root->SetActive(false);
    auto* p = root->AddComponent<AnimationColliderPlay>();
    p->curAnimation = engine::Ref<engine::Animation>(a);
    p->animationClips = {"PopUp", "Wave", "Settle"};
    p->hide = true;
    p->hideObjects = {engine::Ref<engine::Transform>(&board->transform())};
    root->SetActive(true);
    Frames(1);
    game->currentLevelSpeed = 120;
    p->GetComponent<TrackObject>()->Activate();
    EXPECT_TRUE(p->enabled());
    EXPECT_FLOAT_EQ(box->center.z, -120 * 1.5f);  // 1.5 s of running toward the runner
    EXPECT_FLOAT_EQ(box->center.x, -30);
    // The board is hidden by a scale of 0 and the clips are held at speed 0; the contact sets both
    // to 1.
    EXPECT_EQ(board->transform().localScale().x, 0);
    EXPECT_EQ(a->GetState("Wave")->speed, 0);
    int frame = 0;
    Notices notices(&frame);
    // The second contact comes without a new laying and has to play the whole sequence again.
    for (int contact = 0; contact < 2; ++contact) {
        notices.seen.clear();
        frame = 0;
        p->OnTriggerEnter(*capsule);
        EXPECT_EQ(board->transform().localScale().x, 1);
        EXPECT_EQ(a->GetState("Wave")->speed, 1);
        // 1.4 s, longer than the three clips' 0.2 + 0.5 + 0.3 = 1 s, so a fourth start would also
        // be caught.
        for (; frame < 70; ++frame) Frames(1, 0.02);
        // Started at once, then after 0.2 s and 0.7 s (10 and 35 frames of 0.02 s).
        ASSERT_EQ(notices.seen.size(), 3u) << contact;
        const int expectFrame[] = {0, 10, 35};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(notices.seen[static_cast<size_t>(i)].clip, names[i]);
            // One frame either way is allowed because the sums of 0.02 s steps may land just
            // before or after a clip's end.
            EXPECT_NEAR(notices.seen[static_cast<size_t>(i)].frame, expectFrame[i], 1) << names[i];
        }
    }
    EXPECT_EQ(p->Sequences(), 2);
    // Turned round, the volume lies the other way.
    p->hasTurnZ_180 = true;
    game->currentLevelSpeed = 120;
    p->GetComponent<TrackObject>()->Activate();
    EXPECT_FLOAT_EQ(box->center.z, 120 * 1.5f);
}

TEST_F(TriggeredObjectsTest, OnlyTheRunnersTaggedCapsuleStartsAClipSequence) {
    const int character = Layers::Instance().Character;
    // Name and tag both have to match. The other rows each break one of them, all on the character
    // layer, so the layer cannot be what turns them away.
    struct Case {
        const char* name;
        const char* tag;
        bool starts;
    } cases[] = {{"ColliderPlayerCharacter", "Player", true},
                 {"ColliderPlayerCharacter", "Untagged", false},
                 {"JetpakFallCollider", "Player", false},
                 {"Shark", "Player", false}};
    for (const Case& c : cases) {
        engine::GameObject* root = world.CreateObject("Sign");
        root->AddComponent<engine::BoxCollider>()->isTrigger = true;
        auto* a = root->AddComponent<engine::Animation>();
        a->AddClip(engine::AnimationClip("Wave", 0.5f), "Wave");
        root->AddComponent<TrackObject>();
        root->SetActive(false);
        auto* p = root->AddComponent<AnimationColliderPlay>();
        p->curAnimation = engine::Ref<engine::Animation>(a);
        p->animationClips = {"Wave"};
        root->SetActive(true);
        p->GetComponent<TrackObject>()->Activate();
        p->OnTriggerEnter(*Collider(c.name, c.tag, character));
        EXPECT_EQ(p->Sequences(), c.starts ? 1 : 0) << c.name << ' ' << c.tag;
    }
}

TEST_F(TriggeredObjectsTest, AnimationActivatorsRunTheirAnimationsOnlyWhileTheObjectIsLaid) {
    // Laying enables the Animation in both cases; with deactive set the clip is just not started.
    struct Case {
        bool deactive;
        bool playsWhenLaid;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        engine::GameObject* o = world.CreateObject("Windmill");
        auto* a = o->AddComponent<engine::Animation>();
        a->AddClip(engine::AnimationClip("Spin", 2), "Spin");
        a->clip = "Spin";
        o->AddComponent<TrackObject>();
        o->SetActive(false);
        auto* act = o->AddComponent<AnimationActivator>();
        act->deactive = c.deactive;
        o->SetActive(true);
        // The test never sets this reference; the activator found the Animation on its own object.
        EXPECT_EQ(act->anim.Get(), a);
        EXPECT_FALSE(a->enabled());  // off from creation
        act->GetComponent<TrackObject>()->Activate();
        EXPECT_TRUE(a->enabled()) << c.deactive;
        EXPECT_EQ(a->IsPlaying("Spin"), c.playsWhenLaid) << c.deactive;
        act->GetComponent<TrackObject>()->Deactivate();
        EXPECT_FALSE(a->enabled());
        EXPECT_FALSE(a->isPlaying());
    }
}

TEST_F(TriggeredObjectsTest, AnAnimationsActivatorSwitchesEveryAnimationUnderIt) {
    engine::GameObject* line = world.CreateObject("Bunting");
    std::vector<engine::Animation*> flags;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* f = world.CreateObject("Flag");
        f->transform().SetParent(&line->transform());
        auto* a = f->AddComponent<engine::Animation>();
        a->AddClip(engine::AnimationClip("Flap", 0.6f), "Flap");
        a->clip = "Flap";
        flags.push_back(a);
    }
    line->AddComponent<TrackObject>();
    // Added last, since the list of animations is collected at this point from the children below
    // it.
    auto* act = line->AddComponent<AnimationsActivator>();
    ASSERT_EQ(act->animations.size(), 3u);
    for (engine::Animation* a : flags) EXPECT_FALSE(a->enabled());
    // The second round shows that recycling leaves the animations ready to be started again.
    for (int round = 0; round < 2; ++round) {
        act->GetComponent<TrackObject>()->Activate();
        for (engine::Animation* a : flags) EXPECT_TRUE(a->IsPlaying("Flap")) << round;
        act->GetComponent<TrackObject>()->Deactivate();
        for (engine::Animation* a : flags) {
            EXPECT_FALSE(a->enabled()) << round;
            EXPECT_FALSE(a->isPlaying()) << round;
        }
    }
}

TEST_F(TriggeredObjectsTest, AHiddenClipSequenceWithNoLeadIsLoggedOnceAndKeepsItsBoxOnIt) {
    // The lead is interval x speed, so either factor being 0 is enough; in the second case the
    // minimum is 0 too, leaving nothing to fall back on.
    struct Case {
        float interval, levelSpeed, minSpeed;
    } cases[] = {{0, 150, 110}, {1.5f, 0, 0}};
    for (const Case& c : cases) {
        log.Clear();
        engine::GameObject* root = world.CreateObject("Sign");
        auto* box = root->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        root->AddComponent<TrackObject>();
        root->SetActive(false);
        auto* p = root->AddComponent<AnimationColliderPlay>();
        p->hide = true;
        p->interval = c.interval;
        root->SetActive(true);
        for (int i = 0; i < 3; ++i) {
            game->currentLevelSpeed = c.levelSpeed;
            game->speed.min = c.minSpeed;
            p->GetComponent<TrackObject>()->Activate();
            Frames(1);
        }
        EXPECT_EQ(box->center.z, 0) << c.interval;
        EXPECT_TRUE(log.Contains("no lead")) << c.interval;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.interval;
    }
    game->speed.min = SpeedInfo{}.min;
}

}  // namespace
