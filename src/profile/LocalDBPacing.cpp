// The local store's sections on remote-configuration pacing and per-day counters, and on offers,
// ads and popup pacing. Every per-day value carries its own day stamp and is recognised as stale
// by comparing the stamp with today; nothing is reset at midnight. The device clock is
// engine::Wall() (through GetCurTimeSeconds and DateUtil).
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "core/GlobalInit.h"
#include "engine/Json.h"
#include "engine/Settings.h"
#include "native/SorvoSdk.h"
#include "profile/DateUtil.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "profile/ProfileServices.h"

using Self::PlayerPrefsSelfSelf;

// Decides when videos, offers, ads and popups may appear, from remote settings and stored stamps.
// Most pacing goes through one pair: UpdateaddShowToGetRemoteConfig records a showing as a day
// counter plus a start time, and the IsShow and IsAutoPush tests compare both with the item's
// limit and interval. Free videos, bubble videos, sign-in rewards and sales keep entries of their
// own. Some questions also change state, above all CanShowSubscribe, which uses up one-time flags,
// so they should be asked once per decision. This time is held in memory; -1 lets the first
// game-over ad through.
int64_t LocalDB::nextADinterTime_gameover = -1;
// One-time flag per process, true at the start and used up by CanShowSubscribe.
bool LocalDB::_secondStartOpen = true;
// One-time permission for the subscription offer on the front screen; CanShowSubscribe uses it up
// and UIShow withdraws it on other screens.
bool LocalDB::CloseBoxPopup = false;
int LocalDB::OnceADTimes = 0;

namespace {

using Item = RemoteConfigVideoAndBilling;

// Accepts the text only when all of it is one number that fits T. Empty text, "12x", a leading
// space and an overflowing value all give nullopt.
template <class T>
std::optional<T> ParseNumber(std::string_view s) {
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Maps a number outside the enum to None, so no undefined enum value reaches the configuration
// service.
Item ItemOf(int curType) {
    return engine::EnumIsDefined<Item>(curType) ? static_cast<Item>(curType) : Item::None;
}

// For the paced items, index 0 is the switch, 1 the limit per day and 2 the interval in seconds;
// some other items give the last two a different use. Without the service the switch reads -1,
// which the paced tests take as off, and the rest read 0.
int Field(Item item, int idx) {
    if (ProfileServices::remoteConfigField) return ProfileServices::remoteConfigField(item, idx);
    return idx == 0 ? -1 : 0;
}

int64_t Now() {
    return LocalDB::GetCurTimeSeconds();
}

CalendarDate Today() {
    return DateUtil::LocalToday();
}

// The day-counter key of items 1..18 (index = item value).
constexpr const char* kCounterKeys[] = {
    "",
    "freecardtimesnow",
    "freecointimesnow",
    "freegemtimesnow",
    "freegameoverdoubletimesnow",
    "freegoldtocooktimesnow",
    "freenormaltocooktimesnow",
    "freegamesavemetimesnow",
    "freelotterytimesnow",
    "freelotteryagaintimesnow",
    "bisaletimesnow",
    "biofferlointimesnow",
    "biofferkittritimesnow",
    "bisubscribetimesnow",
    "biofferblackfridaytimesnow",
    "removeadasktimesnow",
    " CloseShopLimit_AB_Enabletimesnow",  // the leading space is part of the stored key
    "CloseShopSale_Enabletimesnow",
    "CloseShop_Video_Enabletimesnow",
};

// The range test keeps the index inside the table; anything outside shares the fallback key.
std::string TableKey(int curType, int first, int last, const char* fallback) {
    return curType >= first && curType <= last ? kCounterKeys[curType] : fallback;
}
std::string VideoKey(int curType) {
    // Starting at 2 loses nothing: item 1 gets the fallback, which is the same text as its own
    // table entry.
    return TableKey(curType, 2, 9, "freecardtimesnow");
}
std::string FullKey(int curType) {
    // Covers the whole table and is used for writing. It must agree with VideoKey and OfferKey on
    // the items those serve, or a showing is recorded where the tests do not look.
    return TableKey(curType, 2, 18, "freecardtimesnow");
}
std::string OfferKey(int curType) {
    // Item 10 gets its own key through the fallback, just as item 1 does in VideoKey.
    return TableKey(curType, 11, 18, "bisaletimesnow");
}

// A stored day counter "<stamp>-<count>". A text of another form reads as a fresh counter
// (no stamp, count 0), so a damaged value never stops the game.
struct DayCounter {
    // Kept as text because it is only compared with TodayStamp; an empty stamp matches no day.
    std::string stamp;
    int count = 0;
};

DayCounter ReadCounter(const std::string& key) {
    // The default "0-0" parses cleanly, so a counter that was never written is fresh without
    // logging an error.
    const std::string text = PlayerPrefsSelfSelf::GetString(key, "0-0");
    // Splits at the first dash. "20245-3" gives stamp 20245 and count 3, while "20245--3" leaves
    // "-3" as the count and is rejected as negative.
    const size_t dash = text.find('-');
    if (dash != std::string::npos) {
        std::string_view stamp(text.data(), dash);
        auto count = ParseNumber<int>(std::string_view(text).substr(dash + 1));
        if (ParseNumber<int64_t>(stamp) && count && *count >= 0)
            return {std::string(stamp), *count};
    }
    GlobalInit::LogError("LocalDB: the day counter \"" + key +
                         "\" cannot be read; counting it as fresh");
    return {};
}

// Decimal Unix seconds; anything else reads as 0.
int64_t ReadSeconds(std::string_view key) {
    const std::string text = PlayerPrefsSelfSelf::GetString(key, "0");
    auto v = ParseNumber<int64_t>(text);
    if (!v) {
        GlobalInit::LogError("LocalDB: the time \"" + std::string(key) + "\" cannot be read");
        return 0;
    }
    return *v;
}

void WriteSeconds(std::string_view key, int64_t seconds) {
    PlayerPrefsSelfSelf::SetString(key, std::to_string(seconds));
}

// Seconds since a stored start; a start later than now (the clock was set back) counts as long
// ago, so a changed clock never locks a timer for days.
double ElapsedSince(int64_t start) {
    const int64_t now = Now();
    if (start > now) return 1e12;
    return static_cast<double>(now - start);
}

std::string IntervalKey(int curType) {
    // The interval's start is stored under the item's enum name, so a renamed enum value would
    // lose its running timer.
    return std::string(engine::EnumName(ItemOf(curType)));
}

// Combines the daily count with a condition the caller has already worked out. A counter from
// another day drops only the limit; the interval in ok still applies across midnight.
bool PacedToday(const std::string& key, int limit, bool ok) {
    const DayCounter counter = ReadCounter(key);
    if (counter.stamp != LocalDB::TodayStamp()) return ok;
    return ok && counter.count < limit;
}

// The interval starts at the last recorded showing, not at the first of the day.
bool IntervalOver(int curType) {
    const int64_t start = ReadSeconds(IntervalKey(curType));
    if (start > Now()) return true;  // the clock was set back
    return Now() >= LocalDB::GetFreeGemAdEndTime(curType);
}

// The parts are joined without padding: day 5 of 2024 ends in "52024". The last four digits are
// the year, so two dates do not collide.
std::string BubbleKey(int dayOfYear, int year) {
    return "BubbleTimesOneDay" + std::to_string(dayOfYear) + std::to_string(year);
}

std::string DayOfYearAndYear() {
    const CalendarDate d = Today();
    return std::to_string(d.dayOfYear) + std::to_string(d.year);
}

// Uses the service time instead of the device's calendar, so the sign-in reward does not share its
// day with the counters above.
int ServerDayOfYear() {
    return DateUtil::Calendar(PlayerInfo::AppStartToNowServiceTime()).dayOfYear;
}

// The sign-in day is kept as year * 1000 + day of the year, so that the same day of a later
// year is a new day. Values below 1000 were written with the day of the year alone.
int ServerSignInDay() {
    const CalendarDate d = DateUtil::Calendar(PlayerInfo::AppStartToNowServiceTime());
    return d.year * 1000 + d.dayOfYear;
}

// Without the service the name matches no screen, and the popup tests below come out negative.
std::string TopScreen() {
    return ProfileServices::topScreenName ? ProfileServices::topScreenName() : "";
}

}  // namespace

// =============================================================================================
// Remote-configuration pacing
// =============================================================================================

std::string LocalDB::TodayStamp() {
    const CalendarDate d = Today();
    return std::to_string(d.year) + std::to_string(d.dayOfYear);
}

// Answers whether a video may be offered, testing the switch, then the limit, then the interval. A
// limit of 0 means unlimited and returns before the interval is looked at.
bool LocalDB::IsShowToGetRemoteConfig(int curType) {
    const Item item = ItemOf(curType);
    if (Field(item, 0) == -1) return false;
    const int limit = Field(item, 1);
    if (limit == 0) return true;
    bool ok = true;
    // The free card, coin and gem videos have timers of their own.
    if (curType != 1 && curType != 2 && curType != 3) ok = IntervalOver(curType);
    return PacedToday(VideoKey(curType), limit, ok);
}

// Shows what is left of today's limit: with a limit of 5 and 2 showings it gives 3. As 0 means
// unlimited to the test above, a result of 0 does not by itself mean that the video is used up.
int LocalDB::GetRomoteConfigShowNum(int curType) {
    const int limit = Field(ItemOf(curType), 1);
    const DayCounter counter = ReadCounter(VideoKey(curType));
    if (counter.stamp != TodayStamp()) return limit;
    return limit - counter.count;
}

int LocalDB::IsShowToGetRemoteConfig_Billing(int curType) {
    return Field(ItemOf(curType), 0);
}

// The offers' counterpart of the video test. Its switch is stricter, since apart from the
// close-shop limit only 0 counts as on, and the interval applies to each item that has a limit.
bool LocalDB::IsAutoPushToGetRemoteConfig_Billing(int curType) {
    const Item item = ItemOf(curType);
    const std::string key = OfferKey(curType);
    const int enable = Field(item, 0);
    // The close-shop limit's switch also selects a variant (0 or 1): any value from 0 is on.
    const bool enabled = key == kCounterKeys[16] ? enable >= 0 : enable == 0;
    if (!enabled) return false;
    const int limit = Field(item, 1);
    if (limit == 0) return true;
    return PacedToday(key, limit, IntervalOver(curType));
}

// Records one showing and restarts the interval. "20245-2" becomes "20245-3" on the same day and
// "20246-1" on the next.
void LocalDB::UpdateaddShowToGetRemoteConfig(int curType) {
    const std::string key = FullKey(curType);
    const DayCounter counter = ReadCounter(key);
    const std::string today = TodayStamp();
    const int count = counter.stamp == today ? counter.count + 1 : 1;
    PlayerPrefsSelfSelf::SetString(key, today + "-" + std::to_string(count));
    StartGetShowRemoteConfig(curType);
}

void LocalDB::ResetRomoteConfig_Billing(int curType) {
    PlayerPrefsSelfSelf::SetString(FullKey(curType), TodayStamp() + "-0");
    // A start of 0 lies decades back, so an ordinary interval is over at once and the item can be
    // shown again.
    PlayerPrefsSelfSelf::SetString(IntervalKey(curType), "0");
}

void LocalDB::StartGetShowRemoteConfig(int curType) {
    WriteSeconds(IntervalKey(curType), Now());
}

// Serves whichever item is passed in, not only gems: the start of its interval plus the configured
// seconds.
int64_t LocalDB::GetFreeGemAdEndTime(int curType) {
    return ReadSeconds(IntervalKey(curType)) + Field(ItemOf(curType), 2);
}

// ---------------------------------------------------------------- free-video timers

void LocalDB::StartFreeGemAdTime() {
    WriteSeconds("GemSTime", Now());
}
void LocalDB::StartFreeCoinAdTime() {
    WriteSeconds("CoinSTime", Now());
}
void LocalDB::StartFreeCardAdTime() {
    WriteSeconds("CardSTime", Now());
}
void LocalDB::StartFreeBubbleAdTime() {
    WriteSeconds("BubbleSTime", Now());
}
int64_t LocalDB::GetFreeGemAdStartTime() {
    return ReadSeconds("GemSTime");
}
int64_t LocalDB::GetFreeCoinAdStartTime() {
    return ReadSeconds("CoinSTime");
}
int64_t LocalDB::GetFreeCardAdStartTime() {
    return ReadSeconds("CardSTime");
}
int64_t LocalDB::GetFreeBubbleAdStartTime() {
    return ReadSeconds("BubbleSTime");
}

bool LocalDB::IsHasVedioToFreeGetCard() {
    // Passes the enum value on as an int because the pacing methods take plain numbers. The video
    // needs both the daily count and its own timer to agree.
    constexpr int card = static_cast<int>(Item::Video_FreeCard_Enable);
    return IsShowToGetRemoteConfig(card) &&
           ElapsedSince(GetFreeCardAdStartTime()) >= Field(Item::Video_FreeCard_Enable, 2) - 0.1;
}

bool LocalDB::IsHasVedioToFreeGetBubble() {
    const int interval =
        ProfileServices::bubbleVideoInterval ? ProfileServices::bubbleVideoInterval() : 6;
    // Elapsed time comes in whole seconds: with an interval of 6, a result of 5 is still too early
    // and 6 passes.
    return ElapsedSince(GetFreeBubbleAdStartTime()) >= interval - 0.1;
}

// ---------------------------------------------------------------- bubble-video counts

int LocalDB::GetBubbleVideoTimesOneDay() {
    const CalendarDate d = Today();
    const int times = PlayerPrefsSelfSelf::GetInt(BubbleKey(d.dayOfYear, d.year), 0);
    if (times == 0) PlayerPrefsSelfSelf::SetInt("freebubblenumcontinuetimes", 0);
    return times;
}

// Stores the number it is given instead of adding to it, so the caller passes the new total.
void LocalDB::UpdateBubbleVideoTimesOneDay(int times) {
    const CalendarDate d = Today();
    // Yesterday's count goes; on the first day of a year that is the last day of the year before.
    const std::string yesterday =
        d.dayOfYear > 1
            ? BubbleKey(d.dayOfYear - 1, d.year)
            : BubbleKey(DateUtil::Calendar(DateUtil::FromCalendar(d.year - 1, 12, 31)).dayOfYear,
                        d.year - 1);
    // The date is part of the key, so without this each day would leave one more entry behind. On
    // 1 January 2025 the key removed is that of day 366 of 2024.
    if (PlayerPrefsSelfSelf::HasKey(yesterday)) PlayerPrefsSelfSelf::DeleteKey(yesterday);
    PlayerPrefsSelfSelf::SetInt(BubbleKey(d.dayOfYear, d.year), times);
}

int LocalDB::GetBubbleVideoContinueTimesOneDay() {
    return PlayerPrefsSelfSelf::GetInt("freebubblenumcontinuetimes", 0);
}

void LocalDB::UpdateBubbleVideoContinueTimesOneDay(bool IsReset) {
    PlayerPrefsSelfSelf::SetInt("freebubblenumcontinuetimes",
                                IsReset ? 0 : GetBubbleVideoContinueTimesOneDay() + 1);
}

// ---------------------------------------------------------------- video reward multiple

void LocalDB::UpdateLoadingTimesNoClickFreeVideo() {
    const int today = Today().dayOfYear;
    if (!PlayerPrefsSelfSelf::HasKey("videoloadlastday")) {
        PlayerPrefsSelfSelf::SetInt("videoloadlastday", today);
        PlayerPrefsSelfSelf::SetInt("Loadtimesinvideomutiple", 1);
    }
    if (PlayerPrefsSelfSelf::GetInt("videoloadlastday", today) != today) {
        PlayerPrefsSelfSelf::SetInt("videoloadlastday", today);
        PlayerPrefsSelfSelf::SetInt("Loadtimesinvideomutiple",
                                    PlayerPrefsSelfSelf::GetInt("Loadtimesinvideomutiple", 0) + 1);
    }
}

void LocalDB::UpdateVideoClickLastTime() {
    // Only the count is cleared, not the day, so further loads today leave it at 0 and the next
    // day's first load makes it 1.
    PlayerPrefsSelfSelf::SetInt("Loadtimesinvideomutiple", 0);
}

// Turns the days without a click into a step from 0 to 4: counts up to 2 give 0, 3 gives 1, 4
// gives 2, and 6 or more stay at 4.
int LocalDB::GetVideoMultiple() {
    const int n = PlayerPrefsSelfSelf::GetInt("Loadtimesinvideomutiple", 0);
    if (n < 3) return 0;
    return std::min(n - 2, 4);
}

// ---------------------------------------------------------------- once-a-day values

bool LocalDB::IsDailyStartTracked() {
    return PlayerPrefsSelfSelf::GetInt("DailyStartTk", 0) > 0;
}

void LocalDB::UpdateDailyStartTracked(bool state) {
    PlayerPrefsSelfSelf::SetInt("DailyStartTk", BoolToInt(state));
}

int LocalDB::GetGemCookTimesInDay() {
    return PlayerPrefsSelfSelf::GetInt("GemCookTm", 0);
}

void LocalDB::UpdateGemCookTimesInDay(int addNum) {
    // Never stored below 0, so a negative amount can take back at most what was counted.
    PlayerPrefsSelfSelf::SetInt("GemCookTm", std::max(0, GetGemCookTimesInDay() + addNum));
}

// True while no reward is recorded for this friend today, so true means one may still be sent.
// Friends are told apart by the id in the key.
bool LocalDB::IsHaveSendToFriendreward(std::string_view fbuid) {
    return PlayerPrefsSelfSelf::GetString("fbtofriendrewardtoday" + std::string(fbuid), "") !=
           DayOfYearAndYear();
}

void LocalDB::UpdateHaveSendToFriendreward(std::string_view fbuid) {
    PlayerPrefsSelfSelf::SetString("fbtofriendrewardtoday" + std::string(fbuid),
                                   DayOfYearAndYear());
}

// The key test keeps an entry that was never written from being compared at all.
bool LocalDB::IslayEtoday() {
    return PlayerPrefsSelfSelf::HasKey("layEpiece") &&
           PlayerPrefsSelfSelf::GetInt("layEpiece", -1) == Today().dayOfYear;
}

void LocalDB::SetlayEtoday() {
    PlayerPrefsSelfSelf::SetInt("layEpiece", Today().dayOfYear);
}

// ---------------------------------------------------------------- daily sign-in streak

int LocalDB::GetDailyRewardToday() {
    return PlayerPrefsSelfSelf::GetInt("DailyReward_today", -1);
}

void LocalDB::UpdateDailyRewardToday(int val) {
    PlayerPrefsSelfSelf::SetInt("DailyReward_today", val);
}

// A stored value takes one of three forms: negative for no claim, below 1000 for a bare day of the
// year, otherwise year and day together. Day 45 of 2024 is 2024045.
bool LocalDB::TodayIsRewarded() {
    const int stored = GetDailyRewardToday();
    if (stored < 0) return false;
    if (stored < 1000) return stored == ServerDayOfYear();  // kept before the year was stored
    return stored == ServerSignInDay();
}

void LocalDB::UpdateDailyRewardContinuedays() {
    // Makes a second claim on the same server day do nothing. The stamp written at the end is what
    // this test finds next time.
    if (TodayIsRewarded()) return;
    PlayerPrefsSelfSelf::SetInt("DailyReward_continuedays", GetDailyRewardContinuedays() + 1);
    UpdateDailyRewardToday(ServerSignInDay());
}

int LocalDB::GetDailyRewardContinuedays() {
    return PlayerPrefsSelfSelf::GetInt("DailyReward_continuedays", 0);
}

// Ends the streak unless today's reward has been taken. It does not look for a missed day itself,
// so a call on a day not yet claimed clears a running streak.
void LocalDB::ResetDailyContinuesDay() {
    if (!TodayIsRewarded()) PlayerPrefsSelfSelf::SetInt("DailyReward_continuedays", 0);
}

// Clears the claim stamp as well as the streak, so today's reward can be taken again as day one.
void LocalDB::NewDailyContinuesReset() {
    PlayerPrefsSelfSelf::SetInt("DailyReward_continuedays", 0);
    UpdateDailyRewardToday(-1);
}

// =============================================================================================
// Offers, ads and popup pacing
// =============================================================================================

std::string LocalDB::GetTimescloseSaleToday() {
    // The default day of -1 matches no real day, so the first closing starts its count at 1.
    return PlayerPrefsSelfSelf::GetString("GetTimescloseSaleToday", "-1,0");
}

namespace {

// "day,count"; a text of another form reads as no closing yet.
std::pair<int, int> ReadCloseSale() {
    const std::string text = LocalDB::GetTimescloseSaleToday();
    const size_t comma = text.find(',');
    // The two parts are "day,count", and both must parse; one damaged half discards the other as
    // well.
    if (comma != std::string::npos) {
        auto day = ParseNumber<int>(std::string_view(text).substr(0, comma));
        auto count = ParseNumber<int>(std::string_view(text).substr(comma + 1));
        if (day && count) return {*day, *count};
    }
    GlobalInit::LogError("LocalDB: \"GetTimescloseSaleToday\" cannot be read; counting afresh");
    return {-1, 0};
}

}  // namespace

// Counts one more closing for today. On day 45, "45,2" becomes "45,3"; on day 46 it becomes
// "46,1".
void LocalDB::SetTimescloseSaleandlimitSaleToday() {
    const int today = Today().dayOfYear;
    auto [day, count] = ReadCloseSale();
    if (day != today) count = 0;
    PlayerPrefsSelfSelf::SetString("GetTimescloseSaleToday",
                                   std::to_string(today) + "," + std::to_string(count + 1));
}

bool LocalDB::IsShowCloseShopGemandCoin() {
    const int threshold =
        ProfileServices::closeShopThreshold ? ProfileServices::closeShopThreshold() : 6;
    // Deliberate: the count's day is not compared with today.
    return threshold > 0 && ReadCloseSale().second >= threshold;
}

void LocalDB::SetPayedLimitSale() {
    // The entry's presence is the mark of a purchase; the stored 0 carries no meaning, and
    // IsNoPayedLimitSale asks only whether the key exists.
    PlayerPrefsSelfSelf::SetInt("limitofferpopup_Payed", 0);
}

bool LocalDB::IsNoPayedLimitSale() {
    return !PlayerPrefsSelfSelf::HasKey("limitofferpopup_Payed");
}

void LocalDB::SetPayedSuperSaleToday() {
    PlayerPrefsSelfSelf::SetInt("SuperSaleToday_Payed", Today().dayOfYear);
}

bool LocalDB::IsNoPayedSuperSaleToday() {
    // -1 is not a day of the year, so with nothing stored the sale counts as unpaid.
    return PlayerPrefsSelfSelf::GetInt("SuperSaleToday_Payed", -1) != Today().dayOfYear;
}

bool LocalDB::IspayedCloseShopBillingToady() {
    return !IsNoPayedSuperSaleToday() && !IsNoPayedLimitSale();
}

void LocalDB::SetSuperSaleEndtime(float value) {
    PlayerPrefsSelfSelf::SetFloat("SuperSaleEndtime", value);
    if (ProfileServices::setActivityEndTime) ProfileServices::setActivityEndTime(value);
}

// Reading also passes the stored end on to the activity service, so a call here refreshes that
// service with the saved value.
float LocalDB::GetSuperSaleEndtime() {
    const float value = PlayerPrefsSelfSelf::GetFloat("SuperSaleEndtime", 0);
    if (ProfileServices::setActivityEndTime) ProfileServices::setActivityEndTime(value);
    return value;
}

// Returns true while a sale window is open or has just been opened, and false only during the
// pause after it. With a length of 2 days and a pause of 1, it is true for 48 hours, false for 24,
// and then opens the next window.
bool LocalDB::IsOverSuperSaleEndtime() {
    // The local date and time, truncated to the minute, in Unix seconds. Compared as doubles:
    // the stored end is a single-precision float (the stored form), read back as it was written.
    const int64_t local = DateUtil::UnixSeconds(DateUtil::LocalNow());
    // Adding 60 before the second remainder rounds down for times before 1970 too: -5 gives -60,
    // not 0.
    const double now = static_cast<double>(local - ((local % 60) + 60) % 60);
    const double length = Field(Item::SuperSalePopup_Enable, 1);  // days
    const double pause = Field(Item::SuperSalePopup_Enable, 2);   // days
    const double end = GetSuperSaleEndtime();
    // An end of 0 means no window has been stored, so the first call goes straight on to open one.
    if (end != 0) {
        if (now <= end) return true;
        if (now < end + pause * 86400) return false;
    }
    // The max keeps a negative length from putting the end before now. At present-day values a
    // float moves in steps of 128 seconds, so the stored end can differ from the exact one by
    // about a minute.
    SetSuperSaleEndtime(static_cast<float>(now + std::max(0.0, length * 86400)));
    return true;
}

bool LocalDB::IsShowAskRemoveAd() {
    constexpr int item = static_cast<int>(Item::RemoveAd_Ask_Show);
    return !IsRemoveADed() && Field(Item::RemoveAd_Ask_Show, 0) == 0 &&
           IsAutoPushToGetRemoteConfig_Billing(item);
}

namespace {

// The payment data's "currency" and "price_amount"; nullopt (logged) when it cannot be read.
std::optional<std::pair<std::string, double>> PaymentPrice(int billingid) {
    const std::string text = SorvoSdk::Instance().GetPaymentData(billingid);
    auto json = engine::ParseJson(text, "GetShowPricebyBillingID");
    if (!json || !json->is_object()) {
        GlobalInit::LogError("Exception catched when GetShowPricebyBillingID");
        return std::nullopt;
    }
    std::string currency;
    if (auto c = json->find("currency"); c != json->end() && c->is_string())
        currency = c->get<std::string>();
    // A missing amount leaves the price at 0, which is not an error; an amount of the wrong type
    // or unreadable text returns nullopt.
    double price = 0;
    if (auto p = json->find("price_amount"); p != json->end()) {
        if (p->is_number()) {
            price = p->get<double>();
        } else if (p->is_string()) {
            const std::string s = p->get<std::string>();
            char* end = nullptr;
            price = std::strtod(s.c_str(), &end);
            // The whole string must be consumed, so "4.99" passes and "4.99 USD" does not. Empty
            // text needs its own test, because there the end pointer already stands on the
            // terminating zero.
            if (s.empty() || end == nullptr || *end != '\0') {
                GlobalInit::LogError("Exception catched when GetShowPricebyBillingID");
                return std::nullopt;
            }
        } else {
            GlobalInit::LogError("Exception catched when GetShowPricebyBillingID");
            return std::nullopt;
        }
    }
    return std::make_pair(currency, price);
}

// Writes the shortest digits that read back as the same float, so 4.99f shows as "4.99". Widened
// to a double first, it would show the float's rounding error.
std::string FloatText(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

}  // namespace

std::string LocalDB::GetShowPricebyBillingID(int billingid, bool Isoriginalcost, float discount) {
    const auto price = PaymentPrice(billingid);
    // No price (none known, or unreadable data) shows as no text rather than "{}".
    if (!price || static_cast<float>(price->second) == 0) return "";
    const float amount = static_cast<float>(price->second);
    if (!Isoriginalcost) return price->first + FloatText(amount);
    // The price before the discount, where the discount is the fraction still paid: 4.99 at 0.5
    // gives 9.98. A discount of 0 skips the division and leaves 0.
    double original = 0;
    if (discount != 0)
        original = std::nearbyint(static_cast<double>(amount) / discount * 100) / 100;  // to even
    return price->first + FloatText(static_cast<float>(original));
}

float LocalDB::GetPriceByBillingId(int billingid) {
    const auto price = PaymentPrice(billingid);
    // Unreadable data and a missing amount both come back as 0.
    return price ? static_cast<float>(price->second) : 0;
}

// ---------------------------------------------------------------- ads and banners

void LocalDB::SetNextADinterTime_Gameover() {
    int64_t coolDown = 0;
    // This item's switch is on at 1, unlike the paced items, where 0 is on. Its two other fields
    // are cooldowns in seconds, one for each kind of game-over ad.
    if (Field(Item::ADSint_Gameover, 0) == 1) {
        if (SorvoSdk::curAdType == SorvoSdk::AdType::Gameover_open)
            coolDown = Field(Item::ADSint_Gameover, 1);
        else if (SorvoSdk::curAdType == SorvoSdk::AdType::Gameover_video)
            coolDown = Field(Item::ADSint_Gameover, 2);
    }
    // Any other ad type, or a switch that is off, leaves the cooldown at 0, so the next ad is
    // allowed at once.
    nextADinterTime_gameover = Now() + coolDown;
}

// True means the cooldown is over and an ad may run.
bool LocalDB::IsGameOverADCD() {
    return Now() >= nextADinterTime_gameover;
}

bool LocalDB::IsStart20() {
    const int config = ProfileServices::adStartConfig ? ProfileServices::adStartConfig() : 1;
    return config == 1 && PlayerPrefsSelfSelf::GetInt("Start20ad", 0) == 1;
}

bool LocalDB::IsoutAdInGameover() {
    return PlayerPrefsSelfSelf::HasKey("IsoutAdInGameover");
}

void LocalDB::SetOUTadinGameover() {
    PlayerPrefsSelfSelf::SetInt("IsoutAdInGameover", 0);
}

// Works out whether the banner shows and also applies it through the service, so the call itself
// switches the banner on or off.
bool LocalDB::IsShowBannerInMain(std::string_view val) {
    bool show = !subscribed && !hasFreeAd && !adRemoved && GetTutorialStep() > 1;
    if (val == "A" || val == "B" || val == "C" || val == "D" || val == "G") show = false;
    if (ProfileServices::showBanner) ProfileServices::showBanner(show);
    return show;
}

// ---------------------------------------------------------------- subscription and sign-in popups

void LocalDB::SetNewTodayPlayer() {
    // Written only while nothing is stored, so the first recorded day stands and later calls do
    // not move it.
    if (PlayerPrefsSelfSelf::GetString("NewTodayPlayer", "").empty())
        PlayerPrefsSelfSelf::SetString("NewTodayPlayer", TodayStamp());
}

bool LocalDB::IsNewTodayPlayer() {
    // Below tutorial step 21 a player counts as new whatever the date; after that only the
    // recorded first day does.
    if (GetTutorialStep() < 21) return true;
    return PlayerPrefsSelfSelf::GetString("NewTodayPlayer", "") == TodayStamp();
}

bool LocalDB::SecondStartOpen() {
    return GlobalInit::GetOpenTimesOneDay() == 1 && _secondStartOpen;
}

// Decides whether the subscription offer may open on the current screen. It is not a plain query:
// it uses up CloseBoxPopup and the second-start flag even when the answer is false, so asking
// twice can give two answers.
bool LocalDB::CanShowSubscribe() {
    const int n = PlayerPrefsSelfSelf::GetInt("ShowSubscribeTimes", 0);
    bool blocked = false;
    // Three recorded showings block the offer for good. After one or two it waits until the stored
    // date has passed, and with none nothing blocks it.
    if (n >= 3) {
        blocked = true;
    } else if (n >= 1) {
        blocked = PlayerInfo::Instance().LastShowSubscribePopupDate() >= DateUtil::UtcNow();
    }
    bool b = IsNewTodayPlayer();
    const std::string top = TopScreen();
    if (top == "FrontUI") {
        if (SecondStartOpen()) {
            // On the second start the offer goes to players who are not new today.
            b = !b;
        } else {
            // The flag is read and then cleared, so one closed box allows one offer at most.
            b = CloseBoxPopup;
            CloseBoxPopup = false;
        }
    } else if (top == "GameoverUI") {
        b = GetInterAdTimes();
    } else {
        b = false;
    }
    // Cleared only after the screen was examined; any earlier, the front screen's branch would
    // miss the second start and look at CloseBoxPopup instead.
    if (SecondStartOpen()) SecondStartOpen(false);
    if (blocked || !b) return false;
    return !subscribed;
}

bool LocalDB::ShowSubScribe() {
    // The setting keeps the menu's own subscription offer away (scripted plays of a second
    // start that tap on through the menu).
    if (!engine::Settings::GetBool("autoSubscribePopup", true)) return false;
    // Comes after the setting test, so with the setting off the one-time flags are left untouched.
    if (!CanShowSubscribe()) return false;
    if (ProfileServices::markSubscribeAutoShow) ProfileServices::markSubscribeAutoShow();
    if (ProfileServices::pushPopup) ProfileServices::pushPopup("SubscribePopup");
    return true;
}

// Moves the waiting date and raises the count together, since CanShowSubscribe relies on both to
// hold back the next offer.
void LocalDB::SetShowSubscribe() {
    PlayerInfo::Instance().ResetShowSubscribePopupDate(3);
    PlayerPrefsSelfSelf::SetInt("ShowSubscribeTimes",
                                PlayerPrefsSelfSelf::GetInt("ShowSubscribeTimes", 0) + 1);
}

void LocalDB::UIShow() {
    if (!ProfileServices::topScreenName) return;
    const std::string top = TopScreen();
    // On these two screens the function leaves before the clearing below, so a raised
    // CloseBoxPopup lasts until CanShowSubscribe uses it.
    if (top == "CardOpenScreen" || top == "FrontUI") return;
    // The bool argument picks the overload that writes the mark; without it this would only read
    // it.
    if (top == "GameoverUI" && GetTutorialStep() > 18) CanDailyLoading(true);
    CloseBoxPopup = false;
}

bool LocalDB::CanDailyLoading() {
    return PlayerPrefsSelfSelf::HasKey("CanDailyLoading");
}

void LocalDB::CanDailyLoading(bool) {
    // The reader checks only that the key exists, so the stored 0 still reads as true.
    PlayerPrefsSelfSelf::SetInt("CanDailyLoading", 0);
}
