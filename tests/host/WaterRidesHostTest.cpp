// The water rides in the assembled game: the raft keeps water from drowning the runner only
// while it runs, and its ride ends by itself; a shark ride under way is reset by the way back to
// the menu.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "character/Character.h"
#include "character/view/RunnerAttachments.h"
#include "host/PlayScript.h"
#include "powerups/rides/Raft.h"
#include "powerups/rides/SharkRun.h"
#include "run/Game.h"

namespace {

class WaterRidesHostTest : public hosttest::BootedGameTest {
protected:
    WaterRidesHostTest() : BootedGameTest("water-rides-") { overrides = {"clearTrack=true"}; }
    void StartRun() {
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
        Frames(10);
    }
    static bool InState(std::string_view name) {
        CharacterState* s = Game::Instance()->CurrentState();
        return s != nullptr && s->StateName() == name;
    }
};

TEST_F(WaterRidesHostTest, TheRaftFloatsTheRunnerOverWaterUntilItsRideEndsThenWaterDrowns) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    Raft& raft = Raft::Instance();
    ASSERT_NO_FATAL_FAILURE(PlayLines("pickup raft\n", 1));
    ASSERT_TRUE(FramesUntil(1, [&] { return raft.IsActive; }));
    Character* c = Character::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->immuneToCriticalHit);
    RunnerAttachments* look = RunnerAttachments::Instance();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->Shown(RunnerAttachmentKind::Raft));
    // Water met on the raft: the runner floats on.
    ASSERT_NO_FATAL_FAILURE(PlayLines("hit fatal FallIntoWater\n", 1));
    Frames(60);
    EXPECT_TRUE(InState("Running"));
    // The ride ends its ride length on, by itself: the raft goes and so does the protection.
    const float endZ = raft.endZ;
    EXPECT_GT(endZ, c->Z());
    ASSERT_TRUE(FramesUntil(30, [&] { return !raft.IsActive; }));
    EXPECT_GE(c->Z(), endZ);
    EXPECT_FALSE(c->immuneToCriticalHit);
    EXPECT_FALSE(look->Shown(RunnerAttachmentKind::Raft));
    Frames(60);
    ASSERT_NO_FATAL_FAILURE(PlayLines("hit fatal FallIntoWater\n", 1));
    EXPECT_TRUE(FramesUntil(2, [] { return InState("Die"); }));
}

TEST_F(WaterRidesHostTest, TheWayBackToTheMenuResetsASharkRideUnderWay) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_NO_FATAL_FAILURE(PlayLines("pickup shark\n", 1));
    ASSERT_TRUE(FramesUntil(1, [] { return InState("SharkRun"); }));
    SharkRun* s = SharkRun::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isActive);
    EXPECT_FALSE(s->isNewStart);
    Game::Instance()->StageMenuSequence();
    EXPECT_FALSE(s->isActive);
    EXPECT_FALSE(s->exitToCity);
    EXPECT_TRUE(s->isNewStart);
}

}  // namespace
