/*
 * Turns a reward into its comma-separated save record and back. AppendTo and PopulateFromString
 * share one fixed field order, so a change in one needs the same change in the other. Enumerations
 * travel by member name, which means that renaming a member makes older records unreadable.
 */
#include "profile/CelebrationReward.h"

#include "profile/GlobalsCodecs.h"

#include <optional>
#include <vector>

namespace {

template <class E>
std::string Name(E value) {
    return std::string(engine::EnumName(value));
}

// Decimal integers as the other save-file values read them: surrounding white space and a
// leading sign allowed.
bool ParseDecimal(std::string_view text, int& out) {
    std::optional<int> v = GlobalsCodecs::ParseInt(text);
    // On failure `out` keeps its value, so a bad number leaves the default from the reset in
    // place.
    if (v) out = *v;
    return v.has_value();
}

// The 64-bit overload is chosen for Uid, whose values may not fit an int.
bool ParseDecimal(std::string_view text, int64_t& out) {
    std::optional<int64_t> v = GlobalsCodecs::ParseLong(text);
    if (v) out = *v;
    return v.has_value();
}

template <class E>
bool ParseMember(std::string_view text, E& out) {
    std::optional<E> e = engine::EnumParse<E>(text);
    if (!e) return false;
    out = *e;
    return true;
}

}  // namespace

std::string CelebrationReward::ToString() const {
    std::string s;
    s.reserve(64);
    AppendTo(s);
    return s;
}

void CelebrationReward::AppendTo(std::string& out) const {
    // Each field is followed by a comma, the last one too.
    auto name = [&](auto value) {
        out += engine::EnumName(value);
        out += ',';
    };
    auto number = [&](int64_t value) {
        GlobalsCodecs::AppendInt(out, value);
        out += ',';
    };
    // After a reset the whole record reads
    // "Notset,_notset,0,Tabbo,0,normal,helmPower,none,0,1,0,".
    name(CelebrationRewardOrigin);
    name(rewardType);
    number(amount);
    name(characterType);
    number(characterThemeIndex);
    name(helmType);
    out += "helmPower,";
    name(powerupType);
    number(Uid);
    number(rank);
    number(score);
}

void CelebrationReward::ResetToDefaultValues() {
    *this = CelebrationReward();
    // The member's initial value is notset, so a reset reward and a newly constructed one do not
    // compare equal.
    helmType = Helmets::HelmType::normal;
}

bool CelebrationReward::PopulateFromString(std::string_view text) {
    ResetToDefaultValues();
    // The pieces are views into `text`, valid only while its characters live.
    std::vector<std::string_view> f;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        // Without a further comma the count is npos, which takes the rest of the text.
        f.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // A record written by AppendTo splits into 12 pieces, the last one empty after the closing
    // comma. Eleven are enough, and extra ones are ignored.
    if (f.size() < 11) return false;
    // Field 6 is the fixed word "helmPower" and is not read.
    return ParseMember(f[0], CelebrationRewardOrigin) && ParseMember(f[1], rewardType) &&
           ParseDecimal(f[2], amount) && ParseMember(f[3], characterType) &&
           ParseDecimal(f[4], characterThemeIndex) && ParseMember(f[5], helmType) &&
           ParseMember(f[7], powerupType) && ParseDecimal(f[8], Uid) && ParseDecimal(f[9], rank) &&
           ParseDecimal(f[10], score);
}
