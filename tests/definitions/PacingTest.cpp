// The local store's pacing against the hand-set device clock: per-day counts with their own day
// stamps, intervals, cool-downs and once-a-day values, at their limits, across midnight, with
// the clock set back, and with stored values of an unexpected form.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "profile/DateUtil.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace {

using econtest::EconomyTest;
using Self::PlayerPrefsSelfSelf;
using R = RemoteConfigVideoAndBilling;

// The pacing functions take the item as a plain int, so the enum values are converted once here.
// An item's setting is a text of three numbers: a switch, the showings per day and an interval in
// seconds.
constexpr int kGameOver = static_cast<int>(R::Video_GameOver_Enable);
constexpr int kFreeCoin = static_cast<int>(R::Video_FreeCoin_Enable);
constexpr int kSuperSale = static_cast<int>(R::Billing_SuperSale_Enable);

class PacingTest : public EconomyTest {
protected:
    // The offset counts from the fixed noon, not from the current time, so successive calls do not
    // add up.
    void At(int64_t offsetSeconds) { wall.SetUnixSeconds(econtest::kNoon + offsetSeconds); }
    // Records showings at the current clock without asking whether they are allowed, so a test can
    // reach or pass a limit directly.
    void Show(int item, int times) {
        for (int i = 0; i < times; ++i)
            LocalDB::UpdateaddShowToGetRemoteConfig(item);
    }
};

TEST_F(PacingTest, TheSwitchDecidesBeforeTheCounters) {
    // A switch of -1 turns the item off before any counter is looked at; 0 turns it on.
    XGlobal::video_freeGameoverDoulbe_config = "-1,0,0";
    EXPECT_FALSE(LocalDB::IsShowToGetRemoteConfig(kGameOver));
    XGlobal::video_freeGameoverDoulbe_config = "0,0,500";
    // Nine showings in the same second would break an interval of 500 s, yet the item stays
    // available: with 0 a day the interval is not applied either.
    Show(kGameOver, 9);
    EXPECT_TRUE(LocalDB::IsShowToGetRemoteConfig(kGameOver));  // 0 a day: unlimited
}

TEST_F(PacingTest, ShowingsAreLimitedPerDayAndByInterval) {
    XGlobal::video_freeGameoverDoulbe_config = "0,5,30";
    // Four of five leaves one showing, so the refusal at 29 s can only come from the interval.
    Show(kGameOver, 4);
    At(29);
    EXPECT_FALSE(LocalDB::IsShowToGetRemoteConfig(kGameOver));  // 29 s after the fourth
    At(30);
    EXPECT_TRUE(LocalDB::IsShowToGetRemoteConfig(kGameOver));
    Show(kGameOver, 1);
    // An hour is far beyond the 30 s interval, so here the daily count is what refuses.
    At(3600);
    EXPECT_FALSE(LocalDB::IsShowToGetRemoteConfig(kGameOver));  // five today
    // The function returns the showings still left, not those used: 5 minus 5.
    EXPECT_EQ(LocalDB::GetRomoteConfigShowNum(kGameOver), 0);
}

TEST_F(PacingTest, ANewDayStartsItsOwnCountAtTheFirstShowing) {
    XGlobal::video_freeGameoverDoulbe_config = "0,5,30";
    Show(kGameOver, 5);
    // Twelve hours and a minute after noon is 00:01 of the next day.
    At(12 * 3600 + 60);  // past midnight
    EXPECT_TRUE(LocalDB::IsShowToGetRemoteConfig(kGameOver));
    // Reading already treats the old count as expired and reports all five as left. The stored
    // text takes the new day's stamp with the next showing.
    EXPECT_EQ(LocalDB::GetRomoteConfigShowNum(kGameOver), 5);
    Show(kGameOver, 1);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("freegameoverdoubletimesnow"),
              LocalDB::TodayStamp() + "-1");
}

TEST_F(PacingTest, TheFreeCoinVideoHasNoIntervalHere) {
    // The setting asks for 3000 s, but this item is available again in the same second because
    // only its count is checked.
    XGlobal::video_freecoin_config = "0,5,3000";
    Show(kFreeCoin, 1);
    EXPECT_TRUE(LocalDB::IsShowToGetRemoteConfig(kFreeCoin));
}

TEST_F(PacingTest, ClockSetBackDoesNotLockTheInterval) {
    XGlobal::video_freeGameoverDoulbe_config = "0,5,30";
    Show(kGameOver, 1);
    // The last showing now lies in the future, so the elapsed time is negative. It has to count as
    // passed, or the item would stay locked until the clock caught up.
    At(-2 * 86400);  // two days back
    EXPECT_TRUE(LocalDB::IsShowToGetRemoteConfig(kGameOver));
    Show(kGameOver, 1);  // the counter of that earlier "day" starts at 1
    // The day stamp differs from the stored one, so the count restarts at 1 and leaves 4 of 5.
    EXPECT_EQ(LocalDB::GetRomoteConfigShowNum(kGameOver), 4);
}

struct StoredCase {
    const char* name;
    const char* counter;
};

// Adds a parameter to the pacing fixture, so each damaged text runs as a test of its own with the
// same clock helpers.
class DamagedCounters : public PacingTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(DamagedCounters, ReadAsAFreshCounter) {
    XGlobal::video_freeGameoverDoulbe_config = "0,5,30";
    // The same damaged text goes under two of the item's keys, so neither may block the showing.
    PlayerPrefsSelfSelf::SetString("freegameoverdoubletimesnow", GetParam().counter);
    PlayerPrefsSelfSelf::SetString("Video_GameOver_Enable", GetParam().counter);
    EXPECT_TRUE(LocalDB::IsShowToGetRemoteConfig(kGameOver));
    EXPECT_EQ(LocalDB::GetRomoteConfigShowNum(kGameOver), 5);
    // The next showing has to replace the damaged text with a well-formed stamp and count.
    LocalDB::UpdateaddShowToGetRemoteConfig(kGameOver);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("freegameoverdoubletimesnow"),
              LocalDB::TodayStamp() + "-1");
}

// The stored form is a day stamp, a dash and a count. In "2026166--3" the count reads as -3; taken
// literally it would leave 8 showings instead of 5.
INSTANTIATE_TEST_SUITE_P(Forms, DamagedCounters,
                         ::testing::Values(StoredCase{"NoDash", "2026166"}, StoredCase{"Empty", ""},
                                           StoredCase{"WordCount", "2026166-many"},
                                           StoredCase{"NegativeCount", "2026166--3"},
                                           StoredCase{"Garbage", "-"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PacingTest, OffersUseTheirOwnKeysAndSwitches) {
    XGlobal::Billing_SuperSale_config = "0,2,60";
    // The limits are two a day, 60 s apart. The second showing is recorded at 60 s, so at 600 s
    // the interval is long over and the refusal comes from the count.
    Show(kSuperSale, 1);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("bisaletimesnow"), LocalDB::TodayStamp() + "-1");
    At(59);
    EXPECT_FALSE(LocalDB::IsAutoPushToGetRemoteConfig_Billing(kSuperSale));
    At(60);
    EXPECT_TRUE(LocalDB::IsAutoPushToGetRemoteConfig_Billing(kSuperSale));
    Show(kSuperSale, 1);
    At(600);
    EXPECT_FALSE(LocalDB::IsAutoPushToGetRemoteConfig_Billing(kSuperSale));

    const int closeShop = static_cast<int>(R::CloseShopLimit_AB_Enable);
    XGlobal::CloseShopLimit_AB_Enable_config = "1,0,0";  // variant 1 is on as well
    EXPECT_TRUE(LocalDB::IsAutoPushToGetRemoteConfig_Billing(closeShop));
    XGlobal::CloseShopLimit_AB_Enable_config = "-1,0,0";
    EXPECT_FALSE(LocalDB::IsAutoPushToGetRemoteConfig_Billing(closeShop));
}

TEST_F(PacingTest, AResetMakesTheItemAvailableAtOnce) {
    const int blackFriday = static_cast<int>(R::Billing_BlackFriday_Enable);
    // One a day with a 300 s interval: after a single showing both limits hold. The clock does not
    // move before the reset, so the reset must lift both.
    XGlobal::Billing_BlackFriday_config = "0,1,300";
    Show(blackFriday, 1);
    EXPECT_FALSE(LocalDB::IsAutoPushToGetRemoteConfig_Billing(blackFriday));
    LocalDB::ResetRomoteConfig_Billing(blackFriday);
    EXPECT_TRUE(LocalDB::IsAutoPushToGetRemoteConfig_Billing(blackFriday));
}

TEST_F(PacingTest, TheVideoMultipleGrowsWithDaysWithoutAClick) {
    // Indexed by day from 1, so the first element is unused. The value is the day minus 2, held
    // between 0 and 4: day 3 gives 1, day 6 gives 4, and day 7 stays at 4.
    const int expected[] = {0, 0, 0, 1, 2, 3, 4, 4};
    for (int day = 1; day <= 7; ++day) {
        At(static_cast<int64_t>(day - 1) * 86400);
        // Three starts on each day show that days are counted, not starts.
        for (int start = 0; start < 3; ++start)
            LocalDB::UpdateLoadingTimesNoClickFreeVideo();
        EXPECT_EQ(LocalDB::GetVideoMultiple(), expected[day]) << "day " << day;
    }
    // One click brings the multiple from 4 back to 0 on the same day.
    LocalDB::UpdateVideoClickLastTime();
    EXPECT_EQ(LocalDB::GetVideoMultiple(), 0);
}

TEST_F(PacingTest, BubbleCountsAreKeptForTodayOnly) {
    // Passing false adds one to the run of videos, which is read back as 1 below.
    LocalDB::UpdateBubbleVideoContinueTimesOneDay(false);
    LocalDB::UpdateBubbleVideoTimesOneDay(3);
    EXPECT_EQ(LocalDB::GetBubbleVideoTimesOneDay(), 3);
    EXPECT_EQ(LocalDB::GetBubbleVideoContinueTimesOneDay(), 1);
    At(86400);
    EXPECT_EQ(LocalDB::GetBubbleVideoTimesOneDay(), 0);  // and the run of videos restarts
    EXPECT_EQ(LocalDB::GetBubbleVideoContinueTimesOneDay(), 0);
    // Writing on the new day also deletes the previous day's key. Going back to the first day then
    // finds 0 instead of the 3 stored there.
    LocalDB::UpdateBubbleVideoTimesOneDay(1);
    At(0);
    EXPECT_EQ(LocalDB::GetBubbleVideoTimesOneDay(), 0) << "yesterday's key was removed";
}

TEST_F(PacingTest, TheBubbleKeyOfNewYearsEveIsRemovedOnNewYearsDay) {
    // 2026-12-31 12:00 UTC, then 2027-01-01.
    wall.SetUnixSeconds(1'798'718'400);
    LocalDB::UpdateBubbleVideoTimesOneDay(2);
    wall.SetUnixSeconds(1'798'718'400 + 86400);
    LocalDB::UpdateBubbleVideoTimesOneDay(1);
    // The key ends in the day of the year followed by the year, here 365 and 2026. On January 1
    // the previous day must therefore be taken from the old year; subtracting 1 from the day
    // number would give day 0 of 2027 and leave this key behind.
    EXPECT_FALSE(PlayerPrefsSelfSelf::HasKey("BubbleTimesOneDay3652026"));
}

TEST_F(PacingTest, TheFreeCardVideoWaitsItsInterval) {
    XGlobal::video_freecard_config = "0,5,30";
    // Starts the wait at noon. The third number of the setting, 30 s, is its length, and the limit
    // itself already counts as over.
    LocalDB::StartFreeCardAdTime();
    At(29);
    EXPECT_FALSE(LocalDB::IsHasVedioToFreeGetCard());
    At(30);
    EXPECT_TRUE(LocalDB::IsHasVedioToFreeGetCard());
    // An elapsed time of -100 s counts as over, so a clock set back cannot lock the video.
    At(-100);  // clock set back
    EXPECT_TRUE(LocalDB::IsHasVedioToFreeGetCard());
}

TEST_F(PacingTest, OneRewardPerFriendPerDay) {
    // Despite its name, the call returns true while the reward for this friend can still be given
    // today. The record is kept per friend and expires with the day.
    EXPECT_TRUE(LocalDB::IsHaveSendToFriendreward("f1"));
    LocalDB::UpdateHaveSendToFriendreward("f1");
    EXPECT_FALSE(LocalDB::IsHaveSendToFriendreward("f1"));
    EXPECT_TRUE(LocalDB::IsHaveSendToFriendreward("f2"));
    At(86400);
    EXPECT_TRUE(LocalDB::IsHaveSendToFriendreward("f1"));
}

TEST_F(PacingTest, GemCookingsNeverCountBelowZero) {
    LocalDB::UpdateGemCookTimesInDay(2);
    // 2 minus 5 would be -3; the stored count stops at 0.
    LocalDB::UpdateGemCookTimesInDay(-5);
    EXPECT_EQ(LocalDB::GetGemCookTimesInDay(), 0);
}

// ---------------------------------------------------------------- offers, ads and popups

TEST_F(PacingTest, SaleClosingsCountPerDay) {
    // The stored text is the day of the year, a comma and the number of closings. Text that cannot
    // be read is replaced by a first closing for today.
    LocalDB::SetTimescloseSaleandlimitSaleToday();
    const int today = DateUtil::LocalToday().dayOfYear;
    EXPECT_EQ(LocalDB::GetTimescloseSaleToday(), std::to_string(today) + ",1");
    PlayerPrefsSelfSelf::SetString("GetTimescloseSaleToday", "garbage");
    LocalDB::SetTimescloseSaleandlimitSaleToday();
    EXPECT_EQ(LocalDB::GetTimescloseSaleToday(), std::to_string(today) + ",1");
    PlayerPrefsSelfSelf::SetString("GetTimescloseSaleToday", std::to_string(today - 1) + ",6");
    EXPECT_TRUE(LocalDB::IsShowCloseShopGemandCoin());  // deliberately not day-checked
    XGlobal::CloseShop_B2V_Enable_config = 0;
    EXPECT_FALSE(LocalDB::IsShowCloseShopGemandCoin());
}

TEST_F(PacingTest, SuperSalePeriodsAlternateWithPauses) {
    // A period lasts 3 days and the pause after it 20, so a cycle is 23 days. Day 2 lies inside
    // the period, day 4 in the pause, and an hour past day 23 begins the next one. The function
    // returns true while a period is running.
    XGlobal::SuperSalePopup_Enable_config = "0,3,20";
    EXPECT_TRUE(LocalDB::IsOverSuperSaleEndtime());  // the first call starts a period
    At(2 * 86400);
    EXPECT_TRUE(LocalDB::IsOverSuperSaleEndtime());
    At(4 * 86400);
    EXPECT_FALSE(LocalDB::IsOverSuperSaleEndtime());
    At(23 * 86400 + 3600);
    EXPECT_TRUE(LocalDB::IsOverSuperSaleEndtime());  // a new period
    EXPECT_GT(XGlobal::activityEndTime, 0);
}

TEST_F(PacingTest, TheGameOverInterstitialCoolsDownByItsKind) {
    XGlobal::AdsInter_gameover_cd_config = "1,15,40";
    // The kind has to be set before the cool-down starts, because it picks the length: 15 s for
    // the open kind and 40 s for the video kind.
    SorvoSdk::curAdType = SorvoSdk::AdType::Gameover_open;
    LocalDB::SetNextADinterTime_Gameover();
    At(14);
    EXPECT_FALSE(LocalDB::IsGameOverADCD());
    At(15);
    EXPECT_TRUE(LocalDB::IsGameOverADCD());
    SorvoSdk::curAdType = SorvoSdk::AdType::Gameover_video;
    // This second cool-down starts at 15 s, so it ends at 15 + 40 = 55 s.
    LocalDB::SetNextADinterTime_Gameover();
    At(54);
    EXPECT_FALSE(LocalDB::IsGameOverADCD());
    At(55);
    EXPECT_TRUE(LocalDB::IsGameOverADCD());
    // With a switch of 0 there is no waiting, even directly after a cool-down was set.
    XGlobal::AdsInter_gameover_cd_config = "0,15,40";
    LocalDB::SetNextADinterTime_Gameover();
    EXPECT_TRUE(LocalDB::IsGameOverADCD());
}

TEST_F(PacingTest, StorePricesShowNothingForNoPrice) {
    struct Case {
        const char* data;
        bool original;
        float discount;
        const char* shown;
    };
    // For the original price the amount is divided by the discount: 4.99 / 0.5 = 9.98. Otherwise
    // the amount is shown as it is. A discount of 0 gives a price of 0 rather than a division by
    // zero, and an amount of zero, a missing amount or unreadable data shows no price.
    for (const Case& c : {Case{R"({"currency":"USD","price_amount":4.99})", true, 0.5f, "USD9.98"},
                          Case{R"({"currency":"USD","price_amount":4.99})", false, 0.5f, "USD4.99"},
                          Case{R"({"currency":"USD","price_amount":4.99})", true, 0.0f, "USD0"},
                          Case{R"({"currency":"EUR","price_amount":0})", false, 1.0f, ""},
                          Case{"{}", false, 1.0f, ""}, Case{"not json", false, 1.0f, ""}}) {
        SCOPED_TRACE(c.data);
        // Sets the native layer's reply for this case; the price functions parse that text.
        layer->Answer("getPaymentData", native::Text(c.data));
        EXPECT_EQ(LocalDB::GetShowPricebyBillingID(13, c.original, c.discount), c.shown);
    }
    layer->Answer("getPaymentData", native::Text("not json"));
    // The numeric variant answers unreadable data with 0 and a log line, so the exception does not
    // reach the caller.
    EXPECT_EQ(LocalDB::GetPriceByBillingId(13), 0.0f);
    EXPECT_TRUE(log.Contains("Exception catched when GetShowPricebyBillingID"));
}

TEST_F(PacingTest, TheMainMenuBannerShowsOnlyOnTheResultsScreen) {
    LocalDB::UpdateTutorialStep(30);
    std::vector<bool> shown;
    // The query also acts: each call passes its answer on to this hook, so the recorded values
    // match the three results in order.
    ProfileServices::showBanner = [&](bool show) { shown.push_back(show); };
    EXPECT_FALSE(LocalDB::IsShowBannerInMain("A"));
    EXPECT_TRUE(LocalDB::IsShowBannerInMain("F"));
    // A subscription hides the banner even on the screen that showed it a moment ago.
    LocalDB::subscribed = true;
    EXPECT_FALSE(LocalDB::IsShowBannerInMain("F"));
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
}

TEST_F(PacingTest, TheSubscriptionPopupStopsAfterThreeShowings) {
    LocalDB::UpdateTutorialStep(30);
    ProfileServices::topScreenName = [] { return std::string("GameoverUI"); };
    LocalDB::OnceADTimes = 2;
    EXPECT_TRUE(LocalDB::CanShowSubscribe());
    // Three recorded showings are enough to refuse while everything else still allows the popup.
    PlayerPrefsSelfSelf::SetInt("ShowSubscribeTimes", 3);
    EXPECT_FALSE(LocalDB::CanShowSubscribe());
    // Puts the count back to 0, so that the subscription is the only reason left for the refusal.
    PlayerPrefsSelfSelf::SetInt("ShowSubscribeTimes", 0);
    LocalDB::subscribed = true;
    EXPECT_FALSE(LocalDB::CanShowSubscribe());
    // A static value that would otherwise carry over into later tests.
    LocalDB::OnceADTimes = 0;
}

}  // namespace
