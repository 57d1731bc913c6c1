/*
 * Sends the volume to the current back end and keeps it for Audio::SetCurrent to reapply.
 */
#include "engine/AudioListener.h"

#include "engine/Audio.h"

namespace engine {

namespace {
float gVolume = 1.0f;
}

void AudioListener::SetVolume(float volume) {
    gVolume = volume;
    Audio::Current().SetMasterVolume(volume);
}

float AudioListener::volume() {
    return gVolume;
}

}  // namespace engine
