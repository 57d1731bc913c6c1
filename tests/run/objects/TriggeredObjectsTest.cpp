// Track objects set off by the runner: trigger volumes placed by the level speed, switched solid
// boxes, clips, a lunging animal, kicked props and mirrored layouts.
#include <gtest/gtest.h>

#include <vector>

#include "character/OnTriggerObject.h"
#include "core/Layers.h"
#include "core/SceneBehaviours.h"
#include "engine/Animation.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "run/RunFixture.h"
#include "run/objects/TriggeredObjects.h"
#include "run/track/TrackObject.h"

namespace {

class TriggeredObjectsTest : public runtest::RunTest {
protected:
    void SetUp() override {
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
    static engine::BoxCollider* Solid(TriggerO& t) {
        return t.transform().Find("Solid")->gameObject().GetComponent<engine::BoxCollider>();
    }
    void RunnerAt(float z) { runner->RunnerTransform().SetPosition({0, 0, z}); }
    engine::Collider* capsule = nullptr;
};

TEST_F(TriggeredObjectsTest, TheTriggerVolumeLiesIntervalSecondsOfRunningAhead) {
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
    t->onTrigger->OnTriggerEnter(*capsule);
    EXPECT_TRUE(Solid(*t)->enabled());
    EXPECT_EQ(t->Fired(), 1);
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
    EXPECT_GT(mid.z, 800 + KickedInFly::kFlightLength * 0.4f);
    EXPECT_GT(mid.y, 0);
    EXPECT_LT(mid.x, 20);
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
    auto* m = root->AddComponent<Mirror>();
    ASSERT_EQ(m->children.size(), 2u);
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
    EXPECT_GT(flips, 5);
    EXPECT_LT(flips, 35);
}

}  // namespace
