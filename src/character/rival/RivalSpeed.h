// The rival runner's speed: five speed profiles held by the scene's `SpeedManager` (normal,
// race, sprint, high, low) and the rival's own `Speed`, which follows one of them. The rival's
// forward step reads `Speed::currentSpeed` every frame; track commands switch the profile.
//
// A profile is a ramp from `min` to `max` over `rampUpDuration` seconds. Each switch records a
// ramp start on the game clock chosen so that the ramp continues from the present level speed
// (the level is clamped into the new profile's range); the per-frame update evaluates the ramp
// at the time elapsed since that start and runs at 0.8 of it.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"

class SpeedManager : public engine::Component {
public:
    struct SpeedInfo {
        float min = 110;             // units per second at the ramp's start
        float max = 220;             // at its end
        float rampUpDuration = 200;  // seconds
        void Reset(const SpeedInfo& info) {
            min = info.min;
            max = info.max;
            rampUpDuration = info.rampUpDuration;
        }
        static void Reflect(engine::FieldList<SpeedInfo>& f);
    };

    void Awake() override;
    void OnDestroy() override;
    // The manager of the loaded scenes (registered at Awake, else searched), or null.
    static SpeedManager* Instance();

    // The ramp at `t` seconds: rising (dirction) from min to max, or falling from max to min;
    // at or past the ramp's end its end value. A profile of no length is at its end at once.
    static float SetSpeed(float t, const SpeedInfo& info, bool dirction);
    // (max - min) / rampUpDuration; 0 for a profile of no length.
    static float GetAcc(const SpeedInfo& info);

    static void Reflect(engine::FieldList<SpeedManager>& f);

    SpeedInfo normalSpeed, raceSpeed, sprintSpeed, highSpeed, lowSpeed;

private:
    static engine::Ref<SpeedManager> instance_;
};

class Speed : public engine::Component {
public:
    using SpeedInfo = SpeedManager::SpeedInfo;

    void Awake() override;
    void OnDisable() override;

    float SetSpeed(float t, bool dir) const { return SpeedManager::SetSpeed(t, speed, dir); }
    // Run start: the race profile from its `min`.
    void Intro();
    // The per-frame update (X scales the run controller's speed for a friendly rival).
    void OnUpdate(float X);

    void ActivateSprintSpeed();
    void DeactivateSprintSpeed(std::function<void()> EndCallback = {});
    void ActivateHighSpeedInfo(bool ishaloing);
    void DeactivateHighSpeedInfo(std::function<void()> EndCallback = {});
    void ActivateLowSpeedInfo();
    void DeactivateLowSpeedInfo();

    // The game clock the ramps are timed by (engine time unless a test replaces it).
    double Now() const;
    // When the active profile's ramp started on that clock.
    double rampStart() const { return rampStart_; }
    // How many field-of-view transitions are running.
    int fovTransitions() const { return fovTransitions_; }

    static void Reflect(engine::FieldList<Speed>& f);

    SpeedInfo speed;  // the active profile (the component's own copy)
    engine::Ref<SpeedManager> manager;
    float currentLevelSpeed = 0;
    float currentSpeed = 0;
    float highSpeedFOV = 0;
    bool IsFriendAI = false;
    bool dirction = true;
    engine::Event<float> OnSpeedChanged;
    std::function<double()> clock;  // tests: the time the ramps read

private:
    const SpeedManager::SpeedInfo& Profile(SpeedInfo SpeedManager::* which) const;
    // Takes a manager profile and starts its ramp where the present level lies on it.
    void Switch(SpeedInfo SpeedManager::* which);
    void StartRampFromLevel();
    engine::Routine EndRoutine(bool sprint, std::function<void()> EndCallback);
    engine::Routine ResetFov(float start, float end);
    void StartFov(float end);
    float CameraFov(bool withSprint) const;

    double rampStart_ = 0;
    int fovTransitions_ = 0;
    bool loggedNoAcceleration_ = false;  // bad race data is said once
};
