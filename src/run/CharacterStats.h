// Turns the runner's movement and contact events into the run statistics' counters. One
// component on the runner object; it subscribes when it starts, keyed by itself, and only the
// first such component of a runner counts, so one event is one count.
#pragma once

#include <string>

#include "character/Runner.h"
#include "engine/Component.h"

class CharacterStats : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

    void OnChangeTrackDir(int direction);
    void OnJump();
    void OnRoll();
    void OnPassedObstacle(ObstacleType type);
    void OnJumpOverTrain();
    void OnJumpOverSmallCar();
    void OnCriticalHit(CriticalHitType type);
    void OnStumble(StumbleType, StumbleHorizontalHit, StumbleVerticalHit,
                   const std::string& colliderName);

private:
    IRunner* runner_ = nullptr;  // the runner subscribed to
};
