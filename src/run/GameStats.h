// The statistics and score of one run: meters, coins, score, jumps, rolls, obstacles passed
// and hit, coins gathered in special situations, power-up pickups and the timers of the active
// power-ups. Every counted event is also reported once as a task event
// (TasksManager::PlayerDidThis).
//
// Cycle: created on first use, kept for the process. The intro resets it twice (at its start
// and at the end of the pan); the in-run display asks for the meter score every frame
// (CalculateScore); the run controller's late step runs the power-up timers; the fatal hit
// freezes them (pausePowerups) until a revive or the menu.
//
// Counters are written as old value + 1 (or + 2): each non-zero write is one counted event and
// reports its task events; a zero write (a reset) reports nothing.
#pragma once

#include <utility>
#include <vector>

#include "engine/Event.h"
#include "profile/SharedEnums.h"

// The timer record of one running power-up.
struct ActiveProp {
    PropType type = PropType::none;
    float timeLeft = 0;       // seconds; below zero during the board's cool-down
    float timeActivated = 0;  // game time of registration
    int id = 0;               // unique per registration; 0 for none
};

// A counter property: `name()` reads it, `name(v)` writes it and reports its task events.
#define GAMESTATS_COUNTER(name) \
    int name() const {          \
        return name##_;         \
    }                           \
    void name(int value);

class GameStats {
public:
    static GameStats& Instance();
    // A fresh object in place of the process's one (tests).
    static void ResetInstanceForTests();

    // ---- events ----
    engine::Event<> OnCoinsChanged;
    engine::Event<> OnCoinsIncreased;
    engine::Event<> OnScoreChanged;
    engine::Event<> OnJumpsChanged;
    engine::Event<> OnRollsChanged;
    engine::Event<float> OnHelmetInCooling;
    // The board's cool-down is over (its timer dropped): the board may be used again.
    engine::Event<> OnHelmetCooledDown;

    // ---- score ----
    void CalculateScore();  // once per frame, from the in-run display
    void AddScoreForPickup(PropType type);
    int CoinToScoreConversion(int coins) const;
    int score() const { return score_; }
    void score(int value) { score_ = value < 0 ? 0 : value; }  // never negative
    // The score multiplier the run's meters were last scored at (what the in-run display showed
    // at the run's end); 0 before the run's first scored meter.
    int lastScoreMultiplier() const { return lastScoreMultiplier_; }

    // ---- power-ups ----
    // The returned record lives in a list that grows and shrinks: keep its `id`, not the
    // reference, and read it again with FindPowerup.
    ActiveProp& RegisterPowerup(PropType type);
    // The running timer of that registration; null once it ended, was replaced or cleared.
    const ActiveProp* FindPowerup(int id) const;
    ActiveProp* FindPowerup(int id) {
        return const_cast<ActiveProp*>(std::as_const(*this).FindPowerup(id));
    }
    void UpdatePowerupTimes(float deltaTime);
    void RemoveHoverHelmPowerup();
    void ClearPowerups() { _listOfActivePowerups.clear(); }
    const std::vector<ActiveProp>& GetActivePowerups() const { return _listOfActivePowerups; }

    void Reset();

    // ---- counters with task events ----
    GAMESTATS_COUNTER(coins)
    GAMESTATS_COUNTER(jumps)
    GAMESTATS_COUNTER(rolls)
    GAMESTATS_COUNTER(rollsLeftTrack)
    GAMESTATS_COUNTER(rollsCenterTrack)
    GAMESTATS_COUNTER(rollsRightTrack)
    GAMESTATS_COUNTER(jumpsOverTrains)
    GAMESTATS_COUNTER(jumpsOverSmallCar)
    GAMESTATS_COUNTER(dodgeBarrier)
    GAMESTATS_COUNTER(jumpBarrier)
    GAMESTATS_COUNTER(jumpHighBarrier)
    GAMESTATS_COUNTER(fallIntoWater)
    GAMESTATS_COUNTER(trainHit)
    GAMESTATS_COUNTER(barrierHit)
    GAMESTATS_COUNTER(movingTrainHit)
    GAMESTATS_COUNTER(coinsCoinMagnet)
    GAMESTATS_COUNTER(coinsWithFlypack)
    GAMESTATS_COUNTER(coinsWithSpringJump)
    GAMESTATS_COUNTER(coinsInAir)
    GAMESTATS_COUNTER(coinsCollectedOnLeftTrack)
    GAMESTATS_COUNTER(coinsCollectedOnCenterTrack)
    GAMESTATS_COUNTER(coinsCollectedOnRightTrack)
    GAMESTATS_COUNTER(pickedUpPowerups)
    GAMESTATS_COUNTER(flypackPickups)
    GAMESTATS_COUNTER(superShoesPickups)
    GAMESTATS_COUNTER(coinMagnetsPickups)
    GAMESTATS_COUNTER(doubleMultiplierPickups)
    GAMESTATS_COUNTER(doubleCoinsPickups)
    GAMESTATS_COUNTER(powerJumperPickups)
    GAMESTATS_COUNTER(chestPickups)
    GAMESTATS_COUNTER(saveMeSymbolPickup)
    int allCoinsInFlypack() const { return coinsWithFlypack_; }
    void allCoinsInFlypack(int value) { coinsWithFlypack_ = value; }  // stores only
    bool scoreBoosterActivated() const { return scoreBoosterActivated_; }
    void scoreBoosterActivated(bool value);

    // ---- plain fields ----
    float meters = 0;
    float curveTotalRunMeters = 0;
    float metersRunLeftTrack = 0, metersRunCenterTrack = 0, metersRunRightTrack = 0;
    float metersFly = 0, metersRunGround = 0, metersRunTrain = 0, metersRunStation = 0;
    float duration = 0;  // the run's length, set at the fatal hit
    int trackChanges = 0;
    int superChestPickups = 0;
    int grindedTrains = 0;
    int guardHitScreen = 0;
    int guardFallWater = 0;
    int coinsNotTouchingGround = 0;
    int CoinsGetMagnetActive = 0, CoinsGetSuperShoesActive = 0, CoinsGetFlyActive = 0;
    int ScoresGetMagnetActive = 0, ScoresGetSuperShoesActive = 0, ScoresGetFlyActive = 0;
    std::vector<std::pair<int, int>> coinsSummerized;
    bool pausePowerups = false;
    int _metersLastUsedForScore = 0;
    float _meterScore = 0;
    int _amountLeftToConsume = 0;  // pending score points; nothing adds to them yet

    // The board's cool-down parts (Helmet.WaitForParticlesDelay and the profile's 5 s).
    float helmetWaitForParticlesDelay = 0.5f;

private:
    GameStats() { _listOfActivePowerups.reserve(16); }
    void AddPickupScore(bool powerup);
    int Duration(PropType type) const;

    int score_ = 0;
    int lastScoreMultiplier_ = 0;
    int nextPowerupId_ = 1;
    int coins_ = 0, jumps_ = 0, rolls_ = 0;
    int rollsLeftTrack_ = 0, rollsCenterTrack_ = 0, rollsRightTrack_ = 0;
    int jumpsOverTrains_ = 0, jumpsOverSmallCar_ = 0, dodgeBarrier_ = 0, jumpBarrier_ = 0;
    int jumpHighBarrier_ = 0, fallIntoWater_ = 0, trainHit_ = 0, barrierHit_ = 0;
    int movingTrainHit_ = 0, coinsCoinMagnet_ = 0, coinsWithFlypack_ = 0;
    int coinsWithSpringJump_ = 0, coinsInAir_ = 0;
    int coinsCollectedOnLeftTrack_ = 0, coinsCollectedOnCenterTrack_ = 0;
    int coinsCollectedOnRightTrack_ = 0, pickedUpPowerups_ = 0, flypackPickups_ = 0;
    int superShoesPickups_ = 0, coinMagnetsPickups_ = 0, doubleMultiplierPickups_ = 0;
    int doubleCoinsPickups_ = 0, powerJumperPickups_ = 0, chestPickups_ = 0;
    int saveMeSymbolPickup_ = 0;
    bool scoreBoosterActivated_ = false;
    std::vector<ActiveProp> _listOfActivePowerups;
};

#undef GAMESTATS_COUNTER
