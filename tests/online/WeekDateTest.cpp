// The week dates: the week-number rule, the weekly tables' date text around New Year and around
// the reference zone's midnight, and the top-run week string and countdown.
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "definitions/XGlobal.h"
#include "online/DateManager.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace {

using onlinetest::OnlineTest;
using D = DateManager;

// Seconds since 1970 of a UTC date and time.
int64_t Utc(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return D::DaysFromCivil({y, m, d}) * 86400 + h * 3600 + mi * 60 + s;
}

TEST(DateManagerTest, TheFirstOfJanuaryIsWeekOneInEveryYear) {
    for (int y = 2015; y <= 2035; ++y)
        for (bool f : {false, true})
            EXPECT_EQ(D::CalcWeekOfYear({y, 1, 1}, f), 1) << y;
}

TEST(DateManagerTest, WeeksStartOnMondayOrWithTheFlagOnSunday) {
    // 2018 begins on a Monday, 2017 on a Sunday.
    EXPECT_EQ(D::CalcWeekOfYear({2018, 1, 7}, false), 1);
    EXPECT_EQ(D::CalcWeekOfYear({2018, 1, 8}, false), 2);
    EXPECT_EQ(D::CalcWeekOfYear({2017, 1, 2}, false), 2);
    EXPECT_EQ(D::CalcWeekOfYear({2017, 1, 7}, true), 1);
    EXPECT_EQ(D::CalcWeekOfYear({2017, 1, 8}, true), 2);
    EXPECT_EQ(D::CalcWeekOfYear({2018, 12, 31}, false), 53);
}

TEST(DateManagerTest, CivilDatesRoundTrip) {
    for (int64_t day = -800; day < 80000; day += 37)
        EXPECT_EQ(D::DaysFromCivil(D::CivilFromDays(day)), day);
    EXPECT_EQ(D::WeekdayOfDays(D::DaysFromCivil({2024, 12, 31})), 2);  // a Tuesday
}

TEST(DateManagerTest, TheTopRunWeekStringAndItsMidnight) {
    double delta = 0;
    EXPECT_EQ(D::CalcWeekRankString(Utc(2024, 12, 31, 12), delta), "20251");
    EXPECT_DOUBLE_EQ(delta, 12 * 3600);
    EXPECT_EQ(D::CalcWeekRankString(Utc(2024, 12, 29, 12), delta), "20251");
    EXPECT_EQ(D::CalcWeekRankString(Utc(2024, 1, 17), delta), "20243");
    EXPECT_EQ(D::CalcWeekRankString(Utc(2018, 6, 12), delta), "201824");
    // 2023 ends on a Sunday: the next-year rule never applies.
    EXPECT_EQ(D::CalcWeekRankString(Utc(2023, 12, 31, 10), delta), "202353");
    D::CalcWeekRankString(Utc(2024, 3, 3, 23, 59, 59), delta);
    EXPECT_DOUBLE_EQ(delta, 1);
}

TEST(DateManagerTest, TheCountdownToTheWeeksEnd) {
    EXPECT_EQ(D::RemainTimeToString(D::CalcRemainTimeToWeekend(Utc(2026, 1, 5), false)),
              "168:0:0LEFT");
    const int64_t left = D::CalcRemainTimeToWeekend(Utc(2026, 1, 9, 18, 52, 51), false);
    EXPECT_EQ(D::RemainTimeToString(left), "53:7:9LEFT");
    EXPECT_EQ(D::CalcRemainTimeToWeekend(Utc(2026, 1, 9), true), 2 * 86400);
    EXPECT_EQ(D::RemainTimeToString(-1), "");
}

// The weekly tables' date text for a server time.
class WeekDateTest : public OnlineTest {
protected:
    std::string DateAt(int64_t serverTime) {
        LocalDB::UpdateServerTime(serverTime);
        global->GetWeekStart_SetRankTag();
        return global->GetWeekDate();
    }
    // A reference-zone date and time (7 hours behind UTC) as server time.
    static int64_t Reference(int y, int m, int d, int h = 12) {
        return Utc(y, m, d, h) + LocalDB::ServerTimeToAmericaTime;
    }
};

TEST_F(WeekDateTest, EveryDayOfTheWeekThatStraddlesNewYearNamesOneTable) {
    struct Turn {
        int year;  // the new year
        std::string week;
    };
    // The week of the last Monday of the old year, named with that Monday's year.
    for (const Turn& t :
         {Turn{2019, "201853"}, Turn{2020, "201953"}, Turn{2021, "202053"}, Turn{2022, "202153"},
          Turn{2025, "202453"}, Turn{2026, "202553"}, Turn{2027, "202653"}}) {
        const int64_t firstDay = D::DaysFromCivil({t.year, 1, 1});
        const int weekday = D::WeekdayOfDays(firstDay);
        const int64_t monday = firstDay - (weekday == 0 ? 6 : weekday - 1);
        if (monday == firstDay) continue;  // the year starts with a fresh week
        for (int64_t day = monday; day < monday + 7; ++day) {
            const D::CivilDate c = D::CivilFromDays(day);
            EXPECT_EQ(DateAt(Reference(c.year, c.month, c.day)), t.week)
                << c.year << "-" << c.month << "-" << c.day;
        }
        // The Monday after starts the new year's second week.
        const D::CivilDate next = D::CivilFromDays(monday + 7);
        EXPECT_EQ(DateAt(Reference(next.year, next.month, next.day)),
                  std::to_string(t.year) + "02");
    }
    // 2024 and 2018 began on a Monday: their first week is week 01 of the new year.
    EXPECT_EQ(DateAt(Reference(2024, 1, 1)), "202401");
    EXPECT_EQ(DateAt(Reference(2024, 1, 7)), "202401");
    EXPECT_EQ(DateAt(Reference(2023, 12, 31)), "202353");
}

TEST_F(WeekDateTest, TheWeekTurnsAtMidnightOfTheReferenceZone) {
    // Monday 2026-01-12 in UTC, before and after 07:00 (the reference zone's midnight).
    EXPECT_EQ(DateAt(Utc(2026, 1, 12, 6, 59, 59)), "202602");
    EXPECT_EQ(DateAt(Utc(2026, 1, 12, 7, 0, 0)), "202603");
    // Sunday 2019-01-06 12:00 in the reference zone still belongs to the week of 2018-12-31.
    EXPECT_EQ(DateAt(Reference(2019, 1, 6)), "201853");
}

TEST_F(WeekDateTest, WithoutAServerTimeTheDateIsTheFirstWeekOf2019) {
    LocalDB::serverTime = 0;
    EXPECT_EQ(global->GetWeekDate(), "201901");
    // A stored week and year are used until the first server time of the process.
    EXPECT_EQ(DateAt(Reference(2026, 2, 4)), "202606");
    online::WeekDate::Reset();
    LocalDB::serverTime = 0;
    EXPECT_EQ(global->GetWeekDate(), "202606");
    // A time of 0 or less changes nothing.
    global->GetWeekStart_SetRankTag();
    EXPECT_EQ(LocalDB::GetWeekTimes(), 6);
}

}  // namespace
