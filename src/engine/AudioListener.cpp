#include "engine/AudioListener.h"

namespace engine {

namespace {
float gVolume = 1.0f;
}

void AudioListener::SetVolume(float volume) { gVolume = volume; }

float AudioListener::volume() { return gVolume; }

}  // namespace engine
