// The kitchen's second (gold) plate: locked until bought once for its gem price (kept for good
// under "HasGoldPlate" in the engine's preference store, saved at once), or while the player
// holds the subscription; a plate that already cooks, or holds a dish, stays usable either way.
#pragma once

#include <string_view>

namespace kitchen {

enum class GoldPlateBuy { Bought, AlreadyOwned, TooEarly, NotEnoughGems };
std::string_view Name(GoldPlateBuy r);

struct GoldPlate {
    GoldPlate() = delete;

    static constexpr int kGemPrice = 50;
    // Not for sale while the kitchen's tutorial runs (from its first step until it has served
    // its first dish).
    static bool ForSale();

    static bool IsBought();
    // Bought, subscribed, or busy with a dish.
    static bool IsUnlocked();
    // Takes the gem price all or nothing (short: the not-enough popup, nothing charged).
    static GoldPlateBuy Buy();
};

}  // namespace kitchen
