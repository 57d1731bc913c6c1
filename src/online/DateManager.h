// The week dates of the weekly tables and of the top-run ranking: the week-number rule, the
// top-run week string with the time to the next midnight, and the time left in the week. All
// times are whole seconds since 1970-01-01 read as a calendar date and time (no time zone: the
// callers shift into the back end's reference zone first).
#pragma once

#include <cstdint>
#include <string>

struct DateManager {
    DateManager() = delete;

    struct CivilDate {
        int year = 1970;
        int month = 1;  // 1..12
        int day = 1;    // 1..31
    };

    // Days since 1970-01-01 of a date, and back.
    static int64_t DaysFromCivil(const CivilDate& date);
    static CivilDate CivilFromDays(int64_t days);
    // Sunday 0 .. Saturday 6 of a day count.
    static int WeekdayOfDays(int64_t days);
    // 1 for 1 January.
    static int DayOfYear(const CivilDate& date);

    // The week number: weeks start on Monday (on Sunday with `fremdness`), week 1 holds
    // 1 January.
    static int CalcWeekOfYear(const CivilDate& date, bool fremdness);

    // The top-run week string of `seconds`: the year and the week number without leading
    // zeros; the days after the last week start of the year count as week 1 of the next year.
    // `deltaTime` gets the seconds to the following midnight.
    static std::string CalcWeekRankString(int64_t seconds, double& deltaTime);

    // Seconds from `seconds` to the next Monday 00:00 (Sunday with `fremdness`).
    static int64_t CalcRemainTimeToWeekend(int64_t seconds, bool fremdness);
    // The countdown text of a number of seconds: total hours, ":", minutes, ":", seconds and
    // "LEFT", no leading zeros; empty for a negative span.
    static std::string RemainTimeToString(int64_t seconds);
};
