// The task-set model's completion in the booted game, on the loaded story and repeatable sets:
// completing the three tasks of a set moves the profile to the next set (after the last set the
// repeatable cycle starts again, and every completed repeatable set queues a super chest),
// skipping and resetting a task change its stored progress, the achievement check completes the
// achievements whose progress meets their goal, and the writers put the loaded tables in the
// data folder in the form they are read in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "profile/PlayerInfo.h"
#include "profile/RewardManager.h"
#include "run/TasksData.h"
#include "run/TasksManager.h"
#include "run/achievements/Achievements.h"

namespace hosttest {
namespace {

// Drives TasksManager through completion, skipping, resetting and the achievement check, and reads
// the results from PlayerInfo, RewardManager and counters fed by the manager's events. One index
// space covers both kinds of goal: 0 to 2 are the tasks of the current set, and 3 onwards are the
// achievements. Tests store a progress in the profile first and then call the manager, which acts
// on that stored value. The last test instead writes the loaded tables through TasksData and reads
// them back.
class TaskSetCompletionHostTest : public QuietNewPlayerTest {
protected:
    TaskSetCompletionHostTest() : QuietNewPlayerTest("taskset-done-host") {}
    void SetUp() override {
        QuietNewPlayerTest::SetUp();
        overrides.push_back("clearTrack=true");
    }
    // The listeners capture this fixture while the manager is a shared instance, so they have to
    // go before the fixture does. The run flag is cleared here as well, because a failed assertion
    // can leave a test while it is still set.
    void TearDown() override {
        TasksManager& m = TasksManager::Instance();
        if (setToken) m.onTaskSetComplete.Remove(setToken);
        if (taskToken) m.onTaskComplete.Remove(taskToken);
        if (achievementToken) m.onAchievementComplete.Remove(achievementToken);
        m.inRun(false);
        QuietNewPlayerTest::TearDown();
    }
    // Call it once per test: a second call would overwrite the tokens, and the first listeners
    // could no longer be removed.
    void Listen() {
        TasksManager& m = TasksManager::Instance();
        setToken = m.onTaskSetComplete.Add([this] { ++setsDone; });
        taskToken = m.onTaskComplete.Add([this](std::string) { ++tasksDone; });
        achievementToken = m.onAchievementComplete.Add([this](std::string) { ++achievementsDone; });
    }
    // Gives -1 when the manager has no such set. The task index is not checked and must be within
    // the set.
    static int Goal(int set, int task) {
        const std::vector<Task>* tasks = TasksManager::Instance().TaskSet(set);
        return tasks != nullptr ? (*tasks)[static_cast<size_t>(task)].aim : -1;
    }
    // Achievement k keeps its progress in slot k + 3, after the three task slots; achievement 2,
    // for example, uses slot 5.
    static void ClearAchievementProgress() {
        for (int k = 0; k < static_cast<int>(Achievements::achievementArray().size()); ++k)
            PlayerInfo::Instance().SetCurrentTaskProgress(k + 3, 0);
    }

    // 0 stands for not registered, which is how TearDown knows what to skip in a test that never
    // called Listen.
    engine::Event<>::Token setToken = 0;
    engine::Event<std::string>::Token taskToken = 0, achievementToken = 0;
    int setsDone = 0, tasksDone = 0, achievementsDone = 0;
};

TEST_F(TaskSetCompletionHostTest, CompletingASetMovesToTheNextAndCyclesTheRepeatableSets) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    TasksManager& m = TasksManager::Instance();
    // The game's lists: three story sets, then three repeatable ones.
    ASSERT_EQ(m.taskSetCount(), 6);
    ASSERT_EQ(m.taskSetStoryCount(), 3);
    Listen();
    struct Case {
        const char* name;
        int set, next;
        bool superChest;
    };
    // With six sets, of which 0 to 2 are story sets, the set after 5 is 3 and not 0: the story is
    // not played again. Set 2 is a story set, so finishing it queues no chest although the next
    // set is repeatable.
    const Case cases[] = {
        {"first story set", 0, 1, false},
        {"last story set goes on to the first repeatable one", 2, 3, false},
        {"a repeatable set", 3, 4, true},
        {"the last repeatable set starts the cycle again", 5, 3, true},
    };
    PlayerInfo& p = PlayerInfo::Instance();
    for (const Case& c : cases) {
        m.currentTaskSet(c.set);
        ASSERT_EQ(m.currentTaskSet(), c.set) << c.name;
        // The statistic, the sum and the chest queue keep growing from case to case, so each case
        // compares with its own starting values.
        const int statBefore = p.stats()[Stat::TaskCompleted];
        const int sumBefore = p.taskCompletedSum();
        const int chestsBefore = RewardManager::rewardsToUnlockCount();
        setsDone = tasksDone = 0;

        // Less than the goal completes nothing.
        m.Complete(0, 0.5f, false);
        EXPECT_EQ(tasksDone, 0) << c.name;
        // The goal is stored before Complete is called, so that the profile and the reported
        // fraction agree.
        for (int t = 0; t < 2; ++t) {
            p.SetCurrentTaskProgress(t, Goal(c.set, t));
            m.Complete(t, 1.0f, false);
        }
        // Two of three: the set stays.
        EXPECT_EQ(m.currentTaskSet(), c.set) << c.name;
        EXPECT_EQ(setsDone, 0) << c.name;
        // The third task is the one that ends the set, so the checks below see the effects of the
        // task and of the set together.
        p.SetCurrentTaskProgress(2, Goal(c.set, 2));
        m.Complete(2, 1.0f, false);

        EXPECT_EQ(tasksDone, 3) << c.name;
        EXPECT_EQ(setsDone, 1) << c.name;
        EXPECT_EQ(p.currentTaskSet(), c.next) << c.name;
        EXPECT_EQ(p.stats()[Stat::TaskCompleted], statBefore + 3) << c.name;
        EXPECT_EQ(p.taskCompletedSum(), sumBefore + 1) << c.name;
        // The slots are shared by successive sets, so progress left in them would count towards
        // the next set's tasks.
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ(p.GetCurrentTaskProgress(t), 0) << c.name << " task " << t;
        EXPECT_EQ(RewardManager::rewardsToUnlockCount(), chestsBefore + (c.superChest ? 1 : 0))
            << c.name;
        if (c.superChest) {
            const std::vector<CelebrationReward> queued =
                RewardManager::GetRewardsToUnlockForCelebration();
            ASSERT_FALSE(queued.empty()) << c.name;
            // The new chest is expected at the end of the queue; rewards from earlier cases may
            // stand before it.
            EXPECT_EQ(queued.back().CelebrationRewardOrigin, CelebrationRewardOrigin::SuperChest) << c.name;
        }
    }
    // The move is in the saved profile.
    ASSERT_TRUE(p.Save());
    // p still refers to the released instance and must not be used after this line. The fresh
    // instance has to show 3, the set that followed set 5 in the last case.
    PlayerInfo::ReleaseInstanceForTests();
    EXPECT_EQ(PlayerInfo::Instance().currentTaskSet(), 3);
}

TEST_F(TaskSetCompletionHostTest, SkippingAndResettingChangeTheStoredProgress) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    TasksManager& m = TasksManager::Instance();
    PlayerInfo& p = PlayerInfo::Instance();
    m.currentTaskSet(0);
    Listen();

    // A skipped task is done at its goal; the set waits for the others.
    m.SkipTask(1);
    EXPECT_EQ(p.GetCurrentTaskProgress(1), Goal(0, 1));
    EXPECT_EQ(tasksDone, 1);
    EXPECT_EQ(p.currentTaskSet(), 0);

    struct Reset {
        const char* name;
        int task, progress, after;
    };
    const int achievementGoal = Achievements::achievementArray().at(0).aim;
    // Done means that the stored progress equals the goal. An achievement one short of its goal
    // falls back to 0, while the same slot 3 at the goal keeps its value. The 4 in the first row
    // must stay below the goal of task 0, or that task would not be open.
    const Reset resets[] = {
        {"an open task goes back to 0", 0, 4, 0},
        {"a done task keeps its progress", 2, Goal(0, 2), Goal(0, 2)},
        {"an open achievement goes back to 0", 3, achievementGoal - 1, 0},
        {"a done achievement keeps its progress", 3, achievementGoal, achievementGoal},
    };
    for (const Reset& r : resets) {
        p.SetCurrentTaskProgress(r.task, r.progress);
        m.ResetProgressForTaskIndex(r.task);
        EXPECT_EQ(p.GetCurrentTaskProgress(r.task), r.after) << r.name;
    }
    // Every target counts.
    for (TaskTarget target : {TaskTarget::None, TaskTarget::Jump, TaskTarget::FallIntoWaterDie})
        EXPECT_TRUE(m.IsTaskTargetActive(target));
}

TEST_F(TaskSetCompletionHostTest, TheAchievementCheckCompletesExactlyTheAchievementsAtTheirGoal) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    TasksManager& m = TasksManager::Instance();
    PlayerInfo& p = PlayerInfo::Instance();
    // Achievement 2 is read below, so at least three have to exist.
    ASSERT_GE(Achievements::achievementArray().size(), 3u);
    Listen();
    const int goal0 = Achievements::achievementArray()[0].aim;
    const int goal2 = Achievements::achievementArray()[2].aim;
    struct Case {
        const char* name;
        int first, third;  // progress of achievements 0 and 2
        bool inRun;
        int completed;
    };
    // The match is exact: goal0 completes achievement 0, while goal0 - 1 and goal0 + 1 do not.
    // Three of the cases put achievement 0 at its goal and each expects it to be counted, so an
    // earlier completion does not block a later one.
    const Case cases[] = {
        {"nothing reached", 0, 0, false, 0},
        {"one at its goal", goal0, 0, false, 1},
        {"two at their goals", goal0, goal2, false, 2},
        {"under the goal", goal0 - 1, goal2 - 1, false, 0},
        {"beyond the goal is no completion", goal0 + 1, 0, false, 0},
        {"during a run too", goal0, goal2, true, 2},
    };
    for (const Case& c : cases) {
        // Without this, an achievement left at its goal by the previous case would be counted
        // again.
        ClearAchievementProgress();
        p.SetCurrentTaskProgress(3, c.first);
        // Slot 5 is achievement 2, after the three task slots.
        p.SetCurrentTaskProgress(5, c.third);
        m.inRun(c.inRun);
        achievementsDone = 0;
        m.CheckAllCompleteAndIncrement();
        EXPECT_EQ(achievementsDone, c.completed) << c.name;
    }
    // One achievement on its own is not offered during a run unless asked to.
    m.inRun(true);
    achievementsDone = 0;
    // The third argument decides during a run: with false no event is raised, with true the same
    // call raises one. CheckAllCompleteAndIncrement above needs no such argument to complete
    // achievements in a run.
    m.Complete(3, 1.0f, false);
    EXPECT_EQ(achievementsDone, 0);
    m.Complete(3, 1.0f, true);
    EXPECT_EQ(achievementsDone, 1);
    m.inRun(false);
    // The capture has to exist before the call whose message it checks.
    engine::LogCapture log;
    // Achievement indexes run from 3 to 3 + NUMBER_OF_ACHIEVEMENTS - 1, so this is the first one
    // past the end. The counter keeps the 1 from the call before.
    m.Complete(3 + Achievements::NUMBER_OF_ACHIEVEMENTS, 1.0f, false);
    EXPECT_EQ(achievementsDone, 1);
    EXPECT_TRUE(log.Contains("Tasks.Complete: achievement index is out of bounds"));
}

TEST_F(TaskSetCompletionHostTest, TheWritersPutTheLoadedTablesInTheDataFolderAsTheyAreRead) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    const auto folder = engine::Files::PersistentDataPath() / "Resources" / "Text" / "Task";
    ASSERT_TRUE(TasksData::SaveStorylineTasks());
    ASSERT_TRUE(TasksData::SaveRepeatableTasks());
    ASSERT_TRUE(TasksData::SaveTaskTemplates());

    struct SetFile {
        const char* file;
        const std::vector<std::vector<Task>>* table;
    };
    // Both set files share one form, so the same reader and the same checks serve them; the
    // pointer leads to the live table that was just written.
    for (const SetFile& f : {SetFile{"storylineTasks.txt", &TasksData::singleuseTasks},
                             SetFile{"repeatableTasks.txt", &TasksData::repeatableTasks}}) {
        auto text = engine::Files::ReadText(folder / f.file);
        ASSERT_TRUE(text) << f.file;
        const auto read = TasksData::ParseSets(*text, f.file);
        ASSERT_EQ(read.size(), f.table->size()) << f.file;
        ASSERT_FALSE(read.empty()) << f.file;
        for (size_t s = 0; s < read.size(); ++s) {
            ASSERT_EQ(read[s].size(), 3u) << f.file;
            for (size_t t = 0; t < 3; ++t) {
                EXPECT_EQ(read[s][t].type, (*f.table)[s][t].type) << f.file << " " << s;
                EXPECT_EQ(read[s][t].aim, (*f.table)[s][t].aim) << f.file << " " << s;
            }
        }
    }
    // The first story set is written as the game's own file holds it.
    auto story = engine::Files::ReadText(folder / "storylineTasks.txt");
    ASSERT_TRUE(story);
    // The quotes are escaped once for each level of nesting: a task is a string inside a set, and
    // the set is a string inside the file. Undoing one level gives
    // "{\"type\":\"Jump\",\"goal\":10}", and undoing the next gives {"type":"Jump","goal":10}.
    EXPECT_NE(story->find(R"(\"{\\\"type\\\":\\\"Jump\\\",\\\"goal\\\":10}\")"), std::string::npos)
        << *story;

    // Templates: the same table comes back through the loader's own reading.
    const auto loaded = TasksData::taskTemplates;
    ASSERT_FALSE(loaded.empty());
    auto templates = engine::Files::ReadText(folder / "taskTemplates.txt");
    ASSERT_TRUE(templates);
    auto j = nlohmann::json::parse(*templates);
    ASSERT_EQ(j.size(), loaded.size());
    for (const auto& [type, templ] : loaded) {
        const std::string name(engine::EnumName(type));
        ASSERT_TRUE(j.contains(name)) << name;
        // Each template is stored as a string holding its own JSON, so it is taken out as text and
        // parsed a second time.
        const TaskTemplate back = TaskTemplate::Parse(j[name].get<std::string>());
        EXPECT_EQ(back.description, templ.description) << name;
        EXPECT_EQ(back.taskTarget, templ.taskTarget) << name;
        EXPECT_EQ(back.singleRun, templ.singleRun) << name;
        // Comparing the serialized forms also covers written fields that are not compared one by
        // one above.
        EXPECT_EQ(TaskTemplate::ToJson(back), TaskTemplate::ToJson(templ)) << name;
    }
    // No temporary file is left beside them.
    EXPECT_EQ(engine::Files::List(folder),
              (std::vector<std::string>{"repeatableTasks.txt", "storylineTasks.txt",
                                        "taskTemplates.txt"}));
}

}  // namespace
}  // namespace hosttest
