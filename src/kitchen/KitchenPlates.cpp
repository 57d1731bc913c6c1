#include "kitchen/KitchenPlates.h"

#include <algorithm>
#include <string>

#include "core/GlobalInit.h"
#include "core/MsgFacade.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "kitchen/KitchenBook.h"
#include "profile/CharacterStateServices.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace kitchen {
namespace {

bool IsGold(Plate p) {
    return p == Plate::Gold;
}

std::string PlateName(Plate p) {
    return IsGold(p) ? "the gold plate" : "the plate";
}

int StoredDish(Plate p) {
    return IsGold(p) ? LocalDB::GetCurCookFoodIdx_Glod() : LocalDB::GetCurCookFoodIdx();
}

// Whether the player holds the whole price now.
bool CanPayInFull(PriceType type, int amount) {
    PlayerInfo& player = PlayerInfo::Instance();
    switch (type) {
        case PriceType::free:
            return true;
        case PriceType::coins:
            return player.amountOfCoins() >= amount;
        case PriceType::gems:
            return player.amountOfKeys() >= amount;
        default:
            return false;
    }
}

// What one cooking takes and what the stock lacks, with the missing units.
struct Shortfall {
    std::vector<FoodIngredient> needs;
    std::vector<FoodIngredient> missing;
};

Shortfall ShortfallOf(const Food& dish) {
    Shortfall s;
    s.needs = Kitchen::Needs(dish);
    for (const FoodIngredient& n : s.needs) {
        const int have = LocalDB::GetIngredientCount(n.ingredientType);
        if (have < n.needCount) s.missing.push_back({n.ingredientType, n.needCount - have});
    }
    return s;
}

// Starts the plate: the ingredients are taken from the stock through the recipe's rows
// (`bought` units of each kind were paid for and go straight into the pot, so the row takes
// only the rest) and the plate counts from now, covered.
void StartPlate(Plate plate, int foodIdx, const Shortfall& s) {
    for (const FoodIngredient& n : s.needs) {
        int bought = 0;
        for (const FoodIngredient& m : s.missing)
            if (m.ingredientType == n.ingredientType) bought = m.needCount;
        RecipeRow{n.ingredientType, LocalDB::GetIngredientCount(n.ingredientType),
                  n.needCount - bought}
            .UseNeededCount();
    }
    if (IsGold(plate)) {
        LocalDB::UpdatePlateOpened_Glod(false);
        LocalDB::StartCookFood_Glod(foodIdx);
    } else {
        LocalDB::UpdatePlateOpened(false);
        LocalDB::StartCookFood(foodIdx);
    }
}

// The checks every cook request makes before anything is charged.
CookResult CheckCook(Plate plate, int foodIdx, const Food*& dish) {
    dish = Kitchen::Dish(foodIdx);
    if (dish == nullptr) {
        GlobalInit::LogError("Kitchen: no dish at index " + std::to_string(foodIdx));
        return CookResult::NoDish;
    }
    if (Kitchen::IsBusy(plate)) {
        // A busy plate keeps its dish: the player is told to eat what is there first.
        GlobalInit::Log("Kitchen: " + PlateName(plate) + " is busy, dish " +
                        std::to_string(foodIdx) + " not cooked");
        MsgFacade::sendMsg(MsgType::DinnerNeedEatingTip);
        return CookResult::PlateBusy;
    }
    if (dish->priceType == PriceType::money || dish->priceNum < 0) {
        GlobalInit::LogError("Kitchen: dish " + std::to_string(foodIdx) +
                             " has a price the kitchen cannot charge");
        return CookResult::UnsupportedPrice;
    }
    return CookResult::Started;
}

}  // namespace

std::string_view Name(CookResult r) {
    switch (r) {
        case CookResult::Started:
            return "Started";
        case CookResult::NoDish:
            return "NoDish";
        case CookResult::PlateBusy:
            return "PlateBusy";
        case CookResult::MissingIngredients:
            return "MissingIngredients";
        case CookResult::NotEnoughCurrency:
            return "NotEnoughCurrency";
        case CookResult::UnsupportedPrice:
            return "UnsupportedPrice";
    }
    return "?";
}

// ---------------------------------------------------------------- dishes

const Food* Kitchen::Dish(int foodIdx) {
    GlobalData* data = GlobalData::Instance();
    if (data == nullptr || foodIdx < 0 || foodIdx >= static_cast<int>(data->foodList.size()))
        return nullptr;
    return &data->foodList[static_cast<size_t>(foodIdx)];
}

int Kitchen::DishIndex(FoodType type) {
    GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return -1;
    for (size_t i = 0; i < data->foodList.size(); ++i)
        if (data->foodList[i].type == type) return static_cast<int>(i);
    return -1;
}

const Ingredient* Kitchen::IngredientOf(IngredientType type) {
    GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return nullptr;
    for (const Ingredient& i : data->ingredientList)
        if (i.type == type) return &i;
    return nullptr;
}

bool Kitchen::IsUnlocked(const Food& dish, int playerLevel) {
    if (dish.unlockType == PriceType::free) return true;
    return dish.unlockType == PriceType::playerLevel && playerLevel >= dish.unlockNum;
}

int Kitchen::TutorialDishIndex() {
    GlobalData* data = GlobalData::Instance();
    if (data == nullptr || data->foodList.empty()) return -1;
    if (const DinnerMission* m = data->GetTutorialDinnerMision())
        if (const int idx = DishIndex(m->foodType); idx >= 0) return idx;
    return 0;
}

bool Kitchen::IsTutorialGift(Plate plate, int foodIdx) {
    const int step = LocalDB::GetTutorialStep();
    return !IsGold(plate) && step >= kTutorialKitchenStep && step < kTutorialCookedStep &&
           foodIdx >= 0 && foodIdx == TutorialDishIndex();
}

bool Kitchen::CanCookNow(Plate plate, int foodIdx, int playerLevel) {
    const Food* dish = Dish(foodIdx);
    if (dish == nullptr || !IsUnlocked(*dish, playerLevel)) return false;
    return IsTutorialGift(plate, foodIdx) || Missing(*dish).empty();
}

std::vector<FoodIngredient> Kitchen::Needs(const Food& dish) {
    // Two lines of one kind take the sum of both: checked line by line, a stock of 4 would pass
    // for lines of 2 and 3 and the cooking would take 5.
    std::vector<FoodIngredient> needs;
    for (const FoodIngredient& line : dish.foodIngredientList) {
        if (line.ingredientType == IngredientType::None || line.needCount <= 0) continue;
        auto it = std::find_if(needs.begin(), needs.end(), [&](const FoodIngredient& n) {
            return n.ingredientType == line.ingredientType;
        });
        if (it == needs.end())
            needs.push_back(line);
        else
            it->needCount += line.needCount;
    }
    return needs;
}

std::vector<FoodIngredient> Kitchen::Missing(const Food& dish) {
    return ShortfallOf(dish).missing;
}

// ---------------------------------------------------------------- plates

PlateStatus Kitchen::Status(Plate plate) {
    PlateStatus s;
    const int idx = StoredDish(plate);
    const Food* dish = Dish(idx);
    if (dish == nullptr) return s;  // an index outside the list is no dish
    s.foodIdx = idx;
    s.totalSeconds = std::max(0, dish->finishSecoinds);
    if (IsGold(plate) ? LocalDB::GetPlateOpend_Glod() : LocalDB::GetPlateOpend()) {
        s.state = PlateState::Open;
        return s;
    }
    const int64_t now = LocalDB::GetCurTimeSeconds();
    int64_t start =
        IsGold(plate) ? LocalDB::GetCookFoodStartTime_Glod() : LocalDB::GetCookFoodStartTime();
    if (start > now) {
        // The device clock was set back since the dish went on: the count starts again from
        // now rather than showing more than the cook time (or a negative elapsed time).
        GlobalInit::Log("Kitchen: the clock is before the start of " + PlateName(plate) +
                        "; its cooking counts from now");
        if (IsGold(plate))
            LocalDB::StartCookFood_Glod(idx);
        else
            LocalDB::StartCookFood(idx);
        start = now;
    }
    const int64_t remain = s.totalSeconds - (now - start);
    if (remain > 0) {
        s.state = PlateState::Cooking;
        s.remainSeconds = remain;
    } else {
        s.state = PlateState::CookFinish;
    }
    return s;
}

bool Kitchen::IsBusy(Plate plate) {
    const PlateState st = Status(plate).state;
    return st == PlateState::Cooking || st == PlateState::CookFinish || st == PlateState::Open;
}

CookResult Kitchen::Cook(Plate plate, int foodIdx) {
    const Food* dish = nullptr;
    if (CookResult r = CheckCook(plate, foodIdx, dish); r != CookResult::Started) return r;
    const Shortfall s = ShortfallOf(*dish);
    const bool gift = IsTutorialGift(plate, foodIdx);
    if (!s.missing.empty() && !gift) return CookResult::MissingIngredients;
    XGlobal* global = XGlobal::instance();
    if (global == nullptr) return CookResult::NotEnoughCurrency;
    // The price is paid in full or the dish is not cooked; only the tutorial's own dish, which
    // a new player must be able to cook, is given the price the player cannot pay.
    int price = dish->priceNum;
    if (gift && !CanPayInFull(dish->priceType, price)) {
        GlobalInit::Log("Kitchen: the tutorial's dish is cooked without its price of " +
                        std::to_string(price));
        price = 0;
    }
    if (gift && !s.missing.empty())
        GlobalInit::Log("Kitchen: the tutorial's dish is given the ingredients it lacks");
    PlayerInfo::Instance().curSpend_itemName = "CookingFood";
    bool paid = false;
    global->DoBuy(dish->priceType, price, [&paid] { paid = true; }, {});
    if (!paid) return CookResult::NotEnoughCurrency;
    // What the tutorial's dish lacks goes straight into the pot, as bought units would.
    StartPlate(plate, foodIdx, s);
    return CookResult::Started;
}

CookResult Kitchen::CookBuyingMissing(Plate plate, int foodIdx) {
    const Food* dish = nullptr;
    if (CookResult r = CheckCook(plate, foodIdx, dish); r != CookResult::Started) return r;
    // The tutorial's dish is given what it lacks: nothing to buy.
    if (IsTutorialGift(plate, foodIdx)) return Cook(plate, foodIdx);
    const Shortfall s = ShortfallOf(*dish);
    std::vector<PriceInfo> price;
    price.push_back({dish->priceType, dish->priceNum});
    for (const FoodIngredient& m : s.missing) {
        const Ingredient* ing = IngredientOf(m.ingredientType);
        if (ing == nullptr || ing->priceType == PriceType::money || ing->priceNum < 0) {
            GlobalInit::LogError("Kitchen: the ingredient " +
                                 std::string(engine::EnumName(m.ingredientType)) +
                                 " has no price the kitchen can charge");
            return CookResult::UnsupportedPrice;
        }
        price.push_back({ing->priceType, ing->priceNum * m.needCount});
    }
    XGlobal* global = XGlobal::instance();
    if (global == nullptr) return CookResult::NotEnoughCurrency;
    PlayerInfo::Instance().curSpend_itemName = "CookingFood";
    bool paid = false;
    global->DoBuyUpgrade(price, [&paid] { paid = true; }, {});
    if (!paid) return CookResult::NotEnoughCurrency;
    StartPlate(plate, foodIdx, s);
    return CookResult::Started;
}

void Kitchen::FinishCooking(Plate plate) {
    // The first plate's start is set back too (the gold plate's rule), so a dish finished now
    // and not yet uncovered still reads as finished after a restart.
    if (IsGold(plate))
        LocalDB::SetFood_Cook_StartTimeToOrigin_Glod();
    else
        Self::PlayerPrefsSelfSelf::SetString("FoodCTime", "0");
}

bool Kitchen::FinishNowWithGems(Plate plate, int price) {
    if (Status(plate).state != PlateState::Cooking) return false;
    XGlobal* global = XGlobal::instance();
    if (global == nullptr) return false;
    PlayerInfo& player = PlayerInfo::Instance();
    if (!IsGold(plate) && !LocalDB::IsTutorialCompelete() && LocalDB::GetTutorialStep() == 10)
        price = std::min(price, player.amountOfKeys());
    if (price < 1) price = 0;
    player.curSpend_itemName = IsGold(plate) ? "CookingFast_gold" : "CookingFast";
    bool paid = false;
    global->DoBuy(PriceType::gems, price, [&paid] { paid = true; }, {});
    if (!paid) return false;
    FinishCooking(plate);
    if (CharacterStateServices::playerDidThis)
        CharacterStateServices::playerDidThis(MissionType::CookFoodFast, 1, -1);
    if (!IsGold(plate)) LocalDB::UpdateGemCookTimesInDay(1);
    return true;
}

bool Kitchen::FinishNowWithVideo(Plate plate, std::function<void()> finished) {
    if (Status(plate).state != PlateState::Cooking) return false;
    XGlobal* global = XGlobal::instance();
    if (global == nullptr) return false;
    const int dish = StoredDish(plate);
    global->ShowRewardAd([plate, dish, finished = std::move(finished)] {
        // The video may end after the plate changed (finished, served, another dish).
        if (StoredDish(plate) != dish || Status(plate).state != PlateState::Cooking) return;
        FinishCooking(plate);
        LocalDB::UpdateaddShowToGetRemoteConfig(
            engine::EnumInt(IsGold(plate) ? RemoteConfigVideoAndBilling::Video_GoldPlate_Enable
                                          : RemoteConfigVideoAndBilling::Video_NormalPlate_Enable));
        if (CharacterStateServices::playerDidThis)
            CharacterStateServices::playerDidThis(MissionType::CookFoodFast, 1, -1);
        if (finished) finished();
    });
    return true;
}

bool Kitchen::Open(Plate plate) {
    if (Status(plate).state != PlateState::CookFinish) return false;
    if (IsGold(plate))
        LocalDB::UpdatePlateOpened_Glod(true);
    else
        LocalDB::UpdatePlateOpened(true);
    return true;
}

bool Kitchen::Serve(Plate plate) {
    if (Status(plate).state != PlateState::Open) return false;
    if (IsGold(plate))
        LocalDB::FoodEated_Glod();
    else
        LocalDB::FoodEated();
    return true;
}

}  // namespace kitchen
