#include <gtest/gtest.h>

#include "PowerupsFixture.h"

namespace poweruptest {
namespace {

TEST_F(PowerupsTest, AnAttachmentLivesFromItsStartToItsTimerAndRestartsWithAFreshTimer) {
    ToRunning();
    CharacterAttachmentCollection& c = Attachments();
    CoinMagnet& magnet = CoinMagnet::Instance();
    c.Update();  // no members: nothing
    EXPECT_FALSE(c.IsActive(magnet));
    c.Add(magnet);
    EXPECT_TRUE(c.IsActive(magnet));
    EXPECT_EQ(Timer(PropType::coinmagnet), nullptr);  // creating the routine runs nothing
    Frames(1);
    EXPECT_TRUE(magnet.IsActive);
    ASSERT_NE(Timer(PropType::coinmagnet), nullptr);
    Frames(300);    // 5 of its 10 s
    c.Add(magnet);  // again: a fresh routine and a new full timer
    Frames(1);
    EXPECT_NEAR(Timer(PropType::coinmagnet)->timeLeft, 10, 0.05f);
    Frames(540);  // 9 s after the restart: still on
    EXPECT_TRUE(c.IsActive(magnet));
    Frames(70);
    EXPECT_FALSE(c.IsActive(magnet));
    EXPECT_FALSE(magnet.IsActive);
    EXPECT_EQ(SoundCount("bmx_magnet_on"), 2);
    EXPECT_EQ(SoundCount("bmx_magnet_off"), 1);  // one ending, as its time ran out
}

// The collection through a run's events: which members run and which ending sound plays.
TEST_F(PowerupsTest, TheCollectionFollowsTheRunsEvents) {
    struct Case {
        const char* what;
        std::function<void(Game&, RunnerStandIn&)> event;
        bool doubleCoinsRun, doubleScoreRuns, powerDownSound;
    };
    const std::vector<Case> cases = {
        {"start", [](Game&, RunnerStandIn&) {}, true, true, false},
        {"a pause of the game", [](Game& g, RunnerStandIn&) { g.TriggerPause(true); }, true, true,
         false},
        {"a flight pauses double coins, double score runs on",
         [](Game& g, RunnerStandIn&) { g.StartFlypack(); }, true, true, false},
        {"a crash stops nothing until the run ends",
         [](Game&, RunnerStandIn& r) { r.RaiseCriticalHit(CriticalHitType::Train); }, true, true,
         false},
        {"a new run stops all", [](Game& g, RunnerStandIn&) { g.StartGame(); }, false, false,
         false},
        {"the menu stops all", [](Game& g, RunnerStandIn&) { g.StartTopMenu(); }, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToRunning();
        sounds.clear();
        Attachments().Add(DoubleCoins::Instance());
        Attachments().Add(DoubleScoreMultiplier::Instance());
        Frames(1);
        ASSERT_TRUE(PlayerInfo::Instance().hasDoubleCoins());
        c.event(*game, *runner);
        Frames(3);
        EXPECT_EQ(Attachments().IsActive(DoubleCoins::Instance()), c.doubleCoinsRun);
        EXPECT_EQ(PlayerInfo::Instance().hasDoubleCoins(), c.doubleCoinsRun);
        EXPECT_EQ(Attachments().IsActive(DoubleScoreMultiplier::Instance()), c.doubleScoreRuns);
        EXPECT_EQ(PlayerInfo::Instance().doubleScore(), c.doubleScoreRuns);
        EXPECT_EQ(SoundCount("vemra_Hr_powerDown") > 0, c.powerDownSound);
        game->TriggerPause(false);
        game->StartTopMenu();
        Frames(3);
        EXPECT_TRUE(Attachments().Members().empty());
    }
}

TEST_F(PowerupsTest, DoubleCoinsEndOnTheirTimerAcrossAPauseARevivalAndAFlight) {
    RunHooks::offerRevive = [] { return true; };
    ToRunning();
    Attachments().Add(DoubleCoins::Instance());
    Frames(1);
    // A pause: the timer stands still with the game.
    game->TriggerPause(true);
    Frames(600);
    EXPECT_TRUE(PlayerInfo::Instance().hasDoubleCoins());
    game->TriggerPause(false);
    Frames(240);  // the resume ramp, then 2 s or so of play
    // A death and a revive: the timer stands still while dead.
    runner->RaiseCriticalHit(CriticalHitType::Train);
    Frames(300);
    const float left = Timer(PropType::doubleCoins)->timeLeft;
    game->Revive();
    EXPECT_GT(left, 2);
    // A flight pauses the double coins but their timer runs on: they end on time in the air.
    game->StartFlypack();
    const int framesLeft = static_cast<int>(left * 60);
    Frames(framesLeft - 5);
    EXPECT_TRUE(PlayerInfo::Instance().hasDoubleCoins());
    EXPECT_TRUE(game->IsInFlypackMode());
    Frames(10);
    EXPECT_TRUE(game->IsInFlypackMode());  // the flight lasts longer
    EXPECT_FALSE(PlayerInfo::Instance().hasDoubleCoins());
    EXPECT_FALSE(Attachments().IsActive(DoubleCoins::Instance()));
    EXPECT_EQ(SoundCount("vemra_Hr_powerDown"), 1);
}

// Every timed power-up, through a pause, a death with a revive and a flight: it runs exactly
// while its timer does (ending at most one frame after the timer ran out), and nothing of it
// reaches the next run.
TEST_F(PowerupsTest, EveryPowerUpRunsExactlyAsLongAsItsTimer) {
    RunHooks::offerRevive = [] { return true; };
    struct Case {
        ICharacterAttachment* attachment;
        PropType kind;
        std::function<bool()> effectOn;
    };
    const std::vector<Case> cases = {
        {&CoinMagnet::Instance(), PropType::coinmagnet,
         [] { return CoinMagnet::Instance().IsActive; }},
        {&DoubleCoins::Instance(), PropType::doubleCoins,
         [] { return PlayerInfo::Instance().hasDoubleCoins(); }},
        {&DoubleScoreMultiplier::Instance(), PropType::doubleMultiplier,
         [] { return PlayerInfo::Instance().doubleScore(); }},
        {&SuperShoes::Instance(), PropType::supershoes,
         [] { return SuperShoes::Instance().IsActive; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attachment->Name());
        ToRunning();
        Attachments().Add(*c.attachment);
        Frames(60);
        game->TriggerPause(true);
        Frames(120);
        game->TriggerPause(false);
        Frames(30);
        runner->RaiseCriticalHit(CriticalHitType::Train);
        Frames(200);
        game->Revive();
        Frames(30);
        game->StartFlypack();
        int framesAfterTimer = 0, framesRun = 0;
        for (int i = 0; i < 3000 && Attachments().IsActive(*c.attachment); ++i, ++framesRun) {
            if (Timer(c.kind) == nullptr) ++framesAfterTimer;
            EXPECT_TRUE(c.effectOn());
            Frames(1);
        }
        EXPECT_FALSE(Attachments().IsActive(*c.attachment));
        EXPECT_FALSE(c.effectOn());
        EXPECT_LE(framesAfterTimer, 1);
        EXPECT_GT(framesRun, 120);  // seconds of its timer were left after the revive
        // A second pickup runs in the next run, and the run after that starts without it.
        Attachments().Add(*c.attachment);
        Frames(1);
        EXPECT_TRUE(c.effectOn());
        game->StartGame();
        Frames(3);
        EXPECT_FALSE(Attachments().IsActive(*c.attachment));
        EXPECT_FALSE(c.effectOn());
        EXPECT_EQ(Timer(c.kind), nullptr);
        game->StartTopMenu();
        Frames(3);
    }
}

// Taken in the frame a flight starts, after an earlier pickup of the same kind ended: the old
// timer does not make the new one look run out, so it waits for the flight's end to start.
TEST_F(PowerupsTest, APowerUpTakenAsAFlightStartsWaitsForItsEnd) {
    ToRunning();
    Attachments().Add(DoubleCoins::Instance());
    Frames(660);  // the whole 10 s timer
    ASSERT_FALSE(Attachments().IsActive(DoubleCoins::Instance()));
    Attachments().Add(DoubleCoins::Instance());
    game->StartFlypack();
    Frames(5);
    EXPECT_TRUE(DoubleCoins::Instance().Paused());
    EXPECT_FALSE(PlayerInfo::Instance().hasDoubleCoins());
    EXPECT_EQ(Timer(PropType::doubleCoins), nullptr);
    EXPECT_TRUE(Attachments().IsActive(DoubleCoins::Instance()));
}

TEST_F(PowerupsTest, APowerUpThatEndedPausedStartsAgainAtItsNextPickup) {
    ToRunning();
    Attachments().Add(DoubleCoins::Instance());
    game->StartFlypack();  // pauses the double coins
    Frames(5);
    ASSERT_TRUE(DoubleCoins::Instance().Paused());
    game->StartTopMenu();  // the run ends during the flight
    Frames(3);
    EXPECT_FALSE(PlayerInfo::Instance().hasDoubleCoins());
    ToRunning();
    Attachments().Add(DoubleCoins::Instance());
    Frames(1);
    EXPECT_TRUE(PlayerInfo::Instance().hasDoubleCoins());
    EXPECT_NE(Timer(PropType::doubleCoins), nullptr);
}

TEST_F(PowerupsTest, SuperShoesStandStillInAFlightAndGoOnWithTheTimeTheyHad) {
    ToRunning();
    Attachments().Add(SuperShoes::Instance());
    Frames(60);
    const float before = Timer(PropType::supershoes)->timeLeft;
    game->StartFlypack();
    Frames(120);
    EXPECT_TRUE(game->IsInFlypackMode());
    EXPECT_FLOAT_EQ(Timer(PropType::supershoes)->timeLeft, before);
    EXPECT_TRUE(SuperShoes::Instance().IsActive);
    EXPECT_TRUE(SuperShoes::Instance().Paused());
}

TEST_F(PowerupsTest, StoppedPowerUpsPayTheirTraitBonusWithoutThePowerDownSound) {
    ToRunning();
    game->selectRunCharacterTriatSkill.emplace();
    game->selectRunCharacterTriatSkill->characterTraitSkill.traitValue = 0.5f;
    Attachments().Add(SuperShoes::Instance());
    Attachments().Add(CoinMagnet::Instance());
    Frames(1);
    GameStats& s = GameStats::Instance();
    const int coins = s.coins();
    s.CoinsGetSuperShoesActive = 7;
    s.CoinsGetMagnetActive = 3;
    int stops = 0;
    // The shoes outlive the test: the handler that counts on this test's stack leaves with it.
    const auto token = SuperShoes::Instance().SuperShoesOnStop.Add([&] { ++stops; });
    game->StopAllAttachment();
    SuperShoes::Instance().SuperShoesOnStop.Remove(token);
    EXPECT_EQ(s.coins(), coins + 3 + 1);  // 7 x 0.5 and 3 x 0.5, truncated
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(SoundCount("vemra_Hr_powerDown"), 0);
    EXPECT_EQ(SoundCount("bmx_magnet_off"), 0);
    EXPECT_TRUE(Attachments().Members().empty());
}

// Worn shoes whose suction takes another pair (or a magnet) start that power-up afresh once the
// step that took it is over: the running routine is never replaced from inside itself.
TEST_F(PowerupsTest, ThePowerUpsSuctionTakingItsOwnPickupStartsItAfreshAfterTheStep) {
    struct Case {
        const char* name;
        bool sameKind;
    };
    ToRunning();
    for (const Case& c : {Case{"shoes take shoes", true}, Case{"shoes take a magnet", false}}) {
        SCOPED_TRACE(c.name);
        Attachments().Add(SuperShoes::Instance());
        Frames(60);
        const float worn = Timer(PropType::supershoes)->timeLeft;
        TrackPickup* p = c.sameKind ? static_cast<TrackPickup*>(PlacePickup<SuperShoesPickup>("shoes"))
                                    : PlacePickup<CoinMagnetPickup>("magnet");
        p->transform().SetPosition(runner->RunnerTransform().position() +
                                   engine::Vector3(0, 6, 40));
        Frames(2);
        EXPECT_FALSE(p->canPickup) << "taken by the suction";
        EXPECT_TRUE(SuperShoes::Instance().IsActive);
        const ActiveProp* shoes = Timer(PropType::supershoes);
        ASSERT_NE(shoes, nullptr);
        if (c.sameKind)
            EXPECT_GT(shoes->timeLeft, worn) << "a fresh timer";
        else
            EXPECT_TRUE(CoinMagnet::Instance().IsActive);
        Frames(60 * 40);  // both run out in the end
        EXPECT_FALSE(SuperShoes::Instance().IsActive);
        EXPECT_FALSE(CoinMagnet::Instance().IsActive);
        engine::Destroy(&p->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace poweruptest
