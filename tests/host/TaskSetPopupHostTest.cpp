// The task-set popup in the booted game: with the setting `taskSetPopup` the menu's task button
// opens it over the loaded task sets; it shows each task's line, number field, bar and check
// box, the set's progress, and redraws only when a task or the set changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/TasksManager.h"
#include "screens/meta/TaskPopup.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainScreen.h"
#include "ui/menu/MenuSideList.h"

namespace hosttest {
namespace {

class TaskSetPopupHostTest : public BootedGameTest {
protected:
    TaskSetPopupHostTest() : BootedGameTest("taskset-host") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        overrides = {"taskSetPopup=true", "clearTrack=true", "autoSubscribePopup=false",
                     "menuSalePopups=false"};
    }
    void OpenFromMenu() {
        LocalDB::UpdateTutorialStep(30);
        PlayerInfo::Instance().tutorialCompleted(true);
        Screens()->PushScreen("FrontUI");
        Frames(60);
        // The side list holding the button opens first when the menu showed it closed.
        engine::Transform* side =
            MainScreen::instance() ? MainScreen::instance()->transform().Find("Mid/GroundL")
                                   : nullptr;
        ASSERT_NE(side, nullptr);
        MenuSideList* list = side->gameObject().GetComponent<MenuSideList>();
        ASSERT_NE(list, nullptr);
        if (!list->open()) PlayLines("tap MainBtn\nafter 1 none\n", 5);
        PlayLines("tap TaskBtn\non screen TaskPopup none\nafter 1 none\n", 10);
    }
    void Close() {
        PlayLines("tap UIRoot/Popups/TaskPopup/Window/CloseBtn\non screen FrontUI none\n"
                  "after 1 none\n",
                  10);
    }
    static TaskPopup* Popup() {
        engine::GameObject* go = engine::GameObject::Find("TaskPopup");
        return go ? go->GetComponent<TaskPopup>() : nullptr;
    }
    static UIScreenController* Screens() { return UIScreenController::InstanceOrNull(); }
    static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text : "?"; }
};

struct Line {
    int progress;
    std::string number;  // what the number field shows
    float bar;
    std::string count;   // the bar's "NumTxt" (open tasks only; a done task keeps the last)
    bool checked;
};
struct SetCase {
    const char* name;
    int set;
    Line lines[3];
    std::string setLabel;
    float setBar;
};

TEST_F(TaskSetPopupHostTest, TheMenuButtonShowsTheCurrentSetsTasksChecksAndProgress) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    // The first story set: jump 10, roll 10, collect 100 coins.
    const SetCase cases[] = {
        {"nothing done", 0, {{0, "1", 0.0f, "0/10", false}, {0, "2", 0.0f, "0/10", false},
                             {0, "3", 0.0f, "0/100", false}}, "0/3", 0.0f},
        {"one done, one half way", 0, {{12, "12", 1.0f, "", true}, {5, "2", 0.5f, "5/10", false},
                                       {25, "3", 0.25f, "25/100", false}}, "1/3", 1 / 3.0f},
        {"all done", 0, {{10, "10", 1.0f, "", true}, {10, "10", 1.0f, "", true},
                         {100, "100", 1.0f, "", true}}, "3/3", 1.0f},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.name);
        TasksManager::Instance().currentTaskSet(c.set);
        for (int i = 0; i < 3; ++i) PlayerInfo::Instance().SetCurrentTaskProgress(i, c.lines[i].progress);
        OpenFromMenu();
        ASSERT_EQ(Screens()->GetCurrentPopupName(), "TaskPopup");
        TaskPopup* p = Popup();
        ASSERT_NE(p, nullptr) << "the task button opens the task-set popup";
        const engine::Ref<engine::Text>* numbers[] = {&p->Number1, &p->Number2, &p->Number3};
        const engine::Ref<engine::Slider>* bars[] = {&p->s1, &p->s2, &p->s3};
        const engine::Ref<engine::GameObject>* boxes[] = {&p->CheckBox1, &p->CheckBox2,
                                                          &p->CheckBox3};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Text(*numbers[i]), c.lines[i].number);
            ASSERT_TRUE(*bars[i]);
            EXPECT_FLOAT_EQ((*bars[i])->GetValue(), c.lines[i].bar);
            if (!c.lines[i].count.empty()) {
                engine::Transform* t = (*bars[i])->transform().Find("NumTxt");
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(t->gameObject().GetComponent<engine::Text>()->text, c.lines[i].count);
            }
            ASSERT_TRUE(*boxes[i]);
            EXPECT_EQ((*boxes[i])->activeSelf(), c.lines[i].checked);
        }
        EXPECT_EQ(Text(p->progressLabel), c.setLabel);
        ASSERT_TRUE(p->progressSlider);
        EXPECT_NEAR(p->progressSlider->GetValue(), c.setBar, 1e-5);
        Close();
    }
}

TEST_F(TaskSetPopupHostTest, ReopeningUnchangedDoesNotRedrawAndAnyChangeRedrawsEverything) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    TasksManager::Instance().currentTaskSet(0);
    for (int i = 0; i < 3; ++i) PlayerInfo::Instance().SetCurrentTaskProgress(i, 0);
    struct Step {
        const char* name;
        int set;       // the current set before the opening
        int task;      // a task whose progress changes before the opening (-1: none)
        int progress;
        bool redraws;
    };
    const Step steps[] = {
        {"first opening", 0, -1, 0, true},
        {"unchanged", 0, -1, 0, false},
        {"a task's progress", 0, 1, 3, true},
        {"unchanged again", 0, -1, 0, false},
        {"a new set", 1, -1, 0, true},
        {"the new set unchanged", 1, -1, 0, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        TasksManager::Instance().currentTaskSet(s.set);
        if (s.task >= 0) PlayerInfo::Instance().SetCurrentTaskProgress(s.task, s.progress);
        const int before = TaskPopup::drawsForTests;
        OpenFromMenu();
        TaskPopup* p = Popup();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(TaskPopup::drawsForTests - before, s.redraws ? 1 : 0);
        // The current set's first line: its template's start text, the aim and its end text,
        // looked up in the language table.
        const std::string label = Text(p->Label1);
        EXPECT_EQ(label, TaskPopup::TaskLabel(*TasksManager::Instance().GetTaskInfo(0)));
        EXPECT_EQ(label.find("taskset_"), std::string::npos) << label;
        EXPECT_NE(label.find(s.set == 0 ? " 10 " : " 3 "), std::string::npos) << label;
        Close();
    }
}

TEST(TaskSetLabel, JoinsStartAimAndEndAndShowsUnknownKeysAsWritten) {
    struct Case {
        const char* start;
        int aim;
        const char* end;
        const char* want;
    };
    const Case cases[] = {{"Jump", 10, "times", "Jump 10 times"}, {"", 5, "", " 5 "},
                          {"Collect", 0, "coins", "Collect 0 coins"}};
    for (const Case& c : cases) {
        TaskInfo info;
        info.templ.NewStart_des = c.start;
        info.templ.NewEnd_des = c.end;
        info.task.aim = c.aim;
        EXPECT_EQ(TaskPopup::TaskLabel(info), c.want);
    }
}

}  // namespace
}  // namespace hosttest

namespace hosttest {
namespace {

// The delayed tick of the check boxes on the live popup: nothing before the frames have passed,
// then the boxes follow the tasks' completion.
TEST_F(TaskSetPopupHostTest, DelayedCheckBoxesFollowTheTasksAfterTheirFrames) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    TasksManager::Instance().currentTaskSet(0);
    const int progress[3] = {10, 0, 100};  // the first and third tasks done
    for (int i = 0; i < 3; ++i) PlayerInfo::Instance().SetCurrentTaskProgress(i, progress[i]);
    OpenFromMenu();
    TaskPopup* p = Popup();
    ASSERT_NE(p, nullptr);
    engine::GameObject* boxes[] = {p->CheckBox1.Get(), p->CheckBox2.Get(), p->CheckBox3.Get()};
    for (engine::GameObject* b : boxes) {
        ASSERT_NE(b, nullptr);
        b->SetActive(false);
    }
    p->StartRoutine(p->_changeTaskCheckboxes(4));
    Frames(2);
    for (engine::GameObject* b : boxes) EXPECT_FALSE(b->activeSelf()) << "not before its frames";
    Frames(4);
    EXPECT_TRUE(boxes[0]->activeSelf());
    EXPECT_FALSE(boxes[1]->activeSelf());
    EXPECT_TRUE(boxes[2]->activeSelf());
    Close();
}

}  // namespace
}  // namespace hosttest
