/*
 * Creates a looping audio source in Awake and keeps it for Play and Stop, which do nothing without
 * a source; Play also does nothing while sound is switched off, but Stop does not ask the switch,
 * so a loop already running can still be ended.
 */
#include "powerups/attachments/MagnetLoop.h"

#include <algorithm>

#include "core/AudioClips.h"
#include "core/AudioPlayer.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"

void MagnetLoop::Reflect(engine::FieldList<MagnetLoop>& f) {
    f("magnetLoop", &MagnetLoop::magnetLoop)("magnetVolume", &MagnetLoop::magnetVolume)(
        "magnetMinPitch", &MagnetLoop::magnetMinPitch)("magnetMaxPitch",
                                                       &MagnetLoop::magnetMaxPitch);
}

void MagnetLoop::Awake() {
    auto* s = gameObject().AddComponent<engine::AudioSource>();
    s->clip = magnetLoop;
    s->volume = magnetVolume;
    s->loop = true;
    s->playOnAwake = false;
    s->spatialBlend = 0.5f;
    magnetSource = engine::Ref<engine::AudioSource>(s);
    if (!magnetLoop.empty()) AudioClips::Known(magnetLoop, "MagnetLoop");
}

void MagnetLoop::Play() {
    engine::AudioSource* s = magnetSource.Get();
    if (s == nullptr) return;
    AudioPlayer* audio = AudioPlayer::Instance();
    if (audio != nullptr && !audio->soundOn()) return;  // the sound switch is off
    // The distribution requires its lower bound not to exceed the upper, so the two are ordered
    // here: fields set to 1.1 and 0.8 still give the range 0.8 to 1.1.
    const float lo = std::min(magnetMinPitch, magnetMaxPitch);
    const float hi = std::max(magnetMinPitch, magnetMaxPitch);
    s->pitch = std::uniform_real_distribution<float>(lo, hi)(pitchGenerator);
    s->Play();
}

void MagnetLoop::Stop() {
    if (engine::AudioSource* s = magnetSource.Get(); s != nullptr && s->isPlaying()) s->Stop();
}
