/*
 * Sells the second plate once and answers whether it may be used. Ownership is a preference flag
 * equal to 1, while the subscription or a busy plate opens it without that flag. Buy runs its
 * refusals first, then charges, then writes the flag, so a purchase that did not go through leaves
 * no mark.
 */
#include "kitchen/KitchenGoldPlate.h"

#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "engine/PrefStore.h"
#include "kitchen/KitchenOrders.h"
#include "kitchen/KitchenPlates.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"

namespace kitchen {
namespace {
constexpr const char* kBoughtKey = "HasGoldPlate";
}

std::string_view Name(GoldPlateBuy r) {
    switch (r) {
        case GoldPlateBuy::Bought:
            return "Bought";
        case GoldPlateBuy::AlreadyOwned:
            return "AlreadyOwned";
        case GoldPlateBuy::TooEarly:
            return "TooEarly";
        case GoldPlateBuy::NotEnoughGems:
            return "NotEnoughGems";
    }
    return "?";
}

bool GoldPlate::ForSale() {
    const int step = LocalDB::GetTutorialStep();
    return step < DinnerOrders::kTutorialFirstStep || step >= DinnerOrders::kTutorialServedStep;
}

bool GoldPlate::IsBought() {
    return engine::PlayerPrefs::GetInt(kBoughtKey, 0) == 1;
}

bool GoldPlate::IsUnlocked() {
    return IsBought() || LocalDB::subscribed || Kitchen::IsBusy(Plate::Gold);
}

GoldPlateBuy GoldPlate::Buy() {
    // IsUnlocked is not used here: a plate that is open merely because it is busy can still be
    // bought.
    if (IsBought() || LocalDB::subscribed) return GoldPlateBuy::AlreadyOwned;
    if (!ForSale()) return GoldPlateBuy::TooEarly;
    XGlobal* global = XGlobal::instance();
    if (global == nullptr) return GoldPlateBuy::NotEnoughGems;
    PlayerInfo::Instance().curSpend_itemName = "GoldPlate";
    bool paid = false;
    // The callback sets a local that is read as soon as DoBuy returns, so only a payment confirmed
    // within the call counts as paid.
    global->DoBuy(PriceType::gems, kGemPrice, [&paid] { paid = true; }, {});
    if (!paid) return GoldPlateBuy::NotEnoughGems;
    engine::PlayerPrefs::SetInt(kBoughtKey, 1);
    // Paid for good: the gems and the plate are written now, together, rather than at the
    // next save.
    PlayerInfo::Instance().SaveIfDirty();
    engine::PlayerPrefs::Save();
    GlobalInit::Log("Kitchen: the gold plate was bought");
    return GoldPlateBuy::Bought;
}

}  // namespace kitchen
