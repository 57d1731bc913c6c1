// Daily tasks and achievements: the cyclic rotation of today's tasks, progress from task
// events, completion, single-run resets and the task-set achievement.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace {

using econtest::EconomyTest;
using Self::PlayerPrefsSelfSelf;
using MT = MissionType;
using MC = MissionContentType;

// Sets up small task and achievement tables in the shared GlobalData and records completion tips.
// A test first stores the state of the previous session, then calls Restart to have the controller
// read it, and then sends events or asks for a recount.
class MissionsTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        data = GlobalData::Instance();
        ASSERT_NE(data, nullptr);
        // 12 daily tasks of distinct kinds, 5 a day; three achievements, the last the task set.
        const MT kinds[] = {MT::Jump,      MT::Roll,      MT::EarnCoin, MT::Score,
                            MT::JumpTrain, MT::Dizzy,     MT::CookFood, MT::Powerups,
                            MT::RunMeter,  MT::Headstart, MT::Raft,     MT::Magnets};
        // A row's position in this list is the task index used throughout: Jump is 0, Roll 1,
        // EarnCoin 2, Score 3, RunMeter 8 and Headstart 9. Reordering the kinds breaks the
        // expected values.
        data->dailyTaskDataList.clear();
        for (MT k : kinds) {
            MissionData row;
            row.type = k;
            row.completeCount = 10;
            data->dailyTaskDataList.push_back(row);
        }
        // The one task whose unfinished progress a recount throws away.
        data->dailyTaskDataList[3].singleRun = true;  // Score
        data->oneDayTaskNum = 5;
        data->achievementDataList.clear();
        // Achievement indexes are SpendCoin 0, Symbols 1 and ReachTaskSet 2. None of these kinds
        // is a daily task, so their events touch the achievements alone.
        for (auto [type, target] : {std::pair{MT::SpendCoin, 100}, std::pair{MT::Symbols, 5},
                                    std::pair{MT::ReachTaskSet, 3}}) {
            MissionData row;
            row.type = type;
            row.completeCount = target;
            data->achievementDataList.push_back(row);
        }
        tips.clear();
        EconomyServices::showMissionCompleteTip = [this](MC list, MT type, int idx) {
            tips.push_back({list, type, idx});
        };
        CharacterStateServices::playerDidThis = {};  // events go to the missions
    }
    // A fresh controller (its creation step selects today's tasks).
    void Restart(bool newDay) {
        // The order matters: the old controller goes first, then the flag is set, and only then is
        // a new one created, because its creation reads the flag. Stored lists must also be in
        // place before this call.
        XGlobal::ResetForTests();
        LocalDB::isNewDay = newDay;
        global = XGlobal::instance();
    }
    struct Tip {
        MC list;
        MT type;
        int idx;
    };
    GlobalData* data = nullptr;
    std::vector<Tip> tips;
};

TEST_F(MissionsTest, ANewDayContinuesAfterYesterdaysLastTask) {
    // Yesterday ended with index 7, so today starts at 8 and wraps after 11, the last of the
    // twelve rows, to 0.
    LocalDB::SetDayTaskIdx("3,4,5,6,7");
    // Task 8 returns today with old progress and a claimed reward. Both must be cleared, or it
    // would begin partly done and already paid out.
    LocalDB::UpdateMissionProgress(MT::RunMeter, MC::Task, 8, 4);
    LocalDB::UpdateMissionRewardGetted(MT::RunMeter, MC::Task, 8, true);
    Restart(true);
    EXPECT_EQ(global->taskIdxes, (std::vector<int>{8, 9, 10, 11, 0}));
    EXPECT_EQ(LocalDB::GetDayTaskIdx(), "8,9,10,11,0");
    EXPECT_EQ(LocalDB::GetMissionProgress(MT::RunMeter, MC::Task, 8), 0);
    EXPECT_FALSE(LocalDB::IsMissionRewardGetted(MT::RunMeter, MC::Task, 8));
    EXPECT_FALSE(PlayerPrefsSelfSelf::GetString("DailyTaskRewardIngredient").empty());
}

TEST_F(MissionsTest, TheSameDayKeepsItsSelection) {
    LocalDB::SetDayTaskIdx("3,4,5,6,7");
    LocalDB::UpdateMissionProgress(MT::Score, MC::Task, 3, 4);
    // Without a new day, the selection and the 4 points of progress both survive the restart.
    Restart(false);
    EXPECT_EQ(global->taskIdxes, (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(LocalDB::GetMissionProgress(MT::Score, MC::Task, 3), 4);
}

// One stored text and the selection expected from it. The name becomes part of the test's name, so
// it must be unique and hold only letters, digits or underscores.
struct StoredList {
    const char* name;
    const char* stored;
    std::vector<int> today;
};

class StoredTaskLists : public MissionsTest, public ::testing::WithParamInterface<StoredList> {};

TEST_P(StoredTaskLists, AreReadByTheirParts) {
    LocalDB::SetDayTaskIdx(GetParam().stored);
    // The day has not changed, so the form of the stored text alone decides whether a new
    // selection is made.
    Restart(false);
    EXPECT_EQ(global->taskIdxes, GetParam().today);
}

// Five readable parts are kept, each reduced modulo 12, so 12 to 16 become 0 to 4. With two parts
// the selection continues after the last one: 11 leads to 12, which wraps to 0, and 110 leads to
// 111, which leaves 3. A single index or an unreadable part starts again from 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredTaskLists,
    ::testing::Values(StoredList{"SingleIndex", "15", {0, 1, 2, 3, 4}},
                      // five characters but only three tasks: a new selection
                      StoredList{"TooFewParts", "10,11", {0, 1, 2, 3, 4}},
                      StoredList{"LongButFewParts", "100,110", {3, 4, 5, 6, 7}},
                      StoredList{"Damaged", "3,4,x,6,7", {0, 1, 2, 3, 4}},
                      StoredList{"LargeIndexesWrap", "12,13,14,15,16", {0, 1, 2, 3, 4}},
                      StoredList{"Usable", "9,10,11,0,1", {9, 10, 11, 0, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MissionsTest, AnEventCompletesATaskWithOneTip) {
    LocalDB::SetDayTaskIdx("0,1,2,3,4");
    Restart(false);
    // The target is 10, so 6 gives no tip and the second 6 crosses it. Progress is stored as 12,
    // not cut to the target.
    XGlobal::PlayerDidThis(MT::Jump, 6);
    EXPECT_TRUE(tips.empty());
    XGlobal::PlayerDidThis(MT::Jump, 6);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].list, MC::Task);
    EXPECT_EQ(tips[0].idx, 0);
    XGlobal::PlayerDidThis(MT::Jump, 6);  // complete: nothing more is added
    EXPECT_EQ(LocalDB::GetMissionProgress(MT::Jump, MC::Task, 0), 12);
    EXPECT_EQ(tips.size(), 1u);
    // Headstart is in the table at index 9 but not in today's selection, so the event leaves no
    // progress behind.
    XGlobal::PlayerDidThis(MT::Headstart, 50);  // not one of today's tasks
    EXPECT_EQ(LocalDB::GetMissionProgress(MT::Headstart, MC::Task, 9), 0);
}

TEST_F(MissionsTest, AnAchievementAdvancesFromItsEvents) {
    Restart(true);
    XGlobal::PlayerDidThis(MT::SpendCoin, 60);
    // The sum goes from 60 to 120 against a target of 100, so only the second event raises a tip.
    XGlobal::PlayerDidThis(MT::SpendCoin, 60);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].list, MC::Achieve);
    // The static totals are read after this recount. Index 0 is then the first completed
    // achievement with an unclaimed reward.
    global->CheckMissionProgress();
    EXPECT_EQ(XGlobal::curCompleteAchieveCount, 1);
    EXPECT_EQ(XGlobal::firstAchieveRewardNoGettedIdx, 0);
}

TEST_F(MissionsTest, AKindInBothListsAdvancesTheTaskAndTheAchievement) {
    // Coins earned count for today's coin task (index 2) and for a coin achievement.
    MissionData coins;
    coins.type = MT::EarnCoin;
    coins.completeCount = 100;
    // Inserting at the front gives the coin achievement index 0 and moves the others up by one.
    data->achievementDataList.insert(data->achievementDataList.begin(), coins);
    LocalDB::SetDayTaskIdx("0,1,2,3,4");
    Restart(false);
    XGlobal::PlayerDidThis(MT::EarnCoin, 6);
    // At 12 the task has passed its 10, while the achievement stands at 12 of 100. That is why
    // just the task raises a tip.
    XGlobal::PlayerDidThis(MT::EarnCoin, 6);
    EXPECT_EQ(LocalDB::GetMissionProgress(MT::EarnCoin, MC::Task, 2), 12);
    EXPECT_EQ(LocalDB::GetMissionProgress(MT::EarnCoin, MC::Achieve, 0), 12);
    ASSERT_EQ(tips.size(), 1u) << "the task's tip, once";
    EXPECT_EQ(tips[0].list, MC::Task);
    EXPECT_EQ(tips[0].idx, 2);
    XGlobal::PlayerDidThis(MT::EarnCoin, 6);  // the task is complete: only the achievement grows
    EXPECT_EQ(LocalDB::GetMissionProgress(MT::EarnCoin, MC::Task, 2), 12);
    EXPECT_EQ(LocalDB::GetMissionProgress(MT::EarnCoin, MC::Achieve, 0), 18);
}

TEST_F(MissionsTest, ARecountResetsUnfinishedSingleRunTasksAndCountsTheTaskSet) {
    LocalDB::SetDayTaskIdx("0,1,2,3,4");
    Restart(false);
    LocalDB::UpdateMissionProgress(MT::Score, MC::Task, 3, 8);  // single run, 8 of 10
    // Tasks 0, 1 and 2 are put exactly at their target; progress written directly still has to be
    // picked up by the recount.
    LocalDB::UpdateMissionProgress(MT::Jump, MC::Task, 0, 10);
    LocalDB::UpdateMissionProgress(MT::Roll, MC::Task, 1, 10);
    LocalDB::UpdateMissionProgress(MT::EarnCoin, MC::Task, 2, 10);
    global->CheckMissionProgress();
    EXPECT_EQ(LocalDB::GetMissionProgress(MT::Score, MC::Task, 3), 0);
    EXPECT_EQ(XGlobal::curCompleteTaskCount, 3);
    // The recount writes the number of completed tasks into the task-set achievement, which
    // reaches its target of 3 here.
    EXPECT_EQ(LocalDB::GetMissionProgress(MT::ReachTaskSet, MC::Achieve, 2), 3);
    // The first recount gave a total of 3 although it had just filled the task set. The second
    // finds the set complete and counts it too: three tasks and the set make 4, all unclaimed.
    global->CheckMissionProgress();  // the task set is now complete too
    EXPECT_EQ(XGlobal::curCompleteTaskCount, 4);
    EXPECT_EQ(XGlobal::taskRewardNoGettedCount, 4);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("unlock_achievement_2", 0), 1);
}

TEST_F(MissionsTest, TheTaskSetProgressIsTheCountWhateverItHeldBefore) {
    LocalDB::SetDayTaskIdx("0,1,2,3,4");
    Restart(false);
    // A target of 5000 keeps the old value of 1500 below completion, so the achievement is still
    // open when the recount runs.
    data->achievementDataList.back().completeCount = 5000;
    LocalDB::UpdateMissionProgress(MT::ReachTaskSet, MC::Achieve, 2, 1500);
    LocalDB::UpdateMissionProgress(MT::Jump, MC::Task, 0, 10);
    global->CheckMissionProgress();
    // One completed task gives 1. Adding to the old value would give 1501, and keeping the larger
    // would leave 1500.
    EXPECT_EQ(LocalDB::GetMissionProgress(MT::ReachTaskSet, MC::Achieve, 2), 1);
}

TEST_F(MissionsTest, AClaimedRewardLeavesTheUnclaimedList) {
    LocalDB::SetDayTaskIdx("0,1,2,3,4");
    Restart(false);
    XGlobal::PlayerDidThis(MT::Roll, 10);
    // A single event of 10 reaches the target exactly, which is enough to complete the task at
    // index 1.
    EXPECT_EQ(global->curRewardNoGettedTaskList, std::vector<int>{1});
    // Storing the claim also updates the controller's list; no recount is needed in between.
    LocalDB::UpdateMissionRewardGetted(MT::Roll, MC::Task, 1, true);
    EXPECT_TRUE(global->curRewardNoGettedTaskList.empty());
}

}  // namespace
