// A three-axis key curve: one engine key curve per axis (each holding its end values beyond its
// ends), and the range of key times added so far.
#pragma once

#include <limits>

#include "engine/AnimationCurve.h"
#include "engine/Math.h"

class Curve {
public:
    // Adds a key at time t to each axis curve with that axis of `value` (tangents smoothed, or
    // the given ones); both widen [min, max] to include t.
    void AddKey(float t, engine::Vector3 value);
    void AddKey(float t, engine::Vector3 value, engine::Vector3 inTangent,
                engine::Vector3 outTangent);
    // Moves key `index` of each axis curve to the new time and value.
    void MoveKey(int index, float t, engine::Vector3 value);
    void MoveKey(int index, float t, engine::Vector3 value, engine::Vector3 inTangent,
                 engine::Vector3 outTangent);
    void SmoothTangents(int index, float weight);
    engine::Vector3 Evaluate(float t) const;
    // Draws the curve on the debug overlay (call it from an OnGUI pass): line segments joining
    // its value at t = 0 and then its values at t = i (max - min) / 999 for i = 0 to 999, each
    // point seen through the main camera. Nothing without keys or a main camera; a segment with
    // an end behind the camera is left out.
    void DrawGizmos(engine::Color color) const;

    engine::AnimationCurve curveX;
    engine::AnimationCurve curveY;
    engine::AnimationCurve curveZ;
    float max = -std::numeric_limits<float>::infinity();  // the latest key time added
    float min = std::numeric_limits<float>::infinity();   // the earliest key time added

private:
    void Widen(float t);
};
