// Small text helpers: a reader of "[key]value" pairs, splitting at a separator, hex text of
// bytes and colours as text.
//
// The pair reader walks one text set with SetReadyProcessText: each pair is a key in "[" and "]"
// followed by its value, which runs up to the next "[" or the end. A backslash escapes the next
// character, so "\[" and "\]" stand for brackets inside keys and values; the escaping backslashes
// are removed from what is read.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

class StringUtility {
public:
    StringUtility() = delete;

    static void SetReadyProcessText(std::string_view text);

    // Reads the next pair at or after `startIndex` into `key` and `value` and returns the index
    // where the search for the following pair starts. Returns -1 (key and value cleared) when no
    // further pair is there, or when a key is not closed (logged).
    static int GetNextKeyValuePair(int startIndex, std::string& key, std::string& value);

    // The index of the first `c` at or after `startIndex` in the ready text that is not escaped
    // by a backslash, or -1.
    static int NonEscapedIndexOf(int startIndex, char c);

    // The text without leading and trailing spaces, tabs and line breaks.
    static std::string_view TrimWhiteSpace(std::string_view text);

    // The parts of `text` between the occurrences of `separator`, empty parts kept ("" gives one
    // empty part). An empty separator gives `text` as the one part. The parts view `text`.
    static std::vector<std::string_view> Split(std::string_view text, std::string_view separator);

    // Two hex digits per byte, in order.
    static std::string ToHexString(std::span<const uint8_t> bytes, bool lowerCase);

    // "r,g,b,a" with each channel as a decimal number 0 to 255.
    static std::string Color32ToString(engine::Color32 color);
    // The reverse of Color32ToString (spaces around the numbers allowed). A text that is not four
    // channels of 0 to 255 is logged and gives opaque white.
    static engine::Color32 StringToColor32(std::string_view text);

private:
    static std::string readyText_;
};
