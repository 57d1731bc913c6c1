// The desktop host: the game in an SDL2 window with an OpenGL 3.3 context, on the system clock.
// Each frame: window events become touches and keys (InputMapping.h), the game runs one frame,
// the scene and the UI are drawn (GlRenderer.h), the debug overlay is drawn through Dear ImGui
// while it is on, and the screenshots asked for that frame are written as PNG files.
//
// Sound plays through SDL_mixer (MixerAudio.h); without an audio device the game runs silently.
#pragma once

#include <filesystem>
#include <string>

#include "host/HostOptions.h"

namespace host {

// Runs the game in a window until it is closed or the frames or seconds asked for have passed;
// the process's exit code (1 when no window can be opened).
int RunDesktop(const HostOptions& options);

// Writes the current OpenGL read buffer (width x height pixels) as a PNG; false with the reason.
bool WriteScreenshot(const std::filesystem::path& path, int width, int height, std::string& error);

// The font file texts are drawn with: the setting "fontPath", else WenQuanYi Micro Hei.
std::string FontPath();

}  // namespace host
