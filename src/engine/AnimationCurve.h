// A key curve: values at key times joined by cubic Hermite segments with in and out tangents.
// Before the first key and after the last the curve holds the end value (clamping on both sides).
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
public:
    // Adds a key with tangents smoothed from its neighbours; returns its index, or -1 (and adds
    // nothing) when a key already sits at that time.
    int AddKey(float time, float value);
    // Adds a key with the given tangents; the same result as above.
    int AddKey(const Keyframe& key);
    // Replaces key `index` with `key` (which may move it in the order); returns its new index, or
    // -1 for an index out of range or a time already taken by another key.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    // Sets the key's in and out tangent to one slope from its neighbours. `weight` in -1..1 leans
    // the slope towards the incoming (positive) or outgoing (negative) segment; 0 averages them.
    void SmoothTangents(int index, float weight);

    // The curve's value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

    int length() const { return static_cast<int>(keys_.size()); }
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    int Insert(const Keyframe& key);
    float SplineSlope(int index, float weight) const;

    std::vector<Keyframe> keys_;  // sorted by time, no two at the same time
};

}  // namespace engine
