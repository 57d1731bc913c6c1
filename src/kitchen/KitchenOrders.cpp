/*
 * Runs the two dinner orders: what each card asks for, when it can be cooked, and what replaces
 * it. The slots' dishes and times live in stored keys, while the lists of recently given dishes
 * live in memory and steer GetDinnerMission away from repeats. EnsureInitialised fills the slots,
 * Card works out a slot's state afresh, and Make cooks the order, starts the slot's wait and draws
 * the next dish. A skip changes the slot's wait and a refresh its dish, not both.
 */
#include "kitchen/KitchenOrders.h"

#include <algorithm>

#include "core/GlobalInit.h"
#include "core/MsgFacade.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/Time.h"
#include "kitchen/KitchenGoldPlate.h"
#include "profile/CharacterStateServices.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace kitchen {

namespace {

std::function<int(int)> pickDraw;  // empty: the game's random source

std::vector<int> usingFoods;         // recently given dishes, oldest first
std::vector<int> usingRefreshFoods;  // recently given by a refresh, at most 3

// The result is an index below n; with one choice or none no draw is made, and the clamp keeps an
// injected draw within the list.
int Pick(int n) {
    if (n <= 1) return 0;
    const int r = pickDraw ? pickDraw(n) : engine::Random::Range(0, n);
    return std::clamp(r, 0, n - 1);
}

bool Has(const std::vector<int>& v, int idx) {
    return std::find(v.begin(), v.end(), idx) != v.end();
}

}  // namespace

std::string_view Name(OrderResult r) {
    switch (r) {
        case OrderResult::Made:
            return "Made";
        case OrderResult::NoOrder:
            return "NoOrder";
        case OrderResult::Waiting:
            return "Waiting";
        case OrderResult::MissingIngredients:
            return "MissingIngredients";
        case OrderResult::PlateBusy:
            return "PlateBusy";
        case OrderResult::NotEnoughCurrency:
            return "NotEnoughCurrency";
        case OrderResult::UnsupportedPrice:
            return "UnsupportedPrice";
    }
    return "?";
}

// The dish is stored by its type name rather than its index, so a stored order does not depend on
// the order of the dish list. An unknown index leaves the slot as it was.
void DinnerOrders::RestCurMissionFood(int slot, int foodIdx) {
    const Food* d = Kitchen::Dish(foodIdx);
    if (d == nullptr) return;
    Self::PlayerPrefsSelfSelf::SetString(SlotKey(slot), std::string(engine::EnumName(d->type)));
}

bool DinnerOrders::ResetMissionInfo(int slot, bool isreFresh) {
    const int idx = GetDinnerMission(slot, isreFresh);
    if (idx < 0) return false;
    RestCurMissionFood(slot, idx);
    return true;
}

void DinnerOrders::ResetMissionSelectFood(int slot, int foodIdx) {
    RestCurMissionFood(slot, foodIdx);
}

void DinnerOrders::InitCurMissionFood(int slot) {
    const int stored = GetCurItemFood(slot);
    if (stored < 0) {
        ResetMissionInfo(slot, false);
        return;
    }
    // A dish kept from storage counts as recently given, so the draw for the other slot passes
    // over it.
    if (!Has(usingFoods, stored)) usingFoods.push_back(stored);
}

int DinnerOrders::GetCurItemFood(int slot) {
    const std::string name = Self::PlayerPrefsSelfSelf::GetString(SlotKey(slot), "");
    if (name.empty()) return -1;
    const auto type = engine::EnumParse<FoodType>(name);
    if (!type) {
        GlobalInit::LogError("DinnerOrders: the order " + SlotKey(slot) + " names no dish (" +
                             name + ")");
        return -1;
    }
    return Kitchen::DishIndex(*type);
}

// Draws from the newest unlocked level, then from the one below it, leaving out recently given
// dishes. The pick is recorded in usingFoods even when a refresh then returns another dish.
int DinnerOrders::GetDinnerMission(int slot, bool refresh) {
    GlobalData* data = GlobalData::Instance();
    if (data == nullptr || data->foodList.empty()) return -1;
    const int level = XGlobal::GetPlayerCurLevel();
    // The dishes of the player's level, in list order.
    std::vector<int> unlocked;
    for (size_t i = 0; i < data->foodList.size(); ++i)
        if (data->foodList[i].unlockNum <= level) unlocked.push_back(static_cast<int>(i));
    if (unlocked.empty()) return -1;
    std::vector<int> levels;
    for (int i : unlocked) levels.push_back(data->foodList[static_cast<size_t>(i)].unlockNum);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    const int high = levels.back();
    // Unlock levels {1, 3, 5} give high 5 and low 3; with just {1, 3} low equals high, so level-1
    // dishes are not offered.
    const int low = levels.size() > 2 ? levels[levels.size() - 2] : high;
    std::vector<int> highFoods, lowFoods;
    for (int i : unlocked) {
        const int u = data->foodList[static_cast<size_t>(i)].unlockNum;
        if (u == high) highFoods.push_back(i);
        if (u == low) lowFoods.push_back(i);
    }
    // canRefresh holds the fresh dishes of both levels, newest first; candidates takes the lower
    // level only when the newest has none left.
    std::vector<int> canRefresh, candidates;
    for (int i : highFoods)
        if (!Has(usingFoods, i)) canRefresh.push_back(i);
    candidates = canRefresh;
    for (int i : lowFoods)
        if (!Has(usingFoods, i)) canRefresh.push_back(i);
    if (candidates.empty())
        for (int i : lowFoods)
            if (!Has(usingFoods, i)) candidates.push_back(i);
    const int other = GetCurItemFood(slot == 0 ? 1 : 0);
    if (candidates.empty()) {
        // Everything was given lately: a dish of the newest level other than the other card's.
        const Food* otherDish = Kitchen::Dish(other);
        for (int i : highFoods) {
            if (otherDish && data->foodList[static_cast<size_t>(i)].type == otherDish->type)
                continue;
            usingFoods = {other, i};
            return i;
        }
        return highFoods.front();
    }
    const int picked = candidates[static_cast<size_t>(Pick(static_cast<int>(candidates.size())))];
    // Trims one entry so that the history does not use up the pool: with 6 dishes unlocked, a list
    // of 5 is above 6 - 2 and loses one before the pick is added. The signed casts matter with one
    // dish unlocked, where the limit is -1 and not a huge unsigned number.
    if (usingFoods.size() > 7 || static_cast<int>(usingFoods.size()) >
                                     static_cast<int>(unlocked.size()) - 2) {
        if (!usingFoods.empty()) {
            // The oldest entry goes, unless it is the dish on the other card, which stays listed
            // so that it is not drawn for both; then the second oldest goes.
            const size_t drop = usingFoods.front() == other && usingFoods.size() > 1 ? 1 : 0;
            usingFoods.erase(usingFoods.begin() + static_cast<std::ptrdiff_t>(drop));
        }
    }
    usingFoods.push_back(picked);
    if (refresh) {
        // A refresh prefers a dish the stock can cook now, not among the last three refreshes.
        for (int i : canRefresh) {
            const Food* d = Kitchen::Dish(i);
            if (d == nullptr || !Kitchen::Missing(*d).empty() || Has(usingRefreshFoods, i))
                continue;
            usingRefreshFoods.push_back(i);
            if (usingRefreshFoods.size() > 3) usingRefreshFoods.erase(usingRefreshFoods.begin());
            return i;
        }
    }
    return picked;
}

bool DinnerOrders::Available() {
    const int step = LocalDB::GetTutorialStep();
    return step < kTutorialFirstStep || step >= kTutorialServedStep;
}

void DinnerOrders::EnsureInitialised() {
    if (!Available()) return;
    if (Self::PlayerPrefsSelfSelf::GetInt("InitDinnerMission", 0) == 1) {
        // A slot whose stored name reads no dish gets a new one rather than an empty card.
        for (int slot = 0; slot < 2; ++slot)
            if (GetCurItemFood(slot) < 0) ResetMissionInfo(slot, false);
        return;
    }
    // Slot 0 is settled first so that its dish is already in usingFoods when slot 1 draws.
    usingFoods.clear();
    for (int slot = 0; slot < 2; ++slot) InitCurMissionFood(slot);
    Self::PlayerPrefsSelfSelf::SetInt("InitDinnerMission", 1);
}

OrderCard DinnerOrders::Card(int slot) {
    OrderCard c;
    c.foodIdx = GetCurItemFood(slot);
    const Food* d = Kitchen::Dish(c.foodIdx);
    if (d == nullptr) return c;
    // A slot time after now (the clock set back) waits no longer than the dish's cook time;
    // the time is never below 0, so neither difference leaves the 64-bit range.
    const int64_t now = LocalDB::GetCurTimeSeconds();
    const int64_t made = LocalDB::GetFinishDinnerMissionTime(SlotKey(slot));
    const int64_t passed = made > now ? 0 : now - made;
    const int64_t cook = std::max(0, d->finishSecoinds);
    // With a cook time of 300, 120 seconds passed leave 180 and 500 passed leave 0.
    c.waitSeconds = std::clamp<int64_t>(cook - passed, 0, cook);
    c.waiting = c.waitSeconds > 0;
    c.missing = Kitchen::Missing(*d);
    c.canCook = c.missing.empty();
    return c;
}

// Each refusal returns before the slot is touched, and madeOn is written only on Made. With
// buyMissing the order goes through CookBuyingMissing even when nothing is missing.
OrderResult DinnerOrders::Make(int slot, bool buyMissing, Plate* madeOn) {
    const OrderCard c = Card(slot);
    if (c.foodIdx < 0) return OrderResult::NoOrder;
    if (c.waiting) return OrderResult::Waiting;
    if (!c.canCook && !buyMissing) return OrderResult::MissingIngredients;
    // The first free plate: a plate that cooks, or holds a dish to eat, keeps it.
    Plate plate = Plate::Normal;
    if (Kitchen::IsBusy(Plate::Normal)) {
        if (!GoldPlate::IsUnlocked() || Kitchen::IsBusy(Plate::Gold)) {
            MsgFacade::sendMsg(MsgType::DinnerNeedEatingTip);
            return OrderResult::PlateBusy;
        }
        plate = Plate::Gold;
    }
    const CookResult r =
        buyMissing ? Kitchen::CookBuyingMissing(plate, c.foodIdx) : Kitchen::Cook(plate, c.foodIdx);
    switch (r) {
        case CookResult::Started:
            break;
        case CookResult::MissingIngredients:
            return OrderResult::MissingIngredients;
        case CookResult::PlateBusy:
            return OrderResult::PlateBusy;
        case CookResult::NotEnoughCurrency:
            return OrderResult::NotEnoughCurrency;
        case CookResult::NoDish:
            return OrderResult::NoOrder;
        case CookResult::UnsupportedPrice:
            return OrderResult::UnsupportedPrice;
    }
    // An order's dish is ready at once.
    Kitchen::FinishCooking(plate);
    // The time belongs to the slot, not the dish: Card later measures the wait that starts here
    // against the cook time of the dish drawn below.
    LocalDB::SetFinishDinnerMissionTime(SlotKey(slot));
    // Listed before the redraw, so the dish just cooked is passed over while other candidates
    // remain.
    if (!Has(usingFoods, c.foodIdx)) usingFoods.push_back(c.foodIdx);
    ResetMissionInfo(slot, false);
    if (CharacterStateServices::playerDidThis)
        CharacterStateServices::playerDidThis(MissionType::CookFood, 1, -1);
    if (madeOn) *madeOn = plate;
    MsgFacade::sendMsg(plate == Plate::Gold ? MsgType::DinnerMissionGoldMakeFood
                                            : MsgType::DinnerMissionMakeFood);
    return OrderResult::Made;
}

bool DinnerOrders::SkipWaitWithGems(int slot) {
    const OrderCard c = Card(slot);
    const Food* d = Kitchen::Dish(c.foodIdx);
    if (!c.waiting || d == nullptr) return false;
    XGlobal* global = XGlobal::instance();
    if (global == nullptr) return false;
    if (d->skipPriceType == PriceType::money) {
        GlobalInit::LogError("DinnerOrders: a skip price in money is not charged here");
        return false;
    }
    PlayerInfo::Instance().curSpend_itemName = "CookingFast";
    bool paid = false;
    // A negative price is charged as 0. The callback alone sets paid, which is read right after
    // the call, so the wait is dropped only for a confirmed payment.
    global->DoBuy(d->skipPriceType, std::max(0, d->skipPriceNum), [&paid] { paid = true; }, {});
    if (!paid) return false;
    LocalDB::UpdateGemCookTimesInDay(1);
    return SkipWaitForVideo(slot);
}

// Also the last step of SkipWaitWithGems. The waiting check keeps a slot that is already free from
// being reported as a CookFoodFast action.
bool DinnerOrders::SkipWaitForVideo(int slot) {
    if (!Card(slot).waiting) return false;
    LocalDB::ResetFinishDinnerMissionTime(SlotKey(slot));
    if (CharacterStateServices::playerDidThis)
        CharacterStateServices::playerDidThis(MissionType::CookFoodFast, 1, -1);
    return true;
}

// Rewrites the dish only; the slot's time stays, so a running wait is from then on measured
// against the new dish's cook time.
bool DinnerOrders::Refresh(int slot) {
    return ResetMissionInfo(slot, true);
}

const std::vector<int>& DinnerOrders::UsingFoods() {
    return usingFoods;
}

const std::vector<int>& DinnerOrders::UsingRefreshFoods() {
    return usingRefreshFoods;
}

// The function gets the number of choices and returns an index; an empty one brings back the
// game's random source.
void DinnerOrders::SetPick(std::function<int(int)> pick) {
    pickDraw = std::move(pick);
}

// Clears what is held in memory; the stored slots and the InitDinnerMission flag stay.
void DinnerOrders::ResetForTests() {
    usingFoods.clear();
    usingRefreshFoods.clear();
    pickDraw = {};
}

int DinnerOrders::PutOnOrder(int foodIdx) {
    const Food* dish = Kitchen::Dish(foodIdx);
    if (dish == nullptr) return -1;
    const OrderCard left = Card(0), right = Card(1);
    // A dish already on a card is refused, so this call cannot put it on both.
    if (left.foodIdx == foodIdx || right.foodIdx == foodIdx) return -1;
    // Cookable: an order named, its wait over and its whole recipe in stock.
    auto cookable = [](const OrderCard& c) { return c.foodIdx >= 0 && !c.waiting && c.canCook; };
    auto exp = [](const OrderCard& c) {
        const Food* d = Kitchen::Dish(c.foodIdx);
        return d != nullptr ? d->addExp : 0;
    };
    const bool l = cookable(left), r = cookable(right);
    // If just one card is cookable the other gives way: left cookable and right waiting puts the
    // dish on slot 1. Otherwise the card with more experience is replaced, the right one on a tie:
    // 20 left against 10 right gives slot 0.
    int slot = 1;
    if (l == r)
        slot = exp(right) >= exp(left) ? 1 : 0;
    else
        slot = l ? 1 : 0;
    ResetMissionSelectFood(slot, foodIdx);
    return slot;
}

}  // namespace kitchen
