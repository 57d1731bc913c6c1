// JSON for the engine and the game: nlohmann::json under a short name, and a parse that logs
// instead of throwing.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

using Json = nlohmann::json;

// Parses `text`; on malformed input logs "<what>: <parser message>" as an error and returns
// nullopt. `what` names the text for the log line, e.g. a file name. Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string_view what);

}  // namespace engine
