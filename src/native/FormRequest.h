// The request step routine shared by the game's HTTP request hosts: a URL-encoded form post (a
// multipart one when bytes go with it), or a plain get when the form is empty, whose reply text
// goes to a callback.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
// The same, with `binaryData` (when given) sent after the fields as the file part
// BinaryDataPart() of a multipart form. Bytes go only with fields: when the form is left empty
// the request is a plain get and the bytes are not sent.
engine::Routine FormRequest(std::string url, engine::HttpForm form,
                            std::optional<std::vector<uint8_t>> binaryData, ReplyCallback callback);
// The file part the bytes travel in: named "file", file name "binaryData", content type
// "application/octet-stream".
engine::HttpFilePart BinaryDataPart(std::vector<uint8_t> bytes);

// The form without its empty-key fields.
engine::HttpForm WithoutEmptyKeys(const engine::HttpForm& form);

// `url` followed by "?" and the fields as key=value pairs joined by "&", keys and values
// URL-encoded; `url` alone when there are no fields.
std::string WithQuery(std::string url, const engine::HttpForm& query);

// How a reply is written to the log: its size, never its content, which may carry ids, names
// and addresses of players.
std::string ReplySummary(const std::optional<std::string>& reply);

}  // namespace native
