/*
 * Builds the level road from the game data and hands out its rewards. Levels gathers the levels
 * worth a row, Row fills one of them, and Claim grants its goods; Place is arithmetic on the rows'
 * heights for the bar and the scroll. Two stored facts drive the claim state: one key per taken
 * level, and a single last-claimed level that Claim raises and that Row, PopupGoods and
 * ShowsTutorialMask read.
 */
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
    // The set merges levels found in several lists and keeps them ascending; reading it backwards
    // puts the highest first, so dishes at 3 and 5 and a reward at 5 give {5, 3}.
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
    // The last-claimed level hides older rewards too: after a claim at player level 10 it stands
    // at 10 or more, so rows up to 10 lose the highlight even where their own key is absent.
    row.claimable = !row.reward.empty() && row.reached && !row.claimed &&
                    LocalDB::GetLastLevelRewardClaimedLevel() < level;
    return row;
}

ClaimResult LevelRoad::Claim(int level, int playerLevel) {
    if (playerLevel < level) return ClaimResult::NotReached;
    // The marker moves before the goods are looked up, so NoReward and AlreadyClaimed move it as
    // well. The max keeps it from falling: with 8 stored, a claim at player level 5 leaves 8.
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
    // Rewards that are due come first; the search above the player's level runs only when this one
    // was skipped or came back empty.
    if (from < playerLevel) goods = d->GetLevelRangeRewardList(from, playerLevel, found, false);
    if (goods.empty()) goods = d->GetLevelRangeRewardList(playerLevel, kHighestLevel, found, false);
    shownLevel = found;
    return goods;
}

LevelRoad::Placement LevelRoad::Place(const std::vector<int>& levels,
                                      const std::vector<float>& heights, int playerLevel,
                                      int exp, int (*expTotal)(int), bool (*claimed)(int)) {
    Placement p;
    const size_t n = std::min(levels.size(), heights.size());
    if (n == 0) {
        p.keepBar = true;
        return p;
    }
    // H[i]: the height of rows 0..i.
    std::vector<float> H(n);
    float sum = 0;
    for (size_t i = 0; i < n; ++i) H[i] = sum += heights[i];
    const float total = H[n - 1];
    if (playerLevel < 2) {
        p.keepBar = true;
        return p;
    }
    if (playerLevel >= levels[0]) {
        p.bar = p.scroll = 1;
        return p;
    }
    int reached = 0, next = 0;
    size_t k = 0;
    for (size_t j = 0; j < n; ++j)
        if (playerLevel >= levels[j]) {
            reached = levels[j];
            next = levels[j - 1];  // j >= 1: level 0 is above the player's
            k = j - 1;
            break;
        }
    // The added 100 keeps D above total, so the lowest row does not end at 0: with four rows of
    // 100, D is 500 and the bottom row stands at 0.2.
    const float D = total + 100;
    const float base = 1 - H[k] / D;
    const float top = 1 - H[k < 2 ? 0 : k - 1] / D;
    float ratio = base;
    // The row's position is compared with the level as plain numbers.
    if (playerLevel != static_cast<int>(k) && expTotal != nullptr) {
        const int from = expTotal(reached), to = expTotal(next);
        // Levels {10, 5, 3, 2} with rows of 100 and the player at 4 give reached 3, next 5 and k
        // 1: base 0.6, top 0.8, and half of the experience between the two levels puts the bar at
        // 0.7. Equal totals would divide by zero, so the base stands.
        if (to != from)
            ratio = base + (top - base) * static_cast<float>(exp - from) /
                               static_cast<float>(to - from);
    }
    p.bar = ratio;
    const bool taken = claimed != nullptr && claimed(reached);
    // In the same case this gives 0.6 once level 3's reward is taken and 0.4 before.
    p.scroll = taken || k + 1 >= n ? 1 - H[k] / D : 1 - H[k + 1] / D;
    if (playerLevel == 2) p.scroll = 0;
    return p;
}

// Only reads: the answer can stay true until MarkTutorialMaskShown has stored its key, whose
// presence counts and not its value.
bool LevelRoad::ShowsTutorialMask(int playerLevel, int tutorialStep) {
    if (LocalDB::GetLastLevelRewardClaimedLevel() > 1 || playerLevel != kTutorialLevel)
        return false;
    return !IsClaimed(kTutorialLevel) && tutorialStep > 3 &&
           !Self::PlayerPrefsSelfSelf::HasKey("TutorialStepLevelInfo");
}

void LevelRoad::MarkTutorialMaskShown() {
    Self::PlayerPrefsSelfSelf::SetInt("TutorialStepLevelInfo", 1);
}

}  // namespace kitchen
