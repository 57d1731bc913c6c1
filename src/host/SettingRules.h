// What a run's settings may hold. The game's own settings (resources/settings.json) name every
// key there is and give each its type: a --settings file or a --set may change a value but not
// add a key (a key the game does not know is a typo) nor change its type (a bool stays a bool).
// A few values have an obvious range (a time-out above zero, a delay not below zero): the table
// of SettingRanges() holds them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/Json.h"

namespace host {

struct SettingRange {
    std::string_view key;
    double least;       // the smallest value allowed
    bool leastAllowed;  // false: the value must be above `least`
};
std::span<const SettingRange> SettingRanges();

// Checks `layer`'s keys and types against `base` (the game's own settings); `source` names the
// layer in the message ("the settings in my.json"). Empty when it fits, else the reason.
std::string CheckSettingsLayer(const engine::Json& base, const engine::Json& layer,
                               std::string_view source);
// The value of "key=value" for a key of `base`, read as that key's type: the text as it is for a
// string, true/false for a bool, a number for a number. Nullopt with the reason in `error` for an
// unknown key or a value of another type.
std::optional<engine::Json> SettingFromText(const engine::Json& base, std::string_view keyEqualsValue,
                                            std::string& error);
// Checks every value of SettingRanges() in `values`; empty when all fit, else the reason.
std::string CheckSettingRanges(const engine::Json& values);

}  // namespace host
