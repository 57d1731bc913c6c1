/*
 * Answers an event on the run clip by setting that clip's playback speed from the game's speed.
 * The static flag addedListeners is shared by all instances and lets only the first successful
 * event through until ResetProcessState clears it.
 */
#include "character/view/RunnerAnimation.h"

#include <cmath>

#include "engine/Log.h"
#include "run/Game.h"

void RunnerAnimation::Reflect(engine::FieldList<RunnerAnimation>& f) {
    f("AnimationSpeedUpFactor", &RunnerAnimation::AnimationSpeedUpFactor);
}

bool RunnerAnimation::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName != "SetAnimationSpeedEvent") return false;
    SetAnimationSpeedEvent(event);
    return true;
}

float RunnerAnimation::SpeedFor(float normalizedGameSpeed, float factor) {
    // A speed that is no number (no speed table yet) keeps the clip's own pace.
    if (!std::isfinite(normalizedGameSpeed)) return 1;
    // With a factor of 0.5, a normalised speed of 1.6 gives 1.3, and 1 gives exactly 1.
    return (normalizedGameSpeed - 1) * factor + 1;
}

void RunnerAnimation::SetAnimationSpeedEvent(const engine::AnimationEvent& event) {
    if (addedListeners) return;
    auto* animation = GetComponent<engine::Animation>();
    engine::AnimationState* state =
        animation != nullptr ? animation->GetState(event.stringParameter) : nullptr;
    if (state == nullptr) {
        engine::Debug::LogWarning("RunnerAnimation: the event names no clip of '" +
                                  gameObject().name() + "' ('" + event.stringParameter + "')");
        return;
    }
    const Game* game = Game::AwakeInstance();
    state->speed = SpeedFor(game != nullptr ? game->NormalizedGameSpeed() : 1,
                            AnimationSpeedUpFactor);
    // Set only after the speed is written, so an event with an unknown clip name leaves the next
    // one free to try.
    addedListeners = true;
}
