#include "online/WeekDate.h"

#include "online/DateManager.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace online {

namespace {

constexpr std::string_view kWeekYearKey = "weekyearbyservertime";
std::string nowYear;  // none until the first computation of the process

}  // namespace

namespace {

struct Week {
    int year = 0;  // the Monday's year
    int number = 0;
};

// The week of a server time, in the back end's reference zone.
Week WeekOf(int64_t serverSeconds) {
    const int64_t reference = serverSeconds - LocalDB::ServerTimeToAmericaTime;
    int64_t days = reference / 86400;
    if (reference % 86400 < 0) --days;
    const int weekday = DateManager::WeekdayOfDays(days);  // Sunday 0
    const int64_t monday = weekday == 0 ? days - 6 : days + 1 - weekday;
    const DateManager::CivilDate mondayDate = DateManager::CivilFromDays(monday);
    return {mondayDate.year, DateManager::CalcWeekOfYear(mondayDate, false)};
}

std::string Named(int year, int week) {
    return std::to_string(year) + (week < 10 ? "0" : "") + std::to_string(week);
}

}  // namespace

void WeekDate::SetRankTag() {
    if (LocalDB::serverTime <= 0) return;
    const Week w = WeekOf(LocalDB::ServerNow());
    nowYear = std::to_string(w.year);
    Self::PlayerPrefsSelfSelf::SetInt(kWeekYearKey, w.year);
    LocalDB::UpdateWeekTimes(w.number);
}

std::string WeekDate::TextAt(int64_t serverSeconds) {
    const Week w = WeekOf(serverSeconds);
    if (w.number <= 0 || w.number > 99 || w.year <= 0) return "201901";
    return Named(w.year, w.number);
}

bool WeekDate::Known() {
    return LocalDB::serverTime > 0 || Text() != "201901";
}

std::string WeekDate::Text() {
    // The week follows the server's time as the device clock advances it, so a week that
    // turns while the game runs (or between starts) is named as soon as it has turned.
    SetRankTag();
    const int week = LocalDB::GetWeekTimes();
    if (week <= 0 || week > 99) return "201901";
    std::string year = nowYear;
    if (year.empty()) {
        const int stored = Self::PlayerPrefsSelfSelf::GetInt(kWeekYearKey, 0);
        if (stored <= 0) return "201901";
        year = std::to_string(stored);
    }
    return year + (week < 10 ? "0" : "") + std::to_string(week);
}

void WeekDate::Reset() {
    nowYear.clear();
}

}  // namespace online
