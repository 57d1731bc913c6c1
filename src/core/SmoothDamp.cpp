/*
 * Computes one damped step and applies it to a float or, axis by axis, to a vector, carrying only
 * value and rate between frames.
 */
#include "core/SmoothDamp.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

float SmoothDampStep(float current, float target, float& velocity, float smoothTime,
                     float deltaTime) {
    // Keeps the division below finite for a smooth time of 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x): smoothTime 0.1 with a 0.02 s frame gives x = 0.4 and decay of about
    // 0.67.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

SmoothDampFloat::SmoothDampFloat(float v, float time) : smoothTime(time), target(v), value(v) {}

void SmoothDampFloat::Update() {
    // Steps a copy, so a discarded result leaves the rate untouched too.
    float speed = valueSpeed;
    float next = SmoothDampStep(value, target, speed, smoothTime, engine::Time::deltaTime());
    if (std::isnan(next)) return;
    value = next;
    valueSpeed = speed;
}

SmoothDampVector3::SmoothDampVector3(engine::Vector3 v, float time)
    : smoothTime(time), target(v), value(v) {}

void SmoothDampVector3::Update() {
    float dt = engine::Time::deltaTime();
    auto step = [&](float& val, float tgt, float& vel) {
        float speed = vel;
        float next = SmoothDampStep(val, tgt, speed, smoothTime, dt);
        if (std::isnan(next)) return;
        val = next;
        vel = speed;
    };
    step(value.x, target.x, velocity.x);
    step(value.y, target.y, velocity.y);
    step(value.z, target.z, velocity.z);
}
