// A stand-in for the runner until the character controller exists: a body that runs down the
// middle of three lanes at the run controller's current speed, changes lanes over the given
// time, jumps on a fixed arc and rolls for a fixed time. It raises the runner's jump, roll,
// lane-change and landing events like the real one; fatal hits and stumbles are raised by
// whoever plays the role of the track's contacts (the play-through's `hit` action, tests).
#pragma once

#include "character/Runner.h"
#include "engine/Component.h"
#include "engine/Reflect.h"

class RunnerStandIn : public engine::Component, public IRunner {
public:
    // ---- lifecycle ----
    void Awake() override;
    void OnDestroy() override;

    // ---- IRunner ----
    void Restart() override;
    void Jump() override;
    void Roll() override;
    void ChangeTrack(int direction, float duration) override;
    void ApplyGravity() override;
    void MoveForward() override;
    void CheckInAirJump() override {}
    void PlaceAt(engine::Vector3 position) override;
    engine::Transform& RunnerTransform() override { return transform(); }
    bool IsGrounded() const override { return height_ <= 0; }
    bool IsStumbling() const override { return stumbleLeft_ > 0; }
    void StopStumble() override { stumbleLeft_ = 0; }
    int TrackIndex() const override { return lane_; }
    bool IsJumpingHigher() const override { return false; }
    float lastGroundedY() const override { return lastGroundedY_; }
    void lastGroundedY(float y) override { lastGroundedY_ = y; }
    bool IsInsideVantor() const override { return insideVantor; }
    void ForceLeaveVantor() override { insideVantor = false; }

    // ---- contacts, as the track would raise them ----
    void RaiseCriticalHit(CriticalHitType type);
    // Starts the stumbling window after raising the event, as the runner does.
    void RaiseStumble(const std::string& colliderName);

    static void Reflect(engine::FieldList<RunnerStandIn>& f);

    float laneSpacing = 20;     // world units between lanes
    float jumpHeight = 20;      // world units at the top of the arc
    float jumpDuration = 0.6f;  // seconds of game time in the air
    float rollDuration = 0.6f;  // seconds
    float stumbleDuration = 1;  // seconds of the stumbling window
    bool insideVantor = false;  // under a covered zone's ceiling (tests set it)

private:
    void Place();

    int lane_ = 1;
    float x_ = 0, fromX_ = 0, laneTime_ = 0, laneDuration_ = 0;
    float z_ = 0;
    float height_ = 0, jumpTime_ = -1;
    float rollLeft_ = 0;
    float stumbleLeft_ = 0;
    float lastGroundedY_ = 0;
};
