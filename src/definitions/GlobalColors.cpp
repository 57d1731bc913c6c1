/*
 * Builds the button palettes from 0-255 channel values and groups them by button kind into
 * schemes. Look-ups go through one shared map; a kind the map lacks is logged and answered with
 * the Custom scheme, whose four colours are all unset.
 */
#include "definitions/GlobalColors.h"

#include <string>

#include "core/GlobalInit.h"

namespace {
// Scales each channel by 1/255, so 255 becomes 1.0 and 51 would become 0.2. Nothing is clamped, so
// arguments must stay within 0 to 255.
constexpr engine::Color Rgba(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}
}  // namespace

const engine::Color GlobalColors::PRIMARY_ACTION_COLOR = Rgba(70, 157, 43, 255);
const engine::Color GlobalColors::PRIMARY_ACTION_COLOR_LIGHT = Rgba(139, 194, 62, 255);
const engine::Color GlobalColors::PRIMARY_ACTION_COLOR_SELECTED = Rgba(54, 137, 190, 255);
const engine::Color GlobalColors::PRIMARY_ACTION_COLOR_UNAVAILABLE = Rgba(118, 118, 118, 255);
const engine::Color GlobalColors::TERTIARY_ACTION_COLOR = Rgba(54, 137, 190, 255);
// The one translucent colour of the set: alpha 112 / 255 is about 0.44.
const engine::Color GlobalColors::TERTIARY_ACTION_COLOR_LIGHT = Rgba(183, 227, 245, 112);
const engine::Color GlobalColors::TERTIARY_ACTION_COLOR_SELECTED = Rgba(54, 137, 190, 255);
const engine::Color GlobalColors::TERTIARY_ACTION_COLOR_UNAVAILABLE = Rgba(118, 118, 118, 255);
const engine::Color GlobalColors::FOOTER_ACTION_COLOR = Rgba(239, 239, 239, 255);
const engine::Color GlobalColors::FOOTER_ACTION_COLOR_LIGHT = Rgba(255, 255, 255, 255);
const engine::Color GlobalColors::FOOTER_ACTION_COLOR_SELECTED = Rgba(255, 174, 0, 255);
const engine::Color GlobalColors::FOOTER_ACTION_COLOR_UNAVAILABLE = Rgba(118, 118, 118, 255);

const std::map<ButtonType, ButtonColorScheme>& GlobalColors::buttonColorData() {
    // Built once, on the first call. The rows fill the scheme by position (light, selected,
    // unavailable, original), so the base colour comes last.
    static const std::map<ButtonType, ButtonColorScheme> data = {
        {ButtonType::Custom, {}},
        {ButtonType::Primary,
         {PRIMARY_ACTION_COLOR_LIGHT, PRIMARY_ACTION_COLOR_SELECTED,
          PRIMARY_ACTION_COLOR_UNAVAILABLE, PRIMARY_ACTION_COLOR}},
        {ButtonType::Tertiary,
         {TERTIARY_ACTION_COLOR_LIGHT, TERTIARY_ACTION_COLOR_SELECTED,
          TERTIARY_ACTION_COLOR_UNAVAILABLE, TERTIARY_ACTION_COLOR}},
        {ButtonType::Footer_shop,
         {FOOTER_ACTION_COLOR_LIGHT, FOOTER_ACTION_COLOR_SELECTED, FOOTER_ACTION_COLOR_UNAVAILABLE,
          FOOTER_ACTION_COLOR}},
    };
    return data;
}

ButtonColorScheme GlobalColors::GetButtonColorScheme(ButtonType kind, std::string_view objectName) {
    const auto& data = buttonColorData();
    if (auto it = data.find(kind); it != data.end()) return it->second;
    GlobalInit::LogError("No color scheme for button type: " +
                         std::to_string(engine::EnumInt(kind)) + " on " + std::string(objectName));
    // at() throws for a missing key, so the Custom row must stay in the map.
    return data.at(ButtonType::Custom);
}
