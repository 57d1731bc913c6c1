// The economy's operations that no screen calls yet, on the live objects of the booted game:
// free upgrades, restored purchases, goods names, symbol-card draws, the level curve's extras and
// the reward queue's lookups. Each is checked by what the player keeps: the stored levels, the
// currencies and the pending rewards, also after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "definitions/GlobalColors.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "native/ScriptedNativeLayer.h"
#include "profile/CelebrationReward.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerLevelCurve.h"
#include "profile/RewardManager.h"

namespace {

class EconomyOpsHostTest : public hosttest::QuietNewPlayerTest {
protected:
    EconomyOpsHostTest() : QuietNewPlayerTest("economy-ops-") {}

    // Ends the game and boots it again on the same data folder: the profile comes from the files.
    void Restart() {
        game->Quit();
        game.reset();
        PlayerInfo::ReleaseInstanceForTests();
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
    }
    static int Gems() { return PlayerInfo::Instance().amountOfKeys(); }
    static int Coins() { return PlayerInfo::Instance().amountOfCoins(); }
};

// A free upgrade raises the stored level of the props that have levels, counts towards the task of
// its kind, and the chest only counts; the levels survive a restart.
TEST_F(EconomyOpsHostTest, AFreeUpgradeRaisesTheStoredLevelAndCountsItsTask) {
    struct Case {
        PropType prop;
        int levelGain;
        MissionType task;  // the kind today's task is given
        bool counts;       // whether the upgrade advances it
    };
    const std::vector<Case> cases = {
        {PropType::flypack, 1, MissionType::HaveUpgrades, true},
        {PropType::doubleMultiplier, 1, MissionType::HaveUpgrades, true},
        {PropType::helmet, 1, MissionType::HaveHeadStartLarge, false},
        {PropType::headstart2000, 1, MissionType::HaveHeadStartLarge, true},
        {PropType::chest, 0, MissionType::BuyMysterybox, true},
        {PropType::skiptask1, 0, MissionType::HaveUpgrades, false},
    };
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    XGlobal* x = XGlobal::instance();
    GlobalData* d = GlobalData::Instance();
    ASSERT_NE(x, nullptr);
    ASSERT_NE(d, nullptr);
    ASSERT_FALSE(d->dailyTaskDataList.empty());
    // Today's only task is of the kind under test: the first row of the loaded table, retyped.
    const MissionData kept = d->dailyTaskDataList[0];
    const std::vector<int> today = x->taskIdxes;
    std::vector<int> levels;
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.prop));
        d->dailyTaskDataList[0].type = c.task;
        d->dailyTaskDataList[0].completeCount = 100;
        x->taskIdxes = {0};
        LocalDB::SetTaskTypetoString();  // the kinds of the tables, as the start-up registers them
        const int task = LocalDB::GetMissionProgress(c.task, MissionContentType::Task, 0);
        const int level = LocalDB::GetCharacterPropLevel(CharacterType::Wuffel, 2, c.prop);
        const int other = LocalDB::GetCharacterPropLevel(CharacterType::Wuffel, 3, c.prop);
        x->BuyUpgradeFree(CharacterType::Wuffel, 2, c.prop);
        EXPECT_EQ(LocalDB::GetCharacterPropLevel(CharacterType::Wuffel, 2, c.prop),
                  level + c.levelGain);
        EXPECT_EQ(LocalDB::GetMissionProgress(c.task, MissionContentType::Task, 0),
                  task + (c.counts ? 1 : 0));
        // Another outfit's level is its own.
        EXPECT_EQ(LocalDB::GetCharacterPropLevel(CharacterType::Wuffel, 3, c.prop), other);
        levels.push_back(level + c.levelGain);
    }
    d->dailyTaskDataList[0] = kept;
    x->taskIdxes = today;
    LocalDB::SetTaskTypetoString();

    ASSERT_NO_FATAL_FAILURE(Restart());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(LocalDB::GetCharacterPropLevel(CharacterType::Wuffel, 2, cases[i].prop), levels[i])
            << engine::EnumName(cases[i].prop) << " after the restart";
}

// A purchase the store restores is credited once, and only one this game asked for; a failed
// restore changes nothing; the credit survives a restart.
TEST_F(EconomyOpsHostTest, ARestoredPurchaseIsCreditedOnceAndOnlyWhenItWasAskedFor) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    XGlobal* x = XGlobal::instance();
    ASSERT_NE(x, nullptr);
    const int gems = Gems();
    const int coins = Coins();
    x->DoBilling(1, true);  // the smallest gem pack
    Frames(3);
    EXPECT_EQ(layer->CallCount("pay"), 1);
    EXPECT_EQ(Gems(), gems) << "nothing before the store's answer";

    struct Step {
        const char* name;
        int billingId;    // 0: the failed restore
        int gems, coins;  // expected afterwards
    };
    const std::vector<Step> steps = {
        {"the failed restore", 0, gems, coins},
        {"the restored pack", 1, gems + 40, coins},
        {"the same restore again", 1, gems + 40, coins},
        {"a coin pack never asked for", 7, gems + 40, coins},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.billingId == 0)
            XGlobal::OnRestorePaymentsFailed();
        else
            XGlobal::OnRestorePaymentsSuccess(s.billingId);
        Frames(5);
        EXPECT_EQ(Gems(), s.gems);
        EXPECT_EQ(Coins(), s.coins);
    }
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ(Gems(), gems + 40);
    XGlobal::OnRestorePaymentsSuccess(1);
    Frames(5);
    EXPECT_EQ(Gems(), gems + 40) << "settled before the restart";
}

// Goods names, the symbol-to-outfit rule and the achievement lookup answer from the loaded tables.
TEST_F(EconomyOpsHostTest, NamesSymbolsAndAchievementsAnswerFromTheLoadedTables) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    XGlobal* x = XGlobal::instance();
    GlobalData* d = GlobalData::Instance();
    ASSERT_NE(x, nullptr);
    ASSERT_NE(d, nullptr);

    const std::vector<std::pair<const char*, GoodsId>> names = {
        {"Coin", GoodsId::Coin},     {"gem", GoodsId::Gem},
        {"CARDBAG1", GoodsId::CardBag1}, {"w_jiqi", GoodsId::W_jiqi},
        {"no such goods", GoodsId::FirstNone}, {"", GoodsId::FirstNone},
    };
    for (const auto& [text, id] : names)
        EXPECT_EQ(XGlobal::GetGoodsIdByName(text), id) << '"' << text << '"';

    struct SymbolCase {
        SymbolType symbol;
        CharacterType character;
        int outfit;
    };
    const std::vector<SymbolCase> symbols = {
        {SymbolType::T_tabbu, CharacterType::Tabbo, 0},
        {SymbolType::T_shizi, CharacterType::Tabbo, 7},
        {SymbolType::W_wufe, CharacterType::Wuffel, 0},
        {SymbolType::W_feixing, CharacterType::Wuffel, 6},
        {SymbolType::K_kitu, CharacterType::Kittri, 0},
        {SymbolType::K_shengdan, CharacterType::Kittri, 6},
        {SymbolType::None, CharacterType::Tabbo, 0},
    };
    for (const SymbolCase& c : symbols) {
        SCOPED_TRACE(engine::EnumName(c.symbol));
        const CharacterSymbolData s = XGlobal::GetCharacterTypeThemIndexBySymbolType(c.symbol);
        EXPECT_EQ(s.symbolType, c.symbol);
        EXPECT_EQ(s.characterType, c.character);
        EXPECT_EQ(s.characterThemIndex, c.outfit);
        // The outfit the rule names is one the loaded outfit table has (outfit 0 is the
        // character's own record, outfit n the list's row n - 1).
        if (c.symbol != SymbolType::None) {
            EXPECT_LE(c.outfit, d->GetCharacterThemeDataCount(c.character));
        }
    }

    // The first achievement of each kind; a kind with none gives 0.
    ASSERT_GE(d->achievementDataList.size(), 20u);
    const std::vector<std::pair<MissionType, int>> achievements = {
        {MissionType::EarnCoin, 0},      {MissionType::RunMeter, 2}, {MissionType::PlayerLevel, 8},
        {MissionType::ReachTaskSet, 19}, {MissionType::HaveUpgrades, 0},
    };
    for (const auto& [type, idx] : achievements) {
        SCOPED_TRACE(LocalDB::GetMissTypeName(type));
        EXPECT_EQ(x->GetAchieveMissionIdx(type), idx);
        if (idx > 0) {
            EXPECT_EQ(d->achievementDataList[static_cast<size_t>(idx)].type, type);
            EXPECT_NE(d->achievementDataList[static_cast<size_t>(idx - 1)].type, type);
        }
    }
}

// The symbol-card draw picks from the loaded bag, and only among the cards its filters allow.
TEST_F(EconomyOpsHostTest, ASymbolCardDrawPicksOnlyAmongTheCardsItsBagAllows) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    GlobalData* d = GlobalData::Instance();
    ASSERT_NE(d, nullptr);
    CardBag* bag = const_cast<CardBag*>(d->GetCardBag(CardBagType::CardBag1));
    ASSERT_NE(bag, nullptr);
    ASSERT_GE(bag->cardList.size(), 4u);
    const CardBag kept = *bag;
    auto inBag = [&](const Card* c) {
        return c != nullptr && c >= bag->cardList.data() &&
               c < bag->cardList.data() + bag->cardList.size();
    };
    auto index = [&](const Card* c) { return static_cast<int>(c - bag->cardList.data()); };

    // The shipped bag opens by neither: any of its cards, whatever the index asked for.
    for (int openIndex : {0, 3})
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(inBag(XGlobal::OpenSymbolCard(CardBagType::CardBag1, openIndex)));
    EXPECT_EQ(XGlobal::OpenSymbolCard(CardBagType::None, 0), nullptr) << "no such bag";

    // Card 0: index 1 from level 5; card 1: index 1 from level 1; card 2: index 2; the rest 3.
    for (size_t i = 0; i < bag->cardList.size(); ++i) {
        bag->cardList[i].openCardIndex = i < 2 ? 1 : (i == 2 ? 2 : 3);
        bag->cardList[i].getLevel = i == 0 ? 5 : 1;
        bag->cardList[i].percentNum = 10;
    }
    struct DrawCase {
        const char* name;
        bool byLevel, byIndex;
        int exp;  // the player's experience: 0 is level 1, 60 is level 5
        int openIndex;
        std::vector<int> allowed;  // empty: no card
    };
    std::vector<int> all;
    for (size_t i = 0; i < bag->cardList.size(); ++i) all.push_back(static_cast<int>(i));
    const std::vector<DrawCase> cases = {
        {"by level, level 1", true, false, 0, 1, {1}},
        {"by level and index, level 1", true, true, 0, 1, {1}},
        {"by level, level 5", true, false, 60, 1, {0, 1}},
        {"by level, an index no card has", true, false, 60, 7, {}},
        {"by index", false, true, 0, 1, {0, 1}},
        {"by index 2", false, true, 0, 2, {2}},
        {"neither", false, false, 0, 7, all},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        bag->openByLevel = c.byLevel;
        bag->openByIndex = c.byIndex;
        LocalDB::UpdateCharacterExp(c.exp - LocalDB::GetCharacterExp());
        ASSERT_EQ(PlayerLevelCurve::GetPlayerCurLevel(), c.exp == 0 ? 1 : 5);
        std::vector<int> seen;
        for (int i = 0; i < 40; ++i) {
            const Card* card = XGlobal::OpenSymbolCard(CardBagType::CardBag1, c.openIndex);
            if (c.allowed.empty()) {
                EXPECT_EQ(card, nullptr);
                continue;
            }
            ASSERT_TRUE(inBag(card));
            seen.push_back(index(card));
        }
        for (int i : seen)
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), i), c.allowed.end())
                << "card " << i;
    }
    *bag = kept;
    LocalDB::UpdateCharacterExp(-LocalDB::GetCharacterExp());
}

// The level curve's extras follow the stored experience, also after a restart.
TEST_F(EconomyOpsHostTest, TheLevelCurvesExtrasFollowTheStoredExperience) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    struct ExpCase {
        int exp, level;
        float percent, coinBooster;
    };
    // Level 2 starts at 3 and level 3 at 15; level 3 to 4 takes 15.
    const std::vector<ExpCase> cases = {
        {0, 1, 0.0f, 2.0f}, {9, 2, 0.5f, 3.0f}, {15, 3, 0.0f, 4.0f}, {27, 3, 0.8f, 4.0f}};
    for (const ExpCase& c : cases) {
        SCOPED_TRACE(c.exp);
        LocalDB::UpdateCharacterExp(c.exp - LocalDB::GetCharacterExp());
        EXPECT_EQ(PlayerLevelCurve::GetPlayerCurLevel(), c.level);
        EXPECT_FLOAT_EQ(XGlobal::GetPlayerCurLevelUpPercent(), c.percent);
        EXPECT_FLOAT_EQ(XGlobal::GetPlayerCoinBooster(), c.coinBooster);
    }
    const std::vector<std::pair<int, int>> maxLevels = {{1, 30}, {2, 50}, {3, 70}, {4, 80},
                                                        {5, 90}, {0, 100}, {6, 100}};
    for (const auto& [rate, level] : maxLevels) {
        EXPECT_EQ(XGlobal::GetMaxLevelByLevelRate(rate), level) << rate;
        EXPECT_EQ(XGlobal::GetLevelRateMaxExp(2, rate, 3, 1), rate * 2 * (3 * level + 1)) << rate;
    }
    EXPECT_EQ(XGlobal::CalcExpOneLevel(2, 1, 3, 1, 4), 0);
    EXPECT_EQ(XGlobal::CalcExpOneLevel(2, 10, 3, 1, 4), 4 * 2 * 31);

    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ(PlayerLevelCurve::GetPlayerCurLevel(), 3);
    EXPECT_FLOAT_EQ(XGlobal::GetPlayerCurLevelUpPercent(), 0.8f);
    EXPECT_FLOAT_EQ(XGlobal::GetPlayerCoinBooster(), 4.0f);
}

// The reward queue's lookups see the pending rewards of the profile; paying out the ones that are
// not chests credits them and leaves the chests for their own screen, also over a restart.
TEST_F(EconomyOpsHostTest, PayingOutTheRewardsThatAreNotChestsKeepsTheChestsQueued) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    const int start = RewardManager::rewardsToUnlockCount();
    const int coins = Coins();
    const int gems = Gems();
    auto reward = [](CelebrationRewardOrigin origin, CelebrationRewardType type, int amount) {
        CelebrationReward r;
        r.CelebrationRewardOrigin = origin;
        r.rewardType = type;
        r.amount = amount;
        return r;
    };
    struct Queued {
        CelebrationReward reward;
        bool chest;
    };
    std::vector<Queued> queued = {
        {reward(CelebrationRewardOrigin::Chest, CelebrationRewardType::coins, 500), true},
        {reward(CelebrationRewardOrigin::SuperChest, CelebrationRewardType::keys, 5), true},
        {reward(CelebrationRewardOrigin::NewHighScore, CelebrationRewardType::coins, 300), false},
        {reward(CelebrationRewardOrigin::ChestMini, CelebrationRewardType::keys, 2), false},
    };
    for (Queued& q : queued) RewardManager::AddRewardToUnlock(q.reward, true);
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), start + 4);
    for (const Queued& q : queued)
        EXPECT_EQ(RewardManager::IsRewardChest(q.reward), q.chest)
            << engine::EnumName(q.reward.CelebrationRewardOrigin);

    // The celebration shows the last one added alone, unless several may show at once.
    const std::vector<CelebrationReward> last = RewardManager::GetRewardsToUnlockForCelebration();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0], queued.back().reward);
    RewardManager::canShowMultipleQueuedCelebrations = true;
    EXPECT_EQ(RewardManager::GetRewardsToUnlockForCelebration().size(),
              static_cast<size_t>(start + 4));
    RewardManager::canShowMultipleQueuedCelebrations = false;
    EXPECT_EQ(RewardManager::GetWeeklyHuntRewardsToUnlock(), PlayerInfo::Instance().pendingRewards());

    RewardManager::PayoutNonChestRewards();
    EXPECT_EQ(Coins(), coins + 300);
    EXPECT_EQ(Gems(), gems + 2);
    auto pendingChests = [&] {
        int n = 0;
        for (const CelebrationReward& r : PlayerInfo::Instance().pendingRewards())
            for (const Queued& q : queued)
                if (q.chest && r == q.reward) ++n;
        return n;
    };
    EXPECT_EQ(pendingChests(), 2);
    for (const CelebrationReward& r : PlayerInfo::Instance().pendingRewards())
        EXPECT_TRUE(RewardManager::IsRewardChest(r)) << r.ToString() << " was not paid out";

    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ(Coins(), coins + 300);
    EXPECT_EQ(Gems(), gems + 2);
    EXPECT_EQ(pendingChests(), 2) << "the chests wait over the restart";
    // A reward record read back and reset is the unset record the queue refuses.
    ASSERT_FALSE(PlayerInfo::Instance().pendingRewards().empty());
    CelebrationReward r = PlayerInfo::Instance().pendingRewards().front();
    r.ResetToDefaultValues();
    CelebrationReward unset;
    unset.helmType = Helmets::HelmType::normal;  // a reset record wears the normal helmet
    EXPECT_EQ(r, unset);
    const int pending = RewardManager::rewardsToUnlockCount();
    RewardManager::AddRewardToUnlock(r, true);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), pending);
}

// The game data's lookups that no screen uses yet and its fields nobody reads answer from the
// generated data the booted game loaded.
TEST_F(EconomyOpsHostTest, TheLoadedGameDataAnswersItsLookupsAndHoldsItsEditorFields) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    GlobalData* d = GlobalData::Instance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->defAvatarSprite, "Avatar_Default");
    EXPECT_EQ(d->majorCountryTextures, (std::vector<std::string>{"US_flag", "CN_flag", "JP_flag"}));
    EXPECT_EQ(d->battlePassMeter, (std::vector<int>{100, 250, 450, 700, 1000}));

    struct CharacterCase {
        CharacterType character;
        const char* avatar;
        size_t outfits;
    };
    const std::vector<CharacterCase> characters = {{CharacterType::Tabbo, "Avatar_Tabbo", 7},
                                                   {CharacterType::Wuffel, "Avatar_Wuffel", 6},
                                                   {CharacterType::Kittri, "Avatar_Kittri", 6}};
    for (const CharacterCase& c : characters) {
        SCOPED_TRACE(engine::EnumName(c.character));
        EXPECT_EQ(d->GetCharacterAvatarSprite(c.character), c.avatar);
        const CharacterThemeData* themes = d->GetCharacterInThemeData(c.character);
        ASSERT_NE(themes, nullptr);
        EXPECT_EQ(themes->characterType, c.character);
        EXPECT_EQ(themes->themeDataList.size(), c.outfits);
    }
    EXPECT_EQ(d->GetCharacterAvatarSprite(CharacterType::None), "");
    EXPECT_EQ(d->GetCharacterInThemeData(CharacterType::None), nullptr);

    for (PropType prop : {PropType::helmet, PropType::flypack, PropType::addScore}) {
        const Prop* row = d->GetPropData(prop);
        ASSERT_NE(row, nullptr) << engine::EnumName(prop);
        EXPECT_EQ(row->type, prop);
        EXPECT_EQ(row->sprite, "Prop_" + std::string(engine::EnumName(prop)));
    }
    EXPECT_EQ(d->GetPropData(PropType::none), nullptr);
    EXPECT_EQ(d->GetFoodSprite(FoodType::Sushi), "Food_Sushi");
    EXPECT_EQ(d->GetFoodSprite(FoodType::None), "");

    auto types = [](const std::vector<const Food*>& foods) {
        std::vector<FoodType> out;
        for (const Food* f : foods) out.push_back(f->type);
        return out;
    };
    // Levels 5 and 6 unlock Paella and the chilli crab; after level 4 the next level with a dish
    // is 6; nothing comes after the last dish's level.
    EXPECT_EQ(types(d->GetFoodUnlockListOnPlayerCurLevelRange(CharacterType::Tabbo, 4, 6)),
              (std::vector<FoodType>{FoodType::Paella, FoodType::ChilliCrab}));
    int next = 0;
    EXPECT_EQ(types(d->GetFoodUnlockListOnPlayerNextLevelRange(CharacterType::Wuffel, 4, next)),
              (std::vector<FoodType>{FoodType::Paella, FoodType::ChilliCrab}));
    EXPECT_EQ(next, 6);
    EXPECT_TRUE(d->GetFoodUnlockListOnPlayerNextLevelRange(CharacterType::Kittri, 33, next).empty());
    EXPECT_EQ(next, -1);

    std::vector<FoodType> limited;
    for (const DinnerMission* m : d->GetLimitedTimeDinnerMision()) {
        EXPECT_EQ(m->missionType, DinnerMissionType::LimitedTime);
        limited.push_back(m->foodType);
    }
    EXPECT_EQ(limited,
              (std::vector<FoodType>{FoodType::PekingDuck, FoodType::Sushi, FoodType::WellitBeef}));

    const std::string kept = d->KabaoMat.mainTexture;
    d->KabaoMat.mainTexture = "Bag_VideoBag";
    d->InitCardBagMat();
    EXPECT_EQ(d->KabaoMat.mainTexture, d->GetCardBagTexture(CardBagType::CardBag1));
    EXPECT_EQ(d->KabaoMat.mainTexture, "Bag_CardBag1");
    d->KabaoMat.mainTexture = kept;

    // The button colours: the custom kind has none, the others all four; an unknown kind gets
    // the custom scheme.
    for (ButtonType kind : {ButtonType::Primary, ButtonType::Tertiary, ButtonType::Footer_shop}) {
        const ButtonColorScheme s = GlobalColors::GetButtonColorScheme(kind, "Button");
        EXPECT_TRUE(s.light && s.selected && s.unavailable && s.original) << engine::EnumName(kind);
    }
    for (ButtonType kind : {ButtonType::Custom, static_cast<ButtonType>(9)}) {
        const ButtonColorScheme s = GlobalColors::GetButtonColorScheme(kind, "Button");
        EXPECT_FALSE(s.light || s.selected || s.unavailable || s.original);
    }
}

}  // namespace
