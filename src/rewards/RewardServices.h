// What the tip layer and the claim display need of the screens above them (the screen
// framework, the top bar, the flying icons). Each is a function hook that the screen library
// installs; while one is empty a call does nothing and a query gives the answer beside it.
#pragma once

#include <functional>
#include <string_view>

#include "definitions/Goods.h"
#include "engine/Math.h"

struct RewardServices {
    RewardServices() = delete;

    // CoinsAnimation.Play: flies icons of the named fly type from source to target; the
    // picture only, it credits nothing. `arrived` runs once when the icons have landed.
    // Returns false when nothing flies (no flight facility).
    static inline std::function<bool(std::string_view flyType, engine::Vector3 source,
                                     engine::Vector3 target, std::function<void()> arrived)>
        flyGoods;
    // Where a good flies to on the current screens (the top bar's coin or gem text, the
    // kitchen's bag, the character's red point ...); the origin when none.
    static inline std::function<engine::Vector3(GoodsType, GoodsId)> goodsTarget;
    // UIScreenController.RefreshTopUICoinGemNum.
    static inline std::function<void()> refreshTopBar;
    // UIScreenController.TopScreenLooseFocus / TopScreenGainFocus.
    static inline std::function<void(bool focus)> topScreenFocus;
    // The player-level road the tip layer's mode LevelInfo shows and closes (the kitchen's
    // level road): shown with (opened by a level-up, last level, current level), answering
    // whether it showed; hidden; and whether it shows now. While empty the layer's own
    // LevelInfo window stands in.
    static inline std::function<bool(bool levelUp, int lastLevel, int curLevel)> showLevelRoad;
    static inline std::function<void()> hideLevelRoad;
    static inline std::function<bool()> levelRoadShown;
    // The kitchen's answers to the missing-ingredient video tip: refresh the dinner orders
    // (and the stock and bubble beside them); and seat the bubble (it stops flying).
    static inline std::function<void()> showDinnerMissionInfo;
    static inline std::function<void()> ingredientTipNotFly;

    // Empties every hook (tests).
    static void ClearAll();
};
