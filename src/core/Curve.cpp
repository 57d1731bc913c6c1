#include "core/Curve.h"

#include <algorithm>

void Curve::Widen(float t) {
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
