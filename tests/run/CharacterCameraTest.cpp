// The follow camera: its placement behind the target in each follow mode, the lateral and
// height limits, the timed, tunnel, stair, spring and curved transitions (none of which may
// divide by a zero duration or distance), the lifecycle calls, and the camera following the
// runner through a run.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/CurveField.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "run/CharacterCamera.h"
#include "run/RunFixture.h"
#include "run/SpeedChangeConfig.h"
#include "support/CaseName.h"
#include "support/GameWorldFixture.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

CameraConfig Config(Vector3 position, Vector3 look, float fov, Vector2 clamp = {-12, 12}) {
    CameraConfig c;
    c.PositionOffset = position;
    c.LookAtOffset = look;
    c.cameraFOV = fov;
    c.CameraClamp = clamp;
    return c;
}

engine::AnimationCurve Linear() {
    engine::AnimationCurve c;
    c.AddKey({0, 0, 1, 1});
    c.AddKey({1, 1, 1, 1});
    return c;
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

void ExpectConfig(const CameraConfig& a, const CameraConfig& b, float eps = 1e-3f) {
    ExpectNear(a.PositionOffset, b.PositionOffset, eps);
    ExpectNear(a.LookAtOffset, b.LookAtOffset, eps);
    EXPECT_NEAR(a.cameraFOV, b.cameraFOV, eps);
    EXPECT_NEAR(a.CameraClamp.x, b.CameraClamp.x, eps);
    EXPECT_NEAR(a.CameraClamp.y, b.CameraClamp.y, eps);
}

// A camera object under a parent with an animation, as the city scene lays it out, with a
// config set whose entries differ from one another.
class CameraTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        engine::Screen::SetSize(540, 960);
        root = world.CreateObject("Camera Root");
        anim = root->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
        engine::GameObject* go = world.CreateObject("Main Camera", &root->transform());
        go->SetTag("MainCamera");
        go->transform().SetLocalPosition({0, 32, -72});
        camera = go->AddComponent<engine::Camera>();
        cam = go->AddComponent<CharacterCamera>();
        CameraFollowPlayerConfig& set = cam->CurrentCameraFollowPlayerConfig();
        set.NormalConfig = Config({0, 26, -44}, {0, 8, 30}, 36);
        set.FlyingConfig = Config({0, 40, -52}, {0, 12, 40}, 40, {-10, 10});
        set.OverdriveConfig = Config({0, 22, -50}, {0, 8, 34}, 42);
        set.SpringConfig = Config({0, 36, -50}, {0, 10, 36}, 38);
        set.TunnelCenterConfig = Config({0, 20, -40}, {0, 8, 30}, 34, {-6, 6});
        set.WallConfig = Config({0, 30, -46}, {0, 10, 32}, 39);
        set.SpeedUpEndless = Config({0, 21, -52}, {0, 7, 35}, 44);
        set.SpeedDownEndless = Config({0, 28, -40}, {0, 9, 28}, 33);
        set.FallingTunnelConfig = Config({0, 18, -38}, {0, 6, 28}, 35, {-8, 8});
        set.FallingTunnelEndConfig = Config({0, 24, -42}, {0, 8, 30}, 37);
        set.FallingStartConfig = Config({0, 40, -40}, {0, 0, 30}, 38);
        set.FallingEndEndConfig = Config({0, 27, -45}, {0, 8, 31}, 36.5f);
        cam->FOVBlendSpeed = 5;
        Frames(1);  // Start
    }
    void TearDown() override {
        engine::Screen::Reset();
        GameWorldTest::TearDown();
    }
    const CameraFollowPlayerConfig& Set() { return cam->CurrentCameraFollowPlayerConfig(); }
    // Normal follow from `p`, settled: no smoothing, no height blending.
    void PlaceNormal() {
        cam->CurrentCameraConfig = Set().NormalConfig;
        cam->CurrentFollowMode = CameraFollowMode::Normal;
        cam->SmoothCameraHorizontalMovement = false;
    }
    Vector3 CameraAt() const { return camera->transform().position(); }

    engine::GameObject* root = nullptr;
    engine::Animation* anim = nullptr;
    engine::Camera* camera = nullptr;
    CharacterCamera* cam = nullptr;
};

// ---------------------------------------------------------------- placement

struct LateralCase {
    const char* name;
    float targetX;
    float cameraX;
};

class CameraLateralTest : public CameraTest, public ::testing::WithParamInterface<LateralCase> {};

// The lateral limit takes the lower bound left of the middle and the upper bound from the
// middle on; the camera sits at the target's z plus the offset and looks at the look point.
TEST_P(CameraLateralTest, FollowsBehindTheTargetInsideTheLateralLimits) {
    PlaceNormal();
    const LateralCase& c = GetParam();
    const Vector3 p{c.targetX, 4, 500};
    cam->UpdatePosition(p, Quaternion::Identity(), 1.0f / 60, false);
    ExpectNear(CameraAt(), {c.cameraX, 4 + 26, 500 - 44});
    const Vector3 look{c.cameraX, 4 + 8, 500 + 30};
    const Vector3 forward = (look - CameraAt()).Normalized();
    ExpectNear(camera->transform().forward(), forward);
    EXPECT_NEAR(camera->transform().up().x, 0, 1e-4f);  // no roll
    EXPECT_GT(camera->transform().up().y, 0);
}

INSTANTIATE_TEST_SUITE_P(Lanes, CameraLateralTest,
                         ::testing::Values(LateralCase{"left_lane", -20, -12},
                                           LateralCase{"inside_left", -5, -5},
                                           LateralCase{"middle", 0, 0},
                                           LateralCase{"inside_right", 7, 7},
                                           LateralCase{"right_lane", 20, 12}),
                         [](const auto& p) { return testsupport::CaseName(p.param.name); });

TEST_F(CameraTest, HeightCapHoldsTheCameraUnderACeilingUntilClearedByATransitionOrRevive) {
    PlaceNormal();
    const Vector3 high{0, 50, 100};
    cam->SetMaxCameraHeight(30);
    cam->UpdatePosition(high, Quaternion::Identity(), 1.0f / 60, false);
    EXPECT_NEAR(CameraAt().y, 30 + 26, 1e-3f);
    // A target under the ceiling is not raised to it.
    cam->UpdatePosition({0, 10, 110}, Quaternion::Identity(), 1.0f / 60, false);
    EXPECT_NEAR(CameraAt().y, 10 + 26, 1e-3f);
    // A cap of 0 is a cap (the ground of a covered section), a negative one none.
    cam->SetMaxCameraHeight(0);
    cam->UpdatePosition(high, Quaternion::Identity(), 1.0f / 60, false);
    EXPECT_NEAR(CameraAt().y, 26, 1e-3f);
    cam->Revive();
    cam->UpdatePosition(high, Quaternion::Identity(), 1.0f / 60, false);
    EXPECT_NEAR(CameraAt().y, 50 + 26, 1e-3f);
    cam->SetMaxCameraHeight(30);
    cam->SetCameraTransition(CameraFollowMode::Normal, 1);
    cam->UpdatePosition(high, Quaternion::Identity(), 1.0f / 60, false);
    EXPECT_NEAR(CameraAt().y, 50 + 26, 1e-3f);
}

TEST_F(CameraTest, HeightBlendingEasesTowardsTheTargetAndIsCappedAfterTheBlend) {
    PlaceNormal();
    cam->previousCharacterPosY = 0;
    Frames(1);  // a frame time of 1/60 s for the smoothing
    cam->UpdatePosition({0, 20, 100}, Quaternion::Identity(), 1.0f / 60, true);
    const float first = CameraAt().y - 26;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 20);
    for (int i = 0; i < 120; ++i)
        cam->UpdatePosition({0, 20, 100}, Quaternion::Identity(), 1.0f / 60, true);
    EXPECT_NEAR(CameraAt().y - 26, 20, 0.01f);
    cam->SetMaxCameraHeight(5);
    cam->UpdatePosition({0, 20, 100}, Quaternion::Identity(), 1.0f / 60, true);
    EXPECT_NEAR(CameraAt().y - 26, 5, 1e-3f);
}

TEST_F(CameraTest, SidewaysSmoothingFollowsALaneChangeWithoutOvershoot) {
    PlaceNormal();
    cam->SmoothCameraHorizontalMovement = true;
    cam->previousCharacterPosX = 0;
    Frames(1);
    float last = 0;
    for (int i = 0; i < 60; ++i) {
        cam->UpdatePosition({20, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
        EXPECT_GE(CameraAt().x, last);
        EXPECT_LE(CameraAt().x, 12.0f + 1e-4f);  // the limit, before the smoothing
        last = CameraAt().x;
    }
    EXPECT_NEAR(last, 12, 0.01f);
}

TEST_F(CameraTest, ShakeAndWobbleOffsetsMoveThePoseAdditively) {
    PlaceNormal();
    cam->crashShakeOffset = [] { return Vector3{1, 0, 0}; };
    cam->fallingShakeOffset = [] { return Vector3{0, 2, 0}; };
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
    ExpectNear(CameraAt(), {1, 28, 56});
    const Vector3 straight = camera->transform().forward();
    cam->wobbleOffset = [] { return Vector3{0, 0, 15}; };  // a roll of the look offset
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
    EXPECT_GT((camera->transform().forward() - straight).Magnitude(), 1e-3f);
}

TEST_F(CameraTest, FieldOfViewApproachesTheConfigOverTheAspectAndFallsBackTo71) {
    PlaceNormal();
    const float aspect = 540.0f / 960.0f;
    cam->FOVBlendSpeed = 1000;  // the whole way in one frame
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
    EXPECT_NEAR(camera->fieldOfView, 36 / aspect, 1e-3f);

    cam->FOVBlendSpeed = 6;  // a tenth of the way in a frame of 1/60 s
    camera->fieldOfView = 60;
    cam->CurrentCameraState.FieldOfView = 60;
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
    EXPECT_NEAR(camera->fieldOfView, 60 + (36 / aspect - 60) * 0.1f, 1e-3f);

    cam->FOVBlendSpeed = 1000;
    engine::Screen::SetSize(768, 1024);  // a tablet's 0.75
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
    EXPECT_NEAR(camera->fieldOfView, 71, 1e-3f);
    engine::Screen::SetSize(540, 960);
    cam->CurrentCameraState.FieldOfView = std::numeric_limits<float>::quiet_NaN();
    cam->CurrentFollowMode = CameraFollowMode::TopMenu;  // applies the stored state only
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
    EXPECT_EQ(camera->fieldOfView, 71);

    // Without a camera component the target is 71 as well.
    engine::GameObject* bare = world.CreateObject("Bare");
    CharacterCamera* lone = bare->AddComponent<CharacterCamera>();
    Frames(1);
    lone->FOVBlendSpeed = 1000;
    lone->CurrentCameraConfig = Set().NormalConfig;
    lone->CurrentFollowMode = CameraFollowMode::Normal;
    lone->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
    EXPECT_NEAR(lone->CurrentCameraState.FieldOfView, 71, 1e-3f);
}

// A look point on the camera itself, or a target rotation whose forward lies along the world's
// right, gives no look rotation: the camera keeps its last one and nothing becomes NaN.
TEST_F(CameraTest, DegenerateLookDirectionsKeepTheLastRotation) {
    PlaceNormal();
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
    const Quaternion before = camera->transform().rotation();
    cam->CurrentCameraConfig.LookAtOffset = cam->CurrentCameraConfig.PositionOffset;
    cam->UpdatePosition({0, 0, 200}, Quaternion::Identity(), 1.0f / 60, false);
    EXPECT_EQ(camera->transform().rotation(), before);
    ExpectNear(CameraAt(), {0, 26, 156});

    PlaceNormal();
    const Quaternion sideways = Quaternion::AngleAxis(90, Vector3::Up());
    cam->UpdatePosition({0, 0, 300}, sideways, 1.0f / 60, false);
    EXPECT_TRUE(Finite(CameraAt()));
    EXPECT_TRUE(Finite(camera->transform().forward()));
    EXPECT_FALSE(CameraLookRotation({0, 0, 0}, Vector3::Up()).has_value());
    EXPECT_FALSE(CameraLookRotation({0, 5, 0}, Vector3::Up()).has_value());
    auto q = CameraLookRotation({0, 0, 3}, Vector3::Up());
    ASSERT_TRUE(q.has_value());
    ExpectNear(*q * Vector3::Forward(), {0, 0, 1});
}

// ---------------------------------------------------------------- timed transitions

struct TimedCase {
    const char* name;
    CameraFollowMode mode;
    CameraConfig CameraFollowPlayerConfig::*end;
    float speed;  // progress per second for a transition of 1 s
    CameraFollowMode next;
};

class CameraTimedTest : public CameraTest, public ::testing::WithParamInterface<TimedCase> {};

// A transition of t seconds is half-way after t / 2 and at its end after t (the falling modes
// run at twice the speed); then the mode moves on and the config holds.
TEST_P(CameraTimedTest, ReachesItsEndConfigAfterItsTimeAndMovesOn) {
    const TimedCase& c = GetParam();
    PlaceNormal();
    const CameraConfig start = cam->CurrentCameraConfig;
    const CameraConfig& end = Set().*c.end;
    cam->SetCameraTransition(c.mode, 1);
    const float dt = 0.125f;  // exact in binary, so the steps add up to 1 exactly
    const int steps = static_cast<int>(std::lround(1 / (c.speed * dt)));
    for (int i = 0; i < steps / 2; ++i)
        cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), dt, false);
    CameraConfig half;
    half.Lerp(start, end, 0.5f);
    ExpectConfig(cam->CurrentCameraConfig, half);
    EXPECT_EQ(cam->CurrentFollowMode, c.mode);
    for (int i = steps / 2; i < steps; ++i)
        cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), dt, false);
    ExpectConfig(cam->CurrentCameraConfig, end);
    EXPECT_EQ(cam->CurrentFollowMode, c.next);
    EXPECT_EQ(cam->CurrentTransitionProgress, 0);
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), dt, false);
    ExpectConfig(cam->CurrentCameraConfig, end);
    // The camera is placed with the end config.
    EXPECT_NEAR(CameraAt().z, 100 + end.PositionOffset.z, 1e-3f);
}

using C = CameraFollowPlayerConfig;
using M = CameraFollowMode;
INSTANTIATE_TEST_SUITE_P(
    Modes, CameraTimedTest,
    ::testing::Values(
        TimedCase{"FlyUp", M::FlyUp, &C::FlyingConfig, 1, M::Flying},
        TimedCase{"FlyDown", M::FlyDown, &C::NormalConfig, 1, M::Normal},
        TimedCase{"SpeedUp", M::SpeedUp, &C::OverdriveConfig, 1, M::Flying},
        TimedCase{"SpeedDown", M::SpeedDown, &C::NormalConfig, 1, M::Normal},
        TimedCase{"WallUp", M::WallUp, &C::WallConfig, 1, M::Flying},
        TimedCase{"SpeedUpEndless", M::SpeedUpEndless, &C::SpeedUpEndless, 2, M::Normal},
        TimedCase{"SpeedDownEndless", M::SpeedDownEndless, &C::SpeedDownEndless, 2, M::Normal},
        TimedCase{"SpeedChangeEnd", M::SpeedChangeEnd, &C::NormalConfig, 2, M::Normal},
        TimedCase{"FallingUpTunnel", M::FallingUpTunnel, &C::FallingTunnelConfig, 2, M::Normal},
        TimedCase{"FallingUpTunnelEnd", M::FallingUpTunnelEnd, &C::FallingTunnelEndConfig, 2,
                  M::Normal},
        TimedCase{"FallingEnd", M::FallingEnd, &C::FallingEndEndConfig, 2, M::Normal}),
    [](const auto& p) { return testsupport::CaseName(p.param.name); });

TEST_F(CameraTest, TransitionsOfNoLengthCompleteInTheirFirstFrameWithoutNaN) {
    for (float t : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(t);
        PlaceNormal();
        cam->SetCameraTransition(CameraFollowMode::FlyUp, t);
        cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
        ExpectConfig(cam->CurrentCameraConfig, Set().FlyingConfig);
        EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::Flying);
        EXPECT_TRUE(Finite(CameraAt()));
        EXPECT_TRUE(std::isfinite(camera->fieldOfView));
    }
    // A step of many transition lengths (a long frame, a tiny time) stops at the end config.
    PlaceNormal();
    cam->SetCameraTransition(CameraFollowMode::SpeedUp, 0.001f);
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
    ExpectConfig(cam->CurrentCameraConfig, Set().OverdriveConfig);
}

TEST_F(CameraTest, ReissuedEveryFrameTheEndlessTransitionApproachesItsEnd) {
    PlaceNormal();
    float lastGap = 1e9f;
    for (int i = 0; i < 60; ++i) {
        cam->SetCameraTransition(CameraFollowMode::SpeedUpEndless, 1);
        cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
        const float gap =
            std::abs(cam->CurrentCameraConfig.cameraFOV - Set().SpeedUpEndless.cameraFOV);
        EXPECT_LT(gap, lastGap);
        lastGap = gap;
    }
    EXPECT_LT(lastGap, 1.5f);  // (1 - 2/60)^60 of the first gap of 8
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::SpeedUpEndless);
    // Left alone, the transition ends, and the endless modes have no successor: logged, Normal.
    EXPECT_FALSE(log.Contains("Implement camera position update state change"));
    cam->SetCameraTransition(CameraFollowMode::SpeedUpEndless, 0);
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
    ExpectConfig(cam->CurrentCameraConfig, Set().SpeedUpEndless);
    EXPECT_TRUE(log.Contains("Implement camera position update state change"));
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::Normal);
}

TEST_F(CameraTest, SwitchToNormalKeepsTheCurrentConfigAndWallDownStartsFromTheWallEnd) {
    PlaceNormal();
    cam->CurrentCameraConfig = Set().FlyingConfig;
    cam->SetCameraTransition(CameraFollowMode::Normal, 1);
    for (int i = 0; i < 10; ++i)
        cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 0.25f, false);
    ExpectConfig(cam->CurrentCameraConfig, Set().FlyingConfig);

    cam->SetCameraTransition(CameraFollowMode::WallUp, 1);
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 0.25f, false);  // a quarter there
    cam->SetCameraTransition(CameraFollowMode::WallDown, 1);
    ExpectConfig(cam->StartCameraConfig, Set().WallConfig);
    ExpectConfig(cam->EndCameraConfig, Set().NormalConfig);
}

// ---------------------------------------------------------------- tunnels, stairs, springs

TEST_F(CameraTest, TunnelBlendsAlongTheCurveAndReturnsToItsStart) {
    PlaceNormal();
    cam->TunnelCameraBlending = Linear();
    cam->SetMaxCameraHeight(3);
    cam->SetCameraToTunnleTransition();
    EXPECT_LT(cam->MaxCameraHeight, 0);
    cam->CurrentTunnelProgress(0.5f);
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
    CameraConfig half;
    half.Lerp(Set().NormalConfig, Set().TunnelCenterConfig, 0.5f);
    ExpectConfig(cam->CurrentCameraConfig, half);
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::TunnelTransition);
    cam->CurrentTunnelProgress(1);
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
    ExpectConfig(cam->CurrentCameraConfig, Set().NormalConfig);
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::Normal);
}

TEST_F(CameraTest, StairDescentPassesTheCentrePoseAndEndsOnTheNormalConfig) {
    PlaceNormal();
    VantorCameraSettings& s = cam->VantorStairCameraSettings;
    s.VantorDownCenterCameraConfig = Config({0, 34, -40}, {0, 0, 30}, 36, {-10, 10});
    s.DescendLookAtYoffsetAC = Linear();
    s.DescendPositionYoffsetAC = Linear();
    cam->VantorEnterStairCameraBlending = Linear();
    cam->VantorPostStairCameraBlending = Linear();
    cam->CurrentCameraConfig = Set().FlyingConfig;  // from another pose
    cam->SetCameraTransition(CameraFollowMode::StairDown, 1);
    const CameraConfig start = Set().FlyingConfig;

    cam->VantorEnterCameraProgress(0.3f);  // half of the first phase
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
    CameraConfig half;
    half.Lerp(start, s.VantorDownCenterCameraConfig, 0.5f);
    ExpectConfig(cam->CurrentCameraConfig, half);

    cam->VantorEnterCameraProgress(0.6f);  // the centre, still the first phase
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
    ExpectConfig(cam->CurrentCameraConfig, s.VantorDownCenterCameraConfig);

    cam->VantorEnterCameraProgress(0.8f);  // the second phase, along the post curve
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
    CameraConfig later;
    later.Lerp(s.VantorDownCenterCameraConfig, Set().NormalConfig, 0.8f);
    ExpectConfig(cam->CurrentCameraConfig, later);

    cam->VantorEnterCameraProgress(1.2f);
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
    ExpectConfig(cam->CurrentCameraConfig, Set().NormalConfig);
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::Normal);
    EXPECT_EQ(cam->InternalVantorEnterCameraProgress, 0);
}

TEST_F(CameraTest, StairAscentHoldsTheFirstPhaseOnlyBelowSixTenths) {
    PlaceNormal();
    VantorCameraSettings& s = cam->VantorStairCameraSettings;
    s.VantorUpCenterCameraConfig = Config({0, 18, -44}, {0, 14, 30}, 36, {-10, 10});
    s.AscendLookAtYoffsetAC = Linear();
    s.AscendPositionYoffsetAC = Linear();
    cam->VantorExitStairCameraBlending = Linear();
    engine::AnimationCurve post;  // 0 at 0.6, 1 at 1
    post.AddKey({0.6f, 0, 2.5f, 2.5f});
    post.AddKey({1, 1, 2.5f, 2.5f});
    cam->VantorPostStairCameraBlending = post;
    cam->SetCameraTransition(CameraFollowMode::StairUp, 1);
    cam->VantorExitCameraProgress(0.6f);  // the second phase already: the centre pose
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
    ExpectConfig(cam->CurrentCameraConfig, s.VantorUpCenterCameraConfig);
    cam->VantorExitCameraProgress(1);
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
    ExpectConfig(cam->CurrentCameraConfig, Set().NormalConfig);
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::Normal);
}

TEST_F(CameraTest, SpringUpRisesFromTheLaunchHeightThenSpringDownReturns) {
    PlaceNormal();
    cam->VantorSpringUpCameraBlending = Linear();
    cam->VantorCameraSpringBlending = Linear();
    cam->VantorSpringDownCameraBlending = Linear();
    cam->SetStartPositionY(10);
    cam->SetCameraTransition(CameraFollowMode::SpringUp, 1);
    cam->CurrentSpringProgress(0.5f);
    cam->UpdatePosition({0, 80, 100}, Quaternion::Identity(), 1.0f / 60, false);
    CameraConfig half;
    half.Lerp(Set().NormalConfig, Set().SpringConfig, 0.5f);
    ExpectConfig(cam->CurrentCameraConfig, half);
    // Half-way from the launch height to the follow height.
    EXPECT_NEAR(CameraAt().y, 10 + (80 + half.PositionOffset.y - 10) * 0.5f, 1e-3f);

    cam->CurrentSpringProgress(1);
    cam->UpdatePosition({0, 80, 100}, Quaternion::Identity(), 1.0f / 60, false);
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::SpringDown);
    EXPECT_NEAR(cam->StartPostionY, 80 + Set().SpringConfig.PositionOffset.y, 1e-3f);

    // Down: from the spring pose back towards where the blend started; the camera stays no
    // higher above the target than the config's offset.
    cam->CurrentSpringProgress(1);
    cam->UpdatePosition({0, 0, 150}, Quaternion::Identity(), 1.0f / 60, false);
    ExpectConfig(cam->CurrentCameraConfig, Set().NormalConfig);
    EXPECT_NEAR(CameraAt().y, Set().NormalConfig.PositionOffset.y, 1e-3f);
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::Normal);
}

TEST_F(CameraTest, CurvedRunwayBlendsByItsProgressAndFinishesAt98Percent) {
    PlaceNormal();
    const CameraConfig node = Config({5, 30, -30}, {0, 5, 20}, 45, {-30, 30});
    cam->SetCurvedCameraTransition(node, 2);
    EXPECT_TRUE(cam->SmoothCameraHorizontalMovement);
    cam->CurrentFollowMode = CameraFollowMode::FallingStart;
    cam->CurrentCurvedRunwayProgress(0.5f);
    cam->UpdatePosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false);
    CameraConfig half;
    half.Lerp(Set().NormalConfig, node, 0.5f);
    ExpectConfig(cam->CurrentCameraConfig, half);
    cam->CurrentCurvedRunwayProgress(0.98f);
    cam->UpdateCurvedPosition({0, 0, 100}, Quaternion::Identity(), 1.0f / 60, false, false, false);
    ExpectConfig(cam->CurrentCameraConfig, node);
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::Normal);

    // Around the runway: the state is placed, the camera object only turned.
    const Vector3 before = CameraAt();
    cam->UpdateCurvedWayAroundCamerPosition({0, 0, 400}, {0, 10, -30}, Quaternion::Identity(),
                                            false);
    ExpectNear(cam->CurrentCameraState.Position, {0, 10, 370});
    ExpectNear(CameraAt(), before);
}

// ---------------------------------------------------------------- lifecycle

TEST_F(CameraTest, StartRunSnapsToTheNormalPoseAndTopMenuRestoresTheScenePose) {
    const Vector3 menuPose = CameraAt();
    const Quaternion menuTurn = camera->transform().rotation();
    cam->CurrentFollowMode = CameraFollowMode::TopMenu;
    cam->valueSpeedX = 500;  // left over from an earlier run
    cam->StartRun({0, 0, 0}, Quaternion::Identity());
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::Normal);
    ExpectConfig(cam->CurrentCameraConfig, Set().NormalConfig);
    ExpectNear(CameraAt(), {0, 26, -44});
    EXPECT_EQ(cam->valueSpeedX, 0);
    // The reset's frame time of 1 s takes the field of view the whole way.
    EXPECT_NEAR(camera->fieldOfView, 36 / (540.0f / 960.0f), 1e-3f);

    root->transform().SetPosition({3, 4, 5});  // an intro pan moved the parent
    cam->SetCameraToTopMenu();
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::TopMenu);
    ExpectNear(root->transform().position(), {0, 0, 0});
    ExpectNear(CameraAt(), menuPose);
    EXPECT_EQ(camera->transform().rotation(), menuTurn);
    // The menu mode only holds the pose.
    cam->UpdatePosition({0, 0, 900}, Quaternion::Identity(), 1.0f / 60, false);
    ExpectNear(CameraAt(), menuPose);
}

TEST_F(CameraTest, ResetWithPositionPlacesTheCameraAndKeepsTheFollowMode) {
    cam->CurrentFollowMode = CameraFollowMode::Flying;
    cam->SetMaxCameraHeight(4);
    cam->CurrentCurvedRunwayProgress(0.4f);
    cam->Reset({20, 0, 1000}, Quaternion::Identity(), true);
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::Flying);
    EXPECT_LT(cam->MaxCameraHeight, 0);
    EXPECT_EQ(cam->currentCurvedRunwayProgress, 0.4f);  // not reset
    EXPECT_TRUE(cam->SmoothCameraHorizontalMovement);
    EXPECT_EQ(cam->TransitionTime, 1);
    // Placed at the target, then smoothed towards the lateral limit of 12.
    EXPECT_GT(CameraAt().x, 12);
    EXPECT_LE(CameraAt().x, 20);
    EXPECT_NEAR(CameraAt().y, 26, 1e-3f);
    EXPECT_NEAR(CameraAt().z, 956, 1e-3f);
    cam->CurrentFollowMode = CameraFollowMode::Normal;
    for (int i = 0; i < 60; ++i)
        cam->UpdatePosition({20, 0, 1000}, Quaternion::Identity(), 1.0f / 60, false);
    EXPECT_NEAR(CameraAt().x, 12, 0.01f);
}

TEST_F(CameraTest, IntroPanPlaysTheParentsClipAtSixTenthsSpeed) {
    engine::AnimationClip clip;
    clip.SetLength(2.5f);
    anim->AddClip(clip, "startPan_0_Tabbo");
    auto length = cam->PlayIntroPan("startPan_0_Tabbo");
    ASSERT_TRUE(length.has_value());
    EXPECT_EQ(*length, 2.5f);
    EXPECT_EQ(anim->GetState("startPan_0_Tabbo")->speed, 0.6f);
    EXPECT_TRUE(anim->IsPlaying("startPan_0_Tabbo"));
    EXPECT_FALSE(cam->PlayIntroPan("startPan_1_Wuffel").has_value());
    cam->SetCameraToTopMenu();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(CameraTest, InstanceIsTheRegisteredCameraAndASearchIsLogged) {
    EXPECT_EQ(CharacterCamera::Instance(), cam);
    EXPECT_FALSE(log.Contains("WARNING:CharacterCamera"));
    world.Destroy(&cam->gameObject());
    Frames(1);
    EXPECT_EQ(CharacterCamera::Current(), nullptr);
    EXPECT_EQ(CharacterCamera::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("::::::::WARNING:CharacterCamera::::::::"));
}

TEST_F(CameraTest, ConfigsAndCurvesLoadFromSceneFields) {
    engine::Json fields = engine::Json::parse(R"({
        "currentCameraFollowPlayerConfig": {
            "NormalConfig": {"PositionOffset": [0, 30, -40], "LookAtOffset": [0, 6, 20],
                             "cameraFOV": 38, "CameraClamp": [-9, 9]}},
        "TunnelCameraBlending": [[0, 0], [0.5, 1, 0, 0], {"time": 1, "value": 0}],
        "XFactor": 0.2})");
    engine::LoadContext ctx;
    ctx.what = "test";
    engine::ReadFields(*cam, fields, ctx);
    EXPECT_EQ(ctx.errors, 0);
    ExpectConfig(Set().NormalConfig, Config({0, 30, -40}, {0, 6, 20}, 38, {-9, 9}));
    EXPECT_EQ(cam->TunnelCameraBlending.length(), 3);
    EXPECT_NEAR(cam->TunnelCameraBlending.Evaluate(0.5f), 1, 1e-5f);
    EXPECT_EQ(cam->XFactor, 0.2f);

    // Bad keys are reported and left out; the good ones load.
    engine::AnimationCurve curve;
    engine::LoadContext bad;
    bad.what = "test";
    EXPECT_FALSE(engine::FieldCodec<engine::AnimationCurve>::Read(
        curve, engine::Json::parse(R"([[0, 1], "x", [0, 2], [1, "a"], [1, 3]])"), bad));
    EXPECT_EQ(bad.errors, 3);
    EXPECT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.Evaluate(1), 3);
}

// ---------------------------------------------------------------- in the run

// The run scene with the follow camera on the main camera and the run controller's camera
// hooks installed.
class CameraRunTest : public runtest::RunTest {
protected:
    void BuildScene() override {
        runtest::RunTest::BuildScene();
        engine::GameObject* root = world.CreateObject("Camera Root");
        root->AddComponent<engine::Animation>()->playAutomatically = false;
        engine::GameObject* go = world.CreateObject("Run Camera", &root->transform());
        go->transform().SetPosition({0, 32, -72});
        camera = go->AddComponent<engine::Camera>();
        cam = go->AddComponent<CharacterCamera>();
        cam->CurrentCameraFollowPlayerConfig().NormalConfig = Config({0, 26, -44}, {0, 8, 30}, 36);
        cam->FOVBlendSpeed = 5;
        CharacterCamera::InstallRunHooks();
    }
    Vector3 CameraAt() const { return camera->transform().position(); }
    Vector3 RunnerAt() const { return runner->transform().position(); }

    engine::Camera* camera = nullptr;
    CharacterCamera* cam = nullptr;
};

TEST_F(CameraRunTest, TheCameraFollowsTheRunnerThroughARunAndBackToTheMenu) {
    ToMenu();
    const Vector3 menuPose = CameraAt();
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::TopMenu);
    ToRunning();
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::Normal);
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // Every frame, after the runner moved: behind it by the offset.
        EXPECT_NEAR(CameraAt().z, RunnerAt().z - 44, 1e-3f);
        EXPECT_NEAR(CameraAt().y, 26, 1e-3f);
    }
    EXPECT_GT(RunnerAt().z, 30);

    Swipe({-200, 0});  // to the left lane
    Frames(60);
    EXPECT_NEAR(RunnerAt().x, -20, 1e-3f);
    EXPECT_NEAR(CameraAt().x, -12, 0.05f);  // smoothed to the lateral limit
    EXPECT_NEAR(CameraAt().z, RunnerAt().z - 44, 1e-3f);

    // A jump: the target height stays on the ground while the runner is in the air, so the
    // camera does not bob with the jump.
    Swipe({0, 200});
    EXPECT_FALSE(runner->IsGrounded());
    EXPECT_GT(RunnerAt().y, 1);
    EXPECT_NEAR(CameraAt().y, 26, 0.05f);
    EXPECT_TRUE(Finite(CameraAt()));

    runner->RaiseCriticalHit(CriticalHitType::Train);
    // The death sequence (a drop of up to 0.5 s, 0.5 s of camera, 3 s of wait), the game over,
    // back to the menu stage.
    Frames(300);
    ASSERT_TRUE(game->IsInTopMenu.Value());
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::TopMenu);
    ExpectNear(CameraAt(), menuPose);
}

TEST_F(CameraRunTest, AReviveClearsTheHeightCap) {
    ToRunning();
    cam->SetMaxCameraHeight(5);
    runner->RaiseCriticalHit(CriticalHitType::Train);
    Frames(2);
    ASSERT_EQ(game->CurrentState(), die);
    game->Revive();
    EXPECT_LT(cam->MaxCameraHeight, 0);
    EXPECT_EQ(game->CurrentState(), running);
}

// A speed-change zone: the running state ramps the speed along the zone's curve and re-issues
// the endless camera transition every step, at the zone's pace; leaving it ramps back.
TEST_F(CameraRunTest, ASpeedZoneRampsTheSpeedAndBringsTheCameraToItsConfig) {
    ToRunning();
    engine::GameObject* zoneObject = world.CreateObject("Speed Zone");
    SpeedChangeConfig* zone = zoneObject->AddComponent<SpeedChangeConfig>();
    zone->changeType = SpeedChangeConfig::SpeedChangeType::TargetSpeed;
    zone->targetSpeed = 300;
    zone->changeDuration = 1;
    zone->endDuration = 0.5f;
    zone->startCameraSpeed = 3;
    zone->speedToTargetCurved = Linear();
    zone->speedToNormalCurved = Linear();
    zone->currentCameraConfig = Config({0, 20, -60}, {0, 6, 40}, 44);
    // As the runner's contacts do on entering.
    cam->SetSpeedUpEndlessCamera(zone->currentCameraConfig);
    game->StartChangeLevelSpeed = game->currentLevelSpeed;
    game->StartChangeTime = static_cast<float>(engine::Time::time());
    game->speedConfig = engine::Ref<SpeedChangeConfig>(zone);
    game->IsStartChangeSpeed = true;
    const float level = game->currentLevelSpeed;

    Frames(30);  // half the ramp
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::SpeedUpEndless);
    EXPECT_NEAR(game->currentSpeed, level + (300 - level) * 0.5f, 300 * 0.05f);
    // Three times 1/60 of the way each frame for 30 frames: (1 - 1/20)^30 of the gap is left.
    const float left = std::pow(1 - 3.0f / 60, 30.0f);
    EXPECT_NEAR(cam->CurrentCameraConfig.cameraFOV, 44 + (36 - 44) * left, 0.3f);
    Frames(60);
    EXPECT_NEAR(game->currentSpeed, 300, 1e-3f);

    // Leaving: back to the level speed over the return ramp, then the normal config.
    game->IsStartChangeSpeed = false;
    game->IsEndChangeSpeed = true;
    game->EndChangeLevelSpeed = game->currentSpeed;
    game->EndChangeTime = static_cast<float>(engine::Time::time());
    Frames(3);
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::SpeedChangeEnd);
    Frames(40);
    EXPECT_FALSE(game->IsEndChangeSpeed);
    EXPECT_NEAR(game->currentSpeed, game->currentLevelSpeed, 1e-3f);
    Frames(60);
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::Normal);
    ExpectConfig(cam->CurrentCameraConfig, cam->CurrentCameraFollowPlayerConfig().NormalConfig,
                 0.05f);
    // A new run inherits no zone.
    game->StartNewRun(false);
    EXPECT_EQ(game->speedConfig.Get(), nullptr);
}

// A runner inside a covered section: its ceiling caps the camera's height.
class CoveredRunner : public RunnerStandIn {
public:
    bool IsInsideVantor() const override { return inside; }
    float vantorMaxY() const override { return ceiling; }
    bool inside = false;
    float ceiling = 0;
};

class CameraCoveredTest : public CameraRunTest {
protected:
    void BuildScene() override {
        CameraRunTest::BuildScene();
        world.Destroy(&runner->gameObject());
        engine::GameObject* body = world.CreateObject("Covered Character");
        covered = body->AddComponent<CoveredRunner>();
        runner = covered;
        characterStats = body->AddComponent<CharacterStats>();
    }
    CoveredRunner* covered = nullptr;
};

TEST_F(CameraCoveredTest, TheCoveredSectionsCeilingCapsTheCameraHeight) {
    ToRunning();
    covered->transform().SetPosition({0, 40, 100});  // standing high, as on a roof
    covered->lastGroundedY(40);
    Running::CameraEase ease;
    for (int i = 0; i < 120; ++i)  // the height blend settles
        running->FollowCamera(*covered, ease, false);
    EXPECT_NEAR(CameraAt().y, 40 + 26, 0.05f);
    covered->inside = true;
    covered->ceiling = 10;
    running->FollowCamera(*covered, ease, false);
    EXPECT_NEAR(CameraAt().y, 10 + 26, 1e-3f);
    EXPECT_EQ(cam->MaxCameraHeight, 10);
}

TEST_F(CameraCoveredTest, TunnelsOfNoLengthAndEaseOutsOfNoTimeDivideByNothing) {
    ToRunning();
    cam->TunnelCameraBlending = Linear();
    running->StartTunnel(0);
    Running::CameraEase ease;
    running->FollowCamera(*covered, ease, false);
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::Normal);  // passed at once
    EXPECT_TRUE(Finite(CameraAt()));

    // Entering the state high up starts an ease-out of no length (a designer's 0).
    running->transitionTimeFlypack = 0;
    covered->transform().SetPosition({0, 100, 200});
    Running::CameraEase high = running->EntryCameraEase(100);
    EXPECT_TRUE(running->transitionFromHeight);
    running->FollowCamera(*covered, high, false);
    EXPECT_EQ(cam->currentSpringProgress, 1);
    EXPECT_TRUE(Finite(CameraAt()));
    // Bounds are exclusive.
    running->transitionFromHeight = false;
    running->EntryCameraEase(70);
    EXPECT_FALSE(running->transitionFromHeight);
    running->EntryCameraEase(125);
    EXPECT_FALSE(running->transitionFromHeight);
}

TEST_F(CameraCoveredTest, StairsAndTunnelsSwitchTheCameraMode) {
    ToRunning();
    running->StartUpstair(300, 0.2f);
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::StairUp);
    running->EndUpstair();
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::FallingUpTunnelEnd);
    running->StartDownstair(300, -0.2f);
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::StairDown);
    running->StartTunnel(400);
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::TunnelTransition);
    // The running state feeds the tunnel progress from the runner's distance into it.
    covered->transform().SetPosition(running->tunnelStartPos + Vector3{0, 0, 100});
    Running::CameraEase ease;
    running->FollowCamera(*covered, ease, false);
    EXPECT_NEAR(cam->currentTunnelProgress, 0.25f, 1e-4f);
}

}  // namespace
