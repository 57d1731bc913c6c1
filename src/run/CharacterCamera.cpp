/*
 * Moves the run camera with its target and blends it from one CameraConfig to another. A
 * transition setter stores a start and an end config; UpdatePosition or UpdateCurvedPosition mixes
 * them into CurrentCameraConfig through a step method, FollowPlacement turns that config and the
 * target's place into CurrentCameraState, and Apply writes the state to the engine camera.
 * TimedStep advances its own progress, while the tunnel, stair, spring and curve steps read
 * progress set elsewhere and zero it when they finish. The menu pose is recorded in Start, so
 * Start has to run before SetCameraToTopMenu can restore it.
 */
#include "run/CharacterCamera.h"

#include <algorithm>
#include <cmath>

#include "character/CharacterHooks.h"
#include "character/Runner.h"
#include "core/GlobalInit.h"
#include "core/SmoothDamp.h"
#include "definitions/XGlobal.h"
#include "engine/CurveField.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "run/Game.h"
#include "run/RunHooks.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

engine::Ref<CharacterCamera> CharacterCamera::instance_;

namespace {

// The factor is deliberately free to leave 0 to 1, so a blending curve can overshoot: from 0 to 10
// with t = 1.1 gives 11. Callers that need a bounded result clamp t themselves, as TimedStep does.
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

// std::clamp hands a NaN straight back because its comparisons all fail, so NaN is turned into 0
// first, which makes a blend stay at its start value.
float Clamp01(float t) {
    return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
}

// The aspect ratios of the tablets, which get the fixed field of view.
bool IsPadAspect(float aspect) {
    // Exact comparison works here because 3/4 and 5/8 have exact float values, and dividing whole
    // pixel sizes such as 1536 by 2048 gives precisely 0.75.
    return aspect == 0.75f || aspect == 0.625f;
}

// Calling an empty std::function throws, so an effect that was not bound counts as a zero offset
// instead.
Vector3 Offset(const std::function<Vector3()>& source) {
    return source ? source() : Vector3::Zero();
}

// The up axis of the target's frame: its forward crossed with the world's right. A forward
// along the right axis gives none; world up then.
Vector3 TargetUp(Quaternion q) {
    // A forward of (0, 0, 1) crossed with right (1, 0, 0) gives (0, 1, 0). Only the forward
    // direction of q enters, so a roll of the target about its own forward does not tilt the view.
    Vector3 up = Vector3::Cross(q * Vector3::Forward(), Vector3::Right());
    return up.Magnitude() > 1e-6f ? up.Normalized() : Vector3::Up();
}

}  // namespace

// ---------------------------------------------------------------- records

void CameraConfig::ApplyCurvedNewConfig(Vector3 lookAtOffset, Vector3 positionOffset, float fov,
                                        Vector2 clamp) {
    // The look-at offset comes before the position offset in the parameters. Both are Vector3, so
    // swapped arguments would still compile.
    LookAtOffset = lookAtOffset;
    PositionOffset = positionOffset;
    cameraFOV = fov;
    CameraClamp = clamp;
}

// Takes the factor as it is, without clamping, and blends the two clamp bounds separately as plain
// numbers.
void CameraConfig::Lerp(const CameraConfig& a, const CameraConfig& b, float t) {
    cameraFOV = LerpUnclamped(a.cameraFOV, b.cameraFOV, t);
    PositionOffset = LerpUnclamped(a.PositionOffset, b.PositionOffset, t);
    LookAtOffset = LerpUnclamped(a.LookAtOffset, b.LookAtOffset, t);
    CameraClamp = {LerpUnclamped(a.CameraClamp.x, b.CameraClamp.x, t),
                   LerpUnclamped(a.CameraClamp.y, b.CameraClamp.y, t)};
}

void CameraConfig::Reflect(engine::FieldList<CameraConfig>& f) {
    f("PositionOffset", &CameraConfig::PositionOffset)("LookAtOffset", &CameraConfig::LookAtOffset)(
        "cameraFOV", &CameraConfig::cameraFOV)("CameraClamp", &CameraConfig::CameraClamp);
}

// Copies five of the configs; the bound, wall, endless speed and falling configs keep the values
// this object already holds.
void CameraFollowPlayerConfig::ApplyNewConfig(const CameraFollowPlayerConfig& other) {
    NormalConfig = other.NormalConfig;
    FlyingConfig = other.FlyingConfig;
    SpringConfig = other.SpringConfig;
    TunnelCenterConfig = other.TunnelCenterConfig;
    OverdriveConfig = other.OverdriveConfig;
}

void CameraFollowPlayerConfig::Reflect(engine::FieldList<CameraFollowPlayerConfig>& f) {
    using C = CameraFollowPlayerConfig;
    f("BoundConfig", &C::BoundConfig)("FlyingConfig", &C::FlyingConfig)(
        "NormalConfig", &C::NormalConfig)("OverdriveConfig", &C::OverdriveConfig)(
        "SpringConfig", &C::SpringConfig)("TunnelCenterConfig", &C::TunnelCenterConfig)(
        "WallConfig", &C::WallConfig)("SpeedUpEndless", &C::SpeedUpEndless)(
        "SpeedDownEndless", &C::SpeedDownEndless)("FallingTunnelConfig", &C::FallingTunnelConfig)(
        "FallingTunnelEndConfig", &C::FallingTunnelEndConfig)(
        "FallingStartConfig", &C::FallingStartConfig)("FallingEndEndConfig",
                                                      &C::FallingEndEndConfig);
}

void VantorCameraSettings::Reflect(engine::FieldList<VantorCameraSettings>& f) {
    using V = VantorCameraSettings;
    f("AscendLookAtYoffsetAC", &V::AscendLookAtYoffsetAC)(
        "AscendPositionYoffsetAC", &V::AscendPositionYoffsetAC)("DescendLookAtYoffsetAC",
                                                                &V::DescendLookAtYoffsetAC)(
        "DescendPositionYoffsetAC", &V::DescendPositionYoffsetAC)("VantorDownCenterCameraConfig",
                                                                  &V::VantorDownCenterCameraConfig)(
        "VantorUpCenterCameraConfig", &V::VantorUpCenterCameraConfig);
}

CameraState::CameraState(const engine::Camera* camera) {
    // Without a camera the members keep their defaults, so a state can be built before it is known
    // whether a camera exists.
    if (camera == nullptr) return;
    Position = camera->transform().position();
    Rotation = camera->transform().rotation();
    FieldOfView = camera->fieldOfView;
}

// A transform has no field of view, so that member keeps its default. States built this way suit
// ApplyToObject, which writes position and rotation only.
CameraState::CameraState(const engine::Transform* transform) {
    if (transform == nullptr) return;
    Position = transform->position();
    Rotation = transform->rotation();
}

void CameraState::ApplyToCamera(engine::Camera* camera) const {
    if (camera == nullptr) return;
    ApplyToObject(&camera->transform());
    // An infinite or NaN field of view must not reach the engine camera, so 71 stands in for it,
    // the same value FollowPlacement falls back to.
    camera->fieldOfView = std::isfinite(FieldOfView) ? FieldOfView : 71.0f;
}

void CameraState::ApplyToObject(engine::Transform* transform) const {
    if (transform == nullptr) return;
    transform->SetPosition(Position);
    transform->SetRotation(Rotation);
}

// Builds a rotation that looks along forward, or returns nullopt when none is defined: a forward
// that is not finite or almost zero, or one parallel to up. Callers keep the rotation they already
// have in that case.
std::optional<Quaternion> CameraLookRotation(Vector3 forward, Vector3 up) {
    if (!std::isfinite(forward.x) || !std::isfinite(forward.y) || !std::isfinite(forward.z))
        return std::nullopt;
    if (forward.Magnitude() <= 1e-6f) return std::nullopt;
    const Vector3 f = forward.Normalized();
    // With up (0, 1, 0) and f (0, 0, 1) this gives (1, 0, 0), the right axis. The length shrinks
    // to zero as the two directions line up, which the next check catches before the division in
    // Normalized.
    Vector3 r = Vector3::Cross(up, f);
    if (r.Magnitude() <= 1e-6f) return std::nullopt;
    r = r.Normalized();
    // Up is computed again from f and r so that the three axes are perpendicular even when the
    // given up was not perpendicular to forward.
    const Vector3 u = Vector3::Cross(f, r);
    // The rotation whose columns are right, up and forward.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    Quaternion q;
    const float trace = m00 + m11 + m22;
    // The four branches each divide by a component known to be large, which keeps s away from
    // zero. No rotation has trace 3, so s = 4 and w = 1; a half turn about up has trace -1, takes
    // the m11 branch with s = 4 and gives (0, 1, 0, 0).
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    // Rounding in the steps above can leave the length slightly off 1, so the result is scaled
    // back to a unit quaternion.
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return Quaternion{q.x / n, q.y / n, q.z / n, q.w / n};
}

// ---------------------------------------------------------------- lifecycle

void CharacterCamera::InstallRunHooks() {
    RunHooks::introClipLength = [](std::string_view clip) -> std::optional<float> {
        CharacterCamera* cam = CharacterCamera::Current();
        return cam != nullptr ? cam->PlayIntroPan(clip) : std::nullopt;
    };
    RunHooks::cameraStartRun = [] {
        CharacterCamera* cam = CharacterCamera::Current();
        if (cam == nullptr) return;
        IRunner* runner = IRunner::Current();
        // Without a runner the camera starts from the origin.
        cam->StartRun(runner != nullptr ? runner->RunnerTransform().position() : engine::Vector3{},
                      engine::Quaternion::Identity());
    };
    // The menu stops a shake still under way and takes the menu pose.
    RunHooks::cameraToTopMenu = [] {
        CharacterCamera* cam = CharacterCamera::Current();
        if (cam == nullptr) return;
        if (CameraShakeController* shake = cam->CameraShakeController_.Get()) shake->StopShake();
        cam->SetCameraToTopMenu();
    };
    // A fatal hit (and the other crashes the states report) shakes the camera.
    RunHooks::cameraShake = [] {
        CharacterCamera* cam = CharacterCamera::Current();
        if (cam == nullptr) return;
        if (CameraShakeController* shake = cam->CameraShakeController_.Get()) shake->Shake();
    };
    // The runner put down at a checkpoint takes the camera with it.
    CharacterHooks::cameraReset = [](engine::Vector3 at) {
        if (CharacterCamera* cam = CharacterCamera::Current())
            cam->Reset(at, engine::Quaternion::Identity(), true);
    };
}

CharacterCamera::CharacterCamera() = default;

void CharacterCamera::Reflect(engine::FieldList<CharacterCamera>& f) {
    using C = CharacterCamera;
    f("currentCameraFollowPlayerConfig", &C::currentCameraFollowPlayerConfig)(
        "VantorEnterStairCameraBlending", &C::VantorEnterStairCameraBlending)(
        "VantorExitStairCameraBlending", &C::VantorExitStairCameraBlending)(
        "VantorPostStairCameraBlending", &C::VantorPostStairCameraBlending)(
        "VantorCameraSpringBlending", &C::VantorCameraSpringBlending)(
        "VantorSpringDownCameraBlending", &C::VantorSpringDownCameraBlending)(
        "VantorSpringUpCameraBlending", &C::VantorSpringUpCameraBlending)(
        "VantorStairCameraSettings", &C::VantorStairCameraSettings)(
        "TunnelCameraBlending", &C::TunnelCameraBlending)("XFactor", &C::XFactor)(
        "YFactor", &C::YFactor)("FOVBlendSpeed", &C::FOVBlendSpeed)(
        "fastgoEffect", &C::fastgoEffect)("speedUpEndlessParticle", &C::speedUpEndlessParticle);
}

// The camera that woke last becomes the current one, which is the one the hooks act on.
void CharacterCamera::Awake() {
    instance_ = engine::Ref<CharacterCamera>(this);
}

void CharacterCamera::Start() {
    // The engine camera must be found first, because the menu pose and the stored state below are
    // both read through it.
    _camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    engine::Transform* parent = transform().parent();
    // The animation sits on the parent, so the intro pan runs there while this object's own
    // transform is left to the follow code.
    _anim = engine::Ref<engine::Animation>(
        parent != nullptr ? parent->gameObject().GetComponent<engine::Animation>() : nullptr);
    CurrentCameraConfig = CameraConfig{};
    StartCameraConfig = CameraConfig{};
    EndCameraConfig = CameraConfig{};
    // Camera and parent are recorded separately because an animation may move the parent;
    // SetCameraToTopMenu needs both to get the same view back.
    topMenuCameraState = CameraState(Camera());
    topMenuCameraParentState = CameraState(parent);
    // The stored pose starts where the camera is, so a mode that only applies it holds still.
    CurrentCameraState = CameraState(Camera());
    if (engine::ParticleSystem* p = speedUpEndlessParticle.Get()) p->gameObject().SetActive(false);
    BindEffects();
}

// Connects the shake and wobble controllers on this object to the offset sources that the
// placement code asks. A source that is already set is kept, so one assigned earlier wins and a
// repeated call changes nothing there.
void CharacterCamera::BindEffects() {
    CameraShakeController_ =
        engine::Ref<CameraShakeController>(GetComponent<CameraShakeController>());
    CameraWobbleController_ =
        engine::Ref<CameraWobbleController>(GetComponent<CameraWobbleController>());
    if (CameraShakeController_.Get() != nullptr) {
        if (!crashShakeOffset)
            crashShakeOffset = [shake = CameraShakeController_] {
                CameraShakeController* s = shake.Get();
                return s != nullptr ? s->UpdateShakeController() : Vector3::Zero();
            };
        if (!fallingShakeOffset)
            fallingShakeOffset = [shake = CameraShakeController_] {
                CameraShakeController* s = shake.Get();
                return s != nullptr ? s->UpdateFallingShakeController() : Vector3::Zero();
            };
    }
    if (CameraWobbleController_.Get() != nullptr && !wobbleOffset)
        wobbleOffset = [wobble = CameraWobbleController_] {
            CameraWobbleController* w = wobble.Get();
            return w != nullptr ? w->UpdateWobbleController() : Vector3::Zero();
        };
}

void CharacterCamera::OnDestroy() {
    // Clears the reference only if it still points here; otherwise destroying an old camera would
    // drop a newer one that has already taken its place in Awake.
    if (instance_.Get() == this) instance_.Reset();
}

CharacterCamera* CharacterCamera::Current() {
    return instance_.Get();
}

// Falls back to searching the world when no camera is recorded and stores what it finds, so later
// calls take the short path. It can still return null, for instance when there is no world to
// search.
CharacterCamera* CharacterCamera::Instance() {
    if (CharacterCamera* c = instance_.Get()) return c;
    CharacterCamera* found =
        engine::World::CurrentOrNull() ? engine::FindObjectOfType<CharacterCamera>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<CharacterCamera>(found);
    GlobalInit::LogError("::::::::WARNING:CharacterCamera::::::::");
    return found;
}

// Returns nullopt when there is no animation or no such clip, before anything has been changed.
// Otherwise the clip plays at 0.6 of its normal speed.
std::optional<float> CharacterCamera::PlayIntroPan(std::string_view clip) {
    engine::Animation* anim = Animation();
    if (anim == nullptr) return std::nullopt;
    engine::AnimationState* state = anim->GetState(clip);
    if (state == nullptr) return std::nullopt;
    state->speed = 0.6f;
    anim->Play(clip);
    return state->length();
}

void CharacterCamera::SetCameraToTopMenu() {
    // Stopped first so that a pan still playing does not go on moving the parent after the menu
    // pose is set.
    if (engine::Animation* anim = Animation()) anim->Stop();
    MaxCameraHeight = -1;
    CurrentFollowMode = CameraFollowMode::TopMenu;
    // The parent goes before the camera: moving a parent carries its child along, so the other
    // order would shift the camera out of its recorded pose.
    topMenuCameraParentState.ApplyToObject(transform().parent());
    topMenuCameraState.ApplyToCamera(Camera());
    CurrentCameraState = CameraState(Camera());
}

// The mode has to be Normal before Reset, because Reset ends in UpdatePosition, which acts on the
// mode. In TopMenu it would only hold the old pose. The transform is not moved directly here, as
// resetPos is false.
void CharacterCamera::StartRun(Vector3 position, Quaternion rotation) {
    CurrentFollowMode = CameraFollowMode::Normal;
    Reset(position, rotation, false);
}

void CharacterCamera::Reset(Vector3 p, Quaternion q, bool resetPos) {
    // With the previous position equal to the new one, the smoothing in FollowPlacement has no
    // distance to cover and does not glide over from the old place.
    previousCharacterPosX = p.x;
    previousCharacterPosY = p.y;
    // The smoothing starts settled at the new place: a speed left from before the reset (a
    // lane change of the last run, the pose before a checkpoint return) would pull it away.
    valueSpeedX = valueSpeedY = 0;
    TransitionTime = 1;
    CurrentTransitionProgress = 0;
    currentSpringProgress = 0;
    currentTunnelProgress = 0;
    InternalVantorEnterCameraProgress = 0;
    InternalVantorExitCameraProgress = 0;
    MaxCameraHeight = -1;
    SmoothCameraHorizontalMovement = true;
    CurrentCameraConfig = currentCameraFollowPlayerConfig.NormalConfig;
    if (resetPos) {
        const Vector3 at = p + CurrentCameraConfig.PositionOffset;
        // Moves the camera at once to the normal framing around p, where the look direction is the
        // difference of the two offsets. If that gives no valid rotation the present one stays.
        transform().SetPosition(at);
        if (auto look =
                CameraLookRotation(p + CurrentCameraConfig.LookAtOffset - at, Vector3::Up()))
            transform().SetRotation(*look);
        if (engine::Camera* cam = Camera()) {
            const float aspect = cam->aspect();
            if (XGlobal::curDeviceType == XGlobal::DeviceType::iPad)
                cam->fieldOfView = 71;
            else if (aspect != 0)
                cam->fieldOfView = CurrentCameraConfig.cameraFOV / aspect;
            else
                cam->fieldOfView = 72;
        }
    }
    // Read back after the direct placement, so that the field of view blend in the next call
    // starts from what the camera really shows.
    CurrentCameraState = CameraState(Camera());
    // The delta of 1 counts as a full second for the field of view blend. The position smoothing
    // is not affected by it, since it takes the engine's frame time.
    UpdatePosition(p, q, 1, true);
}

// ---------------------------------------------------------------- follow modes

void CharacterCamera::SetCameraTransition(CameraFollowMode mode, float transitionTime) {
    const CameraFollowPlayerConfig& set = currentCameraFollowPlayerConfig;
    // A negative height means no cap; each transition lifts the cap left by the one before.
    MaxCameraHeight = -1;
    TransitionTime = transitionTime;
    CurrentTransitionProgress = 0;
    CurrentFollowMode = mode;
    // Starting from the config in use now, even one halfway through another blend, keeps the
    // picture from jumping.
    StartCameraConfig = CurrentCameraConfig;
    using M = CameraFollowMode;
    switch (mode) {
        case M::FlyUp:
            EndCameraConfig = set.FlyingConfig;
            break;
        case M::FlyDown:
        case M::StairDown:
        case M::StairUp:
        case M::SpeedDown:
        case M::SpeedChangeEnd:
            EndCameraConfig = set.NormalConfig;
            break;
        case M::SpringUp:
            EndCameraConfig = set.SpringConfig;
            break;
        case M::SpringDown:
            // The ends are stored in reverse because SpringDownBefore blends from EndCameraConfig
            // to StartCameraConfig. The camera therefore still moves from the current config to
            // the normal one.
            StartCameraConfig = set.NormalConfig;
            EndCameraConfig = CurrentCameraConfig;
            break;
        case M::SpeedUp:
            EndCameraConfig = set.OverdriveConfig;
            break;
        case M::SpeedUpEndless:
            EndCameraConfig = set.SpeedUpEndless;
            break;
        case M::SpeedDownEndless:
            EndCameraConfig = set.SpeedDownEndless;
            break;
        case M::WallUp:
            EndCameraConfig = set.WallConfig;
            break;
        case M::WallDown:
            // Begins at the end of the previous transition instead of the current config; after
            // WallUp that is the wall config, even if the blend had not reached it.
            StartCameraConfig = EndCameraConfig;
            EndCameraConfig = set.NormalConfig;
            break;
        case M::FallingUpTunnel:
            EndCameraConfig = set.FallingTunnelConfig;
            break;
        case M::FallingUpTunnelEnd:
            EndCameraConfig = set.FallingTunnelEndConfig;
            break;
        case M::FallingStart:
            EndCameraConfig = set.FallingStartConfig;
            break;
        case M::FallingEnd:
            EndCameraConfig = set.FallingEndEndConfig;
            break;
        default:  // Normal keeps the current config; the others set no end
            break;
    }
}

// Sets no duration, since TunnelStep follows currentTunnelProgress and not time.
void CharacterCamera::SetCameraToTunnleTransition() {
    MaxCameraHeight = -1;
    CurrentFollowMode = CameraFollowMode::TunnelTransition;
    StartCameraConfig = CurrentCameraConfig;
    EndCameraConfig = currentCameraFollowPlayerConfig.TunnelCenterConfig;
}

// Leaves the follow mode alone: UpdateCurvedPosition runs CurvedStep whatever the mode is. The
// blend starts from the config in use, with sideways smoothing switched on.
void CharacterCamera::SetCurvedCameraTransition(const CameraConfig& next, float transitionTime) {
    SmoothCameraHorizontalMovement = true;
    MaxCameraHeight = -1;
    TransitionTime = transitionTime;
    CurrentTransitionProgress = 0;
    StartCameraConfig.ApplyCurvedNewConfig(
        CurrentCameraConfig.LookAtOffset, CurrentCameraConfig.PositionOffset,
        CurrentCameraConfig.cameraFOV, CurrentCameraConfig.CameraClamp);
    EndCameraConfig.ApplyCurvedNewConfig(next.LookAtOffset, next.PositionOffset, next.cameraFOV,
                                         next.CameraClamp);
}

// The caller supplies the start config here, so the framing may change at once. Sideways smoothing
// is off, which lets the camera take the target's clamped x directly.
void CharacterCamera::SetCurvedStartEndCameraTransition(const CameraConfig& current,
                                                        const CameraConfig& next,
                                                        float transitionTime) {
    SmoothCameraHorizontalMovement = false;
    MaxCameraHeight = -1;
    TransitionTime = transitionTime;
    CurrentTransitionProgress = 0;
    StartCameraConfig.ApplyCurvedNewConfig(current.LookAtOffset, current.PositionOffset,
                                           current.cameraFOV, current.CameraClamp);
    EndCameraConfig.ApplyCurvedNewConfig(next.LookAtOffset, next.PositionOffset, next.cameraFOV,
                                         next.CameraClamp);
}

// ---------------------------------------------------------------- per-frame placement

void CharacterCamera::UpdatePosition(Vector3 p, Quaternion q, float deltaTime,
                                     bool allowHeightBlending) {
    using M = CameraFollowMode;
    // The step factors of the endless speed modes come from the speed zone the run is in (2,
    // a zone's default, without one).
    const Game* game = Game::Instance();
    const SpeedChangeConfig* zone = game != nullptr ? game->speedConfig.Get() : nullptr;
    const float fromZone = zone != nullptr ? zone->startCameraSpeed : 2.0f;
    const float toNormal = zone != nullptr ? zone->endCameraSpeed : 2.0f;
    // The config step comes first, then the placement that reads the config, then Apply. The
    // spring modes return early because they also correct the height between placement and Apply.
    switch (CurrentFollowMode) {
        case M::TunnelTransition:
            TunnelStep();
            break;
        case M::Normal:
        case M::Flying:
            break;
        case M::FlyUp:
        case M::FlyDown:
        case M::SpeedUp:
        case M::SpeedDown:
        case M::WallUp:
        case M::WallDown:
            TimedStep(deltaTime);
            break;
        case M::StairDown:
        case M::TransitionDown:
            StairStep(true);
            break;
        case M::StairUp:
        case M::TransitionUp:
            StairStep(false);
            break;
        case M::SpringUp:
            SpringUpBefore();
            FollowPlacement(p, q, CurrentCameraConfig.cameraFOV, deltaTime, allowHeightBlending,
                            false);
            SpringUpAfter();
            Apply();
            return;
        case M::SpringDown:
            SpringDownBefore();
            FollowPlacement(p, q, CurrentCameraConfig.cameraFOV, deltaTime, allowHeightBlending,
                            false);
            SpringDownAfter(p);
            Apply();
            return;
        case M::SpeedUpEndless:
        case M::SpeedDownEndless:
            // The factor shortens the blend: with a TransitionTime of 1 second and a factor of 2
            // it takes half a second.
            TimedStep(fromZone * deltaTime);
            break;
        case M::SpeedChangeEnd:
            TimedStep(toNormal * deltaTime);
            break;
        case M::FallingUpTunnel:
        case M::FallingUpTunnelEnd:
        case M::FallingEnd:
            TimedStep(2 * deltaTime);
            break;
        case M::FallingStart:
            CurvedStep();
            break;
        default:  // TopMenu, Fighting, FinishLine, Overdrive and unknown values: hold the pose
            Apply();
            return;
    }
    FollowPlacement(p, q, CurrentCameraConfig.cameraFOV, deltaTime, allowHeightBlending, false);
    Apply();
}

// Serves curved stretches: the blend follows currentCurvedRunwayProgress in place of the follow
// mode's own step, then placement and Apply run as usual.
void CharacterCamera::UpdateCurvedPosition(Vector3 p, Quaternion q, float deltaTime,
                                           bool allowHeightBlending, bool cameraBelow,
                                           bool /*locked*/) {
    CurvedStep();
    FollowPlacement(p, q, CurrentCameraConfig.cameraFOV, deltaTime, allowHeightBlending,
                    cameraBelow);
    Apply();
}

// Swings the camera around p with a position offset given by the caller, skipping clamping,
// smoothing and the field of view. Only the rotation is written to the transform here; the
// position goes into CurrentCameraState, as Apply is not called.
void CharacterCamera::UpdateCurvedWayAroundCamerPosition(Vector3 p, Vector3 positionOffset,
                                                         Quaternion q, bool /*rotationFlag*/) {
    const Vector3 up = TargetUp(q);
    CurrentCameraState.Position = p + q * positionOffset + Offset(crashShakeOffset);
    auto lookFrom = [&](Vector3 from) {
        const Quaternion wobble = Quaternion::Euler(Offset(wobbleOffset));
        const Vector3 look = p + (q * wobble) * CurrentCameraConfig.LookAtOffset;
        return CameraLookRotation(look - from, up);
    };
    if (auto r = lookFrom(CurrentCameraState.Position)) CurrentCameraState.Rotation = *r;
    if (auto r = lookFrom(CurrentCameraState.Position)) transform().SetRotation(*r);
}

void CharacterCamera::FollowPlacement(Vector3 p, Quaternion q, float fov, float deltaTime,
                                      bool heightBlend, bool cameraBelow) {
    const CameraConfig& c = CurrentCameraConfig;
    // A camera below its target keeps its own up axis; otherwise up is worked out from the
    // target's forward.
    const Vector3 up = cameraBelow ? transform().up() : TargetUp(q);
    const float frameTime = engine::Time::deltaTime();

    float y = p.y;
    if (heightBlend) {
        float speed = valueSpeedY;
        const float smoothed =
            SmoothDampStep(previousCharacterPosY, p.y, speed, YFactor, frameTime);
        // A NaN result is dropped together with its speed. Stored as the previous position, it
        // would spoil the smoothing of the following frames as well; the unsmoothed value is used
        // for this frame instead.
        if (!std::isnan(smoothed)) {
            y = smoothed;
            valueSpeedY = speed;
        }
    }
    if (MaxCameraHeight >= 0) y = std::min(MaxCameraHeight, y);

    // CameraClamp.x is the left limit and CameraClamp.y the right one. With limits of -3 and 3, a
    // target at -5 is followed at -3. Clamping before smoothing makes the camera ease towards the
    // limit.
    float x = p.x < 0 ? std::max(c.CameraClamp.x, p.x) : std::min(c.CameraClamp.y, p.x);
    if (SmoothCameraHorizontalMovement) {
        float speed = valueSpeedX;
        const float smoothed = SmoothDampStep(previousCharacterPosX, x, speed, XFactor, frameTime);
        if (!std::isnan(smoothed)) {
            x = smoothed;
            valueSpeedX = speed;
        }
    }
    // The values kept are the clamped and smoothed ones, not the target's, because the next
    // smoothing step must go on from where the camera base is now. They are stored with smoothing
    // off too, so switching it on starts from the latest place.
    previousCharacterPosX = x;
    previousCharacterPosY = y;

    const Vector3 base{x, y, p.z};
    // The shakes move the camera but not the look point, so they also turn the view a little. The
    // wobble below does the opposite: it rotates only the look-at offset and leaves the position
    // alone.
    CurrentCameraState.Position =
        base + q * c.PositionOffset + Offset(crashShakeOffset) + Offset(fallingShakeOffset);
    const Quaternion wobble = Quaternion::Euler(Offset(wobbleOffset));
    const Vector3 look = base + (q * wobble) * c.LookAtOffset;
    if (auto r = CameraLookRotation(look - CurrentCameraState.Position, up))
        CurrentCameraState.Rotation = *r;

    float target = 71;
    if (const engine::Camera* cam = Camera()) {
        const float aspect = cam->aspect();
        if (aspect != 0 && !IsPadAspect(aspect)) target = fov / aspect;
    }
    const float fovNow =
        std::isfinite(CurrentCameraState.FieldOfView) ? CurrentCameraState.FieldOfView : target;
    // Covers part of the remaining gap on each call: at a blend speed of 4 and a delta of 0.02, 60
    // moves towards 71 by 8 percent, to 60.88. The clamp on the factor stops a long frame from
    // overshooting.
    CurrentCameraState.FieldOfView =
        LerpUnclamped(fovNow, target, Clamp01(FOVBlendSpeed * deltaTime));
}

// Adds step / TransitionTime to the progress, so a step of 0.02 in a 0.5 second transition adds
// 0.04. At 1 or more the config sits exactly at the end of the blend, the progress returns to 0
// for the next transition and the mode moves on to a resting one.
void CharacterCamera::TimedStep(float step) {
    // A transition of no length (or a step that is not a number) is over at once.
    if (TransitionTime > 0 && std::isfinite(TransitionTime))
        CurrentTransitionProgress += step / TransitionTime;
    else
        CurrentTransitionProgress = 1;
    if (std::isnan(CurrentTransitionProgress)) CurrentTransitionProgress = 1;
    // The step never carries the config past its end, however long the frame.
    CurrentCameraConfig.Lerp(StartCameraConfig, EndCameraConfig,
                             std::clamp(CurrentTransitionProgress, 0.0f, 1.0f));
    if (CurrentTransitionProgress < 1) return;
    CurrentTransitionProgress = 0;
    using M = CameraFollowMode;
    switch (CurrentFollowMode) {
        case M::FlyUp:
        case M::SpeedUp:
        case M::WallUp:
            // Flying has no step in UpdatePosition, so the raised framing stays until another
            // transition is set.
            CurrentFollowMode = M::Flying;
            break;
        case M::SpeedUpEndless:
        case M::SpeedDownEndless:
            GlobalInit::LogError("Implement camera position update state change");
            CurrentFollowMode = M::Normal;
            break;
        default:
            // Normal does not load NormalConfig; it keeps the config the blend ended on.
            CurrentFollowMode = M::Normal;
            break;
    }
}

void CharacterCamera::TunnelStep() {
    CurrentCameraConfig.Lerp(StartCameraConfig, EndCameraConfig,
                             TunnelCameraBlending.Evaluate(currentTunnelProgress));
    if (currentTunnelProgress >= 1) {
        currentTunnelProgress = 0;
        // The tunnel config is a passing stage: at the end the config held before the tunnel
        // returns in full, whatever the curve's last value was.
        CurrentCameraConfig = StartCameraConfig;
        CurrentFollowMode = CameraFollowMode::Normal;
    }
}

// Blends in two parts, from the start config to a centre config until progress 0.6 and from there
// to the end config. The progress is held by reference, so zeroing it at the end resets the member
// for the chosen direction.
void CharacterCamera::StairStep(bool descent) {
    const VantorCameraSettings& s = VantorStairCameraSettings;
    float& progress =
        descent ? InternalVantorEnterCameraProgress : InternalVantorExitCameraProgress;
    const CameraConfig& centre =
        descent ? s.VantorDownCenterCameraConfig : s.VantorUpCenterCameraConfig;
    // At exactly 0.6 a descent still counts as the first part, with u = 1, while an ascent is
    // already in the second.
    const bool firstHalf = descent ? progress <= 0.6f : progress < 0.6f;
    if (firstHalf) {
        // Stretches the first part over the whole curve: progress 0.3 gives u = 0.5. The second
        // part does not rescale, so its curve is read from about 0.6 to 1.
        const float u = std::min(progress / 0.6f, 1.0f);
        const engine::AnimationCurve& blend =
            descent ? VantorEnterStairCameraBlending : VantorExitStairCameraBlending;
        const engine::AnimationCurve& lookY =
            descent ? s.DescendLookAtYoffsetAC : s.AscendLookAtYoffsetAC;
        const engine::AnimationCurve& posY =
            descent ? s.DescendPositionYoffsetAC : s.AscendPositionYoffsetAC;
        CurrentCameraConfig.Lerp(StartCameraConfig, centre, blend.Evaluate(u));
        // The two heights follow curves of their own, so they replace what Lerp has just written
        // and must come after it.
        CurrentCameraConfig.LookAtOffset.y = LerpUnclamped(
            StartCameraConfig.LookAtOffset.y, centre.LookAtOffset.y, lookY.Evaluate(u));
        CurrentCameraConfig.PositionOffset.y = LerpUnclamped(
            StartCameraConfig.PositionOffset.y, centre.PositionOffset.y, posY.Evaluate(u));
    } else {
        const float at = descent ? progress : std::min(progress, 1.0f);
        CurrentCameraConfig.Lerp(centre, EndCameraConfig,
                                 VantorPostStairCameraBlending.Evaluate(at));
    }
    if (progress >= 1) {
        progress = 0;
        CurrentCameraConfig = EndCameraConfig;
        CurrentFollowMode = CameraFollowMode::Normal;
    }
}

void CharacterCamera::CurvedStep() {
    CurrentCameraConfig.Lerp(StartCameraConfig, EndCameraConfig, currentCurvedRunwayProgress);
    // The curve counts as finished at 0.98, and the config is then set to the end one exactly so
    // that the last 2 percent are not missing.
    if (currentCurvedRunwayProgress >= 0.98f) {
        currentCurvedRunwayProgress = 0;
        CurrentCameraConfig = EndCameraConfig;
        CurrentFollowMode = CameraFollowMode::Normal;
    }
}

void CharacterCamera::SpringUpBefore() {
    CurrentCameraConfig.Lerp(StartCameraConfig, EndCameraConfig,
                             VantorSpringUpCameraBlending.Evaluate(currentSpringProgress));
}

// Has to follow FollowPlacement, whose height it pulls back towards StartPostionY: from 2 to a
// followed height of 10, a blend of 0.25 gives 4. The rotation stays as computed for the followed
// height.
void CharacterCamera::SpringUpAfter() {
    float& y = CurrentCameraState.Position.y;
    y = LerpUnclamped(StartPostionY, y,
                      Clamp01(VantorCameraSpringBlending.Evaluate(currentSpringProgress)));
    if (currentSpringProgress >= 1) {
        currentSpringProgress = 0;
        // The height reached is kept as the start height of a later spring. Start and end configs
        // are left as they are, so SpringDown, which blends from end to start, takes the camera
        // back to the framing it had before the spring.
        StartPostionY = y;
        CurrentFollowMode = CameraFollowMode::SpringDown;
    }
}

void CharacterCamera::SpringDownBefore() {
    CurrentCameraConfig.Lerp(
        EndCameraConfig, StartCameraConfig,
        VantorSpringDownCameraBlending.Evaluate(std::min(currentSpringProgress, 1.0f)));
}

void CharacterCamera::SpringDownAfter(Vector3 target) {
    // Apply has not run yet, so the transform still holds the height of the last pose written. If
    // that is at or above the configured offset, the smoothed height is replaced: target 20,
    // offset 5 and camera 27 give 25. This lets the camera drop with the target instead of lagging
    // above it.
    const float above = transform().position().y - target.y;
    if (above >= CurrentCameraConfig.PositionOffset.y)
        CurrentCameraState.Position.y = target.y + CurrentCameraConfig.PositionOffset.y;
    if (currentSpringProgress >= 1) {
        currentSpringProgress = 0;
        CurrentFollowMode = CameraFollowMode::Normal;
    }
}

// Writes position, rotation and field of view together; without a camera it does nothing.
void CharacterCamera::Apply() {
    CurrentCameraState.ApplyToCamera(Camera());
}
