// The falling run of the relic city: the runner drops down a shaft and runs on below.
//
// The stretch is a track piece's scenery: an entry volume (`FallingManager`, type
// `BeforeFalling`) carrying the chain of camera nodes (`FallingCameraConfig`) and the spline they
// lie on, the shaft's moving part, the trap door over the drop and the lower city's objects;
// two stair tunnels (`Tunnel` zones of the falling kinds) and an exit volume (type `EndFalling`).
//
// 1. From the entry the runner runs without control past the nodes: they stage the camera, make
//    the runner stumble and start the fall.
// 2. During the fall the runner stands still while the moving part rises past it (360 units):
//    the sky turns to the lower city's and the lower city's objects appear. Past
//    `startFallingRollHeight` the landing is signalled; the landing clip's length later the
//    player steers again, at the level speed.
// 3. The stair tunnels lead up and out; the exit volume hands the run back to `Running` with a
//    city transition.
//
// A death inside the section keeps it active, and a revive comes back into it. The revive walks
// the node chain on from the node the runner had reached: a node already passed does not act
// again, and one not yet passed still does, so a runner that died before the drop still falls.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Animation.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/Spline.h"
#include "run/CharacterCamera.h"
#include "run/Game.h"
#include "run/track/TrackTypes.h"

class CurvedCameraConfig;

#define FALLING_CHARACTER_POSE(X) X(normal, 0) X(stumble, 1) X(falling, 2)
ENGINE_ENUM(CharacterPose, FALLING_CHARACTER_POSE)

#define FALLING_MANAGER_TYPE(X) X(StartFalling, 0) X(EndFalling, 1) X(BeforeFalling, 2)
ENGINE_ENUM(FallingManagerType, FALLING_MANAGER_TYPE)

// The camera nodes of the shaft's approach, in track order (it does nothing by itself).
class FallingCameraConfig : public engine::Component {
public:
    struct NodeCameraConfig {
        engine::Ref<engine::Transform> nodeTransform;  // its world z is used
        CharacterPose charPose = CharacterPose::normal;
        CameraFollowMode cameraMode = CameraFollowMode::Normal;  // only FallingStart acts
        CameraConfig nodeCameraConfig;
        static void Reflect(engine::FieldList<NodeCameraConfig>& f);
    };
    std::vector<NodeCameraConfig> nodeCameraConfigs;
    static void Reflect(engine::FieldList<FallingCameraConfig>& f);
};

// A trigger volume of the shaft: the entry (`BeforeFalling`) or the exit (`EndFalling`).
class FallingManager : public engine::Component {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Starts the fall (the entry volume's routine).
    void StarFalling();
    // Puts the shaft back: moving part down, trap door shown, lower objects hidden.
    void ResetFallingPostion();

    // The moving part's local position at progress t of the fall, from `from`: a clamped
    // straight line to (0, 360, from.z).
    static engine::Vector3 FallPosition(engine::Vector3 from, float t);
    static constexpr float kFallHeight = 360;

    static void Reflect(engine::FieldList<FallingManager>& f);

    FallingManagerType managerType = FallingManagerType::StartFalling;
    engine::Ref<engine::Transform> fallTransform;
    float moveSpeed = 1;
    float startFallingRollHeight = 230;
    engine::Ref<engine::GameObject> hidetrap;
    std::vector<engine::Ref<engine::GameObject>> hideObstacle;
    CityTransitionType ToCityType = CityTransitionType::MainCity_Enter;

    // The fall under way (for tests and the report).
    bool falling() const { return falling_; }
    engine::Vector3 rememberedPosition() const { return remembered_; }

private:
    engine::Routine Fall();
    void ShowObstacles(bool show);
    engine::Vector3 remembered_;
    bool falling_ = false;
    engine::RoutineHandle fall_;
};

class FallingRun : public CharacterState {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The registered falling run, else the first in the loaded scenes (spelled as callers know it).
    static FallingRun* Instace();

    void InitState() override;
    engine::Routine Begin() override;
    void HandleCriticalHit(bool isShake) override;
    void HandleSwipe(SwipeDir swipeDir, bool withoutCtl) override;
    std::string_view StateName() const override { return "FallingRun"; }

    // Leaves the section for Running.
    void End();
    // A new run (and the way back to the menu): everything back, no event, no state change.
    void ResetFalling();
    // The stair tunnels (length and slope are taken and not used).
    void StartUpstair(float stairLength, float slopeOfTunnel);
    void StartEndUpstair(float stairLength, float slopeOfTunnel);
    void EndUpstair();
    // The landing was signalled: the landing clip plays, and after its length the player
    // steers again (a second signal while the wait runs starts no second wait).
    void OnFallLanding(float landingClipLength);

    // The entry volume's hand-over.
    void Enter(FallingManager* manager, FallingCameraConfig* config, engine::Spline* spline);

    // Where the node chain starts on an entry: 0 on a fresh entry; on a re-entry after a revive
    // the node the runner had reached (never a node before it, never one past it).
    static int StartNodeIndex(bool reentry, int reachedNode);
    // The lane change towards the middle lane at entry: +1 from lane 0, -1 from lane 2, else 0.
    static int LaneChangeToMiddle(int targetLane);
    // The camera's progress between node i - 1 (at zFrom) and node i (at zTo): clamped to 0..1.
    static float NodeProgress(float runnerZ, float zFrom, float zTo);
    // Whether a node at nodeZ is passed by a runner at runnerZ (more than 5 beyond it).
    static bool NodePassed(float runnerZ, float nodeZ) { return runnerZ - nodeZ > 5; }

    static void Reflect(engine::FieldList<FallingRun>& f);

    // ---- settings ----
    float characterChangeTrackLength = 30;
    float charFallingSpeed = 110;
    engine::Vector3 fallingShadowSize{2, 1, 3};

    // ---- the section ----
    bool isActive = false;
    bool canController = false;
    bool canShake = false;
    bool CanShake() const { return canShake; }
    bool inStair = false;
    bool inEndStair = false;
    bool isInStumble = false;
    int nodeIndex = 0;
    engine::Ref<FallingCameraConfig> fallingCameraConfig;
    engine::Ref<engine::Spline> spline;
    engine::Ref<FallingManager> fallingManager;

    // The fall began, and it ended at `depth` below where the runner ran (the moving part's
    // height); the section was left for the state the run is in. Process-wide, for observers
    // such as the run report.
    static inline engine::Event<> OnFallStarted;
    static inline engine::Event<float> OnFallEnded;
    static inline engine::Event<> OnFallingRunLeft;

private:
    engine::Routine ShakeRoutine();
    engine::Routine LandingWait(float seconds);
    void StepShadow();
    void SubscribeLanding();
    engine::RoutineHandle shake_;
    engine::RoutineHandle landing_;
    bool landingWaiting_ = false;
    static engine::Ref<FallingRun> instance_;
};

// A second falling state, for a fall along a spline under a curved-camera configuration. Nothing
// in the run enters it; entered, it announces the start and the stop of a fall and hands the
// runner straight back to Running.
class FallingRunState : public CharacterState {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static FallingRunState* Instance();

    void InitState() override;
    engine::Routine Begin() override;
    std::string_view StateName() const override { return "FallingRunState"; }

    void End();
    void NotifyOnStart();
    void NotifyOnStop();
    void RestChar() { Spline.Reset(); }
    void EndSlingRun() {}

    static void Reflect(engine::FieldList<FallingRunState>& f);

    // Carried for a fall along the spline; the state's behaviour reads none of them.
    float CharRopeDistance = 40;
    engine::Vector2 CharClamp{-20, 20};
    float charRockSpeed = 3;
    float accelerationSpeed = 1;
    float swingSpeed = 0.05f;
    engine::WrapMode wrapMode = engine::WrapMode::Once;

    engine::Ref<engine::Spline> Spline;
    engine::Ref<CurvedCameraConfig> CameraCongfig;
    int nodeidx = 1;

    engine::Event<> OnStartFalling;
    engine::Event<> OnStopFalling;
    engine::Event<> OnFalling;  // declared for a fall along the spline; not raised

private:
    static engine::Ref<FallingRunState> instance_;
};

// Registers the components and installs the falling run's hooks: the track's and the tunnels'
// questions, the revive's return, the runner's view.
void InstallFallingRun();
