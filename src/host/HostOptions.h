// Command-line options shared by the hosts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct HostOptions {
    bool headless = false;
    int64_t frames = -1;                 // frames to run; -1: until --seconds or forever (desktop)
    double seconds = -1;                 // game seconds to run at the fixed step
    std::filesystem::path dataDir;       // the persistent data folder
    std::filesystem::path resourcesDir;  // the resource folder
    std::filesystem::path settingsFile;  // replaces resources/settings.json
    std::vector<std::string> overrides;  // --set key=value, in order
    std::optional<uint32_t> seed;
    bool help = false;
    // Desktop window.
    struct Screenshot {
        int64_t frame = 0;  // taken after this frame (1 = the first) is drawn
        std::filesystem::path path;
        bool operator==(const Screenshot&) const = default;
    };
    std::vector<Screenshot> screenshots;  // --screenshot FRAME=PATH, in order
    int width = 540;                      // --size WxH: the window's size in pixels
    int height = 960;

    // ---- headless play-through (test driver) ----
    std::filesystem::path inputScript;  // --input-script FILE: lines of condition and action
    double monkeySeconds = -1;          // --monkey N: N game seconds of seeded random input
    std::filesystem::path reportFile;   // --report FILE: one JSON object per line
};

inline constexpr double kFixedStep = 1.0 / 60.0;  // seconds per headless frame

// Parses argv; on a bad option returns nullopt and puts the reason in `error`.
std::optional<HostOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();
// The folder used when --data-dir is not given: under the user's data home.
std::filesystem::path DefaultDataDir();
// Frames a headless run takes for these options (--frames wins over --seconds).
int64_t HeadlessFrameCount(const HostOptions& options);

}  // namespace host
