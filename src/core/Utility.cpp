/*
 * Provides stateless helpers for versions, digits and layers. A malformed version never stops a
 * comparison, since each bad part is logged and counted as 0.
 */
#include "core/Utility.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/GlobalInit.h"

namespace {

// The parts of a version text; a part that is no integer counts as 0 (logged).
std::vector<int> VersionParts(std::string_view version) {
    std::vector<int> parts;
    size_t start = 0;
    while (true) {
        size_t dot = version.find('.', start);
        std::string_view part = version.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        int value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end check refuses trailing characters, as in "3b"; the error check covers an empty
        // part and a number too large for int. "3b" has already stored 3, hence the reset.
        if (error != std::errc() || end != part.data() + part.size()) {
            GlobalInit::LogError("CompareVersions: '" + std::string(part) +
                                 "' is not a number; counting it as 0");
            value = 0;
        }
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

}  // namespace

int Utility::CompareVersions(std::string_view leftVersion, std::string_view rightVersion) {
    std::vector<int> left = VersionParts(leftVersion);
    std::vector<int> right = VersionParts(rightVersion);
    size_t n = std::max(left.size(), right.size());
    for (size_t i = 0; i < n; ++i) {
        // "1.2" equals "1.2.0", and "1.10" against "1.9" gives 1.
        int l = i < left.size() ? left[i] : 0;
        int r = i < right.size() ? right[i] : 0;
        if (l != r) {
            // Parts can be negative, so the difference may not fit an int. Widening and clamping
            // keep its sign right.
            int64_t diff = static_cast<int64_t>(l) - r;
            return static_cast<int>(std::clamp<int64_t>(diff, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()));
        }
    }
    return 0;
}

int Utility::NumberOfDigits(int number) {
    // Widened before negating, because the smallest int has no positive counterpart in int.
    int64_t n = number < 0 ? -static_cast<int64_t>(number) : number;
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

void Utility::SetLayerRecursively(engine::Transform* t, int layer) {
    if (t == nullptr) return;
    t->gameObject().SetLayer(layer);
    for (engine::Transform* child : t->children())
        SetLayerRecursively(child, layer);
}
