// The rules of the scene behaviours: spinning, pinning, following, drag-spinning, the clip set,
// the device switch, glows on weak devices and particles driven by animation keyframes.
#include "core/SceneBehaviours.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CoreWorldFixture.h"
#include "core/DeviceInfo.h"
#include "engine/Time.h"
#include "support/CaseName.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class SceneBehavioursTest : public coretest::CoreWorldTest {
protected:
    // The hooks outlive the fixture, so they are cleared after each test. One of them captures a
    // local variable by reference and would dangle if it were still set when the next test runs.
    void TearDown() override {
        SceneBehaviourHooks::isIPhoneXDevice = nullptr;
        SceneBehaviourHooks::runSpeed = nullptr;
        SceneBehaviourHooks::hasRunController = nullptr;
        coretest::CoreWorldTest::TearDown();
    }
    engine::GameObject* Make(const char* name, engine::Transform* parent = nullptr) {
        return world.CreateObject(name, parent);
    }
};

struct SpinCase {
    const char* name;
    bool ignoreTimeScale;
    float timeScale;
    float expectedDegrees;  // after one second of real time
};

class AutoRotateTest : public SceneBehavioursTest,
                       public ::testing::WithParamInterface<SpinCase> {};

TEST_P(AutoRotateTest, SpinsByTheChosenDelta) {
    const SpinCase& c = GetParam();
    auto* go = Make("Spinner");
    auto* spin = go->AddComponent<AutoRotate>();
    spin->angularSpeed = 90;
    spin->ignoreTimeScale = c.ignoreTimeScale;
    world.SetTimeScale(c.timeScale);
    Frames(60);  // one second
    float y = go->transform().localEulerAngles().y;
    // The angle may be read back as a negative number, and adding 360 before the fmod folds it
    // into 0 to 360: -270 becomes 90. The tolerance of 1.5 degrees equals the turn of one frame,
    // 90 / 60.
    EXPECT_NEAR(std::fmod(y + 360.0f, 360.0f), c.expectedDegrees, 1.5f);
}

// The two paused cases tell the clocks apart: at time scale 0 the scaled spinner stays at 0, while
// the unscaled one still turns its full 90 degrees.
INSTANTIATE_TEST_SUITE_P(Cases, AutoRotateTest,
                         ::testing::Values(SpinCase{"scaled_running", false, 1, 90},
                                           SpinCase{"scaled_paused_stops", false, 0, 0},
                                           SpinCase{"unscaled_paused_keeps_spinning", true, 0, 90},
                                           SpinCase{"scaled_half_speed", false, 0.5f, 45}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SceneBehavioursTest, PinnedRotationsHoldTheirWorldRotation) {
    auto* parent = Make("Parent");
    auto* a = Make("KeepsFirst", &parent->transform());
    auto* b = Make("Identity", &parent->transform());
    // Turned before the component is added, so the rotation it has to hold is not simply the
    // identity that the other component forces.
    a->transform().SetLocalEulerAngles({0, 20, 0});
    a->AddComponent<FixedAxisY>();
    b->AddComponent<FixedWorldPosAngleZero>();
    Frames(1);
    // The reference is taken before the parent turns; the parent's later turn of 70 and 10 degrees
    // must not show in the child's world rotation.
    Quaternion first = a->transform().rotation();
    parent->transform().SetLocalEulerAngles({0, 70, 10});
    Frames(2);
    Quaternion now = a->transform().rotation();
    // The dot product of two unit quaternions is 1 or -1 when they describe the same rotation,
    // because q and -q turn an object alike. The absolute value accepts both signs.
    EXPECT_NEAR(std::fabs(now.x * first.x + now.y * first.y + now.z * first.z + now.w * first.w),
                1.0f, 1e-4f);
    // In a unit quaternion, a w of 1 or -1 leaves nothing for x, y and z, so this alone proves the
    // identity rotation.
    EXPECT_NEAR(std::fabs(b->transform().rotation().w), 1.0f, 1e-4f);
}

TEST_F(SceneBehavioursTest, SyncPositionWithoutBothEndsLogsAndDisablesItself) {
    auto* go = Make("Sync");
    auto* s = go->AddComponent<SyncPositionHelper>();
    Frames(1);
    EXPECT_FALSE(s->enabled());
    EXPECT_TRUE(log.Contains("SyncPositionHelper: Both from and to must be set. Disabling self"));
}

TEST_F(SceneBehavioursTest, SyncPositionCopiesOnlyTheSourceX) {
    auto* from = Make("From");
    auto* to = Make("To");
    from->transform().SetPosition({3, 9, 9});
    to->transform().SetPosition({0, 1, 2});
    auto* s = Make("Sync")->AddComponent<SyncPositionHelper>();
    // Both ends have to be set before the first frame runs; the test above shows the component
    // disabling itself when a frame finds them missing.
    s->fromObject = engine::Ref<engine::GameObject>(from);
    s->toObject = engine::Ref<engine::GameObject>(to);
    Frames(1);
    // The target's own y and z (1 and 2) differ from the source's 9 and 9, so copying more than x
    // would show.
    EXPECT_EQ(to->transform().position(), (Vector3{3, 1, 2}));
}

TEST_F(SceneBehavioursTest, ParticleFollowAddsTheOffsetToYAndZButSmoothsXWithoutIt) {
    auto* target = Make("Target");
    target->transform().SetPosition({4, 5, 6});
    auto* fx = Make("Effect");
    auto* follow = fx->AddComponent<ParticleFollow>();
    follow->Target = engine::Ref<engine::Transform>(&target->transform());
    follow->TweenTime = 0.2f;
    follow->offset = {1, 2, 3};
    Frames(1);
    Vector3 p = fx->transform().position();
    // y and z jump to the target plus the offset in the first frame, 5 + 2 = 7 and 6 + 3 = 9,
    // while x has only started on its way from 0 to 4.
    EXPECT_FLOAT_EQ(p.y, 7);
    EXPECT_FLOAT_EQ(p.z, 9);
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, 4);
    // 240 frames are 4 seconds, twenty times TweenTime, which leaves the smoothing time to settle.
    Frames(240);
    EXPECT_NEAR(fx->transform().position().x, 4, 0.01f);  // towards x, not x + 1
}

TEST_F(SceneBehavioursTest, CopyTransformCopiesLocalPositionAndRotation) {
    auto* src = Make("Source");
    src->transform().SetLocalPosition({1, 2, 3});
    src->transform().SetLocalEulerAngles({0, 45, 0});
    auto* c = Make("Copy")->AddComponent<CopyTransform>();
    c->transformToCopy = engine::Ref<engine::Transform>(&src->transform());
    Frames(1);
    EXPECT_EQ(c->transform().localPosition(), (Vector3{1, 2, 3}));
    EXPECT_NEAR(c->transform().localEulerAngles().y, 45, 0.01f);
}

TEST_F(SceneBehavioursTest, SetParticleZVeloFollowsTheRunSpeed) {
    float speed = 12;
    SceneBehaviourHooks::hasRunController = [] { return true; };
    // Captured by reference, so the later change to 20 reaches the component without setting the
    // hook again.
    SceneBehaviourHooks::runSpeed = [&] { return speed; };
    auto* go = Make("Wind");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    auto* z = go->AddComponent<SetParticleZVelo>();
    z->_speedMultiplier = 0.5f;
    Frames(1);
    // The start speed is the run speed times the multiplier: 12 x 0.5 = 6. The second check, 20 x
    // 0.5 = 10, shows that the speed is read again in a later frame.
    EXPECT_FLOAT_EQ(ps->startSpeed.constant, 6);
    speed = 20;
    Frames(1);
    EXPECT_FLOAT_EQ(ps->startSpeed.constant, 10);
}

TEST_F(SceneBehavioursTest, KeyframesBecomeEventsAtTheirTimesAndSwitchEmission) {
    auto* go = Make("Raft");
    auto* anim = go->AddComponent<engine::Animation>();
    engine::AnimationClip clip("splash", 2);
    clip.SetFrameRate(30);
    anim->AddClip(clip, "splash");
    auto* psObj = Make("Spray");
    auto* ps = psObj->AddComponent<engine::ParticleSystem>();
    // Emission starts switched off, so that finding it on later proves that the first event did
    // it.
    ps->emission.enabled = false;
    auto* k = go->AddComponent<KeyframeParticleSystems>();
    k->targetAnimation = engine::Ref<engine::Animation>(anim);
    k->targetParticleSystems = {engine::Ref<engine::ParticleSystem>(ps)};
    // The third entry names a clip the animation does not have. It is skipped without stopping the
    // others, which leaves two events from three keyframes.
    k->keyframes = {{"splash", 10, true}, {"splash", 40, false}, {"missing", 5, true}};
    Frames(1);
    const auto& events = anim->GetClip("splash")->events();
    ASSERT_EQ(events.size(), 2u);
    // Keyframe numbers count sixtieths of a second, whatever the clip's own frame rate: at the
    // clip's 30 frames a second, keyframe 10 would fall at 0.333 s, but the event is expected at
    // 0.167 s.
    EXPECT_NEAR(events[0].time, 10.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(events[1].time, 40.0f / 60.0f, 1e-6f);
    // The parameter matches the place of the entry in keyframes, not its on/off value: entry 0
    // switches emission on and carries 0, entry 1 switches it off and carries 1.
    EXPECT_EQ(events[0].intParameter, 0);
    EXPECT_EQ(events[1].intParameter, 1);
    EXPECT_EQ(events[0].functionName, "DoKeyframeAnimation");

    // The events lie at 0.167 s and 0.667 s, so the two stops below each fall a little after one
    // of them and well inside the 2-second clip.
    anim->Play("splash");
    Frames(12);  // 0.2 s: past the first event only
    EXPECT_TRUE(ps->emission.enabled);
    Frames(36);  // 0.8 s: past the second
    EXPECT_FALSE(ps->emission.enabled);
}

TEST_F(SceneBehavioursTest, DragRotateSpinsAtTheAverageOfTheLastSamplesAndNeverBelowTheMinimum) {
    auto* go = Make("Model");
    auto* body = go->AddComponent<engine::Rigidbody>();
    auto* drag = go->AddComponent<DragRotate>();
    Frames(3);  // a physics step (every 0.02 s) has run
    EXPECT_FALSE(body->useGravity);
    // At rest: the next physics step starts it at the minimum, in the positive sense.
    EXPECT_NEAR(drag->AngularSpeed(), 10, 1e-4f);

    engine::PointerEventData e;
    drag->DragBegin(e);
    // Beginning a drag hands the rotation to the finger: the flag goes up and the spin of 10 is
    // dropped to 0 at once.
    EXPECT_TRUE(drag->manualRot);
    EXPECT_FLOAT_EQ(drag->AngularSpeed(), 0);
    // Six equal movements give equal samples, so the average is the same however many of the last
    // ones are kept.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        e.delta = {-10, 0};  // 3 degrees a frame
        drag->Drag(e);
    }
    drag->DragEnd(e);
    EXPECT_FALSE(drag->manualRot);
    // Each sample: -d / (1/60 s) = 3 * 60 = 180 degrees per second.
    EXPECT_NEAR(drag->AngularSpeed(), 180 * 2 * engine::kPi / 360, 0.05f);

    // NaN compares false with any number, so a later comparison with the minimum could not be
    // relied on to replace it. The setter drops it and the speed from the drag stays.
    drag->SetAngularSpeed(std::nanf(""));
    EXPECT_NEAR(drag->AngularSpeed(), engine::kPi, 0.05f);  // ignored
    drag->SetAngularSpeed(0.5f);
    // Two frames are 0.033 s, long enough for a physics step of 0.02 s, and the minimum is applied
    // in that step rather than in the setter.
    Frames(2);
    EXPECT_NEAR(drag->AngularSpeed(), 10, 1e-4f);  // raised to the minimum
}

TEST_F(SceneBehavioursTest, ASecondFingerEndsTheDrag) {
    auto* go = Make("Model");
    go->AddComponent<engine::Rigidbody>();
    auto* drag = go->AddComponent<DragRotate>();
    Frames(1);
    engine::PointerEventData first;
    drag->DragBegin(first);
    ASSERT_TRUE(drag->manualRot);
    engine::PointerEventData second;
    second.pointerId = 1;
    // A second pointer going down during a drag ends it; the drag is not handed over to the new
    // finger.
    drag->DragBegin(second);
    EXPECT_FALSE(drag->manualRot);
}

TEST_F(SceneBehavioursTest, AnimationCtrlIsLockedForTheLengthOfAOnceClipButNotALoopingOne) {
    auto* go = Make("Avatar");
    auto* anim = go->AddComponent<engine::Animation>();
    engine::AnimationClip enter("enter", 1);
    // The wrap mode decides the lock, not the length: this clip plays once and locks for its 1
    // second, while the longer idle clip loops and does not lock.
    enter.SetWrapMode(engine::WrapMode::Once);
    engine::AnimationClip idle("idle", 2);
    idle.SetWrapMode(engine::WrapMode::Loop);
    anim->AddClip(enter, "enter");
    anim->AddClip(idle, "idle");
    auto* ctrl = go->AddComponent<AnimationCtrl>();
    ctrl->enterName = "enter";
    ctrl->idleName = "idle";
    ctrl->selectName = "select";  // the animation has no such clip
    Frames(1);
    ctrl->PlayEnterAni();
    EXPECT_EQ(ctrl->state, AnimationCtrl::AniState::enter);
    EXPECT_TRUE(ctrl->IsInAnimation());
    ctrl->PlaySelectAni();
    EXPECT_EQ(ctrl->state, AnimationCtrl::AniState::enter);  // locked
    // 70 frames are about 1.17 s, past the end of the 1-second enter clip, so the lock has run
    // out.
    Frames(70);
    EXPECT_FALSE(ctrl->IsInAnimation());
    ctrl->PlaySelectAni();  // no clip: only the state changes
    EXPECT_EQ(ctrl->state, AnimationCtrl::AniState::selected);
    EXPECT_FALSE(ctrl->IsInAnimation());
    ctrl->PlayIdleAni();
    EXPECT_EQ(ctrl->state, AnimationCtrl::AniState::idle);
    EXPECT_FALSE(ctrl->IsInAnimation());  // a looping clip never locks
}

// The object is active exactly when isX and showOnX agree. With both false, an object meant for
// the other devices shows on one of them.
struct DeviceCase {
    bool isX;
    bool showOnX;
    bool active;
};

class IPhoneXShowObjTest : public SceneBehavioursTest,
                           public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(IPhoneXShowObjTest, ShowsOnlyWhereTheDeviceRuleSays) {
    const DeviceCase c = GetParam();
    SceneBehaviourHooks::isIPhoneXDevice = [c] { return c.isX; };
    auto* go = Make("Notch");
    auto* s = go->AddComponent<iPhoneXShowObj>();
    s->iPhoneXShow = c.showOnX;
    // Called directly once iPhoneXShow is set, so the result does not depend on a frame running.
    s->UpdateState();
    EXPECT_EQ(go->activeSelf(), c.active);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IPhoneXShowObjTest,
    ::testing::Values(DeviceCase{true, true, true}, DeviceCase{true, false, false},
                      DeviceCase{false, true, false}, DeviceCase{false, false, true}),
    [](const auto& p) {
        // The two flags together differ in each of the four cases, which gives the unique names
        // that GoogleTest needs within a suite.
        return testsupport::CaseName("iPhoneX", p.param.isX, "showOnX", p.param.showOnX);
    });

TEST_F(SceneBehavioursTest, AGlowUnderACoinOnAWeakDeviceKeepsOnlyItsOwnAnimation) {
    DeviceInfo& info = DeviceInfo::Instance();
    // DeviceInfo is one shared instance, so the level is saved here and put back right after the
    // frame, before the checks; other tests must not see the Low level.
    auto saved = info.performanceLevel;
    info.performanceLevel = DeviceInfo::PerformanceLevel::Low;
    auto* coin = Make("coin_ring");
    // An object between the coin and the glow, so the coin has to be found further up than the
    // direct parent.
    auto* holder = Make("Holder", &coin->transform());
    auto* glowObj = Make("Glow", &holder->transform());
    auto* child = Make("Sparkle", &glowObj->transform());
    child->AddComponent<engine::MeshRenderer>();
    auto* ownAnim = glowObj->AddComponent<engine::Animation>();
    auto* glow = glowObj->AddComponent<Glow>();
    Frames(1);
    info.performanceLevel = saved;
    // The sparkle child, which held the only renderer, is gone after the first frame, so the glow
    // has no renderer to show.
    EXPECT_EQ(glowObj->transform().childCount(), 0u);
    EXPECT_FALSE(glow->meshRenderer);
    EXPECT_EQ(glow->anim.Get(), ownAnim);
    glow->SetVisible(true);  // plays at most the animation
    EXPECT_FALSE(glow->meshRenderer);
}

TEST_F(SceneBehavioursTest, AGlowElsewhereShowsAndHidesItsRenderer) {
    auto* glowObj = Make("Glow");
    auto* mr = glowObj->AddComponent<engine::MeshRenderer>();
    auto* glow = glowObj->AddComponent<Glow>();
    Frames(1);
    ASSERT_EQ(glow->meshRenderer.Get(), mr);
    glow->SetVisible(false);
    EXPECT_FALSE(mr->enabled());
    // Hiding switches off the glow component as well as its renderer. SetVisible is a plain call,
    // so it still works on the disabled component and can bring the renderer back.
    EXPECT_FALSE(glow->enabled());
    glow->SetVisible(true);
    EXPECT_TRUE(mr->enabled());
}

TEST_F(SceneBehavioursTest, VisibleObjectReportsTheRenderersVisibility) {
    auto* go = Make("Sign");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    auto* v = go->AddComponent<VisibleObject>();
    std::vector<bool> seen;
    v->OnVisibleChange.Add([&](bool b) { seen.push_back(b); });
    Frames(1);
    r->ReportVisible(true);
    r->ReportVisible(false);
    // Exactly two entries for two reports, in their order: the frame that ran before them reported
    // nothing by itself.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// The group of an effect: its own and its active children's systems, played and stopped
// together, switched to a rate curve (keeping each multiplier) and back to the constants.
TEST_F(SceneBehavioursTest, PaticlesHelperDrivesTheSystemsOfItsGroup) {
    engine::GameObject* root = world.CreateObject("Box Sparks", nullptr, true);
    auto* own = root->AddComponent<engine::ParticleSystem>();
    own->emission.rateOverTime = engine::MinMaxCurve(5.0f);
    engine::GameObject* child = world.CreateObject("Stars", &root->transform(), true);
    auto* kid = child->AddComponent<engine::ParticleSystem>();
    kid->emission.rateOverTime = engine::MinMaxCurve(2.0f, engine::AnimationCurve());
    engine::GameObject* hidden = world.CreateObject("Off", &root->transform(), true);
    hidden->AddComponent<engine::ParticleSystem>();
    hidden->SetActive(false);
    auto* helper = root->AddComponent<PaticlesHelper>();
    // The tree is activated only when the children, their rates and the inactive flag are in
    // place, because the group and its constants are collected from what is there.
    world.ActivateBuiltTree(root);
    ASSERT_EQ(helper->particles.size(), 2u);  // the inactive child is not in the group
    ASSERT_EQ(helper->constants.size(), 2u);
    // The rate from before any curve, kept so that SetEmission without an argument can put the 5
    // back at the end of this test.
    EXPECT_FLOAT_EQ(helper->constants[0], 5);

    helper->Stop();
    EXPECT_FALSE(own->isPlaying() || kid->isPlaying());
    helper->Play();
    EXPECT_TRUE(own->isPlaying() && kid->isPlaying());

    engine::AnimationCurve ramp;
    ramp.AddKey(0, 0);
    ramp.AddKey(1, 8);
    helper->SetEmission(ramp);
    EXPECT_EQ(own->emission.rateOverTime.mode, engine::ParticleSystemCurveMode::Curve);
    // A rate that was a constant gets the multiplier 1, while the child's earlier curve keeps its
    // own 2. At time 1 the ramp gives 8, so the child emits 2 x 8 = 16.
    EXPECT_FLOAT_EQ(own->emission.rateOverTime.curveMultiplier, 1);
    EXPECT_FLOAT_EQ(kid->emission.rateOverTime.curveMultiplier, 2);
    EXPECT_FLOAT_EQ(kid->emission.rateOverTime.Evaluate(1), 16);
    helper->SetEmission();
    EXPECT_EQ(own->emission.rateOverTime.mode, engine::ParticleSystemCurveMode::Constant);
    EXPECT_FLOAT_EQ(own->emission.rateOverTime.constant, 5);
}

TEST_F(SceneBehavioursTest, AnAnimationEventNamingTheDriverPlaysItsSystem) {
    auto* go = Make("Chest");
    auto* ps = Make("Burst")->AddComponent<engine::ParticleSystem>();
    // Stopped first, so that a playing system at the end can only come from the event.
    ps->Stop();
    auto* driver = go->AddComponent<AnimationEventDriver>();
    driver->ps = engine::Ref<engine::ParticleSystem>(ps);
    engine::AnimationEvent other;
    other.functionName = "DoKeyframeAnimation";
    // This function name belongs to the events that KeyframeParticleSystems adds. The driver
    // answers false, meaning not handled, and leaves its system alone.
    EXPECT_FALSE(driver->OnAnimationEvent(other));
    EXPECT_FALSE(ps->isPlaying());
    engine::AnimationEvent play;
    play.functionName = "PlayParticleSystem";
    EXPECT_TRUE(driver->OnAnimationEvent(play));
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(SceneBehavioursTest, FlagObjectDisablesItselfAtCreation) {
    auto* f = Make("Marker")->AddComponent<FlagObject>();
    // No frame has run, so the component must have disabled itself while it was being added.
    EXPECT_FALSE(f->enabled());
}

}  // namespace
