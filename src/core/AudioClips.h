// The game's audio clips by name: the authored table "Audio/clips" (clip name -> length in
// seconds, the sound file under the resource folder, and the tone it was generated from).
//
// The audio players ask it for a clip's length (to end one-off sounds on time) and whether a clip
// exists; a name the table lacks is logged once, so no clip is ever silently missing. Loading
// the table also tells the recording audio back end each clip's length, so recorded voices end
// as a real device's would.
#pragma once

#include <string>
#include <string_view>

#include "engine/Enum.h"

// Distance attenuation of a source, as the editor sets it on clip records (the platform layer
// plays every sound without attenuation, so it is kept but not applied).
#define AUDIO_ROLLOFF_MODE(X) X(Logarithmic, 0) X(Linear, 1) X(Custom, 2)
ENGINE_ENUM(AudioRolloffMode, AUDIO_ROLLOFF_MODE)

class AudioClips {
public:
    AudioClips() = delete;

    // True when the table lists the clip; a missing name is logged once (`user` says who asked).
    static bool Known(std::string_view clip, std::string_view user = "audio");
    // Seconds: the back end's answer when it knows one, else the table's; 0 when unknown.
    static float Length(std::string_view clip);
    // The sound file's resource path ("" when the table lists none).
    static std::string File(std::string_view clip);
    // Reads the table again (tests, and a host that changed the resource folder).
    static void Reload();
};
