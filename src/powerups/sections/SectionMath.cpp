#include "powerups/sections/SectionMath.h"

#include <algorithm>
#include <cmath>

namespace sections {

float CalcHeight(float t) {
    return 4 * t * (1 - t);
}

float CalcTB(float h) {
    if (!(h > 0)) return 0;  // also NaN
    if (h >= 1) return 0.5f;
    return 0.5f - std::sqrt(1 - h) / 2;
}

float SpringHeightFactor(float t) {
    return CalcHeight(std::clamp(t, 0.0f, 1.0f));
}

float JumpVerticalSpeed(float height, float gravity) {
    if (!(height > 0) || !(gravity > 0)) return 0;
    return std::sqrt(2 * gravity * height);
}

float BoundLandingSpeed(float totalDistance, float jumpDistance, float jumpHeight, float yOffset,
                        float gravity, float fallSpeedLimit) {
    const float h = jumpDistance > 0 ? CalcHeight(totalDistance / jumpDistance) : 0;
    const float v = JumpVerticalSpeed(yOffset + h * jumpHeight, gravity);
    return std::min(-v, fallSpeedLimit) - 1;
}

float SnapLane(float x) {
    if (x <= -10) return -20;
    if (x >= 10) return 20;
    return 0;
}

}  // namespace sections
