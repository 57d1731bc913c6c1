// The queue of rewards waiting to be celebrated: box prizes, unlocks and high scores are given a
// unique id and kept in the profile's pending rewards until the screens pay them out.
#pragma once

#include <vector>

#include "profile/CelebrationReward.h"

class RewardManager {
public:
    RewardManager() = delete;

    // Rolls the prize of a box origin (Chest, SuperChest, ChestMini) and queues it, saving the
    // profile; any other origin is logged and queues nothing.
    static void AddRewardToUnlock(CelebrationRewardOrigin origin);
    // Queues an unlock reward; a reward without origin or type is logged and dropped.
    static void AddRewardToUnlock(CelebrationReward& reward, bool save);
    // Gives the reward a fresh id unless its id is pending already, and queues it when it is
    // not; with `save` the profile is saved if dirty. The id is written back into `reward`, so
    // queueing the same reward again finds it pending and adds nothing.
    static void AddChestToUnlock(CelebrationReward& reward, bool save);
    static void RewardPayedOut(const CelebrationReward& reward);

    static std::vector<CelebrationReward> GetRewardsToUnlockForCelebration();
    static std::vector<CelebrationReward> GetWeeklyHuntRewardsToUnlock();
    static bool IsRewardChest(const CelebrationReward& reward);
    static void PayoutNonChestRewards();
    static int rewardsToUnlockCount();

    static bool canShowMultipleQueuedCelebrations;
};
