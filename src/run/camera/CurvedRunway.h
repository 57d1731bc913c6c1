// The curved runway: a character state that carries the runner along a runway piece's spline
// (through loops, spirals and flights) at a speed that follows the runway's curve, with the
// follow camera taking each camera node's settings as the runner reaches its marker, orbiting a
// landmark where a node says so. A swipe up jumps inside the jump window. The distance along the
// spline counts as meters; within 30 of the last node the runner goes back to running.
//
// Entered through the runner's contact with a collider that carries both a spline and a
// `CurvedCameraConfig` (`Enter`).
#pragma once

#include "character/CharacterState.h"
#include "engine/CurveField.h"
#include "engine/Event.h"
#include "engine/Reflect.h"
#include "run/camera/CurvedCameraConfig.h"

#include "engine/AudioSource.h"
#include "engine/Collider.h"
#include "engine/Spline.h"

#define CURVED_WRAP_MODE(X) X(Default, 0) X(Once, 1) X(Loop, 2) X(PingPong, 4) X(ClampForever, 8)
ENGINE_ENUM(CurvedWrapMode, CURVED_WRAP_MODE)

class CurvedRunway : public CharacterState {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static CurvedRunway* Instance();

    void InitState() override;
    engine::Routine Begin() override;
    void HandleSwipe(SwipeDir dir, bool withoutCtl) override;
    std::string_view StateName() const override { return "CurvedRunway"; }

    // Whether a touched collider starts a runway (a spline and a config on its object), and the
    // entry: the runway's path and settings taken, the state made current.
    static bool IsRunway(const engine::Collider& collider);
    void Enter(engine::Collider& collider);
    // The exit: the runner back on the track where it stands, the runway's coins cleared, the
    // running state current.
    void EndCurvedRunWay();

    static float WrapValue(float v, float start, float end, CurvedWrapMode mode);
    // The rotation eased upright `t` seconds after the hang-time pose: from `from` towards
    // identity, bounded (upright from one second on).
    static engine::Quaternion HangTimeRighting(engine::Quaternion from, float t);
    // The meters a step of the runway counts: its spline distance from the last step's.
    float StepMeters(float distance);

    engine::Spline* Spline() const { return spline_.Get(); }
    void Spline(engine::Spline* s);
    CurvedCameraConfig* CurrentCurvedCameraConfig() const { return config_.Get(); }
    void CurrentCurvedCameraConfig(CurvedCameraConfig* c);

    static void Reflect(engine::FieldList<CurvedRunway>& f);

    CurvedWrapMode wrapMode = CurvedWrapMode::Once;
    float offSet = 0;
    float passedTime = 0;
    bool isActive = false;
    bool isInCurvedJump = false;
    bool charCanJump = false;
    bool overMaxJumpLength = false;
    engine::AnimationCurve jumpCurve;
    int nodeIndex = 0;
    float lastRunMeters = 0;
    float characterStartPosZ = 0;
    engine::Ref<engine::AudioSource> curvedAudioSource;

    engine::Event<> OnCurvedRunwayStart, OnCurvedRunwayJump, OnCurvedRunwayHangTime,
        OnCurvedRunwayFly, OnCurvedRunwayLanding, OnCurvedRunwayStop, OnCurvedRunwayFlyToHang,
        OnCurvedRunwayRoll, OnCurvedRunwayRollToRun, OnCurvedRunwaySprint;

private:
    void RaisePose(NodeCharPose pose);
    static engine::Ref<CurvedRunway> instance_;
    engine::Ref<engine::Spline> spline_;
    engine::Ref<CurvedCameraConfig> config_;
};
