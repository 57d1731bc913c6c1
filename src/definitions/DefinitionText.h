// Helpers shared by the definition-table loaders. The tables are text assets whose top level is
// keyed by enumeration member names and whose values are JSON strings holding one record's JSON
// text; nested record lists are arrays of such strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GlobalInit.h"
#include "core/TableText.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Reflect.h"

namespace definitions {

// The asset readers and the member reader live with the core services, so that the profile's
// tables read the same way; the definition loaders use them under these names.
using core::LoadTableJson;
using core::LoadTableMembers;
using core::LoadTableText;
using core::LogTableError;
using core::TableDocument;
using core::TableMember;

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

// Writes an edited table for its author to "Resources/Text/<file>" under the data folder,
// atomically; a failure is logged (naming `owner`) and leaves any old file as it was.
inline bool WriteAuthoringTable(std::string_view owner, std::string_view file,
                                std::string_view text) {
    const std::filesystem::path& data = engine::Files::PersistentDataPath();
    if (data.empty()) {
        GlobalInit::LogError(std::string(owner) + ": no data folder to write " +
                             std::string(file) + " to");
        return false;
    }
    const std::filesystem::path folder = data / "Resources" / "Text";
    if (!engine::Files::CreateFolder(folder)) {
        GlobalInit::LogError(std::string(owner) + ": cannot create " + folder.string());
        return false;
    }
    if (engine::Files::WriteText(folder / file, text)) return true;
    GlobalInit::LogError(std::string(owner) + ": could not write " + (folder / file).string());
    return false;
}

}  // namespace definitions
