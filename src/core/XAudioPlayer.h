// The player of interface sounds: button taps, panel sounds, currency and cooking sounds, the
// characters' sounds on the menu stage. Sounds are addressed by clip name or by index; the
// player keeps one audio source per editor-set clip and remembers the last five sounds it
// started, so that switching sound off silences them. Its music half has no caller in the game
// (the background music is AudioPlayer's). A singleton made on demand: Instance() finds the
// registered player, one in the loaded scenes, or makes an object "XAudioPlayer" with one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/AudioClips.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"

class XAudioPlayer : public engine::Component {
public:
    struct AudioSet {
        std::string clip;  // its name is the key
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        AudioRolloffMode mode = AudioRolloffMode::Linear;

        static void Reflect(engine::FieldList<AudioSet>& f);
    };

    // ---- lifecycle ----
    void Awake() override;  // becomes Instance and builds the sources

    static XAudioPlayer& Instance();
    static XAudioPlayer* InstanceOrNull() { return instance_.Get(); }

    // ---- sounds ----
    void playSound(std::string_view soundName, float pitch = 1);
    void playSound(int soundId, float pitch = 1);
    void playSource(engine::AudioSource* sound, float volume = -1);
    void stopSound(std::string_view soundName);
    void stopSound(int soundId);
    void stopLastSounds();
    void stopLastestSound();
    bool isSoundPlaying(std::string_view soundName);
    bool isSoundPlaying(int soundId);
    float getSoundSourceLength(std::string_view soundName);
    float getSoundSourceLength(int soundId);
    void setSoundVolume(float volume);
    void setSoundSourceVolume(std::string_view soundName, float volume);
    void setSoundSourceVolume(int soundId, float volume);
    void setSoundPitch(float pitch);
    void setSoundPitch(std::string_view soundName, float pitch);
    void setSoundPitch(int soundId, float pitch);
    void destroySound(std::string_view soundName);
    void destroySound(int soundId);
    engine::AudioSource* createSoundSource(engine::Transform* parent, float minDistance,
                                           float volume, std::string_view soundClip, bool loop,
                                           bool playNow);
    void updateSoundState(bool turnOn);
    void updateAudioState(bool turnOn);

    // ---- music (no caller in the game) ----
    void playMusic(std::string_view musicName);
    void playMusic(int musicId);
    void pauseMusic(int musicId);
    void pauseMusic(std::string_view musicName);
    void pauseMusic();
    void resumeMusic();
    void stopMusic(int musicId);
    void stopMusic(std::string_view musicName);
    void setMusicVolume(float volume);
    void setMusicSourceVolume(std::string_view musicName, float volume);
    void setMusicSourceVolume(int musicId, float volume);
    void destroyMusic(std::string_view musicName);
    void destroyMusic(int musicId);
    int getCurMusicId() const { return curMusicId; }
    float getCurMusicVolume();
    void updateMusicState(bool turnOn);

    // ---- screen animation sounds ----
    void SetCharacterScreenAnimationSound(std::string_view soundname);
    void SetMainScreenAnimationSound(std::string_view soundname);
    void SetDinnerScreenAnimationSound(std::string_view soundname);
    void StopCharacterScreenAnimationSound();
    void StopMainScreenAnimationSound();
    void StopDinnerScreenAnimationSound();

    static void Reflect(engine::FieldList<XAudioPlayer>& f);

    // ---- state ----
    static constexpr int MaxLastSoundCount = 5;
    static std::vector<std::string> soundNames;  // clip name per sounds entry; "" without clip
    static std::vector<std::string> musicNames;
    std::vector<AudioSet> sounds;                             // editor-set
    std::vector<AudioSet> musics;                             // editor-set
    std::vector<engine::Ref<engine::AudioSource>> soundSrcs;  // empty where no clip
    std::vector<engine::Ref<engine::AudioSource>> musicSrcs;
    int curMusicId = -1;
    std::vector<int> lastPlayedSounds;  // oldest first, at most five
    std::vector<engine::Ref<engine::AudioSource>> createdSounds;
    std::string lastChararcterScreenSoundName, lastMainScreenSoundName, lastDinnerScreenSoundName;

private:
    static int IndexOf(const std::vector<std::string>& names, std::string_view name);
    engine::AudioSource* SoundAt(int id) const;
    engine::AudioSource* MusicAt(int id) const;
    void Build(std::string_view childName, std::vector<AudioSet>& sets,
               std::vector<engine::Ref<engine::AudioSource>>& out);
    static bool SoundOn();
    static bool MusicOn();

    static engine::Ref<XAudioPlayer> instance_;
};
