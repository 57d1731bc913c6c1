// What the results screen needs of the parts of the game beside or above it: the back end's
// weekly score tables and run record, and the run controller's trait extra baskets. Each is a
// function hook that its owner installs at start-up; while one is empty the call does nothing
// and a query gives the answer stated beside it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct ResultsServices {
    ResultsServices() = delete;

    // The score submission to one weekly table (the rank tag of XGlobal::XReadOnly) of the
    // week `week` ("202652"); `done` gets true only when the back end accepted the score.
    // Without it `done(false)` runs at once: the game plays offline and the score stays pending.
    using SubmitDone = std::function<void(bool accepted)>;
    static inline std::function<void(std::string_view rankTag, int score, std::string_view week,
                                     SubmitDone done)>
        submitWeekScore;
    // The week key of the weekly tables now ("202652"); empty without it.
    static inline std::function<std::string()> weekDate;
    // The week key of the server time `serverSeconds`; without it a run's week is the week
    // key stored with it.
    static inline std::function<std::string(int64_t serverSeconds)> weekDateAt;
    // A server time was ever received, so weekDate names a real week (without it: weekDate
    // names one other than the placeholder "201901").
    static inline std::function<bool()> weekKnown;
    // The run record upload (QuelmPlayer.SubUserRunInfo on the own record, when it exists).
    struct RunRecord {
        int seconds = 0;
        int coins = 0;
        int level = 0;
        int revives = 0;
        int headflyType = 0;
        int doubleCoinTimes = 0;
        int doubleScoreTimes = 0;
    };
    static inline std::function<void(const RunRecord&)> uploadRunRecord;
    // Game.PickFoodBasket: one extra basket pick of the trait skill.
    static inline std::function<void()> pickFoodBasket;
    // Told of every coin payout of the results (the play-through's report listens).
    static inline std::function<void(int coins, bool doubled)> onCoinsPaid;

    // Empties every hook (tests).
    static void ClearAll();
};
