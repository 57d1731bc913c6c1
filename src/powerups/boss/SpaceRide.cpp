/*
 * Answers the ride's numeric questions from its arguments alone and keeps no state between calls.
 * UFORun::Begin asks for the climb's lift and speed factor first, then for the steering, the pull
 * and the gate tests, passing in its own running distance and clock.
 */
#include "powerups/boss/SpaceRide.h"

#include <algorithm>

namespace space {

engine::Vector3 SteerTarget(engine::Vector3 dragBase, engine::Vector3 dragOffset) {
    engine::Vector3 t = dragBase + dragOffset * kDragShare;
    t.x = std::clamp(t.x, kMinX, kMaxX);
    // A drag of 10 to the right from x 12 asks for 20 and stops at 18.
    t.y = std::clamp(t.y, kMinY, kMaxY);
    return t;
}

engine::Vector3 PullToGate(engine::Vector3 target, engine::Vector3 gate, float deltaTime) {
    return engine::Vector3::Lerp(target, gate - engine::Vector3(0, kBelowGate, 0),
                                 std::clamp(deltaTime, 0.0f, 1.0f));
}

bool PastFreeStretch(float runnerZ, float coinsStartZ, float allCoinDistance) {
    return runnerZ > coinsStartZ + allCoinDistance;
}

bool ReachesEndGate(float runnerZ, float coinsStartZ, float allCoinDistance, float gateZ) {
    return PastFreeStretch(runnerZ, coinsStartZ, allCoinDistance) && runnerZ >= gateZ;
}

bool LeavesBossSection(float runnerZ, float rideEndZ) {
    return runnerZ > rideEndZ - 2000;
}

bool TipDue(int firstInSpace, float runnerZ, float coinsStartZ) {
    return firstInSpace != 1 && runnerZ > coinsStartZ - kTipBeforeCoins;
}

bool TipOver(float waited, int touches) {
    // With a finger down, 1.5 seconds is too early and 2.5 ends the tip.
    if (!(waited < kTipTimeOut)) return true;  // (a clock that is not a number too)
    return waited > kTipShown && touches > 0;
}

bool HandOverDue(float markerZ, float runnerZ) {
    return markerZ - runnerZ < kHandOverDistance;
}

bool EntryAllowed(bool enoughRuns, bool metBefore, bool coolingDown) {
    return enoughRuns && !(metBefore && coolingDown);
}

engine::Vector3 FadedBend(engine::Vector3 bend, float t, float length) {
    // This also keeps a zero length out of the division below.
    if (!(length > 0)) return {};
    return bend * std::clamp(1 - t / length, 0.0f, 1.0f);
}

float FrameSeconds(float frame, float frameRate) {
    return frameRate > 0 ? frame / frameRate : 0;
}

float Lift(const engine::AnimationCurve& upCurve, float elapsed, float frameRate, float startUpFrame,
           float endUpFrame) {
    const float from = FrameSeconds(startUpFrame, frameRate);
    if (elapsed < from) return 0;
    const float span = FrameSeconds(endUpFrame - startUpFrame, frameRate);
    // An empty or reversed span counts as finished, so the lift jumps to the curve's end. With
    // frames 5 to 15 at 30 per second, 0.33 seconds gives t of about 0.5.
    const float t = span > 0 ? (elapsed - from) / span : 1;
    return upCurve.Evaluate(t) * kLiftHeight;
}

float ClimbSpeedFactor(const engine::AnimationCurve& speedCurve, float elapsed, float frameRate,
                       float endSpeedChangeFrame) {
    if (speedCurve.length() == 0) return 1;
    const float span = FrameSeconds(endSpeedChangeFrame, frameRate);
    return speedCurve.Evaluate(span > 0 ? elapsed / span : 1);
}

}  // namespace space
