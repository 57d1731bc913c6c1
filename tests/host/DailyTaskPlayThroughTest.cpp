// The day's tasks in the booted game with the default settings, against the loopback back end: a run whose jumps complete the
// jump task of the day, then the menu's task button opens the missions popup, whose row of that
// task offers the claim; the claim raises the coins by the task's reward once, and the row then
// shows the claimed mark and no button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "online/TestBackend.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "engine/Resources.h"
#include "screens/meta/MissionPopup.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainScreen.h"
#include "ui/menu/MenuSideList.h"

namespace hosttest {
namespace {

constexpr const char* kPopup = "UIRoot/Popups/TaskPopup";
constexpr const char* kRows = "UIRoot/Popups/TaskPopup/Window/TaskList/Content";

class DailyTaskPlayThroughTest : public BootedGameTest {
protected:
    DailyTaskPlayThroughTest() : BootedGameTest("dailytask-") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        layer->Answer("isNetworkConnected", true);
        // A claim needs the network: the loopback back end answers.
        backend.SetServerTime(1'767'787'200);  // Wednesday 2026-01-07 12:00 UTC
        overrides = {"backendUrlA=" + backend.BaseA(), "backendUrlB=" + backend.BaseB(),
                     "backendServiceUrl=" + backend.BaseC(), "clearTrack=true",
                     "menuSalePopups=false", "autoSubscribePopup=false"};
    }
    void TearDown() override {
        BootedGameTest::TearDown();
        PlayerInfo::ReleaseInstanceForTests();
    }
    onlinetest::TestBackend backend{"plinth", "0"};
    static int Coins() { return PlayerInfo::Instance().amountOfCoins(); }

    // Today's daily task of that kind (its index in the table), or -1.
    static int TodaysTask(MissionType type) {
        XGlobal* x = XGlobal::instance();
        GlobalData* d = GlobalData::Instance();
        if (x == nullptr || d == nullptr) return -1;
        for (int idx : x->taskIdxes)
            if (d->dailyTaskDataList.at(static_cast<size_t>(idx)).type == type) return idx;
        return -1;
    }

    // Opens the missions popup with the menu's task button (opening the side list first when
    // it is folded) and names the row of the day's task `realIdx` "TaskRow"; false when the
    // popup or the row is not there.
    bool OpenAndNameRow(int realIdx) {
        engine::Transform* side = MainScreen::instance()->transform().Find("Mid/GroundL");
        if (side == nullptr) return false;
        side->gameObject().SetActive(true);
        auto* slide = side->gameObject().GetComponent<MenuSideList>();
        if (slide != nullptr && !slide->open()) PlayLines("tap MainBtn\nafter 1 none\n", 10);
        PlayLines("tap TaskBtn\nafter 0.5 none\n", 10);
        if (!FramesUntil(3, [] {
                return UIScreenController::Instance()->GetCurrentPopupName() == "TaskPopup";
            }))
            return false;
        Frames(10);
        engine::GameObject* list = engine::GameObject::Find(kRows);
        if (list == nullptr) return false;
        std::vector<MissionItem*> rows;
        list->GetComponentsInChildren(rows, false);
        bool found = false;
        for (MissionItem* r : rows) {
            const bool match = r->realIdx == realIdx && !found;
            r->gameObject().SetName(match ? "TaskRow" : "OtherRow");
            found = found || match;
        }
        return found;
    }
};

TEST_F(DailyTaskPlayThroughTest, ARunCompletesTheJumpTaskWhoseClaimRaisesTheCoinsOnce) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    // Past the tutorials: the run's first-run lessons do not forgive the final hit.
    PlayerInfo::Instance().tutorialCompleted(true);
    LocalDB::UpdateTutorialStep(30);
    XGlobal* x = XGlobal::instance();
    GlobalData* d = GlobalData::Instance();
    ASSERT_NE(x, nullptr);
    ASSERT_NE(d, nullptr);
    // Today's jump task.
    const int jump = TodaysTask(MissionType::Jump);
    ASSERT_GE(jump, 0) << "a new player's day has the jump task";
    const MissionData& task = d->dailyTaskDataList[static_cast<size_t>(jump)];
    ASSERT_EQ(task.rewardType, GoodsType::Money);
    ASSERT_EQ(task.rewardId, GoodsId::Coin);
    ASSERT_GT(task.rewardCount, 0);
    EXPECT_EQ(LocalDB::GetMissionProgress(MissionType::Jump, MissionContentType::Task, jump), 0);

    // More swipes than the goal: a swipe while the runner is still in the air is no new jump.
    std::string run = "after 1 tap UIRoot/Screens/FrontUI/GoBtn\non state Running none\n"
                      "after 2 none\n";
    for (int i = 0; i < task.completeCount + 10; ++i) run += "after 1.3 swipe up\n";
    run += "after 3 hit fatal Train\non state Die none\non screen SaveMePopup none\n"
           "after 2 tap CancelBtn\non screen GameoverUI none\n"
           "after 5 tap UIRoot/Screens/GameoverUI/Panel/ClaimBtn\non screen FrontUI none\n"
           "after 2 none\n";
    PlayLines(run, 200);
    UIScreenController* c = UIScreenController::Instance();
    c->CloseAllPopups();  // whatever the menu opened by itself after the run
    Frames(30);
    ASSERT_GE(LocalDB::GetMissionProgress(MissionType::Jump, MissionContentType::Task, jump),
              task.completeCount)
        << "the run's jumps reach the task's goal";

    ASSERT_TRUE(OpenAndNameRow(jump));
    const std::string row = std::string(kRows) + "/TaskRow";
    engine::GameObject* claim = engine::GameObject::Find(row + "/ClaimBtn");
    ASSERT_NE(claim, nullptr);
    EXPECT_TRUE(claim->activeInHierarchy()) << "the completed task offers its claim";
    const int coins = Coins();
    ASSERT_TRUE(FramesUntil(2, [&] { return engine::UiDriver::Click(row + "/ClaimBtn"); }));
    Frames(10);
    EXPECT_EQ(Coins(), coins + task.rewardCount) << "the claim pays the task's coins";
    EXPECT_TRUE(LocalDB::IsMissionRewardGetted(MissionType::Jump, MissionContentType::Task, jump));
    EXPECT_FALSE(engine::UiDriver::Click(row + "/ClaimBtn")) << "no second claim on the row";
    Frames(10);
    EXPECT_EQ(Coins(), coins + task.rewardCount);

    // Reopened, the row shows the claimed mark and pays nothing again.
    c->CloseAllPopups();
    Frames(30);
    ASSERT_TRUE(OpenAndNameRow(jump));
    engine::GameObject* mark = engine::GameObject::Find(row + "/Claimed");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->activeInHierarchy());
    EXPECT_FALSE(engine::UiDriver::Click(row + "/ClaimBtn"));
    Frames(10);
    EXPECT_EQ(Coins(), coins + task.rewardCount) << "a claimed task pays once";
}

}  // namespace
}  // namespace hosttest

namespace hosttest {
namespace {

// The all-tasks reward shows what it pays: the stored ingredient's picture, or the basket when
// the resources hold no picture of it (never a bare count).
TEST_F(DailyTaskPlayThroughTest, TheAllTasksRewardShowsItsIngredientOrTheBasket) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    GlobalData* d = GlobalData::Instance();
    ASSERT_NE(d, nullptr);
    for (const char* name : {"Cereal", "Egg", "Seafood", "NoSuchIngredient"}) {
        SCOPED_TRACE(name);
        Self::PlayerPrefsSelfSelf::SetString("DailyTaskRewardIngredient", name);
        UIScreenController* c = UIScreenController::Instance();
        c->CloseAllPopups();
        Frames(2);
        ASSERT_TRUE(c->PushPopup("TaskPopup"));
        Frames(2);
        engine::GameObject* go = engine::GameObject::Find(kPopup);
        ASSERT_NE(go, nullptr);
        auto* popup = go->GetComponent<MissionPopup>();
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->rewardIngredientImg.Get(), nullptr);
        const std::string own = d->GetIngredientSprite(MissionPopup::RewardIngredient());
        const std::string want =
            engine::Resources::Exists("Sprites/" + own + ".png") ? own : "BasketIcon";
        EXPECT_TRUE(popup->rewardIngredientImg->gameObject().activeInHierarchy());
        EXPECT_EQ(popup->rewardIngredientImg->sprite, want);
    }
}

}  // namespace
}  // namespace hosttest

namespace hosttest {
namespace {

// The day's coin task: its kind is counted by achievements too, and a run's coins advance both
// (each once per coin), so the task completes and its claim is offered.
TEST_F(DailyTaskPlayThroughTest, ARunsCoinsAdvanceTheCoinTaskAndTheCoinAchievements) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    PlayerInfo::Instance().tutorialCompleted(true);
    LocalDB::UpdateTutorialStep(30);
    XGlobal* x = XGlobal::instance();
    GlobalData* d = GlobalData::Instance();
    ASSERT_NE(x, nullptr);
    ASSERT_NE(d, nullptr);
    const int coinTask = TodaysTask(MissionType::EarnCoin);
    ASSERT_GE(coinTask, 0) << "a new player's day has the coin task";
    ASSERT_EQ(LocalDB::GetMissionProgress(MissionType::EarnCoin, MissionContentType::Task,
                                          coinTask),
              0);
    // Each coin achievement with its progress before the run.
    std::vector<std::pair<int, int>> coinAchievements;
    for (size_t i = 0; i < d->achievementDataList.size(); ++i)
        if (d->achievementDataList[i].type == MissionType::EarnCoin)
            coinAchievements.push_back(
                {static_cast<int>(i),
                 LocalDB::GetMissionProgress(MissionType::EarnCoin, MissionContentType::Achieve,
                                             static_cast<int>(i))});
    ASSERT_FALSE(coinAchievements.empty()) << "achievements count coins too";
    PlayLines("after 1 tap UIRoot/Screens/FrontUI/GoBtn\non state Running none\nafter 1 none\n"
              "after 0.2 pickup coin\nafter 0.2 pickup coin\nafter 0.2 pickup coin\n"
              "after 0.2 pickup coin\nafter 1 none\n",
              60);
    const int counted =
        LocalDB::GetMissionProgress(MissionType::EarnCoin, MissionContentType::Task, coinTask);
    EXPECT_GE(counted, 4) << "the task counts the run's coins";
    for (auto [a, before] : coinAchievements)
        EXPECT_EQ(LocalDB::GetMissionProgress(MissionType::EarnCoin, MissionContentType::Achieve, a),
                  before + counted)
            << "achievement " << a << " counts the same coins, each once";
    // One coin short of the goal, the next coin completes the task and it waits for its claim.
    d->dailyTaskDataList[static_cast<size_t>(coinTask)].completeCount = counted + 1;
    PlayLines("after 0.2 pickup coin\nafter 0.5 none\n", 10);
    auto has = [](const std::vector<int>& list, int i) {
        return std::find(list.begin(), list.end(), i) != list.end();
    };
    EXPECT_TRUE(has(x->curCompleteTaskList, coinTask));
    EXPECT_TRUE(has(x->curRewardNoGettedTaskList, coinTask)) << "the task waits for its claim";
}

// Every kind of the real daily-task table advances today's task of that kind by one event, and
// each achievement of that kind by the same event, once.
TEST_F(DailyTaskPlayThroughTest, EveryDailyTaskKindAdvancesFromItsEvent) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    XGlobal* x = XGlobal::instance();
    GlobalData* d = GlobalData::Instance();
    ASSERT_NE(x, nullptr);
    ASSERT_NE(d, nullptr);
    ASSERT_FALSE(d->dailyTaskDataList.empty());
    const std::vector<int> today = x->taskIdxes;
    for (size_t idx = 0; idx < d->dailyTaskDataList.size(); ++idx) {
        const MissionType type = d->dailyTaskDataList[idx].type;
        SCOPED_TRACE(LocalDB::GetMissTypeName(type));
        x->taskIdxes = {static_cast<int>(idx)};
        const int task =
            LocalDB::GetMissionProgress(type, MissionContentType::Task, static_cast<int>(idx));
        std::vector<std::pair<int, int>> achievements;
        for (size_t i = 0; i < d->achievementDataList.size(); ++i)
            if (d->achievementDataList[i].type == type)
                achievements.push_back(
                    {static_cast<int>(i), LocalDB::GetMissionProgress(
                                              type, MissionContentType::Achieve, static_cast<int>(i))});
        XGlobal::PlayerDidThis(type, 1);
        EXPECT_EQ(LocalDB::GetMissionProgress(type, MissionContentType::Task, static_cast<int>(idx)),
                  task + 1);
        for (auto [i, before] : achievements)
            EXPECT_EQ(LocalDB::GetMissionProgress(type, MissionContentType::Achieve, i), before + 1)
                << "achievement " << i;
    }
    x->taskIdxes = today;
}

}  // namespace
}  // namespace hosttest
