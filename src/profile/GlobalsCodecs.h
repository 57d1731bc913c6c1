// The text codecs of profile values: numbers, booleans, lists and maps keyed by enumeration
// members, in the exact forms the save file stores them.
//   enum-to-bool map      Tabbo,True,Wuffel,False
//   enum-to-int map       Tabbo,3,Kittri,0
//   enum-to-int-list map  Tabbo-0,2,3;Kittri-0
//   text-to-text map      key,value,key,value
//   int / bool list       1,2,3 / True,False
// Member names in map texts are case-sensitive; a pair that does not read is skipped.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GlobalInit.h"
#include "engine/Enum.h"

class GlobalsCodecs {
public:
    GlobalsCodecs() = delete;

    // Integer parse allowing surrounding white space and a leading sign.
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<int64_t> ParseLong(std::string_view text);
    // "True" / "False" in any case, surrounding white space allowed.
    static std::optional<bool> ParseBool(std::string_view text);
    static const char* BoolText(bool value) { return value ? "True" : "False"; }

    // Splits at every `separator`, keeping empty parts ("" gives one empty part).
    static std::vector<std::string_view> Split(std::string_view text, char separator);

    // The decimal text of `value` (as std::to_string writes it) appended to `out`.
    static void AppendInt(std::string& out, int64_t value);

    // Each convert...ToString below appends the same text to `out` with its append... form, so
    // a caller that keeps one text allocates nothing once the text has grown to its size.
    template <engine::NamedEnum T>
    static void appendEnumBoolDictionary(std::string& out, const std::map<T, bool>& map);
    template <engine::NamedEnum T>
    static void appendEnumIntDictionary(std::string& out, const std::map<T, int>& map);
    template <engine::NamedEnum T>
    static void appendEnumIntArrayDictionary(std::string& out,
                                             const std::map<T, std::vector<int>>& map);
    static void appendStringStringDictionary(std::string& out,
                                             const std::map<std::string, std::string>& map);
    static void appendAllInt(std::string& out, const std::vector<int>& values);
    static void appendAllBool(std::string& out, const std::vector<bool>& values);

    template <engine::NamedEnum T>
    static std::string convertEnumBoolDictionaryToString(const std::map<T, bool>& map);
    template <engine::NamedEnum T>
    static std::map<T, bool> convertStringToEnumBoolDictionary(std::string_view text);

    template <engine::NamedEnum T>
    static std::string convertEnumIntDictionaryToString(const std::map<T, int>& map);
    template <engine::NamedEnum T>
    static std::map<T, int> convertStringToEnumIntDictionary(std::string_view text);

    template <engine::NamedEnum T>
    static std::string convertEnumIntArrayDictionaryToString(
        const std::map<T, std::vector<int>>& map);
    template <engine::NamedEnum T>
    static std::map<T, std::vector<int>> convertStringToEnumIntArrayDictionary(
        std::string_view text);

    static std::string convertStringStringDictionaryToString(
        const std::map<std::string, std::string>& map);
    static std::map<std::string, std::string> convertStringToStringStringDictionary(
        std::string_view text);

    static std::string convertAllIntToString(const std::vector<int>& values);
    // Strict: one element that does not parse gives nullopt.
    static std::optional<std::vector<int>> convertAllStringToInt(std::string_view text);
    static std::string convertAllBoolToString(const std::vector<bool>& values);
    static std::optional<std::vector<bool>> convertAllStringToBool(std::string_view text);
};

template <engine::NamedEnum T>
void GlobalsCodecs::appendEnumBoolDictionary(std::string& out, const std::map<T, bool>& map) {
    bool first = true;
    for (const auto& [key, value] : map) {
        if (!first) out += ',';
        first = false;
        out += engine::EnumName(key);
        out += ',';
        out += BoolText(value);
    }
}

template <engine::NamedEnum T>
std::string GlobalsCodecs::convertEnumBoolDictionaryToString(const std::map<T, bool>& map) {
    std::string s;
    appendEnumBoolDictionary(s, map);
    return s;
}

template <engine::NamedEnum T>
std::map<T, bool> GlobalsCodecs::convertStringToEnumBoolDictionary(std::string_view text) {
    std::map<T, bool> map;
    if (text.empty()) return map;
    const auto parts = Split(text, ',');
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        auto key = engine::EnumParse<T>(parts[i]);
        auto value = ParseBool(parts[i + 1]);
        if (key && value) map[*key] = *value;
    }
    return map;
}

template <engine::NamedEnum T>
void GlobalsCodecs::appendEnumIntDictionary(std::string& out, const std::map<T, int>& map) {
    bool first = true;
    for (const auto& [key, value] : map) {
        if (!first) out += ',';
        first = false;
        out += engine::EnumName(key);
        out += ',';
        AppendInt(out, value);
    }
}

template <engine::NamedEnum T>
std::string GlobalsCodecs::convertEnumIntDictionaryToString(const std::map<T, int>& map) {
    std::string s;
    appendEnumIntDictionary(s, map);
    return s;
}

template <engine::NamedEnum T>
std::map<T, int> GlobalsCodecs::convertStringToEnumIntDictionary(std::string_view text) {
    std::map<T, int> map;
    if (text.empty()) return map;
    const auto parts = Split(text, ',');
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        auto key = engine::EnumParse<T>(parts[i]);
        if (!key) continue;
        auto value = ParseInt(parts[i + 1]);
        if (!value) {
            GlobalInit::LogError("Source string could not parse int");
            continue;
        }
        map[*key] = *value;
    }
    return map;
}

template <engine::NamedEnum T>
void GlobalsCodecs::appendEnumIntArrayDictionary(std::string& out,
                                                 const std::map<T, std::vector<int>>& map) {
    bool first = true;
    for (const auto& [key, values] : map) {
        if (!first) out += ';';
        first = false;
        out += engine::EnumName(key);
        out += '-';
        appendAllInt(out, values);
    }
}

template <engine::NamedEnum T>
std::string GlobalsCodecs::convertEnumIntArrayDictionaryToString(
    const std::map<T, std::vector<int>>& map) {
    std::string s;
    appendEnumIntArrayDictionary(s, map);
    return s;
}

template <engine::NamedEnum T>
std::map<T, std::vector<int>> GlobalsCodecs::convertStringToEnumIntArrayDictionary(
    std::string_view text) {
    std::map<T, std::vector<int>> map;
    for (std::string_view part : Split(text, ';')) {
        if (part.empty()) continue;
        const auto pieces = Split(part, '-');
        // A negative element would add a piece, so such entries cannot be stored.
        if (pieces.size() != 2) continue;
        auto key = engine::EnumParse<T>(pieces[0]);
        if (!key) continue;
        std::vector<int> values;
        for (std::string_view element : Split(pieces[1], ','))
            values.push_back(ParseInt(element).value_or(0));
        map[*key] = std::move(values);
    }
    return map;
}
