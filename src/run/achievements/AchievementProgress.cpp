/*
 * Counts task reports into the profile's stored progress and later pays out the achievements that
 * are full. Install hooks Advance to the report stream; Advance walks the table, stores each new
 * value in PlayerInfo and tells TasksManager when a goal is crossed. Claimable reads the same
 * stored value back together with the paid flag, and Claim relies on it before crediting anything.
 * The class holds no progress of its own, so the table must be loaded before reports have any
 * effect.
 */
#include "run/achievements/AchievementProgress.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/GlobalInit.h"
#include "definitions/EconomyServices.h"
#include "definitions/XGlobal.h"
#include "engine/Enum.h"
#include "profile/PlayerInfo.h"
#include "run/TasksManager.h"

namespace {

// Achievement i's progress lives in the profile under task number i + 3.
constexpr int kFirstAchievementTask = 3;

}  // namespace

// The two enums are matched by member name, not by number, so they may be numbered differently. An
// event whose name has no counterpart gives nothing, and Advance then ignores the report.
std::optional<TaskType> AchievementProgress::KindOf(MissionType type) {
    if (type == MissionType::None) return std::nullopt;
    return engine::EnumParse<TaskType>(engine::EnumName(type));
}

std::vector<int> AchievementProgress::Report(MissionType type, int magnitude) {
    std::vector<int> reached;
    Advance(type, magnitude, &reached);
    return reached;
}

void AchievementProgress::Advance(MissionType type, int magnitude, std::vector<int>* reached) {
    const std::optional<TaskType> kind = KindOf(type);
    if (!kind || magnitude == 0) return;
    PlayerInfo& player = PlayerInfo::Instance();
    const std::vector<Task>& table = Achievements::achievementArray();
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        const Task& task = table[static_cast<size_t>(i)];
        // Usable also guarantees a goal above 0, which keeps the clamp's lower bound under its
        // upper one.
        if (task.type != *kind || !Achievements::Usable(i)) continue;
        const int n = kFirstAchievementTask + i;
        const int before = player.GetCurrentTaskProgress(n);
        // Added in 64 bits: a score report on top of a large progress cannot overflow.
        const long long sum = static_cast<long long>(before) + magnitude;
        // With a goal of 50 and 45 stored, a report of 10 sums to 55 and is stored as 50. The next
        // report gives 50 again and stops at the equality check, so nothing is written or raised.
        const int after = static_cast<int>(std::clamp<long long>(sum, 0, task.aim));
        if (after == before) continue;
        player.SetCurrentTaskProgress(n, after);
        if (after >= task.aim && before < task.aim) {
            if (reached != nullptr) reached->push_back(i);
            // Runs after the new value is stored, so whatever Complete reads from the profile
            // already shows the goal. The last argument lets it through during a run, when reports
            // arrive.
            TasksManager::Instance().Complete(n, 1.0f, true);
        }
    }
}

std::optional<GoodsData> AchievementProgress::GoodsOf(const AchievementInfo& info) {
    // Checked before the kind, so a default record with amount 0 ends here without logging.
    if (info.rewardAmount < 1) return std::nullopt;
    switch (info.rewardType) {
        case RewardType::coins: return GoodsData{GoodsType::Money, GoodsId::Coin, info.rewardAmount};
        case RewardType::keys: return GoodsData{GoodsType::Money, GoodsId::Gem, info.rewardAmount};
        default: break;
    }
    // Kept across calls: insert reports true only the first time a kind is added, which limits the
    // log to one line per kind.
    static std::set<RewardType> logged;
    if (logged.insert(info.rewardType).second)
        GlobalInit::LogError("Achievements: the reward kind " +
                             std::string(engine::EnumName(info.rewardType)) +
                             " pays no goods; its claims credit nothing");
    return std::nullopt;
}

bool AchievementProgress::Claimable(int i) {
    if (!Achievements::Usable(i)) return false;
    const PlayerInfo& player = PlayerInfo::Instance();
    const Task& task = Achievements::achievementArray()[static_cast<size_t>(i)];
    // Progress is stored under the task number, i + 3, while the paid flag is stored under the
    // plain index i.
    return player.GetCurrentTaskProgress(kFirstAchievementTask + i) >= task.aim &&
           !player.GetCurrentAchievementAward(i);
}

bool AchievementProgress::Claim(int i) {
    // A repeated claim stops here, because the first one set the paid flag that Claimable tests.
    if (!Claimable(i)) return false;
    const std::vector<AchievementInfo>& infos = Achievements::achievementInfo();
    // An index past the reward list gets a default record; it pays no goods, yet the achievement
    // is still marked paid.
    const AchievementInfo info =
        static_cast<size_t>(i) < infos.size() ? infos[static_cast<size_t>(i)] : AchievementInfo{};
    // Credited and saved first (ClaimGoodsReward keeps credited goods at once), then marked.
    if (const std::optional<GoodsData> goods = GoodsOf(info))
        XGlobal::ClaimGoodsReward(std::vector<GoodsData>{*goods}, GoodsRewardPos::Achieve, false);
    PlayerInfo& player = PlayerInfo::Instance();
    player.SetCurrentAchivementReward(i, true);
    player.Save();
    return true;
}

void AchievementProgress::Install() {
    // The game does not read which were reached: no list is made for it.
    EconomyServices::onTaskReport = [](MissionType type, int magnitude) {
        Advance(type, magnitude, nullptr);
    };
}
