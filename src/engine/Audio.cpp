#include "engine/Audio.h"

#include <algorithm>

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

RecordingAudio::Slot* RecordingAudio::Find(int id) {
    if (id == 0) return nullptr;
    for (Slot& slot : voices_)
        if (slot.id == id) return &slot;
    return nullptr;
}

int RecordingAudio::Play(std::string_view clip, float volume, float pitch, bool loop) {
    // The history's ring is laid out whole at the first start, each entry with room for a usual
    // clip name, so a long session's starts allocate nothing (only a longer name grows its entry).
    if (played_.empty()) {
        played_.resize(kPlayedKept);
        for (std::string& name : played_) name.reserve(kClipNameRoom);
    }
    // Voices likewise: slots for as many sounds at once as a busy run plays, laid out at the
    // first start (free slots read as no voice), so a new crowd of sounds allocates nothing.
    if (voices_.empty()) {
        constexpr size_t kVoicesReady = 32;
        voices_.resize(kVoicesReady);
        for (Slot& s : voices_) s.voice.clip.reserve(kClipNameRoom);
    }
    played_[playedNext_].assign(clip);
    playedNext_ = (playedNext_ + 1) % kPlayedKept;
    ++playedCount_;
    Slot* slot = nullptr;
    for (Slot& s : voices_)
        if (s.id == 0) {
            slot = &s;
            break;
        }
    if (slot == nullptr) {
        slot = &voices_.emplace_back();
        slot->voice.clip.reserve(kClipNameRoom);
    }
    slot->id = ++lastVoice_;
    slot->voice.clip.assign(clip);
    slot->voice.volume = volume;
    slot->voice.pitch = pitch;
    slot->voice.loop = loop;
    slot->voice.paused = false;
    slot->voice.ended = false;
    slot->voice.elapsed = 0;
    return slot->id;
}

void RecordingAudio::Stop(int voice) {
    if (Slot* s = Find(voice)) s->id = 0;
}

void RecordingAudio::Pause(int voice) {
    if (Slot* s = Find(voice)) s->voice.paused = true;
}

void RecordingAudio::Resume(int voice) {
    if (Slot* s = Find(voice)) s->voice.paused = false;
}

void RecordingAudio::SetVoice(int voice, float volume, float pitch) {
    if (Slot* s = Find(voice)) {
        s->voice.volume = volume;
        s->voice.pitch = pitch;
    }
}

bool RecordingAudio::IsPlaying(int voice) {
    const Slot* s = Find(voice);
    return s != nullptr && !s->voice.ended && !s->voice.paused;
}

void RecordingAudio::Update(float realSeconds) {
    for (Slot& slot : voices_) {
        if (slot.id == 0) continue;
        Voice& v = slot.voice;
        if (!v.paused) v.elapsed += realSeconds * (v.pitch > 0 ? v.pitch : 0);
        const float length = ClipLength(v.clip);
        if (!v.loop && length > 0 && v.elapsed >= length) slot.id = 0;
    }
}

void RecordingAudio::SetClipLength(std::string_view clip, float seconds) {
    lengths_.insert_or_assign(std::string(clip), seconds);
}

const RecordingAudio::Voice* RecordingAudio::voice(int id) const {
    if (id == 0) return nullptr;
    for (const Slot& slot : voices_)
        if (slot.id == id) return &slot.voice;
    return nullptr;
}

std::vector<std::string> RecordingAudio::played() const {
    // Oldest first: the last `kept` starts end just before where the next start goes.
    const size_t kept = std::min(playedCount_, kPlayedKept);
    std::vector<std::string> out;
    out.reserve(kept);
    for (size_t i = 0; i < kept; ++i)
        out.push_back(played_[(playedNext_ + kPlayedKept - kept + i) % kPlayedKept]);
    return out;
}

void RecordingAudio::Clear() {
    lengths_.clear();
    voices_.clear();
    played_.clear();
    playedNext_ = 0;
    playedCount_ = 0;
}

}  // namespace engine
