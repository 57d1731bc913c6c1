/*
 * Edits and evaluates a curve over a key list sorted by strictly increasing time. The adding and
 * moving methods go through Insert, which keeps that order, and Evaluate relies on it for its
 * binary search and its division by the key spacing.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>

namespace engine {

int AnimationCurve::Insert(const Keyframe& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // lower_bound gives the first key not earlier than the new one, so this one comparison finds a
    // duplicate.
    if (at != keys_.end() && at->time == key.time) return -1;
    at = keys_.insert(at, key);
    return static_cast<int>(at - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    int index = Insert({time, value, 0, 0});
    // Only the new key is smoothed; its neighbours keep their tangents.
    if (index >= 0) SmoothTangents(index, 0);
    return index;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    return Insert(key);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    Keyframe old = keys_[static_cast<size_t>(index)];
    // Erasing first lets the key keep its own time without counting as a duplicate.
    keys_.erase(keys_.begin() + index);
    int moved = Insert(key);
    if (moved < 0) Insert(old);  // the time is taken: keep the curve as it was
    return moved;
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::SplineSlope(int index, float weight) const {
    auto slope = [this](size_t a, size_t b) {
        float dx = keys_[b].time - keys_[a].time;
        return dx != 0 ? (keys_[b].value - keys_[a].value) / dx : 0.0f;
    };
    size_t i = static_cast<size_t>(index);
    if (keys_.size() < 2) return 0;
    if (i == 0) return slope(0, 1);
    if (i + 1 == keys_.size()) return slope(i - 1, i);
    float w = std::clamp(weight, -1.0f, 1.0f);
    // With slopes 2 before and 4 after, weight 0 gives 3 and weight 1 gives 2.
    return (1 + w) * 0.5f * slope(i - 1, i) + (1 - w) * 0.5f * slope(i, i + 1);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= length()) return;
    float m = SplineSlope(index, weight);
    keys_[static_cast<size_t>(index)].inTangent = m;
    keys_[static_cast<size_t>(index)].outTangent = m;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The end checks above leave a key on both sides.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    float s = (time - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Tangents are scaled by dt because s runs from 0 to 1.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
