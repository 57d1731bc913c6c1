/*
 * Turns a finished run into display amounts and tracks its coins in two counters. Setup derives
 * the totals; Claim and DoubledGoods each subtract both paid_ and handed_, so the two routes draw
 * on one balance. Both return 0 until Setup has run.
 */
#include "screens/results/ResultsPayout.h"

#include <algorithm>
#include <vector>

#include "definitions/XGlobal.h"

float ResultsPayout::CountTime(int coins) {
    const float t = std::clamp(static_cast<float>(coins) / 200.0f, 0.0f, 1.0f);
    return 0.3f + (3.0f - 0.3f) * t;
}

float ResultsPayout::SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * (t * t * (3.0f - 2.0f * t));
}

int ResultsPayout::WithBonus(int value, float bonus) {
    // 15 coins with a bonus of 0.1 give 16.5, cut to 16.
    return static_cast<int>(static_cast<float>(value) * (bonus + 1.0f));
}

float ResultsPayout::SafeRatio(float part, float whole) {
    return whole > 0 ? part / whole : 0.0f;
}

void ResultsPayout::Setup(const ResultsRun& run) {
    // The keys must be compared before run_ is overwritten below, or a new run would inherit the
    // old counters.
    if (!setUp_ || run.runKey != run_.runKey) {
        paid_ = 0;
        handed_ = 0;
    }
    setUp_ = true;
    run_ = run;
    collectedCoinsFrom = 0;
    collectedCoinsTo = std::max(0, run.coins);
    scoreFrom = run.score;
    scoreTo = run.score + run.coinsScore;
    coinAddition = run.coinAddition;
    scoreAddition = run.scoreAddition;
    addtionCoinsTo =
        coinAddition != 0 ? WithBonus(collectedCoinsTo, coinAddition) : collectedCoinsTo;
    addtionScoresTo = scoreAddition != 0 ? WithBonus(scoreTo, scoreAddition) : scoreTo;
    // A negative bonus never takes coins away.
    addtionCoinsTo = std::max(0, addtionCoinsTo);
}

int ResultsPayout::Claim() {
    if (!setUp_) return 0;
    const int owed = addtionCoinsTo - paid_ - handed_;
    if (owed <= 0 || handed_ > 0) return 0;
    // Credited (and saved) the way every good is.
    paid_ += owed;
    const std::vector<GoodsData> coins{{GoodsType::Money, GoodsId::Coin, owed}};
    XGlobal::ClaimGoodsReward(coins, GoodsRewardPos::GameOver, false);
    return owed;
}

int ResultsPayout::DoubledGoods(int doubledTotal) {
    if (!setUp_) return 0;
    // With 100 already paid, a doubled total of 200 hands over 100; a repeat gives 200 - 100 - 100
    // = 0.
    const int give = std::max(0, doubledTotal - paid_ - handed_);
    handed_ += give;
    return give;
}
