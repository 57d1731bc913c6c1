// Reading the back end's replies, which are outside input: the envelope {"status": n, "data": ...}
// and the plain-number server time. Every failure is one error-log line naming what was read and
// why (never the reply's text, which carries player ids), and then counts as no answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Json.h"

namespace online {

struct Envelope {
    int64_t status = 0;
    std::optional<engine::Json> data;  // absent when the reply has no "data"
};

// The reply as an envelope: not empty, a JSON object, "status" an integer of at most nine
// digits. nullopt (logged under `what`) otherwise.
std::optional<Envelope> ReadEnvelope(const std::optional<std::string>& reply,
                                     std::string_view what);
// The envelope when its status is `success` (1, or 200 for redeem codes); nullopt otherwise
// (a wrong status is logged too).
std::optional<Envelope> ReadSuccess(const std::optional<std::string>& reply, std::string_view what,
                                    int64_t success = 1);
// The envelope status of a reply for the request report, quietly; nullopt when it has none.
std::optional<int64_t> PeekStatus(const std::optional<std::string>& reply);

// A JSON value read as text: a string as it is, an integer in decimal; nullopt for anything
// else (objects, arrays, booleans, fractions, null).
std::optional<std::string> TextOf(const engine::Json& value);
// A JSON value read as a 32-bit integer: an integer in range, or a string of an optional "-" and
// at most nine digits; nullopt otherwise.
std::optional<int> IntOf(const engine::Json& value);

// The server time reply: whole seconds since 1970 as decimal text, 1 to 12 digits after an
// optional sign and surrounding blanks; nullopt (logged) for anything else.
std::optional<int64_t> ReadServerSeconds(const std::optional<std::string>& reply);

}  // namespace online
