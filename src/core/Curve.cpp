/*
 * Splits a three-axis key over three scalar curves and reads them back as one vector. AddKey and
 * MoveKey give the three axes the same time and index, so one index names one key as long as keys
 * go through these methods. AddKey alone widens min and max, from which DrawGizmos takes its
 * sampling step.
 */
#include "core/Curve.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/DebugGui.h"
#include "engine/Screen.h"

void Curve::Widen(float t) {
    // The limits start at minus and plus infinity, so the first key sets both: a key at 2 gives
    // min 2 and max 2.
    max = std::max(max, t);
    min = std::min(min, t);
}

void Curve::AddKey(float t, engine::Vector3 value) {
    curveX.AddKey(t, value.x);
    curveY.AddKey(t, value.y);
    curveZ.AddKey(t, value.z);
    Widen(t);
}

void Curve::AddKey(float t, engine::Vector3 value, engine::Vector3 inTangent,
                   engine::Vector3 outTangent) {
    curveX.AddKey({t, value.x, inTangent.x, outTangent.x});
    curveY.AddKey({t, value.y, inTangent.y, outTangent.y});
    curveZ.AddKey({t, value.z, inTangent.z, outTangent.z});
    Widen(t);
}

void Curve::MoveKey(int index, float t, engine::Vector3 value) {
    // The two zeros are the in and out tangents, so the moved key is flat until SmoothTangents or
    // the other overload changes it.
    curveX.MoveKey(index, {t, value.x, 0, 0});
    curveY.MoveKey(index, {t, value.y, 0, 0});
    curveZ.MoveKey(index, {t, value.z, 0, 0});
}

void Curve::MoveKey(int index, float t, engine::Vector3 value, engine::Vector3 inTangent,
                    engine::Vector3 outTangent) {
    curveX.MoveKey(index, {t, value.x, inTangent.x, outTangent.x});
    curveY.MoveKey(index, {t, value.y, inTangent.y, outTangent.y});
    curveZ.MoveKey(index, {t, value.z, inTangent.z, outTangent.z});
}

void Curve::SmoothTangents(int index, float weight) {
    curveX.SmoothTangents(index, weight);
    curveY.SmoothTangents(index, weight);
    curveZ.SmoothTangents(index, weight);
}

engine::Vector3 Curve::Evaluate(float t) const {
    return {curveX.Evaluate(t), curveY.Evaluate(t), curveZ.Evaluate(t)};
}

void Curve::DrawGizmos(engine::Color color) const {
    if (!(min <= max)) return;  // no key added yet
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    const auto screenHeight = static_cast<float>(engine::Screen::height());
    // Overlay pixels run down from the top-left corner; z > 0 lies in front of the camera.
    auto project = [&](float t, engine::Vector2& out) {
        engine::Vector3 p = camera->WorldToScreenPoint(Evaluate(t));
        // On a screen 720 pixels high, a point at y 700 lands at overlay y 20.
        out = {p.x, screenHeight - p.y};
        return p.z > 0 && std::isfinite(p.x) && std::isfinite(p.y);
    };
    constexpr int kSteps = 999;
    const float span = max - min;
    engine::Vector2 previous;
    bool previousSeen = project(0, previous);
    for (int i = 0; i <= kSteps; ++i) {
        engine::Vector2 next;
        const bool seen = project(static_cast<float>(i) * span / kSteps, next);
        if (previousSeen && seen) engine::Gui::Line(previous, next, color);
        // Carried over even when hidden, so drawing resumes at the next pair of visible points.
        previous = next;
        previousSeen = seen;
    }
}
