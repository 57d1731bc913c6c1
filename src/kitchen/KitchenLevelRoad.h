// The player-level road and the level rewards, without widgets: the levels at which something
// unlocks (dishes, ingredients, a city, reward goods), what each level's row shows, claiming a
// level's reward, and the goods the level-reward popup lists.
//
// Claiming: a level's reward is granted only once the player has reached that level, and only
// once ("NEWGETLEVELREWARD" + level); every accepted claim also moves "LvReward" (the last
// claimed level) to the current level. Nothing is stored for a refused claim.
#pragma once

#include <string>
#include <vector>

#include "definitions/CardData.h"
#include "definitions/GlobalDataRecords.h"
#include "definitions/Goods.h"
#include "definitions/KitchenData.h"

namespace kitchen {

struct RoadRow {
    int level = 0;
    std::vector<const Food*> dishes;             // unlocking at this level, in list order
    std::vector<const Ingredient*> ingredients;  // the same
    const UnlockLevelInfo* city = nullptr;       // Relic before Venice before West
    std::vector<GoodsData> reward;               // empty: no reward at this level
    bool reached = false;                        // the player's level is at least this one
    bool claimed = false;                        // "NEWGETLEVELREWARD" + level is stored
    // The claim highlight: a reward, reached, not taken, above the last claimed level.
    bool claimable = false;
    std::string Multiplier() const;  // "X" and the level
};

enum class ClaimResult { Granted, AlreadyClaimed, NotReached, NoReward };
const char* Name(ClaimResult r);

struct LevelRoad {
    LevelRoad() = delete;

    // Every level at which something unlocks or a reward waits, highest first (the top row).
    static std::vector<int> Levels();
    static RoadRow Row(int level, int playerLevel);
    static bool IsClaimed(int level);
    // Grants the level's reward to the profile (see the header comment).
    static ClaimResult Claim(int level, int playerLevel);

    // The level-reward popup: the rewards of the first rewarded level above the last claimed
    // one up to the player's level; when none is due, those of the next rewarded level above
    // the player's (up to 150). `shownLevel` is the level the popup names, -1 for none.
    static std::vector<GoodsData> PopupGoods(int playerLevel, int& shownLevel);
    static constexpr int kHighestLevel = 150;

    // Where the road's experience bar stands and where its list scrolls (both 0..1, 1 = the
    // top row, the highest level), for the rows of `heights` (one per level of `levels`,
    // highest first). Below level 2 the bar keeps its value (`keepBar`) and the list sits at
    // the bottom; at or above the top level both are full. In between the bar runs from the
    // row of the highest level reached towards the next one by the experience gained between
    // those levels' totals (`expTotal`: the experience a level starts at); `claimed` tells
    // whether a level's reward was taken (the list then stops one row lower). With no listed
    // level reached the fraction would be 0/0: the bar then stands at its row's base.
    struct Placement {
        float bar = 0;
        bool keepBar = false;
        float scroll = 0;
    };
    static Placement Place(const std::vector<int>& levels, const std::vector<float>& heights,
                           int playerLevel, int exp, int (*expTotal)(int),
                           bool (*claimed)(int));

    // The road's one-time tutorial: at level 2 with the level-2 reward not yet taken, nothing
    // claimed yet, past the kitchen's third tutorial step, and not shown before
    // ("TutorialStepLevelInfo"). Showing it stores the mark.
    static bool ShowsTutorialMask(int playerLevel, int tutorialStep);
    static void MarkTutorialMaskShown();
    static constexpr int kTutorialLevel = 2;
};

}  // namespace kitchen
