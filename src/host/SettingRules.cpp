/*
 * Validates JSON settings against a base object whose values act as the schema. The layer check
 * and the key=value reader compare through the same kind names, which double as the wording of
 * their messages. Numeric limits are checked apart, so a value can have the right type and still
 * be refused.
 */
#include "host/SettingRules.h"

#include <cmath>

#include "engine/Settings.h"
#include "host/HostOptions.h"

namespace host {
namespace {

// The kind a value must keep: numbers of any form count as one kind; null takes anything.
std::string_view KindOf(const engine::Json& v) {
    if (v.is_boolean()) return "a bool (true or false)";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a text";
    if (v.is_null()) return "";
    return v.is_array() ? "a list" : "an object";
}

std::string NumberText(double v) {
    std::string text = std::to_string(v);
    // std::to_string writes six decimals: 0.500000 becomes 0.5, while 10.000000 becomes "10." and
    // loses its dot in the next step.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

std::span<const SettingRange> SettingRanges() {
    // Static because the returned span only points at the table, which must outlive the call.
    static const SettingRange kRanges[] = {
        {"httpTimeoutSeconds", 0, false},
        {"httpExitGraceSeconds", 0, true},
        {"desktopCallbackDelaySeconds", 0, true},
        {"sceneLoadSeconds", 0, true},
    };
    return kRanges;
}

std::string CheckSettingsLayer(const engine::Json& base, const engine::Json& layer,
                               std::string_view source) {
    for (const auto& [key, value] : layer.items()) {
        auto known = base.find(key);
        if (known == base.end())
            return std::string(source) + ": the game has no setting " + Quoted(key) + " (a typo?)";
        std::string_view kind = KindOf(*known);
        // Only a null in the base accepts any kind. A null in the layer has the empty kind, so it
        // is refused for a typed key.
        if (!kind.empty() && KindOf(value) != kind)
            return std::string(source) + ": the setting " + Quoted(key) + " takes " +
                   std::string(kind) + ", not " + Quoted(value.dump());
    }
    return {};
}

std::optional<engine::Json> SettingFromText(const engine::Json& base,
                                            std::string_view keyEqualsValue, std::string& error) {
    const std::string key = engine::Settings::KeyOf(keyEqualsValue);
    const size_t equals = keyEqualsValue.find('=');
    if (key.empty() || equals == std::string_view::npos) {
        error = "--set takes key=value, not " + Quoted(keyEqualsValue);
        return std::nullopt;
    }
    // The first '=' splits, so the value may hold more of them: "a=b=c" gives the text "b=c".
    const std::string text(keyEqualsValue.substr(equals + 1));
    auto known = base.find(key);
    if (known == base.end()) {
        error = "--set " + Quoted(keyEqualsValue) + ": no settings file has the key " + Quoted(key) +
                " (a typo? the keys are those of resources/settings.json)";
        return std::nullopt;
    }
    if (known->is_string()) return engine::Json(text);
    if (known->is_boolean()) {
        if (text == "true" || text == "false") return engine::Json(text == "true");
    } else if (known->is_number()) {
        // Without exceptions a parse failure yields a discarded value, which is not a number, so
        // bad text reaches the error at the end.
        engine::Json v = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (v.is_number() && std::isfinite(v.get<double>())) return v;
    } else {
        // A key without a type of its own (null): a number or a bool if it reads as one.
        engine::Json v = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (v.is_number() || v.is_boolean()) return v;
        return engine::Json(text);
    }
    error = "--set " + Quoted(keyEqualsValue) + ": the setting " + Quoted(key) + " takes " +
            std::string(KindOf(*known)) + ", not " + Quoted(text);
    return std::nullopt;
}

std::string CheckSettingRanges(const engine::Json& values) {
    for (const SettingRange& r : SettingRanges()) {
        auto v = values.find(r.key);
        // Missing keys and values that are not numbers pass here.
        if (v == values.end() || !v->is_number()) continue;
        const double d = v->get<double>();
        // With a least of 0, httpTimeoutSeconds refuses 0 and sceneLoadSeconds takes it.
        if (r.leastAllowed ? d >= r.least : d > r.least) continue;
        return "the setting " + Quoted(r.key) + " must be " +
               (r.leastAllowed ? "at least " : "above ") + NumberText(r.least) + ", not " +
               NumberText(d);
    }
    return {};
}

}  // namespace host
