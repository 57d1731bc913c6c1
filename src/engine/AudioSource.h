// A sound source on a game object: a clip by name with volume, pitch and loop, played through the
// audio service (engine/Audio.h). It keeps what the game asked of it (playing, paused, how often
// started), which is what the game logic and its tests look at; a clip of known length ends on
// its own. Disabling the source stops it.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Reflect.h"

namespace engine {

class AudioSource : public Component {
public:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once beside the source's own sound, at volume x volumeScale.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    int playCount() const { return playCount_; }  // how many times Play was called

    static void Reflect(FieldList<AudioSource>& f);

    std::string clip;  // clip name
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed factor
    bool loop = false;
    float spatialBlend = 0;  // 0: 2-D, 1: fully 3-D
    bool mute = false;
    bool playOnAwake = false;  // off unless a template asks, so sources stay silent until played

private:
    float EffectiveVolume() const;

    bool playing_ = false;
    bool paused_ = false;
    int playCount_ = 0;
    int voice_ = 0;        // the audio service's voice; 0 when none
    bool failed_ = false;  // the clip could not start
    float sentVolume_ = -1;
    float sentPitch_ = -1;
};

}  // namespace engine
