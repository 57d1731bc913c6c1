// The results screen's arithmetic and its coin payout, apart from any widget: what a finished
// run is worth (the coins' score, the outfit's trait bonus), how long and along which curve the
// count-ups run, and what the player is paid.
//
// Cycle: every activation of the results screen calls Setup with the run's data; a repeated
// activation for the same run recomputes the amounts but keeps what was already paid. The
// player then claims (Claim), leaves by any button (PayIfUnclaimed), skips the count-up
// (also PayIfUnclaimed) or doubles with a rewarded video (DoubledGoods on success, credited by
// the claim display when the player claims it there).
//
// Goods are never lost and never paid twice: a run's coins are owed until they are credited
// or handed to the claim display, whatever path leaves the screen, and all paths together pay
// at most the doubled amount once.
#pragma once

#include <cstdint>

// The data of one finished run that the results are computed from.
struct ResultsRun {
    int64_t runKey = 0;       // tells one run from the next; a repeated activation keeps it
    int score = 0;            // the run's score before the coins' score
    int coins = 0;            // the coins picked up in the run
    int coinsScore = 0;       // the coins' score (GameStats.CoinToScoreConversion)
    float coinAddition = 0;   // trait bonus fraction on coins (0.1 = 10 %), 0 when none
    float scoreAddition = 0;  // trait bonus fraction on the score, 0 when none
    int scoreMultiplier = 1;  // the score multiplier the run ended at (the "x" label)
};

class ResultsPayout {
public:
    // ---- arithmetic ----
    // Seconds the coin count-up takes: 0.3 s for no coins, 3 s from 200 coins on.
    static float CountTime(int coins);
    // from + (to - from) * (3t^2 - 2t^3), t clamped to 0..1.
    static float SmoothStep(float from, float to, float t);
    // value * (bonus + 1) in single precision, truncated toward zero.
    static int WithBonus(int value, float bonus);
    // A fraction that is 0 (not a division by zero) when the whole is 0 or less.
    static float SafeRatio(float part, float whole);

    // ---- activation ----
    // Recomputes the amounts. A new run starts a fresh payout; the same run keeps its state.
    void Setup(const ResultsRun& run);
    const ResultsRun& Run() const { return run_; }
    bool HasCoins() const { return collectedCoinsTo > 0; }

    // ---- payout ----
    // The plain claim: credits what is still owed of the plain amount; returns the coins
    // credited now (0 once paid, or once a doubling is on its way to the player).
    int Claim();
    // Leaving the screen by any way but the claim, or skipping the count-up: pays the plain
    // amount unless the run is already paid or its doubling was handed to the claim display.
    int PayIfUnclaimed() { return Claim(); }
    // A doubling video succeeded: the coins that the claim display must still show and credit
    // to bring the run's payout to `doubledTotal`. What was paid plainly is not paid again, and
    // a second success of the same run hands over nothing.
    int DoubledGoods(int doubledTotal);
    // Coins credited plainly, and coins handed to the claim display, for this run.
    int Paid() const { return paid_; }
    int Handed() const { return handed_; }
    // Nothing more is owed for this run (paid or handed over).
    bool coinClaimed() const { return paid_ + handed_ >= addtionCoinsTo; }

    // ---- results of Setup ----
    int collectedCoinsFrom = 0;
    int collectedCoinsTo = 0;  // the run's coins
    int addtionCoinsTo = 0;    // coins to pay: with the trait bonus
    int scoreFrom = 0;         // the run's score
    int scoreTo = 0;           // plus the coins' score
    int addtionScoresTo = 0;   // the final score shown: with the trait bonus
    float scoreAddition = 0;
    float coinAddition = 0;

private:
    ResultsRun run_;
    bool setUp_ = false;
    int paid_ = 0;    // credited by the plain claim
    int handed_ = 0;  // handed to the claim display by a doubling
};
