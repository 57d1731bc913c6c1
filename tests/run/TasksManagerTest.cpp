// Task events and the task-set model's files and queries.
#include <gtest/gtest.h>

#include "RunFixture.h"

namespace runtest {
namespace {

TEST_F(RunTest, TaskEventsForwardEveryTypeButNone) {
    TasksManager& m = TasksManager::Instance();
    m.PlayerDidThis(MissionType::None, 5, 0);
    EXPECT_TRUE(tasks.empty());
    m.PlayerDidThis(MissionType::Jump, 0, 0);  // zero still goes through
    m.RemoveProgressForThis(MissionType::Score);
    m.RemoveProgressForThis(MissionType::None);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0], std::make_pair(MissionType::Jump, 0));
    EXPECT_EQ(tasks[1], std::make_pair(MissionType::Score, -999999));
}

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
    EXPECT_EQ(Task::Parse("not json").type, TaskType::none);
    EXPECT_EQ(Task::ToJson(t), R"({"goal":12,"type":"Jump"})");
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
    for (const auto& [level, text] : log.lines)
        missing += text.find("The file is not exist.") != std::string::npos;
    EXPECT_EQ(missing, 3);
    EXPECT_TRUE(TasksManager::Instance().GetTaskInfo().empty());
}

TEST_F(RunTest, ASetIndexOutsideTheListsReadsTheFirstSet) {
    UseOwnResources();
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
    EXPECT_EQ(infos[2].task.aim, 7);
    EXPECT_FALSE(infos[0].complete);
}

}  // namespace
}  // namespace runtest
