#include "profile/TopRunData.h"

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

void TopRunListAdapter::PopulateFromString(std::string_view source) {
    runs.clear();
    if (source.empty()) return;
    for (std::string_view part : GlobalsCodecs::Split(source, ';'))
        if (!part.empty()) runs.emplace_back(part);
}

std::string TopRunListAdapter::ToString() const {
    std::string s;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (i > 0) s += ';';
        s += runs[i];
    }
    return s;
}
