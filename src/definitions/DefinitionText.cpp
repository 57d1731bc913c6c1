/*
 * Reads a table asset in two stages, text first and then JSON; the stage that fails logs the
 * asset's path with its reason and the caller gets nullopt.
 */
#include "definitions/DefinitionText.h"

#include "core/GlobalInit.h"
#include "engine/Resources.h"

namespace definitions {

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
    // LoadTableText has already logged why there is no text, so this step adds no second message.
    if (!text) return std::nullopt;
    auto j = engine::ParseJson(*text, path);
    if (!j) LogTableError(path, "the asset is not valid JSON");
    return j;
}

}  // namespace definitions
