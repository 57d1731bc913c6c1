// The runner as the run controller, its states and the run statistics see it: its movement
// operations, its place on the track and the events it raises. The character controller
// implements it; until that exists `RunnerStandIn` does, a plain body that runs straight down
// the lanes. Whoever is the runner registers itself with SetCurrent at creation.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Enum.h"
#include "engine/Event.h"
#include "engine/Math.h"

// The kinds of fatal hit, stumble and passed obstacle raised with the runner's events
// (Character.CriticalHitType, Character.StumbleType, ...).
#define RUNNER_CRITICAL_HIT_TYPE(X) \
    X(Train, 0) X(Barrier, 1) X(MovingTrain, 2) X(FallIntoWater, 3) X(HitGreatWall, 4) X(None, 5)
ENGINE_ENUM(CriticalHitType, RUNNER_CRITICAL_HIT_TYPE)
#define RUNNER_STUMBLE_TYPE(X) X(Normal, 0) X(Side, 1)
ENGINE_ENUM(StumbleType, RUNNER_STUMBLE_TYPE)
#define RUNNER_STUMBLE_HORIZONTAL_HIT(X) X(Left, 0) X(Right, 1) X(Center, 2)
ENGINE_ENUM(StumbleHorizontalHit, RUNNER_STUMBLE_HORIZONTAL_HIT)
#define RUNNER_STUMBLE_VERTICAL_HIT(X) X(Upper, 0) X(Lower, 1) X(Middle, 2)
ENGINE_ENUM(StumbleVerticalHit, RUNNER_STUMBLE_VERTICAL_HIT)
#define RUNNER_OBSTACLE_TYPE(X) \
    X(None, 0) X(JumpTrain, 1) X(RollBarrier, 2) X(JumpBarrier, 3) X(JumpHighBarrier, 4)
ENGINE_ENUM(ObstacleType, RUNNER_OBSTACLE_TYPE)

// The runner's events that the run listens to (the character controller raises more).
struct RunnerEvents {
    engine::Event<CriticalHitType> OnCriticalHit;
    engine::Event<StumbleType, StumbleHorizontalHit, StumbleVerticalHit, const std::string&>
        OnStumble;
    engine::Event<> OnJump;
    engine::Event<> OnRoll;
    engine::Event<int> OnChangeTrack;  // the direction: -1 left, +1 right
    engine::Event<ObstacleType> OnPassedObstacle;
    engine::Event<> OnJumpOverTrain;
    engine::Event<> OnJumpOverSmallCar;
    // The runner touched the ground again (its transform; the landing's local height).
    engine::Event<engine::Transform*> OnChangeIsCharacterOnGround;
};

class IRunner {
public:
    virtual ~IRunner() = default;

    // ---- the registered runner ----
    static IRunner* Current();
    // `owner` is the component whose life the registration shares (it reads null once gone).
    static void SetCurrent(IRunner* runner, engine::Component* owner);

    // ---- movement, called from the current state's step ----
    virtual void Restart() = 0;  // back to the start of the track, middle lane, on the ground
    virtual void Jump() = 0;
    virtual void Roll() = 0;
    // Moves `direction` lanes (-1 left, +1 right) over `duration` seconds.
    virtual void ChangeTrack(int direction, float duration) = 0;
    virtual void ApplyGravity() = 0;
    virtual void MoveForward() = 0;
    virtual void CheckInAirJump() = 0;

    // ---- what it is doing ----
    virtual engine::Transform& RunnerTransform() = 0;
    virtual bool IsGrounded() const = 0;
    virtual bool IsStumbling() const = 0;
    virtual void StopStumble() = 0;
    virtual int TrackIndex() const = 0;  // lane 0, 1, 2 from the left
    virtual bool IsJumpingHigher() const = 0;
    virtual float lastGroundedY() const = 0;
    virtual void lastGroundedY(float y) = 0;

    RunnerEvents events;
};
