// The board model's own clips in the assembled game: putting the board on in a run ties the
// board's pairs to the runner's figure (the hop onto the board is added to the figure, once),
// and the runner's clip names of the ride come from the board. At the board's end the names
// from before return.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/CharacterNameTables.h"
#include "character/view/CharacterRendering.h"
#include "character/view/RunnerAttachments.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/ui/UiSystem.h"
#include "powerups/attachments/Board.h"
#include "powerups/attachments/HelmetRendering.h"
#include "profile/LocalDB.h"
#include "run/Game.h"
#include "run/GameStats.h"

namespace {

class BoardClipsHostTest : public hosttest::BootedGameTest {
protected:
    BoardClipsHostTest() : BootedGameTest("board-clips-") {}
    void BoardOn() {
        overrides = {"clearTrack=true", "debugBoards=3"};
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        LocalDB::UpdateTutorialStep(30);
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
        Frames(30);  // the board button slides in
        getOnBefore = Table().GET_ON;
        ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Screens/IngameUI/Panel/Board/Slide"));
        Frames(2);
        ASSERT_TRUE(Helmet::Instance().IsActive);
        RunnerAttachments* look = RunnerAttachments::Instance();
        ASSERT_NE(look, nullptr);
        ASSERT_FALSE(look->Objects(RunnerAttachmentKind::Board).empty());
        board = look->Objects(RunnerAttachmentKind::Board).front().Get();
        ASSERT_NE(board, nullptr);
        rendering = board->GetComponent<HelmetRendering>();
        ASSERT_NE(rendering, nullptr) << "the board model carries its clip pairs";
        boardAnimation = board->GetComponent<engine::Animation>();
        ASSERT_NE(boardAnimation, nullptr);
    }
    static const character::Animations& Table() {
        return CharacterRendering::Instance()->animations();
    }
    character::NameList getOnBefore;
    engine::GameObject* board = nullptr;
    HelmetRendering* rendering = nullptr;
    engine::Animation* boardAnimation = nullptr;
};

TEST_F(BoardClipsHostTest, TheBoardBringsItsClipsAndFollowsTheRunnersWithItsPartners) {
    ASSERT_NO_FATAL_FAILURE(BoardOn());
    ASSERT_NE(getOnBefore, (character::NameList{"board_getOn"}));
    CharacterRendering* view = CharacterRendering::Instance();
    ASSERT_NE(view, nullptr);
    // The hop onto the board is the board's: added to the figure, recorded once.
    EXPECT_NE(view->animation()->GetClip("board_getOn"), nullptr);
    EXPECT_EQ(std::count(view->addedAnimClipsNames.begin(), view->addedAnimClipsNames.end(),
                         "board_getOn"),
              1);
    EXPECT_EQ(Table().GET_ON, (character::NameList{"board_getOn"}));
    EXPECT_EQ(Table().JUMP, (character::NameList{"jump", "Jump2", "jump_salto"}));


    // The board runs out: the names from before the board come back.
    ActiveProp* timer = GameStats::Instance().FindPowerup(Helmet::Instance().PowerupId());
    ASSERT_NE(timer, nullptr);
    timer->timeLeft = 0;
    ASSERT_TRUE(FramesUntil(1, [] { return !Helmet::Instance().IsActive; }));
    EXPECT_EQ(Table().GET_ON, getOnBefore);
}

// A board whose jump and hang-time lists differ still gets all its clips, after the error line;
// a pair without a runner clip is left out with its own line.
TEST_F(BoardClipsHostTest, UnevenListsAreLoggedAndStillAdded) {
    ASSERT_NO_FATAL_FAILURE(BoardOn());
    CharacterRendering* view = CharacterRendering::Instance();
    engine::LogCapture log;
    HelmetRendering::AnimationList own = rendering->own;
    rendering->own.hangtimeAnimations.pop_back();
    rendering->own.rollAnimations.push_back({"", "roll"});
    std::vector<std::string> added;
    view->animation()->RemoveClip("board_getOn");
    const HelmetRendering::ClipNames names = rendering->Initialize(
        view->animation(), boardAnimation, HelmetRendering::AnimationList{}, added);
    rendering->own = own;
    const auto logged = [&log](const std::string& text) {
        return std::count_if(log.lines.begin(), log.lines.end(), [&text](const auto& l) {
            return l.first == engine::LogLevel::Error && l.second.find(text) != std::string::npos;
        });
    };
    EXPECT_EQ(logged("Lists of helmet jumps and helmet hangtime animations does not have the "
                     "same length"),
              1);
    EXPECT_EQ(logged("character cannot be null."), 1);
    EXPECT_EQ(names[3].size(), 3u);  // every jump
    EXPECT_EQ(names[4].size(), 2u);  // the hang-times left
    EXPECT_EQ(names[5], (std::vector<std::string>{"roll"}));  // the pair without a runner left out
    EXPECT_EQ(added, (std::vector<std::string>{"board_getOn"}));
    EXPECT_NE(view->animation()->GetClip("board_getOn"), nullptr);
}

// The view keeps the board the runner carries: its animation plays the board's copies of the
// runner's clips, its pairs give the board's clip of each; when the board goes, both go.
TEST_F(BoardClipsHostTest, TheViewCarriesTheBoardModelWhileTheBoardIsOn) {
    ASSERT_NO_FATAL_FAILURE(BoardOn());
    CharacterRendering* view = CharacterRendering::Instance();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->currentHelmet(), board);
    EXPECT_EQ(view->HelmetAnimation(), boardAnimation);
    EXPECT_FALSE(view->boardClipOf.empty());
    ActiveProp* timer = GameStats::Instance().FindPowerup(Helmet::Instance().PowerupId());
    ASSERT_NE(timer, nullptr);
    timer->timeLeft = 0;
    ASSERT_TRUE(FramesUntil(1, [] { return !Helmet::Instance().IsActive; }));
    EXPECT_EQ(view->currentHelmet(), nullptr);
    EXPECT_TRUE(view->boardClipOf.empty());
}

}  // namespace
