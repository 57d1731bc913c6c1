/*
 * Plays sounds by tying each voice number to a mixer channel through two maps: voices_ holds a
 * voice's channel and volume, channelOwner_ the latest voice on a channel. Play fills both, and
 * the other voice calls go through Channel, which gives -1 once a newer sound has taken the
 * channel over, so an old number cannot touch that sound. Clips pass through Chunk, which keeps
 * successes and failures alike. Open must succeed before Play does anything.
 */
#include "host/desktop/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "host/desktop/QuietStderr.h"

namespace host {

MixerAudio::~MixerAudio() {
    if (!open_) return;
    // Channels are halted before the chunks are freed because a playing channel still reads its
    // chunk's samples.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::Open(std::string& error) {
    // Without a sound device the audio libraries complain on the terminal; the reason comes back
    // in `error` instead.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        // Undone here because open_ stays false and the destructor then does nothing.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    // The device may run at another rate or channel count than requested, and ClipLength divides
    // by the actual values.
    Mix_QuerySpec(&frequency_, &format, &channels_);
    bytesPerSample_ = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8);
    Mix_AllocateChannels(32);
    open_ = true;
    return true;
}

Mix_Chunk* MixerAudio::Chunk(std::string_view clip) {
    if (clip.empty()) return nullptr;
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    bool found = false;
    for (const char* ext : {".ogg", ".wav", ".mp3"}) {
        auto file = engine::Resources::Locate("Audio/" + std::string(clip) + ext);
        if (!file) continue;
        found = true;
        chunk = Mix_LoadWAV(file->string().c_str());
        if (chunk == nullptr)
            engine::Debug::LogWarning("audio: " + file->string() +
                                      " cannot be read: " + Mix_GetError());
        break;
    }
    if (!found)  // once per clip name: the game asks for the same sounds often
        engine::Debug::LogWarning("audio: no sound file for the clip '" + std::string(clip) + "'");
    // A failed clip is stored as nullptr too, so later calls neither search nor log again.
    chunks_.emplace(std::string(clip), chunk);
    return chunk;
}

bool MixerAudio::HasClip(std::string_view clip) {
    return Chunk(clip) != nullptr;
}

float MixerAudio::ClipLength(std::string_view clip) {
    Mix_Chunk* c = Chunk(clip);
    if (c == nullptr) return 0;
    // Loaded chunks are already in the device's format. At 44100 Hz, 2 channels and 2 bytes this
    // is 176400 bytes a second, so 88200 bytes last 0.5 seconds.
    double bytesPerSecond = static_cast<double>(frequency_) * channels_ * bytesPerSample_;
    return bytesPerSecond > 0 ? static_cast<float>(c->alen / bytesPerSecond) : 0;
}

void MixerAudio::ApplyVolume(int channel, float volume) const {
    // Both factors are clamped before multiplying: volume 0.5 with master 0.5 gives 0.25, which is
    // 32 of the mixer's 128 steps.
    float v = std::clamp(volume, 0.0f, 1.0f) * std::clamp(master_, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

int MixerAudio::Play(std::string_view clip, float volume, float /*pitch*/, bool loop) {
    if (!open_) return 0;
    Mix_Chunk* c = Chunk(clip);
    if (c == nullptr) return 0;  // logged once by Chunk
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy: this sound is skipped
    ApplyVolume(channel, volume);
    // Numbers start at 1, which leaves 0 to mean that nothing was started.
    int id = ++lastVoice_;
    voices_[id] = Voice{channel, volume};
    // The mixer hands out a channel only when its last sound has ended, so the previous owner is
    // finished and its record can go.
    if (auto old = channelOwner_.find(channel); old != channelOwner_.end())
        voices_.erase(old->second);
    channelOwner_[channel] = id;
    return id;
}

int MixerAudio::Channel(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return -1;
    auto own = channelOwner_.find(it->second.channel);
    return own != channelOwner_.end() && own->second == voice ? it->second.channel : -1;
}

void MixerAudio::Stop(int voice) {
    int ch = Channel(voice);
    if (ch >= 0) {
        Mix_HaltChannel(ch);
        channelOwner_.erase(ch);
    }
    voices_.erase(voice);
}

void MixerAudio::Pause(int voice) {
    if (int ch = Channel(voice); ch >= 0) Mix_Pause(ch);
}

void MixerAudio::Resume(int voice) {
    if (int ch = Channel(voice); ch >= 0) Mix_Resume(ch);
}

void MixerAudio::SetVoice(int voice, float volume, float /*pitch*/) {
    int ch = Channel(voice);
    if (ch < 0) return;
    // Channel has just found the voice, so the index cannot create a new entry.
    voices_[voice].volume = volume;
    ApplyVolume(ch, volume);
}

bool MixerAudio::IsPlaying(int voice) {
    int ch = Channel(voice);
    // A paused voice still counts as playing, since Mix_Playing ignores pausing.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudio::SetMasterVolume(float volume) {
    master_ = volume;
    for (const auto& [ch, id] : channelOwner_)
        ApplyVolume(ch, voices_[id].volume);
}

}  // namespace host
