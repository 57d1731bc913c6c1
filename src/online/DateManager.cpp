/*
 * Does calendar arithmetic on whole seconds and keeps the ranking's week in step with the server
 * time. SetRankWeekString either hands the waiting listeners to the ranking client with the known
 * week, or stores the score and asks for the time; GetServerTimeListener then computes the week
 * and does the same hand-over. The static members of DateManager carry the state between these
 * calls, so listeners must be added before SetRankWeekString. The calendar functions at the top
 * keep no state and rest on DaysFromCivil and CivilFromDays.
 */
#include "online/DateManager.h"

#include "core/GlobalInit.h"
#include "core/RealTimeTracker.h"
#include "online/BackendReply.h"
#include "online/TopRunManager.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Integer division in C++ cuts toward zero; this rounds down, so moments before 1970 land on the
// right day. Second -1 belongs to day -1, where plain division by 86400 would give day 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

// Howard Hinnant's civil-date algorithms, proleptic Gregorian.
int64_t DateManager::DaysFromCivil(const CivilDate& date) {
    // The year is counted from March, which puts the leap day at its end: mp is 0 for March and 11
    // for February. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 +
    // 135080 - 719468 gives 0. The date is not validated; a day past the month's end runs on into
    // the next month.
    const int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t mp = (date.month + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

DateManager::CivilDate DateManager::CivilFromDays(int64_t days) {
    const int64_t z = days + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    CivilDate d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

int DateManager::WeekdayOfDays(int64_t days) {
    // 1970-01-01 was a Thursday.
    int64_t w = (days + 4) % 7;
    // The remainder of a negative number is negative in C++. Day -5 gives -1, which becomes 6, a
    // Saturday.
    if (w < 0) w += 7;
    return static_cast<int>(w);
}

int DateManager::DayOfYear(const CivilDate& date) {
    return static_cast<int>(DaysFromCivil(date) - DaysFromCivil({date.year, 1, 1}) + 1);
}

int DateManager::CalcWeekOfYear(const CivilDate& date, bool fremdness) {
    int d = WeekdayOfDays(DaysFromCivil({date.year, 1, 1}));
    // Shifts Sunday 0 to Monday 0, so d is the number of days of week 1 that lie before 1 January.
    if (!fremdness) d = (d + 6) % 7;
    const int v = d + DayOfYear(date);
    // Rounds up to whole weeks. 1 January 2023 was a Sunday, so d is 6: that day gives 7 and week
    // 1, and 2 January gives 8 and week 2.
    return v / 7 + (v % 7 != 0 ? 1 : 0);
}

std::string DateManager::CalcWeekRankString(int64_t seconds, double& toMidnight) {
    const int64_t days = FloorDiv(seconds, kSecondsPerDay);
    toMidnight = static_cast<double>((days + 1) * kSecondsPerDay - seconds);
    const CivilDate now = CivilFromDays(days);
    const int64_t last = DaysFromCivil({now.year, 12, 31});
    // Whole days from now to 31 December 00:00, cut toward zero.
    const int64_t toLast = (last * kSecondsPerDay - seconds) / kSecondsPerDay;
    const int w = WeekdayOfDays(last);
    // 31 December 2024 was a Tuesday, so w is 2; at noon that day toLast is 0 and the result is
    // "20251". When 31 December is a Sunday, w is 0 and toLast does not fall below it, so the day
    // keeps its own year: "202353" for 2023.
    if (toLast < w) return std::to_string(now.year + 1) + "1";
    return std::to_string(now.year) + std::to_string(CalcWeekOfYear(now, false));
}

int64_t DateManager::CalcRemainTimeToWeekend(int64_t seconds, bool fremdness) {
    const int64_t days = FloorDiv(seconds, kSecondsPerDay);
    int d = WeekdayOfDays(days);
    if (!fremdness) d = (d + 6) % 7;
    // The result is at least 1; exactly at the week start it is the full 604800. Second 0 was a
    // Thursday, so d is 3 and 345600 seconds remain until Monday.
    return (days + 7 - d) * kSecondsPerDay - seconds;
}

std::string DateManager::RemainTimeToString(int64_t seconds) {
    if (seconds < 0) return "";
    // Hours are not split into days: 90000 seconds give "25:0:0LEFT" and 3725 give "1:2:5LEFT".
    const int64_t hours = seconds / 3600;
    const int64_t minutes = seconds / 60 % 60;
    return std::to_string(hours) + ":" + std::to_string(minutes) + ":" +
           std::to_string(seconds % 60) + "LEFT";
}

// ---------------------------------------------------------------- the top-run week

namespace {

void HandOver(const std::string& week, int score) {
    TopRunManager* m = TopRunManager::Instance();
    if (m == nullptr) return;
    auto& waiting = DateManager::serverTimeCallback;
    if (auto it = waiting.find("PushScore"); it != waiting.end()) {
        // The listener is moved out and its entry erased before the call, so one added under the
        // same key during the call is not erased with it. The push goes out ahead of the pull.
        // Without a ranking client both entries stay waiting.
        DateManager::Listener cb = std::move(it->second);
        waiting.erase(it);
        m->PushScore(score, "", week, "", std::move(cb));
    }
    if (auto it = waiting.find("PullList"); it != waiting.end()) {
        DateManager::Listener cb = std::move(it->second);
        waiting.erase(it);
        m->PullList(std::string(Constants::LeaderBoardsTag), 0, Constants::topIndex, "", week, "",
                    std::move(cb));
    }
}

}  // namespace

void DateManager::AddServerTimeCallBack(const std::string& key, Listener callback) {
    serverTimeCallback[key] = std::move(callback);
}

bool DateManager::CheckForNewCalc() {
    // time and deltaTime are set together by GetServerTimeListener. With time 100 and deltaTime
    // 3600 this turns true once the clock passes 3700.
    return static_cast<double>(time) + deltaTime < static_cast<double>(RealTimeTracker::time());
}

void DateManager::SetRankWeekString(int score, bool forceGetServeTime) {
    if ((forceGetServeTime && serverTime <= 0) || CheckForNewCalc()) {
        // The reply arrives later without the score, so GetServerTimeListener reads it back from
        // this key for the hand-over.
        Self::PlayerPrefsSelfSelf::SetInt("Score", score);
        if (TopRunManager* m = TopRunManager::Instance()) m->GetServerTime(&GetServerTimeListener);
        return;
    }
    HandOver(RankWeekString, score);
}

std::optional<int64_t> DateManager::TranslateServeTicksToDateTime(int64_t ticks) {
    static const int64_t first = DaysFromCivil({1, 1, 1}) * kSecondsPerDay;
    static const int64_t last = (DaysFromCivil({9999, 12, 31}) + 1) * kSecondsPerDay - 1;
    // Despite its name, ticks counts seconds. The bounds run from the start of year 1 to the last
    // second of 9999, both included.
    if (ticks < first || ticks > last) return std::nullopt;
    return ticks;
}

void DateManager::GetServerTimeListener(const std::optional<std::string>& s) {
    std::optional<int64_t> seconds = online::ReadServerSeconds(s);
    if (seconds && !TranslateServeTicksToDateTime(*seconds)) {
        GlobalInit::LogError("top run: the server time " + std::to_string(*seconds) +
                             " is no date of the calendar");
        seconds.reset();
    }
    if (!seconds) {
        if (showConnectError)
            showConnectError("Connect Error.");
        else
            GlobalInit::LogError("top run: Connect Error.");
        // Leaves before any state changes: the old week string stays, and the listeners wait for
        // the next usable server time.
        return;
    }
    serverTime = *seconds;
    time = RealTimeTracker::time();
    // deltaTime is filled here as the output argument, which completes the pair that
    // CheckForNewCalc reads. The dereference holds because the same value passed the range check
    // above.
    RankWeekString = CalcWeekRankString(*TranslateServeTicksToDateTime(serverTime), deltaTime);
    HandOver(RankWeekString, Self::PlayerPrefsSelfSelf::GetInt("Score", 0));
}

int64_t DateManager::CalcRemainTimeToWeekend() {
    const int64_t now = TranslateServeTicksToDateTime(serverTime).value_or(0) +
                        static_cast<int64_t>(RealTimeTracker::time() - time);
    span = CalcRemainTimeToWeekend(now, false);
    return span;
}

std::string DateManager::TopRunRemainTimeToString() {
    return RemainTimeToString(CalcRemainTimeToWeekend());
}

void DateManager::Reset() {
    RankWeekString.clear();
    // With -1 here and deltaTime 0, CheckForNewCalc asks for a new server time again.
    time = -1;
    deltaTime = 0;
    serverTime = -1;
    span = 0;
    serverTimeCallback.clear();
    showConnectError = {};
}
