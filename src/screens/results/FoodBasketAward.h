// The results screen's food-basket award: the run's food baskets (with the food carried over
// from earlier runs) fill a bar towards the next symbol box, one box per full fill, and the
// ingredients picked up in the run go into the kitchen's stock.
//
// A player's first four boxes cost 3 food each, later ones 10; every fourth box is of kind 1
// (purple). A box earned while all four box slots are occupied is not lost: its food is not used
// up but carried over (the screen shows the full state), so the box comes at the next results
// that find a free slot, and the kind advances only for boxes that went into a slot.
//
// The screen animates the plan; Apply credits it, once per run, so that a repeated activation
// of the results screen never awards the same baskets twice.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "profile/SharedEnums.h"

struct FoodBasketPlan {
    int getCardNeedFood = 10;  // food per box at the start of the fills
    int preFoodNum = 0;        // food carried over from earlier runs
    int curFoodAddNum = 0;     // food baskets of this run
    int allFoodNum = 0;        // their sum, raised to 3 for a tutorial player
    int getCardNum = 1;        // slider fills: one per box plus the final partial fill
    int foodRemainNum = 0;     // food left after the boxes, carried to the next run
    int Boxes() const { return getCardNum - 1; }
};

struct FoodBasketOutcome {
    int boxesAdded = 0;         // boxes that went into a free slot
    int boxesRefused = 0;       // boxes earned while every slot was occupied: kept as food
    int foodKept = 0;           // food carried to the next run, the refused boxes' included
    std::vector<int> boxKinds;  // the kind of each box added, in order (0 blue, 1 purple)
    std::vector<std::pair<IngredientType, int>> ingredients;  // credited to the stock
};

class FoodBasketAward {
public:
    static constexpr int kIngredientSlots = 6;

    // The box phase runs from tutorial step 13 on.
    static bool HasBoxPhase(int tutorialStep) { return tutorialStep > 12; }
    // The fills for `preFood` carried-over food and `runFood` baskets, for a player who has
    // received `boxesReceived` boxes so far.
    static FoodBasketPlan Plan(int preFood, int runFood, int tutorialStep, int boxesReceived);
    // The plan of the current profile and run ("FoodBasketPickNum", the tutorial step, the
    // boxes received so far).
    static FoodBasketPlan PlanForRun(int runFood);

    // The run picked up at least one ingredient (a once-run key that exists and is not 0).
    static bool RunHasBasketFood();
    // The run's ingredient kinds in slot order with their counts; kinds beyond the six slots
    // are left out (they are neither shown nor credited).
    static std::vector<std::pair<IngredientType, int>> RunIngredients();

    // Credits the run's baskets once per `runKey`: the boxes of the box phase (when the
    // tutorial has reached it), the food carried on, tutorial step 14, and the ingredients.
    // A second call for the same run changes nothing and returns the first outcome.
    FoodBasketOutcome Apply(int64_t runKey, int runFood);
    bool AppliedFor(int64_t runKey) const { return applied_ && runKey == appliedRun_; }

private:
    bool applied_ = false;
    int64_t appliedRun_ = 0;
    FoodBasketOutcome outcome_;
};
