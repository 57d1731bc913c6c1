// What a run's settings and command line may hold: a --settings file laid over the game's own
// settings, a --set value, the command line's options and the --wall-clock date. The first byte
// picks the reader, the rest is its text (the command line's arguments separated by NUL bytes).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "host/HostOptions.h"
#include "host/SettingRules.h"

namespace {

// Parsed on the first call and shared by reference afterwards, so callers copy it before changing
// anything. A file that does not parse to an object ends the process, since no check could run
// without the base.
const engine::Json& GameSettings() {
    static const engine::Json base = [] {
        std::ifstream in(fuzz::RepoResources() / "settings.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto json = engine::ParseJson(text, "settings.json");
        if (!json || !json->is_object()) abort();
        return *json;
    }();
    return base;
}

// Splits at each NUL and keeps empty arguments: "a", NUL, "b" gives two, and "a", NUL gives "a"
// and an empty one, because the loop also runs when start equals the size. An empty text gives one
// empty argument.
std::vector<std::string> Arguments(const std::string& text) {
    std::vector<std::string> args;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\0', start);
        if (end == std::string::npos) end = text.size();
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser makes the call run once, on the first input.
    static const bool quiet = (fuzz::QuietProcess(), true);
    (void)quiet;
    fuzz::Input in(data, size);
    const size_t reader = in.Pick(4);
    const std::string text = in.Rest();
    switch (reader) {
        case 0:
            if (auto layer = engine::ParseJson(text, "fuzz")) {
                const std::string why = host::CheckSettingsLayer(GameSettings(), *layer, "fuzz");
                // Only a layer without complaint is merged, and it must be an object because the
                // loop reads its keys.
                if (why.empty() && layer->is_object()) {
                    engine::Json merged = GameSettings();
                    for (auto it = layer->begin(); it != layer->end(); ++it)
                        merged[it.key()] = it.value();
                    host::CheckSettingRanges(merged);
                }
            }
            break;
        case 1: {
            std::string error;
            auto value = host::SettingFromText(GameSettings(), text, error);
            // A refusal without a message breaks the contract, and the trap turns that into a
            // crash the fuzzer reports.
            if (!value && error.empty()) __builtin_trap();  // a refusal says why
            if (value) {
                engine::Json merged = GameSettings();
                // The key ends at the first equals sign, so "a=b=c" sets "a".
                const std::string key = text.substr(0, text.find('='));
                merged[key] = *value;
                host::CheckSettingRanges(merged);
            }
            break;
        }
        case 2: {
            std::vector<std::string> args = Arguments(text);
            std::string error;
            auto options = host::ParseOptions(args, error);
            if (!options && error.empty()) __builtin_trap();
            if (options) host::HeadlessFrameCount(*options);
            host::Quoted(text);
            break;
        }
        default:
            host::ParseIsoDateTime(text);
            break;
    }
    return 0;
}
