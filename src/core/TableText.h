// Reading the game's text-asset tables: the asset's text or JSON with every failure logged by
// path, and a member reader for tables whose top level is an object keyed by enumeration member
// names. The profile and definition tables share these.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

namespace core {

// Logs a load failure of the table at `path` through the game log, naming the path.
void LogTableError(std::string_view path, std::string_view message);

// The asset's text; nullopt (logged with its path) when the asset is missing or empty.
std::optional<std::string> LoadTableText(std::string_view path);

// The asset parsed as JSON; nullopt (logged with its path) when missing, empty or malformed.
std::optional<engine::Json> LoadTableJson(std::string_view path);

// A table whose top level is an object keyed by member names, with its members in document
// order and a key listed twice kept twice (a plain JSON object would sort the keys and keep only
// the last of two), so that the loaders keep the file's order and can refuse duplicates.
struct TableMember {
    std::string key;
    engine::Json value;
};
struct TableDocument {
    bool isObject = false;  // false: the top level is some other kind of value
    std::vector<TableMember> members;
};
// Nullopt (logged with its path) when the asset is missing, empty or malformed.
std::optional<TableDocument> LoadTableMembers(std::string_view path);

}  // namespace core
