// The main menu's board guide in the assembled game: while the board's guideline is due, a tap
// opens the tutorial popup (its icon pulses faster as its bar fills) and its Ok gives three
// boards and opens the board's explanation; once shown, the guide opens the explanation at once.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiSystem.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainScreen.h"
#include "ui/menu/MenuSideList.h"
#include "ui/tutorial/TutorialButtons.h"

namespace {

constexpr const char* kMenu = "UIRoot/Screens/FrontUI";
constexpr const char* kGuide = "UIRoot/Screens/FrontUI/Mid/GroundL/BoardGuideBtn";
constexpr const char* kPopup = "UIRoot/Popups/TutorialPopup";

class BoardGuideHostTest : public hosttest::BootedGameTest {
protected:
    BoardGuideHostTest() : BootedGameTest("guide-") { overrides = {"clearTrack=true", "menuSalePopups=false"}; }
    void SetUp() override {
        BootedGameTest::SetUp();
        BootToMenu();
        // A new player's menu hides the guide with the other meta buttons.
        ASSERT_NE(GuideObject(), nullptr);
        EXPECT_FALSE(GuideObject()->activeInHierarchy());
        LocalDB::UpdateTutorialStep(30);  // past the menu's tab tutorial
    }
    static std::string Head() { return UIScreenController::Instance()->GetCurrentPopupName(); }
    // Found through the menu, since a hidden object is not found by path.
    static engine::GameObject* GuideObject() {
        engine::GameObject* menu = engine::GameObject::Find(kMenu);
        engine::Transform* t =
            menu != nullptr ? menu->transform().Find("Mid/GroundL/BoardGuideBtn") : nullptr;
        return t != nullptr ? &t->gameObject() : nullptr;
    }
    static GuidelineButton* Guide() {
        engine::GameObject* go = GuideObject();
        return go != nullptr ? go->GetComponent<GuidelineButton>() : nullptr;
    }
    // The menu shows its buttons for the player's tutorial step, as each time it shows.
    void RefreshMenu() {
        engine::GameObject* menu = engine::GameObject::Find(kMenu);
        ASSERT_NE(menu, nullptr);
        menu->GetComponent<MainScreen>()->GainFocus();  // as when a popup over it closes
        Frames(2);
        ASSERT_TRUE(GuideObject()->activeInHierarchy());
    }
    // Taps the guide, the side list's toggle first when the list is closed (as it is while no
    // mission reward waits).
    bool TapGuide() {
        auto* list = GuideObject()->transform().parent()->gameObject().GetComponent<MenuSideList>();
        if (list != nullptr && !list->open()) {
            if (!engine::UiDriver::Click("UIRoot/Screens/FrontUI/Mid/GroundL/MainBtn")) return false;
            Frames(30);
        }
        return engine::UiDriver::Click(kGuide);
    }
    // The guide is shown again, as when the menu comes back from a run.
    void ShowGuideAgain() {
        GuideObject()->SetActive(false);
        GuideObject()->SetActive(true);
        Frames(2);
    }
};

TEST_F(BoardGuideHostTest, WhileDueTheGuideOpensTheTutorialPopupWhoseOkGivesThreeBoards) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.shouldShowHoverboardPopup(true);
    p.hasShownHoverboardPopup(false);
    RefreshMenu();
    ASSERT_NE(Guide(), nullptr);
    ASSERT_TRUE(Guide()->showIcon());
    const int boards = p.GetUpgradeAmount(PropType::helmet);

    ASSERT_TRUE(TapGuide());
    Frames(2);
    EXPECT_EQ(Head(), "TutorialPopup");
    EXPECT_TRUE(p.hasShownHoverboardPopup());
    EXPECT_FALSE(p.shouldShowHoverboardPopup());

    // The popup's bar sets its icon's beat: 2 s empty, 0.5 s full.
    engine::GameObject* bar = engine::GameObject::Find(std::string(kPopup) + "/Window/Progress");
    engine::GameObject* icon = engine::GameObject::Find(std::string(kPopup) + "/Window/Icon");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(icon, nullptr);
    auto* beat = icon->GetComponent<engine::TweenScale>();
    ASSERT_NE(beat, nullptr);
    bar->GetComponent<engine::Slider>()->SetValue(1);
    EXPECT_FLOAT_EQ(beat->duration, 0.5f);
    bar->GetComponent<engine::Slider>()->SetValue(0.5f);
    EXPECT_FLOAT_EQ(beat->duration, 1.25f);
    // The icon pulses while the popup is up.
    Frames(20);
    EXPECT_GT(icon->transform().localScale().x, 1.0f);

    ASSERT_TRUE(engine::UiDriver::Click(std::string(kPopup) + "/Window/OkBtn"));
    Frames(2);
    EXPECT_EQ(p.GetUpgradeAmount(PropType::helmet),
              boards + TutorialButton::NUMBER_OF_FREE_HOVERBOARDS);
    EXPECT_EQ(Head(), "HelmetPopup");
    ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Popups/HelmetPopup/Window/CloseBtn"));
    Frames(2);
    EXPECT_EQ(Head(), "");
    EXPECT_EQ(UIScreenController::Instance()->GetTopScreenName(), "FrontUI");
}

TEST_F(BoardGuideHostTest, LaterGivesNothingAndOnceShownTheGuideOpensTheExplanation) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.shouldShowHoverboardPopup(true);
    p.hasShownHoverboardPopup(false);
    RefreshMenu();
    const int boards = p.GetUpgradeAmount(PropType::helmet);
    ASSERT_TRUE(TapGuide());
    Frames(2);
    ASSERT_EQ(Head(), "TutorialPopup");
    ASSERT_TRUE(engine::UiDriver::Click(std::string(kPopup) + "/Window/CancelBtn"));
    Frames(2);
    EXPECT_EQ(Head(), "");
    EXPECT_EQ(p.GetUpgradeAmount(PropType::helmet), boards);

    ShowGuideAgain();
    EXPECT_FALSE(Guide()->showIcon());
    ASSERT_TRUE(TapGuide());
    Frames(2);
    EXPECT_EQ(Head(), "HelmetPopup");
}

}  // namespace
