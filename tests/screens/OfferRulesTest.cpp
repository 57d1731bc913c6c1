// The offers' and the VIP gems' date and id rules: the second store's id map, the Friday
// count-down from the clock, days-and-hours of a count of seconds, and the stored server day.
#include <gtest/gtest.h>

#include <chrono>

#include "screens/offers/OfferPopups.h"
#include "screens/offers/SubscribePopup.h"

namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

system_clock::time_point At(int64_t unixSeconds) {
    return system_clock::time_point(seconds(unixSeconds));
}

TEST(OfferRulesTest, TheSecondStoreMapsItsOlderProducts) {
    const std::pair<int, int> cases[] = {{23, 23}, {24, 23}, {25, 24}, {26, 24}, {27, 24},
                                         {28, 18}, {29, 19}, {30, 30}, {22, 22}, {1, 1}};
    for (auto [id, mapped] : cases) EXPECT_EQ(offers::GetIOSBillingId(id), mapped) << id;
}

TEST(OfferRulesTest, TheFridayCountDownEndsEveryWeekOnFriday) {
    struct Case {
        int64_t localNow;
        int days, hours;
    };
    // 2019-12-05 is a Thursday; 2019-12-06 a Friday; 2019-12-07 a Saturday.
    const Case cases[] = {
        {1'575'590'399, 1, 0},    // Thursday 23:59:59: one day to Friday's end
        {1'575'590'400, 0, 23},   // Friday 00:00:00
        {1'575'676'799, 0, 0},    // Friday 23:59:59: the end itself
        {1'575'676'800, 6, 23},   // Saturday 00:00:00: next week's Friday
        {1'773'482'400, 6, 13},   // Saturday 2026-03-14 10:00
    };
    for (const Case& c : cases) {
        const auto [d, h] = offers::FridayCountdown(At(c.localNow));
        EXPECT_EQ(d, c.days) << c.localNow;
        EXPECT_EQ(h, c.hours) << c.localNow;
    }
}

TEST(OfferRulesTest, SecondsBecomeWholeDaysAndHours) {
    const std::tuple<double, int, int> cases[] = {
        {0, 0, 0}, {-5, 0, 0}, {3599, 0, 0}, {3600, 0, 1}, {86400 + 7200 + 59, 1, 2}};
    for (auto [s, d, h] : cases) EXPECT_EQ(offers::SecondsToDaysHours(s), std::make_pair(d, h)) << s;
}

TEST(OfferRulesTest, TheStoredServerDayReadsBackAndCrossesTheYear) {
    // Day numbers since 1970: 2019-12-31 is 18261, 2020-01-01 is 18262.
    const std::pair<const char*, int64_t> cases[] = {
        {"2019,365", 18261}, {"2020,1", 18262}, {"0,0", 0}, {"nonsense", 0}, {"2020,400", 0}};
    for (auto [text, day] : cases) EXPECT_EQ(vipgems::StoredDay(text), day) << text;
    EXPECT_EQ(vipgems::DayText(18261), "2019,365");
    EXPECT_EQ(vipgems::DayText(18262), "2020,1");
    EXPECT_EQ(vipgems::DayText(18262 + 365), "2020,366");  // a leap year's last day
}

}  // namespace
