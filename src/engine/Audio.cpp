#include "engine/Audio.h"

#include "engine/AudioListener.h"

namespace engine {
namespace {
Audio* gCurrent = nullptr;
}

RecordingAudio& Recorder() {
    static RecordingAudio recorder;
    return recorder;
}

Audio& Audio::Current() {
    return gCurrent ? *gCurrent : static_cast<Audio&>(Recorder());
}

void Audio::SetCurrent(Audio* audio) {
    gCurrent = audio;
    Current().SetMasterVolume(AudioListener::volume());
}

bool RecordingAudio::HasClip(std::string_view clip) {
    return !clip.empty();
}

float RecordingAudio::ClipLength(std::string_view clip) {
    auto it = lengths_.find(clip);
    return it == lengths_.end() ? 0 : it->second;
}

int RecordingAudio::Play(std::string_view clip, float volume, float pitch, bool loop) {
    played_.emplace_back(clip);
    int id = ++lastVoice_;
    voices_[id] = Voice{std::string(clip), volume, pitch, loop, false, false, 0};
    return id;
}

void RecordingAudio::Stop(int voice) {
    voices_.erase(voice);
}

void RecordingAudio::Pause(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void RecordingAudio::Resume(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

void RecordingAudio::SetVoice(int voice, float volume, float pitch) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.volume = volume;
        it->second.pitch = pitch;
    }
}

bool RecordingAudio::IsPlaying(int voice) {
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.ended && !it->second.paused;
}

void RecordingAudio::Update(float realSeconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) v.elapsed += realSeconds * (v.pitch > 0 ? v.pitch : 0);
        float length = ClipLength(v.clip);
        if (!v.loop && length > 0 && v.elapsed >= length) {
            it = voices_.erase(it);
            continue;
        }
        ++it;
    }
}

void RecordingAudio::SetClipLength(std::string_view clip, float seconds) {
    lengths_.insert_or_assign(std::string(clip), seconds);
}

const RecordingAudio::Voice* RecordingAudio::voice(int id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

void RecordingAudio::Clear() {
    lengths_.clear();
    voices_.clear();
    played_.clear();
}

}  // namespace engine
