#include "profile/TopRunData.h"

#include <charconv>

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
    return fields.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

namespace {

// A field as written into the row text: the two separators become spaces.
std::string Field(std::string_view value) {
    std::string s(value);
    for (char& c : s)
        if (c == ',' || c == ';') c = ' ';
    return s;
}

// A whole decimal number (an optional sign, digits only) that fits an int; else 0, logged once.
int WholeNumber(std::string_view part) {
    int value = 0;
    const char* begin = part.data();
    const char* end = part.data() + part.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [at, ec] = std::from_chars(begin, end, value);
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
    return Field(playerName) + "," + std::to_string(rank) + "," + std::to_string(highestScore) +
           "," + Field(coutryCode);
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
    if (source.empty()) return;
    for (std::string_view part : GlobalsCodecs::Split(source, ';')) {
        TopRun run;
        run.PopulateFromString(part);
        runs.push_back(std::move(run));
    }
}

std::string TopRunListAdapter::ToString() const {
    std::string s;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (i > 0) s += ';';
        s += runs[i].ToString();
    }
    return s;
}
