/*
 * Turns numbers, booleans, lists and maps into separator-joined text and back. Writers append to a
 * caller's string, and the convert forms wrap them with a fresh one. Readers split the text first
 * and then parse the parts, through one shared integer parser that reports failure as nullopt.
 * Nothing is escaped, so a separator inside a key or value changes how the text reads back.
 */
#include "profile/GlobalsCodecs.h"

#include <charconv>

#include "core/StringUtility.h"

namespace {

std::string_view TrimSpace(std::string_view t) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!t.empty() && space(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && space(t.back()))
        t.remove_suffix(1);
    return t;
}

// from_chars takes a minus but no plus and no white space, so both are handled here first. " +12 "
// gives 12.
template <class Int>
std::optional<Int> ParseInteger(std::string_view text) {
    text = TrimSpace(text);
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    // Refuses empty text, a lone "+", "++5" and "+-5"; without the last test the minus after a
    // plus would be accepted.
    if (text.empty() || text.front() == '+' || (plus && text.front() == '-')) return std::nullopt;
    Int value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used: "12a" fails on the leftover letter, and a number too large for
    // Int fails on the error code.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> GlobalsCodecs::ParseInt(std::string_view text) {
    return ParseInteger<int>(text);
}

std::optional<int64_t> GlobalsCodecs::ParseLong(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

std::optional<bool> GlobalsCodecs::ParseBool(std::string_view text) {
    text = TrimSpace(text);
    if (engine::EqualsIgnoreCase(text, "true")) return true;
    if (engine::EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

std::vector<std::string_view> GlobalsCodecs::Split(std::string_view text, char separator) {
    return StringUtility::Split(text, std::string_view(&separator, 1));
}

void GlobalsCodecs::AppendInt(std::string& out, int64_t value) {
    // The longest 64-bit value, with its minus sign, takes 20 characters, so 24 are enough.
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, ec == std::errc() ? end : digits);
}

void GlobalsCodecs::appendStringStringDictionary(std::string& out,
                                                 const std::map<std::string, std::string>& map) {
    bool first = true;
    for (const auto& [key, value] : map) {
        if (!first) out += ',';
        first = false;
        out += key;
        out += ',';
        out += value;
    }
}

std::string GlobalsCodecs::convertStringStringDictionaryToString(
    const std::map<std::string, std::string>& map) {
    std::string s;
    appendStringStringDictionary(s, map);
    return s;
}

std::map<std::string, std::string> GlobalsCodecs::convertStringToStringStringDictionary(
    std::string_view text) {
    std::map<std::string, std::string> map;
    if (text.empty()) return map;
    const auto parts = Split(text, ',');
    // Takes the parts in pairs and drops an odd last one: "a,1,b" gives only a=1. A key listed
    // twice keeps its later value.
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        map[std::string(parts[i])] = std::string(parts[i + 1]);
    return map;
}

void GlobalsCodecs::appendAllInt(std::string& out, const std::vector<int>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        AppendInt(out, values[i]);
    }
}

std::string GlobalsCodecs::convertAllIntToString(const std::vector<int>& values) {
    std::string s;
    appendAllInt(s, values);
    return s;
}

// Empty text splits into one empty part, which does not parse, so it gives nullopt and not an
// empty list. A caller that stored an empty list must allow for that.
std::optional<std::vector<int>> GlobalsCodecs::convertAllStringToInt(std::string_view text) {
    std::vector<int> values;
    for (std::string_view element : Split(text, ',')) {
        auto v = ParseInt(element);
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

void GlobalsCodecs::appendAllBool(std::string& out, const std::vector<bool>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        out += BoolText(values[i]);
    }
}

std::string GlobalsCodecs::convertAllBoolToString(const std::vector<bool>& values) {
    std::string s;
    appendAllBool(s, values);
    return s;
}

// Strict like the integer list: one unreadable element, or empty text, gives nullopt.
std::optional<std::vector<bool>> GlobalsCodecs::convertAllStringToBool(std::string_view text) {
    std::vector<bool> values;
    for (std::string_view element : Split(text, ',')) {
        auto v = ParseBool(element);
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    return values;
}
