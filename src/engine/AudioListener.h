// The listener's master output volume: every sound and piece of music is scaled by it. 1 is full
// volume, 0 silences all output at once.
#pragma once

namespace engine {

class AudioListener {
public:
    AudioListener() = delete;

    static void SetVolume(float volume);
    static float volume();
};

}  // namespace engine
