// The in-run banner's target on the week's board (XGlobal::highScoreRankDataList, best first,
// filled when the leaderboard shows the week's list): the nearest player above with a higher
// score than the one to beat.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "online/QuelmPlayer.h"
#include "ui/framework/ScreenServices.h"

namespace rank {

// The first entry walking up from index curRankIdx - 2 (the player just above rank curRankIdx)
// whose score is strictly above curScore; null when there is none or the index is past the list.
std::shared_ptr<QuelmPlayer> GetNextRankPlayer(
    const std::vector<std::shared_ptr<QuelmPlayer>>& list, int curRankIdx, int curScore);

// With a current target: the next player above it that beats runScore. Without one (the run's
// start): the player above the own place on the board that beats the week's best; the own place
// is the own entry's rank, or just below the last entry when the player is not listed. Nothing
// without a board.
std::optional<ScreenServices::RankTarget> UpdateTargetPlayer(
    const std::vector<std::shared_ptr<QuelmPlayer>>& list,
    const std::optional<ScreenServices::RankTarget>& current, int runScore, int weekBest);

// Installs ScreenServices::nextRankTarget on XGlobal's board and the profile's weekly best.
void InstallRankTarget();

}  // namespace rank
