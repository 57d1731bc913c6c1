/*
 * Computes a runner's motion from timers and the game's speed, without physics. Lane, jump and
 * roll calls only set state and raise events; ApplyGravity then advances the jump height, and
 * MoveForward advances z and the lane change. The transform is written by Place, which a step
 * reaches through MoveForward, so ApplyGravity has to come first for its height to show in the
 * same frame.
 */
#include "character/RunnerStandIn.h"

#include <algorithm>

#include "engine/Time.h"
#include "run/Game.h"

void RunnerStandIn::Reflect(engine::FieldList<RunnerStandIn>& f) {
    f("laneSpacing", &RunnerStandIn::laneSpacing)("jumpHeight", &RunnerStandIn::jumpHeight)(
        "jumpDuration", &RunnerStandIn::jumpDuration)("rollDuration", &RunnerStandIn::rollDuration)(
        "stumbleDuration", &RunnerStandIn::stumbleDuration);
}

void RunnerStandIn::Awake() {
    IRunner::SetCurrent(this, this);
    Restart();
}

void RunnerStandIn::OnDestroy() {
    // A runner registered later keeps its registration.
    if (IRunner::Current() == this) IRunner::SetCurrent(nullptr, nullptr);
}

void RunnerStandIn::Restart() {
    lane_ = 1;
    x_ = fromX_ = 0;
    laneTime_ = laneDuration_ = 0;
    z_ = 0;
    height_ = 0;
    jumpTime_ = -1;
    rollLeft_ = stumbleLeft_ = 0;
    lastGroundedY_ = 0;
    Place();
}

void RunnerStandIn::Jump() {
    // The height stays 0 until the first ApplyGravity, so the timer test is what stops a second
    // jump in the same frame.
    if (!IsGrounded() || jumpTime_ >= 0) return;
    jumpTime_ = 0;
    rollLeft_ = 0;
    events.OnJump.Invoke();
}

void RunnerStandIn::Roll() {
    // Rolling in the air brings the runner down at once, as a dive.
    jumpTime_ = -1;
    height_ = 0;
    rollLeft_ = rollDuration;
    events.OnRoll.Invoke();
}

void RunnerStandIn::ChangeTrack(int direction, float duration) {
    // At an outer lane the clamp gives the same lane back, and the call ends without an event.
    int target = std::clamp(lane_ + direction, 0, 2);
    if (target == lane_) return;
    lane_ = target;
    // Starts from the present x, so a change made halfway through another does not make the body
    // skip.
    fromX_ = x_;
    laneTime_ = 0;
    laneDuration_ = std::max(duration, 0.0f);
    events.OnChangeTrack.Invoke(direction);
}

void RunnerStandIn::ApplyGravity() {
    const float dt = engine::Time::deltaTime();
    if (jumpTime_ < 0) return;
    jumpTime_ += dt;
    float t = jumpDuration > 0 ? jumpTime_ / jumpDuration : 1;
    if (t >= 1) {
        jumpTime_ = -1;
        height_ = 0;
        events.OnChangeIsCharacterOnGround.Invoke(&transform());
        return;
    }
    // A parabola that is 0 at both ends: with a height of 20, t = 0.25 gives 15 and t = 0.5 gives
    // 20.
    height_ = jumpHeight * 4 * t * (1 - t);
}

void RunnerStandIn::MoveForward() {
    const float dt = engine::Time::deltaTime();
    Game* game = Game::Instance();
    const float speed = game ? game->currentSpeed : 0;
    z_ += speed * dt;
    // Lanes 0, 1 and 2 lie at -20, 0 and 20 with a spacing of 20.
    const float targetX = (static_cast<float>(lane_) - 1) * laneSpacing;
    if (laneDuration_ > 0 && laneTime_ < laneDuration_) {
        laneTime_ += dt;
        x_ = fromX_ + (targetX - fromX_) * std::min(laneTime_ / laneDuration_, 1.0f);
    } else {
        x_ = targetX;
    }
    if (rollLeft_ > 0) rollLeft_ -= dt;
    if (stumbleLeft_ > 0) stumbleLeft_ -= dt;
    Place();
}

void RunnerStandIn::RaiseCriticalHit(CriticalHitType type) {
    events.OnCriticalHit.Invoke(type);
}

void RunnerStandIn::RaiseStumble(const std::string& colliderName) {
    events.OnStumble.Invoke(StumbleType::Normal, StumbleHorizontalHit::Center,
                            StumbleVerticalHit::Middle, colliderName);
    stumbleLeft_ = stumbleDuration;
}

void RunnerStandIn::Place() {
    transform().SetPosition(engine::Vector3(x_, height_, z_));
}
