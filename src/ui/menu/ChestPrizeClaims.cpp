/*
 * Settles the chest prizes among the profile's pending rewards: coins and keys go to a claim
 * display and are paid when its callback runs, powerups are paid at once, and other kinds are
 * dropped. The pending list decides whether a prize is still owed, while a set of displayed ids
 * keeps repeated calls from showing one twice.
 */
#include "ui/menu/ChestPrizeClaims.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/GlobalInit.h"
#include "definitions/EconomyServices.h"
#include "engine/Enum.h"
#include "profile/PlayerInfo.h"
#include "profile/ProfileServices.h"
#include "profile/RewardManager.h"

namespace chest_prizes {
namespace {

// Ids of the prizes handed to the claim display and not yet claimed.
std::set<int64_t>& OnDisplay() {
    static std::set<int64_t> ids;
    return ids;
}

// Kinds already logged as unpayable, so a long session logs each once.
std::set<CelebrationRewardType>& LoggedKinds() {
    static std::set<CelebrationRewardType> kinds;
    return kinds;
}

// Matches by Uid because callers hold copies of the reward, not the list's own entry.
bool StillPending(int64_t uid) {
    const auto& pending = PlayerInfo::Instance().pendingRewards();
    return std::any_of(pending.begin(), pending.end(),
                       [uid](const CelebrationReward& r) { return r.Uid == uid; });
}

// Pays one prize through the screen controller, unless it was paid already.
void PayOut(const CelebrationReward& reward) {
    if (!StillPending(reward.Uid)) return;
    if (ProfileServices::payoutCelebrationReward) {
        ProfileServices::payoutCelebrationReward(reward);
        return;
    }
    GlobalInit::LogWarning("chest prizes: no screen controller pays the prize out; it stays queued");
}

// Reports the prize as paid out without granting anything, then saves the profile.
void Drop(const CelebrationReward& reward) {
    if (LoggedKinds().insert(reward.rewardType).second)
        GlobalInit::LogWarning("chest prizes: a prize of kind " +
                               std::string(engine::EnumName(reward.rewardType)) +
                               " cannot be paid out; it is dropped");
    RewardManager::RewardPayedOut(reward);
    PlayerInfo::Instance().SaveIfDirty();
}

}  // namespace

bool IsBoxPrize(const CelebrationReward& reward) {
    return RewardManager::IsRewardChest(reward) ||
           reward.CelebrationRewardOrigin == CelebrationRewardOrigin::ChestMini;
}

// For example, 50 keys become Money, Gem, 50. An empty result makes ShowPending drop the prize.
std::optional<GoodsData> GoodsOf(const CelebrationReward& reward) {
    GoodsData g;
    g.goodsType = GoodsType::Money;
    g.goodsNum = reward.amount;
    switch (reward.rewardType) {
        case CelebrationRewardType::coins:
            g.goodsId = GoodsId::Coin;
            return g;
        case CelebrationRewardType::keys:
            g.goodsId = GoodsId::Gem;
            return g;
        default:
            return std::nullopt;
    }
}

void ShowPending() {
    // A copy: paying out removes rewards from the profile's list.
    const std::vector<CelebrationReward> pending = PlayerInfo::Instance().pendingRewards();
    for (const CelebrationReward& reward : pending) {
        if (!IsBoxPrize(reward) || OnDisplay().count(reward.Uid) != 0) continue;
        // Tested before the kind, so a powerup with amount 0 is dropped too.
        if (reward.amount <= 0) {
            Drop(reward);
            continue;
        }
        // Must come before GoodsOf, which has no entry for powerups and would get them dropped.
        if (reward.rewardType == CelebrationRewardType::powerup) {
            PayOut(reward);
            continue;
        }
        const std::optional<GoodsData> goods = GoodsOf(reward);
        if (!goods) {
            Drop(reward);
            continue;
        }
        if (!EconomyServices::showClaimRewardCreditedByAction) {
            PayOut(reward);
            continue;
        }
        // Recorded before the call: if the display ran the callback immediately, a later insert
        // would leave the id behind and block the prize.
        OnDisplay().insert(reward.Uid);
        EconomyServices::showClaimRewardCreditedByAction(
            {*goods}, GoodsRewardPos::None, [reward] {
                // Erased before paying, so a prize that PayOut leaves queued can be shown again by
                // the next ShowPending.
                OnDisplay().erase(reward.Uid);
                PayOut(reward);
            });
    }
}

void ResetProcessState() {
    OnDisplay().clear();
    LoggedKinds().clear();
}

}  // namespace chest_prizes
