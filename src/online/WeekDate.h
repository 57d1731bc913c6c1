// The date text of the weekly score tables. When a server time arrives the week is found in
// the back end's reference zone (server time minus LocalDB.ServerTimeToAmericaTime): its Monday,
// that Monday's week number (stored as "weektimesbyservertime") and the Monday's year (stored
// as "weekyearbyservertime"). The year is the Monday's, not the day's: every day of the week
// that straddles New Year names the same table.
#pragma once

#include <cstdint>
#include <string>

namespace online {

struct WeekDate {
    WeekDate() = delete;

    // Recomputes the week from the server's time now (LocalDB::ServerNow: the last server
    // time advanced by the device clock); nothing while no server time was ever received.
    static void SetRankTag();
    // The year followed by the two-digit week; "201901" while no week is known. Until the
    // first server time of a process the week of the stored server time is used.
    static std::string Text();
    // The week text of the server time `serverSeconds` (Unix seconds), as Text() names it.
    static std::string TextAt(int64_t serverSeconds);
    // A server time was ever received, so Text() names a real week.
    static bool Known();
    // Forgets the year kept in memory (tests: a new process).
    static void Reset();
};

}  // namespace online
