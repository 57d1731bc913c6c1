/*
 * Takes the runner from a critical hit through the death state to a revive or the game over, and
 * checks what is counted, offered and moved on the way. Apart from the test of the two formulas,
 * the tests bring the game to running, raise a hit and step frames, so waits appear as frame
 * counts at 60 per second. The run hooks supply the answers a death depends on: whether a revive
 * is offered, how many keys were used, where the next checkpoint lies and which section takes the
 * runner back. Cases sharing a test return to the top menu before the next one starts.
 */
#include <gtest/gtest.h>

#include "PowerupsFixture.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace poweruptest {
namespace {

class DeathTest : public PowerupsTest {
protected:
    void Offer() {
        // Accepts every request and counts it, so a test can tell an offer that was really made
        // from a death that merely allows one.
        RunHooks::offerRevive = [this] {
            ++offers;
            return true;
        };
    }
    int offers = 0;
};

TEST_F(DeathTest, TheDeathSettlesByHitKindThenOffersTheRevive) {
    struct Case {
        CriticalHitType hit;
        int framesToTasks;  // frames from the hit to the death's task events
        int waterReports;
    };
    Offer();
    LocalDB::UpdateTutorialStep(21);
    for (const Case c :
         {Case{CriticalHitType::MovingTrain, 1, 0}, Case{CriticalHitType::FallIntoWater, 61, 1},
          Case{CriticalHitType::Train, 31, 0}}) {
        SCOPED_TRACE(engine::EnumName(c.hit));
        ToRunning();
        tasks.clear();
        offers = 0;
        runner->RaiseCriticalHit(c.hit);
        // One frame short of the expected moment, then two frames on, brackets it: after a fall
        // into water there is no task event at frame 60 and exactly one at frame 62.
        Frames(c.framesToTasks - 1);
        EXPECT_EQ(TaskCount(MissionType::TimeDeath), 0);
        Frames(2);
        EXPECT_EQ(TaskCount(MissionType::TimeDeath), 1);
        EXPECT_EQ(TaskCount(MissionType::FallIntoWaterDie), c.waterReports);
        EXPECT_EQ(offers, 0);
        Frames(122);  // the 2 s of rope, then the offer
        EXPECT_EQ(offers, 1);
        EXPECT_TRUE(die->OfferedRevive());
        Frames(600);  // the offer stays open until answered
        EXPECT_EQ(game->CurrentState(), die);
        revive->SendSkipRevive();
        Frames(12);
        EXPECT_EQ(game->CurrentState(), nullptr);
        EXPECT_TRUE(game->IsInTopMenu.Value());
    }
}

// The limit on keys depends on the tutorial step: at step 21 the 50th key ends the offers, at step
// 5 the 16th. Each pair of cases sits on both sides of its limit.
TEST_F(DeathTest, NoOfferFromFiftyKeysOnOrSixteenInTheTutorial) {
    struct Case {
        int tutorialStep, keysUsed;
        bool offered;
    };
    Offer();
    for (const Case c :
         {Case{21, 49, true}, Case{21, 50, false}, Case{5, 15, true}, Case{5, 16, false}}) {
        SCOPED_TRACE(c.keysUsed);
        LocalDB::UpdateTutorialStep(c.tutorialStep);
        RunHooks::reviveKeysUsedInRun = [c] { return c.keysUsed; };
        ToRunning();
        runner->RaiseCriticalHit(CriticalHitType::Train);
        Frames(40);
        // The decision is already readable at frame 40, before the 2 s that precede the offer
        // itself have passed.
        EXPECT_EQ(die->OfferedRevive(), c.offered);
        if (!c.offered) {
            // The train hit settles around frame 31 and the wait adds 180, which makes 211; the 40
            // + 175 = 215 frames stepped here just cover that.
            Frames(175);  // 3 s of wait, then the game over by itself
            EXPECT_TRUE(game->IsInTopMenu.Value());
        }
        game->StartTopMenu();
        Frames(3);
    }
}

TEST_F(DeathTest, ARevivePaidForReturnsToRunningToTheSectionOrAfterTheCheckpoint) {
    std::vector<std::pair<float, float>> emptied;
    RunHooks::layEmptyPieces = [&](float z, float d) { emptied.emplace_back(z, d); };
    RunHooks::nextCheckPoint = [](float z) {
        return std::optional<engine::Vector3>(engine::Vector3(0, 0, z + 700));
    };
    Offer();
    LocalDB::UpdateTutorialStep(21);
    struct Case {
        CriticalHitType hit;
        bool toSection;
        bool movedToCheckpoint;
    };
    int revives = 0, toRunning = 0;
    revive->OnRevive.Add([&] { ++revives; });
    revive->OnSwitchToRunning.Add([&] { ++toRunning; });
    for (const Case c : {Case{CriticalHitType::Train, false, false},
                         Case{CriticalHitType::HitGreatWall, false, true},
                         Case{CriticalHitType::FallIntoWater, false, true},
                         Case{CriticalHitType::Barrier, true, false}}) {
        SCOPED_TRACE(engine::EnumName(c.hit));
        // The case is captured by copy, so the hook does not refer to a loop variable that ends
        // with its iteration.
        RunHooks::reviveSection = [&, c]() -> CharacterState* {
            return c.toSection ? flypack : nullptr;
        };
        ToRunning();
        Frames(60);
        // Cleared only once the run is under way, so that what is recorded from here on belongs to
        // this death and revive.
        emptied.clear();
        revives = toRunning = 0;
        const float z = runner->RunnerTransform().position().z;
        const int before = Game::gamereviveTimes;
        runner->RaiseCriticalHit(c.hit);
        // Long enough for the slow fall into water: about 61 frames to settle plus 120 up to the
        // offer is 181, so the confirmation finds the offer open.
        Frames(200);
        revive->SendRevive();
        revive->SendRevive();  // a second confirmation revives once
        Frames(70);
        EXPECT_EQ(Game::gamereviveTimes, before + 1);
        EXPECT_EQ(revives, 1);
        EXPECT_EQ(game->CurrentState(), c.toSection ? static_cast<CharacterState*>(flypack)
                                                    : static_cast<CharacterState*>(running));
        EXPECT_EQ(toRunning, c.toSection ? 0 : 1);
        EXPECT_FALSE(game->isDead);
        EXPECT_FALSE(GameStats::Instance().pausePowerups);
        // The stretch emptied starts behind the runner: the obstacle that killed goes too.
        ASSERT_EQ(emptied.size(), 1u);
        EXPECT_LT(emptied[0].first, z);
        const float end = emptied[0].first + emptied[0].second;
        // Measured from where the runner was hit: the emptied stretch must reach beyond z + 200,
        // or beyond z + 900 when the runner is moved to the checkpoint 700 ahead.
        EXPECT_GT(end, z + (c.movedToCheckpoint ? 700 : 0) + 200);
        const float at = runner->RunnerTransform().position().z;
        // The bounds allow for the distance run after the hit and the revive, so they tell the two
        // places apart without fixing an exact position.
        if (c.movedToCheckpoint)
            EXPECT_GT(at, z + 690);
        else
            EXPECT_LT(at, z + 400);
        game->StartTopMenu();
        Frames(3);
    }
}

TEST_F(DeathTest, ADeclinedReviveEndsTheRunOnce) {
    Offer();
    LocalDB::UpdateTutorialStep(21);
    int ends = 0;
    game->OnGameOver.Add([&](GameStats&) { ++ends; });
    ToRunning();
    const int runs = PlayerInfo::Instance().numberOfRuns();
    runner->RaiseCriticalHit(CriticalHitType::Train);
    Frames(200);
    revive->SendSkipRevive();
    Frames(20);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(PlayerInfo::Instance().numberOfRuns(), runs + 1);
    EXPECT_TRUE(game->IsInTopMenu.Value());
    // The run has been settled and the state is null; a late confirmation must not bring the
    // runner back.
    revive->SendRevive();  // too late: nothing to revive
    Frames(30);
    EXPECT_EQ(game->CurrentState(), nullptr);
}

TEST_F(DeathTest, TheClearedStretchFollowsTheSpeedAndTheCheckpointWaitItsDistance) {
    struct Clear {
        float normalizedSpeed, length;
        bool logged;
    };
    // The length is 250 times the normalized speed, so 1.5 gives 375. Zero or a negative speed
    // falls back to 250 and leaves a log line.
    for (const Clear c : {Clear{1, 250, false}, Clear{1.5f, 375, false}, Clear{0, 250, true},
                          Clear{-1, 250, true}}) {
        log.lines.clear();
        EXPECT_FLOAT_EQ(revive->ClearDistance(c.normalizedSpeed), c.length) << c.normalizedSpeed;
        EXPECT_EQ(log.lines.empty(), !c.logged) << c.normalizedSpeed;
    }
    struct Wait {
        float ahead, seconds;
    };
    // The delay goes in steps: 1000 ahead still gets the middle value and only a longer distance
    // the 0.8 s, while 600 already gets the shortest.
    for (const Wait w : {Wait{1200, 0.8f}, Wait{1000, 0.15f}, Wait{700, 0.15f}, Wait{600, 0.02f},
                         Wait{300, 0.02f}})
        EXPECT_FLOAT_EQ(Revive::CheckpointDelay(w.ahead), w.seconds) << w.ahead;
}

// Back on the track the runner is thrown up into a short jump, except out of the water.
TEST_F(DeathTest, ARevivedRunnerJumpsExceptAfterAFallIntoWater) {
    Offer();
    LocalDB::UpdateTutorialStep(21);
    for (const CriticalHitType hit : {CriticalHitType::Barrier, CriticalHitType::FallIntoWater}) {
        SCOPED_TRACE(engine::EnumName(hit));
        ToRunning();
        runner->RaiseCriticalHit(hit);
        Frames(200);
        revive->SendRevive();
        Frames(16);  // the revive effect's wait, the switch and one frame more
        ASSERT_EQ(game->CurrentState(), running);
        Frames(6);
        EXPECT_EQ(runner->IsGrounded(), hit == CriticalHitType::FallIntoWater);
        game->StartTopMenu();
        Frames(3);
    }
}

// The first game over after the tutorial reports the first run's length once.
TEST_F(DeathTest, TheNewPlayersMarkMovesOnAtTheFirstGameOverOnly) {
    Self::PlayerPrefsSelfSelf::SetInt("IsNewPlayerStatus", 1);
    // The second run shows that the mark stays at 2 instead of moving on with every game over.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ToRunning();
        runner->RaiseCriticalHit(CriticalHitType::Train);
        Frames(240);  // no offer: the wait, then the game over
        EXPECT_TRUE(game->IsInTopMenu.Value());
        EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("IsNewPlayerStatus", 0), 2);
    }
}

TEST_F(DeathTest, ThePauseMenusGameOverSkipsTheOffer) {
    Offer();
    ToRunning();
    // Set before the hit, this brings the top menu within 60 frames, well short of the 211 or so
    // that a death without an offer takes.
    Game::pause2GameOver = true;
    runner->RaiseCriticalHit(CriticalHitType::Train);
    Frames(60);
    EXPECT_EQ(offers, 0);
    EXPECT_TRUE(game->IsInTopMenu.Value());
}

}  // namespace
}  // namespace poweruptest
