/*
 * Turns the command line into a HostOptions, or into an error message and an exit code.
 * OptionsFromCommandLine() hands the words to ParseOptions(), which finds each one in a static
 * table and calls that row's function to check the value and store it. Usage() prints the same
 * table, so a row added there is both parsed and listed. The storing functions report a refusal by
 * returning false with `error` filled; the first refusal ends the parse and the half-filled
 * options are dropped. DefaultDataDir() and HeadlessFrameCount() supply the values for options
 * left unset.
 */
#include "host/HostOptions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace host {
namespace {

// A whole number in plain decimal digits (an optional leading '-'); false for anything else,
// including a number too large for 64 bits, rather than a silently capped value.
bool ParseInt(std::string_view text, int64_t& out) {
    if (text.empty()) return false;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // is compared too: "60s" parses as 60 but stops at the 's' and is refused.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    // Written only on success, so a refused text leaves the caller's value as it was.
    out = v;
    return true;
}

// Takes a std::string, not a view, because strtod reads up to a terminating zero. Text without a
// number leaves `end` at its first character, so the one test on `*end` catches both "abc" and
// "5s". The isfinite test refuses "inf" and "nan" as well as "1e400", which overflows to infinity.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Exactly `count` decimal digits at `at`; advances `at`.
bool Digits(std::string_view text, size_t& at, size_t count, int& out) {
    // Checked before any character is read; on failure `at` stays where it was. The callers ask
    // for at most 4 digits, so `v` cannot overflow.
    if (at + count > text.size()) return false;
    int v = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[at + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    at += count;
    out = v;
    return true;
}

// Steps over `c` only when it is the next character, and fails at the end of the text, so calls
// can be chained with && between Digits() calls.
bool Expect(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

using Apply = bool (*)(HostOptions&, const std::string&, std::string&);

// A path option: an empty value would silently mean the default folder or file.
bool SetPath(std::filesystem::path& to, std::string_view option, const std::string& v,
             std::string& error) {
    if (v.empty()) {
        error = std::string(option) + " takes a path, not an empty text";
        return false;
    }
    // Only emptiness is checked here; whether the path exists is not looked at.
    to = v;
    return true;
}

bool SetFrames(HostOptions& o, const std::string& v, std::string& error) {
    // The sign needs its own test because ParseInt() accepts "-5", and a negative count is how
    // HostOptions marks the option as not given.
    if (!ParseInt(v, o.frames) || o.frames < 0) {
        error = "--frames takes a whole number of frames from 0 to " + std::to_string(kMaxFrames) +
                ", not " + Quoted(v);
        return false;
    }
    return true;
}

bool SetSeconds(HostOptions& o, const std::string& v, std::string& error) {
    // The headless host counts the run in fixed-step frames, so the frames must fit its frame
    // counter (with room for the rounding of a double).
    constexpr double kMaxSeconds = static_cast<double>(kMaxFrames / 64);
    // The bound is 2^57 seconds once rounded to a double; at 60 frames a second that is about
    // 8.6e18 frames, below the 9.2e18 a signed 64-bit counter holds. Dividing by 64 instead of 60
    // leaves that margin.
    if (!ParseDouble(v, o.seconds) || o.seconds < 0 || o.seconds > kMaxSeconds) {
        error = "--seconds takes a number of seconds from 0 to " +
                std::to_string(static_cast<int64_t>(kMaxSeconds)) + ", not " + Quoted(v);
        return false;
    }
    return true;
}

bool SetSeed(HostOptions& o, const std::string& v, std::string& error) {
    int64_t seed = 0;
    // Parsed as 64 bits first, so 4294967296 is seen as too large instead of wrapping to seed 0 in
    // the cast below.
    if (!ParseInt(v, seed) || seed < 0 || seed > UINT32_MAX) {
        error = "--seed takes a whole number from 0 to 4294967295, not " + Quoted(v);
        return false;
    }
    o.seed = static_cast<uint32_t>(seed);
    return true;
}

bool SetWallClock(HostOptions& o, const std::string& v, std::string& error) {
    o.wallClock = ParseIsoDateTime(v);
    if (!o.wallClock) {
        error = "--wall-clock takes an ISO-8601 date and time such as 2026-03-14T09:30:00Z, not " +
                Quoted(v);
        return false;
    }
    return true;
}

bool SetSize(HostOptions& o, const std::string& v, std::string& error) {
    size_t x = v.find('x');
    int64_t w = 0, h = 0;
    // Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for
    // the height, which ParseInt() refuses. The upper limit also keeps the casts to int below
    // lossless.
    if (x == std::string::npos || !ParseInt(std::string_view(v).substr(0, x), w) ||
        !ParseInt(std::string_view(v).substr(x + 1), h) || w < 16 || h < 16 || w > 8192 ||
        h > 8192) {
        error = "--size takes WIDTHxHEIGHT in pixels, 16 to 8192 each, not " + Quoted(v);
        return false;
    }
    o.width = static_cast<int>(w);
    o.height = static_cast<int>(h);
    return true;
}

bool AddScreenshot(HostOptions& o, const std::string& v, std::string& error) {
    size_t eq = v.find('=');
    int64_t frame = 0;
    // Splits at the first '=', so the path may contain more of them: "120=out/a=b.png" is frame
    // 120 and path "out/a=b.png". Frame 0 is refused because frames are counted from 1.
    if (eq == std::string::npos || !ParseInt(std::string_view(v).substr(0, eq), frame) ||
        frame < 1 || eq + 1 >= v.size()) {
        error = "--screenshot takes FRAME=PATH with a frame from 1, not " + Quoted(v);
        return false;
    }
    o.screenshots.push_back({frame, v.substr(eq + 1)});
    return true;
}

bool AddOverride(HostOptions& o, const std::string& v, std::string& error) {
    size_t eq = v.find('=');
    // Only the shape is checked: the key must not be empty, but "key=" passes with an empty value.
    // The text is kept whole, and whether the key exists is decided when the settings are loaded.
    if (eq == std::string::npos || eq == 0) {
        error = "--set takes key=value, not " + Quoted(v);
        return false;
    }
    o.overrides.push_back(v);
    return true;
}

bool SetMonkey(HostOptions& o, const std::string& v, std::string& error) {
    constexpr double kMaxSeconds = static_cast<double>(kMaxFrames / 64);
    // 0 is accepted and differs from the default -1: it still counts as the option being given
    // when ParseOptions() compares the modes.
    if (!ParseDouble(v, o.monkeySeconds) || o.monkeySeconds < 0 || o.monkeySeconds > kMaxSeconds) {
        error = "--monkey takes a number of game seconds from 0 to " +
                std::to_string(static_cast<int64_t>(kMaxSeconds)) + ", not " + Quoted(v);
        return false;
    }
    return true;
}

// Row order is the order of the help text. An empty second field makes the row a switch, and
// ParseOptions() then takes no further word for it. The switches return the result of their
// assignment, which is true and so reports success.
const OptionSpec kOptions[] = {
    {"--headless", "", "run without a window, at a fixed step of 1/60 s",
     [](HostOptions& o, const std::string&, std::string&) { return o.headless = true; }},
    {"--frames", "N", "run N frames, then quit", SetFrames},
    {"--seconds", "S", "run S seconds (game time headless, real time in the window), then quit",
     SetSeconds},
    {"--data-dir", "DIR",
     "the persistent data folder (default: $XDG_DATA_HOME/cityrunner, else "
     "~/.local/share/cityrunner)",
     [](HostOptions& o, const std::string& v, std::string& e) {
         return SetPath(o.dataDir, "--data-dir", v, e);
     }},
    {"--resources", "DIR", "the resource folder (default: resources)",
     [](HostOptions& o, const std::string& v, std::string& e) {
         return SetPath(o.resourcesDir, "--resources", v, e);
     }},
    {"--settings", "FILE", "settings laid over resources/settings.json",
     [](HostOptions& o, const std::string& v, std::string& e) {
         return SetPath(o.settingsFile, "--settings", v, e);
     }},
    {"--set", "key=value", "change one setting that a settings file has (repeatable)", AddOverride},
    {"--seed", "N", "seed of the random source", SetSeed},
    {"--wall-clock", "ISO-8601",
     "the device clock starts at this moment (2026-03-14T09:30:00Z) and advances with the run",
     SetWallClock},
    {"--size", "WxH", "the window's size in pixels (default 540x960; not headless)", SetSize},
    {"--screenshot", "FRAME=PATH",
     "write a PNG of the window after that frame (repeatable; not headless)",
     AddScreenshot},
    // ---- headless play-through (test driver) ----
    {"--input-script", "FILE",
     "play the game from a script of conditions and actions (a window runs at the fixed step)",
     [](HostOptions& o, const std::string& v, std::string& e) {
         return SetPath(o.inputScript, "--input-script", v, e);
     }},
    {"--monkey", "N", "N seconds of seeded random input (headless only)", SetMonkey},
    {"--report", "FILE", "write what happened as one JSON object per line",
     [](HostOptions& o, const std::string& v, std::string& e) {
         return SetPath(o.reportFile, "--report", v, e);
     }},
    {"--help", "", "print this help",
     [](HostOptions& o, const std::string&, std::string&) { return o.help = true; }},
};

// Names must match in full, so "--frames=10" is unknown: a value has to be the next word. "-h" is
// the one short form, mapped here and so not listed by Usage().
const OptionSpec* FindOption(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const OptionSpec& spec : kOptions)
        if (spec.name == name) return &spec;
    return nullptr;
}

}  // namespace

// The span points at a static array and stays valid for the whole run.
std::span<const OptionSpec> OptionTable() {
    return kOptions;
}

std::string Quoted(std::string_view text, size_t most) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "'";
    size_t shown = 0;
    for (; shown < text.size() && shown < most; ++shown) {
        // Made unsigned before the comparisons and shifts: a plain char may be negative for bytes
        // from 0x80 up and would then index outside kHex. Byte 0xc3 becomes \xc3, from 0xc3 >> 4 =
        // 12 and 0xc3 & 15 = 3.
        const auto c = static_cast<unsigned char>(text[shown]);
        // Escaped so that the closing quote stays recognisable and a literal \x in the text cannot
        // be taken for an escaped byte.
        if (c == '\\' || c == '\'') {
            out.append(1, '\\').append(1, static_cast<char>(c));
        } else if (c < 0x20 || c >= 0x7f) {
            out.append("\\x").append(1, kHex[c >> 4]).append(1, kHex[c & 15]);
        } else {
            out.append(1, static_cast<char>(c));
        }
    }
    out.append(1, '\'');
    // `most` counts bytes of the input, not of the escaped output. With the default of 60, a
    // 60-byte text is shown whole without this note and a 61-byte one gets "... (61 bytes)".
    if (shown < text.size())
        out.append("... (" + std::to_string(text.size()) + " bytes)");
    return out;
}

std::string Usage(std::string_view program) {
    std::string out = "usage: " + std::string(program) + " [options]\n";
    for (const OptionSpec& spec : kOptions) {
        size_t lineStart = out.size();
        out.append("  ").append(spec.name);
        if (!spec.value.empty()) out.append(1, ' ').append(spec.value);
        size_t width = out.size() - lineStart;
        // Help starts at column 28, with at least two spaces before it: "  --frames N" is 12 wide
        // and gets 16 spaces, while a row of 26 or more gets 2.
        out.append(width < 26 ? 28 - width : 2, ' ');
        out.append(spec.help).append(1, '\n');
    }
    out.append(
        "exit status: 0 when the run ended, 1 when the game could not start, a save failed or a "
        "script's step could not be done, 2 for a bad option or a malformed script\n");
    return out;
}

std::optional<HostOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    HostOptions o;
    // Needed because width and height have defaults, so their values cannot tell whether --size
    // was given.
    bool sizeGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const OptionSpec* spec = FindOption(a);
        if (spec == nullptr) {
            error = "unknown option " + Quoted(a);
            return std::nullopt;
        }
        std::string value;
        if (!spec->value.empty()) {
            if (i + 1 >= args.size()) {
                error = std::string(spec->name) + " needs a value (" + std::string(spec->value) + ")";
                return std::nullopt;
            }
            // The next word is taken whatever it looks like, so "--frames -5" reaches SetFrames()
            // and is refused there with its own message. Advancing `i` keeps the value from being
            // read as an option.
            value = args[++i];
        }
        // Options apply in order: a repeated one overwrites the earlier value, except --set and
        // --screenshot, which append.
        if (!spec->apply(o, value, error)) return std::nullopt;
        if (spec->name == "--size") sizeGiven = true;
    }
    // What only one of the two modes does is refused in the other, rather than ignored.
    if (o.headless && (!o.screenshots.empty() || sizeGiven)) {
        error = std::string(!o.screenshots.empty() ? "--screenshot" : "--size") +
                " draws the window: it does not go with --headless";
        return std::nullopt;
    }
    // Tested after the loop, like the check above, so the order of the options does not matter.
    // Any value from 0 up means --monkey was given.
    if (!o.headless && o.monkeySeconds >= 0) {
        error = "--monkey plays the headless game only: add --headless";
        return std::nullopt;
    }
    return o;
}

std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty counts as unset, otherwise the folder would become a path
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "cityrunner";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "cityrunner";
    return std::filesystem::temp_directory_path() / "cityrunner";
}

int64_t HeadlessFrameCount(const HostOptions& o) {
    if (o.frames >= 0) return o.frames;
    // Rounded, not truncated, because 1/60 has no exact binary form and a quotient just under a
    // whole number would lose a frame. 2.5 seconds gives 150 frames.
    if (o.seconds >= 0) return static_cast<int64_t>(std::llround(o.seconds / kFixedStep));
    return 60;  // one second when nothing is said
}

std::optional<WallClockStart> ParseIsoDateTime(std::string_view text) {
    using namespace std::chrono;
    size_t at = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!Digits(text, at, 4, y) || !Expect(text, at, '-') || !Digits(text, at, 2, mo) ||
        !Expect(text, at, '-') || !Digits(text, at, 2, d))
        return std::nullopt;
    // Digits() only proves that these are digits; ok() refuses month 13 or 2026-02-29. This has to
    // come before the conversion to sys_days below, which relies on a real date.
    year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    if (!date.ok()) return std::nullopt;
    microseconds fraction{0};
    if (at < text.size() && (text[at] == 'T' || text[at] == 't' || text[at] == ' ')) {
        ++at;
        if (!Digits(text, at, 2, h) || !Expect(text, at, ':') || !Digits(text, at, 2, mi))
            return std::nullopt;
        if (at < text.size() && text[at] == ':') {
            ++at;
            if (!Digits(text, at, 2, s)) return std::nullopt;
            if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
                ++at;
                size_t first = at;
                // Weight of the first decimal in microseconds: ".250" adds 2 * 100000 + 5 * 10000
                // = 250000. After six digits the scale reaches 0, so further digits are read but
                // add nothing.
                int64_t scale = 100000;
                while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                    fraction += microseconds((text[at] - '0') * scale);
                    scale /= 10;
                    ++at;
                }
                if (at == first) return std::nullopt;
            }
        }
        // Two digits can reach 99, so the ranges are checked here. A leap second written as 60 is
        // refused.
        if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    }
    seconds offset{0};
    if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int sign = text[at] == '-' ? -1 : 1;
        ++at;
        int oh = 0, om = 0;
        if (!Digits(text, at, 2, oh)) return std::nullopt;
        if (at < text.size() && text[at] == ':') ++at;
        if (at < text.size() && !Digits(text, at, 2, om)) return std::nullopt;
        if (oh > 18 || om > 59) return std::nullopt;
        // The sign covers hours and minutes together: "-0530" is -(5 * 3600 + 30 * 60) = -19800
        // seconds. With "+02:00", 09:30 local time becomes 07:30 UTC below.
        offset = seconds(sign * (oh * 3600 + om * 60));
    }
    // Anything left over, such as text after the zone, refuses the whole value.
    if (at != text.size()) return std::nullopt;
    // The text is the local time in that zone: UTC is the local time less the offset.
    auto local = sys_days(date) + hours(h) + minutes(mi) + seconds(s) + fraction;
    // The device clock counts nanoseconds in 64 bits (about the years 1678 to 2262): a moment
    // beyond them would wrap, so it is refused.
    const auto utc = local - offset;
    using Micros = decltype(utc);
    // Compared in microseconds, where each four-digit year fits. Converting `utc` to the clock's
    // finer unit first could overflow before the test was made.
    if (utc < time_point_cast<Micros::duration>(system_clock::time_point::min()) ||
        utc > time_point_cast<Micros::duration>(system_clock::time_point::max()))
        return std::nullopt;
    WallClockStart start;
    start.utc = time_point_cast<system_clock::duration>(utc);
    start.offset = offset;
    return start;
}

std::optional<HostOptions> OptionsFromCommandLine(int argc, char** argv, int& exitCode) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string program =
        argc > 0 && argv[0] != nullptr && *argv[0] != '\0'
            ? std::filesystem::path(argv[0]).filename().string()
            : std::string("runner");
    std::string error;
    auto options = ParseOptions(args, error);
    // Reached before the help switch is looked at, so a bad option next to --help gives the error
    // and code 2, not the usage text.
    if (!options) {
        std::fprintf(stderr, "%s: %s (see %s --help)\n", program.c_str(), error.c_str(),
                     program.c_str());
        exitCode = 2;
        return std::nullopt;
    }
    if (options->help) {
        std::printf("%s", Usage(program).c_str());
        exitCode = 0;
        return std::nullopt;
    }
    // `exitCode` is left untouched here; it has a meaning only when nullopt is returned.
    return options;
}

}  // namespace host
