#include "rewards/boxes/BoxRules.h"

#include <algorithm>

namespace boxes {

double CooldownHours(bool firstBox, int kind) {
    if (firstBox) return kind == kRareBox ? static_cast<double>(0.067f) : static_cast<double>(0.025f);
    return kind == kRareBox ? 8.0 : 3.0;
}

SlotLabel CooldownLabel(bool firstBox, int kind) {
    if (firstBox) return {"Text_Time_Min", kind == kRareBox ? "4" : "1.5"};
    return {"Box_screen_time", kind == kRareBox ? "8" : "3"};
}

std::string CooldownText(bool firstBox, int kind) {
    if (firstBox) return kind == kRareBox ? "4min" : "1.5min";
    return kind == kRareBox ? "8h" : "3h";
}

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
    if (m > 0 || h == 0) out += std::to_string(m) + "m";
    return out;
}

}  // namespace boxes
