/*
 * Works out arc heights and vertical speeds for the jumping sections with stateless functions
 * built around one parabola, CalcHeight. CalcTB inverts that parabola, and BoundLandingSpeed
 * passes its value on to JumpVerticalSpeed. CheckPadData rewrites bad arguments in place and
 * reports that it did so.
 */
#include "powerups/sections/SectionMath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GlobalInit.h"

namespace sections {

float CalcHeight(float t) {
    return 4 * t * (1 - t);
}

float CalcTB(float h) {
    if (!(h > 0)) return 0;  // also NaN
    if (h >= 1) return 0.5f;
    // This is the smaller root of 4t(1 - t) = h: an h of 0.75 gives 0.5 - 0.5 / 2 = 0.25.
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
    // The result is at most fallSpeedLimit - 1: a v of 0 with a limit of -1 gives -2, still
    // downwards.
    return std::min(-v, fallSpeedLimit) - 1;
}

bool CheckPadData(std::string_view who, float& height, float& distance, float& total,
                  float& speed) {
    if (distance > 0 && total > 0 && height >= 0 && speed > 0) return true;  // NaN fails too
    GlobalInit::LogError(std::string(who) + ": pad of height " + std::to_string(height) +
                         ", length " + std::to_string(distance) + "/" + std::to_string(total) +
                         ", speed " + std::to_string(speed) +
                         " is bad data; using the pad's defaults");
    height = 70;
    distance = total = 400;
    speed = 110;
    return false;
}

float PadHeightAt(float z, float startZ, float startY, float distance, float height, float yOffset,
                  float fadeIn) {
    // The distance must not be 0 here; one accepted by CheckPadData is above it.
    const float t = (z - startZ) / distance;
    const float from = startY + yOffset;
    const float y = CalcHeight(t) * height + from;
    // At t = fadeIn this equals y, so the fade joins the arc without a step.
    if (t <= fadeIn && fadeIn > 0) return from + (y - from) * std::max(t, 0.0f) / fadeIn;
    return y;
}

float resetValePos(float x) {
    if (x <= -10) return -20;
    if (x >= 10) return 20;
    return 0;
}

}  // namespace sections
