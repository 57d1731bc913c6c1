/*
 * Converts between values and text (tree paths, dates, title case, binary digits, type names) and
 * draws a debug bar. The date helpers share one cursor passed by reference, which moves only past
 * accepted characters, so ParseDateTime can try another format from the same place. MakeDateTime
 * checks the ranges last, and any failure reaches the caller of StringToDateTime as the default
 * value.
 */
#include "core/Utils.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "core/StringUtility.h"
#include "engine/DebugGui.h"
#include "engine/Screen.h"

namespace {

// Reads an unsigned number of 1..maxDigits digits at `at`, advancing it.
std::optional<int> ReadNumber(std::string_view s, size_t& at, size_t maxDigits) {
    // The digit limit, at most 4 in the calls here, keeps the number well inside int, so the
    // conversion result needs no check. Further digits stay unread: "12345" with a limit of 4
    // leaves "5" for the next step to refuse.
    size_t start = at;
    while (at < s.size() && at - start < maxDigits &&
           std::isdigit(static_cast<unsigned char>(s[at])))
        ++at;
    if (at == start) return std::nullopt;
    int value = 0;
    std::from_chars(s.data() + start, s.data() + at, value);
    return value;
}

bool Expect(std::string_view s, size_t& at, char c) {
    if (at < s.size() && s[at] == c) {
        ++at;
        return true;
    }
    return false;
}

std::optional<Utils::DateTime> MakeDateTime(int y, int mo, int d, int h, int mi, int sec) {
    using namespace std::chrono;
    // A year_month_day can hold an impossible date such as 2021-02-29; ok() detects it before the
    // conversion to days.
    year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    if (y < 1 || y > 9999 || !ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 ||
        sec > 59)
        return std::nullopt;
    return local_days(ymd) + hours(h) + minutes(mi) + seconds(sec);
}

// Date first (y-m-d, y/m/d or m/d/y), then an optional time (h:m[:s]) after a space or 'T'.
std::optional<Utils::DateTime> ParseDateTime(std::string_view text) {
    text = StringUtility::TrimWhiteSpace(text);
    size_t at = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    auto a = ReadNumber(text, at, 4);
    if (!a) return std::nullopt;
    // Exactly four leading digits mean the year comes first. Otherwise a '/' means month first, so
    // "2020/01/31" and "01/31/2020" give the same day, while "20-01-31" is refused.
    if (at < text.size() && (text[at] == '-' || text[at] == '/') && at == 4) {
        char sep = text[at++];
        auto m = ReadNumber(text, at, 2);
        // The second separator must match the first: "2020-01/31" is refused.
        if (!m || !Expect(text, at, sep)) return std::nullopt;
        auto dd = ReadNumber(text, at, 2);
        if (!dd) return std::nullopt;
        y = *a, mo = *m, d = *dd;
    } else if (Expect(text, at, '/')) {
        auto dd = ReadNumber(text, at, 2);
        if (!dd || !Expect(text, at, '/')) return std::nullopt;
        auto yy = ReadNumber(text, at, 4);
        if (!yy) return std::nullopt;
        mo = *a, d = *dd, y = *yy;
    } else {
        return std::nullopt;
    }
    // A date without a time keeps the zeros set above, which is midnight.
    if (at < text.size()) {
        if (text[at] != ' ' && text[at] != 'T') return std::nullopt;
        ++at;
        auto hh = ReadNumber(text, at, 2);
        if (!hh || !Expect(text, at, ':')) return std::nullopt;
        auto mm = ReadNumber(text, at, 2);
        if (!mm) return std::nullopt;
        h = *hh, mi = *mm;
        if (Expect(text, at, ':')) {
            auto ss = ReadNumber(text, at, 2);
            if (!ss) return std::nullopt;
            sec = *ss;
        }
        // Anything left after the time, such as " PM", makes the whole text unreadable.
        if (at != text.size()) return std::nullopt;
    }
    return MakeDateTime(y, mo, d, h, mi, sec);
}

}  // namespace

std::string Utils::GetLongName(const engine::Transform* transform) {
    if (transform == nullptr) return "";
    // Recursion ends at the root, whose missing parent gives "", so the path starts with "/".
    return GetLongName(transform->parent()) + "/" + transform->gameObject().name();
}

std::string Utils::GetLongNameList(const std::vector<const engine::Component*>& components) {
    std::string out;
    for (size_t i = 0; i < components.size(); ++i) {
        if (i > 0) out += ", ";
        // A null component adds an empty name but keeps its separator: A, null, B gives "/A, ,
        // /B".
        out += GetLongName(components[i] ? &components[i]->transform() : nullptr);
    }
    return out;
}

Utils::DateTime Utils::StringToDateTime(std::string_view value, DateTime defaultValue) {
    if (value.empty()) return defaultValue;
    // The invariant reading and the device's reading are the same here: one set of formats.
    if (auto parsed = ParseDateTime(value)) return *parsed;
    return defaultValue;
}

std::string Utils::toTitleCase(std::string_view value) {
    std::string out(value);
    size_t i = 0;
    while (i < out.size()) {
        while (i < out.size() && !std::isalpha(static_cast<unsigned char>(out[i])))
            ++i;
        // A word is an unbroken run of letters, so digits and punctuation split words: "don't"
        // becomes "Don'T", and "NASA launch" becomes "NASA Launch".
        size_t start = i;
        bool allUpper = true;
        while (i < out.size() && std::isalpha(static_cast<unsigned char>(out[i]))) {
            if (!std::isupper(static_cast<unsigned char>(out[i]))) allUpper = false;
            ++i;
        }
        // No letters were found only when the text has ended, so continuing also ends the outer
        // loop.
        if (start == i || allUpper) continue;
        out[start] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[start])));
        for (size_t k = start + 1; k < i; ++k)
            out[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[k])));
    }
    return out;
}

std::string Utils::GetIntBinaryString(int n) {
    // Unsigned, so that shifting right brings in zeros and the loop ends; -1 gives 32 ones.
    uint32_t bits = static_cast<uint32_t>(n);
    if (bits == 0) return "0";
    std::string out;
    while (bits != 0) {
        // Bits come out lowest first, so each goes in front: 6 builds "0", "10", "110".
        out.insert(out.begin(), (bits & 1u) ? '1' : '0');
        bits >>= 1;
    }
    return out;
}

std::string Utils::TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void Utils::Bar(std::string_view text, float ratio, float offset, engine::Color color) {
    const auto width = static_cast<float>(engine::Screen::width());
    const float row = static_cast<float>(engine::Screen::height()) / 20;
    // A NaN would pass through clamp unchanged; it and the infinities draw an empty bar instead.
    const float filled = std::isfinite(ratio) ? std::clamp(ratio, 0.0f, 1.0f) : 0.0f;
    engine::Gui::Button({0, offset * row, filled * width, row}, text, color);
}
