/*
 * Counts starts, shown interstitials and consecutive days in the preference store, and sends each
 * attribute event once, when its count or day condition is met. At a start,
 * resetcutomattributedata() first zeroes the counters whose day or window is over and then counts
 * the start, so that order matters. Interstitials are counted through Checkinter(). Streaks,
 * windows and daily counters follow the local date, while the awake events follow the UTC day. A
 * sent attribute event leaves a marker, its key plus "c", which stops further counting.
 */
#include "native/OpenDayAnalytics.h"

#include <charconv>
#include <chrono>
#include <map>
#include <vector>

#include "core/CoreServices.h"
#include "core/GlobalInit.h"
#include "engine/PrefStore.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"

namespace native {
namespace {

using engine::PlayerPrefs;
namespace chr = std::chrono;

// The device's local date, as a day count.
chr::sys_days LocalToday() {
    return chr::floor<chr::days>(engine::Wall().LocalNow());
}

// Day of the year, 1 for the first of January.
int DayOfYear(chr::sys_days day) {
    chr::year_month_day ymd(day);
    // The 1 added makes the range 1 to 366, so 0 is free to mean "never sent" in
    // GameAwakeTrackEvent(). The first of March 2024 is 60 days after the first of January and
    // gives 61.
    return static_cast<int>((day - chr::sys_days(ymd.year() / chr::January / 1)).count()) + 1;
}

// The stored date texts (short date format, "M/d/yyyy"): parsed to a local day.
std::optional<chr::sys_days> ParseShortDate(std::string_view text) {
    int parts[3] = {0, 0, 0};
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        // The first two parts must end at a slash and the third takes the rest of the text. An
        // empty part, as in "3//2024", is refused.
        size_t end = i < 2 ? text.find('/', at) : text.size();
        if (end == std::string_view::npos || end == at) return std::nullopt;
        auto [p, ec] = std::from_chars(text.data() + at, text.data() + end, parts[i]);
        // The whole part has to be a number, so a trailing time such as in "3/1/2024 10:00" makes
        // the date unreadable.
        if (ec != std::errc() || p != text.data() + end) return std::nullopt;
        at = end + 1;
    }
    chr::year_month_day ymd{chr::year(parts[2]), chr::month(static_cast<unsigned>(parts[0])),
                            chr::day(static_cast<unsigned>(parts[1]))};
    // Catches numbers that parse but name no real day, such as "2/30/2024".
    if (!ymd.ok()) return std::nullopt;
    return chr::sys_days(ymd);
}

void Send(std::string_view name) {
    SorvoSdk::Instance().TrackEvent(name, "");
}

void SendOwn(std::string_view name) {
    OzmiCloud::Instance().Statistics("", "", name, 0, 0);
}

int PlayerLevel() {
    return CoreServices::playerCurLevel ? CoreServices::playerCurLevel() : 1;
}

}  // namespace

// Replaces whatever the three CoreServices hooks held before.
void OpenDayAnalytics::Install() {
    CoreServices::resetCustomAttributeData = [] { resetcutomattributedata(); };
    CoreServices::gameAwakeTrackEvent = [] { GameAwakeTrackEvent(); };
    CoreServices::checkInter = [] { Checkinter(); };
}

// ---- dates ----

std::string OpenDayAnalytics::todaystr() {
    // Month and day carry no leading zeros, giving for example "3/1/2024", a form ParseShortDate()
    // reads back.
    chr::year_month_day ymd(LocalToday());
    return std::to_string(static_cast<unsigned>(ymd.month())) + "/" +
           std::to_string(static_cast<unsigned>(ymd.day())) + "/" +
           std::to_string(static_cast<int>(ymd.year()));
}

// Counts whole days from local midnight of the stored date to end, which must be local time too.
// From "3/1/2024" to 13:00 on the third is two and a half days and gives 2. Tomorrow's date gives
// 0, because the part day is cut off toward zero.
std::optional<int> OpenDayAnalytics::diffdays(std::string_view date, engine::SystemTimePoint end) {
    std::optional<chr::sys_days> day = ParseShortDate(date);
    if (!day) {
        // A date that can no longer be read (another culture wrote it, or it is damaged) is
        // treated as absent: the streak or window starts again today.
        GlobalInit::LogError("OpenDayAnalytics: the stored date \"" + std::string(date) +
                             "\" cannot be read");
        return std::nullopt;
    }
    auto seconds = chr::duration_cast<chr::seconds>(end.time_since_epoch()) -
                   chr::duration_cast<chr::seconds>(day->time_since_epoch());
    return static_cast<int>(seconds.count() / 86400);  // truncated toward zero
}

void OpenDayAnalytics::SetLastOpenDay() {
    PlayerPrefs::SetString("LastOpenDay", todaystr());
}

// Answers true only from the second call of a local day on. The first call stores the new day, for
// example "202461" for the first of March 2024, and returns false, so an extra call before
// resetcutomattributedata() would make it miss the daily reset.
bool OpenDayAnalytics::Istoday() {
    chr::sys_days today = LocalToday();
    std::string t = std::to_string(static_cast<int>(chr::year_month_day(today).year())) +
                    std::to_string(DayOfYear(today));
    if (PlayerPrefs::HasKey("IS_TODYA") && PlayerPrefs::GetString("IS_TODYA") == t) return true;
    PlayerPrefs::SetString("IS_TODYA", t);
    return false;
}

int OpenDayAnalytics::GetOpenTimesOneDay() {
    return PlayerPrefs::GetInt("OpenTimesOneDay", 0);
}

// The default of 1 counts the current day as a streak of one before anything has been stored.
int OpenDayAnalytics::GetContinueOpenDays() {
    return PlayerPrefs::GetInt("GetContinueOpenDays", 1);
}

void OpenDayAnalytics::SetContinueOpenDays(int val) {
    PlayerPrefs::SetInt("GetContinueOpenDays", val);
}

// Meant for the first start of a day only. Yesterday's date extends the streak, and any other
// difference, 0 included, sets it back to 1, so a second call on the same day would lose the
// streak.
void OpenDayAnalytics::SetContinueOpenDays() {
    int streak = 1;
    if (PlayerPrefs::HasKey("LastOpenDay")) {
        std::optional<int> d =
            diffdays(PlayerPrefs::GetString("LastOpenDay"), engine::Wall().LocalNow());
        if (d && *d == 1) streak = GetContinueOpenDays() + 1;
    }
    // The old LastOpenDay has been read by now; storing today's date any earlier would make the
    // difference 0.
    SetContinueOpenDays(streak);
    SetLastOpenDay();
}

void OpenDayAnalytics::ResetValueOnceToday() {
    GlobalInit::ResetValueOnceToday();
}

void OpenDayAnalytics::SetOpenTimesOneDay() {
    PlayerPrefs::SetInt("OpenTimesOneDay", GetOpenTimesOneDay() + 1);
    PlayerPrefs::SetInt("Start20ad", 1);
}

// Returns 1 on the window's last day, 0 on its other days and -1 when a new window has just been
// started, which also happens for a missing or unreadable date. With three days and a start on
// 3/1, the result is 0 on 3/2, 1 on 3/3 and -1 on 3/4. After a -1 the next call that day returns
// 0, so the caller has to act on the -1 at once.
int OpenDayAnalytics::IsInWindowOpen(std::string_view key, int days) {
    if (PlayerPrefs::HasKey(key)) {
        std::optional<int> d = diffdays(PlayerPrefs::GetString(key), engine::Wall().LocalNow());
        if (d) {
            if (*d == days - 1) return 1;  // the last day of the window
            if (*d < days) return 0;       // inside it (also for a date in the future)
        }
    }
    PlayerPrefs::SetString(key, todaystr());  // a new window starts today
    return -1;
}

int OpenDayAnalytics::IsInThreeDayopen() {
    return IsInWindowOpen("Is_InThreeDay", 3);
}

int OpenDayAnalytics::IsInfiveDayopen() {
    return IsInWindowOpen("Is_InFiveDay", 5);
}

// ---- attribute events ----

void OpenDayAnalytics::Settrackevent(std::string_view key, int completenum, bool resetvalue) {
    std::string sent = std::string(key) + "c";
    if (PlayerPrefs::HasKey(sent)) return;  // finished for this installation
    if (resetvalue) {
        PlayerPrefs::SetInt(key, 0);
        return;
    }
    int n = PlayerPrefs::GetInt(key, 0) + 1;
    PlayerPrefs::SetInt(key, n);
    if (n < completenum) return;
    // These two events go out only on the last day of their window. Reaching the count earlier
    // sets no marker, so a later call on that last day can still send.
    if (key == "interstitial_shown_5_in_3_days" && IsInThreeDayopen() != 1) return;
    if (key == "interstitial_shown_8_in_5_days" && IsInfiveDayopen() != 1) return;
    if (PlayerPrefs::HasKey(sent)) return;
    Send(key);
    // Only the key's presence is tested, so the stored value has no meaning.
    PlayerPrefs::SetInt(sent, -1);
}

void OpenDayAnalytics::SetContiueOpendaysTrackEvent(std::string_view key, int val) {
    std::string sent = std::string(key) + "c";
    // A streak longer than val also qualifies, so the event still goes out if the exact day was
    // not checked.
    if (PlayerPrefs::HasKey(sent) || GetContinueOpenDays() < val) return;
    Send(key);
    PlayerPrefs::SetInt(sent, -1);
}

void OpenDayAnalytics::CheckcustomAttribute(customattribute attribute, bool resetvalue) {
    switch (attribute) {
        case customattribute::checkdaily_showinter3:
            return Settrackevent("interstitial_shown_3_in_1_day", 3, resetvalue);
        case customattribute::checkdailystart3:
            return Settrackevent("app_open_3_in_1_day", 3, resetvalue);
        case customattribute::checkdailystart4:
            return Settrackevent("app_open_4_in_1_day", 4, resetvalue);
        case customattribute::interstitial_shown_5_in_3_days:
            return Settrackevent("interstitial_shown_5_in_3_days", 5, resetvalue);
        // The key decides the window: this event is tied to the five-day one, although the
        // enumerator says three.
        case customattribute::interstitial_shown_8_in_3_days:
            return Settrackevent("interstitial_shown_8_in_5_days", 8, resetvalue);
        case customattribute::level_up_6_in_3_days:
            return Settrackevent("level_up_6_in_3_days", 0, resetvalue);
        case customattribute::level_up_10_in_5_days:
            return Settrackevent("level_up_10_in_5_days", 0, resetvalue);
        case customattribute::sign_in_3_days:
            // The streak events keep no counter, so resetvalue has no effect on them.
            return SetContiueOpendaysTrackEvent("sign_in_3_days", 3);
        case customattribute::sign_in_5_days:
            return SetContiueOpendaysTrackEvent("sign_in_5_days", 5);
        case customattribute::checkdaily_showinter2:
        case customattribute::checkdaily_clickvideo2:
        case customattribute::checkdailyclickvideo3:
            return;
    }
}

// Each call counts as one interstitial for all three events, so it must run once per interstitial
// shown.
void OpenDayAnalytics::Checkinter() {
    CheckcustomAttribute(customattribute::checkdaily_showinter3, false);
    CheckcustomAttribute(customattribute::interstitial_shown_5_in_3_days, false);
    CheckcustomAttribute(customattribute::interstitial_shown_8_in_3_days, false);
    if (CoreServices::setInterADTimes) CoreServices::setInterADTimes();
}

void OpenDayAnalytics::Checkstart() {
    CheckcustomAttribute(customattribute::checkdailystart3, false);
    CheckcustomAttribute(customattribute::checkdailystart4, false);
    CheckcustomAttribute(customattribute::sign_in_3_days, false);
    CheckcustomAttribute(customattribute::sign_in_5_days, false);
}

// Runs once per app start. On the first start of a day the daily counters go to 0 and Checkstart()
// then raises them to 1, so the third start of that day sends "app_open_3_in_1_day".
void OpenDayAnalytics::resetcutomattributedata() {
    if (Istoday()) {
        SetOpenTimesOneDay();
    } else {
        SetContinueOpenDays();
        CheckcustomAttribute(customattribute::checkdaily_showinter3, true);
        CheckcustomAttribute(customattribute::checkdailystart3, true);
        CheckcustomAttribute(customattribute::checkdailystart4, true);
        ResetValueOnceToday();
    }
    // A new window drops the old window's count. This must be the first window check of the start,
    // since a repeated check no longer returns -1.
    if (IsInThreeDayopen() == -1)
        CheckcustomAttribute(customattribute::interstitial_shown_5_in_3_days, true);
    if (IsInfiveDayopen() == -1)
        CheckcustomAttribute(customattribute::interstitial_shown_8_in_3_days, true);
    int level = PlayerLevel();
    // Level 6 or higher on the window's last day is enough; the level at the window's start is not
    // compared.
    if (IsInThreeDayopen() == 1 && level > 5)
        CheckcustomAttribute(customattribute::level_up_6_in_3_days, false);
    if (IsInfiveDayopen() == 1 && level > 9)
        CheckcustomAttribute(customattribute::level_up_10_in_5_days, false);
    Checkstart();
}

// ---- start-up analytics ----

std::string_view OpenDayAnalytics::OutfitEventName(std::string_view character, int outfit) {
    static const std::map<std::string_view, std::vector<std::string_view>> kEvents = {
        {"Tabbo",
         {"", "Tabbo_adventure", "Tabbo_cowboy", "Tabbo_pirates", "Tabbo_chicken", "Tabbo_zorro",
          "Tabbo_spaceman", "Tabbo_lion"}},
        {"Wuffel",
         {"Wuffel", "Wuffel_games", "Wuffel_worker", "Wuffel_robot", "Wuffel_clown",
          "Wuffel_firemen", "Wuffel_pilot"}},
        {"Kittri",
         {"Kittri", "Kittri_adventure", "Kittri_noble", "Kittri_girl", "Kittri_cowboy",
          "Kittri_navy", "Kittri_christmas"}},
    };
    auto it = kEvents.find(character);
    if (it == kEvents.end() || outfit < 0 || outfit >= static_cast<int>(it->second.size()))
        return {};
    return it->second[static_cast<size_t>(outfit)];
}

// Sends the level and daily events when the stored UTC day differs from the current one, and each
// outfit's event once.
void OpenDayAnalytics::GameAwakeTrackEvent() {
    int utcDay = DayOfYear(chr::floor<chr::days>(engine::Wall().UtcNow()));
    if (PlayerPrefs::GetInt("SENDTRACKEVENTLEVELDAY", 0) != utcDay) {
        int level = PlayerLevel();
        // Levels from 99 up share one event, so level 150 is sent as "level_99".
        SendOwn(level < 99 ? "level_" + std::to_string(level) : std::string("level_99"));
        PlayerPrefs::SetInt("SENDTRACKEVENTLEVELDAY", utcDay);
    }
    std::vector<std::string> characters =
        CoreServices::characterTable ? CoreServices::characterTable() : std::vector<std::string>{};
    for (const std::string& c : characters) {
        int custom = CoreServices::customThemeCount ? CoreServices::customThemeCount(c) : 0;
        // Index 0 is checked besides the custom themes, so a count of 2 checks outfits 0, 1 and 2.
        for (int i = 0; i <= custom; ++i) {
            std::string marker = "TRACKEVENTHASCHAR" + c + std::to_string(i);
            if (PlayerPrefs::HasKey(marker)) continue;
            bool complete =
                CoreServices::isCollectionComplete && CoreServices::isCollectionComplete(c, i);
            bool unlocked = CoreServices::isThemeUnlocked && CoreServices::isThemeUnlocked(c, i);
            // No marker is set here, so an outfit that does not qualify yet is looked at again on
            // the next call. An unset hook counts as not qualified.
            if (!complete || !unlocked) continue;
            if (std::string_view event = OutfitEventName(c, i); !event.empty()) SendOwn(event);
            // Set even when the outfit has no event name, so it is not looked at again.
            PlayerPrefs::SetInt(marker, 1);
        }
    }
    if (PlayerPrefs::GetInt("AppDailyDayOfYear", 0) != utcDay) {
        SendOwn("AppDaily");
        PlayerPrefs::SetInt("AppDailyDayOfYear", utcDay);
    }
}

}  // namespace native
