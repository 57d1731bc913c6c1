/*
 * Stores the online boards' fields as one JSON object and turns top-run rows into text and back.
 * Parse merges a stored object into `fields`; JsonText serialises them through ToJson and reuses
 * that text until a comparison finds a change. On the list side, TopRunListAdapter splits and
 * joins rows at ";" and hands each piece to TopRun, which handles the parts between ",". The
 * separators have no escape, so writing replaces them inside a name or country.
 */
#include "profile/TopRunData.h"

#include <charconv>
#include <cmath>

#include "core/GlobalInit.h"
#include "profile/GlobalsCodecs.h"

TopRunData& TopRunData::Parse(std::string_view json) {
    std::optional<engine::Json> parsed = engine::ParseJson(json, "top-run data");
    if (!parsed || !parsed->is_object()) {
        GlobalInit::LogError("TopRunData: the stored data is not a JSON object; kept as it was");
        return *this;
    }
    for (auto& [key, value] : parsed->items())
        fields[key] = value;
    return *this;
}

std::string TopRunData::ToJson() const {
    // Indent -1 keeps the text on one line. The replace handler writes invalid UTF-8 as U+FFFD,
    // where the default one would throw.
    return fields.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

namespace {

// Equal and written alike: JSON's own equality takes 1 and 1.0, or 0.0 and -0.0, as equal,
// which are written differently.
bool SameText(const engine::Json& a, const engine::Json& b) {
    // Integers and floats are separate JSON types, so 1 and 1.0 already differ here.
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        // The sizes are equal by now, so j cannot run past the end of b.
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !SameText(i.value(), j.value())) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t k = 0; k < a.size(); ++k)
            if (!SameText(a[k], b[k])) return false;
        return true;
    }
    if (a.is_number_float()) {
        const double x = a.get<double>();
        const double y = b.get<double>();
        return x == y && std::signbit(x) == std::signbit(y);
    }
    return a == b;
}

}  // namespace

// `fields` is public and can change without notice, so a kept copy is compared with it. The
// returned reference points at text_, whose content changes at the next rebuild.
const std::string& TopRunData::JsonText() const {
    if (!textKept_ || !SameText(textFields_, fields)) {
        text_ = ToJson();
        textFields_ = fields;
        textKept_ = true;
    }
    return text_;
}

namespace {

// A field as written into the row text: the two separators become spaces.
void AppendField(std::string& out, std::string_view value) {
    for (char c : value)
        out += c == ',' || c == ';' ? ' ' : c;
}

// A whole decimal number (an optional sign, digits only) that fits an int; else 0, logged once.
int WholeNumber(std::string_view part) {
    int value = 0;
    const char* begin = part.data();
    const char* end = part.data() + part.size();
    // from_chars accepts a leading minus but not a plus.
    if (begin != end && *begin == '+') ++begin;
    const auto [at, ec] = std::from_chars(begin, end, value);
    // Each test rejects a different input: "" has no characters, "99999999999" overflows an int,
    // and "12a" leaves `at` short of `end`.
    if (begin != end && ec == std::errc() && at == end) return value;
    static bool logged = false;
    if (!logged) {
        logged = true;
        GlobalInit::LogError("TopRun: a stored rank or score is not a whole number; read as 0");
    }
    return 0;
}

}  // namespace

std::string TopRun::ToString() const {
    std::string s;
    AppendTo(s);
    return s;
}

void TopRun::AppendTo(std::string& out) const {
    AppendField(out, playerName);
    out += ',';
    GlobalsCodecs::AppendInt(out, rank);
    out += ',';
    GlobalsCodecs::AppendInt(out, highestScore);
    out += ',';
    AppendField(out, coutryCode);
}

void TopRun::PopulateFromString(std::string_view json) {
    std::vector<std::string_view> parts = GlobalsCodecs::Split(json, ',');
    if (parts.size() < 4) return;
    playerName = std::string(parts[0]);
    rank = WholeNumber(parts[1]);
    highestScore = WholeNumber(parts[2]);
    coutryCode = std::string(parts[3]);
}

void TopRunListAdapter::PopulateFromString(std::string_view source) {
    runs.clear();
    // Empty text means no rows, while the loop below adds a row even for a piece that fills
    // nothing.
    if (source.empty()) return;
    for (std::string_view part : GlobalsCodecs::Split(source, ';')) {
        TopRun run;
        run.PopulateFromString(part);
        runs.push_back(std::move(run));
    }
}

std::string TopRunListAdapter::ToString() const {
    std::string s;
    AppendTo(s);
    return s;
}

void TopRunListAdapter::AppendTo(std::string& out) const {
    for (size_t i = 0; i < runs.size(); ++i) {
        if (i > 0) out += ';';
        runs[i].AppendTo(out);
    }
}
