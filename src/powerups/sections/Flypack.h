// The flight: the runner takes off to a fixed height, flies straight ahead over track laid for
// the flight (the jet pack collecting a line of coins in the air), comes down along a curve and
// lands back in Running. One state serves the jet pack picked up on the track (`flypack`) and
// the headstart (`headstart`), which differs in its length, speed and the missing coins.
//
// Phases of the routine, one step per late frame step:
// - start: the timer, the power-ups that stand still in flight paused, the distances and the
//   flight's track laid (what the track could lay sets the flight's length);
// - take-off over `flyAheadDuration` up to `flyHeight`;
// - flight over `extendedFlyDuration`, the last `downRation` of it the descent;
// - landing: Running again, the paused power-ups resumed, the flight's trait bonus paid.
// A flight's time comes from a distance and a speed: when that gives no positive time (a speed
// of 0, track laid behind the runner) the flight lasts `kMinFlyDuration`, logged.
#pragma once

#include "engine/AnimationCurve.h"
#include "engine/Event.h"
#include "engine/ParticleSystem.h"
#include "engine/Reflect.h"
#include "run/Game.h"

class Flypack : public CharacterState, public IFlightState {
public:
    void Awake() override;
    void OnDestroy() override;
    static Flypack* Instance();

    // ---- the run controller's calls ----
    void InitState() override;
    engine::Routine Begin() override;
    void HandleSwipe(SwipeDir dir, bool withoutCtl) override;
    bool PauseActiveModifiers() const override { return true; }
    std::string_view StateName() const override { return "Flypack"; }
    void PrepareFlight(bool isHeadStart, PropType type) override;
    bool TurboHeadstartOn() const override { return activateHeadstart; }

    // Ends the flight early (the runner met a "JetpakFall" trigger).
    void EndFly();

    // The shortest flight, when distance and speed give none.
    static constexpr float kMinFlyDuration = 0.67f;
    // A flight time from a distance and a speed, never below the minimum (logged).
    static float FlightSeconds(float distance, float speed, float minus);

    static void Reflect(engine::FieldList<Flypack>& f);

    // ---- settings ----
    float speedup = 2;
    float flyHeight = 95;
    float hitCeilingZPosition = 10;
    // The bricks of a covered zone's ceiling the take-off breaks through (played at the runner).
    engine::Ref<engine::ParticleSystem> ceilingBrickExpolsion;
    float coinOffset = 200;
    engine::AnimationCurve headUpCurve;
    engine::AnimationCurve flyDownCurve;
    float flyAheadDuration = 1.5f;
    float flyAfterDuration = 0.2f;
    float stopBeforeLandingChunkDistance = 50;
    float characterChangeTrackLength = 60;
    // The burst of the pack when a flight ends: its height factor over the fall, the fall's
    // seconds and its forward travel per unit of level speed.
    float boomFlyZ_Ratio = 2;
    float boomFlyTime = 1;
    engine::AnimationCurve boomFlyDownCurve;

    // ---- flight data ----
    float flyDowmTime = 3;
    bool isActive = false;
    bool headStart = false;
    PropType powerType = PropType::flypack;
    bool activateHeadstart = false;
    float extendedFlyDuration = 0;
    float flyAheadDistance = 0;
    float headStartSpeed = 0;
    float flypackDistance = 0;
    float flypackSpeed = 0;
    double startTime = 0;
    bool IsInLanding = false;
    bool setFlyDown = false;
    float downRation = 0;

    // ---- events, in the order a flight raises them ----
    engine::Event<> OnStart;
    engine::Event<> OnFlyAheadStart;
    engine::Event<float> OnFlyAheadUpdate;
    engine::Event<> OnFlyAheadEnd;
    engine::Event<> OnHidTurboHeadstartButtons;
    engine::Event<> OnStartFlyDown;
    engine::Event<> OnDeactivateTurboHeadstart;
    engine::Event<> OnFlyEndToLanding;
    engine::Event<> OnStop;

private:
    // One step of flying: input, forward, the height, the camera, meters and track.
    void FlyStep(float height);
    // Everything both ends of a flight do: sound, camera, events, coins, collisions.
    void Finish();
    void PayTraitBonus();

    static engine::Ref<Flypack> instance_;
    float startY_ = 0;
};
