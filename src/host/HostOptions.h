// Command-line options shared by the hosts.
//
// Every option is one row of OptionTable(): its name, the value it takes, its help line and the
// function that stores it in HostOptions. A new option is a new field here and a new row there;
// Usage() is written from the table.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Time.h"

namespace host {

// The device's calendar clock at the start of a run (--wall-clock): the UTC moment and the
// device's zone offset from UTC.
struct WallClockStart {
    engine::SystemTimePoint utc;
    std::chrono::seconds offset{0};
    bool operator==(const WallClockStart&) const = default;
};

struct HostOptions {
    bool headless = false;
    int64_t frames = -1;                 // frames to run; -1: until --seconds or forever (desktop)
    double seconds = -1;                 // seconds to run (game time headless, real time desktop)
    std::filesystem::path dataDir;       // the persistent data folder
    std::filesystem::path resourcesDir;  // the resource folder
    std::filesystem::path settingsFile;  // laid over resources/settings.json
    std::vector<std::string> overrides;  // --set key=value, in order
    std::optional<uint32_t> seed;
    std::optional<WallClockStart> wallClock;  // --wall-clock: the device clock's start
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

    bool operator==(const HostOptions&) const = default;
};

inline constexpr double kFixedStep = 1.0 / 60.0;  // seconds per headless frame
// The longest run the host can count: its frame counter is a signed 64-bit number.
inline constexpr int64_t kMaxFrames = INT64_MAX;

// One command-line option.
struct OptionSpec {
    std::string_view name;   // "--frames"
    std::string_view value;  // what it takes, for the help ("N"); empty for a switch
    std::string_view help;   // one line
    // Stores `value` (empty for a switch) in the options; false with the reason in `error`.
    bool (*apply)(HostOptions& options, const std::string& value, std::string& error);
};
std::span<const OptionSpec> OptionTable();

// Parses argv; on a bad option returns nullopt and puts the reason in `error`.
std::optional<HostOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
// The help of the program named `program` ("runner", "runner-window").
std::string Usage(std::string_view program = "runner");
// The command line of either program: the options to run with, or nullopt with `exitCode` set
// after a bad option (the reason on one line of stderr, 2) or --help (usage on stdout, 0).
std::optional<HostOptions> OptionsFromCommandLine(int argc, char** argv, int& exitCode);
// `text` for a message: in single quotes, control and non-ASCII bytes as \xNN, cut after `most`
// bytes (the full length said), so a bad value can neither garble the terminal nor flood it.
std::string Quoted(std::string_view text, size_t most = 60);
// The folder used when --data-dir is not given: under the user's data home.
std::filesystem::path DefaultDataDir();
// Frames a headless run takes for these options (--frames wins over --seconds).
int64_t HeadlessFrameCount(const HostOptions& options);

// Reads an ISO-8601 date and time: "2026-03-14", "2026-03-14T09:30", "2026-03-14T09:30:15.250"
// followed by "Z", "+02:00", "-0530" or "+02" (the zone becomes the device's zone offset), or by
// nothing (UTC). A space may stand for the "T". Nullopt for anything else or a date that does
// not exist.
std::optional<WallClockStart> ParseIsoDateTime(std::string_view text);

}  // namespace host
