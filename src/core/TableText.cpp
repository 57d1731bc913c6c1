/*
 * Loads text assets and parses them as JSON in layers. Both JSON readers get their text from
 * LoadTableText, which has already logged a missing or empty asset, so they pass its nullopt on
 * without logging again. A parse failure is logged by the reader that met it.
 */
#include "core/TableText.h"

#include <exception>

#include "core/GlobalInit.h"
#include "engine/Resources.h"

namespace core {

void LogTableError(std::string_view path, std::string_view message) {
    GlobalInit::LogError("definition table " + std::string(path) + ": " + std::string(message));
}

std::optional<std::string> LoadTableText(std::string_view path) {
    if (!engine::Resources::Exists(path)) {
        LogTableError(path, "the asset is missing");
        return std::nullopt;
    }
    auto text = engine::Resources::LoadText(path);
    if (!text || text->empty()) {
        LogTableError(path, "the asset is empty");
        return std::nullopt;
    }
    return text;
}

std::optional<engine::Json> LoadTableJson(std::string_view path) {
    auto text = LoadTableText(path);
    if (!text) return std::nullopt;
    auto j = engine::ParseJson(*text, path);
    if (!j) LogTableError(path, "the asset is not valid JSON");
    return j;
}

std::optional<TableDocument> LoadTableMembers(std::string_view path) {
    auto text = LoadTableText(path);
    if (!text) return std::nullopt;
    using Event = engine::Json::parse_event_t;
    TableDocument doc;
    bool first = true;
    // Depth 0 is the top level; its members' keys, plain values and the ends of their nested
    // values arrive at depth 1.
    auto collect = [&](int depth, Event event, engine::Json& parsed) {
        // The first event the parser reports belongs to the top-level value, so it alone settles
        // whether the document is an object.
        if (first) {
            doc.isObject = event == Event::object_start;
            first = false;
        }
        // Returning true keeps the parsed piece, so nested values are complete when their end
        // event arrives.
        if (!doc.isObject || depth != 1) return true;
        if (event == Event::key) {
            // The null is a placeholder until the value arrives. For {"A":1,"A":[2]} the key
            // events add two entries, filled with 1 and then [2].
            doc.members.push_back({parsed.get<std::string>(), nullptr});
        } else if ((event == Event::value || event == Event::object_end ||
                    event == Event::array_end) &&
                   !doc.members.empty()) {
            doc.members.back().value = parsed;
        }
        return true;
    };
    try {
        // Only the callback's results matter; the parsed whole is dropped.
        [[maybe_unused]] engine::Json whole =
            engine::Json::parse(text->begin(), text->end(), collect);
    } catch (const std::exception& e) {
        LogTableError(path, std::string("the asset is not valid JSON: ") + e.what());
        return std::nullopt;
    }
    return doc;
}

}  // namespace core
