// Values that follow a target with a critically damped spring, one step per frame: the owner
// sets the target and calls Update once a frame.
#pragma once

#include "engine/Math.h"

class SmoothDampFloat {
public:
    SmoothDampFloat(float value, float smoothTime);

    // One frame's approach of the value to the target (a result that is not a number is
    // discarded).
    void Update();

    float SmoothTime() const { return smoothTime; }
    void SetSmoothTime(float v) { smoothTime = v; }
    float Target() const { return target; }
    void SetTarget(float v) { target = v; }
    float Value() const { return value; }
    void SetValue(float v) { value = v; }  // the value itself; the target stays

    float valueSpeed = 0;  // the current rate, units per second

private:
    float smoothTime;  // seconds to get most of the way
    float target;
    float value;
};

class SmoothDampVector3 {
public:
    SmoothDampVector3(engine::Vector3 value, float smoothTime);

    // Per component; a component whose result is not a number keeps its old value.
    void Update();

    float SmoothTime() const { return smoothTime; }
    void SetSmoothTime(float v) { smoothTime = v; }
    engine::Vector3 Target() const { return target; }
    void SetTarget(engine::Vector3 v) { target = v; }
    engine::Vector3 Value() const { return value; }
    void SetValue(engine::Vector3 v) { value = v; }
    engine::Vector3 Velocity() const { return velocity; }
    void SetVelocity(engine::Vector3 v) { velocity = v; }

private:
    float smoothTime;
    engine::Vector3 target;
    engine::Vector3 value;
    engine::Vector3 velocity;
};

// The critically damped step: `current` towards `target` over `deltaTime` seconds, updating
// `velocity`. A smooth time below 0.0001 s counts as 0.0001 s.
float SmoothDampStep(float current, float target, float& velocity, float smoothTime,
                     float deltaTime);
