// The main menu's show in the booted game: a hidden runner
// back on the stage with the menu (and with a new run), the opening clip a
// moment after the show, the speech bubble and the gift bubble's area reset; the results' figure
// a second after the results show and their scaling to nothing and back; the far background
// made once from the effects manager's template; the no-network tip once per launch.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "core/GlobalInit.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "rewards/TipManager.h"
#include "run/Game.h"
#include "run/RunnerRoot.h"
#include "screens/results/GameOverScreen.h"
#include "ui/character/ModelPreview.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainScreen.h"
#include "ui/menu/MenuBubbles.h"
#include "ui/widgets/UIEffectsManage.h"

namespace hosttest {
namespace {

// Each test boots the real game, moves it between screens through UIScreenController or scripted
// play lines, and reads the outcome off the live objects. SetUp only drops the cached player and
// sets the overrides; the test calls BootToMenu itself, so nothing that reads the runner, the menu
// or the game may come before that call. Time passes only as frames are run, 60 to the second. The
// network tip's fixture builds on this one, adding a counter of tips and a relaunch that keeps the
// saved profile.
class MenuShowStepsHostTest : public BootedGameTest {
protected:
    MenuShowStepsHostTest() : BootedGameTest("menu-show-steps-host") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        // Set before any test boots. With the sale popups off, no offer opens over the menu while
        // a test counts its shows or frames.
        overrides = {"clearTrack=true", "menuSalePopups=false"};
    }
    static UIScreenController* Screens() { return UIScreenController::InstanceOrNull(); }
    void ShowMenu() {
        // Popups go first so that the menu is on top again. Pushing FrontUI while it is already up
        // counts as a fresh show, which is how the tests repeat the show's steps without a
        // relaunch.
        Screens()->CloseAllPopups();
        Screens()->PushScreen("FrontUI");
    }
    // From the menu through a crash and the declined revive to the results.
    void RunToResults() {
        PlayLines("after 1 tap GoBtn\non state Running none\nafter 4 hit fatal Train\n" +
                      std::string(kToRunEnd),
                  90);
        // A fatal assertion leaves only this helper, not the test, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop there too.
        ASSERT_EQ(Screens()->GetTopScreenName(), "GameoverUI");
    }
    engine::GameObject& RunnerRoot() const { return runner->RunnerTransform().gameObject(); }
};

TEST_F(MenuShowStepsHostTest, TheMenuBringsAHiddenRunnerBackOnTheStage) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    // A popup that shows its own figure (the new city's) hides the runner.
    SetMaincharacterRootShow(false);
    // Checked first, because the later expectation would also pass if hiding the runner had done
    // nothing.
    ASSERT_FALSE(RunnerRoot().activeSelf());
    ShowMenu();
    EXPECT_TRUE(RunnerRoot().activeSelf());
    // Hidden a second time so that the new run has to show the runner by itself; the menu's show
    // above cannot account for it.
    SetMaincharacterRootShow(false);
    Game::Instance()->StartNewRun(false);
    EXPECT_TRUE(RunnerRoot().activeSelf()) << "a new run shows it too";
}

TEST_F(MenuShowStepsHostTest, TheOpeningClipPlaysAMomentAfterTheShow) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    MainScreen* menu = MainScreen::instance();
    ASSERT_NE(menu, nullptr);
    engine::Animation* clip = menu->frontui_Ani.Get();
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(clip->GetState(menu->HashState_FrontUI_Open), nullptr);
    // One second for the clip of the boot's own show to end, so that the clip seen below can only
    // come from ShowMenu.
    Frames(60);
    ASSERT_FALSE(clip->IsPlaying(menu->HashState_FrontUI_Open));
    ShowMenu();
    EXPECT_FALSE(clip->IsPlaying(menu->HashState_FrontUI_Open)) << "0.04 s later, not at once";
    // The wait is a little longer than the 0.04 s delay, so a start some frames late still passes
    // but a clip that never starts does not.
    ASSERT_TRUE(FramesUntil(0.2, [&] { return clip->IsPlaying(menu->HashState_FrontUI_Open); }));
    engine::Transform* mid = menu->transform().Find("Mid");
    ASSERT_NE(mid, nullptr);
    Frames(2);
    EXPECT_LT(mid->localScale().x, 1.0f) << "the columns grow into place";
    ASSERT_TRUE(FramesUntil(1, [&] { return !clip->IsPlaying(menu->HashState_FrontUI_Open); }));
    // One more frame after the clip stops, before the columns are expected at exactly full size.
    Frames(1);
    EXPECT_FLOAT_EQ(mid->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(mid->localScale().y, 1.0f);
}

TEST_F(MenuShowStepsHostTest, EachShowResetsTheSpeechBubbleAndTheGiftBubblesArea) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    MainScreen* menu = MainScreen::instance();
    ASSERT_NE(menu, nullptr);
    auto* bubbles = menu->gameObject().GetComponent<MenuBubbles>();
    ASSERT_NE(bubbles, nullptr);
    ASSERT_NE(bubbles->airObj.Get(), nullptr);
    // All four values are set to something other than what the show must leave: true against
    // false, 10 against 600, 20 against 1000. A show that skipped a reset would be caught.
    bubbles->airObj.Get()->SetActive(true);
    bubbles->canEatFood = true;
    bubbles->img_screenwidth = 10;
    bubbles->img_screenheight = 20;
    ShowMenu();
    EXPECT_FALSE(bubbles->canEatFood);
    EXPECT_FALSE(bubbles->airObj.Get()->activeSelf()) << "a new player has no kitchen orders";
    EXPECT_FLOAT_EQ(bubbles->img_screenwidth, 600);
    EXPECT_FLOAT_EQ(bubbles->img_screenheight, 1000);
}

TEST_F(MenuShowStepsHostTest, TheResultsShowTheRunsFigureASecondAfterTheyShow) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    PlayLines("after 1 tap GoBtn\non state Running none\nafter 4 hit fatal Train\n"
              "on state Die none\non screen SaveMePopup none\nafter 2 tap CancelBtn\n"
              "on screen GameoverUI none\n",
              90);
    // Looks the controller up at each call and counts a missing one as not shown, so it can be
    // polled at any moment.
    auto figureShown = [] {
        UIModelController* models = UIModelController::InstanceOrNull();
        return models != nullptr &&
               models->currentActivatedScreenModel() == UIModelController::ModelScreen::GameOver;
    };
    // 30 frames are 0.5 s. The wait after it allows 1 s more, so the figure must come between 0.5
    // s and 1.5 s after the results.
    Frames(30);
    EXPECT_FALSE(figureShown()) << "half a second in";
    EXPECT_TRUE(FramesUntil(1, figureShown));
}

TEST_F(MenuShowStepsHostTest, TheResultsScaleToNothingUnderAPopupAndBack) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(RunToResults());
    GameOverScreen* results = GameOverScreen::instance();
    ASSERT_NE(results, nullptr);
    engine::Transform* panel = results->transform().Find("Panel");
    ASSERT_NE(panel, nullptr);
    // A copy, not a reference, since the screen's scale changes below. The panel is held to the
    // same value at the end, so both must return to one scale.
    const engine::Vector3 before = results->transform().localScale();
    Screens()->ScaleTopScreenToZero();
    EXPECT_EQ(results->transform().localScale(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(panel->localScale(), (engine::Vector3{0, 0, 0})) << "the panel with the screen";
    Screens()->ResumeTopScreenScale();
    EXPECT_EQ(results->transform().localScale(), before);
    EXPECT_EQ(panel->localScale(), before);
}

TEST_F(MenuShowStepsHostTest, TheFarBackgroundIsMadeOnceFromTheEffectsManagersTemplate) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    UIEffectsManage* fx = UIEffectsManage::Instance();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->SceneBg.path, "Prefabs/SceneBg/FarBg");
    Game* g = Game::Instance();
    engine::GameObject* bg = g->FarBgModel.Get();
    ASSERT_NE(bg, nullptr) << "the scene holds none: it is made from the template";
    EXPECT_EQ(bg->transform().parent(), &g->transform());
    ASSERT_EQ(bg->transform().children().size(), 6u) << "one skyline per city scenery";
    EXPECT_EQ(bg->transform().position().z, 900) << "the template's place, ahead of the stage";
    ASSERT_NO_FATAL_FAILURE(RunToResults());
    // Closes the results directly and gives the game half a second. The same pointer afterwards
    // shows that the run and the way back made no second background.
    GameOverScreen::instance()->OnClose();
    Frames(30);
    EXPECT_EQ(g->FarBgModel.Get(), bg) << "made once";
}

// The no-network tip over the menu: once per launch for a player past the tutorial whose
// device has no network, never with a network.
class MenuNetworkTipHostTest : public MenuShowStepsHostTest {
protected:
    void SetUp() override {
        MenuShowStepsHostTest::SetUp();
        // Keyed by the fixture, so TearDown can remove exactly this listener. It captures this and
        // must not outlive the test.
        TipManager::OnTip.AddKeyed(this, [this](TipManager::TipMode mode, bool shown) {
            // The event also reports other tips and tips being hidden; neither counts.
            if (mode == TipManager::TipMode::NetError && shown) ++netTips;
        });
    }
    void TearDown() override {
        TipManager::OnTip.RemoveKey(this);
        MenuShowStepsHostTest::TearDown();
    }
    // A new launch of the same player (the profile read anew from its files).
    void Relaunch() {
        // The old game ends before the cached player is dropped, so the new boot has to read the
        // saved profile. The counter is cleared before booting, because the tip may come during
        // the boot's first show.
        game->Quit();
        game.reset();
        PlayerInfo::ReleaseInstanceForTests();
        netTips = 0;
        BootToMenu();
    }
    int netTips = 0;
};

TEST_F(MenuNetworkTipHostTest, TheTipShowsOncePerLaunchOnlyWithoutANetwork) {
    struct Case {
        const char* what;
        bool network;
        int tipsAtStart;
    };
    // The third case repeats the first on the same profile: a tip remembered in the saved profile
    // instead of per launch would give 0 there.
    const Case cases[] = {
        {"no network", false, 1},
        {"a network", true, 0},
        {"no network again", false, 1},
    };
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    EXPECT_EQ(netTips, 0) << "a player in the tutorial is never told";
    // Written once; the relaunches below read it back from the saved profile.
    LocalDB::UpdateTutorialStep(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Answered before the relaunch, since the first show already asks for it.
        layer->Answer("isNetworkConnected", c.network);
        ASSERT_NO_FATAL_FAILURE(Relaunch());
        EXPECT_EQ(netTips, c.tipsAtStart) << "at the launch's first show";
        EXPECT_TRUE(OnMenu()) << "the tip does not take the menu's place";
        ShowMenu();
        Frames(10);
        ShowMenu();
        EXPECT_EQ(netTips, c.tipsAtStart) << "not at the later shows of the launch";
    }
}

TEST_F(MenuNetworkTipHostTest, ANetworkLostAfterTheFirstShowGetsItsTipAtTheNextShow) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    LocalDB::UpdateTutorialStep(30);
    ASSERT_NO_FATAL_FAILURE(Relaunch());
    // The launch began with a network and gave no tip, so its one tip is still to come.
    ASSERT_EQ(netTips, 0);
    layer->Answer("isNetworkConnected", false);
    ShowMenu();
    EXPECT_EQ(netTips, 1);
    ShowMenu();
    EXPECT_EQ(netTips, 1) << "once per launch";
}

}  // namespace
}  // namespace hosttest
