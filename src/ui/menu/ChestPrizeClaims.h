// Pays out the prizes of the mystery boxes a run picked up. A box's prize waits in the profile's
// pending rewards (saved with it, so it survives a restart) until the menu shows it: each one is
// shown on the claim display and paid once, when claimed, through the screen controller's
// celebration payout, which removes it from the queue and saves the profile.
#pragma once

#include <cstdint>
#include <optional>

#include "definitions/Goods.h"
#include "profile/CelebrationReward.h"

namespace chest_prizes {

// A box origin: the mystery box, the super chest and the mini box.
bool IsBoxPrize(const CelebrationReward& reward);

// The good a prize shows as on the claim display: coins and gems; none for a kind the goods
// list has no entry for.
std::optional<GoodsData> GoodsOf(const CelebrationReward& reward);

// Hands every pending box prize not yet on the display to it. A power-up prize (the claim
// display has no power-up good) is paid at once; a kind nothing can pay (symbol, trophy...) is
// logged once and dropped from the queue rather than kept forever. Calling it again while
// prizes wait on the display queues none of them twice.
void ShowPending();

// Forgets which prizes are on the display (a new game in the same process).
void ResetProcessState();

}  // namespace chest_prizes
