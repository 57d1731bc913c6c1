// The basket count-up popup ("BasketCountUpPopup"): hands out a small ingredient reward as a
// basket. The basket opens, each rewarded ingredient flies out onto its own row in the order
// the ingredient kinds are declared (not the order they were added) and counts up, which
// credits it; then the rows fly into the kitchen bag and the popup closes itself.
//
// Calling order: push the popup (its Show empties the reward), InitGetIngredientInfo once per
// kind, then ShowBasketCountUp. Each kind is credited when its row shows; a popup hidden or an
// app paused or quit before every row was reached credits the rest at once, so closing it
// never loses a reward.
#pragma once

#include <utility>
#include <vector>

#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "profile/SharedEnums.h"
#include "screens/basket/RunCollectIngredientItem.h"
#include "ui/framework/UIBaseScreen.h"

class BasketCoutUpPopUp : public UIBaseScreen {
public:
    // ---- lifecycle ----
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // ---- framework ----
    void Show() override;
    void Hide() override;

    // ---- the reward ----
    // Adds one kind with its amount; false (logged) for a kind added already in this showing.
    bool InitGetIngredientInfo(IngredientType type, int num);
    void ShowBasketCountUp();
    void PlayGetFoodEffect();

    // The kinds of the reward in row order, and those credited so far.
    std::vector<std::pair<IngredientType, int>> RewardInRowOrder() const;
    const std::vector<IngredientType>& Credited() const { return credited_; }
    bool Counting() const { return static_cast<bool>(countUp_); }

    static BasketCoutUpPopUp* instance() { return instance_.Get(); }
    static void Reflect(engine::FieldList<BasketCoutUpPopUp>& f);

    // ---- editor-set ----
    std::vector<engine::Ref<RunCollectIngredientItem>> collectIngredientItems;
    engine::Ref<engine::GameObject> basketFoodBag;
    engine::Ref<engine::GameObject> collectIconsPos;
    std::vector<engine::Ref<engine::Image>> collectIngredientIcons;
    engine::Ref<engine::GameObject> basketObj;
    float basketOpenSeconds = 0.5f;   // the basket's opening clip
    float basketFoodSeconds = 0.8f;   // one ingredient leaving the basket, at speed 1
    float basketFoodAniSpeed = 1.1f;  // playing speed of that clip and of the flight

    std::vector<std::pair<IngredientType, int>> rewardIngredientDic;  // in the order added

private:
    engine::Routine CountUpFoods();
    void Credit(size_t row, IngredientType type, int amount);
    void CreditRemaining();
    void PlaceIcon(size_t i, float ratio);
    engine::Vector3 RowPosition(size_t i) const;

    std::vector<IngredientType> credited_;
    engine::RoutineHandle countUp_;
    bool bound_ = false;
    static engine::Ref<BasketCoutUpPopUp> instance_;
};
