// The protective board in the assembled game: bought boards, the in-run board button, a fatal
// hit taken by the board (the run goes on, no revive offer), the cool-down during which the
// button does nothing, the double tap, and the stock of boards kept lower in the save.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "engine/World.h"
#include "engine/ui/UiSystem.h"
#include "powerups/attachments/Board.h"
#include "powerups/attachments/BoardButton.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "ui/framework/UIScreenController.h"

namespace {

constexpr const char* kBoardButton = "UIRoot/Screens/IngameUI/Panel/Board/Slide";

class BoardHostTest : public hosttest::BootedGameTest {
protected:
    // The track's own obstacles take no contacts: the hits are the test's.
    BoardHostTest() : BootedGameTest("board-") { overrides = {"clearTrack=true"}; }
    static int Boards() { return PlayerInfo::Instance().GetUpgradeAmount(PropType::helmet); }
    void StartRun() {
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return InState("Running"); }));
    }
    static float Cooling() {
        for (const ActiveProp& p : GameStats::Instance().GetActivePowerups())
            if (p.type == PropType::helmet) return p.timeLeft;
        return 99;
    }
};

TEST_F(BoardHostTest, ABoardTakesAFatalHitTheRunGoesOnAndTheStockIsKeptLowerInTheSave) {
    BootToMenu();
    LocalDB::UpdateTutorialStep(30);
    PlayerInfo::Instance().SetUpgradeAmount(PropType::helmet, 2);
    ASSERT_TRUE(PlayerInfo::Instance().Save());
    StartRun();
    // The button slides in with the stock; a tap puts a board on and uses one.
    HelmetButtonHelp* button = nullptr;
    ASSERT_TRUE(FramesUntil(3, [&] {
        button = engine::World::Current().FindObjectOfType<HelmetButtonHelp>();
        return button != nullptr && button->animatingState == AnimatingState::OnScreen;
    }));
    EXPECT_EQ(button->amountLbl->text, "2");
    ASSERT_TRUE(engine::UiDriver::Click(kBoardButton));
    Frames(2);
    Helmet& board = Helmet::Instance();
    EXPECT_TRUE(board.IsActive);
    EXPECT_EQ(Boards(), 1);
    EXPECT_EQ(button->amountLbl->text, "1");
    EXPECT_EQ(button->state, BoardButtonState::Using);
    // A second tap while it runs does nothing.
    ASSERT_TRUE(engine::UiDriver::Click(kBoardButton));
    Frames(2);
    EXPECT_EQ(Boards(), 1);
    // The fatal hit: taken by the board; no dying, no revive offer.
    runner->events.OnCriticalHit.Invoke(CriticalHitType::Train);
    Frames(120);
    EXPECT_TRUE(InState("Running"));
    EXPECT_FALSE(Game::Instance()->isDead);
    EXPECT_FALSE(board.IsActive);
    EXPECT_TRUE(board.isInCooldown);
    EXPECT_NE(UIScreenController::Instance()->GetCurrentPopupName(), "SaveMePopup");
    // During the cool-down the button (and a double tap) does nothing.
    ASSERT_TRUE(engine::UiDriver::Click(kBoardButton));
    Game::Instance()->CurrentState()->HandleDoubleTap();
    Frames(2);
    EXPECT_EQ(Boards(), 1);
    EXPECT_LT(Cooling(), 0);
    EXPECT_EQ(button->state, BoardButtonState::ColdDown);
    // After the cool-down (the particles' wait and the profile's 5 s) the board is ready: a
    // double tap puts the last one on.
    ASSERT_TRUE(FramesUntil(8, [] { return !Helmet::Instance().isInCooldown; }));
    Game::Instance()->CurrentState()->HandleDoubleTap();
    Frames(2);
    EXPECT_TRUE(board.IsActive);
    EXPECT_EQ(Boards(), 0);
    // The stock is saved lower: a new start reads it.
    game->Quit();
    game.reset();
    PlayerInfo::ReleaseInstanceForTests();  // the next start reads the profile from the file
    BootToMenu();
    EXPECT_EQ(Boards(), 0);
}

TEST_F(BoardHostTest, WithoutABoardTheButtonStaysAwayADoubleTapDoesNothingAndAHitEndsTheRun) {
    BootToMenu();
    LocalDB::UpdateTutorialStep(30);
    PlayerInfo::Instance().SetUpgradeAmount(PropType::helmet, 0);
    StartRun();
    Frames(30);
    auto* button = engine::World::Current().FindObjectOfType<HelmetButtonHelp>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isActive);
    Game::Instance()->CurrentState()->HandleDoubleTap();
    Frames(2);
    EXPECT_FALSE(Helmet::Instance().IsActive);
    runner->events.OnCriticalHit.Invoke(CriticalHitType::Train);
    Frames(5);
    EXPECT_TRUE(Game::Instance()->isDead);
}

}  // namespace
