// The sound and music player of the game scenes: run sounds, character voices, the sounds of the
// screens over the game scene and the background music, all by clip name.
//
// Cycle: at creation it makes one audio source per editor-set clip (children "Sound" and
// "Music") and warms up the clone recyclers of the two most frequent run sounds. Each play call
// reads the sound or music switch of the local store at that moment; stop calls are never
// gated. One-off sounds are stopped one clip length later by a step routine in game time;
// overlapping positioned sounds use recycled clones (child "Recycle"). Exactly one music is
// current; switching music may fade (three stages, or a fade-up only).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AudioClips.h"
#include "core/AudioSoundRecycle.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"

class AudioPlayer : public engine::Component {
public:
    // One editor-set clip: its name is the key callers play it by.
    struct AudioClipInfo {
        std::string Clip;
        float minPitch = 0.8f, maxPitch = 1.1f;    // pitch picked once, at creation
        float minVolume = 0.5f, maxVolume = 0.7f;  // volume picked once, at creation
        bool playOnAwake = false;
        bool loop = false;
        AudioRolloffMode Rollof = AudioRolloffMode::Linear;

        static void Reflect(engine::FieldList<AudioClipInfo>& f);
    };

    // ---- lifecycle ----
    void Awake() override;
    void Update() override;  // stops the one-off plays that are due

    // The player of the loaded game scene; nullptr before one is created (never made on demand).
    static AudioPlayer* Instance() { return instance_.Get(); }

    // ---- queries ----
    bool soundOn() const;
    bool musicOn() const;
    engine::AudioSource* GetAudioSource(std::string_view name) const;  // sounds only
    bool IsPlaying(std::string_view name) const;                       // sounds only
    virtual void Loop(std::string_view name);

    // ---- sounds (gated by the sound switch; stop, pause and warm-up are not) ----
    void PlaySound(std::string_view name, bool restart);
    // The three times have no effect: the sound plays at once with restart.
    void PlaySound(std::string_view name, float fadeDownTime, float pauseTime, float fadeupTime);
    void PlaySound(std::string_view name, float delay, bool restart);  // after game-time delay
    void PlaySound(std::string_view name, engine::Vector3 position);   // a recycled clone
    void PlaySound(std::string_view name, float pitch, engine::Vector3 position);
    void PlaySound(std::string_view name, float delay, float pitch, engine::Vector3 position);
    void PlayCharModelSound(std::string_view name, bool restart);  // a character voice
    void StopSound(std::string_view name);
    void StopCharModelSound(std::string_view name);
    void PauseSound(std::string_view name);
    void ReStartAudio(std::string_view name);
    void WarmUp(std::string_view name);

    // ---- music (gated by the music switch, except the three below) ----
    void PlayMusic(std::string_view name, bool restart);
    void PlayMusic(std::string_view name, float fadeDownTime, float pauseTime, float fadeupTime);
    void PlayMusic(std::string_view name, float fadeupTime);
    void StopCurrentMusic();
    void PlayMusicCur();  // starts the music asked for last
    void StopNewCurrentMusic();

    static void Reflect(engine::FieldList<AudioPlayer>& f);

    // Raised with the clip's name each time a sound (not a music) starts playing, positioned
    // clones included; a sound the switch keeps silent or that has no source raises nothing.
    static inline engine::Event<std::string_view> OnSoundPlayed;

    // ---- state ----
    std::vector<AudioClipInfo> sounds;                        // editor-set
    std::vector<AudioClipInfo> musics;                        // editor-set
    std::vector<engine::Ref<engine::AudioSource>> soundSrcs;  // same order as sounds
    std::vector<engine::Ref<engine::AudioSource>> musicSrcs;  // same order as musics
    std::vector<engine::Ref<AudioSoundRecycle>> audioSoundRecycles;
    engine::Ref<engine::AudioSource> currentMusicAudioSource;
    engine::Ref<engine::AudioSource> NewcurrentMusicAudioSource;  // the music asked for last
    bool isFading = false;
    float currentMusicMaxVolume = 0;    // the level a music fades up to
    double startControllSoundTime = 0;  // game time of the last throttled voice clip

private:
    static engine::AudioSource* Find(std::string_view name,
                                     const std::vector<engine::Ref<engine::AudioSource>>& list);
    // Logs once for a name no list holds.
    void ReportUnknown(std::string_view name) const;
    void MakeSources(std::string_view childName, const std::vector<AudioClipInfo>& infos,
                     std::vector<engine::Ref<engine::AudioSource>>& out);
    void PlaySoundCore(engine::AudioSource* source, bool restart);
    // Starts the source and, for a one-off, schedules its stop; a restart cancels the stop
    // scheduled for the earlier play, so the replay runs its full length.
    void StartWithScheduledStop(engine::AudioSource* source);
    AudioSoundRecycle* GetOrNewAudioSourceRecycle(engine::AudioSource* source);
    float BaseVolume(const engine::AudioSource* source) const;

    void PlayMusicNow(engine::AudioSource* source);
    void PlayMusicFade(engine::AudioSource* source, float fadeDownTime, float pauseTime,
                       float fadeupTime);
    void PlayMusicFade(engine::AudioSource* source, float fadeupTime);

    engine::Routine DelayedSound(std::string name, float delay, bool restart);
    engine::Routine PositionedSound(std::string name, float pitch, bool ownPitch,
                                    engine::Vector3 position, float delay);
    engine::Routine MusicFader(engine::Ref<engine::AudioSource> source, float fadeDownTime,
                               float pauseTime, float fadeupTime);
    engine::Routine MusicFader(engine::Ref<engine::AudioSource> source, float fadeupTime);

    // The one-off plays still to be stopped, with the game time each is due: checked each frame
    // (a list, not a routine per play, so the many short pickup sounds allocate nothing).
    struct ScheduledStop {
        engine::Ref<engine::AudioSource> source;
        double at = 0;
    };
    std::vector<ScheduledStop> scheduledStops_;
    std::map<const engine::AudioSource*, float> baseVolumes_;  // creation-time volumes
    static engine::Ref<AudioPlayer> instance_;
};
