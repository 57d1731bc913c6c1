#include "online/WeekDate.h"

#include "online/DateManager.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace online {

namespace {

constexpr std::string_view kWeekYearKey = "weekyearbyservertime";
std::string nowYear;  // none until the first computation of the process

}  // namespace

void WeekDate::SetRankTag() {
    if (LocalDB::serverTime <= 0) return;
    const int64_t reference = LocalDB::serverTime - LocalDB::ServerTimeToAmericaTime;
    int64_t days = reference / 86400;
    if (reference % 86400 < 0) --days;
    const int weekday = DateManager::WeekdayOfDays(days);  // Sunday 0
    const int64_t monday = weekday == 0 ? days - 6 : days + 1 - weekday;
    const DateManager::CivilDate mondayDate = DateManager::CivilFromDays(monday);
    nowYear = std::to_string(mondayDate.year);
    Self::PlayerPrefsSelfSelf::SetInt(kWeekYearKey, mondayDate.year);
    LocalDB::UpdateWeekTimes(DateManager::CalcWeekOfYear(mondayDate, false));
}

std::string WeekDate::Text() {
    if (nowYear.empty()) SetRankTag();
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
