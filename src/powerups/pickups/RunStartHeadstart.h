// The rules behind the run-start headstart offer (its panel belongs to the in-run screen): who
// gets the jet-pack headstart free, what it costs otherwise, and that one run gets at most one
// headstart, however often its buttons are pressed or a payment answers.
//
// - Free: a subscribed player, or an outfit with the start-flight skill. The stored mark of a
//   bought subscription ("PlayerBuySubscribeBillingId" 13) counts only while the profile's
//   subscription state says subscribed; a stale mark is cleared, logged.
// - Paid: the flight for 500 coins, the fast-go dash for 5 gems. A payment is started once per
//   run; a second press, or a second answer of the payment, gives nothing and charges nothing.
#pragma once

#include <functional>

#include "engine/Event.h"

class RunStartHeadstart {
public:
    static RunStartHeadstart& Instance();

    static constexpr int kFlyCoins = 500;
    static constexpr int kFastGoGems = 5;
    static constexpr int kSubscriptionBillingId = 13;

    static bool FreeHeadstartDue();
    // The stored subscription mark, checked against the profile's subscription state.
    static bool StoredSubscriptionHolds();

    // The player's choices; false when nothing was started (used already, not due, no game).
    bool FlyByFree();
    bool FlyByCoin();
    bool FastGoByGem();
    // After a rewarded video for the fast-go.
    bool FastGoAfterVideo();
    // A payment went through: the fast-go dash, or the flight, starts now.
    void FastGoSucess() { Grant(true); }
    void FlyByCoinSucess() { Grant(false); }

    // Whether this run had its headstart (or one is being paid for).
    bool UsedThisRun() const;
    // In-process tests boot several games whose run counters start alike: forget the mark.
    // A new game in the process claims afresh: the run count of the last claim belongs to the
    // game that made it (a new player's first run has the same count as another's).
    void Reset() { run_ = -1; }
    void ResetForTests() { Reset(); }

    // The fast-go dash; none: the track controller's own (TrackController.FastGo).
    static inline std::function<void()> fastGo;
    // Raised with each headstart given (true for the fast-go dash); the report listens.
    static inline engine::Event<bool> onGranted;

private:
    bool Claim();  // marks this run's headstart as taken; false when it was taken already
    void Grant(bool isFastGo);
    int run_ = -1;  // the run ("totalruntimes") whose headstart was taken
};
