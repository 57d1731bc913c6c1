// The wall run in the assembled game: the run scene's wall-run state, the walls laid by the real
// track pieces, the runner and its camera. The runner that reaches a wall's zone on the ground
// jumps onto the wall, runs along its face at the wall's height and leaves it at the end or by a
// swipe; a revive gives the run back to Running with the walls forgotten.
#include <gtest/gtest.h>

#include <cmath>

#include "BootedGameFixture.h"
#include "character/Character.h"
#include "character/Revive.h"
#include "character/view/CharacterRendering.h"
#include "engine/Animation.h"
#include "engine/CharacterController.h"
#include "engine/ui/UiSystem.h"
#include "powerups/attachments/Board.h"
#include "profile/PlayerInfo.h"
#include "powerups/wall/Wall.h"
#include "powerups/wall/WallWalking.h"
#include "run/track/TrackController.h"

namespace {

class WallRunHostTest : public hosttest::BootedGameTest {
protected:
    WallRunHostTest() : BootedGameTest("wall-") {
        overrides = {"clearTrack=true",
                     "trackPieceOrder=Track/Pieces/WallRunLeft,Track/Pieces/WallRunRight,"
                     "Track/Pieces/WallRunLeft,Track/Pieces/WallRunRight,"
                     "Track/Pieces/Proving/Empty"};
    }
    void StartRun() {
        BootToMenu();
        LocalDB::UpdateTutorialStep(30);
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return InState("Running"); }));
        character = Character::Instance();
        wall = WallWalking::Instance();
        ASSERT_NE(character, nullptr);
        ASSERT_NE(wall, nullptr);
    }
    // Moves the runner to that lane and runs until it is on the next wall (the jump over).
    void ToWall(int lane) {
        // A lane change is refused while another is forced (the drop back from a wall).
        for (int i = 0; i < 600 && character->TrackIndexTarget() != lane; ++i) {
            character->ChangeTrack(lane < character->TrackIndexTarget() ? -1 : 1, 0.1f);
            Frames(1);
        }
        ASSERT_EQ(character->TrackIndexTarget(), lane);
        ASSERT_TRUE(FramesUntil(20, [] { return InState("WallWalking"); }));
        Frames(static_cast<int>(std::ceil(wall->aheadDuration * 60)) + 2);
        ASSERT_TRUE(InState("WallWalking"));
    }
    float TrackHeight() const {
        return TrackController::Instance()->GetPosition(character->X(), character->Z()).y;
    }
    Character* character = nullptr;
    WallWalking* wall = nullptr;
};

TEST_F(WallRunHostTest, TheRunnerRunsAlongTheWallsFaceAtItsHeightToItsEndAndDropsBackIntoItsLane) {
    StartRun();
    std::vector<SwipeDir> starts, aheadStarts, aheadEnds, leaves;
    wall->OnStartWall.Add([&](SwipeDir d) { starts.push_back(d); });
    wall->OnJumpAheadStart.Add([&](SwipeDir d) { aheadStarts.push_back(d); });
    wall->OnJumpAheadEnd.Add([&](SwipeDir d) { aheadEnds.push_back(d); });
    wall->OnLeaveWall.Add([&](SwipeDir d) { leaves.push_back(d); });
    ToWall(0);
    EXPECT_EQ(wall->lastWallDir, SwipeDir::Left);
    EXPECT_TRUE(wall->isActive);
    EXPECT_FALSE(character->Body()->enabled());
    const float end = wall->endZ;
    EXPECT_GT(end, character->Z());
    const float height = wall->jumpHeight;
    EXPECT_FLOAT_EQ(height, 12);
    TrackController* track = TrackController::Instance();
    const float wallX = track->GetTrackX(0) - wall->deltaX;
    // Every frame on the wall: on its face, at its height, moving at the level speed.
    int frames = 0;
    float worst = 0;
    while (InState("WallWalking") && frames < 600) {
        const float z = character->Z();
        Frames(1);
        ++frames;
        if (!InState("WallWalking")) break;
        const engine::Vector3 p = character->transform().position();
        const engine::Vector3 face = track->GetPosition(wallX, character->Z());
        worst = std::max({worst, std::abs(p.x - face.x), std::abs(p.y - (face.y + height)),
                          std::abs(character->Z() - z -
                                   Game::Instance()->currentLevelSpeed / 60.0f)});
        EXPECT_FLOAT_EQ(character->X(), wallX);
    }
    EXPECT_LT(worst, 0.05f);
    ASSERT_TRUE(InState("Running"));
    EXPECT_GE(character->Z(), end);
    EXPECT_LT(character->Z(), end + Game::Instance()->currentLevelSpeed / 60.0f + 0.01f);
    EXPECT_FALSE(wall->isActive);
    EXPECT_FLOAT_EQ(wall->endZ, -1);
    EXPECT_TRUE(character->Body()->enabled());
    EXPECT_EQ(character->WallSlot(SwipeDir::Left), nullptr);
    EXPECT_EQ(starts, std::vector<SwipeDir>{SwipeDir::Left});
    EXPECT_EQ(aheadStarts, std::vector<SwipeDir>{SwipeDir::Left});
    EXPECT_EQ(aheadEnds, std::vector<SwipeDir>{SwipeDir::Left});
    EXPECT_EQ(leaves, std::vector<SwipeDir>{SwipeDir::Left});
    // Back in its lane in twice the jump's time, and down on the ground.
    Frames(static_cast<int>(std::ceil(wall->aheadDuration * 2 * 60)) + 2);
    EXPECT_NEAR(character->X(), track->GetTrackX(0), 0.01f);
    EXPECT_EQ(character->TrackIndexTarget(), 0);
    EXPECT_TRUE(FramesUntil(2, [&] { return character->IsGrounded(); }));
    EXPECT_NEAR(character->transform().position().y, TrackHeight(), 0.5f);
}

TEST_F(WallRunHostTest, ABoardUnderTheFeetPlaysItsCopiesOfTheWallRunClips) {
    BootToMenu();
    LocalDB::UpdateTutorialStep(30);
    PlayerInfo::Instance().SetUpgradeAmount(PropType::helmet, 1);
    ASSERT_TRUE(PlayerInfo::Instance().Save());
    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(10, [] { return InState("Running"); }));
    character = Character::Instance();
    wall = WallWalking::Instance();
    ASSERT_TRUE(FramesUntil(3, [] {
        return engine::UiDriver::Click("UIRoot/Screens/IngameUI/Panel/Board/Slide");
    }));
    ASSERT_TRUE(FramesUntil(1, [] { return Helmet::Instance().IsActive; }));
    CharacterRendering* view = CharacterRendering::Instance();
    engine::Animation* board = view->HelmetAnimation();
    ASSERT_NE(board, nullptr);
    for (const char* clip : {"startWallRun", "wallRun", "endWallRun"})
        EXPECT_NE(board->GetClip(clip), nullptr) << clip;
    ToWall(0);
    // On the wall the board rides its wall-run clip, and drops with the runner's end clip.
    EXPECT_TRUE(FramesUntil(1, [&] { return board->IsPlaying("wallRun"); }));
    ASSERT_TRUE(FramesUntil(10, [] { return InState("Running"); }));
    EXPECT_TRUE(board->IsPlaying("endWallRun"));
}

class WallPickupHostTest : public hosttest::BootedGameTest {
protected:
    WallPickupHostTest() : BootedGameTest("wall-pickup-") { overrides = {"clearTrack=true"}; }
};

TEST_F(WallPickupHostTest, AScriptsWallZoneOfEachSideStartsTheWallRunOnThatSide) {
    BootToMenu();
    LocalDB::UpdateTutorialStep(30);
    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    Frames(10);
    WallWalking* wall = WallWalking::Instance();
    ASSERT_NE(wall, nullptr);
    struct Case {
        const char* line;
        SwipeDir side;
    } cases[] = {{"pickup wallLeft\n", SwipeDir::Left}, {"pickup wallRight\n", SwipeDir::Right}};
    for (const Case& c : cases) {
        ASSERT_TRUE(FramesUntil(5, [] {
            CharacterState* st = Game::Instance()->CurrentState();
            return st != nullptr && st->StateName() == "Running" &&
                   Character::Instance()->IsGrounded();
        })) << c.line;
        ASSERT_NO_FATAL_FAILURE(PlayLines(c.line, 1));
        ASSERT_TRUE(FramesUntil(1, [&] { return wall->isActive; })) << c.line;
        EXPECT_EQ(wall->lastWallDir, c.side) << c.line;
        ASSERT_TRUE(FramesUntil(10, [&] { return !wall->isActive; })) << c.line;
    }
}

TEST_F(WallRunHostTest, SwipesOnTheWallJumpRollOrLeaveSidewaysAndASwipeIntoTheWallDoesNothing) {
    StartRun();
    struct Case {
        int lane;  // the lane beside the wall met
        SwipeDir swipe;
        bool leaves;
        int laneAfter;
        bool jumping, rolling;
    };
    // The pieces in order: left wall, right wall, left wall, right wall.
    const Case cases[] = {
        {0, SwipeDir::Left, false, 0, false, false},  // into the left wall: ignored ...
        {2, SwipeDir::Down, true, 2, false, true},    // ... that wall run ends at its end
        {0, SwipeDir::Right, true, 1, true, false},
        {2, SwipeDir::Up, true, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lane " << c.lane << " swipe "
                                        << static_cast<int>(c.swipe));
        ToWall(c.lane);
        wall->HandleSwipe(c.swipe, false);
        EXPECT_EQ(InState("Running"), c.leaves);
        if (!c.leaves) {
            Frames(5);
            EXPECT_TRUE(InState("WallWalking"));
            // A fatal hit on the wall is not taken either.
            runner->events.OnCriticalHit.Invoke(CriticalHitType::Train);
            Frames(2);
            EXPECT_TRUE(InState("WallWalking"));
            EXPECT_FALSE(Game::Instance()->isDead);
            ASSERT_TRUE(FramesUntil(10, [] { return InState("Running"); }));
            continue;
        }
        EXPECT_FALSE(wall->isActive);
        EXPECT_EQ(character->TrackIndexTarget(), c.laneAfter);
        EXPECT_EQ(character->IsJumping(), c.jumping);
        EXPECT_EQ(character->IsRolling(), c.rolling);
        // Back on the lane's centre: in 0.5 s after a jump, 0.05 s after a roll.
        Frames(40);
        EXPECT_NEAR(character->X(), TrackController::Instance()->GetTrackX(c.laneAfter), 0.01f);
        ASSERT_TRUE(FramesUntil(3, [&] { return character->IsGrounded(); }));
    }
}

TEST_F(WallRunHostTest, ARevivedRunnerRunsOnInRunningWithTheWallsForgotten) {
    StartRun();
    ToWall(0);
    // The wall taken is off while it is run.
    Wall* taken = nullptr;
    for (Wall* w : engine::FindObjectsOfType<Wall>())
        if (w->Collider() != nullptr && !w->Collider()->enabled()) taken = w;
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->swipeDir, SwipeDir::Left);
    ASSERT_TRUE(FramesUntil(10, [] { return InState("Running"); }));
    // A wall still held in the runner's slot when the runner dies.
    character->PutWall(SwipeDir::Left, taken->Collider());
    ASSERT_EQ(character->WallSlot(SwipeDir::Left), taken->Collider());
    PlayLines("hit fatal Train\non state Die none\nafter 3 revive\non state Running none");
    EXPECT_TRUE(InState("Running"));
    EXPECT_FALSE(Game::Instance()->isDead);
    EXPECT_FALSE(wall->isActive);
    EXPECT_TRUE(character->Body()->enabled());
    // The revive forgot the wall and switched its zone on again.
    EXPECT_EQ(character->WallSlot(SwipeDir::Left), nullptr);
    EXPECT_TRUE(taken->Collider()->enabled());
    Frames(30);
    EXPECT_TRUE(InState("Running"));
}

}  // namespace

namespace {

// The built runner plays the wall pieces from the real track's content: each wall is entered
// from Running and left to Running.
class WallPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    WallPlayThroughTest() : HeadlessHostTest("wall-play-") {}
};

TEST_F(WallPlayThroughTest, BothWallsOfTheTrackAreRunAndTheRunGoesOnInRunning) {
    const auto report = data.parent_path() / (data.filename().string() + "-wall.jsonl");
    ASSERT_EQ(Run(std::string("--set clearTrack=true --set trackPieceOrder=Track/Pieces/"
                              "WallRunLeft,Track/Pieces/WallRunRight,Track/Pieces/Proving/Empty"
                              " --input-script ") +
                  GAME_SOURCE_DIR + "/tests/play/run_wall.txt --report " + report.string()),
              0);
    std::vector<std::string> states, wallClips;
    int coinsOnWalls = 0;
    for (const auto& l : ReportLines(report)) {
        if (l["event"] == "state") states.push_back(l["name"]);
        // The coins along the walls' faces are taken on the walls.
        if (l["event"] == "sound" && l["name"] == "vemra_Hr_coin" && !states.empty() &&
            states.back() == "WallWalking")
            ++coinsOnWalls;
        if (l["event"] == "clip") {
            const std::string role = l["role"];
            if (role.find("WALLRUN") != std::string::npos) wallClips.push_back(role);
        }
    }
    std::filesystem::remove(report);
    EXPECT_EQ(states, (std::vector<std::string>{"Running", "WallWalking", "Running",
                                                "WallWalking", "Running"}));
    EXPECT_EQ(wallClips, (std::vector<std::string>{"START_WALLRUN_LEFT", "END_WALLRUN_LEFT",
                                                   "START_WALLRUN_RIGHT", "END_WALLRUN_RIGHT"}));
    EXPECT_GE(coinsOnWalls, 5);
}

}  // namespace
