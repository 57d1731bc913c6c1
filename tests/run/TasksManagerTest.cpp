// Task events and the task-set model's files and queries.
#include <gtest/gtest.h>

#include "RunFixture.h"

namespace runtest {
namespace {

// Drives the task manager and the task tables through the run fixture, which records forwarded
// events in `tasks` and log output in `log`. The first tests send single events and parse single
// texts; the later ones write their own task files, load them into the static tables and then
// query or complete sets. A set has to be loaded before the player's current set is initialised,
// since progress and completion are judged against the goals in the tables.
TEST_F(RunTest, TaskEventsForwardEveryTypeButNone) {
    TasksManager& m = TasksManager::Instance();
    m.PlayerDidThis(MissionType::None, 5, 0);
    EXPECT_TRUE(tasks.empty());
    m.PlayerDidThis(MissionType::Jump, 0, 0);  // zero still goes through
    // Removing progress takes the same path as an ordinary event, with -999999 as its amount. The
    // None call after it is dropped, which leaves two recorded events.
    m.RemoveProgressForThis(MissionType::Score);
    m.RemoveProgressForThis(MissionType::None);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0], std::make_pair(MissionType::Jump, 0));
    EXPECT_EQ(tasks[1], std::make_pair(MissionType::Score, -999999));
}

// The comparison is strict: a body at height exactly 1 sends nothing, while 0.99 does.
TEST_F(RunTest, ALandingBelowHeightOneClearsTheInAirCoins) {
    engine::GameObject* body = world.CreateObject("Body");
    body->transform().SetLocalPosition({0, 1, 0});
    TasksManager::Instance().OnChangeIsCharacterOnGround(&body->transform());
    EXPECT_TRUE(tasks.empty());
    body->transform().SetLocalPosition({0, 0.99f, 0});
    TasksManager::Instance().OnChangeIsCharacterOnGround(&body->transform());
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].first, MissionType::EarnCoinWithoutTouchingGround);
}

TEST_F(RunTest, TaskTextsParseWithDefaultsForMissingKeys) {
    Task t = Task::Parse(R"({"type":"Jump","goal":12})");
    EXPECT_EQ(t.type, TaskType::Jump);
    EXPECT_EQ(t.aim, 12);
    EXPECT_EQ(Task::Parse(R"({"type":"Roll"})").aim, 0);
    EXPECT_EQ(Task::Parse(R"({"goal":3})").type, TaskType::none);
    // Text that is no JSON yields a default task instead of failing, so callers have to check the
    // type.
    EXPECT_EQ(Task::Parse("not json").type, TaskType::none);
    EXPECT_EQ(Task::ToJson(t), R"({"type":"Jump","goal":12})");
    TaskTemplate tt =
        TaskTemplate::Parse(R"({"taskTarget":"Jump","singleRun":true,"description":"d"})");
    EXPECT_EQ(tt.taskTarget, TaskTarget::Jump);
    EXPECT_TRUE(tt.singleRun);
    EXPECT_EQ(tt.description, "d");
    EXPECT_EQ(TaskTemplate::Parse(TaskTemplate::ToJson(tt)).taskTarget, TaskTarget::Jump);
}

TEST_F(RunTest, MissingTaskFilesGiveEmptyTablesAndEmptyQueries) {
    UseOwnResources();
    TasksData::LoadFiles();
    EXPECT_TRUE(TasksData::repeatableTasks.empty());
    EXPECT_TRUE(TasksData::singleuseTasks.empty());
    EXPECT_FALSE(TasksData::templatesLoaded);
    int missing = 0;
    // Each matching line adds 1 through the bool, however often the text occurs in it.
    for (const auto& [level, text] : log.lines)
        missing += text.find("The file is not exist.") != std::string::npos;
    EXPECT_EQ(missing, 3);
    EXPECT_TRUE(TasksManager::Instance().GetTaskInfo().empty());
}

TEST_F(RunTest, ASetIndexOutsideTheListsReadsTheFirstSet) {
    UseOwnResources();
    // A set is a JSON string holding an array, whose entries are again strings holding one task
    // object each. Every level of nesting adds another layer of escaping.
    const std::string set =
        R"("[\"{\\\"type\\\":\\\"Jump\\\",\\\"goal\\\":5}\",\"{\\\"type\\\":\\\"Roll\\\",\\\"goal\\\":6}\",\"{\\\"type\\\":\\\"Score\\\",\\\"goal\\\":7}\"]")";
    WriteResource("Text/Task/storylineTasks.txt", "[" + set + "]");
    WriteResource("Text/Task/repeatableTasks.txt", R"(["[1,2]"])");  // too short: skipped
    TasksData::LoadFiles();
    ASSERT_EQ(TasksData::singleuseTasks.size(), 1u);
    EXPECT_TRUE(TasksData::repeatableTasks.empty());
    PlayerInfo::Instance().InitCurrentTaskSet(7, 3, true);  // no set 7
    auto infos = TasksManager::Instance().GetTaskInfo();
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[0].task.type, TaskType::Jump);
    // This 7 is the goal of the third task, Score, and not the set index passed above.
    EXPECT_EQ(infos[2].task.aim, 7);
    EXPECT_FALSE(infos[0].complete);
}

}  // namespace
}  // namespace runtest

namespace runtest {
namespace {

// Fixture with exactly two sets, the story set at index 0 and the repeatable set at index 1, so
// one completion crosses from one list to the other and the next one wraps around.
class TaskSetTest : public RunTest {
protected:
    // The own resource folder has to be in place before the files are written, and the files
    // before LoadFiles reads them.
    void SetUp() override {
        RunTest::SetUp();
        UseOwnResources();
        // One story set, one repeatable set.
        WriteResource("Text/Task/storylineTasks.txt", "[" + Set("Jump", "Roll", "Score") + "]");
        WriteResource("Text/Task/repeatableTasks.txt", "[" + Set("EarnCoin", "Jump", "Roll") + "]");
        TasksData::LoadFiles();
        // Counts super chest rolls and returns an empty optional, so no reward is handed out
        // during the tests.
        ProfileServices::rollChest = [this](CelebrationRewardOrigin o) {
            if (o == CelebrationRewardOrigin::SuperChest) ++superChests;
            return std::optional<CelebrationReward>();
        };
    }
    // Builds one set in the nested form the loader expects, each task with a goal of 2.
    static std::string Set(const char* a, const char* b, const char* c) {
        std::string out = "\"[";
        for (const char* t : {a, b, c}) {
            // The opening quote and bracket are two characters, so a longer text means a task is
            // already there and a comma is due.
            if (out.size() > 2) out += ",";
            out += "\\\"{\\\\\\\"type\\\\\\\":\\\\\\\"";
            out += t;
            out += "\\\\\\\",\\\\\\\"goal\\\\\\\":2}\\\"";
        }
        return out + "]\"";
    }
    // Brings the three tasks to their goal of 2 first, then reports one as complete. The order
    // matters, because a completion reported while another task is short leaves the set where it
    // is.
    void FinishSet() {
        for (int i = 0; i < 3; ++i)
            PlayerInfo::Instance().SetCurrentTaskProgress(i, 2);
        TasksManager::Instance().Complete(0, 1.0f, false);
    }
    int superChests = 0;
};

TEST_F(TaskSetTest, TheLastStorySetLeadsToTheRepeatableSetsWithoutAReward) {
    ASSERT_EQ(TasksManager::Instance().taskSetCount(), 2);
    PlayerInfo::Instance().InitCurrentTaskSet(0, 3, true);
    int setsDone = 0;
    TasksManager::Instance().onTaskSetComplete.Add([&] { ++setsDone; });
    FinishSet();
    EXPECT_EQ(PlayerInfo::Instance().currentTaskSet(), 1);
    EXPECT_EQ(setsDone, 1);
    EXPECT_EQ(superChests, 0);
    EXPECT_EQ(TaskCount(MissionType::TaskSet), 1);
    EXPECT_EQ(TaskCount(MissionType::ReachTaskSet), 1);
    // The last repeatable set cycles back to the first repeatable one, with the super chest.
    FinishSet();
    EXPECT_EQ(PlayerInfo::Instance().currentTaskSet(), 1);
    EXPECT_EQ(superChests, 1);
}

// Task 0 is at its goal and the other two are not, so completing it does not advance the set.
TEST_F(TaskSetTest, ASetWithATaskShortOfItsGoalStaysAndAnAchievementOutOfBoundsIsLogged) {
    PlayerInfo::Instance().InitCurrentTaskSet(0, 3, true);
    PlayerInfo::Instance().SetCurrentTaskProgress(0, 2);
    TasksManager::Instance().Complete(0, 1.0f, false);
    EXPECT_EQ(PlayerInfo::Instance().currentTaskSet(), 0);
    TasksManager::Instance().Complete(0, 0.5f, false);  // only exactly 1 completes
    // With true as the last argument the index counts achievements instead of tasks; 23 is past
    // their end and leads to one log line.
    TasksManager::Instance().Complete(3 + 20, 1.0f, true);
    int outOfBounds = 0;
    for (const auto& [level, text] : log.lines)
        outOfBounds += text == "Tasks.Complete: achievement index is out of bounds";
    EXPECT_EQ(outOfBounds, 1);
    // Skipping lifts the task's progress to its goal, here from 0 to 2, and sends one SkipTask
    // event.
    TasksManager::Instance().SkipTask(1);
    EXPECT_EQ(PlayerInfo::Instance().GetCurrentTaskProgress(1), 2);
    EXPECT_EQ(TaskCount(MissionType::SkipTask), 1);
}

}  // namespace
}  // namespace runtest
