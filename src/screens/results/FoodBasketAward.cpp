#include "screens/results/FoodBasketAward.h"

#include <string>

#include "engine/Enum.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace {
constexpr int kFirstBoxes = 4;     // a player's first boxes are cheap
constexpr int kFirstBoxFood = 3;   // food per box for those
constexpr int kLaterBoxFood = 10;  // food per box after them

int NeedFood(int boxesReceived) {
    return boxesReceived < kFirstBoxes ? kFirstBoxFood : kLaterBoxFood;
}
}  // namespace

FoodBasketPlan FoodBasketAward::Plan(int preFood, int runFood, int tutorialStep,
                                     int boxesReceived) {
    FoodBasketPlan p;
    p.preFoodNum = std::max(0, preFood);
    p.curFoodAddNum = std::max(0, runFood);
    p.getCardNeedFood = NeedFood(boxesReceived);
    p.allFoodNum = p.preFoodNum + p.curFoodAddNum;
    if (tutorialStep <= 17 && p.allFoodNum < 3) p.allFoodNum = 3;
    p.getCardNum = p.allFoodNum / p.getCardNeedFood + 1;
    p.foodRemainNum = p.allFoodNum % p.getCardNeedFood;
    if (boxesReceived < kFirstBoxes) {
        const int rest = p.allFoodNum - (kFirstBoxes - boxesReceived) * kFirstBoxFood;
        if (rest > 0) {
            p.getCardNum = (kFirstBoxes + 1 - boxesReceived) + rest / kLaterBoxFood;
            p.foodRemainNum = rest % kLaterBoxFood;
        }
    }
    return p;
}

FoodBasketPlan FoodBasketAward::PlanForRun(int runFood) {
    return Plan(Self::PlayerPrefsSelfSelf::GetInt("FoodBasketPickNum", 0), runFood,
                LocalDB::GetTutorialStep(), PlayerInfo::Instance().GetFirstBoxTimes());
}

bool FoodBasketAward::RunHasBasketFood() {
    for (const auto& e : engine::EnumValues<IngredientType>()) {
        const std::string key = "OnceRunIngredient" + std::string(e.name);
        if (Self::PlayerPrefsSelfSelf::HasKey(key) &&
            LocalDB::GetOnceRunPickIngredient(e.value) != 0)
            return true;
    }
    return false;
}

std::vector<std::pair<IngredientType, int>> FoodBasketAward::RunIngredients() {
    std::vector<std::pair<IngredientType, int>> out;
    for (const auto& e : engine::EnumValues<IngredientType>()) {
        const std::string key = "OnceRunIngredient" + std::string(e.name);
        if (!Self::PlayerPrefsSelfSelf::HasKey(key)) continue;
        const int n = LocalDB::GetOnceRunPickIngredient(e.value);
        if (n == 0) continue;
        if (out.size() >= static_cast<size_t>(kIngredientSlots)) break;
        out.emplace_back(e.value, n);
    }
    return out;
}

FoodBasketOutcome FoodBasketAward::Apply(int64_t runKey, int runFood) {
    if (AppliedFor(runKey)) return outcome_;
    applied_ = true;
    appliedRun_ = runKey;
    outcome_ = {};
    const int step = LocalDB::GetTutorialStep();
    if (HasBoxPhase(step)) {
        const FoodBasketPlan plan = PlanForRun(runFood);
        PlayerInfo& player = PlayerInfo::Instance();
        // The food of the boxes that went into a slot is used up; a box earned while every
        // slot is occupied is kept as its food, carried over with the rest, so it is earned
        // again at the next results with a free slot (its kind does not advance until then).
        int usedFood = 0;
        const int received = player.GetFirstBoxTimes();
        for (int i = 0; i < plan.Boxes(); ++i) {
            if (player.IsBoxFull()) {
                outcome_.boxesRefused = plan.Boxes() - i;
                break;
            }
            const int boxtype = player.GameoverBoxType();
            const int kind = boxtype > 2 ? 1 : 0;
            outcome_.boxKinds.push_back(kind);
            player.AddBox(kind);
            ++outcome_.boxesAdded;
            usedFood += NeedFood(received + i);
            player.GameoverBoxType(boxtype + 1 > 3 ? 0 : boxtype + 1);
        }
        outcome_.foodKept =
            outcome_.boxesRefused > 0 ? plan.allFoodNum - usedFood : plan.foodRemainNum;
        if (step <= 13) LocalDB::UpdateTutorialStep(14);
        Self::PlayerPrefsSelfSelf::SetInt("FoodBasketPickNum", outcome_.foodKept);
    }
    outcome_.ingredients = RunIngredients();
    for (const auto& [kind, n] : outcome_.ingredients)
        LocalDB::UpdateIngredientCount(kind, n);
    // The boxes and ingredients are the player's now: kept at once, as every credited good.
    if (outcome_.boxesAdded > 0 || !outcome_.ingredients.empty()) PlayerInfo::SaveCreditedGoods();
    return outcome_;
}
