/*
 * Repeats a clip from a routine that PlayCoinSound starts; calls made while it ticks only change
 * its pitch, through the shared count, until playScore goes false.
 */
#include "ui/widgets/ScoreCounterSoundPlayer.h"

#include <cmath>

#include "profile/LocalDB.h"

void ScoreCounterSoundPlayer::Reflect(engine::FieldList<ScoreCounterSoundPlayer>& f) {
    f("scoreSound", &ScoreCounterSoundPlayer::scoreSound)(
        "volume", &ScoreCounterSoundPlayer::volume)("stepDelay",
                                                    &ScoreCounterSoundPlayer::stepDelay);
}

void ScoreCounterSoundPlayer::Awake() {
    // A source assigned beforehand is kept as it is.
    if (scoreSource.Get() != nullptr) return;
    engine::AudioSource* s = gameObject().AddComponent<engine::AudioSource>();
    s->clip = scoreSound;
    s->volume = volume;
    s->playOnAwake = false;
    s->spatialBlend = 0;
    scoreSource = s;
}

void ScoreCounterSoundPlayer::OnDisable() {
    // Disabling ends the tick routine; the next count-up must be able to start it again.
    playScore = false;
}

// Progress 0 gives pitch 1, 0.5 about 1.41 and 1 gives 2, one octave up.
float ScoreCounterSoundPlayer::PitchFor(float factor) {
    return std::pow(2.0f, factor);
}

void ScoreCounterSoundPlayer::PlayCoinSound(float factor) {
    count = factor;
    if (playScore) return;  // already ticking: only the pitch of the next ticks changes
    playScore = true;
    StartRoutine(Tick());
}

void ScoreCounterSoundPlayer::TickOnce(float pitch) {
    engine::AudioSource* s = scoreSource.Get();
    if (s == nullptr) return;
    // Read at each tick, so switching sound off silences a count already running.
    if (LocalDB::soundOn) {
        s->pitch = pitch;
        s->Stop();
        s->Play();
    } else if (s->isPlaying()) {
        s->Stop();
    }
}

engine::Routine ScoreCounterSoundPlayer::Tick() {
    while (playScore) {
        TickOnce(PitchFor(count));
        co_await engine::WaitForSeconds(stepDelay);
    }
    // Reached when the routine wakes after the stop, so up to about stepDelay later.
    TickOnce(2.0f);
}
