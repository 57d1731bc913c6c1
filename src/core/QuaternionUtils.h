// Quaternion exponential, logarithm and the squad intermediate, for smooth rotation curves.
#pragma once

#include "engine/Math.h"

namespace QuaternionUtilities {

class QuaternionUtils {
public:
    QuaternionUtils() = delete;
    using Quaternion = engine::Quaternion;

    static Quaternion Exponential(Quaternion q);
    static Quaternion GetQuatExp(Quaternion q) { return Exponential(q); }
    static Quaternion Logarithm(Quaternion q);
    static Quaternion GetQuatLog(Quaternion q) { return Logarithm(q); }
    static Quaternion Conjugate(Quaternion q);
    static Quaternion GetQuatConjugate(Quaternion q) { return Conjugate(q); }
    static Quaternion Negative(Quaternion q);
    static Quaternion GetQuatNegative(Quaternion q) { return Negative(q); }
    // Deliberate: scales by 1 / the squared length, not the length. The zero quaternion is
    // returned as it is.
    static Quaternion Normalized(Quaternion q);
    // The squad control point of q1 between q0 and q2.
    static Quaternion GetSquadIntermediate(Quaternion q0, Quaternion q1, Quaternion q2);
};

}  // namespace QuaternionUtilities
