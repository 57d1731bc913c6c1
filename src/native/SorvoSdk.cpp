/*
 * Turns the game's requests into named calls on the native entry class and hands back a fallback
 * value when a call cannot be made or fails. Init binds that class; until it succeeds, CallNative,
 * which Send and the Ask methods go through, answers with the fallback, so callers need no check
 * of their own. Local state surrounds the calls: flags that hold back banners and interstitials,
 * and a time stamp by which OnPause and OnResume decide whether a returning player sees an ad.
 * Downloads take a separate path, through a file cache that Init creates.
 */
#include "native/SorvoSdk.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/Digest.h"
#include "engine/Http.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "native/FileLRUCache.h"
#include "native/SorvoEditorAd.h"
#include "native/SorvoSdkListener.h"

using native::NativeArgs;
using native::NativeKind;
using native::NativeValue;

namespace {

constexpr int kCacheCapacity = 20;

// Gives a number argument the same 32-bit type that AskInt reads back, whatever type the caller's
// expression had.
NativeValue Int(int32_t v) {
    return NativeValue(v);
}

// Truncation toward zero that stays defined for any float: not-a-number reads as 0 and values
// beyond the 32-bit range stop at its ends.
int32_t TruncToInt(float v) {
    // This test has to come first: comparisons with not-a-number are false, so the range checks
    // would let it through to the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    // As a float the literal rounds up to 2147483648, one past the range. The next lower float,
    // 2147483520, still fits and goes on to the cast.
    if (v >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

}  // namespace

SorvoSdk::AdType SorvoSdk::curAdType = SorvoSdk::AdType::Lock;
std::unique_ptr<SorvoSdk> SorvoSdk::_instance;

// The object starts unbound: its native calls answer with their fallbacks until Init has run, and
// again after a ResetInstance.
SorvoSdk& SorvoSdk::Instance() {
    if (!_instance) _instance = std::make_unique<SorvoSdk>();
    return *_instance;
}

// The binding, the flags and the cache go with the object; curAdType is static and would outlive
// it, so it is put back by hand. A reference taken from Instance() earlier must not be used after
// this.
void SorvoSdk::ResetInstance() {
    _instance.reset();
    curAdType = AdType::Lock;
}

// Both are defined here, where FileLRUCache.h is included, so that destroying lruCache sees the
// complete type.
SorvoSdk::SorvoSdk() = default;
SorvoSdk::~SorvoSdk() = default;

// ---------------------------------------------------------------- native calls

NativeValue SorvoSdk::CallNative(std::string_view method, const NativeArgs& args,
                                 NativeKind kind, NativeValue fallback) {
    // An unbound class is a normal state, such as before Init, so it gives the fallback without a
    // log entry. Failures of a call that was really made are logged below.
    if (!_class) return fallback;
    std::string failure;
    try {
        native::NativeResult r = _class->CallStatic(method, args, kind);
        if (!r.ok) {
            failure = r.error;
        } else if (native::KindOf(r.value) != kind) {
            // The kind is checked because the Ask methods read the result with std::get, which
            // throws on another type. A text that answers a yes-or-no question is logged and
            // replaced by the fallback.
            failure = "answered " + std::string(engine::EnumName(native::KindOf(r.value))) +
                      " where " + std::string(engine::EnumName(kind)) + " was expected";
        } else {
            return std::move(r.value);
        }
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "an unknown fault";
    }
    // Deliberately not passed on: a failing native call reads as if there were no native layer.
    engine::Debug::LogError("SorvoSdk: the native call " + std::string(method) +
                            " failed: " + failure);
    return fallback;
}

// For calls without an answer. A failure shows up only in the log; the caller is not told.
void SorvoSdk::Send(std::string_view method, NativeArgs args) {
    CallNative(method, std::move(args), NativeKind::Void, NativeValue());
}

// The std::get finds its type because the value has either passed the kind check or is the
// fallback given here. The other Ask methods rest on the same pairing, so the kind, the fallback's
// type and the std::get type must change together.
bool SorvoSdk::AskBool(std::string_view method, NativeArgs args, bool fallback) {
    return std::get<bool>(CallNative(method, std::move(args), NativeKind::Bool, fallback));
}

// A failed call reads as 0 and cannot be told from a real 0; AskLong and AskDouble share this.
int32_t SorvoSdk::AskInt(std::string_view method, NativeArgs args) {
    return std::get<int32_t>(CallNative(method, std::move(args), NativeKind::Int, int32_t{0}));
}

int64_t SorvoSdk::AskLong(std::string_view method, NativeArgs args) {
    return std::get<int64_t>(CallNative(method, std::move(args), NativeKind::Long, int64_t{0}));
}

double SorvoSdk::AskDouble(std::string_view method, NativeArgs args) {
    return std::get<double>(CallNative(method, std::move(args), NativeKind::Double, 0.0));
}

// An empty optional counts as a proper text answer and is returned as it is; the fallback stands
// in only for a call that failed or was not made.
std::optional<std::string> SorvoSdk::AskText(std::string_view method, NativeArgs args,
                                             std::optional<std::string> fallback) {
    return std::get<std::optional<std::string>>(
        CallNative(method, std::move(args), NativeKind::Text, NativeValue(std::move(fallback))));
}

// Two different defaults apply. With the fallback "{}", a failed call gives "{}", but a call that
// succeeds with an empty optional gives "".
std::string SorvoSdk::AskString(std::string_view method, NativeArgs args,
                                std::string_view fallback) {
    return AskText(method, std::move(args), std::string(fallback)).value_or(std::string());
}

// Marks the moment at which the game itself opens something, such as an ad, a payment or a share
// dialog. OnPause and OnResume read the mark to tell such a departure from the player leaving, so
// a method that opens something calls this before its native call.
void SorvoSdk::Stamp() {
    BACK_HOME_AD_TIME = GetCurrentTimeInMills();
}

// ---------------------------------------------------------------- lifecycle

void SorvoSdk::Init() {
    SorvoEditorAd::initialized = true;  // the desktop's placeholder ads may show from now on
    // A bound class means that onCreate has been called or is running, and it must not be called a
    // second time.
    if (_class) return;
    std::string where;
    std::string failure;
    try {
        SorvoSdkListener* listener = SorvoSdkListener::Instance();
        if (listener == nullptr) {
            where = "creating the listener";
            failure = "there is no world to hold the listener";
        } else {
            // The listener is in place and enabled before onCreate runs, so it is there for
            // messages the native side sends from then on.
            listener->SetEnabled(true);
            std::shared_ptr<native::NativeLayer> layer = native::CurrentNativeLayer();
            std::string entryName = native::EntryClassName();
            std::string playerName = native::PlayerClassName();
            if (!layer) {
                where = "binding the entry class";
                failure = "this platform has no native layer";
            } else if (_class = layer->FindClass(entryName); !_class) {
                where = "binding the entry class";
                failure = "no class named " + entryName;
            } else {
                // The player class and the activity handle are only needed for this one call.
                std::shared_ptr<native::NativeClass> player = layer->FindClass(playerName);
                // A missing player class becomes a failed result here, so the one check of
                // activity.ok covers it as well as a field that cannot be read.
                native::NativeResult activity =
                    player ? player->GetStatic("currentActivity", NativeKind::Object)
                           : native::NativeResult::Fail("no class named " + playerName);
                if (!activity.ok) {
                    where = "reading the current activity";
                    failure = activity.error;
                } else if (native::KindOf(activity.value) != NativeKind::Object) {
                    where = "reading the current activity";
                    failure = "currentActivity is not an object";
                } else if (native::NativeResult created =
                               _class->CallStatic("onCreate", {activity.value}, NativeKind::Void);
                           !created.ok) {
                    where = "calling onCreate";
                    failure = created.error;
                }
            }
        }
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "an unknown fault";
    }
    if (!failure.empty()) {
        // The branches above name their step themselves; an exception thrown by one of the calls
        // leaves where empty and gets this general wording.
        if (where.empty()) where = "initialising the native layer";
        engine::Debug::LogError("SorvoSdk Init Error:::\n  at SorvoSdk::Init, " + where + "\n" +
                                failure);
        // The class is bound before onCreate is called, so it may be set although a later step
        // failed. Dropping it sends later calls to their fallbacks and lets the next Init try
        // again. The cache below is made in either case, so downloads do not depend on the native
        // layer.
        _class.reset();
    }
    // One cache per process: an Init retried after a failure keeps the one it already made.
    if (!lruCache) lruCache = std::make_unique<FileLRUCache>(kCacheCapacity);
}

void SorvoSdk::OnStart() {
    Send("onStart");
}

void SorvoSdk::OnPause() {
    Send("onPause");
    // With the feature off, neither the stamp nor pauseTime is touched.
    if (!BACK_HOME_AD_ENABLE) return;
    double now = GetCurrentTimeInMills();
    // A recent stamp means that something the game opened caused this pause, so no ad is due on
    // return. Otherwise the ad is allowed and the stamp is cleared to 0, which lets OnResume
    // notice a stamp made after this point.
    if (now - BACK_HOME_AD_TIME > kStampWindowMilliseconds) {
        canShowBackHomeAd = true;
        BACK_HOME_AD_TIME = 0;
    } else {
        canShowBackHomeAd = false;
    }
    // Kept so that OnResume can measure how long the pause lasted.
    pauseTime = now;
}

void SorvoSdk::OnResume() {
    Send("onResume");
    // The permission comes from the OnPause before; a resume without such a pause shows nothing.
    if (!BACK_HOME_AD_ENABLE || !canShowBackHomeAd) return;
    if (BACK_HOME_AD_TIME > 0) return;  // the game opened something itself since the pause
    // The permission is used up before the length is checked, so one pause leads to one ad at
    // most, and a pause that was too short is not made up for later.
    canShowBackHomeAd = false;
    double now = GetCurrentTimeInMills();
    // The pause must be longer than the minimum, not equal to it: with a minimum of 5000, a pause
    // of 5000 ms shows nothing and one of 5001 ms shows the ad. ShowAd stamps the time, so a pause
    // caused by this ad soon afterwards does not earn another.
    if (now - pauseTime > homeAdMinPauseMillisecond) ShowAd(BACK_HOME_ADPOS);
}

void SorvoSdk::OnStop() {
    Send("onStop");
}

void SorvoSdk::OnDestroy() {
    Send("onDestroy");
}

void SorvoSdk::OnExit() {
    Stamp();
    Send("onQuit");
}

// ---------------------------------------------------------------- interstitials and banners

void SorvoSdk::ShowAd(std::string_view tag) {
    // Returning before Stamp matters: nothing opens, so a pause that follows must not be taken for
    // one the game caused.
    if (adRemoved) return;
    Stamp();
    Send("showFullAd", {native::Text(tag)});
}

bool SorvoSdk::HasInterstitial(std::string_view tag) {
    return AskBool("hasFull", {native::Text(tag)}, false);
}

void SorvoSdk::ShowMore() {
    Stamp();
    Send("moreGame");
}

// While the flag is set, further requests are dropped, even for another position; moving a banner
// takes a CloseBanner first. The flag records the request, not the result, so it stays set when
// the native call fails. The two overloads below share the flag and the rule.
void SorvoSdk::ShowBanner(int pos) {
    if (adRemoved || IsShowBanner) return;
    IsShowBanner = true;
    Send("showBanner", {Int(pos)});
}

void SorvoSdk::ShowBanner(std::string_view tag, int pos) {
    if (adRemoved || IsShowBanner) return;
    IsShowBanner = true;
    Send("showBanner", {native::Text(tag), Int(pos)});
    engine::Debug::LogWarning("showBanner");
}

void SorvoSdk::ShowBanner(std::string_view tag, int pos, int animate) {
    if (adRemoved || IsShowBanner) return;
    IsShowBanner = true;
    Send("showBanner", {native::Text(tag), Int(pos), Int(animate)});
}

bool SorvoSdk::HasBanner(std::string_view tag) {
    return AskBool("hasBanner", {native::Text(tag)}, false);
}

// The native call goes out even when no banner was requested or ads are removed, so a banner that
// was up before EnableRemoveAd(true) can still be closed.
void SorvoSdk::CloseBanner() {
    IsShowBanner = false;
    Send("closeBanner");
}

// Holds back later interstitials and banners, including the back-home ad, which goes through
// ShowAd. It does not close a banner already on screen, and rewarded videos and native ads do not
// look at it.
void SorvoSdk::EnableRemoveAd(bool removeAd) {
    adRemoved = removeAd;
}

// Only stores the settings; the next OnPause and OnResume read them. Switching the feature off
// during a pause also stops the ad on return.
void SorvoSdk::enableBackHomeAd(bool enabled, std::string_view adPos, int minPauseMillisecond) {
    BACK_HOME_AD_ENABLE = enabled;
    BACK_HOME_ADPOS = std::string(adPos);
    homeAdMinPauseMillisecond = minPauseMillisecond;
}

// ---------------------------------------------------------------- rewarded videos

bool SorvoSdk::HasRewardAd() {
    return AskBool("hasRewardAd", {}, false);
}

bool SorvoSdk::HasRewardAd(std::string_view tag) {
    return AskBool("hasRewardAd", {native::Text(tag)}, false);
}

// Stamped like an interstitial but shown even when ads are removed.
void SorvoSdk::ShowRewardAd(int rewardId) {
    Stamp();
    Send("showRewardAd", {Int(rewardId)});
}

void SorvoSdk::ShowRewardAd(std::string_view tag, int rewardId) {
    Stamp();
    Send("showRewardAd", {native::Text(tag), Int(rewardId)});
}

// ---------------------------------------------------------------- native and cross-promotion ads

void SorvoSdk::ShowNativeAd(std::string_view tag, int yPercent) {
    Send("showNative", {native::Text(tag), Int(yPercent)});
}

bool SorvoSdk::ShowNativeAd(std::string_view tag, int xPixel, int yPixel,
                            std::string_view configJson) {
    return AskBool("showNativeBanner",
                   {native::Text(tag), Int(xPixel), Int(yPixel), native::Text(configJson)}, false);
}

// Shares the native name showNativeBanner with the pixel form above and differs in its arguments:
// six with the frame as unrounded floats, where the other sends four with whole pixels.
bool SorvoSdk::ShowNativeAdWithFrame(std::string_view tag, float xPixel, float yPixel, float width,
                                     float height, std::string_view configJson) {
    return AskBool("showNativeBanner",
                   {native::Text(tag), xPixel, yPixel, width, height, native::Text(configJson)},
                   false);
}

void SorvoSdk::CloseNativeAd(std::string_view tag) {
    Send("closeNativeBanner", {native::Text(tag)});
}

void SorvoSdk::HideNativeAd(std::string_view tag) {
    Send("hideNative", {native::Text(tag)});
}

bool SorvoSdk::HasNativeAd(std::string_view tag) {
    return AskBool("hasNative", {native::Text(tag)}, false);
}

// The native side gets whole numbers here, cut toward zero: 10.9 becomes 10 and -10.9 becomes -10.
// ShowPelmoBannerAd does the same.
void SorvoSdk::ShowPelmoIconAd(float x, float y, float w, float h, std::string_view configJson) {
    Send("showPelmoIconAd", {Int(TruncToInt(x)), Int(TruncToInt(y)), Int(TruncToInt(w)),
                             Int(TruncToInt(h)), native::Text(configJson)});
}

void SorvoSdk::ClosePelmoIconAd() {
    Send("closePelmoIconAd");
}

void SorvoSdk::ShowPelmoBannerAd(float x, float y, float w, float h, std::string_view configJson) {
    Send("showPelmoBannerAd", {Int(TruncToInt(x)), Int(TruncToInt(y)), Int(TruncToInt(w)),
                               Int(TruncToInt(h)), native::Text(configJson)});
}

void SorvoSdk::ClosePelmoBannerAd() {
    Send("closePelmoBannerAd");
}

void SorvoSdk::ShowPelmoVideoAd(std::string_view configJson) {
    Send("showPelmoVideoAd", {native::Text(configJson)});
}

bool SorvoSdk::HasPelmoAd() {
    return AskBool("hasPelmoAd", {}, false);
}

void SorvoSdk::LoadAd(std::string_view /*tag*/) {}

void SorvoSdk::ShowPopupIconAd() {}

// ---------------------------------------------------------------- payments

void SorvoSdk::Pay(int billingId) {
    Stamp();
    Send("pay", {Int(billingId)});
}

// The fallback is an empty JSON object, so a caller that parses the text still gets an object when
// the call fails.
std::string SorvoSdk::GetPaymentData(int billingId) {
    return AskString("getPaymentData", {Int(billingId)}, "{}");
}

std::string SorvoSdk::GetPaymentDatas() {
    return AskString("getPaymentDatas", {}, "{}");
}

bool SorvoSdk::IsPaymentValid() {
    return AskBool("isPaymentValid", {}, false);
}

// A switch kept on this side and read by IsPayEnabled. It is not sent to the native layer, and
// IsPaymentValid, which asks that layer, does not look at it.
void SorvoSdk::SetPaymentSystemValid(bool valid) {
    paymentSystemValid = valid;
}

bool SorvoSdk::IsPayEnabled() const {
    return paymentSystemValid;
}

void SorvoSdk::RestorePayments() {}

// The optional is passed on, so a caller can tell no data from an empty text. A failed call also
// reads as no data.
std::optional<std::string> SorvoSdk::GetExtraData() {
    return AskText("getExtraData", {}, std::nullopt);
}

// ---------------------------------------------------------------- social login and friends

void SorvoSdk::Login() {
    Send("login");
}

bool SorvoSdk::IsLogin() {
    return AskBool("isLogin", {}, false);
}

void SorvoSdk::Logout() {
    Send("logout");
}

std::string SorvoSdk::Me() {
    return AskString("me", {}, "");
}

std::string SorvoSdk::GetFriends() {
    return AskString("friends", {}, "");
}

std::string SorvoSdk::GetMePictureURL() {
    std::string me = Me();
    // Too short to hold a picture entry, including the "" that Me gives when its call fails, so it
    // is not parsed.
    if (me.size() < 6) return "";
    // Parsed quietly: a parse error would quote the player's own data into the log.
    engine::Json user = engine::Json::parse(me, nullptr, false);
    // With exceptions switched off, a text that is not JSON comes back as a discarded value. The
    // object test must come before the lookup by name.
    if (user.is_discarded() || !user.is_object() || !user.contains("picture")) return "";
    const engine::Json& picture = user["picture"];
    // A plain text is returned without quotes: {"picture":"a.png"} gives a.png.
    if (picture.is_string()) return picture.get<std::string>();
    // Another kind of value is returned as compact JSON: {"picture":{"w":50}} gives {"w":50}, so
    // callers must be ready for more than an address. The replace handler puts a substitute in
    // place of invalid UTF-8 instead of throwing.
    return picture.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

void SorvoSdk::Invite() {
    Stamp();
    Send("invite");
}

void SorvoSdk::Challenge(std::string_view title, std::string_view message) {
    Stamp();
    Send("challenge", {native::Text(title), native::Text(message)});
}

void SorvoSdk::Like() {
    Stamp();
    Send("like");
}

void SorvoSdk::Share() {
    Stamp();
    Send("share");
}

void SorvoSdk::Share(std::string_view /*contentURL*/, std::string_view /*tag*/,
                     std::string_view /*quote*/) {}

void SorvoSdk::FetchFriends(bool /*invitable*/) {}

void SorvoSdk::FetchScores() {}

std::string SorvoSdk::GetMeFirstName() const {
    return "FirstName";
}

std::string SorvoSdk::GetMeLastName() const {
    return "LastName";
}

std::string SorvoSdk::GetMeId() const {
    return "MeId";
}

std::string SorvoSdk::GetMeName() const {
    return "MeName";
}

// ---------------------------------------------------------------- platform game services

bool SorvoSdk::IsGoogleLogin() {
    return AskBool("isGoogleLogin", {}, false);
}

void SorvoSdk::SilentLoginGoogle() {
    Send("silentLoginGoogle");
}

void SorvoSdk::LoginGoogle() {
    Send("loginGoogle");
}

void SorvoSdk::LogoutGoogle() {
    Send("logoutGoogle");
}

// Sent as a 64-bit number, so a score such as 3000000000, beyond the 32-bit range, arrives whole.
void SorvoSdk::UpdateGoogleLeaderBoard(std::string_view leaderBoardId, int64_t value) {
    Send("updateGoogleLeaderBoard", {native::Text(leaderBoardId), value});
}

void SorvoSdk::ShowGoogleLeaderBoards() {
    Send("showGoogleLeaderBoards");
}

void SorvoSdk::ShowGoogleLeaderBoards(std::string_view leaderBoardId) {
    Send("showGoogleLeaderBoards", {native::Text(leaderBoardId)});
}

void SorvoSdk::UpdateGoogleAchievement(std::string_view achievementId, int step) {
    Send("updateGoogleAchievement", {native::Text(achievementId), Int(step)});
}

void SorvoSdk::ShowGoogleAchievements() {
    Send("showGoogleAchievements");
}

// ---------------------------------------------------------------- remote configuration and facts

int SorvoSdk::GetRemoteConfigInt(std::string_view remoteKey) {
    return AskInt("getRemoteConfigInt", {native::Text(remoteKey)});
}

int64_t SorvoSdk::GetRemoteConfigLong(std::string_view remoteKey) {
    return AskLong("getRemoteConfigLong", {native::Text(remoteKey)});
}

double SorvoSdk::GetRemoteConfigDouble(std::string_view remoteKey) {
    return AskDouble("getRemoteConfigDouble", {native::Text(remoteKey)});
}

bool SorvoSdk::GetRemoteConfigBoolean(std::string_view remoteKey) {
    return AskBool("getRemoteConfigBoolean", {native::Text(remoteKey)}, false);
}

std::string SorvoSdk::GetRemoteConfigString(std::string_view remoteKey) {
    return AskString("getRemoteConfigString", {native::Text(remoteKey)}, "");
}

// This form falls back to "0", which still reads as a number, while the form with a package name
// falls back to "".
std::string SorvoSdk::GetConfig(int configId) {
    return AskString("getConfig", {Int(configId)}, "0");
}

std::string SorvoSdk::GetConfig(std::string_view packageName, int configId) {
    return AskString("getConfig", {native::Text(packageName), Int(configId)}, "");
}

// The fallback is true, so without an answer the game goes on as if it were online.
bool SorvoSdk::IsNetworkConnected() {
    return AskBool("isNetworkConnected", {}, true);
}

// Also true without an answer, unlike most yes-or-no questions here, which fall back to false.
bool SorvoSdk::HasGDPR() {
    return AskBool("hasGDPR", {}, true);
}

void SorvoSdk::ResetGDPR() {
    Send("resetGDPR");
}

bool SorvoSdk::HasApp(std::string_view packageName) {
    return AskBool("hasApp", {native::Text(packageName)}, false);
}

void SorvoSdk::LaunchApp(std::string_view packageName) {
    Stamp();
    Send("launchApp", {native::Text(packageName)});
}

void SorvoSdk::GetApp(std::string_view packageName) {
    Stamp();
    Send("getApp", {native::Text(packageName)});
}

std::string SorvoSdk::CacheUrl(std::string_view url) {
    return AskString("cacheUrl", {native::Text(url)}, "");
}

// Same native name as the form above, but nothing is returned; the tag goes along with the
// address.
void SorvoSdk::CacheUrl(int tag, std::string_view url) {
    Send("cacheUrl", {Int(tag), native::Text(url)});
}

int SorvoSdk::GetScreenWidth() const {
    return engine::Screen::width();
}

int SorvoSdk::GetScreenHeight() const {
    return engine::Screen::height();
}

std::string SorvoSdk::GetPushData() const {
    return "{}";
}

// ---------------------------------------------------------------- user interface and store

void SorvoSdk::Toast(std::string_view message) {
    Send("toast", {native::Text(message)});
}

void SorvoSdk::Alert(std::string_view title, std::string_view message) {
    Stamp();
    Send("alert", {native::Text(title), native::Text(message)});
}

void SorvoSdk::Rate() {
    Stamp();
    Send("rate");
}

std::string SorvoSdk::RealNameIdentity() {
    return AskString("realNameIdentity", {}, "");
}

void SorvoSdk::Suport(std::string_view email, std::string_view data) {
    Send("support", {native::Text(email), native::Text(data)});
}

void SorvoSdk::pauseGame() {
    Send("pauseGame");
}

// ---------------------------------------------------------------- analytics

void SorvoSdk::TrackEvent(std::string_view category, std::string_view keyValueData) {
    // The kept arguments are in use by the outer call while the flag is set, and writing over them
    // would change texts the native side may still be reading.
    if (trackEventArgsBusy_) {  // an event sent from inside the native call: texts of its own
        Send("trackEvent", {native::Text(category), native::Text(keyValueData)});
        return;
    }
    // The texts are written over the kept ones, whose room they reuse.
    if (trackEventArgs_.size() != 2) trackEventArgs_.assign(2, native::Text(""));
    for (size_t i = 0; i < 2; ++i) {
        // A slot is usable only when it holds a text that has a value. Otherwise it is filled with
        // an empty text and looked up again, so the assign after it always has a string to write
        // to.
        auto* text = std::get_if<std::optional<std::string>>(&trackEventArgs_[i]);
        if (text == nullptr || !*text) {
            trackEventArgs_[i] = native::Text("");
            text = std::get_if<std::optional<std::string>>(&trackEventArgs_[i]);
        }
        (*text)->assign(i == 0 ? category : keyValueData);
    }
    trackEventArgsBusy_ = true;
    // Called directly rather than through Send, which takes its arguments by value and would copy
    // both texts. CallNative catches what the native call throws, so the flag is also cleared
    // after a failing call.
    CallNative("trackEvent", trackEventArgs_, NativeKind::Void, NativeValue());
    trackEventArgsBusy_ = false;
}

// Uses the same native name as the two-text form, told apart by its four arguments. It builds its
// own list and leaves the kept one alone.
void SorvoSdk::TrackEvent(std::string_view category, std::string_view action,
                          std::string_view label, int value) {
    Send("trackEvent",
         {native::Text(category), native::Text(action), native::Text(label), Int(value)});
}

void SorvoSdk::TrackFinishLevel(std::string_view level) {
    Send("logFinishLevel", {native::Text(level)});
}

void SorvoSdk::TrackFinishAchievement(std::string_view achievement) {
    Send("logFinishAchievement", {native::Text(achievement)});
}

void SorvoSdk::TrackFinishTutorial(std::string_view tutorial) {
    Send("logFinishTutorial", {native::Text(tutorial)});
}

void SorvoSdk::UM_startLevel(std::string_view level) {
    Send("UM_startLevel", {native::Text(level)});
}

void SorvoSdk::UM_finishLevel(std::string_view level) {
    Send("UM_finishLevel", {native::Text(level)});
}

void SorvoSdk::UM_failLevel(std::string_view level) {
    Send("UM_failLevel", {native::Text(level)});
}

void SorvoSdk::UM_setPlayerLevel(int level) {
    Send("UM_setPlayerLevel", {Int(level)});
}

void SorvoSdk::UM_onEvent(std::string_view eventId) {
    Send("UM_onEvent", {native::Text(eventId)});
}

void SorvoSdk::UM_onEvent(std::string_view eventId, std::string_view eventLabel) {
    Send("UM_onEvent", {native::Text(eventId), native::Text(eventLabel)});
}

// The pairs travel as one JSON text. The values stay strings: a level of 3 is sent as
// {"level":"3"}.
void SorvoSdk::UM_onEventValue(std::string_view eventId,
                               const std::map<std::string, std::string>& mapStr) {
    std::string values;
    try {
        engine::Json object = engine::Json::object();
        for (const auto& [key, value] : mapStr)
            object[key] = value;
        // Invalid UTF-8 in a key or value is replaced instead of making the dump throw, so one bad
        // character does not cost the whole event.
        values = object.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("UM_onEventValue Exception msg:\n") + e.what());
        // Nothing is sent after a failure, so the native side never receives an event with an
        // empty value text.
        return;
    }
    Send("UM_onEventValue", {native::Text(eventId), native::Text(values)});
}

void SorvoSdk::UM_onPageStart(std::string_view pageName) {
    Send("UM_onPageStart", {native::Text(pageName)});
}

void SorvoSdk::UM_onPageEnd(std::string_view pageName) {
    Send("UM_onPageEnd", {native::Text(pageName)});
}

void SorvoSdk::UM_pay(double money, std::string_view itemName, int number, double price) {
    Send("UM_pay", {money, native::Text(itemName), Int(number), price});
}

void SorvoSdk::UM_buy(std::string_view itemName, int count, double price) {
    Send("UM_buy", {native::Text(itemName), Int(count), price});
}

void SorvoSdk::UM_use(std::string_view itemName, int number, double price) {
    Send("UM_use", {native::Text(itemName), Int(number), price});
}

void SorvoSdk::UM_bonus(std::string_view itemName, int number, double price, int trigger) {
    Send("UM_bonus", {native::Text(itemName), Int(number), price, Int(trigger)});
}

void SorvoSdk::SetUserTag(std::string_view tag) {
    Send("setUserTag", {native::Text(tag)});
}

void SorvoSdk::SetUserProperty(std::string_view key, std::string_view value) {
    Send("setUserProperty", {native::Text(key), native::Text(value)});
}

void SorvoSdk::SdkLog(std::string_view /*message*/) {}

// ---------------------------------------------------------------- push messages

void SorvoSdk::PushNotification(std::string_view key, std::string_view title,
                                std::string_view content, int pushTime, bool localTimeZone,
                                std::string_view fbIds, std::string_view uuids,
                                std::string_view topics, int iosBadge, bool useSound,
                                std::string_view soundName, std::string_view userInfo) {
    // The twelve arguments carry no names, so the native method can match them only by position
    // and type; order and types must stay as they are.
    Send("pushMessage",
         {native::Text(key), native::Text(title), native::Text(content), Int(pushTime),
          localTimeZone, native::Text(fbIds), native::Text(uuids), native::Text(topics),
          Int(iosBadge), useSound, native::Text(soundName), native::Text(userInfo)});
}

void SorvoSdk::CheckPushes() {
    Send("checkPushes");
}

void SorvoSdk::PushLocalNotification(std::string_view key, std::string_view title,
                                     std::string_view content, int pushTime, int interval,
                                     bool useSound, std::string_view soundName,
                                     std::string_view userInfo) {
    // A separate native method with a list of its own: eight arguments, with the interval right
    // after the push time.
    Send("pushLocalMessage",
         {native::Text(key), native::Text(title), native::Text(content), Int(pushTime),
          Int(interval), useSound, native::Text(soundName), native::Text(userInfo)});
}

// ---------------------------------------------------------------- encryption and utilities

std::string SorvoSdk::EncodeParams(std::string_view dataStr) {
    // The native side does the encoding, and UrlEncode then makes its answer fit for an address. A
    // failed call gives "", which passes through unchanged.
    return UrlEncode(AskString("encodeParams", {native::Text(dataStr)}, ""));
}

// Turns Base64 text into its URL-safe form and drops the padding: "a+b/c==" becomes "a-b_c". It is
// not percent-encoding, so a space or an ampersand stays as it is.
std::string SorvoSdk::UrlEncode(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    for (char c : str) {
        if (c == '+')
            out += '-';
        else if (c == '/')
            out += '_';
        else if (c != '=')
            out += c;
    }
    return out;
}

std::string SorvoSdk::CalculateMD5Hash(std::string_view input) {
    std::string digest = engine::Md5Hex(input);
    // An MD5 digest has 16 bytes, so its hexadecimal text has exactly 32 digits; another length
    // counts as a failure and gives "".
    if (digest.size() != 32) {
        // Never a partial digest: a half-made cache name or signature is worse than none.
        engine::Debug::LogError(
            "CalculateMD5Hash error:\n  at SorvoSdk::CalculateMD5Hash\n"
            "the digest could not be computed");
        return "";
    }
    return digest;
}

// Counts milliseconds, with fractions, on the local wall clock rather than in UTC. The ad timing
// compares such values only with each other; one compared with a UTC time would be off by the
// zone's offset.
double SorvoSdk::GetCurrentTimeInMills() {
    auto local = engine::Wall().LocalNow().time_since_epoch();
    return std::chrono::duration<double, std::milli>(local).count();
}

// Before Init the callback is called at once, before this method returns, with an empty first
// argument and a null second one. Callers must therefore be ready for an answer during the call
// itself. An empty callback is skipped.
void SorvoSdk::DownloadFile(std::string_view url, FileCallback callback) {
    if (!lruCache) {
        engine::Debug::LogError("SorvoSdk.DownloadFile: the download cache exists only after Init");
        if (callback) callback("", nullptr);
        return;
    }
    lruCache->DownloadFile(url, std::move(callback));
}

void SorvoSdk::LoadLocalFile(std::string_view filePath, FileCallback callback) {
    if (!lruCache) {
        engine::Debug::LogError(
            "SorvoSdk.LoadLocalFile: the download cache exists only after Init");
        // Unlike DownloadFile, this hands the requested path back, so the caller can tell which
        // file was not loaded.
        if (callback) callback(std::string(filePath), nullptr);
        return;
    }
    lruCache->LoadLocalFile(filePath, std::move(callback));
}
