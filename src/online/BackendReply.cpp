/*
 * Turns reply text into checked values, with an empty optional for whatever does not fit.
 * ReadSuccess builds on ReadEnvelope, which parses the text and lets StatusOf bound the status;
 * PeekStatus makes the same checks without logging. TextOf and IntOf convert single JSON values,
 * and ReadServerSeconds handles the one reply that is plain text, sharing DecimalOf with IntOf.
 * Nothing here keeps state between calls.
 */
#include "online/BackendReply.h"

#include <cctype>

#include "core/GlobalInit.h"

namespace online {

namespace {

constexpr int64_t kLargestStatus = 999'999'999;

void Refuse(std::string_view what, std::string_view why) {
    GlobalInit::LogError(std::string(what) + ": " + std::string(why) + "; treated as no answer");
}

// No reply at all is the ordinary offline case (no address, no network): not an error.
void NoAnswer(std::string_view what) {
    GlobalInit::Log(std::string(what) + ": no reply");
}

std::optional<engine::Json> ParseQuietly(std::string_view text) {
    // Without exceptions; the parser's own message would quote the reply.
    engine::Json json = engine::Json::parse(text.begin(), text.end(), nullptr, false);
    // With exceptions off, a failed parse yields a discarded value instead of a throw, so it has
    // to be tested before use.
    if (json.is_discarded()) return std::nullopt;
    return json;
}

std::optional<int64_t> StatusOf(const engine::Json& object) {
    auto it = object.find("status");
    if (it == object.end()) return std::nullopt;
    if (it->is_number_integer()) {
        // The parser stores non-negative integers as unsigned. One too large for int64_t would
        // turn negative in a plain cast: 18446744073709551615 would become -1 and pass as a
        // status. Such values become kLargestStatus + 1 instead, which the range check below
        // rejects.
        const int64_t v = it->is_number_unsigned()
                              ? (it->get<uint64_t>() > static_cast<uint64_t>(kLargestStatus)
                                     ? kLargestStatus + 1
                                     : static_cast<int64_t>(it->get<uint64_t>()))
                              : it->get<int64_t>();
        if (v < -kLargestStatus || v > kLargestStatus) return std::nullopt;
        return v;
    }
    return std::nullopt;
}

// An optional "-" and 1 to maxDigits digits, nothing else.
std::optional<int64_t> DecimalOf(std::string_view s, size_t maxDigits) {
    bool negative = false;
    if (!s.empty() && s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    // The length is checked before the loop, so v cannot overflow: the callers pass 9 and 12
    // digits, far below the limit of int64_t. A lone "-" is empty by now and is refused; "-007"
    // gives -7 and "+5" fails on its first character.
    if (s.empty() || s.size() > maxDigits) return std::nullopt;
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return negative ? -v : v;
}

}  // namespace

std::optional<Envelope> ReadEnvelope(const std::optional<std::string>& reply,
                                     std::string_view what) {
    if (!reply || reply->empty()) {
        NoAnswer(what);
        return std::nullopt;
    }
    std::optional<engine::Json> json = ParseQuietly(*reply);
    if (!json) {
        Refuse(what, "the reply is not JSON (" + std::to_string(reply->size()) + " bytes)");
        return std::nullopt;
    }
    if (!json->is_object()) {
        Refuse(what, "the reply is not a JSON object");
        return std::nullopt;
    }
    // A missing status is told apart from an unusable one only for the log; StatusOf returns
    // nullopt for both.
    if (json->find("status") == json->end()) {
        Refuse(what, "the reply has no status");
        return std::nullopt;
    }
    std::optional<int64_t> status = StatusOf(*json);
    if (!status) {
        Refuse(what, "the reply's status is not a small integer");
        return std::nullopt;
    }
    Envelope envelope;
    envelope.status = *status;
    // A "data" member that is JSON null still fills the optional, so callers must check the type
    // as well as the presence.
    if (auto it = json->find("data"); it != json->end()) envelope.data = std::move(*it);
    return envelope;
}

std::optional<Envelope> ReadSuccess(const std::optional<std::string>& reply, std::string_view what,
                                    int64_t success) {
    std::optional<Envelope> envelope = ReadEnvelope(reply, what);
    // ReadEnvelope has already logged its own failures, so only a wrong status is logged here and
    // one bad reply gives one line.
    if (envelope && envelope->status != success) {
        Refuse(what, "the reply's status is " + std::to_string(envelope->status));
        return std::nullopt;
    }
    return envelope;
}

std::optional<int64_t> PeekStatus(const std::optional<std::string>& reply) {
    if (!reply || reply->empty()) return std::nullopt;
    std::optional<engine::Json> json = ParseQuietly(*reply);
    if (!json || !json->is_object()) return std::nullopt;
    return StatusOf(*json);
}

std::optional<std::string> TextOf(const engine::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Unsigned has to be tested first: is_number_integer is true for unsigned values too, and
    // reading a very large one as int64_t would print a negative number.
    if (value.is_number_unsigned()) return std::to_string(value.get<uint64_t>());
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    return std::nullopt;
}

std::optional<int> IntOf(const engine::Json& value) {
    std::optional<int64_t> v;
    if (value.is_number_unsigned()) {
        // Compared while still unsigned, so a huge value leaves v empty instead of wrapping into
        // the allowed range.
        if (value.get<uint64_t>() <= 999'999'999u) v = static_cast<int64_t>(value.get<uint64_t>());
    } else if (value.is_number_integer()) {
        v = value.get<int64_t>();
    } else if (value.is_string()) {
        v = DecimalOf(value.get<std::string>(), 9);
    }
    // Nine digits fit a 32-bit int, so the cast below loses nothing. The string "-12" gives -12,
    // while 12.5, true and "" give nullopt.
    if (!v || *v < -999'999'999 || *v > 999'999'999) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<int64_t> ReadServerSeconds(const std::optional<std::string>& reply) {
    if (!reply || reply->empty()) {
        NoAnswer("server time");
        return std::nullopt;
    }
    std::string_view s = *reply;
    // The cast keeps bytes above 127 from reaching isspace as negative values, for which its
    // behaviour is undefined. Only the ends are trimmed: " 1700000000 " reads as 1700000000, but a
    // blank between digits is refused by DecimalOf.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    std::optional<int64_t> v = DecimalOf(s, 12);
    if (!v) Refuse("server time", "the reply is not a whole number of seconds");
    return v;
}

}  // namespace online
