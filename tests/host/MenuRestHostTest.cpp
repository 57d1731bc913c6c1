// The main menu in the assembled game: the tutorial hand over the start button (only at steps 0
// and 13, never under a popup), every button of the menu and what it opens, the folding right
// column, and the results' tutorial locks after a first run.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "engine/ui/UiSystem.h"
#include "profile/CharacterStateServices.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "rewards/TipManager.h"
#include "run/CharacterCamera.h"
#include "run/Game.h"
#include "screens/results/GameOverScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainButtomButtonCtrl.h"
#include "ui/menu/MainScreen.h"
#include "ui/menu/MenuSideList.h"
#include "ui/menu/MenuSlider.h"

namespace hosttest {
namespace {

class MenuRestHostTest : public BootedGameTest {
protected:
    MenuRestHostTest() : BootedGameTest("menu-rest-host") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        overrides = {"clearTrack=true", "menuSalePopups=false"};
        token = UIScreenController::OnScreenOpened.Add(
            [this](const std::string& name, bool) { opened.push_back(name); });
    }
    void TearDown() override {
        UIScreenController::OnScreenOpened.Remove(token);
        BootedGameTest::TearDown();
    }
    static UIScreenController* Screens() { return UIScreenController::InstanceOrNull(); }
    // The tutorial hand is up and points at the menu's start button (the tab bar places its own
    // hands on its tabs).
    static bool HandShown() {
        TipManager* t = TipManager::instance();
        MainScreen* m = MainScreen::instance();
        if (t == nullptr || m == nullptr || !t->IsShown(TipManager::TipMode::TutorialHandTip))
            return false;
        engine::Transform* go = m->transform().Find("GoBtn");
        return go != nullptr && t->handTarget.Get() == &go->gameObject();
    }
    // The menu shown again at `step` (as after a run or a tab's return), and a second for its
    // delayed hand.
    void ShowMenuAt(int step) {
        LocalDB::UpdateTutorialStep(step);
        Screens()->PushScreen("FrontUI");
        Frames(60);
    }
    // Back to the bare menu: popups closed, the menu on top.
    void BackToMenu() {
        Screens()->CloseAllPopups();
        if (Screens()->GetTopScreenName() != "FrontUI") Screens()->PushScreen("FrontUI");
        Frames(40);
    }

    std::vector<std::string> opened;
    engine::Event<const std::string&, bool>::Token token = 0;
};

struct HandCase {
    const char* name;
    int step;
    bool hand;
};
class MenuHandTest : public MenuRestHostTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(MenuHandTest, TheStartButtonsHandShowsOnlyAtSteps0And13) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ShowMenuAt(GetParam().step);
    EXPECT_EQ(HandShown(), GetParam().hand);
    ASSERT_NE(MainScreen::instance(), nullptr);
    EXPECT_EQ(MainScreen::instance()->startHandShown(), GetParam().hand);
    // A popup over the menu takes the hand away; its close brings it back where it belongs.
    Screens()->PushPopup("SettingsPopup");
    Frames(60);
    EXPECT_FALSE(HandShown());
    Screens()->CloseAllPopups();
    Frames(60);
    EXPECT_EQ(HandShown(), GetParam().hand);
}

INSTANTIATE_TEST_SUITE_P(Steps, MenuHandTest,
                         ::testing::Values(HandCase{"FirstLaunch", 0, true},
                                           HandCase{"AfterTheKitchen", 13, true},
                                           HandCase{"CardPhase", 14, false},
                                           HandCase{"Finished", 18, false},
                                           HandCase{"LongFinished", 21, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// What each of the menu's buttons opens past the tutorial ("" for a button that opens nothing
// here: a toggle, or one that needs the network).
const std::map<std::string, std::string>& MenuButtonOpens() {
    static const std::map<std::string, std::string> opens{
        {"SettingBtn", "SettingsPopup"},
        {"SignInBtn", ""},  // no back end in this test: the network tip instead
        {"TaskBtn", "TaskPopup"},
        {"MailBtn", ""},  // no back end in this test: the network tip instead
        {"BoardGuideBtn", "HelmetPopup"},
        {"KeyWheelBtn", "WheelSurfPopup"},
        {"MainBtn", ""},  // the side list's toggle
        {"RankBtn", "LeaderboardPopup"},
        {"BattlePassBtn", "BattlePassPopUp"},
        {"ShopBtn", "NotEnoughMoneyCNPopUp"},
        {"AchieveBtn", "AchievementScreen"},
        {"BubbleBtn", "BubbleRed"},
        {"SliderArrow", ""},  // folds the column
        {"SpecialOfferBtn", "SpecialOfferPopup"},
        {"SuperOfferBtn", "SuperOfferPopup"},
        {"DiscountBtn", "DiscountOfferPopup"},
        {"SubscribeBtn", "SubscribePopup"},
        {"FollowBtn", ""},  // opens the social page outside the game
        {"next", ""},       // the start-city arrows slide the stage
        {"last", ""},
    };
    return opens;
}

bool IsSideListButton(const std::string& name) {
    return name == "SignInBtn" || name == "TaskBtn" || name == "MailBtn" ||
           name == "BoardGuideBtn" || name == "KeyWheelBtn";
}

bool SideListOpen() {
    engine::Transform* list = MainScreen::instance()->transform().Find("Mid/GroundL");
    auto* slide = list != nullptr ? list->gameObject().GetComponent<MenuSideList>() : nullptr;
    return slide == nullptr || slide->open();
}

std::string SideListToggle() {
    return "UIRoot/Screens/FrontUI/Mid/GroundL/MainBtn";
}

TEST_F(MenuRestHostTest, EveryButtonOfTheMenuOpensWhatItNames) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    PlayerInfo::Instance().tutorialCompleted(true);
    ShowMenuAt(30);
    // The network goes after the menu showed (so its once-per-launch tip is not over it): the
    // buttons that need it show the tip instead.
    layer->Answer("isNetworkConnected", false);
    std::vector<ControlBinding> controls = MainScreen::instance()->ActiveControls();
    ASSERT_GT(controls.size(), 10u);
    std::map<std::string, std::string> got;
    std::vector<std::string> unknown;
    for (const ControlBinding& c : controls) {
        if (c.name == "GoBtn") continue;  // starts the run: played by the play-throughs
        if (c.path.find("/FrontUI/") == std::string::npos) continue;  // the top bar's own
        auto want = MenuButtonOpens().find(c.name);
        if (want == MenuButtonOpens().end()) {
            unknown.push_back(c.path);
            continue;
        }
        // The side list is closed whenever the menu has the focus back (no mission reward
        // waits): its toggle opens it first, and its buttons take no taps before.
        if (IsSideListButton(c.name) && !SideListOpen()) {
            EXPECT_FALSE(engine::UiDriver::Click(c.path)) << c.path << " tapped while folded";
            ASSERT_TRUE(engine::UiDriver::Click(SideListToggle())) << "the side list's toggle";
            Frames(30);
        }
        opened.clear();
        EXPECT_TRUE(engine::UiDriver::Click(c.path)) << c.path;
        Frames(30);
        got[c.name] = opened.empty() ? "" : opened.front();
        EXPECT_EQ(got[c.name], want->second) << c.path << " (" << c.operation << ")";
        BackToMenu();
        // A folded column unfolds again for the next buttons.
        if (c.name == "SliderArrow") {
            Frames(100);
            EXPECT_TRUE(engine::UiDriver::Click(c.path));
            Frames(150);
        }
    }
    EXPECT_TRUE(unknown.empty()) << "buttons not in the table: " << ::testing::PrintToString(unknown);
    // Every button of the table was on the menu (the board guide and the city arrows show only
    // when their moment has come).
    for (const auto& [name, screen] : MenuButtonOpens())
        if (name != "next" && name != "last" && name != "BoardGuideBtn") {
            EXPECT_TRUE(got.count(name)) << name << " not shown";
        }
}

TEST_F(MenuRestHostTest, TheRightColumnFoldsIntoItsCentreAndUnfoldsAgain) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ShowMenuAt(30);
    engine::Transform* column = MainScreen::instance()->transform().Find("Mid/GroundR");
    ASSERT_NE(column, nullptr);
    auto* slider = column->gameObject().GetComponent<MenuSlider>();
    ASSERT_NE(slider, nullptr);
    ASSERT_EQ(slider->Tweens().size(), 5u);
    engine::Transform* rank = column->Find("RankBtn");
    ASSERT_NE(rank, nullptr);
    const engine::Vector3 shown = rank->localPosition();
    EXPECT_NE(shown, (engine::Vector3{0, 0, 0}));
    ASSERT_TRUE(PlayerInfo::Instance().menuSliderShow());
    const std::string arrow = ObjectPath(column->Find("SliderArrow")->gameObject());
    ASSERT_TRUE(engine::UiDriver::Click(arrow));
    EXPECT_FALSE(PlayerInfo::Instance().menuSliderShow());
    Frames(30);
    // The mask takes a second tap during the move.
    EXPECT_FALSE(engine::UiDriver::Click(arrow));
    Frames(100);
    EXPECT_EQ(rank->localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_TRUE(column->Find("SliderTip")->gameObject().activeSelf());
    ASSERT_TRUE(engine::UiDriver::Click(arrow));
    Frames(130);
    EXPECT_EQ(rank->localPosition(), shown);
    EXPECT_TRUE(PlayerInfo::Instance().menuSliderShow());
    EXPECT_FALSE(column->Find("SliderTip")->gameObject().activeSelf());
}

// The character tab's red point follows the profile every 30 frames while the menu is up, with
// no show or focus in between.
TEST_F(MenuRestHostTest, TheCharacterTabsRedPointFollowsTheProfileEveryThirtyFrames) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ShowMenuAt(30);
    MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->CharacterRedPoint.Get(), nullptr);
    const auto saved = CharacterStateServices::isHasAnySkillToUpgrade;
    const auto savedUnlock = CharacterStateServices::isHasAnyCharacterToUnlock;
    bool upgradable = false;
    CharacterStateServices::isHasAnySkillToUpgrade = [&] { return upgradable; };
    CharacterStateServices::isHasAnyCharacterToUnlock = [] { return false; };
    struct Case {
        bool upgradable;
        int frames;
        bool shown;
    };
    // Within 30 frames of a change the point has followed it.
    const Case cases[] = {{false, 30, false}, {true, 30, true}, {true, 30, true},
                          {false, 30, false}, {true, 30, true}};
    for (const Case& c : cases) {
        upgradable = c.upgradable;
        Frames(c.frames);
        EXPECT_EQ(bar->CharacterRedPoint.Get()->activeSelf(), c.shown) << c.upgradable;
    }
    CharacterStateServices::isHasAnySkillToUpgrade = saved;
    CharacterStateServices::isHasAnyCharacterToUnlock = savedUnlock;
}

// A screen that turned the follow camera's view off leaves the menu's stage unseen until the
// menu shows again, which turns it back on.
TEST_F(MenuRestHostTest, TheMenuTurnsTheFollowCamerasViewBackOnWhenItShows) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    CharacterCamera* follow = CharacterCamera::Current();
    ASSERT_NE(follow, nullptr);
    ASSERT_NE(follow->Camera(), nullptr);
    follow->SetCharCamView(false);
    ASSERT_FALSE(follow->Camera()->enabled());
    ShowMenuAt(30);
    EXPECT_TRUE(follow->Camera()->enabled());
    EXPECT_TRUE(follow->enabled());
}

TEST_F(MenuRestHostTest, TheResultsOfTheFirstRunKeepTheBoxCharacterAndRankLocks) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_EQ(LocalDB::GetTutorialStep(), 0);
    PlayLines("after 1 tap GoBtn\non state Running none\nafter 4 hit fatal Train\n" +
                  std::string(kToRunEnd),
              90);
    ASSERT_EQ(Screens()->GetTopScreenName(), "GameoverUI");
    GameOverScreen* s = GameOverScreen::instance();
    ASSERT_NE(s, nullptr);
    ASSERT_LT(LocalDB::GetTutorialStep(), 13);
    struct Lock {
        const char* name;
        engine::GameObject* open;
        engine::GameObject* locked;
    };
    for (const Lock& l : {Lock{"box", s->turialBoxbtn.Get(), s->turialBoxbtn_lock.Get()},
                          Lock{"character", s->turialCharacterbtn.Get(),
                               s->turialCharacterbtn_lock.Get()},
                          Lock{"rank", s->turialRankbtn.Get(), s->turialRankbtn_lock.Get()}}) {
        ASSERT_NE(l.open, nullptr) << l.name;
        ASSERT_NE(l.locked, nullptr) << l.name;
        EXPECT_FALSE(l.open->activeSelf()) << l.name;
        EXPECT_TRUE(l.locked->activeSelf()) << l.name;
    }
    // The menu button marks the menu's showing as one after a run.
    Game::Instance()->isGameOverToMain = false;
    s->OnClose();
    Frames(10);
    EXPECT_TRUE(Game::Instance()->isGameOverToMain);
    EXPECT_EQ(Screens()->GetTopScreenName(), "FrontUI");
}

TEST_F(MenuRestHostTest, PastTheCharacterStepTheResultsOpenTheCharacterAndRankButtons) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    PlayerInfo::Instance().tutorialCompleted(true);
    LocalDB::UpdateTutorialStep(30);
    PlayLines("after 1 tap GoBtn\non state Running none\nafter 4 hit fatal Train\n" +
                  std::string(kToRunEnd),
              90);
    ASSERT_EQ(Screens()->GetTopScreenName(), "GameoverUI");
    GameOverScreen* s = GameOverScreen::instance();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->turialRankbtn.Get()->activeSelf());
    EXPECT_FALSE(s->turialRankbtn_lock.Get()->activeSelf());
    EXPECT_TRUE(s->turialCharacterbtn.Get()->activeSelf());
    EXPECT_FALSE(s->turialCharacterbtn_lock.Get()->activeSelf());
    EXPECT_TRUE(s->turialBoxbtn.Get()->activeSelf());
    EXPECT_FALSE(s->turialBoxbtn_lock.Get()->activeSelf());
}

// The bug this guards: a player whose step is stored on the age screen (a later session) met
// the first run's "tap here" hand, because the start-up migration put the step back to 13.
class MenuHandPlayTest : public HeadlessHostTest {
protected:
    MenuHandPlayTest() : HeadlessHostTest("menu-hand-play") {}
    static int HandTips(const std::vector<nlohmann::json>& lines) {
        int n = 0;
        for (const auto& l : lines)
            if (l.value("event", "") == "tip" && l.value("mode", "") == "TutorialHandTip" &&
                l.value("shown", false))
                ++n;
        return n;
    }
};

TEST_F(MenuHandPlayTest, AStepStoredOnTheAgeScreenShowsNoHandAFirstLaunchShowsIt) {
    const std::string toMenu =
        "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\non screen FrontUI none\n"
        "after 2 none\n";
    const auto later = PlayFresh("on screen AgeScreen tutorial-step 21\n" + toMenu, "");
    EXPECT_EQ(HandTips(later), 0);
    const auto first = PlayFresh(toMenu, "");
    EXPECT_EQ(HandTips(first), 1);
}

}  // namespace
}  // namespace hosttest
