// The results screen's goods and decisions, apart from its widgets: what every activation
// computes and credits, and what each button does with the run's payout. GameOverScreen holds
// one and forwards its framework calls and button handlers to it; the headless host drives the
// same object when no screen framework is there.
//
// Every activation (Activate) recomputes the results from the run data still in place and runs
// the weekly-best step; the food baskets, the boxes, the ingredients and the once-per-run
// events are credited at the first activation of a run only, at once (the screen animates what
// was credited, so leaving early loses nothing). The coins are paid by the claim, by leaving
// the screen any other way, or (doubled) through the claim display after a video; never twice.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "profile/SharedEnums.h"
#include "screens/results/FoodBasketAward.h"
#include "screens/results/ResultsPayout.h"

class GameOverResults {
public:
    // What the widgets do for the results; each may be empty (headless).
    struct View {
        std::function<void(std::string_view screen)> pushScreen;
        std::function<void(std::string_view popup)> pushPopup;
        // The game-over video reminder can be shown (its popup exists); false when empty.
        std::function<bool()> canRemindVideo;
        std::function<void()> hideClaimButtons;  // ShowLotteryBtn / NOshowLottertybtn
        std::function<void(bool show)> videoLoadingMask;
        std::function<void(int coins)> showDoubledCoins;  // the coin label after a doubling
        std::function<bool()> onResults;     // the results are the top screen (true when empty)
        std::function<void()> resetRevives;  // SaveMeManager.ResetSaveMeForNewRun
    };
    View view;

    // ---- activation (Show, SetupBeforeChest, SetupAfterChest) ----
    void Activate();
    // The run key of the run on the screen: the run controller's completed-run count and the
    // run's start time.
    static int64_t CurrentRunKey();
    static ResultsRun CurrentRun();

    // ---- buttons ----
    void ClaimClick();        // the plain claim
    void DoubleOnClick();     // the double button
    void VideoTipBack();      // the reminder popup's watch button
    void StopCoinsCountUp();  // the skip: pays the full amount
    void OnStartNewRun();
    void OnClose();  // to the main menu
    void OnLeaderboard();
    void OnLotteryPopup();
    void ShowCardBag();  // UIGameOverScreenButton.ShowCardBag: back onto the results
    // The card-bag button: readies the first stocked bag and opens the card-bag popup, which
    // returns to the results when closed. Nothing without a stocked bag.
    void OnOpenCardShop();
    struct StockedBag {
        CardBagType type = CardBagType::None;
        int times = 0;  // 1 for one-card bags, 10 for ten-card bags
        int count = 0;
    };
    // The first listed bag (past the video bag) with stock: one-card bags before ten-card ones.
    static StockedBag FirstStockedBag();
    void OnBack();
    void Hide();  // the screen is hidden: an unpaid run is paid
    // The app goes to the background or quits on the results: the run is paid and the profile
    // saved now, as a phone may end a paused app without telling it.
    void PayBeforeExit();

    // ---- state ----
    const ResultsPayout& Payout() const { return payout_; }
    const FoodBasketOutcome& Baskets() const { return baskets_; }
    const FoodBasketPlan& BasketPlan() const { return plan_; }
    bool NewBest() const { return newBest_; }
    int Result() const { return scoreToSubmit_; }
    bool coinClaimed() const { return payout_.coinClaimed(); }
    bool countingUpCoins = false;  // the screen's coin count-up is under way
    bool ResetInit = true;         // the new-run button is locked (1.5 s after each activation)

    // The head-fly video after a headstart used without one (part of every activation).
    void ShowHeadflyVideo();

private:
    void Leave();  // pays what is owed before any button takes the player away
    void Paid(int coins, bool doubled);
    void HandDoubled(int doubledTotal, bool recordShowing);

    ResultsPayout payout_;
    FoodBasketAward award_;
    FoodBasketOutcome baskets_;
    FoodBasketPlan plan_;
    int64_t eventsRun_ = -1;  // the run whose once-per-run events were sent
    bool eventsSent_ = false;
    bool newBest_ = false;
    bool wasNewBest_ = false;   // the run on the screen was a new best
    int requestMailCount_ = 1;  // activations counted for the mail request (every second one)
    int scoreToSubmit_ = 0;
};
