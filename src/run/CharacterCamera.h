// The run camera: follows a target point (the runner) from behind and above, inside lateral and
// height limits, smoothing its motion, and blends between camera configurations when the run
// changes mode (jet pack, jump pads, speed zones, wall runs, tunnels, the stairs of covered
// sections, the curved runway, the falling run).
//
// It has no per-frame call of its own: the current character state calls UpdatePosition (or
// UpdateCurvedPosition) once per frame after it has moved the runner, and switches the follow
// mode with SetCameraTransition and the progress setters. Its parent object's animation plays
// the intro pans.
//
// A transition of no length (0 s, a negative or not-a-number time) completes in its first frame
// instead of dividing by zero, and a timed step never goes past its end config. A look point on
// the camera's own position keeps the last rotation; a target rotation that gives no up axis
// (its forward along the world's right) takes the world's up.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/Animation.h"
#include "engine/AnimationCurve.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Enum.h"
#include "engine/Math.h"
#include "engine/ParticleSystem.h"
#include "engine/Reflect.h"
#include "run/CameraEffects.h"

#define CAMERA_FOLLOW_MODE(X)                                                                 \
    X(TunnelTransition, 0)                                                                    \
    X(TopMenu, 1)                                                                             \
    X(Normal, 2)                                                                              \
    X(FlyUp, 3) X(Flying, 4) X(FlyDown, 5) X(StairDown, 6) X(StairUp, 7) X(TransitionDown, 8) \
        X(TransitionUp, 9) X(SpringUp, 10) X(SpringDown, 11) X(SpeedUp, 12) X(SpeedDown, 13)  \
            X(SpeedUpEndless, 14) X(SpeedDownEndless, 15) X(SpeedChangeEnd, 16) X(WallUp, 17) \
                X(WallDown, 18) X(Fighting, 19) X(FinishLine, 20) X(Overdrive, 21)            \
                    X(FallingUpTunnel, 22) X(FallingUpTunnelEnd, 23) X(FallingStart, 24)      \
                        X(FallingEnd, 25)
ENGINE_ENUM(CameraFollowMode, CAMERA_FOLLOW_MODE)

// One camera pose relative to the target, in the target's rotated frame.
struct CameraConfig {
    engine::Vector3 PositionOffset;
    engine::Vector3 LookAtOffset;
    float cameraFOV = 0;  // vertical, degrees, before the aspect correction
    // Lateral limits: x when the target's x is negative, y when it is zero or positive.
    engine::Vector2 CameraClamp;

    void ApplyNewConfig(const CameraConfig& other) { *this = other; }
    void ApplyCurvedNewConfig(engine::Vector3 lookAtOffset, engine::Vector3 positionOffset,
                              float fov, engine::Vector2 clamp);
    // Field by field, unclamped (t outside 0..1 extrapolates).
    void Lerp(const CameraConfig& a, const CameraConfig& b, float t);

    static void Reflect(engine::FieldList<CameraConfig>& f);
};

// The configurations of the follow modes.
struct CameraFollowPlayerConfig {
    CameraFollowPlayerConfig() = default;
    explicit CameraFollowPlayerConfig(bool) {}

    CameraConfig BoundConfig;  // carried, read by nothing
    CameraConfig FlyingConfig;
    CameraConfig NormalConfig;
    CameraConfig OverdriveConfig;
    CameraConfig SpringConfig;
    CameraConfig TunnelCenterConfig;
    CameraConfig WallConfig;
    CameraConfig SpeedUpEndless;
    CameraConfig SpeedDownEndless;
    CameraConfig FallingTunnelConfig;
    CameraConfig FallingTunnelEndConfig;
    CameraConfig FallingStartConfig;
    CameraConfig FallingEndEndConfig;

    // Copies the normal, flying, spring, tunnel-centre and overdrive configs only.
    void ApplyNewConfig(const CameraFollowPlayerConfig& other);
    static CameraFollowPlayerConfig GetNewCameraFollowPlayerConfig() {
        return CameraFollowPlayerConfig(false);
    }

    static void Reflect(engine::FieldList<CameraFollowPlayerConfig>& f);
};

// The stair centre poses and the height curves of the covered sections' stairs.
struct VantorCameraSettings {
    engine::AnimationCurve AscendLookAtYoffsetAC;
    engine::AnimationCurve AscendPositionYoffsetAC;
    engine::AnimationCurve DescendLookAtYoffsetAC;
    engine::AnimationCurve DescendPositionYoffsetAC;
    CameraConfig VantorDownCenterCameraConfig;
    CameraConfig VantorUpCenterCameraConfig;

    static void Reflect(engine::FieldList<VantorCameraSettings>& f);
};

// A camera pose: position, rotation and field of view.
struct CameraState {
    CameraState() = default;
    explicit CameraState(const engine::Camera* camera);
    explicit CameraState(const engine::Transform* transform);

    // Sets position and rotation, and the field of view (71 when it is not a finite number).
    void ApplyToCamera(engine::Camera* camera) const;
    void ApplyToObject(engine::Transform* transform) const;

    engine::Vector3 Position;
    engine::Quaternion Rotation;
    float FieldOfView = 60;
};

// The look rotation along `forward` with `up` (+z along forward, +y towards up); nullopt when
// forward has no length or is parallel to up (no rotation follows from it).
std::optional<engine::Quaternion> CameraLookRotation(engine::Vector3 forward, engine::Vector3 up);

class CharacterCamera : public engine::Component {
public:
    CharacterCamera();

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The registered camera; when none, the first one in the loaded scenes (with a warning).
    static CharacterCamera* Instance();
    // The registered camera or none, without a search or a warning.
    static CharacterCamera* Current();
    // Installs the run controller's camera hooks (the intro pan, the start of a run, the menu
    // pose) on the registered camera.
    static void InstallRunHooks();

    // ---- per-frame placement ----
    void UpdatePosition(engine::Vector3 position, engine::Quaternion rotation, float deltaTime,
                        bool allowHeightBlending);
    void UpdateCurvedPosition(engine::Vector3 position, engine::Quaternion rotation,
                              float deltaTime, bool allowHeightBlending, bool cameraBelow,
                              bool locked);
    void UpdateCurvedWayAroundCamerPosition(engine::Vector3 position,
                                            engine::Vector3 positionOffset,
                                            engine::Quaternion rotation, bool rotationFlag);

    // ---- follow modes ----
    void SetCameraTransition(CameraFollowMode mode, float transitionTime);
    void SetCameraToTunnleTransition();
    void SetCurvedCameraTransition(const CameraConfig& next, float transitionTime);
    void SetCurvedStartEndCameraTransition(const CameraConfig& current, const CameraConfig& next,
                                           float transitionTime);
    void SetCameraToNormal() { CurrentCameraConfig = currentCameraFollowPlayerConfig.NormalConfig; }
    void SetCameraToTopMenu();
    void StartRun(engine::Vector3 position, engine::Quaternion rotation);
    void Reset(engine::Vector3 position, engine::Quaternion rotation, bool resetPos);
    void Revive() { MaxCameraHeight = -1; }
    void SetMaxCameraHeight(float value) { MaxCameraHeight = value; }
    void SetStartPositionY(float height) { StartPostionY = height; }
    void ReplaceFallingStartConfig(const CameraConfig& c) {
        currentCameraFollowPlayerConfig.FallingStartConfig = c;
    }
    void SetSpeedUpEndlessCamera(const CameraConfig& c) {
        currentCameraFollowPlayerConfig.SpeedUpEndless = c;
    }
    void SetSpeedDownEndlessCamera(const CameraConfig& c) {
        currentCameraFollowPlayerConfig.SpeedDownEndless = c;
    }
    void SetCharCamView(bool show) {
        if (engine::Camera* c = Camera()) c->SetEnabled(show);
    }

    // ---- progress setters ----
    void CurrentSpringProgress(float v) { currentSpringProgress = v; }
    void CurrentTunnelProgress(float v) { currentTunnelProgress = v; }
    void CurrentCurvedRunwayProgress(float v) { currentCurvedRunwayProgress = v; }
    void VantorEnterCameraProgress(float v) { InternalVantorEnterCameraProgress = v; }
    void VantorExitCameraProgress(float v) { InternalVantorExitCameraProgress = v; }

    // ---- getters ----
    engine::Animation* Animation() const { return _anim.Get(); }
    engine::Camera* Camera() const { return _camera.Get(); }
    CameraFollowPlayerConfig& CurrentCameraFollowPlayerConfig() {
        return currentCameraFollowPlayerConfig;
    }

    // The intro's pan of that name on the parent's animation: plays it at 0.6 speed and gives
    // its length; none when the parent has no such clip.
    std::optional<float> PlayIntroPan(std::string_view clip);

    static void Reflect(engine::FieldList<CharacterCamera>& f);

    // ---- offset sources (empty = no offset). At start the camera binds them to the shake and
    // wobble controllers on its own object, when there are any and the sources are empty. ----
    std::function<engine::Vector3()> crashShakeOffset;
    std::function<engine::Vector3()> fallingShakeOffset;
    std::function<engine::Vector3()> wobbleOffset;  // Euler angles, degrees

    // The effects on the camera's object (none when it carries none).
    engine::Ref<CameraShakeController> CameraShakeController_;
    engine::Ref<CameraWobbleController> CameraWobbleController_;

    // ---- state ----
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Camera> _camera;
    CameraConfig CurrentCameraConfig, StartCameraConfig, EndCameraConfig;
    CameraState CurrentCameraState;
    CameraFollowMode CurrentFollowMode = CameraFollowMode::TunnelTransition;
    CameraFollowPlayerConfig currentCameraFollowPlayerConfig;
    float currentSpringProgress = 0;
    float CurrentTransitionProgress = 0;
    float currentTunnelProgress = 0;
    float currentCurvedRunwayProgress = 0;
    float InternalVantorEnterCameraProgress = 0;
    float InternalVantorExitCameraProgress = 0;
    float MaxCameraHeight = -1;  // negative: no cap
    float previousCharacterPosX = 0, previousCharacterPosY = 0;
    bool SmoothCameraHorizontalMovement = false;
    float StartPostionY = 0;
    engine::AnimationCurve VantorEnterStairCameraBlending, VantorExitStairCameraBlending,
        VantorPostStairCameraBlending;
    engine::AnimationCurve VantorCameraSpringBlending, VantorSpringDownCameraBlending,
        VantorSpringUpCameraBlending;
    VantorCameraSettings VantorStairCameraSettings;
    CameraState topMenuCameraState, topMenuCameraParentState;
    float TransitionTime = 1;  // seconds
    engine::AnimationCurve TunnelCameraBlending;
    float XFactor = 0.05f;  // seconds
    float YFactor = 0.1f;   // seconds
    float FOVBlendSpeed = 5;
    float valueSpeedX = 0, valueSpeedY = 0;
    engine::Ref<engine::ParticleSystem> fastgoEffect;
    engine::Ref<engine::ParticleSystem> speedUpEndlessParticle;

private:
    // Step 1 of every follow mode: fills CurrentCameraState from the target.
    void FollowPlacement(engine::Vector3 p, engine::Quaternion q, float fov, float deltaTime,
                         bool heightBlend, bool cameraBelow);
    // One frame of a timed transition; `step` is the progress in seconds this frame.
    void TimedStep(float step);
    void TunnelStep();
    void StairStep(bool descent);
    void CurvedStep();
    void SpringUpBefore();
    void SpringUpAfter();
    void SpringDownBefore();
    void SpringDownAfter(engine::Vector3 target);
    void Apply();
    // Binds the empty offset sources to the effects on the camera's object.
    void BindEffects();

    static engine::Ref<CharacterCamera> instance_;
};
