// The revive: brings a dead runner back into the run once the player paid for it on the revive
// offer. It plays the revive effect, empties the track ahead of the obstacles (after a fall into
// water or a hit on a great wall it first lays track up to the next checkpoint, where the runner
// is put down), hands the run back to a running state through the run controller and throws the
// runner up into a short jump. It also passes the player's refusal on to the dying state.
//
// The stretch emptied starts a little behind the runner (`RemoveObstaclesBehind`), so the
// obstacle that killed is cleared with those ahead even when its body begins behind the runner.
#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"

class Revive : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    static Revive* Instance();

    // The revive was paid for (gems or a video): the revive routine starts.
    void SendRevive();
    // The offer was closed, ran out or its purchase failed: the death goes on to the game over.
    void SendSkipRevive();
    bool Reviving() const { return reviving_; }

    // The length of track emptied ahead at that normalised speed, and the wait before the
    // runner is put down at a checkpoint that lies that far ahead.
    float ClearDistance(float normalizedSpeed) const;
    static float CheckpointDelay(float distanceAhead);

    static void Reflect(engine::FieldList<Revive>& f);

    engine::Event<> OnRevive;           // just before the switch back to a running state
    engine::Event<> OnSwitchToRunning;  // right after it, when the new state is Running

    float WaitForParticlesDelay = 0.144f;  // seconds from the effect to the clearing
    float RemoveObstaclesDistance = 250;   // emptied ahead, times the normalised speed
    float RemoveObstaclesBehind = 40;      // emptied behind the runner, for the obstacle hit
    float fallintowaterReviveDelayTime = 0.65f;

private:
    engine::Routine ReviveNow();

    static engine::Ref<Revive> instance_;
    bool reviving_ = false;
};
