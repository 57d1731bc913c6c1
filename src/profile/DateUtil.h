// Calendar dates of the profile and the local store: the date text of the save file, the
// 100-nanosecond tick counts some values are kept in, and the calendar fields of a time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Time.h"

struct CalendarDate {
    int year = 1970;
    int month = 1;      // 1..12
    int day = 1;        // 1..31
    int dayOfYear = 1;  // 1..366
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class DateUtil {
public:
    DateUtil() = delete;

    // "12/27/2026 00:46:03": two-digit month and day, four-digit year, 24-hour time; no zone.
    static std::string Format(engine::SystemTimePoint time);
    // The same text in `buffer`, without allocating; the view points into `buffer`.
    using FormatBuffer = std::array<char, 48>;
    static std::string_view Format(engine::SystemTimePoint time, FormatBuffer& buffer);
    // Reads the form Format writes (one- or two-digit fields; the time part may be missing, lack
    // its seconds or use a 12-hour clock with AM/PM) and the other cultures' common forms: day
    // first when the first field cannot be a month ("27/12/2026"), dotted day first
    // ("27.12.2026 00:46:03") and year first ("2026-12-27 00:46:03", "2026-12-27T00:46:03Z",
    // "2026/12/27"). nullopt for anything else, or for a date that does not exist.
    static std::optional<engine::SystemTimePoint> Parse(std::string_view text);

    // The calendar fields of `time` read as it stands (callers add the zone offset they want).
    static CalendarDate Calendar(engine::SystemTimePoint time);
    static engine::SystemTimePoint FromCalendar(int year, int month, int day, int hour = 0,
                                                int minute = 0, int second = 0);

    // 100-nanosecond units since 0001-01-01 00:00. (A tick count is kept as a number: the
    // system clock cannot hold times that far back, such as the count 0.)
    static int64_t ToTicks(engine::SystemTimePoint time);

    // Whole seconds since 1970-01-01 00:00 (negative before it).
    static int64_t UnixSeconds(engine::SystemTimePoint time);

    // The device's local now, UTC now, and their calendar dates.
    static engine::SystemTimePoint LocalNow() { return engine::Wall().LocalNow(); }
    static engine::SystemTimePoint UtcNow() { return engine::Wall().UtcNow(); }
    static CalendarDate LocalToday() { return Calendar(LocalNow()); }
};
