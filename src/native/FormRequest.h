// The request step routine shared by the game's HTTP request hosts: a URL-encoded form post,
// or a plain get when the form is empty, whose reply text goes to a callback.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Http.h"
#include "engine/Routine.h"

namespace native {

// Receives the reply text, or nothing when the transfer failed.
using ReplyCallback = std::function<void(const std::optional<std::string>&)>;

// Posts `form` to `url` (fields with an empty key left out; a form left empty sends a plain
// get) and, when done, calls `callback` (if any) with the reply text when the transfer reported
// no error, else with nothing. No retry; a request that gets no answer ends with the HTTP
// time-out.
engine::Routine FormRequest(std::string url, engine::HttpForm form, ReplyCallback callback);

// The form without its empty-key fields.
engine::HttpForm WithoutEmptyKeys(const engine::HttpForm& form);

// `url` followed by "?" and the fields as key=value pairs joined by "&", keys and values
// URL-encoded; `url` alone when there are no fields.
std::string WithQuery(std::string url, const engine::HttpForm& query);

// How a reply is written to the log: its size, never its content, which may carry ids, names
// and addresses of players.
std::string ReplySummary(const std::optional<std::string>& reply);

}  // namespace native
