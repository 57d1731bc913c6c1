// The run controller's food baskets: the ingredient drawn for a basket, the run's catch and the
// gate that keeps baskets at least FoodBasketShowTime seconds of run time apart.
#include <algorithm>
#include <string>

#include "core/GlobalInit.h"
#include "definitions/GlobalData.h"
#include "engine/Time.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerLevelCurve.h"
#include "run/Game.h"

void Game::PickTurialFoodBasket() {
    LocalDB::UpdateOnceRunPickIngredient(IngredientType::Cereal, 1);
    ++onceRunPickFoodNum;
}

void Game::PickFoodBasket() {
    LocalDB::UpdateOnceRunPickIngredient(GetCurSelectType(), 1);
    ++onceRunPickFoodNum;
}

int Game::Choose(const std::vector<float>& weights, float random01) {
    if (weights.empty()) return -1;
    float total = 0;
    for (float w : weights)
        total += std::max(0.0f, w);
    float r = total * std::clamp(random01, 0.0f, 1.0f);
    for (size_t j = 0; j < weights.size(); ++j) {
        const float w = std::max(0.0f, weights[j]);
        if (r < w) return static_cast<int>(j);
        r -= w;
    }
    return static_cast<int>(weights.size()) - 1;
}

IngredientType Game::GetCurSelectType() const {
    const GlobalData* data = GlobalData::Instance();
    const FoodsBasketProbability* tier = nullptr;
    if (data != nullptr) {
        // The highest unlocked level; the first tier in table order with it. The table is read
        // in place (no list of the unlocked tiers), so a basket taken allocates nothing.
        const int level = PlayerLevelCurve::GetPlayerCurLevel();
        for (const FoodsBasketProbability& p : data->foodsBasketProbability)
            if (p.unlockLevel <= level && (tier == nullptr || p.unlockLevel > tier->unlockLevel))
                tier = &p;
    }
    if (tier == nullptr || tier->ingredientsProbability.empty()) {
        GlobalInit::LogError(
            "food basket: no ingredient tier for the player's level; Cereal given");
        return IngredientType::Cereal;
    }
    static thread_local std::vector<float> weights;
    weights.clear();
    weights.reserve(tier->ingredientsProbability.size());
    for (const FoodPickProbability& f : tier->ingredientsProbability)
        weights.push_back(f.probability);
    const int i = Choose(weights, engine::Random::Value());
    return tier->ingredientsProbability[static_cast<size_t>(i)].ingredientType;
}

bool Game::BasketPlaceDue(bool tutorialCompleted, float runTime, float showTime,
                          float& lastBasketRunTime) {
    if (!tutorialCompleted) return true;
    if (runTime <= showTime + lastBasketRunTime) return false;
    lastBasketRunTime = runTime;
    return true;
}

bool Game::TakeBasketPlace() {
    const GlobalData* data = GlobalData::Instance();
    const float showTime = data != nullptr ? data->FoodBasketShowTime : 20.0f;
    // A piece laid before this run's clock started (the intro's first pieces) is at run time 0.
    const float runTime = std::max(0.0f, static_cast<float>(engine::Time::time() - startTime));
    return BasketPlaceDue(PlayerInfo::Instance().tutorialCompleted(), runTime, showTime,
                          inCityTime);
}
