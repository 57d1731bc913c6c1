// The arcs of the jumping sections as plain functions of the distance flown, so each flight's
// height can be checked against its closed form.
#pragma once

#include <string_view>

namespace sections {

// The bound jump's arc: 4t(1 - t), 0 at both ends and 1 at the middle; below 0 past t = 1.
float CalcHeight(float t);
// The rising-side t at which the arc's factor is h. A runner already above the arc's peak
// (h above 1, a pad met below the runner) enters at the peak; one below the pad at 0.
float CalcTB(float h);
// The spring jump's default height factor when no curve is given: the same parabola, clamped
// to [0, 1] outside the arc.
float SpringHeightFactor(float t);
// Take-off speed that reaches `height` under `gravity`: sqrt(2 g h); 0 for a height or gravity
// of 0 or less (a landing below the start height falls from rest, never NaN).
float JumpVerticalSpeed(float height, float gravity);
// The landing's vertical speed of a bound jump: -v - 1 capped by the fall limit, where v is the
// take-off speed of the height the arc ends at above its start.
float BoundLandingSpeed(float totalDistance, float jumpDistance, float jumpHeight, float yOffset,
                        float gravity, float fallSpeedLimit);
// A pad of no length, no height or no speed is bad data: logged (as `who`'s) and given the pad's
// defaults (height 70, length 400, speed 110). False when the defaults were taken.
bool CheckPadData(std::string_view who, float& height, float& distance, float& total, float& speed);
// A pad's height at distance `z` along its arc from `startZ`: the arc over `startY + yOffset`,
// faded in linearly over the first `fadeIn` of the arc.
float PadHeightAt(float z, float startZ, float startY, float distance, float height, float yOffset,
                  float fadeIn);
// Lane snapping of the forced shift: (-10, 10) -> 0, <= -10 -> -20, >= 10 -> 20.
float resetValePos(float x);

}  // namespace sections
