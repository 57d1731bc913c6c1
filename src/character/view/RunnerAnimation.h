// The run clip's pace: an event on the runner's run clip ("SetAnimationSpeedEvent", its string
// the clip's name) sets that clip's playback speed from the run's speed, once per game:
// (normalised game speed - 1) x `AnimationSpeedUpFactor` + 1. Later events change nothing, so
// the pace stays what the run's speed was when the runner first ran.
#pragma once

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Reflect.h"

class RunnerAnimation : public engine::Component, public engine::AnimationEventReceiver {
public:
    bool OnAnimationEvent(const engine::AnimationEvent& event) override;
    void SetAnimationSpeedEvent(const engine::AnimationEvent& event);
    // The run clip's speed at a normalised game speed.
    static float SpeedFor(float normalizedGameSpeed, float factor);

    static void Reflect(engine::FieldList<RunnerAnimation>& f);
    // A new game starts over (the booted game resets what a process would start without).
    static void ResetProcessState() { addedListeners = false; }

    float AnimationSpeedUpFactor = 0.5f;
    static inline bool addedListeners = false;
};
