/*
 * Translates between layer names and layer numbers, where a number is simply a name's position in
 * a list. Both lookups ask CurrentNames for that list, which is rebuilt from the setting on every
 * call, so nothing is cached here and no lookup depends on an earlier one. The list may hold fewer
 * than kLayerCount names.
 */
#include "engine/LayerMask.h"

#include <array>
#include <vector>

#include "engine/Settings.h"

namespace engine::LayerMask {
namespace {

// The project's layers when no setting replaces them: the engine's built-in ones first, the
// game's from 8 on.
constexpr std::array<std::string_view, kLayerCount> kDefaultNames = {"Default",
                                                                     "TransparentFX",
                                                                     "Ignore Raycast",
                                                                     "",
                                                                     "Water",
                                                                     "UI",
                                                                     "",
                                                                     "",
                                                                     "HitBounceOnly",
                                                                     "KeepOnHelmet",
                                                                     "3DGUI",
                                                                     "CELEBRATION",
                                                                     "2DGUI",
                                                                     "Character",
                                                                     "LoadScreenLayer",
                                                                     "PopupUI"};

std::vector<std::string> CurrentNames() {
    std::string setting = Settings::GetString("layers");
    std::vector<std::string> names;
    if (setting.empty()) {
        names.assign(kDefaultNames.begin(), kDefaultNames.end());
        return names;
    }
    size_t start = 0;
    // Stops at kLayerCount, so names past the 32nd are dropped. "Default,,Water" gives "Default",
    // "" and "Water", which puts Water at 2; spaces around a comma stay in the name.
    while (names.size() < static_cast<size_t>(kLayerCount)) {
        size_t comma = setting.find(',', start);
        names.push_back(
            setting.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return names;
}

}  // namespace

int NameToLayer(std::string_view name) {
    // Unused slots hold an empty name, so without this test "" would match the first of them (3 in
    // the built-in table).
    if (name.empty()) return -1;
    std::vector<std::string> names = CurrentNames();
    // Exact, case-sensitive match; of duplicate names the lowest number wins.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    std::vector<std::string> names = CurrentNames();
    // A short setting leaves the higher numbers without an entry, hence the size check.
    return static_cast<size_t>(layer) < names.size() ? names[static_cast<size_t>(layer)]
                                                     : std::string();
}

}  // namespace engine::LayerMask
