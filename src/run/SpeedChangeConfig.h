// A speed-change zone of a track piece: entering it ramps the run speed to a target (or by an
// amount) along a curve and brings the follow camera to the zone's camera config; leaving it
// ramps the speed back. The runner's contacts hand the zone to the run controller
// (Game::speedConfig); the running state applies the ramps and the camera reads its step factors.
#pragma once

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Enum.h"
#include "engine/Reflect.h"
#include "run/CharacterCamera.h"

#define SPRINT_AUDIO_TYPE_MEMBERS(X) X(Normal, 0) X(LoopBack, 1) X(Sprial, 2) X(Tower, 3)
ENGINE_ENUM(SprintAudioType, SPRINT_AUDIO_TYPE_MEMBERS)

class SpeedChangeConfig : public engine::Component {
public:
#define SPEED_CHANGE_TYPE_MEMBERS(X) X(TargetSpeed, 0) X(AddSpeed, 1)
    ENGINE_NESTED_ENUM(SpeedChangeType, SPEED_CHANGE_TYPE_MEMBERS)

    // The registered zone, else the first one in the loaded scenes (stored); none without any.
    static SpeedChangeConfig* Instance();
    void OnDestroy() override;

    // The zone's position along the ramp curves at `seconds` into a ramp of `duration`
    // seconds: 0..1, and 1 for a ramp of no length.
    static float RampTime(float seconds, float duration);

    static void Reflect(engine::FieldList<SpeedChangeConfig>& f);

    SpeedChangeType changeType = SpeedChangeType::TargetSpeed;
    float targetSpeed = 0;       // units per second
    float addSpeed = 0;          // units per second
    float startCameraSpeed = 2;  // camera blend step factor while the speed ramps
    float changeDuration = 0;    // seconds of the ramp up
    float endDuration = 0;       // seconds of the ramp back
    float endCameraSpeed = 2;    // camera blend step factor while the speed returns
    float particleShowSpeed = 1, particleHideSpeed = 1;  // speed-line trail fade rates
    float changeLength = 0;  // length of the zone along the track (its box's depth)
    CameraConfig currentCameraConfig;
    engine::AnimationCurve speedToTargetCurved, speedToNormalCurved;
    SprintAudioType audioType = SprintAudioType::Normal;

private:
    static engine::Ref<SpeedChangeConfig> instance_;
};
