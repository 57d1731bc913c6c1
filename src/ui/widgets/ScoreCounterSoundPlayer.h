// The ticking sound of a count-up: one tick every stepDelay seconds while the count runs, its
// pitch climbing from 1 to 2 with the count's progress (2 to the power of the progress), and a
// last tick at pitch 2 when the count stops. With sound switched off the clip is stopped
// instead of played.
#pragma once

#include <string>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"

class ScoreCounterSoundPlayer : public engine::Component {
public:
    void Awake() override;
    void OnDisable() override;

    // The count-up's progress, 0..1: sets the pitch of the next ticks and starts ticking.
    void PlayCoinSound(float factor);
    // Ends the ticking after one last tick.
    void StopScoreSound() { playScore = false; }
    bool ticking() const { return playScore; }

    static float PitchFor(float factor);

    static void Reflect(engine::FieldList<ScoreCounterSoundPlayer>& f);

    std::string scoreSound = "sfx_ui_coins";  // the tick clip
    float volume = 0.3f;
    float stepDelay = 0.0625f;  // seconds between ticks
    float count = 0;            // the progress last given
    bool playScore = false;     // ticking
    engine::Ref<engine::AudioSource> scoreSource;

private:
    engine::Routine Tick();
    void TickOnce(float pitch);
};
