// The game's settings: one flat JSON object (resources/settings.json), with overrides from the
// command line as "key=value". Getters never fail: a missing key gives the default, a value of
// the wrong type gives the default and a warning.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Json.h"

namespace engine::Settings {

// Replaces all values with the object in `file`. A missing, malformed or non-object file, or one
// beyond the settings' read limit (Files::FileKind::Settings), is logged and leaves the values as
// they were; returns false then.
bool LoadFile(const std::filesystem::path& file);
// Lays the object in `file` over the values: each of its keys replaces or adds that value, the
// others stay. A missing, malformed or non-object file is logged and changes nothing; false then.
bool MergeFile(const std::filesystem::path& file);
// Replaces all values with `object`; a non-object is logged and ignored.
void LoadJson(const Json& object);
// Sets one value from "key=value". The value becomes a number or a bool if it reads as one in
// JSON, else the text as a string. False (and logged) without '=' or with an empty key.
bool Override(std::string_view keyEqualsValue);
void Set(std::string_view key, Json value);
// The key of "key=value" (trimmed), empty when there is none.
std::string KeyOf(std::string_view keyEqualsValue);

bool Has(std::string_view key);
// A copy of every value, as one object.
Json Snapshot();
// True when the key is missing, null or an empty (or all-blank) string.
// A number that changes whenever any setting does: a reader can keep what it parsed until then.
uint64_t Generation();
bool IsMissingOrEmpty(std::string_view key);
std::string GetString(std::string_view key, std::string_view def = "");
// An integral number; a float with no fractional part counts.
int64_t GetInt(std::string_view key, int64_t def = 0);
double GetDouble(std::string_view key, double def = 0);
// A bool, the numbers 0 and 1, or the strings "true"/"1" and "false"/"0".
bool GetBool(std::string_view key, bool def = false);

void Clear();

}  // namespace engine::Settings
