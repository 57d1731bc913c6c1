// The real-money purchases asked for and not yet settled, kept in the preference store under
// "PendingPurchases" so that a result the store delivers after a restart still finds its
// purchase and what it grants. A record lives from DoBilling until its result; one whose goods
// wait on the claim display stays (marked paid) until the player claims them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "definitions/EconomyServices.h"
#include "definitions/Goods.h"
#include "profile/SharedEnums.h"

struct PendingPurchase {
    int serial = 0;  // unique among the stored records
    int billingId = 0;
    // What the purchase credits besides what its billing id applies by itself.
    std::vector<GoodsData> goods;
    // The goods are handed to the claim display (credited when claimed), not credited at once.
    bool claim = false;
    GoodsRewardPos rewardPos = GoodsRewardPos::Billing;
    // An outfit bought with money (unlocked on success).
    std::optional<CharacterType> character;
    int outfit = 0;
    // The success was applied; the goods wait on the claim display.
    bool paid = false;
};

class PendingPurchases {
public:
    PendingPurchases() = delete;

    static constexpr std::string_view kKey = "PendingPurchases";
    // Where an unreadable list is kept before a new one replaces it.
    static constexpr std::string_view kDamagedKey = "PendingPurchasesDamaged";

    // The stored records, oldest first. A list that does not read is kept aside and logged; a
    // record that does not read is dropped alone.
    static std::vector<PendingPurchase> Load();
    // Writes the list; with `durable` the preference store is saved at once.
    static void Store(const std::vector<PendingPurchase>& list, bool durable);
    // Adds a record with the next serial, stores it durably and returns its serial.
    static int Add(PendingPurchase record);
    // Removes the record of that serial (not saved: it goes with the next save); false when
    // there is none.
    static bool Remove(int serial);
    // The oldest record of that billing id whose result has not yet come.
    static std::optional<PendingPurchase> FirstUnpaid(int billingId);
};
