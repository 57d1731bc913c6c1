#include "engine/Json.h"

#include <exception>
#include <string>

#include "engine/Log.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text, std::string_view what) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        Debug::LogError(std::string(what) + ": " + e.what());
    } catch (const std::exception& e) {
        // Out of memory on a huge document, say; still not allowed to escape.
        Debug::LogError(std::string(what) + ": " + e.what());
    }
    return std::nullopt;
}

}  // namespace engine
