// The wall run's geometry as plain functions: where the runner is sideways, along its lane
// index and in height at each moment of the jump onto the wall and while it runs on it.
#pragma once

#include "character/CharacterState.h"
#include "engine/AnimationCurve.h"

namespace wallrun {

// What the jump onto a wall starts from.
struct JumpSetup {
    float startX = 0;          // the runner's sideways offset at the start
    float laneX = 0;           // the centre of the lane it runs in
    float lanePosition = 1;    // its lane index position at the start
    float startY = 0;          // its height at the start
    float deltaX = 7.2f;       // how far beyond the lane centre the wall's face is
    float jumpHeight = 0;      // the running height on the wall
    float aheadDuration = 0.3f;
    SwipeDir side = SwipeDir::Left;
};

struct Pose {
    float x = 0;             // sideways offset
    float lanePosition = 0;  // lane index position
    float y = 0;             // height above the track
};

// -1 for a wall on the left, +1 otherwise.
float SideSign(SwipeDir side);
// The sideways offset of the runner on the wall.
float WallX(const JumpSetup& s);
// The lane index position the runner reaches on the wall (lanes are 20 apart).
float WallLanePosition(const JumpSetup& s);
// The jump's progress 0..1 after `time` seconds (a jump of no length is over at once).
float JumpProgress(float time, float aheadDuration);
// The pose `time` seconds into the jump onto the wall; `jumpAC` the height factor over the
// jump's progress.
Pose JumpPoseAt(const JumpSetup& s, const engine::AnimationCurve& jumpAC, float time);
// The pose while running on the wall.
Pose OnWallPose(const JumpSetup& s);
// Whether a sideways swipe leaves the wall: away from it, and only when a lane lies that way.
bool SwipeLeavesWall(SwipeDir swipe, SwipeDir wallSide, int lane);

}  // namespace wallrun
