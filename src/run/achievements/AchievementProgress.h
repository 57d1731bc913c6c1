// What moves the achievement table: every task report of the game (a `MissionType` with a
// magnitude, as the task facade and the global controller receive it) adds its magnitude to the
// achievements whose task kind has the same name (Jump, Roll, EarnCoin, Score, ...). Progress
// stays within 0 and the goal, so a reset report (a large negative magnitude) returns it to 0
// and a reached achievement stays reached. Reaching the goal raises the task facade's
// achievement completion once.
//
// A claim pays the achievement's reward (coins or gems) once: the goods are credited and saved
// first, then the achievement is marked paid and the profile saved, so a claim cut short never
// leaves an achievement marked paid without its goods.
#pragma once

#include <optional>
#include <vector>

#include "definitions/Goods.h"
#include "profile/SharedEnums.h"
#include "run/achievements/Achievements.h"

class AchievementProgress {
public:
    // The achievement kind an event counts for; none when no kind has the event's name.
    static std::optional<TaskType> KindOf(MissionType type);
    // Adds `magnitude` to every usable achievement of the event's kind; returns the indexes
    // that reached their goal with this report.
    static std::vector<int> Report(MissionType type, int magnitude);
    // The same, the indexes added to `reached` when it is given (the game's own reports pass
    // none and make no list).
    static void Advance(MissionType type, int magnitude, std::vector<int>* reached);

    // The goods a reward record pays; none for a kind the game has no goods for (logged once
    // per kind) or a count below 1.
    static std::optional<GoodsData> GoodsOf(const AchievementInfo& info);
    // Whether achievement i has reached its goal and is not yet paid.
    static bool Claimable(int i);
    // Pays achievement i when it is claimable; false otherwise (nothing changes).
    static bool Claim(int i);

    // Receives the game's task reports (the global controller hands each one on).
    static void Install();
};
