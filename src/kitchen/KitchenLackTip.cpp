/*
 * Picks the dinner order whose single missing ingredient is worth a bubble. StoredSlots rebuilds
 * both orders from the profile's stored keys and the current time; For ranks them by experience
 * and passes them to Qualifies until one fits. Nothing is written, so the answer holds only for
 * the stock and clock at the time of the call.
 */
#include "kitchen/KitchenLackTip.h"

#include <string_view>

#include "engine/Enum.h"
#include "kitchen/KitchenPlates.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace kitchen {

namespace {

std::optional<LackTip> Qualifies(const OrderSlot& s, int slot) {
    const Food* dish = Kitchen::Dish(s.foodIdx);
    if (dish == nullptr || s.waitSeconds > 0) return std::nullopt;
    const std::vector<FoodIngredient> missing = Kitchen::Missing(*dish);
    // Two units short of one ingredient qualifies; one unit short, or two different ingredients
    // short, does not.
    if (missing.size() != 1 || missing[0].needCount < 2) return std::nullopt;
    return LackTip{slot, s.foodIdx, missing[0].ingredientType, missing[0].needCount};
}

}  // namespace

std::string LackTip::Label() const {
    std::string s(1, 'x');
    s += std::to_string(Offered());
    return s;
}

std::optional<LackTip> LackTipRule::For(const std::array<OrderSlot, 2>& slots, bool tipTimeCome) {
    if (!tipTimeCome) return std::nullopt;
    const Food* a = Kitchen::Dish(slots[0].foodIdx);
    const Food* b = Kitchen::Dish(slots[1].foodIdx);
    // The richer order first; the second on a tie.
    const int first = a != nullptr && (b == nullptr || a->addExp > b->addExp) ? 0 : 1;
    if (auto tip = Qualifies(slots[static_cast<size_t>(first)], first)) return tip;
    return Qualifies(slots[static_cast<size_t>(1 - first)], 1 - first);
}

std::optional<std::array<OrderSlot, 2>> LackTipRule::StoredSlots() {
    if (LocalDB::GetTutorialStep() < 10) return std::nullopt;
    std::array<OrderSlot, 2> out{};
    const int64_t now = LocalDB::GetCurTimeSeconds();
    for (size_t i = 0; i < out.size(); ++i) {
        const std::string key = "DinnerMissionItem" + std::to_string(i + 1);
        if (!Self::PlayerPrefsSelfSelf::HasKey(key)) return std::nullopt;
        const auto type = engine::EnumParse<FoodType>(Self::PlayerPrefsSelfSelf::GetString(key));
        const int idx = type ? Kitchen::DishIndex(*type) : -1;
        const Food* dish = Kitchen::Dish(idx);
        if (dish == nullptr) return std::nullopt;
        out[i].foodIdx = idx;
        // A time after now (the clock set back) leaves the dish's whole wait, as on the card.
        const int64_t made = LocalDB::GetFinishDinnerMissionTime(key);
        // With a 600-second wait, an order made 200 seconds ago has 400 left, and one made 900
        // seconds ago gives -300, which Qualifies takes as over.
        out[i].waitSeconds = dish->finishSecoinds - (made > now ? 0 : now - made);
    }
    return out;
}

}  // namespace kitchen
