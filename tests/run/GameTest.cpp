// The run controller: start-up to the menu stage, the run's lifecycle, every state switch it
// makes, pause and the resume ramp, hits and stumbles, the game over and a new run.
#include <gtest/gtest.h>

#include <stdexcept>

#include "RunFixture.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace runtest {
namespace {

// No state may be left half-entered: the stored routine always belongs to the current state.
void ExpectWhole(Game* game) {
    // With no state both pointers are null and compare equal, so the second check is what catches
    // a routine left running without a state, or a state left without its routine.
    EXPECT_EQ(game->CurrentState(), game->ThreadState());
    EXPECT_EQ(game->CurrentState() != nullptr, game->HasThread());
}

// Reads the stored counter straight from the preference store; a key that was never written reads
// as 0, so a fresh store counts as no runs.
int RunCounter() {
    return Self::PlayerPrefsSelfSelf::GetInt("totalruntimes", 0);
}

// Ten frames are about a sixth of a second at 60 frames per second, too early for the menu. ToMenu
// runs sixty more and asserts the menu flag itself, so the later checks rest on a finished
// start-up.
TEST_F(RunTest, StartUpReachesTheMenuStageWithNoState) {
    Frames(10);
    EXPECT_FALSE(game->IsInTopMenu.Value());  // still in the start-up wait
    ToMenu();
    EXPECT_EQ(game->CurrentState(), nullptr);
    EXPECT_FALSE(game->IsInGame.Value());
    EXPECT_TRUE(game->awakeDone);
    ExpectWhole(game);
}

TEST_F(RunTest, EverySwitchOfARunLeavesNoStateHalfEntered) {
    std::vector<CharacterState*> switches;
    // The check runs inside the event, so state and routine must already match when listeners are
    // called, not just once the frame is over.
    game->OnStateChanged.Add([&](CharacterState* s) {
        switches.push_back(s);
        ExpectWhole(game);
    });
    ToRunning();  // menu -> none, intro -> none, end of pan -> running
    ExpectWhole(game);
    runner->RaiseCriticalHit(CriticalHitType::Train);  // -> die
    EXPECT_EQ(game->CurrentState(), die);
    ExpectWhole(game);
    game->Revive();  // -> running
    EXPECT_EQ(game->CurrentState(), running);
    ExpectWhole(game);
    runner->RaiseCriticalHit(CriticalHitType::Barrier);
    Frames(90);  // the dying state hands over to the menu -> none
    EXPECT_EQ(game->CurrentState(), nullptr);
    ExpectWhole(game);
    // With this hook answering true, the same hit that led to the dying state above sends the
    // runner back to a checkpoint instead. The fixture clears the hooks after the test.
    RunHooks::isRunningOnTutorialTrack = [] { return true; };
    game->StartGame();
    Frames(3);
    runner->RaiseCriticalHit(CriticalHitType::Train);  // checkpoint return -> none, then running
    EXPECT_EQ(game->CurrentState(), nullptr);
    ExpectWhole(game);
    Frames(60);
    EXPECT_EQ(game->CurrentState(), running);
    ExpectWhole(game);
    // Counting just the changes of state gives running, die, running, die, none, running, none,
    // running: eight. Switches from none to none may be reported on top, hence a lower bound.
    EXPECT_GE(switches.size(), 8u);
}

TEST_F(RunTest, AFatalHitEndsTheRunThroughTheDyingStateAndGoesBackToTheMenu) {
    int gameOvers = 0, ended = 0;
    game->OnGameOver.Add([&](GameStats&) { ++gameOvers; });
    game->OnGameEnded.Add([&] { ++ended; });
    std::vector<std::string> screens;
    RunHooks::pushScreen = [&](std::string_view s) { screens.emplace_back(s); };
    ToRunning();
    // Read while the run is already under way, so the increase by one checked later has to come
    // from the run's end and not from its start.
    const int runsBefore = PlayerInfo::Instance().numberOfRuns();
    Frames(60);
    runner->RaiseCriticalHit(CriticalHitType::Train);
    // No frame passes between the hit and these checks: the death flag, the switch and both events
    // happen within the hit itself.
    EXPECT_TRUE(game->isDead);
    EXPECT_EQ(game->CurrentState(), die);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(GameStats::Instance().pausePowerups);
    // Sixty frames are one second; the tolerance of 0.05 leaves room for about three frames, such
    // as those ToRunning spends after the start.
    EXPECT_NEAR(GameStats::Instance().duration, 1.0f, 0.05f);
    // No revive offer is hooked up here, so a second and a half is enough for the dying state to
    // hand over to the menu by itself.
    Frames(90);
    EXPECT_EQ(PlayerInfo::Instance().numberOfRuns(), runsBefore + 1);
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back(), "GameoverUI");
    EXPECT_TRUE(game->IsInTopMenu.Value());
    EXPECT_EQ(game->CurrentState(), nullptr);
}

TEST_F(RunTest, HitsAndSwipesWithNoStateAreIgnored) {
    ToMenu();
    runner->RaiseCriticalHit(CriticalHitType::Train);
    EXPECT_FALSE(game->isDead);
    // The same swipe changes the track during a run, as the test of a hit inside the state step
    // relies on; here the runner has to stay on track 1.
    Swipe({-200, 0});
    EXPECT_EQ(runner->TrackIndex(), 1);
}

// The menu is entered three times before the first run and once after it. The counter moves just
// at the two StartGame calls, so it ends at 2.
TEST_F(RunTest, TheRunCounterCountsRunsNotVisitsToTheMenu) {
    ToMenu();
    EXPECT_EQ(RunCounter(), 0);
    game->StartTopMenu();
    Frames(3);
    game->StartTopMenu();
    Frames(3);
    EXPECT_EQ(RunCounter(), 0);
    game->StartGame();
    Frames(3);
    EXPECT_EQ(RunCounter(), 1);
    runner->RaiseCriticalHit(CriticalHitType::Train);
    Frames(90);  // back on the menu
    EXPECT_EQ(RunCounter(), 1);
    game->StartGame();
    Frames(3);
    EXPECT_EQ(RunCounter(), 2);
}

TEST_F(RunTest, EachRunTakesTheTraitOfTheOutfitsUpgradeCountAtItsStart) {
    ToMenu();
    const CharacterType tabbo = CharacterType::Tabbo;
    // The count is written before StartGame because a run reads it at its start; a write after
    // that reaches the next run at the earliest.
    Self::PlayerPrefsSelfSelf::SetInt(LocalDB::CharacterUpgradeNumKey(tabbo, 0), 0);
    game->StartGame();
    Frames(3);
    EXPECT_FALSE(game->selectRunCharacterTriatSkill) << "an outfit never upgraded has no trait";
    runner->RaiseCriticalHit(CriticalHitType::Train);
    Frames(90);

    // Upgraded twice: the run takes the row one below the count, fixed until the next start.
    Self::PlayerPrefsSelfSelf::SetInt(LocalDB::CharacterUpgradeNumKey(tabbo, 0), 2);
    // Level index 1 is the count of 2 less one. A count of 0 has no row below it, which is why the
    // first run had no trait.
    const CharacterTraitSkillUpgradeInfo* expected =
        GlobalData::Instance()->GetCharacterTraitSkillLevelInfo(tabbo, 0, 1);
    ASSERT_NE(expected, nullptr) << "the character data has trait rows";
    game->StartGame();
    Frames(3);
    ASSERT_TRUE(game->selectRunCharacterTriatSkill);
    EXPECT_EQ(game->selectRunCharacterTriatSkill->characterTraitSkill.traitType,
              expected->characterTraitSkill.traitType);
    EXPECT_FLOAT_EQ(game->selectRunCharacterTriatSkill->characterTraitSkill.traitValue,
                    expected->characterTraitSkill.traitValue);
    EXPECT_TRUE(game->RunTraitIs(expected->characterTraitSkill.traitType));
    // A count of 5 would select index 4, so comparing the upgrade price below with the row of
    // index 1 shows whether the running game picked up the change.
    Self::PlayerPrefsSelfSelf::SetInt(LocalDB::CharacterUpgradeNumKey(tabbo, 0), 5);
    Frames(3);
    EXPECT_EQ(game->selectRunCharacterTriatSkill->upgradeCoin, expected->upgradeCoin)
        << "a change during the run waits for the next run";
}

TEST_F(RunTest, ANewRunInheritsNoPauseRampOrStumbleTimer) {
    ToRunning();
    // A stumble death is pending (0.2 s) and the game is paused when the next run starts.
    runner->RaiseStumble("bush");
    // The second stumble comes while the first still lasts, which starts the 0.2 s countdown to
    // death. Pausing right after it keeps that countdown pending when the new run starts.
    runner->RaiseStumble("bush");
    game->TriggerPause(true);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    game->StartNewRun(false);
    // Checked before any frame runs: StartNewRun itself has to lift the pause and restore the
    // scale, without going through the resume ramp.
    EXPECT_FALSE(game->isPaused());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Frames(3);
    EXPECT_EQ(game->CurrentState(), running);
    Frames(30);  // past the old stumble's 0.2 s
    EXPECT_FALSE(game->isDead);
    EXPECT_EQ(game->CurrentState(), running);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Nor a resume ramp that was still under way.
    game->TriggerPause(true);
    game->TriggerPause(false);
    // Half a second at 0.2 per second brings the scale to about 0.1, so the ramp is well short of
    // its end when the next run starts.
    Frames(30);
    EXPECT_LT(engine::Time::timeScale(), 1);
    game->StartNewRun(false);
    Frames(3);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(RunTest, ASecondStumbleWhileStumblingIsFatalAfterAFifthOfASecond) {
    ToRunning();
    runner->RaiseStumble("bush");
    Frames(2);
    EXPECT_FALSE(game->isDead);
    runner->RaiseStumble("bush");  // still stumbling
    // The drop to the minimum speed is immediate; no frame passes between the stumble and this
    // check.
    EXPECT_EQ(game->currentSpeed, game->speed.min);
    // Six frames are 0.1 s, still inside the delay. The ten that follow make about 0.27 s, past
    // the 0.2 s at which the stumble becomes fatal.
    Frames(6);
    EXPECT_FALSE(game->isDead);
    Frames(10);
    EXPECT_TRUE(game->isDead);
    EXPECT_EQ(game->CurrentState(), die);
}

TEST_F(RunTest, AHitDuringTheStateStepDropsTheOldRoutineAfterItsStep) {
    ToRunning();
    // The runner's contacts come while the state moves it: a fatal hit raised from inside the
    // running state's step switches to dying while that routine runs.
    bool once = false;
    runner->events.OnChangeTrack.Add([&](int) {
        // The guard limits the hit to the first track change, so exactly one switch is forced from
        // inside the running state's step.
        if (!once) {
            once = true;
            runner->RaiseCriticalHit(CriticalHitType::Train);
        }
    });
    // Swipe queues the touches and runs four frames, so the track change, and the hit raised by
    // it, happen inside those frames.
    Swipe({-200, 0});
    EXPECT_TRUE(once);
    EXPECT_EQ(game->CurrentState(), die);
    ExpectWhole(game);
    Frames(90);
    EXPECT_EQ(game->CurrentState(), nullptr);
}

TEST_F(RunTest, PauseInARunRampsBackAndEndsAtTheScaleItStartedFrom) {
    ToRunning();
    game->TriggerPause(true);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Frames(10);
    game->TriggerPause(false);
    EXPECT_EQ(engine::Time::timeScale(), 0);  // the frame driver ramps it
    Frames(60);                               // 1 real second: 0.2
    EXPECT_NEAR(engine::Time::timeScale(), 0.2f, 0.01f);
    // Paused again during the ramp: the next resume still ends at 1, not at 0.2.
    game->TriggerPause(true);
    Frames(5);
    game->TriggerPause(false);
    // Five seconds cover the ramp from 0 to 0.8, which takes four, and the jump to the target
    // after it.
    Frames(60 * 5);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(game->ResumeTargetScale(), 1);
}

// The scale found at the pause is 0, and a resume towards it would never move. The target has to
// be 1 in that case.
TEST_F(RunTest, APauseOfAFrozenGameResumesAtFullSpeed) {
    ToRunning();
    engine::Time::SetTimeScale(0);  // frozen by something else
    game->TriggerPause(true);
    game->TriggerPause(false);
    Frames(60 * 5);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(RunTest, TheRampSnapsToTheTargetOncePastFourFifths) {
    ToRunning();
    game->TriggerPause(true);
    game->TriggerPause(false);
    float last = 0;
    // Stays at -1 if the scale never reaches 1, which then fails the final check.
    int snapped = -1;
    for (int i = 0; i < 60 * 5; ++i) {
        Frames(1);
        const float s = engine::Time::timeScale();
        // An exact comparison is right here because the jump assigns the target itself instead of
        // adding up steps. Until then the scale may only rise, and no further than 0.8.
        if (s == 1 && snapped < 0) snapped = i;
        if (snapped < 0) {
            EXPECT_GE(s, last);
            EXPECT_LE(s, 0.8f + 1e-4f);
        }
        last = s;
    }
    // 0.8 divided by 0.2 per second is 4 s, or 240 frames; two frames of slack absorb rounding and
    // the zero-based index.
    EXPECT_NEAR(snapped, 4 * 60, 2);  // 0 -> 0.8 at 0.2 per real second
}

TEST_F(RunTest, ResumingOnTheMenuIsImmediateAndATutorialPauseBlocksTrigger) {
    ToMenu();
    game->TriggerPause(true);
    game->TriggerPause(false);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // A static flag, so it would outlive this game object; the fixture resets it before and after
    // each test.
    Game::InTutorialPause = true;
    game->TriggerPause(true);
    EXPECT_FALSE(game->isPaused());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(RunTest, ThePauseEventReportsEachChange) {
    std::vector<bool> seen;
    game->OnPauseChange.Add([&](bool p) { seen.push_back(p); });
    ToRunning();
    game->TriggerPause(true);
    game->TriggerPause(false);
    // No frame runs after the resume, so its event comes with the call and not at the end of the
    // ramp. Starting the run reports no change.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(RunTest, TheRunLengthEventsFollowTheirBuckets) {
    struct Case {
        float seconds;
        const char* normal;
        const char* newPlayer;
    };
    // The two scales treat a boundary differently. A normal bucket includes its lower end, so 30 s
    // is play_time30_60s, while a new player's bucket includes its upper end, so 30 s is still
    // NewPass_0_30s.
    const Case cases[] = {
        {0, "play_time_0_30s", "NewPass_0_30s"},      {29.9f, "play_time_0_30s", "NewPass_0_30s"},
        {30, "play_time30_60s", "NewPass_0_30s"},     {60, "play_time1_2min", "NewPass_30_60s"},
        {90, "play_time1_2min", "NewPass_60_90s"},    {120, "play_time2_3min", "NewPass_90_120s"},
        {180, "play_time3_5min", "NewPass_120_180s"}, {240, "play_time3_5min", "NewPass_180_240s"},
        {300, "play_time5_6min", "NewPass_240_300s"}, {360, "play_time6_7min", "NewPass_300s_"},
        {420, "play_time7_min", "NewPass_300s_"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game::NormalRunDurationEvent(c.seconds), c.normal) << c.seconds;
        EXPECT_EQ(Game::NewPlayerRunDurationEvent(c.seconds), c.newPlayer) << c.seconds;
    }
}

TEST_F(RunTest, AnExceptionInTheRunsStartEndsItOnceAndBackToTheMenu) {
    ToMenu();
    RunHooks::trackRestart = [] { throw std::runtime_error("broken track"); };
    int offers = 0;
    // Accepting the offer would hold the dying state open, so a wrongly made offer would show up
    // both in the counter and in a game that never returns to the menu.
    RunHooks::offerRevive = [&] {
        ++offers;
        return true;
    };
    const int runsBefore = PlayerInfo::Instance().numberOfRuns();
    game->StartGame();
    bool logged = false;
    for (const auto& [level, text] : log.lines)
        logged |= text == "Game: Intro1 failed: broken track";
    EXPECT_TRUE(logged);
    // The exception does not escape StartGame: it is logged and the run is already in the dying
    // state when the call returns.
    EXPECT_EQ(game->CurrentState(), die);
    Frames(120);
    EXPECT_EQ(offers, 0);  // ended from outside: no revive offer
    EXPECT_EQ(PlayerInfo::Instance().numberOfRuns(), runsBefore + 1);  // completed once
    EXPECT_TRUE(game->IsInTopMenu.Value());
    EXPECT_EQ(game->CurrentState(), nullptr);
    ExpectWhole(game);
}

TEST_F(RunTest, TheDyingStateWaitsOnAReviveOfferUntilRevivedOrDeclined) {
    RunHooks::offerRevive = [] { return true; };
    ToRunning();
    runner->RaiseCriticalHit(CriticalHitType::Train);
    // Three seconds are twice what the dying state needs without an offer, so still being in it
    // shows that it waits.
    Frames(180);
    EXPECT_EQ(game->CurrentState(), die);  // the offer is open
    game->Revive();
    EXPECT_EQ(game->CurrentState(), running);
    EXPECT_FALSE(game->isDead);
    EXPECT_FALSE(GameStats::Instance().pausePowerups);
    runner->RaiseCriticalHit(CriticalHitType::Train);
    Frames(10);
    // SkipRevive returns a routine, so it is handed to StartRoutine to be run by the frames that
    // follow.
    game->StartRoutine(game->SkipRevive());  // the player declines
    Frames(120);
    EXPECT_TRUE(game->IsInTopMenu.Value());
    EXPECT_EQ(game->CurrentState(), nullptr);
}

TEST_F(RunTest, ACardBagInStockOpensInsteadOfTheResults) {
    std::vector<std::string> popups, screens;
    RunHooks::pushPopup = [&](std::string_view s) { popups.emplace_back(s); };
    RunHooks::pushScreen = [&](std::string_view s) { screens.emplace_back(s); };
    game->hitCardBagtype = CardBagType::CardBag2;
    LocalDB::UpdateCardBagCount(CardBagType::CardBag2, 5, true);
    game->HandleGameover(false);
    // One more than the five bags stocked above.
    EXPECT_EQ(XGlobal::curCardBagReadyOpenCount, 6);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], "OpenCard");
    // Lowering the stock and clearing the type leaves nothing to open. The second call must also
    // reset the ready type that the first one left behind.
    LocalDB::UpdateCardBagCount(CardBagType::CardBag2, -5, true);
    game->hitCardBagtype = CardBagType::None;
    game->HandleGameover(false);
    EXPECT_EQ(XGlobal::curReadyCardBagType, CardBagType::None);
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back(), "GameoverUI");
}

}  // namespace
}  // namespace runtest
