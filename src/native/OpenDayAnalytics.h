// Open-day counters and the "custom attribute" analytics events, and the start-up analytics.
//
// At every launch the boot component updates a few counters in the preference store (launches
// on the same day, consecutive days with a launch, three- and five-day windows) and, with the
// counts of shown interstitials and the player's level, sends each custom-attribute event at most
// once per installation (through the bridge's TrackEvent). The start-up analytics (the player's
// level once a day, each owned outfit once per installation, a daily-open event) go through the
// game's own sender. Dates are the device's local date, except the start-up analytics' day
// markers, which are UTC. Everything lives in the preference store.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Enum.h"
#include "engine/Time.h"

namespace native {

// clang-format off
#define CUSTOM_ATTRIBUTE_MEMBERS(X) \
    X(checkdaily_showinter2, 0) \
    X(checkdaily_showinter3, 1) \
    X(checkdaily_clickvideo2, 2) \
    X(checkdailyclickvideo3, 3) \
    X(checkdailystart3, 4) \
    X(checkdailystart4, 5) \
    X(interstitial_shown_5_in_3_days, 6) \
    X(interstitial_shown_8_in_3_days, 7) \
    X(level_up_6_in_3_days, 8) \
    X(level_up_10_in_5_days, 9) \
    X(sign_in_3_days, 10) \
    X(sign_in_5_days, 11)
// clang-format on
ENGINE_ENUM(customattribute, CUSTOM_ATTRIBUTE_MEMBERS)

class OpenDayAnalytics {
public:
    OpenDayAnalytics() = delete;

    // Points the boot component's analytics operations here (CoreServices).
    static void Install();

    // ---- launch, interstitials, start-up analytics ----
    static void resetcutomattributedata();
    static void GameAwakeTrackEvent();
    static void Checkinter();
    static void Checkstart();
    static void CheckcustomAttribute(customattribute attribute, bool resetvalue);

    // ---- counters ----
    static int GetOpenTimesOneDay();
    static int GetContinueOpenDays();
    static void SetContinueOpenDays(int val);
    static bool Istoday();
    static void SetContinueOpenDays();
    static void ResetValueOnceToday();
    static void SetOpenTimesOneDay();
    // 1 on the last day of the window, 0 inside it, -1 when a new window starts today.
    static int IsInThreeDayopen();
    static int IsInfiveDayopen();
    // Today in the short date format ("M/d/yyyy").
    static std::string todaystr();
    // Whole days from the stored date to `end`, truncated toward zero; nullopt (logged) for a
    // text that is not a date.
    static std::optional<int> diffdays(std::string_view date, engine::SystemTimePoint end);
    static void SetLastOpenDay();

    // The owned-outfit event of a character's outfit; "" when it has none.
    static std::string_view OutfitEventName(std::string_view character, int outfit);

private:
    static void Settrackevent(std::string_view key, int completenum, bool resetvalue);
    static void SetContiueOpendaysTrackEvent(std::string_view key, int val);
    static int IsInWindowOpen(std::string_view key, int days);
};

}  // namespace native
