/*
 * Checks what pickups on the track do when touched and how the jet pack's flight runs from
 * take-off to landing. Most tests put the game into running, replace PowerupHooks callbacks with
 * lambdas that record their calls, step frames of 1/60 s and then compare counters, heights and
 * events. Rules that are static functions, such as the flight's length and the boss city's
 * cool-down, are first checked on tables of values and then once through the real flight or
 * pickup. Counters, hooks and the clock are shared state, so baselines are read before a pickup is
 * touched and a replaced clock is put back.
 */
#include <gtest/gtest.h>

#include "PowerupsFixture.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace poweruptest {
namespace {

// Each kind, touched twice in one frame and once more later: one effect.
TEST_F(PowerupsTest, EachPickupGivesItsEffectOnceAndIsGoneAfterwards) {
    ToRunning();
    GameStats& s = GameStats::Instance();
    PlayerInfo& p = PlayerInfo::Instance();
    // The effect is a function and not a number because it must be read after the touch, and again
    // after a later one.
    struct Case {
        const char* kind;
        TrackPickup* pickup;
        std::function<int()> effect;
    };
    // Card bags and gems are totals in the player's profile and may not start at zero, so their
    // effects are measured as differences from these baselines.
    const int bags = LocalDB::GetCardBagCount(CardBagType::CardBag3, true);
    const int gems = p.amountOfKeys();
    // The whole list is built before the first touch, so all the pickups stand on the track
    // together. Their order matters below.
    const std::vector<Case> cases = {
        {"coinMagnet", PlacePickup<CoinMagnetPickup>(), [&] { return s.coinMagnetsPickups(); }},
        {"doubleCoins", PlacePickup<DoubleCoinPickup>(), [&] { return s.doubleCoinsPickups(); }},
        {"doubleScore", PlacePickup<DoubleScoreMultiplierPickup>(),
         [&] { return s.doubleMultiplierPickups(); }},
        {"chest", PlacePickup<ChestPickup>(), [&] { return s.chestPickups(); }},
        {"gem", PlacePickup<GemPickup>(), [&] { return p.amountOfKeys() - gems; }},
        {"cardBag", PlacePickup<CarBagPikckup>(),
         [&] { return LocalDB::GetCardBagCount(CardBagType::CardBag3, true) - bags; }},
        // Last: the super shoes' suction would take the pickups still standing near the runner.
        {"superShoes", PlacePickup<SuperShoesPickup>(), [&] { return s.superShoesPickups(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.pickup->PickupName(), c.kind);
        const int bursts = particles->bursts;
        EXPECT_TRUE(c.pickup->canPickup);
        EXPECT_TRUE(TrackPickup::Touch(c.pickup->gameObject(), particles));
        c.pickup->NotifyPickup(particles);  // a second contact in the same frame
        EXPECT_EQ(c.effect(), 1);
        EXPECT_EQ(particles->bursts, bursts + 1);
        EXPECT_FALSE(c.pickup->canPickup);
        EXPECT_FALSE(c.pickup->Visible());
        Frames(1);
        c.pickup->NotifyPickup(particles);  // a later contact: taken already
        EXPECT_EQ(c.effect(), 1);
        // Double coins is the second pickup taken and lasts through the rest of the loop. The
        // magnet, touched first, is therefore the one case where it is not yet active; reordering
        // the list would break this check.
        EXPECT_EQ(PlayerInfo::Instance().hasDoubleCoins(),
                  std::string_view(c.kind) != "coinMagnet");
    }
    EXPECT_TRUE(CoinMagnet::Instance().IsActive);
    EXPECT_TRUE(PlayerInfo::Instance().hasDoubleCoins());
    EXPECT_TRUE(PlayerInfo::Instance().doubleScore());
    EXPECT_TRUE(SuperShoes::Instance().IsActive);
    EXPECT_EQ(game->hitCardBagtype, CardBagType::CardBag3);
    EXPECT_EQ(SoundCount("sfx_game_getpack"), 1);
}

TEST_F(PowerupsTest, AHiddenPickupIsNotTakenAndARecycledOneComesBack) {
    ToRunning();
    auto* magnet = PlacePickup<CoinMagnetPickup>();
    // Deactivating hides the pickup without marking it as taken, so the contact that follows must
    // count nothing while a later activation makes it available again.
    magnet->OnDeactivate();
    magnet->NotifyPickup(particles);
    EXPECT_EQ(GameStats::Instance().coinMagnetsPickups(), 0);
    magnet->OnActivate();  // the piece is laid again
    Frames(1);
    magnet->NotifyPickup(particles);
    EXPECT_EQ(GameStats::Instance().coinMagnetsPickups(), 1);
}

// The jet pack picked up on the track: take-off, flight over its track, landing in Running.
TEST_F(PowerupsTest, TheJetPackLaysItsTrackFliesAndLandsBackInRunning) {
    std::vector<std::pair<float, float>> laid;
    // Reports the whole requested distance as laid, so the flight gets its full planned length.
    PowerupHooks::layJetpackPieces = [&](float z, float d) {
        laid.emplace_back(z, d);
        return d;
    };
    int coinsSpawned = 0, coinsReleased = 0;
    PowerupHooks::spawnAirCoins = [&](float, float, float) { ++coinsSpawned; };
    PowerupHooks::releaseAirCoins = [&] { ++coinsReleased; };
    std::vector<std::string> events;
    flypack->OnStart.Add([&] { events.emplace_back("start"); });
    flypack->OnFlyAheadEnd.Add([&] { events.emplace_back("ahead-end"); });
    flypack->OnFlyEndToLanding.Add([&] { events.emplace_back("to-landing"); });
    flypack->OnStop.Add([&] { events.emplace_back("stop"); });
    ToRunning();
    const float z0 = runner->RunnerTransform().position().z;
    auto* pickup = PlacePickup<FlypackPickup>();
    pickup->NotifyPickup(particles);
    EXPECT_EQ(GameStats::Instance().flypackPickups(), 1);
    EXPECT_TRUE(game->IsInFlypackMode());
    Frames(1);
    // The entry is read by index below, so the test stops here if the track was not laid exactly
    // once.
    ASSERT_EQ(laid.size(), 1u);
    EXPECT_NEAR(laid[0].first, z0, 5);
    const float speed = game->currentLevelSpeed * flypack->speedup;
    EXPECT_NEAR(game->currentSpeed, speed, 0.5f);
    EXPECT_NEAR(laid[0].second, speed * (1.5f + 10 + 3), 5);  // take-off + timer + fly-down
    EXPECT_EQ(coinsSpawned, 1);
    // 90 frames are the 1.5 s of the take-off, after which the runner must be at flying height.
    Frames(90);  // the take-off is over
    EXPECT_NEAR(runner->RunnerTransform().position().y, flypack->flyHeight, 0.5f);
    const float secondsLeft = flypack->extendedFlyDuration;
    // Runs through the rest of the flight, with ten extra frames so that rounding cannot leave the
    // landing unfinished.
    Frames(static_cast<int>(secondsLeft * 60) + 10);
    EXPECT_EQ(game->CurrentState(), running);
    EXPECT_FALSE(flypack->isActive);
    EXPECT_EQ(runner->RunnerTransform().position().y, 0);
    EXPECT_EQ(coinsReleased, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "ahead-end", "to-landing", "stop"}));
    // The landing has to come near the end of the laid track, no more than 200 units short of it.
    EXPECT_GT(runner->RunnerTransform().position().z, z0 + laid[0].second - 200);
}

// Inside a covered zone the take-off breaks the ceiling once, at its first step above the
// ceiling's height; outside one nothing breaks.
TEST_F(PowerupsTest, ATakeOffUnderACeilingBreaksItOnceAboveItsHeight) {
    for (const bool covered : {true, false}) {
        SCOPED_TRACE(covered ? "covered" : "open");
        std::vector<float> heightsAtBreak;
        PowerupHooks::breakCeiling = [&] {
            heightsAtBreak.push_back(runner->RunnerTransform().position().y);
        };
        // Each pass starts a new run with its own list of heights. The open pass shows that
        // climbing through the same height breaks nothing by itself.
        ToRunning();
        runner->insideVantor = covered;
        game->StartFlypack();
        float lastBelow = 0;
        // Stops at the first break, or after two seconds when none comes, as in the open case.
        for (int i = 0; i < 120 && heightsAtBreak.empty(); ++i) {
            if (runner->RunnerTransform().position().y <= flypack->hitCeilingZPosition)
                lastBelow = runner->RunnerTransform().position().y;
            Frames(1);
        }
        // Another second of flight gives a second break the chance to show up in the list.
        Frames(60);
        EXPECT_FALSE(runner->insideVantor);
        if (covered) {
            ASSERT_EQ(heightsAtBreak.size(), 1u);
            EXPECT_GT(heightsAtBreak[0], flypack->hitCeilingZPosition);
            EXPECT_LE(lastBelow, flypack->hitCeilingZPosition);
        } else {
            EXPECT_TRUE(heightsAtBreak.empty());
        }
        game->StartTopMenu();
        Frames(3);
    }
}

TEST_F(PowerupsTest, AFlightsTraitBonusIsPaidOnANormalLandingAsOnAFall) {
    PowerupHooks::layJetpackPieces = [](float, float) { return 500.0f; };  // a short flight
    for (const bool fall : {false, true}) {
        SCOPED_TRACE(fall ? "fall" : "landing");
        ToRunning();
        game->selectRunCharacterTriatSkill.emplace();
        // A trait value of 0.5 pays half of what the flight gathered: 9 coins give 4.5, paid as 4,
        // and 30 points give 15. The score check is a lower bound because running adds points as
        // well.
        game->selectRunCharacterTriatSkill->characterTraitSkill.traitValue = 0.5f;
        GameStats& s = GameStats::Instance();
        const int coins = s.coins(), score = s.score();
        game->StartFlypack();
        Frames(2);
        s.CoinsGetFlyActive = 9;
        s.ScoresGetFlyActive = 30;
        // A fall ends the flight directly, while the other pass lets it run out and land. Both
        // must pay the bonus and clear the flight's coins, so that they are not paid twice.
        if (fall)
            flypack->EndFly();
        else
            Frames(600);
        EXPECT_EQ(game->CurrentState(), running);
        EXPECT_EQ(s.coins(), coins + 4);
        EXPECT_GE(s.score(), score + 15);
        EXPECT_EQ(s.CoinsGetFlyActive, 0);
        game->StartTopMenu();
        Frames(3);
    }
}

TEST_F(PowerupsTest, AFlightWithNoLengthLastsTheShortestFlight) {
    struct Case {
        float distance, speed;
    };
    // None of these gives a usable length: the first has no speed to divide by, the second a
    // negative distance, and 100 / 220 is about 0.45 s, less than the 1.5 s of take-off. Each
    // falls back to the shortest flight and logs a line.
    for (const Case c : {Case{1000, 0}, Case{-300, 220}, Case{100, 220}}) {
        SCOPED_TRACE(c.distance);
        log.lines.clear();
        EXPECT_FLOAT_EQ(Flypack::FlightSeconds(c.distance, c.speed, 1.5f),
                        Flypack::kMinFlyDuration);
        EXPECT_FALSE(log.lines.empty());
    }
    // An ordinary flight is distance over speed less the take-off: 2200 / 220 - 1.5 = 8.5 s.
    EXPECT_FLOAT_EQ(Flypack::FlightSeconds(2200, 220, 1.5f), 8.5f);
    // Track laid behind the runner: the flight still ends, on its shortest length.
    PowerupHooks::layJetpackPieces = [](float, float) { return -100.0f; };
    ToRunning();
    game->StartFlypack();
    Frames(2);
    EXPECT_FLOAT_EQ(flypack->extendedFlyDuration, Flypack::kMinFlyDuration);
    Frames(150);
    EXPECT_EQ(game->CurrentState(), running);
}

TEST_F(PowerupsTest, AHeadstartFliesWithoutCoinsAndIsNoPickedUpPowerUp) {
    int coinsSpawned = 0;
    PowerupHooks::spawnAirCoins = [&](float, float, float) { ++coinsSpawned; };
    ToRunning();
    game->Megaheadstart();
    Frames(2);
    EXPECT_TRUE(game->IsInFlypackMode());
    EXPECT_TRUE(flypack->headStart);
    // A head start flies at its own fixed speed, not at the level speed times the jet pack's
    // speedup.
    EXPECT_FLOAT_EQ(game->currentSpeed, 300);
    EXPECT_EQ(coinsSpawned, 0);
    EXPECT_EQ(GameStats::Instance().pickedUpPowerups(), 0);
    EXPECT_EQ(GameStats::Instance().flypackPickups(), 0);
}

TEST_F(PowerupsTest, TheBossCityIsSkippedOnlyDuringItsCoolDownInTheFirstRuns) {
    using std::chrono::hours;
    const engine::SystemTimePoint last(std::chrono::seconds(1'800'000'000));
    struct Cooling {
        engine::SystemTimePoint now;
        int interval;
        bool cooling;
    };
    // The time passed is compared as a whole duration, and exactly three hours already ends a
    // three-hour cool-down. A clock set back to before the last entry still counts as cooling
    // down.
    for (const Cooling c : {Cooling{last + hours(1), 3, true}, Cooling{last + hours(3), 3, false},
                            Cooling{last + hours(26), 3, false},  // a day on: not 2 h
                            Cooling{last + hours(26), 48, true},  // hours, not the hour of day
                            Cooling{last - hours(5), 3, true}}) {
        EXPECT_EQ(TransltionPickup::SpaceEntryCoolingDown(c.now, last, c.interval), c.cooling)
            << c.interval;
    }
    struct Blocked {
        int runs;
        bool entered, cooling, blocked;
    };
    // All three conditions must hold, with three runs the last count that blocks. The fourth run
    // is let through even during the cool-down, as is a player who never entered.
    for (const Blocked b : {Blocked{3, true, true, true}, Blocked{4, true, true, false},
                            Blocked{2, false, true, false}, Blocked{2, true, false, false}})
        EXPECT_EQ(TransltionPickup::BossEntryBlocked(b.runs, b.entered, b.cooling), b.blocked)
            << b.runs << b.entered << b.cooling;

    // The pickup itself: skipped while cooling down, taken once the cool-down is over.
    std::vector<int> transitions;
    PowerupHooks::pickupTransition = [&](int t) { transitions.push_back(t); };
    const auto savedInterval = ProfileServices::intervalHoursStartSpace;
    ProfileServices::intervalHoursStartSpace = [] { return 3; };
    engine::ManualWallClock clock(last + hours(1));
    // The engine keeps a pointer to this local clock, so it must be reset before the test returns.
    engine::SetWallClock(&clock);
    ToRunning();
    PlayerInfo::Instance().LastEnterSpaceDate(last);
    Self::PlayerPrefsSelfSelf::SetInt("FirstEnterSpace", 1);
    Self::PlayerPrefsSelfSelf::SetInt("totalruntimes", 2);
    auto* boss = PlacePickup<TransltionPickup>();
    boss->CUR = CityTransitionType::Boss_Enter;
    boss->NotifyPickup(particles);
    EXPECT_TRUE(transitions.empty());
    // A skipped pickup is not used up, so the same object can be taken once the clock has moved
    // past the three hours.
    EXPECT_TRUE(boss->canPickup);
    clock.Set(last + hours(4));
    Frames(1);
    boss->NotifyPickup(particles);
    EXPECT_EQ(transitions, std::vector<int>{1});
    engine::SetWallClock(nullptr);
    ProfileServices::intervalHoursStartSpace = savedInterval;
}

}  // namespace
}  // namespace poweruptest
