/*
 * Computes where thrown items go, when they count as hits and how the run speed changes, without
 * keeping any state. The path builders return point lists whose entries serve as the targets of
 * the step functions, and HitDue and IsFree then judge an item by its z. Each speed function takes
 * a range and returns its successor, so the caller has to pass the result back in on the next
 * frame.
 */
#include "powerups/boss/BossPaths.h"

#include <algorithm>
#include <cmath>

namespace boss {

using engine::Vector3;

namespace {
float LerpClamped(float a, float b, float t) {
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return a + (b - a) * t;
}
}  // namespace

std::vector<Vector3> LinePoints(Vector3 s, Vector3 c, int needPointNumber) {
    std::vector<Vector3> points;
    // At least one step, so the division below never has a zero divisor; a count of 0 still yields
    // both end points.
    const int n = needPointNumber > 0 ? needPointNumber : 1;
    points.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) points.push_back(Vector3::Lerp(s, c, static_cast<float>(i) / n));
    return points;
}

std::vector<Vector3> LanePath(Vector3 start, Vector3 center) {
    return LinePoints(start, center - Vector3(0, 10, 0), 10);
}

std::vector<Vector3> BezierPoints(Vector3 s, Vector3 e, Vector3 c, int needPointNumber) {
    std::vector<Vector3> points;
    const int n = needPointNumber > 0 ? needPointNumber : 1;
    points.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / n;
        points.push_back(Vector3::Lerp(Vector3::Lerp(s, c, t), Vector3::Lerp(c, e, t), t));
    }
    return points;
}

KickBack KickBackPath(Vector3 position, float runSpeed, int roll) {
    KickBack k;
    k.start = position + Vector3(0, 0, 15);
    const float ahead = runSpeed * 300 / 160;
    k.end = Vector3(-k.start.x, 30, k.start.z + ahead);
    const float side = roll > 50 ? -35.0f : 35.0f;
    // The z works out to k.end.z, so the bomb's forward speed fades towards the end of the arc.
    // The 120 is a control height the curve stays below: from y 0 it peaks near 69.
    k.center = Vector3(k.start.x * 0.5f + side, 120, (k.start.z + k.end.z + ahead) * 0.5f);
    k.points = BezierPoints(k.start, k.end, k.center, 18);
    return k;
}

Vector3 MoveStep(Vector3 position, Vector3 target, float fixedDeltaTime, bool bomb) {
    return position + (target - position) * (fixedDeltaTime * (bomb ? 30.0f : 90.0f));
}

Vector3 MoveStepOver(Vector3 position, Vector3 target, float fixedDeltaTime, float frameDeltaTime,
                     bool bomb) {
    if (fixedDeltaTime <= 0 || frameDeltaTime <= 0) return position;  // a paused frame
    const float share = std::min(1.0f, fixedDeltaTime * (bomb ? 30.0f : 90.0f));
    // Leaving here keeps the base of pow above 0. With a fixed step of 0.02 a bomb's share is 0.6,
    // so a 0.04 frame leaves 0.4 squared, or 0.16, of the distance.
    if (share >= 1) return target;
    const float left = std::pow(1 - share, frameDeltaTime / fixedDeltaTime);
    return target + (position - target) * left;
}

bool HitDue(bool onThrowPath, int curIdx, float itemZ, float ufoZ, float runSpeed,
            float ufoMaxSpeed, bool timerRanOut) {
    if (timerRanOut) return true;
    if (onThrowPath || curIdx <= 1) return false;
    // A fight speed of 0 would divide by zero: the UFO's own z then counts.
    const float lead = ufoMaxSpeed != 0 ? runSpeed * -45 / ufoMaxSpeed : 0;
    // The lead is zero or negative for forward speeds: at 80 of 160 a hit is due once the item is
    // past 22.5 short of the UFO.
    return itemZ > ufoZ + lead;
}

bool IsFree(bool isGo, bool onThrowPath, float itemZ, float runnerZ) {
    if (isGo) return false;
    return !onThrowPath || itemZ < runnerZ - 50;
}

bool Smokes(int life, int maxLife) {
    // Integer division: a full life of 4 or 5 gives smoke from 3 down.
    return maxLife / 2 + 1 >= life;
}

SpeedRange SteerSpeedStart(SpeedRange range, float target, float level, float deltaTime) {
    if (target <= level) {
        range.min = target;
        // Completion hangs on `level`, not on the eased bound, so `level` must be refreshed
        // between calls.
        if (level - target > 2) {
            range.max = LerpClamped(range.max, target, deltaTime * 0.3f);
            return range;
        }
    } else {
        range.max = target;
        if (target - level > 2) {
            range.min = LerpClamped(range.min, target, deltaTime * 0.3f);
            return range;
        }
    }
    range.min = range.max = target;
    range.done = true;
    return range;
}

SpeedRange SteerSpeedEnd(SpeedRange range, float elapsed, float deltaTime) {
    range.min = 110;
    // From a maximum of 160 the easing covers only about 36 of the 60 missing in 3 s, so the time
    // limit ends it and the rest is added in one jump.
    if (elapsed < 3 && 220 - range.max > 2) {
        range.max = LerpClamped(range.max, 220, deltaTime * 0.3f);
        return range;
    }
    range.max = 220;
    range.done = true;
    return range;
}

}  // namespace boss
