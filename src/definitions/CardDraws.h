// The random draws behind card bags and symbol boxes. Opening a card bag draws one Card from
// the bag's editor-set card list; opening a symbol box draws one BoxBag prize per card position
// from the box-bag table. Every draw is a weighted pick by integer weights over the engine's
// seedable random source, after filtering the candidates by player level or unlocked
// ingredients. The global controller's operations of the same names forward here.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/GlobalInit.h"
#include "definitions/BoxBags.h"
#include "definitions/CardData.h"
#include "definitions/GlobalDataRecords.h"
#include "engine/Time.h"
#include "profile/SharedEnums.h"

class CardDraws {
public:
    CardDraws() = delete;

    // The shared weighted pick: r uniform in [0, total), the first candidate whose running sum
    // exceeds r. Null (logged) for an empty list or weights summing to 0; a negative weight
    // counts as 0, so it is never drawn either.
    template <class T, class Weight>
    static const T* WeightedPick(std::span<const T* const> candidates, Weight weight,
                                 std::string_view what);

    static const Card* OpenCardBag(CardBagType cardBagType, bool tenMustHit);
    static const BoxBag* OpenSymbolBoxBag(CardBagType cardBagType, int openIndex);
    static const Card* OpenSymbolCard(CardBagType cardBagType, int openIndex);
    static CharacterSymbolData GetCharacterTypeThemIndexBySymbolType(SymbolType s);
    // Credits a drawn card (gems, coins, ingredients or symbols; bags give nothing here), then
    // always asks for the cloud upload, also for no card.
    static void ReceiveCardReward(const Card* card);

    // An amount from getMin to getMax, both included; an inverted range gives getMin (logged).
    static int DrawAmount(const BoxBag& prize);
};

template <class T, class Weight>
const T* CardDraws::WeightedPick(std::span<const T* const> candidates, Weight weight,
                                 std::string_view what) {
    int64_t total = 0;
    for (const T* c : candidates)
        total += std::max<int64_t>(0, weight(*c));
    if (total <= 0 || total > std::numeric_limits<int>::max()) {
        GlobalInit::Log(std::string(what) + ": nothing to draw (" +
                        std::to_string(candidates.size()) + " candidates, total weight " +
                        std::to_string(total) + ")");
        return nullptr;
    }
    int r = engine::Random::Range(0, static_cast<int>(total));
    int64_t running = 0;
    for (const T* c : candidates) {
        running += std::max<int64_t>(0, weight(*c));
        if (r < running) return c;
    }
    return nullptr;
}
