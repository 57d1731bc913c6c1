/*
 * Converts between time points, calendar fields, date texts and tick counts, without applying a
 * time zone. Format writes one fixed month-first form, while Parse accepts several and checks
 * every field before it hands them to FromCalendar. Calendar is the reverse step and also supplies
 * Format with its fields.
 */
#include "profile/DateUtil.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace {

using namespace std::chrono;

// Seconds from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochOffsetSeconds = 62135596800;
// One tick is 100 nanoseconds.
constexpr int64_t kTicksPerSecond = 10000000;

// Reads 1 to `maxDigits` digits at `pos`.
bool ReadNumber(std::string_view text, size_t& pos, int maxDigits, int& out) {
    size_t start = pos;
    int value = 0;
    // The callers ask for at most four digits, so the value cannot overflow an int. Further digits
    // stay unread and fail the caller's next check.
    while (pos < text.size() && pos - start < static_cast<size_t>(maxDigits) && text[pos] >= '0' &&
           text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    if (pos == start) return false;
    out = value;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// "H:mm[:ss]" at `pos`, to the end of the text.
bool ReadTime(std::string_view text, size_t& pos, int& h, int& m, int& s) {
    // Seconds are optional and count as 0 when they are missing.
    s = 0;
    if (!ReadNumber(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, m))
        return false;
    // The comma expression steps over the colon before reading, so "10:20:" fails for want of
    // digits after it.
    if (pos < text.size() && text[pos] == ':' && !(++pos, ReadNumber(text, pos, 2, s)))
        return false;
    // Text behind the time, such as " AM" or "Z", is left at `pos` for the caller.
    return true;
}

std::string_view Trim(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}

}  // namespace

std::string DateUtil::Format(engine::SystemTimePoint time) {
    FormatBuffer buffer;
    return std::string(Format(time, buffer));
}

// The returned view points into `buffer`, so it is valid only as long as the buffer lives and is
// not written again.
std::string_view DateUtil::Format(engine::SystemTimePoint time, FormatBuffer& buffer) {
    CalendarDate d = Calendar(time);
    const int n = std::snprintf(buffer.data(), buffer.size(), "%02d/%02d/%04d %02d:%02d:%02d",
                                d.month, d.day, d.year, d.hour, d.minute, d.second);
    if (n < 0) return {};
    // snprintf returns the length the full text needs, which may exceed the buffer; the cap keeps
    // the view to the characters really written, without the closing zero.
    return std::string_view(buffer.data(), std::min(static_cast<size_t>(n), buffer.size() - 1));
}

std::optional<engine::SystemTimePoint> DateUtil::Parse(std::string_view text) {
    text = Trim(text);
    size_t pos = 0;
    int year = 0, month = 0, day = 0, h = 0, m = 0, s = 0;
    int first = 0, second = 0;
    if (!ReadNumber(text, pos, 4, first)) return std::nullopt;
    // Four leading digits mean the year comes first; "12/27/2026" stops after two.
    if (pos == 4) {
        // Year first: "2026-12-27 00:46:03", "2026-12-27T00:46:03Z", "2026/12/27 00:46:03".
        year = first;
        if (pos >= text.size() || (text[pos] != '-' && text[pos] != '/')) return std::nullopt;
        // The same separator must come again, so "2026-12/27" is refused.
        const char sep = text[pos++];
        if (!ReadNumber(text, pos, 2, month) || !Expect(text, pos, sep) ||
            !ReadNumber(text, pos, 2, day))
            return std::nullopt;
    } else {
        // "12/27/2026" (the form Format writes), "27/12/2026" when the first field cannot be a
        // month, and the dotted day-first form "27.12.2026".
        if (pos >= text.size() || (text[pos] != '/' && text[pos] != '.')) return std::nullopt;
        const char sep = text[pos++];
        if (!ReadNumber(text, pos, 2, second) || !Expect(text, pos, sep) ||
            !ReadNumber(text, pos, 4, year))
            return std::nullopt;
        // "27/12/2026" is read day first since 27 is no month, but "05/06/2026" becomes May 6;
        // with dots the day is first in every case.
        const bool dayFirst = sep == '.' || first > 12;
        month = dayFirst ? second : first;
        day = dayFirst ? first : second;
    }
    // A date without a time is accepted and means midnight.
    if (pos < text.size()) {
        if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
        ++pos;
        if (!ReadTime(text, pos, h, m, s)) return std::nullopt;
        // A 12-hour clock: "12/27/2026 12:46:03 AM".
        if (pos + 3 == text.size() && text[pos] == ' ') {
            // The text ends right after a space and two characters, which must be the marker;
            // anything else fails the whole parse.
            const std::string_view marker = text.substr(pos + 1);
            const bool am = marker == "AM" || marker == "am";
            const bool pm = marker == "PM" || marker == "pm";
            if ((!am && !pm) || h < 1 || h > 12) return std::nullopt;
            // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
            h = (h % 12) + (pm ? 12 : 0);
            pos = text.size();
        }
        // The Z is accepted and shifts nothing, as the fields are taken as UTC with or without it.
        if (pos < text.size() && text[pos] == 'Z') ++pos;
    }
    if (pos != text.size()) return std::nullopt;
    // The year range also stops short years: "12/27/26" yields year 26 and is refused. A leap
    // second written as 60 is refused too.
    if (year < 1900 || year > 2199 || h > 23 || m > 59 || s > 59) return std::nullopt;
    year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                       std::chrono::day(static_cast<unsigned>(day))};
    // Catches what the range tests above leave open, such as month 0, month 13 or February 30.
    if (!ymd.ok()) return std::nullopt;
    return FromCalendar(year, month, day, h, m, s);
}

CalendarDate DateUtil::Calendar(engine::SystemTimePoint time) {
    // Floor rounds towards the past, so times before 1970 land on the right day: half a second
    // before the epoch is 23:59:59 on 1969-12-31.
    auto secs = floor<seconds>(time);
    auto dayPoint = floor<days>(secs);
    year_month_day ymd{dayPoint};
    hh_mm_ss<seconds> tod{secs - dayPoint};
    CalendarDate d;
    d.year = static_cast<int>(ymd.year());
    d.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    d.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    sys_days jan1{ymd.year() / January / 1};
    // Counted from 1, so January 1 is day 1.
    d.dayOfYear = static_cast<int>((dayPoint - jan1).count()) + 1;
    d.hour = static_cast<int>(tod.hours().count());
    d.minute = static_cast<int>(tod.minutes().count());
    d.second = static_cast<int>(tod.seconds().count());
    return d;
}

engine::SystemTimePoint DateUtil::FromCalendar(int year, int month, int day, int hour, int minute,
                                               int second) {
    // Nothing is checked here. A day past the end of a valid month runs on into the next, so
    // 2026-02-30 becomes March 2, and hour 24 is the next day's midnight.
    sys_days date{std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                  std::chrono::day(static_cast<unsigned>(day))};
    return engine::SystemTimePoint(date) + hours(hour) + minutes(minute) + seconds(second);
}

int64_t DateUtil::ToTicks(engine::SystemTimePoint time) {
    int64_t sinceEpoch =
        duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(time.time_since_epoch())
            .count();
    // The Unix epoch itself gives 621355968000000000 ticks.
    return sinceEpoch + kEpochOffsetSeconds * kTicksPerSecond;
}

int64_t DateUtil::UnixSeconds(engine::SystemTimePoint time) {
    // Floor keeps times before 1970 consistent: -0.5 seconds gives -1, where a plain cast would
    // give 0.
    return floor<seconds>(time.time_since_epoch()).count();
}
