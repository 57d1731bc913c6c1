// The audio service over SDL_mixer: clips are sound files in the resources ("Audio/<name>" with
// ".ogg", ".wav" or ".mp3"), loaded on first use and kept; each voice is one mixer channel.
// Pitch is kept but not applied (the mixer plays at the clip's own speed).
//
// Open() fails when there is no audio device; the host then keeps the recording back end and the
// game runs silently.
#pragma once

#include <map>
#include <string>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace host {

class MixerAudio final : public engine::Audio {
public:
    MixerAudio() = default;
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the audio device; false with the reason when there is none.
    bool Open(std::string& error);

    bool HasClip(std::string_view clip) override;
    float ClipLength(std::string_view clip) override;
    int Play(std::string_view clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVoice(int voice, float volume, float pitch) override;
    bool IsPlaying(int voice) override;
    void SetMasterVolume(float volume) override;
    float masterVolume() const override { return master_; }

private:
    struct Voice {
        int channel = -1;
        float volume = 1;
    };
    Mix_Chunk* Chunk(std::string_view clip);
    int Channel(int voice) const;  // -1 when the voice no longer owns its channel
    void ApplyVolume(int channel, float volume) const;

    bool open_ = false;
    int frequency_ = 44100;
    int channels_ = 2;
    int bytesPerSample_ = 2;
    float master_ = 1;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // nullptr: looked for, not found
    std::map<int, Voice> voices_;
    std::map<int, int> channelOwner_;  // channel -> voice
    int lastVoice_ = 0;
};

}  // namespace host
