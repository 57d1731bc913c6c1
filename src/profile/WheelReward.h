// One prize of a lucky wheel, as the wheels' editor data holds it.
#pragma once

#include <string>

#include "engine/Enum.h"
#include "engine/Reflect.h"

#define WHEEL_REWARD_TYPE_MEMBERS(X) \
    X(Coin, 0) X(Key, 1) X(Scorebooster, 2) X(Headstart, 3) X(VoskSymbol, 4) X(SnorvelSymbol, 5)
ENGINE_ENUM(WheelRewardType, WHEEL_REWARD_TYPE_MEMBERS)

struct WheelReward {
    WheelRewardType type = WheelRewardType::Coin;
    std::string icon;  // sprite name
    int count = 0;
    double probability = 0;  // the prize's share; the shares of one wheel sum to 1

    static void Reflect(engine::FieldList<WheelReward>& f) {
        f("type", &WheelReward::type)("icon", &WheelReward::icon)("count", &WheelReward::count)(
            "probability", &WheelReward::probability);
    }
};
