#include "host/HostOptions.h"

#include <cmath>
#include <cstdlib>

namespace host {
namespace {
bool ParseInt(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0') return false;
    out = v;
    return true;
}
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}
}  // namespace

std::string Usage() {
    return "usage: runner [--headless] [--frames N | --seconds S] [--data-dir DIR]\n"
           "              [--resources DIR] [--settings FILE] [--set key=value]... [--seed N]\n"
           "              [--size WxH] [--screenshot FRAME=PATH]...\n"
           "  --headless       run without a window, at a fixed step of 1/60 s\n"
           "  --frames N       run N frames, then quit\n"
           "  --seconds S      run S seconds of game time, then quit\n"
           "  --data-dir DIR   the persistent data folder (default: under the user's data home)\n"
           "  --resources DIR  the resource folder (default: resources)\n"
           "  --settings FILE  settings to use instead of resources/settings.json\n"
           "  --set key=value  override one setting (repeatable)\n"
           "  --seed N         seed of the random source\n"
           "  --size WxH       the window's size in pixels (default 540x960)\n"
           "  --screenshot FRAME=PATH  write a PNG of the window after that frame (repeatable)\n"
           "  --input-script FILE  play the game from a script (headless)\n"
           "  --monkey N       N seconds of game time of seeded random input (headless)\n"
           "  --report FILE    write what happened as JSON lines (headless)\n";
}

std::optional<HostOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    HostOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, o.frames) || o.frames < 0) {
                error = "--frames takes a whole number of frames, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, o.seconds) || o.seconds < 0) {
                error = "--seconds takes a number of seconds, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--resources") {
            if (!value(v)) return std::nullopt;
            o.resourcesDir = v;
        } else if (a == "--settings") {
            if (!value(v)) return std::nullopt;
            o.settingsFile = v;
        } else if (a == "--set") {
            if (!value(v)) return std::nullopt;
            if (v.find('=') == std::string::npos) {
                error = "--set takes key=value, not '" + v + "'";
                return std::nullopt;
            }
            o.overrides.push_back(v);
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            int64_t seed = 0;
            if (!ParseInt(v, seed) || seed < 0 || seed > UINT32_MAX) {
                error = "--seed takes a whole number from 0 to 4294967295, not '" + v + "'";
                return std::nullopt;
            }
            o.seed = static_cast<uint32_t>(seed);
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            size_t x = v.find('x');
            int64_t w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) ||
                !ParseInt(v.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "--size takes WIDTHxHEIGHT in pixels, 16 to 8192 each, not '" + v + "'";
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            size_t eq = v.find('=');
            int64_t frame = 0;
            if (eq == std::string::npos || !ParseInt(v.substr(0, eq), frame) || frame < 1 ||
                eq + 1 >= v.size()) {
                error = "--screenshot takes FRAME=PATH with a frame from 1, not '" + v + "'";
                return std::nullopt;
            }
            o.screenshots.push_back({frame, v.substr(eq + 1)});
            // ---- headless play-through ----
        } else if (a == "--input-script") {
            if (!value(v)) return std::nullopt;
            o.inputScript = v;
        } else if (a == "--monkey") {
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, o.monkeySeconds) || o.monkeySeconds < 0) {
                error = "--monkey takes a number of game seconds, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--report") {
            if (!value(v)) return std::nullopt;
            o.reportFile = v;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "cityrunner";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "cityrunner";
    return std::filesystem::temp_directory_path() / "cityrunner";
}

int64_t HeadlessFrameCount(const HostOptions& o) {
    if (o.frames >= 0) return o.frames;
    if (o.seconds >= 0) return static_cast<int64_t>(std::llround(o.seconds / kFixedStep));
    return 60;  // one second when nothing is said
}

}  // namespace host
