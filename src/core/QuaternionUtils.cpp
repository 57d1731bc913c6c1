/*
 * Computes quaternion exponentials and logarithms and builds from them the inner control point for
 * squad curves. The functions keep no state; the logarithm expects a unit quaternion.
 */
#include "core/QuaternionUtils.h"

#include <cmath>

namespace QuaternionUtilities {

using engine::Quaternion;

Quaternion QuaternionUtils::Exponential(Quaternion q) {
    float theta = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    float s = std::sin(theta);
    Quaternion r = q;
    // For an angle near 0 the factor s / theta is close to 1, so the vector part stays as it is
    // and a division by zero is avoided.
    if (std::fabs(s) > 0.0001f) {
        float k = s / theta;
        r.x *= k;
        r.y *= k;
        r.z *= k;
    }
    r.w = std::cos(theta);
    return r;
}

Quaternion QuaternionUtils::Logarithm(Quaternion q) {
    Quaternion r = q;
    if (std::fabs(q.w) < 1.0f) {
        float a = std::acos(q.w);
        float s = std::sin(a);
        if (std::fabs(s) > 0.0001f) {
            float k = a / s;
            r.x *= k;
            r.y *= k;
            r.z *= k;
        }
    }
    r.w = 0;
    return r;
}

Quaternion QuaternionUtils::Conjugate(Quaternion q) {
    return {-q.x, -q.y, -q.z, q.w};
}

Quaternion QuaternionUtils::Negative(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

Quaternion QuaternionUtils::Normalized(Quaternion q) {
    float sq = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (sq == 0) return q;
    float k = 1.0f / sq;
    return {q.x * k, q.y * k, q.z * k, q.w * k};
}

// Averages the turns from q1 to its neighbours. If they are equal and opposite, the logarithms
// cancel and the result is q1.
Quaternion QuaternionUtils::GetSquadIntermediate(Quaternion q0, Quaternion q1, Quaternion q2) {
    Quaternion c = Conjugate(q1);
    Quaternion l0 = Logarithm(c * q0);
    Quaternion l2 = Logarithm(c * q2);
    Quaternion sum{-(l0.x + l2.x) / 4, -(l0.y + l2.y) / 4, -(l0.z + l2.z) / 4, -(l0.w + l2.w) / 4};
    return q1 * Exponential(sum);
}

}  // namespace QuaternionUtilities
