#include "kitchen/KitchenLevelRoad.h"

#include <algorithm>
#include <set>

#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace kitchen {

namespace {

std::string ClaimedKey(int level) {
    std::string key = "NEWGETLEVELREWARD";
    key += std::to_string(level);
    return key;
}

}  // namespace

std::string RoadRow::Multiplier() const {
    std::string s(1, 'X');
    s += std::to_string(level);
    return s;
}

const char* Name(ClaimResult r) {
    switch (r) {
        case ClaimResult::Granted:
            return "Granted";
        case ClaimResult::AlreadyClaimed:
            return "AlreadyClaimed";
        case ClaimResult::NotReached:
            return "NotReached";
        case ClaimResult::NoReward:
            return "NoReward";
    }
    return "?";
}

std::vector<int> LevelRoad::Levels() {
    std::set<int> levels;
    GlobalData* d = GlobalData::Instance();
    if (d == nullptr) return {};
    for (const Food& f : d->foodList)
        if (f.unlockType == PriceType::playerLevel && f.unlockNum > 1) levels.insert(f.unlockNum);
    for (const Ingredient& i : d->ingredientList)
        if (i.unlockLevel > 1) levels.insert(i.unlockLevel);
    for (const UnlockLevelInfo* c : {&d->UnlockRelicInfo, &d->UnlockVeniceInfo, &d->UnlockWestInfo})
        if (c->unlockcharlevel > 1) levels.insert(c->unlockcharlevel);
    for (const LevelRewardData& r : d->levelRewardDataList)
        if (r.levelIdx > 1 && !r.rewardList.empty()) levels.insert(r.levelIdx);
    return std::vector<int>(levels.rbegin(), levels.rend());
}

bool LevelRoad::IsClaimed(int level) {
    return Self::PlayerPrefsSelfSelf::HasKey(ClaimedKey(level));
}

RoadRow LevelRoad::Row(int level, int playerLevel) {
    RoadRow row;
    row.level = level;
    row.reached = playerLevel >= level;
    GlobalData* d = GlobalData::Instance();
    if (d == nullptr) return row;
    for (const Food& f : d->foodList)
        if (f.unlockNum == level) row.dishes.push_back(&f);
    for (const Ingredient& i : d->ingredientList)
        if (i.unlockLevel == level) row.ingredients.push_back(&i);
    for (const UnlockLevelInfo* c : {&d->UnlockRelicInfo, &d->UnlockVeniceInfo, &d->UnlockWestInfo})
        if (row.city == nullptr && c->unlockcharlevel == level) row.city = c;
    row.reward = d->GetLevelRewardList(level);
    row.claimed = IsClaimed(level);
    row.claimable = !row.reward.empty() && row.reached && !row.claimed &&
                    LocalDB::GetLastLevelRewardClaimedLevel() < level;
    return row;
}

ClaimResult LevelRoad::Claim(int level, int playerLevel) {
    if (playerLevel < level) return ClaimResult::NotReached;
    LocalDB::UpdateLastLevelRewardClaimedLevel(
        std::max(playerLevel, LocalDB::GetLastLevelRewardClaimedLevel()));
    GlobalData* d = GlobalData::Instance();
    const std::vector<GoodsData> goods =
        d ? d->GetLevelRewardList(level) : std::vector<GoodsData>{};
    if (goods.empty()) return ClaimResult::NoReward;
    if (IsClaimed(level)) return ClaimResult::AlreadyClaimed;
    // The taken mark first: a reward is never granted twice, even if granting were interrupted.
    Self::PlayerPrefsSelfSelf::SetInt(ClaimedKey(level), 1);
    XGlobal::ClaimGoodsReward(goods, GoodsRewardPos::LevelReward, false);
    return ClaimResult::Granted;
}

std::vector<GoodsData> LevelRoad::PopupGoods(int playerLevel, int& shownLevel) {
    shownLevel = -1;
    GlobalData* d = GlobalData::Instance();
    if (d == nullptr) return {};
    const int from = LocalDB::GetLastLevelRewardClaimedLevel();
    int found = -1;
    std::vector<GoodsData> goods;
    if (from < playerLevel) goods = d->GetLevelRangeRewardList(from, playerLevel, found, false);
    if (goods.empty()) goods = d->GetLevelRangeRewardList(playerLevel, kHighestLevel, found, false);
    shownLevel = found;
    return goods;
}

}  // namespace kitchen
