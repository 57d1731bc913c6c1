/*
 * Picks the player to overtake next during a run. The installed callback reads the board and the
 * weekly best anew at each call, UpdateTargetPlayer chooses the starting rank and the score to
 * beat, and GetNextRankPlayer walks up the board from there.
 */
#include "online/rank/RankTarget.h"

#include "definitions/XGlobal.h"
#include "profile/PlayerInfo.h"

namespace rank {

std::shared_ptr<QuelmPlayer> GetNextRankPlayer(
    const std::vector<std::shared_ptr<QuelmPlayer>>& list, int curRankIdx, int curScore) {
    // Ranks count from 1 and indices from 0, so rank 5 starts at index 3, the player ranked 4.
    // Rank 1 gives -1 and the loop does not run.
    int i = curRankIdx - 2;
    if (i >= static_cast<int>(list.size())) return nullptr;
    for (; i >= 0; --i) {
        const auto& p = list[static_cast<size_t>(i)];
        if (p && !p->isMe && p->score() > curScore) return p;
    }
    return nullptr;
}

std::optional<ScreenServices::RankTarget> UpdateTargetPlayer(
    const std::vector<std::shared_ptr<QuelmPlayer>>& list,
    const std::optional<ScreenServices::RankTarget>& current, int runScore, int weekBest) {
    if (list.empty()) return std::nullopt;
    int rank = 0;
    int reference = 0;
    if (current) {
        rank = current->rankIdx;
        reference = runScore;
    } else {
        // An unlisted player on a board of 100 gets rank 101, so the walk starts at index 99, the
        // last entry.
        rank = static_cast<int>(list.size()) + 1;
        for (const auto& p : list)
            if (p && p->isMe) rank = p->rankIdx();
        reference = weekBest;
    }
    std::shared_ptr<QuelmPlayer> next = GetNextRankPlayer(list, rank, reference);
    if (!next) return std::nullopt;
    return ScreenServices::RankTarget{next->rankIdx(), next->score(), next->avatarUrl()};
}

void InstallRankTarget() {
    ScreenServices::nextRankTarget = [](const std::optional<ScreenServices::RankTarget>& current,
                                        int runScore) -> std::optional<ScreenServices::RankTarget> {
        XGlobal* x = XGlobal::instance();
        if (x == nullptr) return std::nullopt;
        return UpdateTargetPlayer(x->highScoreRankDataList, current, runScore,
                                  PlayerInfo::Instance().WeekhighestScore());
    };
}

}  // namespace rank
