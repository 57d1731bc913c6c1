// The run camera's effects: the shake and wobble curves (played once, evaluated before they
// advance, finished at once for a length of no size), the flash's phases and its pass on the
// camera, the layer cull distance, the field-of-view follower, the z follower, and the follow
// camera taking its offsets from the controllers on its object.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "run/CameraEffects.h"
#include "run/CharacterCamera.h"
#include "run/RunFixture.h"
#include "run/RunHooks.h"
#include "support/CaseName.h"
#include "support/GameWorldFixture.h"

using engine::Vector3;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr double kFrame = 0.125;  // seconds; exact in binary, so the sums below are too

// value = time on 0..1.
engine::AnimationCurve Ramp(float scale = 1) {
    engine::AnimationCurve c;
    c.AddKey({0, 0, scale, scale});
    c.AddKey({1, scale, scale, scale});
    return c;
}

// ---------------------------------------------------------------- curve time

struct TimeCase {
    const char* name;
    float t, frameTime, length, expected;
};

class EffectTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(EffectTimeTest, AdvancesByFrameTimeOverLengthUpToOne) {
    const TimeCase& c = GetParam();
    const float got = AdvanceEffectTime(c.t, c.frameTime, c.length);
    EXPECT_TRUE(std::isfinite(got));
    EXPECT_FLOAT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectTimeTest,
    ::testing::Values(TimeCase{"a tenth of a half second", 0, 0.1f, 0.5f, 0.2f},
                      TimeCase{"past the end stops at one", 0.9f, 0.1f, 0.5f, 1},
                      TimeCase{"at rest stays at rest", 1, 0.1f, 0.5f, 1},
                      TimeCase{"zero length ends at once", 0, 0.1f, 0, 1},
                      TimeCase{"negative length ends at once", 0, 0.1f, -2, 1},
                      TimeCase{"length not a number ends at once", 0.3f, 0.1f, kNaN, 1},
                      TimeCase{"endless length ends at once", 0.3f, 0.1f, kInf, 1},
                      TimeCase{"zero frame time holds", 0.3f, 0, 0.5f, 0.3f},
                      TimeCase{"frame time not a number holds", 0.3f, kNaN, 0.5f, 0.3f}),
    [](const auto& p) { return testsupport::CaseName(p.param.name); });

// ---------------------------------------------------------------- the controllers

class EffectsWorldTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        engine::ComponentRegistry::Register<CharacterCamera>("CharacterCamera");
        go = world.CreateObject("Main Camera");
        camera = go->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        RunHooks::ClearAll();
        GameWorldTest::TearDown();
    }
    engine::GameObject* go = nullptr;
    engine::Camera* camera = nullptr;
};

struct ShakeCase {
    const char* name;
    float length;
    float intensity;
    std::vector<float> offsets;  // per frame of kFrame, from the Shake on
};

class ShakeCurveTest : public EffectsWorldTest, public ::testing::WithParamInterface<ShakeCase> {};

// Each frame gives the curve at the time before it advances: the first frame after Shake the
// value at 0, and once the length is over the value at 1 for good.
TEST_P(ShakeCurveTest, TheCrashAndFallingShakesAndTheWobbleFollowTheirCurvesOnce) {
    const ShakeCase& c = GetParam();
    auto* shake = go->AddComponent<CameraShakeController>();
    auto* wobble = go->AddComponent<CameraWobbleController>();
    shake->ShakeX_AC = Ramp();
    shake->ShakeIntensity = c.intensity;
    shake->ShakeLength = c.length;
    shake->FallingShakeX_AC = Ramp(1);
    shake->FallingShakeY_AC = Ramp(2);
    shake->FallingShakeZ_AC = Ramp(-3);
    shake->FallingShakeIntensity = c.intensity;
    shake->FallingShakeLength = c.length;
    wobble->WobbleX_AC = Ramp(1);
    wobble->WobbleY_AC = Ramp(2);
    wobble->WobbleIntensity = c.intensity;
    wobble->WobbleLength = c.length;
    Frames(1);

    // At rest every source gives its curve's value at 1.
    EXPECT_FALSE(shake->Shaking());
    Frames(1, kFrame);
    const Vector3 rest = shake->UpdateShakeController();
    EXPECT_FLOAT_EQ(rest.x, c.intensity);

    shake->Shake();
    shake->FallingShake();
    wobble->Wobble();
    EXPECT_TRUE(shake->Shaking());
    for (size_t i = 0; i < c.offsets.size(); ++i) {
        Frames(1, kFrame);
        const float v = c.offsets[i];
        const Vector3 crash = shake->UpdateShakeController();
        const Vector3 fall = shake->UpdateFallingShakeController();
        const Vector3 turn = wobble->UpdateWobbleController();
        EXPECT_NEAR(crash.x, v, 1e-5f) << "frame " << i;
        EXPECT_EQ(crash.y, 0);
        EXPECT_EQ(crash.z, 0);
        EXPECT_NEAR(fall.x, v, 1e-5f) << "frame " << i;
        EXPECT_NEAR(fall.y, 2 * v, 1e-5f) << "frame " << i;
        EXPECT_NEAR(fall.z, -3 * v, 1e-5f) << "frame " << i;
        EXPECT_NEAR(turn.x, -v, 1e-5f) << "frame " << i;  // the pitch is negated
        EXPECT_NEAR(turn.y, 2 * v, 1e-5f) << "frame " << i;
        EXPECT_EQ(turn.z, 0);
    }
    EXPECT_FALSE(shake->Shaking());
    EXPECT_EQ(shake->FallingAnimationTime, 1);
    EXPECT_EQ(wobble->AnimationTime, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShakeCurveTest,
    ::testing::Values(
        // 0.5 s in frames of 0.125 s: four steps, over on the 0.5 s boundary.
        ShakeCase{"half a second", 0.5f, 1, {0, 0.25f, 0.5f, 0.75f, 1, 1, 1}},
        ShakeCase{"half a second twice as strong", 0.5f, 2, {0, 0.5f, 1, 1.5f, 2, 2}},
        ShakeCase{"a quarter second", 0.25f, 1, {0, 0.5f, 1, 1}},
        ShakeCase{"zero length", 0, 1, {0, 1, 1}}, ShakeCase{"negative length", -1, 1, {0, 1, 1}},
        ShakeCase{"length not a number", kNaN, 1, {0, 1, 1}}),
    [](const auto& p) { return testsupport::CaseName(p.param.name); });

TEST_F(EffectsWorldTest, StopShakeRestsAtOnceAndANewShakeStartsOver) {
    auto* shake = go->AddComponent<CameraShakeController>();
    shake->ShakeX_AC = Ramp();
    shake->ShakeLength = 0.5f;
    Frames(1, kFrame);
    shake->Shake();
    shake->UpdateShakeController();
    shake->UpdateShakeController();
    EXPECT_FLOAT_EQ(shake->AnimationTime, 0.5f);
    shake->Shake();  // restarts during a shake
    EXPECT_FLOAT_EQ(shake->UpdateShakeController().x, 0);
    shake->StopShake();
    EXPECT_FALSE(shake->Shaking());
    EXPECT_FLOAT_EQ(shake->UpdateShakeController().x, 1);
    shake->FallingShake();
    EXPECT_EQ(shake->FallingAnimationTime, 0);
    shake->StopFallingShake();
    EXPECT_EQ(shake->FallingAnimationTime, 1);
}

// ---------------------------------------------------------------- the flash

struct FlashCase {
    const char* name;
    float up, hold, down;
    std::vector<float> tints;  // "_TintValue" after each frame of kFrame
    int framesOn;              // frames after which the component is still enabled
};

class FlashTest : public EffectsWorldTest, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(FlashTest, FadesUpHoldsAndFadesDownThenSwitchesItselfOff) {
    const FlashCase& c = GetParam();
    auto* flash = go->AddComponent<CameraCulling>();
    Frames(1, kFrame);
    EXPECT_FALSE(flash->enabled());  // off between flashes
    EXPECT_EQ(camera->imagePass, nullptr);
    EXPECT_EQ(CameraCulling::Instance(), flash);

    const engine::Color red{1, 0, 0, 1};
    flash->SetToAndThenBack(red, c.up, c.hold, c.down);
    EXPECT_TRUE(flash->enabled());
    EXPECT_EQ(camera->imagePass, &flash->mat);
    EXPECT_EQ(flash->mat.GetColor("_Color"), red);
    for (size_t i = 0; i < c.tints.size(); ++i) {
        Frames(1, kFrame);
        EXPECT_FLOAT_EQ(flash->TintValue(), c.tints[i]) << "frame " << i;
        EXPECT_EQ(flash->enabled(), static_cast<int>(i) < c.framesOn) << "frame " << i;
    }
    EXPECT_FALSE(flash->Flashing());
    EXPECT_EQ(flash->factor, 0);
    EXPECT_EQ(camera->imagePass, nullptr);  // the pass goes with the flash
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlashTest,
    ::testing::Values(
        // Up 0.5 s in four frames, one frame to turn to the hold, hold 0.25 s in two and one to
        // turn, down 0.5 s in four and one to switch off.
        FlashCase{"up hold and down",
                  0.5f,
                  0.25f,
                  0.5f,
                  {0.25f, 0.5f, 0.75f, 1, 1, 1, 1, 1, 0.75f, 0.5f, 0.25f, 0, 0},
                  12},
        // A fade up of 0.02 s or less is skipped: from rest the hold shows nothing and the fade
        // down starts from full.
        FlashCase{"fade up skipped", 0.02f, 0.25f, 0.5f, {0, 0, 0, 0.75f, 0.5f, 0.25f, 0, 0}, 7},
        FlashCase{"zero fade up skipped", 0, 0.25f, 0.5f, {0, 0, 0, 0.75f, 0.5f, 0.25f, 0, 0}, 7},
        // Hold and fade down shorter than 0.02 s last 0.02 s: one frame each here.
        // (The fade down overshoots below 0 in its one frame; the pass clamps the tint.)
        FlashCase{"short hold and fade down", 0.25f, 0, -1, {0.5f, 1, 1, 1, 1, -5.25f, 0}, 6},
        FlashCase{"times not numbers", kNaN, kNaN, kNaN, {0, 0, -5.25f, 0}, 3}),
    [](const auto& p) { return testsupport::CaseName(p.param.name); });

TEST_F(EffectsWorldTest, ASecondFlashStartsOverWithItsOwnTimesAndTheShortestPhasesAreRaised) {
    auto* flash = go->AddComponent<CameraCulling>();
    Frames(1, kFrame);
    flash->SetToAndThenBack({1, 1, 1, 1}, 0.5f, 0.25f, 0.5f);
    Frames(3, kFrame);
    EXPECT_FLOAT_EQ(flash->TintValue(), 0.75f);
    flash->SetToAndThenBack({0, 0, 1, 1}, 1, 0.001f, 0.01f);
    EXPECT_TRUE(flash->SetWhiteIn);
    EXPECT_FALSE(flash->SetWhite);
    EXPECT_FALSE(flash->SetWhiteOut);
    EXPECT_EQ(flash->factor, 0);
    EXPECT_FLOAT_EQ(flash->ing, 0.02f);
    EXPECT_FLOAT_EQ(flash->fadedown, 0.02f);
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(flash->TintValue(), 0.125f);  // up again from 0, at the new pace
}

TEST_F(EffectsWorldTest, AFlashAskedForBeforeTheFirstFrameIsNotSwitchedOffByTheStart) {
    auto* flash = go->AddComponent<CameraCulling>();
    flash->SetToAndThenBack({1, 1, 1, 1}, 0.5f, 0.25f, 0.5f);
    Frames(1, kFrame);  // Start
    EXPECT_TRUE(flash->enabled());
    EXPECT_TRUE(flash->Flashing());
}

TEST_F(EffectsWorldTest, TheTransparentEffectsCullDistanceGoesToTheCameraWithTheWholeTable) {
    auto* flash = go->AddComponent<CameraCulling>();
    flash->distances[4] = 50;
    flash->TransparentFXCullingDistance(200);
    EXPECT_EQ(camera->layerCullDistances[1], 200);
    EXPECT_EQ(camera->layerCullDistances[4], 50);
    EXPECT_EQ(camera->layerCullDistances[0], 0);

    // A table of the wrong size is padded (logged); not a number leaves the layer to the far
    // plane.
    flash->distances = {7};
    flash->TransparentFXCullingDistance(kNaN);
    EXPECT_TRUE(log.Contains("cull distances"));
    EXPECT_EQ(flash->distances.size(), 32u);
    EXPECT_EQ(camera->layerCullDistances[0], 7);
    EXPECT_EQ(camera->layerCullDistances[1], 0);
    EXPECT_EQ(camera->layerCullDistances[4], 0);
}

// ---------------------------------------------------------------- the followers

TEST_F(EffectsWorldTest, TheFieldOfViewFollowerCopiesTheTargetsAngleWhenBothAreSet) {
    engine::GameObject* other = world.CreateObject("Other Camera");
    auto* target = other->AddComponent<engine::Camera>();
    auto* follow = go->AddComponent<FollowCameraField>();
    target->fieldOfView = 42;
    camera->fieldOfView = 60;
    follow->sourceCam = engine::Ref<engine::Camera>(camera);
    Frames(1);
    EXPECT_EQ(camera->fieldOfView, 60);  // no target: nothing
    follow->targetCam = engine::Ref<engine::Camera>(target);
    Frames(1);
    EXPECT_EQ(camera->fieldOfView, 42);
    target->fieldOfView = 50;
    Frames(1);
    EXPECT_EQ(camera->fieldOfView, 50);
    EXPECT_EQ(target->fieldOfView, 50);
}

struct FollowZCase {
    const char* name;
    float targetZ;
    float expectedZ;
};

class FollowZTest : public EffectsWorldTest, public ::testing::WithParamInterface<FollowZCase> {};

// The follower at z = 100 with an offset of 5; it moves only when the target is level or ahead.
TEST_P(FollowZTest, FollowsATargetAheadNeverMovesBackAndGoesHomeWhenDisabled) {
    const FollowZCase& c = GetParam();
    engine::GameObject* obj = world.CreateObject("Follower");
    obj->transform().SetPosition({3, 4, 100});
    obj->transform().SetRotation(engine::Quaternion::Euler({0, 30, 0}));
    engine::GameObject* kid = world.CreateObject("Kid", &obj->transform());
    engine::GameObject* runner = world.CreateObject("Runner");
    auto* follow = obj->AddComponent<FollowZ>();
    EXPECT_FALSE(follow->enabled());  // created off
    EXPECT_EQ(follow->child.Get(), &kid->transform());
    EXPECT_NEAR((obj->transform().forward() - Vector3::Forward()).Magnitude(), 0, 1e-4f);
    follow->target = engine::Ref<engine::Transform>(&runner->transform());
    follow->zOffset = 5;

    runner->transform().SetPosition({0, 0, c.targetZ});
    Frames(1);
    EXPECT_EQ(obj->transform().position().z, 100);  // disabled: nothing
    follow->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(obj->transform().position(), (Vector3{3, 4, c.expectedZ}));
    follow->SetEnabled(false);
    EXPECT_EQ(obj->transform().position(), (Vector3{3, 4, 100}));
}

INSTANTIATE_TEST_SUITE_P(Cases, FollowZTest,
                         ::testing::Values(FollowZCase{"behind stays", 60, 100},
                                           FollowZCase{"level follows", 100, 105},
                                           FollowZCase{"ahead follows", 180, 185}),
                         [](const auto& p) { return testsupport::CaseName(p.param.name); });

TEST_F(EffectsWorldTest, WithoutATargetTheZFollowerStaysPut) {
    engine::GameObject* obj = world.CreateObject("Follower");
    obj->transform().SetPosition({0, 0, 10});
    auto* follow = obj->AddComponent<FollowZ>();
    follow->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(obj->transform().position(), (Vector3{0, 0, 10}));
    EXPECT_EQ(follow->child.Get(), nullptr);
}

// The run controller's follower: on from the intro of a run, home again once the menu shows.
class RunFollowZTest : public runtest::RunTest {};

TEST_F(RunFollowZTest, TheRunControllersZFollowerRunsWithTheRunAndGoesHomeOnTheMenu) {
    engine::GameObject* obj = world.CreateObject("Backdrop");
    obj->transform().SetPosition({0, 40, -10});
    auto* follow = obj->AddComponent<FollowZ>();
    follow->target = engine::Ref<engine::Transform>(&runner->transform());
    game->followZ = engine::Ref<FollowZ>(follow);
    ToMenu();
    EXPECT_FALSE(follow->enabled());
    ToRunning();
    EXPECT_TRUE(follow->enabled());
    Frames(60);
    const float z = runner->transform().position().z;
    EXPECT_GT(z, 0);
    EXPECT_EQ(obj->transform().position(), (Vector3{0, 40, z}));
    runner->RaiseCriticalHit(CriticalHitType::Train);
    Frames(240);  // through the dying state back to the menu
    ASSERT_TRUE(game->IsInTopMenu.Value());
    EXPECT_FALSE(follow->enabled());
    EXPECT_EQ(obj->transform().position(), (Vector3{0, 40, -10}));
}

// ---------------------------------------------------------------- the follow camera's sources

TEST_F(EffectsWorldTest, TheFollowCameraTakesItsShakeFromItsObjectAndTheRunHookStartsIt) {
    auto* shake = go->AddComponent<CameraShakeController>();
    engine::AnimationCurve bump;
    bump.AddKey({0, 0, 0, 0});
    bump.AddKey({0.5f, 4, 0, 0});
    bump.AddKey({1, 0, 0, 0});
    shake->ShakeX_AC = bump;
    shake->ShakeLength = 0.5f;
    auto* cam = go->AddComponent<CharacterCamera>();
    CameraConfig normal;
    normal.PositionOffset = {0, 26, -44};
    normal.LookAtOffset = {0, 8, 30};
    normal.cameraFOV = 36;
    normal.CameraClamp = {-12, 12};
    cam->CurrentCameraFollowPlayerConfig().NormalConfig = normal;
    Frames(1, kFrame);  // Start binds the sources
    EXPECT_EQ(cam->CameraShakeController_.Get(), shake);
    EXPECT_EQ(cam->CameraWobbleController_.Get(), nullptr);
    ASSERT_TRUE(static_cast<bool>(cam->crashShakeOffset));
    EXPECT_FALSE(static_cast<bool>(cam->wobbleOffset));
    cam->CurrentCameraConfig = normal;
    cam->CurrentFollowMode = CameraFollowMode::Normal;
    cam->SmoothCameraHorizontalMovement = false;

    CharacterCamera::InstallRunHooks();
    ASSERT_TRUE(static_cast<bool>(RunHooks::cameraShake));
    RunHooks::cameraShake();
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        Frames(1, kFrame);
        cam->UpdatePosition({0, 0, 100}, engine::Quaternion::Identity(), float(kFrame), false);
        xs.push_back(go->transform().position().x);
    }
    // bump(0), bump(0.25), bump(0.5) = 4, bump(0.75), bump(1) = 0 and at rest.
    EXPECT_NEAR(xs[0], 0, 1e-4f);
    EXPECT_GT(xs[1], 0.5f);
    EXPECT_NEAR(xs[2], 4, 1e-4f);
    EXPECT_GT(xs[3], 0.5f);
    EXPECT_NEAR(xs[4], 0, 1e-4f);
    EXPECT_NEAR(xs[5], 0, 1e-4f);

    // The menu stops a shake under way.
    RunHooks::cameraShake();
    EXPECT_TRUE(shake->Shaking());
    RunHooks::cameraToTopMenu();
    EXPECT_FALSE(shake->Shaking());
}

TEST_F(EffectsWorldTest, SourcesAlreadySetAreKeptAndAGoneControllerGivesNoOffset) {
    auto* shake = go->AddComponent<CameraShakeController>();
    auto* cam = go->AddComponent<CharacterCamera>();
    cam->crashShakeOffset = [] { return Vector3{9, 0, 0}; };
    Frames(1);
    EXPECT_EQ(cam->crashShakeOffset().x, 9);
    ASSERT_TRUE(static_cast<bool>(cam->fallingShakeOffset));
    shake->FallingShakeX_AC = Ramp(2);
    EXPECT_FLOAT_EQ(cam->fallingShakeOffset().x, 2);
    world.Destroy(shake);
    Frames(1);  // deleted at the end of the frame
    EXPECT_EQ(cam->fallingShakeOffset(), Vector3::Zero());
}

}  // namespace
