// The run controller's and the runner's operations that no flow calls yet, on the live objects of
// a real run: the lane reset, the kill switch, the start-of-game data and the try-out mode, each
// checked by where the runner goes, the state the run is in and the profile after a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BootedGameFixture.h"
#include "character/Character.h"
#include "run/Game.h"
#include "run/track/TrackController.h"

namespace {

class RunnerOpsHostTest : public hosttest::QuietNewPlayerTest {
protected:
    RunnerOpsHostTest() : QuietNewPlayerTest("runner-ops-") {}
    void SetUp() override {
        QuietNewPlayerTest::SetUp();
        overrides.push_back("clearTrack=true");
    }
    void StartRun() {
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        PlayerInfo::Instance().tutorialCompleted(true);
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    }
};

// The lane reset moves the runner by whole lanes at once, and a move past the outer lanes stops on
// the outer lane; the run goes on.
TEST_F(RunnerOpsHostTest, TheLaneResetMovesTheRunnerByLanesAndNeverOffTheTrack) {
    struct Case {
        const char* name;
        int from, by, lane;
    };
    const std::vector<Case> cases = {
        {"one right", 1, 1, 2}, {"one left", 1, -1, 0}, {"two left", 2, -2, 0},
        {"past the right lane", 2, 1, 2}, {"far past the left lane", 1, -5, 0}, {"none", 0, 0, 0},
    };
    ASSERT_NO_FATAL_FAILURE(StartRun());
    Character* c = Character::Instance();
    TrackController* track = TrackController::Instance();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(track->NumberOfTracks(), 3);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c->ResetcharPos(k.from - c->TrackIndex());
        ASSERT_EQ(c->TrackIndex(), k.from);
        c->ResetcharPos(k.by);
        EXPECT_EQ(c->TrackIndex(), k.lane);
        Frames(20);
        EXPECT_EQ(c->TrackIndex(), k.lane) << "the runner stays on its new lane";
        // The runner's world position is on that lane's line of the track.
        const float z = c->transform().position().z;
        const engine::Vector3 onLane = track->GetPosition(track->GetTrackX(k.lane), z);
        EXPECT_NEAR(c->transform().position().x, onLane.x, 0.5f);
        EXPECT_TRUE(Game::Instance()->IsInRunningMode());
    }
}

// The kill switch ends the run as a fatal hit does: the run controller goes to its dying state.
TEST_F(RunnerOpsHostTest, TheKillSwitchEndsTheRun) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    Frames(30);
    ASSERT_TRUE(InState("Running"));
    Character::Instance()->KillSwitchOn();
    EXPECT_TRUE(FramesUntil(3, [] { return InState("Die"); }));
}

// The start-of-game data forgets the one-time revive of the run before.
TEST_F(RunnerOpsHostTest, TheStartOfGameDataForgetsTheOneTimeRevive) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    Game* g = Game::Instance();
    g->UseOneTimesRevive = 1;
    g->InitGameStartData();
    EXPECT_EQ(g->UseOneTimesRevive, 0);
    EXPECT_TRUE(g->IsInRunningMode()) << "the run goes on";
}

// A try-out character is the current one only while the game runs: when the game ends the
// player's own character and outfit come back and are saved. Without the try-out nothing is
// given back.
TEST_F(RunnerOpsHostTest, ATryOutCharacterGivesThePlayersOwnBackWhenTheGameEnds) {
    struct Case {
        const char* name;
        bool tryOut;
        int ownCharacter, ownOutfit;  // what the player had before
        int character;                // the profile's character after the restart
        int outfit;
    };
    const std::vector<Case> cases = {
        {"a try-out", true, 2, 1, 2, 1},
        {"no try-out", false, 2, 1, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PlayerInfo::ReleaseInstanceForTests();
        std::filesystem::remove_all(data);
        ASSERT_NO_FATAL_FAILURE(StartRun());
        PlayerInfo& p = PlayerInfo::Instance();
        Game::IsTestChar = k.tryOut;
        Game::preCharacter = k.ownCharacter;
        Game::preCharacterSkin = k.ownOutfit;
        p.currentCharacter(1);  // the character tried out
        p.currentThemeIndex(0);
        p.SaveIfDirty();
        Frames(30);
        EXPECT_EQ(PlayerInfo::Instance().currentCharacter(), 1) << "tried out during the run";
        game->Quit();
        game.reset();
        EXPECT_FALSE(Game::IsTestChar);
        PlayerInfo::ReleaseInstanceForTests();
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        EXPECT_EQ(PlayerInfo::Instance().currentCharacter(), k.character);
        EXPECT_EQ(PlayerInfo::Instance().currentThemeIndex(), k.outfit);
        game->Quit();
        game.reset();
    }
}

}  // namespace
