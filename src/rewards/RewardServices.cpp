/*
 * Resets the hooks one by one, so a newly added hook needs its own line.
 */
#include "rewards/RewardServices.h"

void RewardServices::ClearAll() {
    flyGoods = {};
    goodsTarget = {};
    refreshTopBar = {};
    topScreenFocus = {};
    showLevelRoad = {};
    hideLevelRoad = {};
    levelRoadShown = {};
    showDinnerMissionInfo = {};
    ingredientTipNotFly = {};
}
