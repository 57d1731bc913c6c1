// What the jumping sections share of one step: moving the runner forward at the section's own
// speed, placing it at a height over the track, and feeding the follow camera.
#pragma once

#include "engine/Math.h"
#include "run/CharacterCamera.h"

class IRunner;
class Game;

namespace sections {

// The track's surface height at distance z (0 without the track).
float TrackHeightAt(float z);
// Moves the runner `speed` × frame time ahead (and across, for a lane change under way);
// answers where it is then.
engine::Vector3 MoveAhead(Game& game, IRunner& runner, float speed);
// Puts the runner, at `at`, `height` above the track.
void PlaceOverTrack(IRunner& runner, engine::Vector3 at, float height);
// Moves the runner ahead and then puts it at `height(z)` above the track at its new distance z;
// answers that distance. (A template: the sections' height lambdas run every frame.)
template <class Height>
float StepForward(Game& game, IRunner& runner, float speed, Height&& height) {
    const engine::Vector3 p = MoveAhead(game, runner, speed);
    PlaceOverTrack(runner, p, height(p.z));
    return p.z;
}
void CameraFollow(engine::Vector3 pivot);
void CameraTransition(CameraFollowMode mode, float seconds);
void CameraStartY();
void CameraSpringProgress(float p);
// The runner's own body: falling from rest, falling flag, vertical speed (nothing without it).
void SetRunnerFall(float verticalSpeed);
float RunnerGravity();
// Switches the runner's body collisions (Character::detectCollisions) on or off.
void RunnerCollisions(bool on);
float RunnerFallLimit();

}  // namespace sections
