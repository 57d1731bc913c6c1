// The runner as the run controller, its states and the run statistics see it: its movement
// operations, its place on the track and the events it raises. `Character` (the runner's body,
// character/Character.h) implements it; `RunnerStandIn`, a plain body that runs straight down
// the lanes, stands in for it in tests of the run. Whoever is the runner registers itself with
// SetCurrent at creation.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Enum.h"
#include "engine/Event.h"
#include "engine/Math.h"

// The kinds of fatal hit, stumble, passed obstacle and lane change raised with the runner's
// events (Character.CriticalHitType, Character.StumbleType, ...).
#define RUNNER_CRITICAL_HIT_TYPE(X) \
    X(Train, 0) X(Barrier, 1) X(MovingTrain, 2) X(FallIntoWater, 3) X(HitGreatWall, 4) X(None, 5)
ENGINE_ENUM(CriticalHitType, RUNNER_CRITICAL_HIT_TYPE)
#define RUNNER_STUMBLE_TYPE(X) X(Normal, 0) X(Bush, 1) X(Side, 2)
ENGINE_ENUM(StumbleType, RUNNER_STUMBLE_TYPE)
#define RUNNER_STUMBLE_HORIZONTAL_HIT(X) \
    X(Left, 0) X(LeftCorner, 1) X(Center, 2) X(RightCorner, 3) X(Right, 4)
ENGINE_ENUM(StumbleHorizontalHit, RUNNER_STUMBLE_HORIZONTAL_HIT)
#define RUNNER_STUMBLE_VERTICAL_HIT(X) X(Upper, 0) X(Middle, 1) X(Lower, 2)
ENGINE_ENUM(StumbleVerticalHit, RUNNER_STUMBLE_VERTICAL_HIT)
#define RUNNER_OBSTACLE_TYPE(X) \
    X(JumpHighBarrier, 0) X(JumpTrain, 1) X(RollBarrier, 2) X(JumpBarrier, 3) X(None, 4)
ENGINE_ENUM(ObstacleType, RUNNER_OBSTACLE_TYPE)
#define RUNNER_CHANGE_TRACK_DIRECTION(X) X(Left, 0) X(Right, 1)
ENGINE_ENUM(OnChangeTrackDirection, RUNNER_CHANGE_TRACK_DIRECTION)

// The runner's 29 events, in their declaration order. Listeners subscribe; only the runner
// raises them (others call its Notify... operations).
struct RunnerEvents {
    engine::Event<OnChangeTrackDirection> OnChangeTrack;
    engine::Event<CriticalHitType> OnCriticalHit;
    engine::Event<> OnHangtime;
    engine::Event<> OnHitByTrain;
    engine::Event<> OnFallIntoWater;
    engine::Event<> OnJump;
    engine::Event<> OnJumpIfHitByTrain;
    engine::Event<> OnJumpOverTrain;
    engine::Event<> OnJumpOverSmallCar;
    // The runner touched the ground again after a jump or a fall (its transform).
    engine::Event<engine::Transform*> OnLanding;
    engine::Event<ObstacleType> OnPassedObstacle;
    engine::Event<> OnRoll;
    engine::Event<> OnRollGuard;
    engine::Event<StumbleType, StumbleHorizontalHit, StumbleVerticalHit, const std::string&>
        OnStumble;
    engine::Event<float> OnTutorialMoveBackToCheckPoint;  // the move's duration
    engine::Event<> OnTutorialStartFromCheckPoint;
    engine::Event<int> OnHandleWaterBoard;  // the new target lane
    engine::Event<> OnBackRun;
    engine::Event<> OnSpeedUpEndlessStart;
    engine::Event<> OnMineCarSpeedUpEndlessStart;
    engine::Event<> OnSpeedUpEndlessEnd;
    engine::Event<> OnSpeedUpEndlessStartStop;
    engine::Event<> OnFallingStart;
    engine::Event<> OnFallingEnd;
    engine::Event<> OnFallingTunnelStart;
    engine::Event<> OnFallingTunnelEnd;
    engine::Event<> OnFallingStumble;
    engine::Event<> OnFallingRunStateEnd;
    engine::Event<> OnHitByFire;
};

class IRunner {
public:
    virtual ~IRunner() = default;

    // ---- the registered runner ----
    static IRunner* Current();
    // The registration as a handle: a watcher compares it to tell a new runner from the one it
    // knows, even one made where the old one was.
    static engine::Ref<IRunner> CurrentHandle();
    // `owner` is the component whose life the registration shares (it reads null once gone).
    static void SetCurrent(IRunner* runner, engine::Component* owner);

    // ---- movement, called from the current state's step ----
    // Once, from the run controller's start-up routine.
    virtual void Initialize() {}
    virtual void Restart() = 0;  // back to the start of the track, middle lane, on the ground
    virtual void Jump() = 0;
    virtual void Roll() = 0;
    // Moves `direction` lanes (-1 left, +1 right) over `duration` seconds.
    virtual void ChangeTrack(int direction, float duration) = 0;
    virtual void ApplyGravity() = 0;
    // The dying runner's drop: falls under gravity (never rising) with no forward motion. A
    // runner without a body of its own just goes on with its gravity.
    virtual void MoveWithGravity() { ApplyGravity(); }
    virtual void MoveForward() = 0;
    virtual void CheckInAirJump() = 0;
    // Puts the runner down there (a revive at a checkpoint), lane and all.
    virtual void PlaceAt(engine::Vector3 position) { RunnerTransform().SetPosition(position); }

    // ---- what it is doing ----
    virtual engine::Transform& RunnerTransform() = 0;
    virtual bool IsGrounded() const = 0;
    virtual bool IsStumbling() const = 0;
    virtual void StopStumble() = 0;
    virtual int TrackIndex() const = 0;  // lane 0, 1, 2 from the left
    virtual bool IsJumpingHigher() const = 0;
    // A super-shoes jump is under way (for a runner without super shoes: a higher jump).
    virtual bool InSuperShoesJump() const { return IsJumpingHigher(); }
    virtual float lastGroundedY() const = 0;
    virtual void lastGroundedY(float y) = 0;
    // Inside a covered section, whose ceiling caps the follow camera's height (none for a
    // runner that knows no covered sections).
    virtual bool IsInsideVantor() const { return false; }
    virtual float vantorMaxY() const { return 0; }
    // Takes the runner out of a covered section at once (a landing from height).
    virtual void ForceLeaveVantor() {}
    // The end of a speed-change zone's ramp back (the runner raises its speed-up end event).
    virtual void NotifyOnSpeedupEndlessEnd(bool /*speedUp*/) {}

    RunnerEvents events;
};
