/*
 * Queues earned rewards in the player's profile and hands them back for celebration and payout.
 * Both AddRewardToUnlock overloads check their input and then meet in AddChestToUnlock, which
 * settles the id and appends the reward to the pending list. The class holds no list of its own:
 * the queue is reached through PlayerInfo::Instance(), while rolling a prize and paying one out go
 * through hooks in ProfileServices that are skipped while empty. RewardPayedOut takes a reward off
 * the queue again.
 */
#include "profile/RewardManager.h"

#include <algorithm>
#include <climits>

#include "core/GlobalInit.h"
#include "engine/Time.h"
#include "profile/DateUtil.h"
#include "profile/PlayerInfo.h"
#include "profile/ProfileServices.h"

// While false, GetRewardsToUnlockForCelebration narrows its result to the reward added last; true
// makes it return the whole queue. The other queries ignore this flag.
bool RewardManager::canShowMultipleQueuedCelebrations = false;

// Takes an origin instead of a reward because the prize is not known yet: the rollChest hook picks
// it. The rolled reward is a local object, so the caller gets neither the prize nor its id back
// and has to read them from the queue.
void RewardManager::AddRewardToUnlock(CelebrationRewardOrigin origin) {
    if (origin != CelebrationRewardOrigin::Chest && origin != CelebrationRewardOrigin::SuperChest &&
        origin != CelebrationRewardOrigin::ChestMini) {
        GlobalInit::LogWarning(
            "RewardManger Use this method for unknown prize only: MB, SMB,WCMB,WCSMB and MMB.");
        return;
    }
    // An empty hook or a roll without a result ends the call silently; just the wrong origin above
    // is logged.
    if (!ProfileServices::rollChest) return;
    std::optional<CelebrationReward> reward = ProfileServices::rollChest(origin);
    if (!reward) return;
    // Stamped after the roll, so the origin the caller asked for wins over whatever the hook
    // filled in. IsRewardChest later relies on this field to tell chests from other rewards.
    reward->CelebrationRewardOrigin = origin;
    AddChestToUnlock(*reward, true);
}

// Both fields must be set before the call, since the later steps sort rewards by them. A rejected
// reward keeps the id it came with and nothing is saved.
void RewardManager::AddRewardToUnlock(CelebrationReward& reward, bool save) {
    if (reward.CelebrationRewardOrigin == CelebrationRewardOrigin::Notset ||
        reward.rewardType == CelebrationRewardType::_notset) {
        GlobalInit::LogWarning("RewardManager You can't add a not set reward to unlock");
        return;
    }
    AddChestToUnlock(reward, save);
}

// Performs no check of origin or type; those belong to the AddRewardToUnlock overloads, so a
// direct caller must pass a complete reward.
void RewardManager::AddChestToUnlock(CelebrationReward& reward, bool save) {
    PlayerInfo& profile = PlayerInfo::Instance();
    const auto& pending = profile.pendingRewards();
    // Has to be worked out before the id is replaced below, because it asks whether the incoming
    // id is already queued. It compares ids alone: two rewards with equal contents but different
    // ids count as different.
    const bool exists =
        std::any_of(pending.begin(), pending.end(),
                    [&](const CelebrationReward& r) { return r.Uid == reward.Uid; });
    // The id is the local time in ticks plus a random offset, so rewards queued at the same
    // instant are unlikely to share one. For example, a reward arriving with Uid 0 while nothing
    // is pending gets a new id and is queued, whereas one arriving with a positive id found in the
    // queue keeps it and stops at the next check.
    if (reward.Uid <= 0 || !exists)
        reward.Uid = DateUtil::ToTicks(DateUtil::LocalNow()) +
                     engine::Random::Range(0, INT_MAX);  // 0 .. 2147483646
    if (exists) return;
    profile.AddPendingReward(reward);
    // Saving comes after the add so that the new reward is part of what is written. With save
    // false the write is left to the caller, which suits adding several rewards before one save.
    if (save) profile.SaveIfDirty();
}

// Changes the queue but requests no save here, unlike queueing with save set.
void RewardManager::RewardPayedOut(const CelebrationReward& reward) {
    PlayerInfo::Instance().RemovePendingReward(reward);
}

// Returns a copy, so a caller can pay rewards out while walking the result without disturbing its
// own loop.
std::vector<CelebrationReward> RewardManager::GetRewardsToUnlockForCelebration() {
    PlayerInfo& profile = PlayerInfo::Instance();
    // With no last added reward to single out, the whole queue is returned even when the flag is
    // false. If three rewards wait and one of them is recorded as last added, the flag decides
    // between a result of three and a result of one.
    if (canShowMultipleQueuedCelebrations || !profile.lastAddedReward())
        return profile.pendingRewards();
    return {*profile.lastAddedReward()};
}

// Does no filtering by origin or type: the result is a copy of the complete queue, whatever
// canShowMultipleQueuedCelebrations says.
std::vector<CelebrationReward> RewardManager::GetWeeklyHuntRewardsToUnlock() {
    return PlayerInfo::Instance().pendingRewards();
}

// ChestMini does not count here although AddRewardToUnlock can roll it, so PayoutNonChestRewards
// pays out mini chest prizes together with the ordinary rewards.
bool RewardManager::IsRewardChest(const CelebrationReward& reward) {
    return reward.CelebrationRewardOrigin == CelebrationRewardOrigin::Chest ||
           reward.CelebrationRewardOrigin == CelebrationRewardOrigin::SuperChest;
}

void RewardManager::PayoutNonChestRewards() {
    // Without the hook nothing is paid and the queue stays as it is, so the rewards remain pending
    // for a later call.
    if (!ProfileServices::payoutCelebrationReward) return;
    // A copy: paying out removes rewards from the profile's list.
    const std::vector<CelebrationReward> pending = PlayerInfo::Instance().pendingRewards();
    // Taking the paid reward off the queue is left to the hook; this loop does not call
    // RewardPayedOut. Chest and SuperChest rewards are passed over and stay queued.
    for (const CelebrationReward& reward : pending)
        if (!IsRewardChest(reward)) ProfileServices::payoutCelebrationReward(reward);
}

int RewardManager::rewardsToUnlockCount() {
    return static_cast<int>(PlayerInfo::Instance().pendingRewards().size());
}
