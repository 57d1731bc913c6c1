// The kitchen's missing-ingredient bubble: which of the two dinner orders it speaks for, and
// which ingredient it asks for. The order worth more experience is tried first (the second on
// a tie), then the other. An order qualifies when its wait is over, exactly one ingredient of
// its recipe is short, and by at least two units; the bubble also waits for the player's next
// tip time. The bubble shows the shortfall capped at 5 ("x5"), which is also what its video
// grants.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "definitions/KitchenData.h"
#include "profile/SharedEnums.h"

namespace kitchen {

struct OrderSlot {
    int foodIdx = -1;         // the ordered dish's index in the dish list; -1: none
    int64_t waitSeconds = 0;  // left before the order can be made again; 0 or less: over
};

struct LackTip {
    int slot = 0;  // 0 or 1
    int foodIdx = -1;
    IngredientType type = IngredientType::None;
    int missing = 0;  // units short, uncapped
    int Offered() const { return missing > 5 ? 5 : missing; }
    std::string Label() const;  // "x" and the units offered
};

struct LackTipRule {
    LackTipRule() = delete;

    // The bubble for those two orders and the stock as it is; none when neither qualifies or
    // the tip time has not come.
    static std::optional<LackTip> For(const std::array<OrderSlot, 2>& slots, bool tipTimeCome);
    // The two order slots from the stored keys ("DinnerMissionItem1"/"2" and their "Time"), on
    // the device clock; none before tutorial step 10 or while a slot key is missing or names no
    // dish of the list.
    static std::optional<std::array<OrderSlot, 2>> StoredSlots();
};

}  // namespace kitchen
