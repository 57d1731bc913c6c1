// The boot component's smaller duties: the sensitive-word list, the once-a-day counter reset,
// and two checks nothing triggers yet (the language of the country and the minors' counters).
#include <charconv>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/CoreServices.h"
#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"

namespace {

using engine::PlayerPrefs;
namespace chr = std::chrono;

// Splits at every ideographic comma (U+3001, UTF-8 E3 80 81); empty entries stay.
std::vector<std::string> SplitSensitiveWords(const std::string& text) {
    static const std::string kComma = "\xE3\x80\x81";
    std::vector<std::string> words;
    size_t from = 0;
    // A match is a byte offset, and from always sits just past the last separator, so two commas
    // in a row give an empty entry between them.
    for (size_t at = text.find(kComma); at != std::string::npos; at = text.find(kComma, from)) {
        words.push_back(text.substr(from, at - from));
        from = at + kComma.size();
    }
    // Takes what follows the last comma, or the whole text when there is none, so an empty text
    // yields one empty entry and not an empty list.
    words.push_back(text.substr(from));
    return words;
}

// Today in UTC: year, month and day of the year (1 for the first of January).
struct UtcDay {
    int year = 0;
    int month = 0;
    int dayOfYear = 0;
};

UtcDay Today() {
    // Flooring to whole days drops the time, so a new day begins at midnight UTC and not at the
    // player's local midnight.
    chr::sys_days day = chr::floor<chr::days>(engine::Wall().UtcNow());
    chr::year_month_day ymd(day);
    UtcDay t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    // Counts the days since 1 January and adds 1: 1 February is 31 days later and gives 32.
    t.dayOfYear =
        static_cast<int>((day - chr::sys_days(ymd.year() / chr::January / 1)).count()) + 1;
    return t;
}

// The integers of a text joined by underscores ("2026_166"); nullopt unless there are exactly
// `count` of them.
std::optional<std::vector<int>> Fields(std::string_view text, size_t count) {
    std::vector<int> out;
    size_t at = 0;
    // The <= allows a round with at equal to the size, so an empty text or a trailing underscore
    // ("2026_") meets the empty-field test below and is refused.
    while (at <= text.size()) {
        size_t end = text.find('_', at);
        if (end == std::string_view::npos) end = text.size();
        int v = 0;
        auto [p, ec] = std::from_chars(text.data() + at, text.data() + end, v);
        // The number must fill its whole field: "16x", an empty field or a value too large for int
        // rejects the entire text.
        if (ec != std::errc() || p != text.data() + end || end == at) return std::nullopt;
        out.push_back(v);
        at = end + 1;
    }
    if (out.size() != count) return std::nullopt;
    return out;
}

// Writes the two-field form that Fields reads back with a count of 2; 15 June 2026 gives
// "2026_166".
std::string YearDay(const UtcDay& t) {
    return std::to_string(t.year) + "_" + std::to_string(t.dayOfYear);
}

// The last field is the day of the year, not of the month: 15 June 2026 gives "2026_6_166".
std::string YearMonthDay(const UtcDay& t) {
    return std::to_string(t.year) + "_" + std::to_string(t.month) + "_" +
           std::to_string(t.dayOfYear);
}

void ResetFloat(std::string_view key) {
    PlayerPrefs::SetFloat(key, 0);
}

}  // namespace

// SentiWords is replaced only after the text has loaded; with no path set or a missing resource it
// keeps its earlier content.
void GlobalInit::LoadSensitiveWords() {
    if (sensitivewords.empty()) return;
    std::optional<std::string> text = engine::Resources::LoadText(sensitivewords);
    if (text) {
        SentiWords = SplitSensitiveWords(*text);
    } else {
        LogError("GlobalInit: the sensitive-word list \"" + sensitivewords + "\" is missing");
    }
}

// There is no date test here: each call clears the counters, so the caller decides when a day has
// passed.
void GlobalInit::ResetValueOnceToday() {
    PlayerPrefs::SetInt("ShowSubscribeTimes", 0);
    PlayerPrefs::SetInt("OpenTimesOneDay", 0);
    PlayerPrefs::SetInt("NORMALBOXDAYTIMES", 0);
    PlayerPrefs::SetInt("Start20ad", 0);
    if (CoreServices::clearRankCaches) CoreServices::clearRankCaches();
}

// The match is exact and case-sensitive, so "cn" gets the English fallback. The view returned
// points at string literals and stays valid.
std::string_view GlobalInit::LanguageOfCountry(std::string_view code) {
    struct Pair {
        std::string_view country, language;
    };
    // The language names must be spelled as LanguageOfName knows them, since text lookups return
    // nothing for a name it rejects.
    static constexpr Pair kTable[] = {
        {"NONE", "English"},  {"CN", "Chinese(Simplified)"},
        {"GB", "English"},    {"IT", "Italian"},
        {"FR", "French"},     {"IN", "Indonesian"},
        {"ES", "Spanish"},    {"RU", "Russian"},
        {"JP", "Japanese"},   {"KR", "Korean"},
        {"PT", "Portuguese"},
    };
    for (const Pair& p : kTable)
        if (p.country == code) return p.language;
    return "English";
}

void GlobalInit::CheckLocalLanguage() {
    std::string code = CoreServices::countryCode ? CoreServices::countryCode() : std::string();
    std::string language(LanguageOfCountry(code));
    Log("GlobalInit: language " + language + " for the country \"" + code + "\"");
    if (LanguageManager* manager = LanguageManager::Instance()) {
        // Text lookups read the stored name and not this field, so the store has to be updated
        // below as well.
        manager->CurrentLanguage = language;
    } else {
        LogError("GlobalInit: no LanguageManager to take the language of the country");
    }
    if (CoreServices::updateLocalLanguage) {
        CoreServices::updateLocalLanguage(language);
    } else {
        PlayerPrefs::SetString("locallanguage", language);
    }
    // Sent last because labels look up the stored language again on this message; sent earlier,
    // they would redraw in the old one.
    MsgFacade::sendMsg(MsgType::LanguageChange);
}

void GlobalInit::CheckDeviceChange() {
    // The date is read once, so all the checks below agree even if midnight passes meanwhile.
    const UtcDay today = Today();

    // Visitor play time: kept for 16 days of one year on one device.
    const std::string device = engine::SystemInfo::Current().deviceUniqueIdentifier;
    const std::string visitorStart = PlayerPrefs::GetString("VisitorStartDay", "");
    // A changed device id is handled first and ends this block, so the start day is not examined
    // until the next call.
    if (PlayerPrefs::GetString("CurDeviceUnique", "") != device) {
        PlayerPrefs::SetString("CurDeviceUnique", device);
        ResetFloat("VisitorAllPlayTime");
    } else if (visitorStart.empty()) {
        ResetFloat("VisitorAllPlayTime");
    } else {
        std::optional<std::vector<int>> start = Fields(visitorStart, 2);
        if (!start) Log("GlobalInit: unreadable VisitorStartDay \"" + visitorStart + "\"");
        // With a start of "2026_166", day 181 is still inside (15) and day 182 is not (16). A new
        // year ends the period at once, and an unreadable start counts as outside.
        bool inPeriod = start && (*start)[0] == today.year && today.dayOfYear - (*start)[1] < 16;
        if (!inPeriod) {
            ResetFloat("VisitorAllPlayTime");
            PlayerPrefs::SetString("VisitorStartDay", YearDay(today));
        }
    }

    // A minor's play time: kept for one day.
    const std::string youngDay = PlayerPrefs::GetString("LastYoungPlayDay", "");
    if (youngDay.empty()) {
        ResetFloat("YoungAllPlayTime");
    } else {
        std::optional<std::vector<int>> last = Fields(youngDay, 2);
        if (!last) Log("GlobalInit: unreadable LastYoungPlayDay \"" + youngDay + "\"");
        // With "2026_166" stored, day 166 keeps the total and day 167 clears it. An earlier day of
        // the same year also keeps it, and an unreadable text clears it.
        if (!last || (*last)[0] != today.year || today.dayOfYear > (*last)[1]) {
            ResetFloat("YoungAllPlayTime");
            PlayerPrefs::SetString("LastYoungPlayDay", YearDay(today));
        }
    }

    // A minor's spending: by day and by month.
    const std::string payDay = PlayerPrefs::GetString("LastYoungPayTime", "");
    if (payDay.empty()) {
        ResetFloat("YoungDayAllPay");
        ResetFloat("YoungMonthAllPay");
        return;
    }
    std::optional<std::vector<int>> last = Fields(payDay, 3);
    if (!last) Log("GlobalInit: unreadable LastYoungPayTime \"" + payDay + "\"");
    // On the same day both totals and the stored date stay untouched.
    if (last && (*last)[0] == today.year && (*last)[2] == today.dayOfYear) return;
    // From "2026_6_166", 16 June clears the day's total alone, while 1 July clears both. An
    // unreadable date also falls to the branch that clears both.
    if (last && (*last)[0] == today.year && (*last)[1] == today.month) {
        ResetFloat("YoungDayAllPay");
    } else {
        ResetFloat("YoungDayAllPay");
        ResetFloat("YoungMonthAllPay");
    }
    // Storing the new date makes further calls on this day return early, so spending added since
    // is not cleared again.
    PlayerPrefs::SetString("LastYoungPayTime", YearMonthDay(today));
}
