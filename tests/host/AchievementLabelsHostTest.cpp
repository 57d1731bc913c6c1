// The achievement cells of the booted game name their task in the player's language, the goal
// in place; a task kind the language tables have no text for keeps its own name and the goal.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/TasksManager.h"
#include "screens/meta/AchievementScreen.h"
#include "ui/framework/UIScreenController.h"

namespace {

class AchievementLabelsHostTest : public hosttest::BootedGameTest {
protected:
    AchievementLabelsHostTest() : BootedGameTest("achievelabels-") {}
    void TearDown() override {
        BootedGameTest::TearDown();
        LocalDB::locallanguagedirty = true;
        PlayerInfo::ReleaseInstanceForTests();
    }
};

TEST_F(AchievementLabelsHostTest, EachLanguageNamesTheTaskWithItsGoal) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    const struct {
        const char* language;
        TaskType type;
        int aim;
        std::string text;
    } cases[] = {
        {"English", TaskType::Jump, 50, "Jump 50 times"},
        {"English", TaskType::EarnCoin, 2500, "Earn 2500 coins"},
        {"Chinese(Simplified)", TaskType::Jump, 50, "跳跃50次"},
        {"Chinese(Simplified)", TaskType::Score, 100000, "获得100000分"},
        // No text for this kind: its name, two blanks and the goal.
        {"English", TaskType::RollLeft, 7, "RollLeft  7"},
        {"Chinese(Simplified)", TaskType::RollLeft, 7, "RollLeft  7"},
    };
    for (const auto& c : cases) {
        LocalDB::UpdateLocalLanguage(c.language);
        Task t;
        t.type = c.type;
        t.aim = c.aim;
        EXPECT_EQ(AchievementCell::ContextText(t), c.text) << c.language;
    }
}

TEST_F(AchievementLabelsHostTest, TheScreensCellsShowTheLocalisedText) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    LocalDB::UpdateLocalLanguage("English");
    ASSERT_TRUE(UIScreenController::Instance()->PushPopup("AchievementScreen"));
    Frames(3);
    const std::string cell = "UIRoot/Popups/AchievementScreen/Window/List/Content/Cell0";
    engine::GameObject* go = engine::GameObject::Find(cell);
    ASSERT_NE(go, nullptr);
    AchievementCell* c = go->GetComponent<AchievementCell>();
    ASSERT_NE(c, nullptr);
    const std::optional<TaskInfo> info = c->GetTraskInfo();
    ASSERT_TRUE(info.has_value());
    ASSERT_EQ(info->task.type, TaskType::Jump) << "the table's first achievement";
    const engine::Text* text = c->context.Get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Jump " + std::to_string(info->task.aim) + " times");
}

}  // namespace
