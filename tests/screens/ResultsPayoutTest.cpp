// The run's coins on the results screen: every way of leaving the screen against the coins
// credited and the profile saved, the arithmetic of the count-ups and the trait bonus.
#include <functional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "ResultsFixture.h"
#include "definitions/OnlineServices.h"
#include "run/GameStats.h"
#include "screens/results/GameOverResults.h"
#include "screens/results/ResultsPayout.h"
#include "support/CaseName.h"

namespace {

using resultstest::ResultsTest;

// The count-up time grows in a straight line with the amount and stops growing at 200, so a large
// payout cannot hold the player for longer than 3 seconds.
TEST(ResultsArithmetic, CountTimeRunsFromAThirdOfASecondToThreeSeconds) {
    EXPECT_FLOAT_EQ(ResultsPayout::CountTime(0), 0.3f);
    // 150 is three quarters of the way to 200, so three quarters of the 2.7 s range is added: 0.3
    // + 2.025 = 2.325 s.
    EXPECT_FLOAT_EQ(ResultsPayout::CountTime(150), 0.3f + 2.7f * 0.75f);
    EXPECT_FLOAT_EQ(ResultsPayout::CountTime(200), 3.0f);
    EXPECT_FLOAT_EQ(ResultsPayout::CountTime(500), 3.0f);
}

TEST(ResultsArithmetic, SmoothStepIsClampedAndEndsOnItsTargets) {
    // A time before the start or past the end gives the nearer end value instead of extrapolating,
    // so a late frame cannot show more than the target.
    EXPECT_FLOAT_EQ(ResultsPayout::SmoothStep(0, 100, -1), 0);
    EXPECT_FLOAT_EQ(ResultsPayout::SmoothStep(0, 100, 0.5f), 50);
    EXPECT_FLOAT_EQ(ResultsPayout::SmoothStep(0, 100, 2), 100);
}

TEST(ResultsArithmetic, RatiosOfNothingAreZeroNotADivisionByZero) {
    EXPECT_EQ(ResultsPayout::SafeRatio(5, 0), 0.0f);
    // A negative divisor counts as nothing too, so the result is 0 and not -5.
    EXPECT_EQ(ResultsPayout::SafeRatio(5, -1), 0.0f);
    EXPECT_FLOAT_EQ(ResultsPayout::SafeRatio(1, 4), 0.25f);
}

TEST(ResultsArithmetic, TraitBonusIsTruncatedTowardZero) {
    ResultsPayout p;
    // The score is 100 + 50 = 150 and its bonus factor is 0, so addtionScoresTo stays at 150; the
    // 0.1 applies to the 25 coins alone, 25 * 1.1 = 27.5.
    p.Setup({1, 100, 25, 50, 0.1f, 0});
    EXPECT_EQ(p.addtionCoinsTo, 27);  // 27.5 truncated
    EXPECT_EQ(p.scoreTo, 150);
    EXPECT_EQ(p.addtionScoresTo, 150);
    // The second Setup on the same object must leave nothing of the first behind. Here the bonus
    // is on the score: (100 + 20) * 1.5 = 180, while the 10 coins stay as they are.
    p.Setup({2, 100, 10, 20, 0, 0.5f});
    EXPECT_EQ(p.addtionCoinsTo, 10);
    EXPECT_EQ(p.addtionScoresTo, 180);
}

// One way through the results screen, from activation to the main menu.
struct PayoutPath {
    // Becomes the test's name through the generator at the end of the suite, so it must be unique
    // and made of letters, digits or underscores.
    std::string name;
    // Runs on an activated, unlocked screen with 40 unclaimed coins. It gets the fixture too,
    // because the video and the claim display are driven from there.
    std::function<void(ResultsTest&, GameOverResults&)> act;
    int credited;  // coins credited over the starting 1000
};

// ResultsTest is already a gtest fixture, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class PayoutPaths : public ResultsTest, public ::testing::WithParamInterface<PayoutPath> {};

TEST_P(PayoutPaths, CreditAndSaveTheRunsCoinsExactlyOnce) {
    ToRunning();
    GameStats::Instance().coins(40);
    GameOverResults results;
    results.Activate();
    // Lifts the new-run button's lock. With it on, LeaveByNewRun would do nothing and the OnClose
    // below would pay in its place, hiding a fault in that path.
    results.ResetInit = false;
    // The credited figures in the table are this amount once (40) or twice (80), so a different
    // amount here would make every later comparison meaningless.
    ASSERT_EQ(results.Payout().addtionCoinsTo, 40);
    GetParam().act(*this, results);
    // Whatever else happens later on the menu, nothing more is paid.
    results.OnClose();
    results.Hide();
    EXPECT_EQ(Coins(), 1000 + GetParam().credited);
    // The saved balance is compared separately, so a path that credits the coins but leaves the
    // profile unsaved fails here.
    EXPECT_EQ(SavedCoins(), 1000 + GetParam().credited);
}

// The order matters: the video must be ready before the click, or the click pays the single amount
// as in DoubleNotReady. After a finished video the doubled coins wait on the claim display until
// OnClaimReward.
void DoubleWith(ResultsTest& fx, GameOverResults& r, SorvoSdk::AdEventType end) {
    fx.VideoReady(true);
    r.DoubleOnClick();
    fx.VideoEnds(end);
}

INSTANTIATE_TEST_SUITE_P(
    ResultsScreen, PayoutPaths,
    ::testing::Values(
        PayoutPath{"Claim", [](ResultsTest&, GameOverResults& r) { r.ClaimClick(); }, 40},
        PayoutPath{"ClaimTwice",
                   [](ResultsTest&, GameOverResults& r) {
                       r.ClaimClick();
                       r.ClaimClick();
                   },
                   40},
        PayoutPath{"DoubleSucceedsAndIsClaimed",
                   [](ResultsTest& fx, GameOverResults& r) {
                       DoubleWith(fx, r, SorvoSdk::AdEventType::RewardAdShowFinished);
                       fx.claimTip->OnClaimReward();
                   },
                   80},
        PayoutPath{"DoubleSucceedsLeftOnTheDisplayThenClaimed",
                   [](ResultsTest& fx, GameOverResults& r) {
                       DoubleWith(fx, r, SorvoSdk::AdEventType::RewardAdShowFinished);
                       // Closing the screen must not pay the single 40 on top of the queued 80,
                       // which would end at 120.
                       r.OnClose();  // the display keeps the doubled coins queued
                       fx.claimTip->OnClaimReward();
                   },
                   80},
        PayoutPath{"DoubleFails",
                   [](ResultsTest& fx, GameOverResults& r) {
                       // No claim follows, so the single amount has to arrive through the failure
                       // itself or through the closing OnClose; in neither case may the player
                       // lose it.
                       DoubleWith(fx, r, SorvoSdk::AdEventType::RewardAdShowFailed);
                   },
                   40},
        PayoutPath{"DoubleCancelled",
                   [](ResultsTest& fx, GameOverResults& r) {
                       DoubleWith(fx, r, SorvoSdk::AdEventType::RewardAdClosed);
                       r.ClaimClick();
                   },
                   40},
        PayoutPath{"DoubleNotReady",
                   [](ResultsTest& fx, GameOverResults& r) {
                       fx.VideoReady(false);
                       r.DoubleOnClick();
                   },
                   40},
        PayoutPath{"ClaimThenDoubleFromTheReminder",
                   [](ResultsTest& fx, GameOverResults& r) {
                       // The first 40 are credited here, so the video that follows may add only
                       // the other 40: 40 + 40 = 80, not 40 + 80 = 120.
                       r.ClaimClick();
                       fx.VideoReady(true);
                       r.VideoTipBack();
                       fx.VideoEnds(SorvoSdk::AdEventType::RewardAdShowFinished);
                       fx.claimTip->OnClaimReward();
                   },
                   80},
        PayoutPath{"VideoSuccessDeliveredTwice",
                   [](ResultsTest& fx, GameOverResults& r) {
                       DoubleWith(fx, r, SorvoSdk::AdEventType::RewardAdShowFinished);
                       // Both the repeated success and the repeated claim must be ignored; paying
                       // either one again would exceed 80.
                       fx.VideoEnds(SorvoSdk::AdEventType::RewardAdShowFinished);
                       fx.claimTip->OnClaimReward();
                       fx.claimTip->OnClaimReward();
                   },
                   80},
        PayoutPath{"SkipTheCountUp",
                   [](ResultsTest&, GameOverResults& r) {
                       // Set by hand to put the screen in the middle of a count-up, the state in
                       // which a tap skips to the end.
                       r.countingUpCoins = true;
                       r.StopCoinsCountUp();
                   },
                   40},
        PayoutPath{"LeaveByNewRun", [](ResultsTest&, GameOverResults& r) { r.OnStartNewRun(); },
                   40},
        PayoutPath{"LeaveByMenu", [](ResultsTest&, GameOverResults& r) { r.OnClose(); }, 40},
        PayoutPath{"LeaveByLeaderboard",
                   [](ResultsTest&, GameOverResults& r) { r.OnLeaderboard(); }, 40},
        PayoutPath{"LeaveByLottery", [](ResultsTest&, GameOverResults& r) { r.OnLotteryPopup(); },
                   40},
        PayoutPath{"LeaveByCardBag", [](ResultsTest&, GameOverResults& r) { r.OnOpenCardShop(); },
                   40},
        PayoutPath{"LeaveByBackKey", [](ResultsTest&, GameOverResults& r) { r.OnBack(); }, 40},
        PayoutPath{"AppPausedOrQuit",
                   [](ResultsTest&, GameOverResults& r) {
                       r.PayBeforeExit();
                       r.PayBeforeExit();
                   },
                   40},
        PayoutPath{"PausedThenDoubled",
                   [](ResultsTest& fx, GameOverResults& r) {
                       // The pause has already paid 40, so a doubling after it owes only the
                       // remaining 40.
                       r.PayBeforeExit();
                       DoubleWith(fx, r, SorvoSdk::AdEventType::RewardAdShowFinished);
                       fx.claimTip->OnClaimReward();
                   },
                   80},
        PayoutPath{"RepeatedActivation",
                   [](ResultsTest&, GameOverResults& r) {
                       r.ClaimClick();
                       // OncePlayNum has not changed, so this is still the same run and its
                       // claimed state must survive the activation.
                       r.Activate();
                       r.ClaimClick();
                       r.ShowCardBag();
                       r.Activate();
                   },
                   40}),
    [](const ::testing::TestParamInfo<PayoutPath>& p) { return p.param.name; });

TEST_F(ResultsTest, ANewRunStartsAFreshPayout) {
    ToRunning();
    GameStats::Instance().coins(10);
    GameOverResults results;
    results.Activate();
    results.ClaimClick();
    // A changed OncePlayNum is what tells the payout that this is another run; without it the
    // second claim would count as a repeat, as in RepeatedActivation.
    ++game->OncePlayNum;  // the next run's game over
    GameStats::Instance().coins(7);
    results.Activate();
    EXPECT_FALSE(results.coinClaimed());
    results.ClaimClick();
    // 1000 + 10 + 7: each run's coins are paid once.
    EXPECT_EQ(Coins(), 1017);
}

TEST_F(ResultsTest, EverySecondActivationAsksForTheMail) {
    int requests = 0;
    // The hook captures a local by reference, so it has to be cleared before this test returns.
    OnlineServices::requestMailData = [&](XGlobal&, Action) { ++requests; };
    ToRunning();
    GameOverResults results;
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        results.Activate();
        // Records the running total after each activation, so a step in the sequence marks an
        // activation that asked.
        seen.push_back(requests);
    }
    OnlineServices::ClearAll();
    // The first activation since launch asks for none, the second does, and so on.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2, 2}));
}

TEST_F(ResultsTest, TheNewRunButtonStartsOneRunPerActivationAfterItsLock) {
    ToRunning();
    GameStats::Instance().coins(5);
    GameOverResults results;
    int resets = 0;
    results.view.resetRevives = [&] { ++resets; };
    results.view.pushScreen = [this](std::string_view s) { screens.emplace_back(s); };
    results.Activate();
    // A click during the lock must neither reset the revives nor pay the coins.
    results.OnStartNewRun();  // still locked
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(Coins(), 1000);
    results.ResetInit = false;  // as 1.5 s after the activation
    results.OnStartNewRun();
    // The second click comes without a new activation, so it must start nothing and pay nothing.
    results.OnStartNewRun();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Coins(), 1005);
    EXPECT_EQ(screens.back(), "IngameUI");
}

TEST_F(ResultsTest, ARunWithoutCoinsPaysNothingAndOwesNothing) {
    ToRunning();
    GameOverResults results;
    results.Activate();
    // With zero coins the payout counts as claimed from the start, so no exit has anything left to
    // pay.
    EXPECT_TRUE(results.coinClaimed());
    results.OnClose();
    EXPECT_EQ(Coins(), 1000);
}

TEST_F(ResultsTest, DoublingWithoutAClaimDisplayCreditsAtOnce) {
    ToRunning();
    GameStats::Instance().coins(30);
    // With no display to hold the doubled coins, the end of the video has to credit them itself:
    // 1000 + 2 * 30 = 1060.
    tips->claimRewardTip = nullptr;
    GameOverResults results;
    results.Activate();
    VideoReady(true);
    results.DoubleOnClick();
    VideoEnds(SorvoSdk::AdEventType::RewardAdShowFinished);
    EXPECT_EQ(Coins(), 1060);
    results.OnClose();
    EXPECT_EQ(Coins(), 1060);
}

TEST_F(ResultsTest, TheReminderIsDueOpensThePopupOnly) {
    ToRunning();
    GameStats::Instance().coins(30);
    GameOverResults results;
    results.view.pushPopup = [this](std::string_view p) { popups.emplace_back(p); };
    results.view.canRemindVideo = [] { return true; };
    results.Activate();
    VideoReady(true);
    // The reminder needs both this preference at 0 and canRemindVideo answering true; the next
    // test sets the same 0 without that hook and gets the video at once.
    Self::PlayerPrefsSelfSelf::SetInt("showremindwathcvideo", 0);  // a first doubling
    results.DoubleOnClick();
    EXPECT_EQ(popups.back(), "ReminderVideoPopup");
    EXPECT_EQ(layer->CallCount("showRewardAd"), 0);
    // Opening the popup settles nothing: the 30 coins stay claimable whichever way the player
    // leaves it.
    EXPECT_FALSE(results.coinClaimed());
}

TEST_F(ResultsTest, WithoutAReminderToShowTheDoubleButtonStartsTheVideo) {
    ToRunning();
    GameStats::Instance().coins(30);
    GameOverResults results;
    results.Activate();
    VideoReady(true);
    Self::PlayerPrefsSelfSelf::SetInt("showremindwathcvideo", 0);
    results.DoubleOnClick();
    EXPECT_EQ(layer->CallCount("showRewardAd"), 1);
    VideoEnds(SorvoSdk::AdEventType::RewardAdShowFinished);
    claimTip->OnClaimReward();
    EXPECT_EQ(Coins(), 1060);
}

// A headstart used without its video is followed by that video on the results, once, and the
// video grants nothing: the run's coins are still the player's to claim.
TEST_F(ResultsTest, TheHeadFlyVideoPlaysOnceAfterAnUnwatchedHeadstartAndGrantsNothing) {
    ToRunning();
    GameStats::Instance().coins(20);
    // Activate itself decides on the video, so the configuration, the flag and the ready video
    // must all be in place before it.
    XGlobal::HeadFlyTagConfig = 2;
    XGlobal::IsUseHeadFlyNoWatchVideo = true;
    VideoReady(true);
    GameOverResults results;
    results.Activate();
    EXPECT_EQ(layer->CallCount("showRewardAd"), 1);
    // The flag is used up when the video starts, not when it ends, which keeps later activations
    // from showing it again.
    EXPECT_FALSE(XGlobal::IsUseHeadFlyNoWatchVideo);
    VideoEnds(SorvoSdk::AdEventType::RewardAdShowFinished);
    int successes = 0;
    // A call's arguments are variants, so the event name is read only when the first one holds a
    // string that is set; other trackEvent calls are passed over.
    for (const auto& c : layer->Calls())
        if (c.method == "trackEvent" && !c.args.empty())
            if (const auto* t = std::get_if<std::optional<std::string>>(&c.args[0]);
                t != nullptr && *t && **t == "Video_HeadFly_GameOver_Successs")
                ++successes;
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Coins(), 1000);
    results.Activate();  // a repeated activation does not show it again
    EXPECT_EQ(layer->CallCount("showRewardAd"), 1);
    EXPECT_FALSE(results.coinClaimed());
    results.ClaimClick();
    EXPECT_EQ(Coins(), 1020);
}

TEST_F(ResultsTest, TheHeadFlyVideoNeedsItsConfigurationAndAReadyVideo) {
    ToRunning();
    GameOverResults results;
    // Each row breaks just one of the three conditions: the tag is 1 instead of 2, the headstart
    // was not left unwatched, or the video is not ready.
    for (const auto& [tag, unwatched, ready] :
         {std::tuple{1, true, true}, std::tuple{2, false, true}, std::tuple{2, true, false}}) {
        XGlobal::HeadFlyTagConfig = tag;
        XGlobal::IsUseHeadFlyNoWatchVideo = unwatched;
        VideoReady(ready);
        results.Activate();
        EXPECT_EQ(layer->CallCount("showRewardAd"), 0) << tag << unwatched << ready;
    }
    // The flag is static and outlives the test, so it is put back for those that follow.
    XGlobal::IsUseHeadFlyNoWatchVideo = false;
}

}  // namespace
