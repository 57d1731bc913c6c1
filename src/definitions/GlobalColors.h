// Button colour schemes of the screen toolkit by button kind. Present for a toolkit that wants
// them; no screen asks for one yet.
#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "engine/Enum.h"
#include "engine/Math.h"

#define BUTTON_TYPE_MEMBERS(X) X(Custom, 0) X(Primary, 1) X(Tertiary, 2) X(Footer_shop, 3)
ENGINE_ENUM(ButtonType, BUTTON_TYPE_MEMBERS)

struct ButtonColorScheme {
    std::optional<engine::Color> light;
    std::optional<engine::Color> selected;
    std::optional<engine::Color> unavailable;
    std::optional<engine::Color> original;
};

class GlobalColors {
public:
    GlobalColors() = delete;

    static const engine::Color PRIMARY_ACTION_COLOR;
    static const engine::Color PRIMARY_ACTION_COLOR_LIGHT;
    static const engine::Color PRIMARY_ACTION_COLOR_SELECTED;
    static const engine::Color PRIMARY_ACTION_COLOR_UNAVAILABLE;
    static const engine::Color TERTIARY_ACTION_COLOR;
    static const engine::Color TERTIARY_ACTION_COLOR_LIGHT;
    static const engine::Color TERTIARY_ACTION_COLOR_SELECTED;
    static const engine::Color TERTIARY_ACTION_COLOR_UNAVAILABLE;
    static const engine::Color FOOTER_ACTION_COLOR;
    static const engine::Color FOOTER_ACTION_COLOR_LIGHT;
    static const engine::Color FOOTER_ACTION_COLOR_SELECTED;
    static const engine::Color FOOTER_ACTION_COLOR_UNAVAILABLE;

    static const std::map<ButtonType, ButtonColorScheme>& buttonColorData();
    // The kind's scheme; for a kind without one, logs and returns the Custom scheme.
    static ButtonColorScheme GetButtonColorScheme(ButtonType kind, std::string_view objectName);
};
