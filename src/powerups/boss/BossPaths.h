// The UFO fight's arithmetic: the lanes' throw paths, a kicked bomb's arc back to the UFO, one
// movement step along a path, when a kicked bomb counts as a hit, when a pooled item may be
// handed out again, and the easing of the run's speed range towards the fight's speed. Plain
// functions so that the tests can walk them against time.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace boss {

// A throw down a lane: 11 evenly spaced points on the straight line from `start` to 10 below
// `center`.
std::vector<engine::Vector3> LanePath(engine::Vector3 start, engine::Vector3 center);
// `needPointNumber` + 1 points on the line from `s` to `c`.
std::vector<engine::Vector3> LinePoints(engine::Vector3 s, engine::Vector3 c, int needPointNumber);

// The kick-back arc of a bomb at `position`: a quadratic Bezier curve of 19 points from 15 ahead
// of it, over a top 120 high and 35 to one side (`roll` > 50: left of the middle, else right),
// to the far side at height 30, a run-speed dependent distance ahead.
struct KickBack {
    engine::Vector3 start, center, end;
    std::vector<engine::Vector3> points;
};
KickBack KickBackPath(engine::Vector3 position, float runSpeed, int roll);
// `needPointNumber` + 1 points of the quadratic Bezier curve s -> c -> e.
std::vector<engine::Vector3> BezierPoints(engine::Vector3 s, engine::Vector3 e, engine::Vector3 c,
                                          int needPointNumber);

// How close (squared distance) an item must come to its current point to head for the next.
inline constexpr float kPointReachedSqr = 10;
// One frame's move towards `target`: the same fraction of what is left, 30 fixed steps' worth a
// second for a bomb, 90 for a robot.
engine::Vector3 MoveStep(engine::Vector3 position, engine::Vector3 target, float fixedDeltaTime,
                         bool bomb);
// The same move over a frame of `frameDeltaTime`: the share of what is left after one fixed
// step (at most all of it) compounded over the frame's fixed steps, so an item covers its path
// in the same time whatever the frame rate; a frame of one fixed step is exactly `MoveStep`
// (short of its overshoot: a robot's share above 1 stops at the target).
engine::Vector3 MoveStepOver(engine::Vector3 position, engine::Vector3 target, float fixedDeltaTime,
                             float frameDeltaTime, bool bomb);

// Whether a moving item hits the UFO now: a kicked item (`onThrowPath` false) past its second
// point whose z passed the UFO's, moved nearer by the run speed; or its kick timer ran out.
bool HitDue(bool onThrowPath, int curIdx, float itemZ, float ufoZ, float runSpeed,
            float ufoMaxSpeed, bool timerRanOut);

// Whether a pooled item may be handed out: not moving, and either off its throw path or left
// more than 50 behind the runner.
bool IsFree(bool isGo, bool onThrowPath, float itemZ, float runnerZ);

// The life at which the UFO starts to smoke: half its full life plus one (whole numbers).
bool Smokes(int life, int maxLife);
// The life at and below which the UFO is beaten.
inline constexpr int kDefeatLife = 2;

// The run's speed range eased towards the fight's speed `target` from a level speed `level`:
// at a level speed at or above the target the minimum is pinned and the maximum eased down;
// below it the maximum is pinned and the minimum eased up; within 2 both are the target.
struct SpeedRange {
    float min = 110;
    float max = 220;
    bool done = false;
};
SpeedRange SteerSpeedStart(SpeedRange range, float target, float level, float deltaTime);
// After the fight: the maximum eased back up to the run's own 220 (done when within 2 or after
// 3 s, `elapsed` counting those).
SpeedRange SteerSpeedEnd(SpeedRange range, float elapsed, float deltaTime);

}  // namespace boss
