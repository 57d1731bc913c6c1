/*
 * Pure functions behind the box slots and the daily key: they take the box's kind, the time left
 * or the date as arguments and keep no state, so the same input gives the same price, label or
 * answer.
 */
#include "rewards/boxes/BoxRules.h"

#include "profile/PlayerInfo.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace boxes {

double CooldownHours(bool firstBox, int kind) {
    return PlayerInfo::BoxCooldownHours(firstBox, kind);  // the slots' own table
}

SlotLabel CooldownLabel(bool firstBox, int kind) {
    if (firstBox) return {"Text_Time_Min", kind == kRareBox ? "4" : "1.5"};
    return {"Box_screen_time", kind == kRareBox ? "8" : "3"};
}

std::string CooldownText(bool firstBox, int kind) {
    if (firstBox) return kind == kRareBox ? "4min" : "1.5min";
    return kind == kRareBox ? "8h" : "3h";
}

// An exact half hour already counts as the next one: 1799 s cost 1 gem, 1800 s cost 2, and a full
// 3 h (10800 s) cost 7. Negative time is raised to 0, so the price never drops below 1.
int CountingGemPrice(int64_t remainingSeconds) {
    return static_cast<int>(std::max<int64_t>(0, remainingSeconds) / 1800) + 1;
}

int WaitingGemPrice(bool firstBox, int kind) {
    if (firstBox) return 1;
    return kind == kRareBox ? 16 : 6;
}

CardBagType BoxBagTypeOfKind(int kind) {
    return kind == kRareBox ? CardBagType::BoxBagRare : CardBagType::BoxBagNormal;
}

bool OffersVideoSkip(bool firstBox, int kind, int videoSkipsToday, bool videoLoaded) {
    return !firstBox && kind == kNormalBox && videoSkipsToday < 3 && videoLoaded;
}

std::string TimeToMidnightText(int hour, int minute) {
    // Counted in minutes: at 23:00 an hour is left ("1h"), not "0h60m".
    const int left = std::clamp((24 - hour) * 60 - minute, 0, 24 * 60);
    const int h = left / 60, m = left % 60;
    std::string out;
    if (h > 0) out += std::to_string(h) + "h";
    // Minutes are kept when no hour is left, so the text is never empty: 18:30 gives "5h30m",
    // 24:00 gives "0m".
    if (m > 0 || h == 0) out += std::to_string(m) + "m";
    return out;
}

bool IsNewVipKeyDay(const std::string& stored, int year, int dayOfYear) {
    int storedYear = 0, storedDay = 0;
    const auto comma = stored.find(',');
    bool read = comma != std::string::npos;
    if (read) {
        const char* y = stored.data();
        const char* d = stored.data() + comma + 1;
        const auto ry = std::from_chars(y, stored.data() + comma, storedYear);
        const auto rd = std::from_chars(d, stored.data() + stored.size(), storedDay);
        // Both numbers must fill their part completely; "2024,12x" is rejected although 12 can be
        // read from it.
        read = ry.ec == std::errc() && ry.ptr == stored.data() + comma && rd.ec == std::errc() &&
               rd.ptr == stored.data() + stored.size();
    }
    if (!read) storedYear = storedDay = 0;
    // The day counts only within the same year: after "2023,365", day 1 of 2024 is new. An earlier
    // year than the stored one is never new.
    return year >= storedYear && (storedYear < year || storedDay < dayOfYear);
}

std::string VipKeyDayText(int year, int dayOfYear) {
    return std::to_string(year) + "," + std::to_string(dayOfYear);
}

}  // namespace boxes
