/*
 * Turns one frame of a jumping section into calls on the runner, its character and the follow
 * camera. MoveAhead makes the forward step and its answer goes to PlaceOverTrack, which replaces
 * the height; StepForward chains the two. Character and camera are looked up anew on each call,
 * and a missing one is skipped or replaced by a default.
 */
#include "powerups/sections/SectionSteps.h"

#include "character/Character.h"
#include "engine/Time.h"
#include "powerups/PowerupHooks.h"
#include "run/Game.h"

namespace sections {

float TrackHeightAt(float z) {
    // Sampled at x 0, so a runner in a side lane gets the height of the track's middle.
    return PowerupHooks::trackPosition ? PowerupHooks::trackPosition(0, z).y : 0.0f;
}

engine::Vector3 MoveAhead(Game& game, IRunner& runner, float speed) {
    // The runner moves at the run's current speed: the section's own speed stands in for the
    // one step and the run's is given back, so the level speed runs on underneath.
    const float runSpeed = game.currentSpeed;
    game.currentSpeed = speed;
    // The section sets the height itself, so no fall speed is kept from one step to the next.
    if (Character* c = Character::Instance()) c->VerticalSpeed(0);
    runner.MoveForward();
    game.currentSpeed = runSpeed;
    return runner.RunnerTransform().position();
}

void PlaceOverTrack(IRunner& runner, engine::Vector3 at, float height) {
    runner.RunnerTransform().SetPosition(engine::Vector3(at.x, TrackHeightAt(at.z) + height, at.z));
}

void CameraFollow(engine::Vector3 pivot) {
    if (CharacterCamera* cam = CharacterCamera::Current())
        cam->UpdatePosition(pivot, engine::Quaternion::Identity(), engine::Time::deltaTime(),
                            false);
}

void CameraTransition(CameraFollowMode mode, float seconds) {
    if (CharacterCamera* cam = CharacterCamera::Current()) cam->SetCameraTransition(mode, seconds);
}

void CameraStartY() {
    if (CharacterCamera* cam = CharacterCamera::Current())
        cam->SetStartPositionY(cam->transform().position().y);
}

void CameraSpringProgress(float p) {
    if (CharacterCamera* cam = CharacterCamera::Current()) cam->CurrentSpringProgress(p);
}

void SetRunnerFall(float verticalSpeed) {
    if (Character* c = Character::Instance()) {
        c->VerticalSpeed(verticalSpeed);
        c->isFalling = true;
    }
}

void RunnerCollisions(bool on) {
    if (Character* c = Character::Instance()) c->detectCollisions = on;
}

float RunnerGravity() {
    Character* c = Character::Instance();
    return c != nullptr ? c->gravity : 200.0f;
}

float RunnerFallLimit() {
    Character* c = Character::Instance();
    // A negative default keeps BoundLandingSpeed pointing downwards when there is no character.
    return c != nullptr ? c->verticalFallSpeedLimit : -1.0f;
}

}  // namespace sections
