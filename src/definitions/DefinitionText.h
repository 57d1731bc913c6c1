// Helpers shared by the definition-table loaders. The tables are text assets whose top level is
// keyed by enumeration member names and whose values are JSON strings holding one record's JSON
// text; nested record lists are arrays of such strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/Reflect.h"

namespace definitions {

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

// Maps record text (the text of one JSON object) onto `out` by field name; unknown keys are
// ignored, absent keys keep their values. False with `error` set when the text is no object.
template <engine::Reflected T>
bool MapRecordText(std::string_view text, T& out, std::string_view what, std::string& error) {
    auto j = engine::ParseJson(text, what);
    if (!j || !j->is_object()) {
        error = std::string(what) + ": the record text is not a JSON object";
        return false;
    }
    engine::LoadContext ctx;
    ctx.what = std::string(what);
    if (!engine::ReadFields(out, *j, ctx)) {
        error = std::string(what) + ": a field has the wrong kind of value";
        return false;
    }
    return true;
}

// The same for a record given either as its text (a JSON string) or as an object.
template <engine::Reflected T>
bool MapRecordValue(const engine::Json& value, T& out, std::string_view what, std::string& error) {
    if (value.is_string()) return MapRecordText(value.get<std::string>(), out, what, error);
    if (value.is_object()) {
        engine::LoadContext ctx;
        ctx.what = std::string(what);
        if (engine::ReadFields(out, value, ctx)) return true;
        error = std::string(what) + ": a field has the wrong kind of value";
        return false;
    }
    error = std::string(what) + ": the value is not a record text";
    return false;
}

}  // namespace definitions
