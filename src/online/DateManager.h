// The week dates of the weekly tables and of the top-run ranking: the week-number rule, the
// top-run week string with the time to the next midnight, and the time left in the week. All
// times are whole seconds since 1970-01-01 read as a calendar date and time (no time zone: the
// callers shift into the back end's reference zone first).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

struct DateManager {
    DateManager() = delete;

    using Listener = std::function<void(const std::optional<std::string>&)>;

    // ---- the top-run ranking's week (state of the process) ----
    // The current top-run week string; empty until the ranking has a server time.
    static inline std::string RankWeekString;
    static inline float time = -1;       // unscaled time the last server time arrived
    static inline double deltaTime = 0;  // from that server time to the following midnight
    static inline int64_t serverTime = -1;
    static inline int64_t span = 0;  // the last computed seconds left in the week
    // Listeners waiting for the next server time: "PushScore" and "PullList".
    static inline std::map<std::string, Listener> serverTimeCallback;
    // Shows the ranking's "Connect Error." banner (the slide-in banners come with the screens;
    // until then the text is logged).
    static inline std::function<void(const std::string&)> showConnectError;

    static void AddServerTimeCallBack(const std::string& key, Listener callback);
    // The day of the last server time has ended (always true before the first one).
    static bool CheckForNewCalc();
    // Asks the ranking for the server time when needed (`forceGetServeTime` without a known
    // time, or a new day), keeping `score` under "Score"; otherwise hands the waiting push and
    // pull to the ranking client with the current week string.
    static void SetRankWeekString(int score, bool forceGetServeTime);
    // A reply that is no number, or no time of the calendar, shows "Connect Error." and changes
    // nothing.
    static void GetServerTimeListener(const std::optional<std::string>& s);
    // The calendar time of a server time: 1970-01-01 00:00:00 plus `ticks` seconds, in the
    // seconds-since-1970 form the week rules read; nullopt outside the years 1 to 9999.
    static std::optional<int64_t> TranslateServeTicksToDateTime(int64_t ticks);
    // Seconds left in the week by the ranking's server-based clock, kept in `span`.
    static int64_t CalcRemainTimeToWeekend();
    static std::string TopRunRemainTimeToString();
    // Back to the start of a process (tests).
    static void Reset();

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
    // `toMidnight` gets the seconds to the following midnight.
    static std::string CalcWeekRankString(int64_t seconds, double& toMidnight);

    // Seconds from `seconds` to the next Monday 00:00 (Sunday with `fremdness`).
    static int64_t CalcRemainTimeToWeekend(int64_t seconds, bool fremdness);
    // The countdown text of a number of seconds: total hours, ":", minutes, ":", seconds and
    // "LEFT", no leading zeros; empty for a negative span.
    static std::string RemainTimeToString(int64_t seconds);
};
