// Names for the cases of value-parameterised tests (the last argument of
// INSTANTIATE_TEST_SUITE_P), made from the values a case holds: "level_98", "1_10_vs_1_9".
// Letters, digits and '_' are kept; a '-' reads "minus", anything else becomes one '_'.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace testsupport {

inline std::string CaseNamePart(std::string_view text) {
    std::string out;
    for (char c : text) {
        bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (word) {
            out += c;
        } else if (c == '-') {
            out += "minus";
        } else if (!out.empty() && out.back() != '_') {
            out += '_';
        }
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out.empty() ? "empty" : out;
}

template <class T>
std::string CaseNamePart(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "yes" : "no";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return CaseNamePart(std::string_view(value));
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else {
        std::ostringstream os;
        os << value;
        const std::string text = os.str();
        return CaseNamePart(std::string_view(text));
    }
}

// The parts joined by '_'.
template <class First, class... Rest>
std::string CaseName(const First& first, const Rest&... rest) {
    std::string out = CaseNamePart(first);
    ((out.append(1, '_').append(CaseNamePart(rest))), ...);
    return out;
}

}  // namespace testsupport
