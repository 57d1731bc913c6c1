// The run statistics: meters, coins and score with and without the multipliers, the power-up
// timers, and the task events each counted event raises.
#include <gtest/gtest.h>

#include "RunFixture.h"

namespace runtest {
namespace {

class GameStatsTest : public RunTest {
protected:
    // The tests compare totals without taking a baseline first, so they rely on every counter and
    // the task list starting at zero when a test begins.
    GameStats& S() { return GameStats::Instance(); }
};

TEST_F(GameStatsTest, TheMeterScoreAddsTheMultiplierPerMeter) {
    ProfileServices::playerScoreBooster = [] { return 3; };
    struct Step {
        float meters;
        int scoreAfter;
        int runMeterAfter;
    };
    // 10, 12, 12, 13 meters: 30, 6, nothing, 3 points and RunMeter 10, 2, nothing, 1.
    const Step steps[] = {{10, 30, 10}, {12, 36, 12}, {12, 36, 12}, {13, 39, 13}};
    // The meters are set as a running total, and CalculateScore pays only for what was added since
    // its last call. Going from 10 to 12 at multiplier 3 adds 2 * 3 = 6 points.
    for (const Step& st : steps) {
        S().meters = st.meters;
        S().CalculateScore();
        EXPECT_EQ(S().score(), st.scoreAfter) << st.meters;
        EXPECT_EQ(TaskTotal(MissionType::RunMeter), st.runMeterAfter) << st.meters;
    }
    // Four steps give three events, because the repeated 12 meters raise none.
    EXPECT_EQ(TaskCount(MissionType::RunMeter), 3);
    EXPECT_EQ(TaskTotal(MissionType::TabboRunMeter), 13);
}

TEST_F(GameStatsTest, FractionalCurvedMetersScoreWithTheirFraction) {
    ProfileServices::playerScoreBooster = [] { return 3; };
    S().meters = 10;
    S().CalculateScore();
    // Drops the events of the first 10 meters, so the totals below belong to the second step
    // alone.
    tasks.clear();
    S().meters = 12.5f;
    S().CalculateScore();
    // The score uses the fraction before it rounds down: 2.5 meters * 3 = 7.5, counted as 7.
    // Cutting the meters to 2 first would give 6. RunMeter does report whole meters only, hence 2.
    EXPECT_EQ(S().score(), 30 + 7);
    EXPECT_EQ(TaskTotal(MissionType::RunMeter), 2);
    EXPECT_EQ(TaskTotal(MissionType::Score), 7);
}

TEST_F(GameStatsTest, TheScoreBoosterAndDoubleScoreRaiseTheMultiplier) {
    ProfileServices::playerScoreBooster = [] { return 2; };
    S().scoreBoosterActivated(true);           // + 5
    PlayerInfo::Instance().doubleScore(true);  // x 2
    S().meters = 1;
    S().CalculateScore();
    // The booster is added before the doubling: (2 + 5) * 2 = 14 for one meter. Doubling first
    // would give 2 * 2 + 5 = 9.
    EXPECT_EQ(S().score(), 14);
    EXPECT_EQ(TaskTotal(MissionType::ScoreWithScorebooster), 14);
    S().AddScoreForPickup(PropType::chest);
    // A chest pays 30 base points times the same multiplier of 14, so 420 on top of the 14 from
    // the meter.
    EXPECT_EQ(S().score(), 14 + 30 * 14);
}

TEST_F(GameStatsTest, CoinsReportEarnCoinTwiceAsMuchWithDoubleCoins) {
    S().coins(S().coins() + 1);
    EXPECT_EQ(TaskTotal(MissionType::EarnCoin), 1);
    EXPECT_EQ(TaskTotal(MissionType::EarnCoinTask), 1);
    PlayerInfo::Instance().hasDoubleCoins(true);
    S().coins(S().coins() + 1);
    // The first coin reported 1 and this one reports 2, so the running total is 3.
    EXPECT_EQ(TaskTotal(MissionType::EarnCoin), 3);
    EXPECT_EQ(TaskTotal(MissionType::EarnCoinTask), 3);
    // Each coin wipes the no-coins progress.
    EXPECT_EQ(TaskTotal(MissionType::NoCoinsWithoutScore), -999999 * 2);
    // The expectation is built from rawMultiplier instead of a fixed number, so it follows the
    // profile's multiplier.
    EXPECT_EQ(S().CoinToScoreConversion(10), 10 * PlayerInfo::Instance().rawMultiplier() * 2);
}

TEST_F(GameStatsTest, EachCountedEventReportsItsTaskEventsOnce) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without a capture, so the statistics come in
        // as a parameter.
        void (*count)(GameStats&);
        std::vector<MissionType> events;
    };
    const Case cases[] = {
        {"jumps", [](GameStats& s) { s.jumps(s.jumps() + 1); }, {MissionType::Jump}},
        {"rolls", [](GameStats& s) { s.rolls(s.rolls() + 1); }, {MissionType::Roll}},
        {"rollsLeftTrack", [](GameStats& s) { s.rollsLeftTrack(1); }, {MissionType::RollLeft}},
        {"jumpsOverTrains", [](GameStats& s) { s.jumpsOverTrains(1); }, {MissionType::JumpTrain}},
        {"dodgeBarrier",
         [](GameStats& s) { s.dodgeBarrier(1); },
         {MissionType::RollUnderBarriers, MissionType::DodgeBarriers}},
        {"jumpBarrier",
         [](GameStats& s) { s.jumpBarrier(1); },
         {MissionType::JumpBarriers, MissionType::DodgeBarriers}},
        {"trainHit", [](GameStats& s) { s.trainHit(1); }, {MissionType::CrashTrains}},
        {"movingTrainHit",
         [](GameStats& s) { s.movingTrainHit(1); },
         {MissionType::DieToTrain, MissionType::CrashTrains}},
        {"coinsInAir",
         [](GameStats& s) { s.coinsInAir(1); },
         {MissionType::EarnCoinWithoutTouchingGround}},
        {"coinMagnetsPickups",
         [](GameStats& s) { s.coinMagnetsPickups(1); },
         {MissionType::OneOfEachPowerup, MissionType::Magnets, MissionType::MagnetSecond}},
        {"powerJumperPickups",
         [](GameStats& s) { s.powerJumperPickups(1); },
         {MissionType::PickUpPowerJumpers, MissionType::PickUpPowerJumpersSingleRun}},
        {"saveMeSymbolPickup",
         [](GameStats& s) { s.saveMeSymbolPickup(1); },
         {MissionType::PickupKeys}},
        {"jumpHighBarrier", [](GameStats& s) { s.jumpHighBarrier(1); }, {}},
    };
    for (const Case& c : cases) {
        // Only the task list is cleared between rows. The statistics keep their values, which
        // works because each row writes a different counter.
        tasks.clear();
        c.count(S());
        // Only positive amounts are kept. A negative amount wipes progress, as in the coin test,
        // and is no counted event. The vectors are compared whole, so order and duplicates matter
        // too.
        std::vector<MissionType> counted;
        for (const auto& [t, v] : tasks)
            if (v > 0) counted.push_back(t);
        EXPECT_EQ(counted, c.events) << c.name;
    }
    tasks.clear();
    S().Reset();  // zero writes report nothing
    // Wipes with a negative amount are allowed here; a zero or positive amount fails. An empty
    // list passes as well.
    for (const auto& [t, v] : tasks)
        EXPECT_LT(v, 0) << engine::EnumName(t);
}

TEST_F(GameStatsTest, ThePowerupTimersRunDownAndTheBoardCoolsDown) {
    auto& p = S().RegisterPowerup(PropType::coinmagnet);
    // Copied to a local because the calls below replace the record and run its time down.
    const float duration = p.timeLeft;
    EXPECT_GT(duration, 0);
    S().RegisterPowerup(PropType::coinmagnet);  // replaces the listed record
    EXPECT_EQ(S().GetActivePowerups().size(), 1u);
    S().RegisterPowerup(PropType::headstart);  // 0 s: gone at the next step
    S().UpdatePowerupTimes(0.1f);
    EXPECT_EQ(S().GetActivePowerups().size(), 1u);
    S().pausePowerups = true;
    // A long step while paused must take no time off the magnet.
    S().UpdatePowerupTimes(100);
    EXPECT_EQ(S().GetActivePowerups().size(), 1u);
    S().pausePowerups = false;
    // 0.1 s has already run off the magnet, so a step of its full duration takes it past zero.
    S().UpdatePowerupTimes(duration);
    EXPECT_TRUE(S().GetActivePowerups().empty());
    std::vector<float> rates;
    S().OnHelmetInCooling.Add([&](float r) { rates.push_back(r); });
    S().RegisterPowerup(PropType::helmet);
    S().RemoveHoverHelmPowerup();
    // Twelve steps of 0.5 s make 6 s, just past the 5.5 s of cooling that removing the helmet
    // starts.
    for (int i = 0; i < 12; ++i)
        S().UpdatePowerupTimes(0.5f);
    ASSERT_FALSE(rates.empty());
    // The rate is the share of cooling still left: after the first step 1 - 0.5 / 5.5, about
    // 0.909.
    EXPECT_NEAR(rates.front(), 1 - 0.5f / 5.5f, 1e-4f);
    // Strictly falling, so a rate reported twice fails too.
    for (size_t i = 1; i < rates.size(); ++i)
        EXPECT_LT(rates[i], rates[i - 1]);
    EXPECT_TRUE(S().GetActivePowerups().empty());  // dropped after 5.5 s
}

TEST_F(GameStatsTest, TheRunnerEventsAreCountedOnceEvenWithTwoListeners) {
    // A second statistics listener on the runner would count every event twice.
    runner->gameObject().AddComponent<CharacterStats>();
    Frames(2);
    runner->events.OnJump.Invoke();
    EXPECT_EQ(S().jumps(), 1);
    EXPECT_EQ(TaskCount(MissionType::Jump), 1);
    runner->events.OnRoll.Invoke();
    EXPECT_EQ(S().rolls(), 1);
    // The roll counts in the overall total and also in the total of the track the runner is on,
    // here the center.
    EXPECT_EQ(S().rollsCenterTrack(), 1);
    EXPECT_EQ(TaskCount(MissionType::RollCenter), 1);
    runner->events.OnChangeIsCharacterOnGround.Invoke(&runner->transform());
    // Checks only that a single event is raised, not its amount.
    EXPECT_EQ(TaskCount(MissionType::EarnCoinWithoutTouchingGround), 1);
}

TEST_F(GameStatsTest, StumblesReportByTheColliderHit) {
    Frames(2);
    struct Case {
        const char* collider;
        std::vector<MissionType> events;
    };
    // A name without an entry of its own falls through to BumpTrain and Dizzy, as the empty name
    // does. "collider" stays silent, yet "collider stumble" is reported, so a partial match is not
    // enough.
    const Case cases[] = {
        {"lightSignal", {MissionType::BumpLightSignal, MissionType::Dizzy}},
        {"bush", {MissionType::BumpBush}},
        {"powerbox", {MissionType::BumpBush}},
        {"side", {}},
        {"collider", {}},
        {"collider stumble", {MissionType::BumpTrain, MissionType::Dizzy}},
        {"blocker_roll", {MissionType::BumpBarrier, MissionType::Dizzy}},
        {"Bush", {MissionType::BumpTrain, MissionType::Dizzy}},  // exact case only
        {"", {MissionType::BumpTrain, MissionType::Dizzy}},
    };
    for (const Case& c : cases) {
        tasks.clear();
        // The three hit arguments stay the same for all rows, so only the collider name can change
        // the result.
        runner->events.OnStumble.Invoke(StumbleType::Normal, StumbleHorizontalHit::Center,
                                        StumbleVerticalHit::Middle, c.collider);
        // Unlike the counted events test, this keeps events of any amount, so a silent collider
        // must raise nothing at all.
        std::vector<MissionType> got;
        for (const auto& e : tasks)
            got.push_back(e.first);
        EXPECT_EQ(got, c.events) << c.collider;
    }
}

TEST_F(GameStatsTest, FatalHitsCountByKind) {
    Frames(2);
    runner->events.OnCriticalHit.Invoke(CriticalHitType::MovingTrain);
    runner->events.OnCriticalHit.Invoke(CriticalHitType::FallIntoWater);
    EXPECT_EQ(S().movingTrainHit(), 1);
    EXPECT_EQ(S().fallIntoWater(), 1);
    // Still one after both hits: falling into water does not report DieToTrain.
    EXPECT_EQ(TaskCount(MissionType::DieToTrain), 1);
}

TEST_F(GameStatsTest, ARunCountsMetersAndScoreFromTheRunningState) {
    ToRunning();
    Frames(120);  // two seconds at about 110 units per second
    // 220 units at 8 units per meter are 27.5 meters; the tolerance of 3 leaves room for the start
    // and the speed ramp.
    EXPECT_NEAR(S().meters, 110.0f * 2 / 8, 3);
    EXPECT_GT(S().score(), 0);
    // Read before any sideways swipe, while the runner is still on the center track.
    EXPECT_GT(S().metersRunCenterTrack, 0);
    Swipe({0, 200});
    EXPECT_EQ(S().jumps(), 1);
    // Gives the jump some frames in the air, since metersFly grows only as the runner moves.
    Frames(10);
    EXPECT_GT(S().metersFly, 0);
}

}  // namespace
}  // namespace runtest
