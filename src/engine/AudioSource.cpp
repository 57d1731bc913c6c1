#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/Audio.h"

namespace engine {

float AudioSource::EffectiveVolume() const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Awake() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::Play() {
    Audio& audio = Audio::Current();
    if (voice_ != 0) audio.Stop(voice_);
    voice_ = clip.empty() ? 0 : audio.Play(clip, EffectiveVolume(), pitch, loop);
    failed_ = !clip.empty() && voice_ == 0;
    sentVolume_ = EffectiveVolume();
    sentPitch_ = pitch;
    playing_ = true;
    paused_ = false;
    ++playCount_;
}

void AudioSource::Stop() {
    if (voice_ != 0) Audio::Current().Stop(voice_);
    voice_ = 0;
    playing_ = false;
    paused_ = false;
}

void AudioSource::Pause() {
    if (!playing_) return;
    if (voice_ != 0) Audio::Current().Pause(voice_);
    playing_ = false;
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    if (voice_ != 0) Audio::Current().Resume(voice_);
    paused_ = false;
    playing_ = true;
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (clipName.empty()) return;
    Audio::Current().Play(clipName, EffectiveVolume() * std::max(0.0f, volumeScale), pitch, false);
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    // A source whose clip could not start (no such file on the desktop) still counts as playing
    // only while it loops; a one-off sound that never sounded is over.
    if (failed_) return loop;
    // Without a clip there is nothing to end it: it plays as asked until stopped.
    if (voice_ == 0) return true;
    return Audio::Current().IsPlaying(voice_);
}

void AudioSource::Update() {
    if (voice_ == 0 || !playing_) return;
    float v = EffectiveVolume();
    if (v != sentVolume_ || pitch != sentPitch_) {
        Audio::Current().SetVoice(voice_, v, pitch);
        sentVolume_ = v;
        sentPitch_ = pitch;
    }
}

void AudioSource::OnDisable() {
    if (playing_ || paused_) Stop();
}

void AudioSource::Reflect(FieldList<AudioSource>& f) {
    f("clip", &AudioSource::clip)("volume", &AudioSource::volume)("pitch", &AudioSource::pitch)(
        "loop", &AudioSource::loop)("spatialBlend", &AudioSource::spatialBlend)(
        "mute", &AudioSource::mute)("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace engine
