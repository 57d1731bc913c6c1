// Key curves as editor-set fields: a list of keys, each [time, value] (tangents smoothed from
// the neighbours), [time, value, inTangent, outTangent] or
// {"time":.., "value":.., "inTangent":.., "outTangent":..}. A key that is not one of these, or
// whose time is taken already, is reported and left out; the other keys still load.
#pragma once

#include <cmath>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Reflect.h"

namespace engine {

// Reads an animation curve from JSON key by key, and writes it back as a list of four-number keys.
// Reading builds a separate curve, and smooths the keys that came without tangents once all keys
// are in. The target is replaced only at the end, so input that is not a list leaves it untouched,
// while a list with some bad keys still replaces it and returns false. Null gives an empty curve
// and counts as success.
template <>
struct FieldCodec<AnimationCurve> {
    static bool Read(AnimationCurve& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v = AnimationCurve();
            return true;
        }
        if (!j.is_array()) {
            ctx.Error("expected a list of curve keys");
            return false;
        }
        AnimationCurve curve;
        // Times are kept instead of positions, since a key added later may shift the positions.
        std::vector<float> smoothTimes;  // keys given without tangents
        bool ok = true;
        for (const Json& k : j) {
            Keyframe key;
            bool tangents = false;
            bool good = true;
            auto number = [&](const Json& n, float& out) {
                if (!n.is_number()) return false;
                out = n.get<float>();
                // Also turns down a number that became infinite as a float.
                return std::isfinite(out);
            };
            // An array of three matches no branch and ends as a bad key.
            if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
                good = number(k[0], key.time) && number(k[1], key.value);
                if (k.size() == 4) {
                    tangents = true;
                    good = good && number(k[2], key.inTangent) && number(k[3], key.outTangent);
                }
            } else if (k.is_object() && k.contains("time") && k.contains("value")) {
                good = number(k["time"], key.time) && number(k["value"], key.value);
                // One tangent is enough to exempt the key from smoothing; the one not given keeps
                // Keyframe's default.
                if (auto it = k.find("inTangent"); good && it != k.end()) {
                    tangents = true;
                    good = number(*it, key.inTangent);
                }
                if (auto it = k.find("outTangent"); good && it != k.end()) {
                    tangents = true;
                    good = number(*it, key.outTangent);
                }
            } else {
                good = false;
            }
            if (!good) {
                ctx.Error(
                    "a curve key is not [time, value], [time, value, in, out] or an object "
                    "with time and value");
                ok = false;
                continue;
            }
            // A negative result means the time is taken, so the first key at a time wins.
            if (curve.AddKey(key) < 0) {
                ctx.Error("two curve keys at the same time");
                ok = false;
                continue;
            }
            if (!tangents) smoothTimes.push_back(key.time);
        }
        // Smoothing looks at the neighbours, so it waits for the full curve: in [0,0], [2,4],
        // [1,1] the key at 2 gets its real neighbour only with the last entry. Exact comparison
        // works because both times are copies of the same float.
        for (float t : smoothTimes)
            for (int i = 0; i < curve.length(); ++i)
                if (curve.keys()[static_cast<size_t>(i)].time == t) curve.SmoothTangents(i, 0);
        v = std::move(curve);
        return ok;
    }
    // Tangents are written out for smoothed keys too, so reading the result back does not smooth
    // them again.
    static Json Write(const AnimationCurve& v) {
        Json out = Json::array();
        for (const Keyframe& k : v.keys())
            out.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
        return out;
    }
    static void Copy(const AnimationCurve& from, AnimationCurve& to, CloneContext&) { to = from; }
};

}  // namespace engine
