// The resource folder: text assets and JSON templates by resource path ("Text/language",
// "Characters/character"), as the game's editor-made data is kept.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Json.h"

namespace engine::Resources {

// The folder resource paths start from; "resources" unless set.
void SetRoot(const std::filesystem::path& root);
const std::filesystem::path& Root();

// The file behind a resource path: "<root>/<path>" with ".json", ".txt" or ".bytes" added, or as
// given. Paths that leave the folder ("..", absolute) find nothing.
std::optional<std::filesystem::path> Locate(std::string_view path);
// Whether Locate finds a file; allocates nothing (for paths within the system's path length).
bool Exists(std::string_view path);

// A text asset; nullopt (logged) when missing.
std::optional<std::string> LoadText(std::string_view path);
// A text asset parsed as JSON; nullopt (logged) when missing or malformed.
std::optional<Json> LoadJson(std::string_view path);
// An object template, parsed once and kept; nullptr (logged) when missing or malformed.
const Json* LoadTemplate(std::string_view path);
void ClearCache();

}  // namespace engine::Resources
