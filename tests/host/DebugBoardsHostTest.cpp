// The development setting "debugBoards" in the assembled game: a run's start tops the stock of
// protective boards up to that many (never lowers it), so the in-run button shows and a tap
// puts a board on: the runner's board model shows under its feet.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "character/view/RunnerAttachments.h"
#include "engine/ui/UiSystem.h"
#include "powerups/attachments/Board.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"

namespace {

struct Case {
    const char* name;
    const char* setting;
    int before;
    int after;
};

class DebugBoardsHostTest : public hosttest::BootedGameTest,
                            public ::testing::WithParamInterface<Case> {
protected:
    DebugBoardsHostTest() : BootedGameTest("debug-boards-") {
        overrides = {"clearTrack=true", std::string("debugBoards=") + GetParam().setting};
    }
};

TEST_P(DebugBoardsHostTest, ARunStartTopsTheStockUpToTheSetting) {
    const Case& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    LocalDB::UpdateTutorialStep(30);
    PlayerInfo::Instance().SetUpgradeAmount(PropType::helmet, c.before);
    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    Frames(30);
    EXPECT_EQ(PlayerInfo::Instance().GetUpgradeAmount(PropType::helmet), c.after);
    RunnerAttachments* look = RunnerAttachments::Instance();
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(look->Shown(RunnerAttachmentKind::Board));
    if (c.after > 0) {
        ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Screens/IngameUI/Panel/Board/Slide"));
        Frames(2);
        EXPECT_TRUE(Helmet::Instance().IsActive);
        // The runner's board model shows under its feet while the board is on.
        EXPECT_TRUE(look->Shown(RunnerAttachmentKind::Board));
        EXPECT_EQ(PlayerInfo::Instance().GetUpgradeAmount(PropType::helmet), c.after - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, DebugBoardsHostTest,
                         ::testing::Values(Case{"Off", "-1", 0, 0}, Case{"TopsUp", "3", 1, 3},
                                           Case{"NeverLowers", "2", 5, 5},
                                           Case{"CappedAt99", "500", 0, 99}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
