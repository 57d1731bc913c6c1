// The audio service: clips by name, voices that play them, and the master volume. AudioSource
// components play through it. Two back ends: RecordingAudio (below), which plays nothing and
// records what was asked (headless runs and tests), and the desktop host's mixer. Without an
// audio device the desktop keeps the recording back end, so the game runs silently.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;

    // The back end in use; the process-wide recording one unless another was set.
    static Audio& Current();
    // nullptr restores the recording back end. The new one gets the listener's volume.
    static void SetCurrent(Audio* audio);

    virtual bool HasClip(std::string_view clip) = 0;
    // Seconds; 0 when unknown.
    virtual float ClipLength(std::string_view clip) = 0;
    // Starts a voice; its id, or 0 when the clip cannot play (logged by the back end).
    virtual int Play(std::string_view clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVoice(int voice, float volume, float pitch) = 0;
    // False for an ended, stopped or unknown voice.
    virtual bool IsPlaying(int voice) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;
    // Advances voices by real seconds (the recording back end ends clips of known length).
    virtual void Update(float /*realSeconds*/) {}
};

class RecordingAudio final : public Audio {
public:
    struct Voice {
        std::string clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        bool ended = false;
        float elapsed = 0;  // seconds played
    };

    bool HasClip(std::string_view clip) override;
    float ClipLength(std::string_view clip) override;
    int Play(std::string_view clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVoice(int voice, float volume, float pitch) override;
    bool IsPlaying(int voice) override;
    void SetMasterVolume(float volume) override { master_ = volume; }
    float masterVolume() const override { return master_; }
    void Update(float realSeconds) override;

    // A clip of known length ends on its own once played that long; others play until stopped.
    void SetClipLength(std::string_view clip, float seconds);
    // The clips started, in order: the last kPlayedKept of them (a long session plays many).
    static constexpr size_t kPlayedKept = 512;
    std::vector<std::string> played() const;
    const Voice* voice(int id) const;
    void Clear();

private:
    // A voice's slot; id 0 marks a free one. Slots and the history are reused, so playing
    // allocates nothing once they have grown to what the game plays at once.
    struct Slot {
        int id = 0;
        Voice voice;
    };
    Slot* Find(int id);
    std::map<std::string, float, std::less<>> lengths_;
    std::vector<Slot> voices_;
    static constexpr size_t kClipNameRoom = 64;  // characters kept ready in each clip name
    std::vector<std::string> played_;  // a ring of kPlayedKept, laid out at the first start
    size_t playedNext_ = 0;            // where the next start goes
    size_t playedCount_ = 0;           // starts since the last Clear
    float master_ = 1;
    int lastVoice_ = 0;
};

// The process-wide recording back end (the default).
RecordingAudio& Recorder();

}  // namespace engine
