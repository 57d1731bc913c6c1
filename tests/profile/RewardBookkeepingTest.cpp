// Rewards waiting to be celebrated: their record text, the queue's ids and order, payout, and
// the free-reward popup data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "engine/World.h"
#include "profile/FreeRewardManager.h"
#include "profile/RewardManager.h"
#include "profile/RunLength.h"
#include "profile/WheelReward.h"

namespace {

using namespace profiletest;

CelebrationReward Reward(CelebrationRewardOrigin origin, CelebrationRewardType type,
                         int64_t uid = 0) {
    CelebrationReward r;
    r.CelebrationRewardOrigin = origin;
    r.rewardType = type;
    r.helmType = Helmets::HelmType::normal;
    r.Uid = uid;
    return r;
}

// ---- record text ----

TEST(CelebrationRewardTest, RecordTextOfAFreshReward) {
    CelebrationReward r;
    EXPECT_EQ(r.ToString(), "Notset,_notset,0,Tabbo,0,notset,helmPower,none,0,1,0,");
    CelebrationReward back;
    ASSERT_TRUE(back.PopulateFromString(r.ToString()));
    EXPECT_EQ(back, r);
}

TEST(CelebrationRewardTest, RecordTextRoundTrips) {
    CelebrationReward r;
    r.CelebrationRewardOrigin = CelebrationRewardOrigin::Chest;
    r.rewardType = CelebrationRewardType::coins;
    r.amount = 500;
    r.helmType = Helmets::HelmType::normal;
    r.Uid = 639012345678901234;
    EXPECT_EQ(r.ToString(),
              "Chest,coins,500,Tabbo,0,normal,helmPower,none,639012345678901234,1,0,");

    CelebrationReward all;
    all.CelebrationRewardOrigin = CelebrationRewardOrigin::HelmetUnlock;
    all.rewardType = CelebrationRewardType::specialHelm;
    all.amount = -3;
    all.characterType = CharacterType::Wuffel;
    all.characterThemeIndex = 4;
    all.helmType = Helmets::HelmType::monster;
    all.powerupType = PropType::coinmagnet;
    all.Uid = 9;
    all.rank = 7;
    all.score = 123456;
    CelebrationReward back;
    ASSERT_TRUE(back.PopulateFromString(all.ToString()));
    EXPECT_EQ(back, all);
}

TEST(CelebrationRewardTest, TextThatDoesNotReadFails) {
    for (const char* text :
         {"", "Chest,coins,500", "Chest,coins,500,Tabbo,0,normal,helmPower,none,1,x,0,",
          "chest,coins,500,Tabbo,0,normal,helmPower,none,1,1,0,",
          "Chest,coins,5e2,Tabbo,0,normal,helmPower,none,1,1,0,",
          "Chest,coins,500,Nobody,0,normal,helmPower,none,1,1,0,"}) {
        CelebrationReward r;
        EXPECT_FALSE(r.PopulateFromString(text)) << text;
    }
    // Field 6 is not read.
    CelebrationReward r;
    EXPECT_TRUE(r.PopulateFromString("Chest,coins,500,Tabbo,0,normal,anything,none,1,1,0,"));
}

TEST(CelebrationRewardTest, ResetGivesTheNormalHelmet) {
    CelebrationReward r = Reward(CelebrationRewardOrigin::Chest, CelebrationRewardType::keys, 5);
    r.rank = 9;
    r.ResetToDefaultValues();
    EXPECT_EQ(r.helmType, Helmets::HelmType::normal);
    EXPECT_EQ(r.rank, 1);
    EXPECT_EQ(r.Uid, 0);
    EXPECT_EQ(r.CelebrationRewardOrigin, CelebrationRewardOrigin::Notset);
}

// ---- the queue ----

class RewardManagerTest : public ProfileTest {};

TEST_F(RewardManagerTest, TheSameRewardQueuedTwiceIsAddedOnce) {
    CelebrationReward r =
        Reward(CelebrationRewardOrigin::CharacterUnlock, CelebrationRewardType::character);
    RewardManager::AddRewardToUnlock(r, false);
    EXPECT_GT(r.Uid, 0);  // given a fresh id
    RewardManager::AddRewardToUnlock(r, false);
    ASSERT_EQ(PlayerInfo::Instance().pendingRewards().size(), 1u);
    EXPECT_EQ(PlayerInfo::Instance().pendingRewards()[0].Uid, r.Uid);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
}

TEST_F(RewardManagerTest, IdsComeFromTheLocalClockPlusARandomPart) {
    const int64_t ticks = DateUtil::ToTicks(DateUtil::LocalNow());
    CelebrationReward a = Reward(CelebrationRewardOrigin::Chest, CelebrationRewardType::coins);
    CelebrationReward b = Reward(CelebrationRewardOrigin::Chest, CelebrationRewardType::coins, -4);
    RewardManager::AddChestToUnlock(a, false);
    RewardManager::AddChestToUnlock(b, false);
    for (int64_t uid : {a.Uid, b.Uid}) {
        EXPECT_GE(uid, ticks);
        EXPECT_LT(uid, ticks + 2147483647);
    }
    EXPECT_NE(a.Uid, b.Uid);
    EXPECT_EQ(PlayerInfo::Instance().pendingRewards().size(), 2u);
}

TEST_F(RewardManagerTest, ARewardWithAnUnknownIdKeepsNoneOfItsOldId) {
    CelebrationReward r = Reward(CelebrationRewardOrigin::Chest, CelebrationRewardType::coins, 55);
    RewardManager::AddChestToUnlock(r, false);
    EXPECT_NE(r.Uid, 55);
}

TEST_F(RewardManagerTest, SavingQueueWritesTheProfile) {
    CelebrationReward r = Reward(CelebrationRewardOrigin::Chest, CelebrationRewardType::coins);
    r.amount = 300;
    RewardManager::AddChestToUnlock(r, true);
    EXPECT_FALSE(PlayerInfo::Instance().dirty());
    Restart();
    ASSERT_EQ(PlayerInfo::Instance().pendingRewards().size(), 1u);
    EXPECT_EQ(PlayerInfo::Instance().pendingRewards()[0], r);
}

TEST_F(RewardManagerTest, UnsetRewardsAndNonBoxOriginsQueueNothing) {
    CelebrationReward noOrigin =
        Reward(CelebrationRewardOrigin::Notset, CelebrationRewardType::coins);
    CelebrationReward noType =
        Reward(CelebrationRewardOrigin::Chest, CelebrationRewardType::_notset);
    RewardManager::AddRewardToUnlock(noOrigin, true);
    RewardManager::AddRewardToUnlock(noType, true);
    int rolls = 0;
    ProfileServices::rollChest = [&](CelebrationRewardOrigin) {
        ++rolls;
        return std::optional<CelebrationReward>();
    };
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::NewHighScore);
    EXPECT_EQ(rolls, 0);
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::Chest);  // rolled nothing
    EXPECT_EQ(rolls, 1);
    EXPECT_TRUE(PlayerInfo::Instance().pendingRewards().empty());
}

TEST_F(RewardManagerTest, BoxOriginsRollTheirPrize) {
    std::vector<CelebrationRewardOrigin> asked;
    ProfileServices::rollChest = [&](CelebrationRewardOrigin origin) {
        asked.push_back(origin);
        CelebrationReward prize =
            Reward(CelebrationRewardOrigin::Notset, CelebrationRewardType::keys);
        prize.amount = 2;
        return std::optional<CelebrationReward>(prize);
    };
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::SuperChest);
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::ChestMini);
    EXPECT_EQ(asked, (std::vector<CelebrationRewardOrigin>{CelebrationRewardOrigin::SuperChest,
                                                           CelebrationRewardOrigin::ChestMini}));
    const auto& pending = PlayerInfo::Instance().pendingRewards();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].CelebrationRewardOrigin, CelebrationRewardOrigin::SuperChest);
    EXPECT_EQ(pending[1].CelebrationRewardOrigin, CelebrationRewardOrigin::ChestMini);
    EXPECT_FALSE(PlayerInfo::Instance().dirty());  // saved
}

TEST_F(RewardManagerTest, HighScoreRewardStaysLastAndIsReplaced) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.AddPendingReward(Reward(CelebrationRewardOrigin::Chest, CelebrationRewardType::coins, 1));
    p.AddPendingReward(
        Reward(CelebrationRewardOrigin::NewHighScore, CelebrationRewardType::highscore, 2));
    p.AddPendingReward(Reward(CelebrationRewardOrigin::SuperChest, CelebrationRewardType::keys, 3));
    p.AddPendingReward(
        Reward(CelebrationRewardOrigin::NewHighScore, CelebrationRewardType::highscore, 4));
    p.AddPendingReward(Reward(CelebrationRewardOrigin::Chest, CelebrationRewardType::keys, 3));
    std::vector<int64_t> ids;
    for (const auto& r : p.pendingRewards())
        ids.push_back(r.Uid);
    EXPECT_EQ(ids, (std::vector<int64_t>{1, 3, 4}));
    ASSERT_TRUE(p.lastAddedReward());
    EXPECT_EQ(p.lastAddedReward()->Uid, 3);
    EXPECT_EQ(p.lastAddedReward()->CelebrationRewardOrigin, CelebrationRewardOrigin::Chest);

    EXPECT_EQ(RewardManager::GetRewardsToUnlockForCelebration().size(), 1u);
    RewardManager::canShowMultipleQueuedCelebrations = true;
    EXPECT_EQ(RewardManager::GetRewardsToUnlockForCelebration().size(), 3u);
    RewardManager::canShowMultipleQueuedCelebrations = false;
    EXPECT_EQ(RewardManager::GetWeeklyHuntRewardsToUnlock().size(), 3u);
}

TEST_F(RewardManagerTest, PayoutRemovesTheReward) {
    PlayerInfo& p = PlayerInfo::Instance();
    ASSERT_TRUE(p.Save());
    CelebrationReward a = Reward(CelebrationRewardOrigin::Chest, CelebrationRewardType::coins, 10);
    CelebrationReward b =
        Reward(CelebrationRewardOrigin::CharacterUnlock, CelebrationRewardType::character, 11);
    p.AddPendingReward(a);
    p.AddPendingReward(b);
    ASSERT_TRUE(p.Save());
    RewardManager::RewardPayedOut(a);
    ASSERT_EQ(p.pendingRewards().size(), 1u);
    EXPECT_EQ(p.pendingRewards()[0].Uid, 11);
    EXPECT_TRUE(p.dirty());
    RewardManager::RewardPayedOut(a);  // no longer pending: nothing
    EXPECT_EQ(p.pendingRewards().size(), 1u);

    std::vector<int64_t> paid;
    ProfileServices::payoutCelebrationReward = [&](const CelebrationReward& r) {
        paid.push_back(r.Uid);
        RewardManager::RewardPayedOut(r);
    };
    p.AddPendingReward(
        Reward(CelebrationRewardOrigin::SuperChest, CelebrationRewardType::keys, 12));
    RewardManager::PayoutNonChestRewards();
    EXPECT_EQ(paid, (std::vector<int64_t>{11}));
    EXPECT_TRUE(RewardManager::IsRewardChest(p.pendingRewards()[0]));
}

// ---- free-reward popup ----

class FreeRewardManagerTest : public ProfileTest {
protected:
    engine::World world;
};

TEST_F(FreeRewardManagerTest, PreparesThePopupDataAndPushesThePopup) {
    std::vector<std::string> pushed;
    ProfileServices::pushPopup = [&](std::string_view name) { pushed.emplace_back(name); };
    ProfileServices::freeRewardCoins = [] { return 150; };
    ProfileServices::freeRewardGems = [] { return 3; };
    ProfileServices::runCoins = [] { return 77; };
    FreeRewardManager* m = FreeRewardManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(FreeRewardManager::Instance(), m);
    EXPECT_EQ(m->gameObject().name(), "FreeRewardManager");

    int called = 0;
    struct Case {
        RewardType type;
        int num;
        const char* text;
    };
    for (const Case& c : {Case{RewardType::coins, 150, "150 Coins Reward"},
                          Case{RewardType::viewkeys, 3, "3 Gems Reward"},
                          Case{RewardType::doublecoins, 77, "77 Coins Reward"},
                          Case{RewardType::headstart2000, 1, "1 headstart2000 Reward"},
                          Case{RewardType::scorebooster, 1, "1 scorebooster Reward"}}) {
        m->SetFreeRewardType(c.type, [&] { ++called; });
        const FreeRewardPopupData& d = m->GetRewardPopupData();
        EXPECT_EQ(d.rewardType, c.type);
        EXPECT_EQ(d.num, c.num);
        EXPECT_EQ(d.popupDescription, c.text);
        EXPECT_TRUE(d.payReward);
        ASSERT_TRUE(d.getCallback);
        d.getCallback();
    }
    EXPECT_EQ(called, 5);
    EXPECT_EQ(pushed, std::vector<std::string>(5, "GetFreeRewardPopup"));
}

TEST_F(FreeRewardManagerTest, AGivenAmountReplacesTheTypesOwnAmount) {
    ProfileServices::freeRewardCoins = [] { return 150; };
    FreeRewardManager* m = FreeRewardManager::Instance();
    ASSERT_NE(m, nullptr);
    struct Case {
        RewardType type;
        int amount;
        const char* text;
        bool startGame;
    };
    for (const Case& c : {Case{RewardType::coins, 900, "900 Coins Reward", false},
                          Case{RewardType::viewkeys, 12, "12 Gems Reward", false},
                          Case{RewardType::headstart2000, 3, "3 headstart2000 Reward", true}}) {
        m->SetFreeRewardType(c.type, c.amount, {});
        const FreeRewardPopupData& d = m->GetRewardPopupData();
        EXPECT_EQ(d.rewardType, c.type);
        EXPECT_EQ(d.num, c.amount);
        EXPECT_EQ(d.popupDescription, c.text);
        EXPECT_EQ(d.startGame, c.startGame);
        EXPECT_TRUE(d.payReward);
    }
}

struct WheelCase {
    const char* name;
    WheelRewardType wheel;
    RewardType shown;
    const char* text;
};

class WheelRewardTest : public FreeRewardManagerTest,
                        public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelRewardTest, TheWheelsPrizeIsShownWithItsCountAndNotPaidAgain) {
    const WheelCase& c = GetParam();
    std::vector<std::string> pushed;
    ProfileServices::pushPopup = [&](std::string_view name) { pushed.emplace_back(name); };
    ProfileServices::freeRewardCoins = [] { return 150; };  // the wheel's own count wins
    FreeRewardManager* m = FreeRewardManager::Instance();
    ASSERT_NE(m, nullptr);
    WheelReward prize;
    prize.type = c.wheel;
    prize.count = 40;
    int done = 0;
    m->SetFreeRewardType(prize, [&] { ++done; });
    const FreeRewardPopupData& d = m->GetRewardPopupData();
    EXPECT_EQ(d.rewardType, c.shown);
    EXPECT_EQ(d.num, 40);
    EXPECT_EQ(d.popupDescription, c.text);
    // The wheel credited the prize before it turned; the popup's only way out runs the callback.
    EXPECT_FALSE(d.payReward);
    EXPECT_FALSE(d.useCloseBtn);
    EXPECT_FALSE(d.startGame);
    ASSERT_TRUE(d.getCallback);
    d.getCallback();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(pushed, std::vector<std::string>{"GetFreeRewardPopup"});
}

INSTANTIATE_TEST_SUITE_P(
    Prizes, WheelRewardTest,
    ::testing::Values(
        WheelCase{"coin", WheelRewardType::Coin, RewardType::coins, "40 Coins Reward"},
        WheelCase{"key", WheelRewardType::Key, RewardType::keys, "40 Gems Reward"},
        WheelCase{"headstart", WheelRewardType::Headstart, RewardType::headstart2000,
                  "40 Headstarts Reward"},
        WheelCase{"scorebooster", WheelRewardType::Scorebooster, RewardType::scorebooster,
                  "40 Scoreboosters Reward"},
        WheelCase{"vosk", WheelRewardType::VoskSymbol, RewardType::voskSymbol, ""},
        WheelCase{"snorvel", WheelRewardType::SnorvelSymbol, RewardType::snorvelSymbol, ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RunLengthTest, IsNeverMet) {
    RunLength condition;
    condition.target = 1000;
    const ICondition& asCondition = condition;
    EXPECT_FALSE(asCondition.IfMeet());
}

}  // namespace
