/*
 * Computes the runner's pose for the jump onto a wall and the run along it from a JumpSetup and a
 * time. Sideways offset and lane position move linearly with the clamped progress, while the
 * height follows the curve. Nothing is stored between calls, so equal input gives an equal pose.
 */
#include "powerups/wall/WallRunMath.h"

#include <algorithm>

namespace wallrun {

namespace {
float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

float SideSign(SwipeDir side) {
    return side == SwipeDir::Left ? -1.0f : 1.0f;
}

float WallX(const JumpSetup& s) {
    return s.laneX + s.deltaX * SideSign(s.side);
}

float WallLanePosition(const JumpSetup& s) {
    // From lane position 1 with deltaX 7.2, a left wall gives 1 - 7.2 / 20 = 0.64 and a right wall
    // 1.36.
    return s.lanePosition + s.deltaX * SideSign(s.side) / 20.0f;
}

float JumpProgress(float time, float aheadDuration) {
    // Written as a negated test so that NaN, like zero and negative durations, counts as a
    // finished jump and never reaches the division.
    if (!(aheadDuration > 0)) return 1;
    return std::clamp(time / aheadDuration, 0.0f, 1.0f);
}

Pose JumpPoseAt(const JumpSetup& s, const engine::AnimationCurve& jumpAC, float time) {
    const float n = JumpProgress(time, s.aheadDuration);
    Pose p;
    p.x = Lerp(s.startX, WallX(s), n);
    p.lanePosition = Lerp(s.lanePosition, WallLanePosition(s), n);
    // Without keys the height rises linearly with the progress.
    const float factor = jumpAC.length() > 0 ? jumpAC.Evaluate(n) : n;
    p.y = s.startY + factor * s.jumpHeight;
    return p;
}

Pose OnWallPose(const JumpSetup& s) {
    return Pose{WallX(s), WallLanePosition(s), s.startY + s.jumpHeight};
}

bool SwipeLeavesWall(SwipeDir swipe, SwipeDir wallSide, int lane) {
    // On a right wall a left swipe leaves from lane 1 or 2, but from lane 0 there is no lane
    // further left.
    if (swipe == SwipeDir::Left) return wallSide == SwipeDir::Right && lane != 0;
    if (swipe == SwipeDir::Right) return wallSide == SwipeDir::Left && lane != 2;
    return false;
}

}  // namespace wallrun
