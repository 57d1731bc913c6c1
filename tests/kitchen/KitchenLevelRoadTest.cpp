// The level road: its levels highest first, what a row shows, a level's reward claimed only
// once and only once reached, and the goods the level-reward popup lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definitions/EconomyFixture.h"
#include "definitions/GlobalData.h"
#include "kitchen/KitchenLevelRoad.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"

using kitchen::ClaimResult;
using kitchen::LevelRoad;

namespace {

// The coin line is pushed whatever its amount, the gem line only for a positive one, so a reward
// holds one or two goods: Reward(3, 100) has one, Reward(5, 50, 5) has two. The row and popup
// sizes below count on this.
LevelRewardData Reward(int level, int coins, int gems = 0) {
    LevelRewardData r;
    r.levelIdx = level;
    r.rewardList.push_back({GoodsType::Money, GoodsId::Coin, coins});
    if (gems > 0) r.rewardList.push_back({GoodsType::Money, GoodsId::Gem, gems});
    return r;
}

class LevelRoadTest : public econtest::EconomyTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, as the tables written below belong to the GlobalData
        // instance it leaves in place.
        EconomyTest::SetUp();
        GlobalData* d = GlobalData::Instance();
        ASSERT_NE(d, nullptr);
        Food pie;
        pie.type = FoodType::SheepPie;
        pie.unlockType = PriceType::playerLevel;
        pie.unlockNum = 4;
        // The bread keeps its default unlock fields, and the expected road has no level for it.
        Food free;
        free.type = FoodType::Bread;
        d->foodList = {free, pie};
        Ingredient egg;
        egg.type = IngredientType::Egg;
        egg.unlockLevel = 7;
        d->ingredientList = {egg};
        // Two cities share level 9 on purpose: the road must list that level once, and its row has
        // room for a single city.
        d->UnlockRelicInfo.unlockcharlevel = 9;
        d->UnlockVeniceInfo.unlockcharlevel = 9;
        d->UnlockWestInfo.unlockcharlevel = 12;
        d->levelRewardDataList = {Reward(3, 100), Reward(5, 50, 5), Reward(8, 70)};
        SetBalances(0, 0);
    }
};

TEST_F(LevelRoadTest, TheRoadListsEveryLevelThatBringsSomethingHighestFirst) {
    // 12 comes from West, 9 from Relic and Venice, 8, 5 and 3 from the rewards, 7 from the egg and
    // 4 from the pie.
    EXPECT_EQ(LevelRoad::Levels(), (std::vector<int>{12, 9, 8, 7, 5, 4, 3}));
    const GlobalData* d = GlobalData::Instance();
    struct Case {
        int level, player;
        size_t dishes, ingredients;
        // Compared as a pointer, so the row must refer to the entry inside GlobalData and not to
        // an equal copy.
        const UnlockLevelInfo* city;
        size_t rewards;
        bool reached, claimable;
    };
    const Case cases[] = {
        {4, 3, 1, 0, nullptr, 0, false, false},
        {7, 7, 0, 1, nullptr, 0, true, false},
        {9, 9, 0, 0, &d->UnlockRelicInfo, 0, true, false},  // Relic wins a shared level
        {5, 4, 0, 0, nullptr, 2, false, false},
        {5, 6, 0, 0, nullptr, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " at " << c.player);
        const auto row = LevelRoad::Row(c.level, c.player);
        EXPECT_EQ(row.dishes.size(), c.dishes);
        EXPECT_EQ(row.ingredients.size(), c.ingredients);
        EXPECT_EQ(row.city, c.city);
        EXPECT_EQ(row.reward.size(), c.rewards);
        EXPECT_EQ(row.reached, c.reached);
        // Claimable needs both a reward and the level: 7 at player level 7 is reached but has no
        // reward, 5 at player level 4 has a reward but is not reached.
        EXPECT_EQ(row.claimable, c.claimable);
        std::string x(1, 'X');
        x += std::to_string(c.level);
        EXPECT_EQ(row.Multiplier(), x);
    }
}

TEST_F(LevelRoadTest, ALevelsRewardIsGrantedOnceAndOnlyOnceReached) {
    // The steps share one profile, so their order matters and the balances are running totals: 50,
    // then 50 + 100 = 150, then 150 + 70 = 220. The last claimed value is the player's level at
    // the claim, not the reward's: claiming 5 at level 6 stores 6.
    struct Step {
        int level, player;
        ClaimResult result;
        int coins, gems, lastClaimed;
    };
    const Step steps[] = {
        {5, 4, ClaimResult::NotReached, 0, 0, 1},  // refused: nothing stored
        {5, 6, ClaimResult::Granted, 50, 5, 6},
        {5, 6, ClaimResult::AlreadyClaimed, 50, 5, 6},
        {3, 6, ClaimResult::Granted, 150, 5, 6},  // below the last claimed level: still once
        {3, 6, ClaimResult::AlreadyClaimed, 150, 5, 6},
        {4, 6, ClaimResult::NoReward, 150, 5, 6},
        {8, 9, ClaimResult::Granted, 220, 5, 9},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.level << " at " << s.player);
        EXPECT_EQ(LevelRoad::Claim(s.level, s.player), s.result);
        EXPECT_EQ(Player().amountOfCoins(), s.coins);
        EXPECT_EQ(Player().amountOfKeys(), s.gems);
        EXPECT_EQ(LocalDB::GetLastLevelRewardClaimedLevel(), s.lastClaimed);
    }
    // Each granted level leaves its own key, which lets level 3 be claimed after 5 and still only
    // once. The NoReward answer for level 4 must leave none.
    EXPECT_TRUE(Self::PlayerPrefsSelfSelf::HasKey("NEWGETLEVELREWARD5"));
    EXPECT_FALSE(Self::PlayerPrefsSelfSelf::HasKey("NEWGETLEVELREWARD4"));
    EXPECT_FALSE(LevelRoad::Row(3, 9).claimable);
}

TEST_F(LevelRoadTest, ThePopupListsTheFirstDueRewardElseTheNextOneAhead) {
    struct Case {
        const char* name;
        int lastClaimed, player;
        int shown;
        size_t goods;
    };
    const Case cases[] = {
        {"due: the first of 3 and 5", 1, 6, 3, 1},
        {"none due: the next ahead", 6, 6, 8, 1},
        {"none ahead", 8, 20, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the last claimed level is written here, no per-level key, yet the second case
        // passes over 3 and 5: the popup's choice follows this value.
        LocalDB::UpdateLastLevelRewardClaimedLevel(c.lastClaimed);
        // Zero is not an expected result in the table, so each case proves that PopupGoods wrote
        // the level, including the -1 for none.
        int shown = 0;
        EXPECT_EQ(LevelRoad::PopupGoods(c.player, shown).size(), c.goods);
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace
