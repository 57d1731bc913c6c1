/*
 * Parses bracketed key and value text and converts between strings, hex digits and colours. The
 * pair parser works on one static text: SetReadyProcessText stores it, then GetNextKeyValuePair is
 * called with 0 and after that with each index it returned, until it gives -1. Storing another
 * text makes indices from the earlier one meaningless. The other functions keep no state and work
 * on their arguments alone.
 */
#include "core/StringUtility.h"

#include <array>
#include <charconv>
#include <cstddef>

#include "core/GlobalInit.h"

std::string StringUtility::readyText_;

namespace {

// The text without its escaping backslashes.
std::string Unescape(std::string_view text) {
    // A backslash is dropped and the character after it kept as it is, so `\[` gives `[` and `\\`
    // gives `\`. A lone backslash at the very end has nothing to escape and stays.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        out.push_back(text[i]);
    }
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

bool ParseChannel(std::string_view text, uint8_t& out) {
    text = Trim(text);
    int value = -1;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // `ptr != end` rejects trailing characters, as in "12x". `out` is written only on success.
    if (text.empty() || ec != std::errc() || ptr != end || value < 0 || value > 255) return false;
    out = static_cast<uint8_t>(value);
    return true;
}

}  // namespace

std::string_view StringUtility::TrimWhiteSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    size_t first = text.find_first_not_of(kSpace);
    // Without this return, text of nothing but white space would make substr throw, since npos
    // lies past its end.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

void StringUtility::SetReadyProcessText(std::string_view text) {
    readyText_ = text;
}

// With "[a]1[b]2", index 0 gives "a" and "1" and returns 4, the next '['; index 4 gives "b" and
// "2" and returns 8, the text's size, from which the next call finds no '[' and returns -1.
int StringUtility::GetNextKeyValuePair(int startIndex, std::string& key, std::string& value) {
    key.clear();
    value.clear();
    const int open = NonEscapedIndexOf(startIndex, '[');
    if (open < 0) return -1;
    const int close = NonEscapedIndexOf(open + 1, ']');
    if (close < 0) {
        GlobalInit::LogError("StringUtility: a key is not closed with ']'");
        return -1;
    }
    const int next = NonEscapedIndexOf(close + 1, '[');
    const int end = next < 0 ? static_cast<int>(readyText_.size()) : next;
    const std::string_view text = readyText_;
    // Unescaping comes after the cut because the indices count the backslashes too.
    key =
        Unescape(text.substr(static_cast<size_t>(open + 1), static_cast<size_t>(close - open - 1)));
    value =
        Unescape(text.substr(static_cast<size_t>(close + 1), static_cast<size_t>(end - close - 1)));
    return end;
}

// The scan takes the character at startIndex as not escaped, so a start just after a backslash
// would misread it.
int StringUtility::NonEscapedIndexOf(int startIndex, char c) {
    if (startIndex < 0) {
        GlobalInit::LogError("StringUtility.NonEscapedIndexOf: negative start index");
        return -1;
    }
    for (size_t i = static_cast<size_t>(startIndex); i < readyText_.size(); ++i) {
        if (readyText_[i] == '\\') {
            ++i;  // the next character is escaped
            continue;
        }
        if (readyText_[i] == c) return static_cast<int>(i);
    }
    return -1;
}

// The parts are views into `text` and must not outlive its characters. Empty parts are kept:
// "a,,b" split at "," gives "a", "" and "b".
std::vector<std::string_view> StringUtility::Split(std::string_view text,
                                                   std::string_view separator) {
    std::vector<std::string_view> parts;
    if (separator.empty()) {
        parts.push_back(text);
        return parts;
    }
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

std::string StringUtility::ToHexString(std::span<const uint8_t> bytes, bool lowerCase) {
    const char* digits = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0F]);
    }
    return out;
}

std::string StringUtility::Color32ToString(engine::Color32 color) {
    return std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b) +
           "," + std::to_string(color.a);
}

engine::Color32 StringUtility::StringToColor32(std::string_view text) {
    std::array<uint8_t, 4> channels{};
    size_t count = 0;
    bool ok = true;
    while (ok) {
        const size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        // The count is tested first, so a fifth part ends the loop before channels is indexed past
        // its end.
        ok = count < channels.size() && ParseChannel(part, channels[count]);
        ++count;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (!ok || count != channels.size()) {
        GlobalInit::LogError("StringUtility.StringToColor32: not four channels of 0 to 255");
        return engine::Color32{};
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}
