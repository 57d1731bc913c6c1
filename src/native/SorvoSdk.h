// The calling half of the bridge to the phone's native services (ads, rewarded videos, billing,
// social login, remote configuration, analytics, push messages, consent, store and device facts,
// request encryption). Every native operation is a static call, by its native method name, on
// the native entry class bound by Init; the answers of asynchronous requests come back through
// SorvoSdkListener.
//
// Without a native layer (before Init, after a failed Init, or on a platform without one) every
// operation sends nothing and every query gives a fixed answer: booleans false except
// IsNetworkConnected and HasGDPR (true), GetConfig(int) "0", payment data "{}", GetExtraData no
// text, other texts empty, numbers 0. A native call that fails gives the same fixed answer, so
// callers never need to know whether the native layer is there.
//
// The bridge also keeps the little ad and payment state the back-home interstitial needs: when
// the player comes back from the background after long enough, an interstitial is shown, unless
// the game itself sent the player away (an ad, the payment sheet, the store, a dialog) within
// the last two seconds before the pause. Operations that open something full-screen "stamp"
// BACK_HOME_AD_TIME first, with or without the native layer.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Enum.h"
#include "native/NativeLayer.h"

namespace engine {
class HttpRequest;
}

class SorvoSdk {
public:
// clang-format off
#define SORVO_AD_EVENT_TYPE(X) \
    X(FullAdLoadCompleted, 1) \
    X(FullAdLoadFailed, 2) \
    X(RewardAdLoadFailed, 3) \
    X(RewardAdLoadCompleted, 4) \
    X(RewardAdShowStart, 5) \
    X(RewardAdShowFinished, 6) \
    X(RewardAdShowFailed, 7) \
    X(RewardAdClosed, 8) \
    X(VideoAdClicked, 9) \
    X(FullAdClosed, 10) \
    X(FullAdShown, 11) \
    X(FullAdClicked, 12) \
    X(BannerAdClicked, 13) \
    X(CrossAdClicked, 14) \
    X(AdLoadCompleted, 15) \
    X(AdLoadFailed, 16) \
    X(AdShown, 17) \
    X(AdClosed, 18) \
    X(AdClicked, 19) \
    X(IconAdClicked, 20) \
    X(NativeAdClicked, 21) \
    X(IconAdLoadCompleted, 22) \
    X(NativeAdLoadCompleted, 23)
    // clang-format on
    ENGINE_NESTED_ENUM(AdEventType, SORVO_AD_EVENT_TYPE)
// clang-format off
#define SORVO_PAYMENT_RESULT(X) \
    X(Success, 1) \
    X(Failed, 2) \
    X(Cancel, 3) \
    X(PaymentSystemError, 4) \
    X(PaymentSystemValid, 5)
    // clang-format on
    ENGINE_NESTED_ENUM(PaymentResult, SORVO_PAYMENT_RESULT)
// clang-format off
#define SORVO_SNS_EVENT_TYPE(X) \
    X(LoginSuccess, 1) \
    X(LoginFailed, 2) \
    X(InviteSuccess, 3) \
    X(InviteFailed, 4) \
    X(ChallengeSuccess, 5) \
    X(ChallengeFailed, 6) \
    X(LikeSuccess, 7) \
    X(LikeFailed, 8) \
    X(ShareSuccess, 9) \
    X(ShareFailed, 10) \
    X(ShareCancel, 11)
    // clang-format on
    ENGINE_NESTED_ENUM(SnsEventType, SORVO_SNS_EVENT_TYPE)
// clang-format off
#define SORVO_GOOGLE_EVENT_TYPE(X) \
    X(SilentLoginSuccess, 0) \
    X(SilentLoginFailed, 1) \
    X(LoginSuccess, 2) \
    X(LoginFailed, 3) \
    X(LogoutSuccess, 4) \
    X(LogoutFailed, 5) \
    X(UpdateLeaderBoardSuccess, 6) \
    X(UpdateLeaderBoardFailed, 7) \
    X(UpdateAchievementSuccess, 8) \
    X(UpdateAchievementFailed, 9)
    // clang-format on
    ENGINE_NESTED_ENUM(GoogleEventType, SORVO_GOOGLE_EVENT_TYPE)
#define SORVO_NETWORK_STATUS(X) X(Offline, 0) X(Online, 1)
    ENGINE_NESTED_ENUM(NetworkStatus, SORVO_NETWORK_STATUS)
#define SORVO_AD_TYPE(X) X(Lock, 0) X(Start, 1) X(Gameover_open, 2) X(Gameover_video, 3)
    ENGINE_NESTED_ENUM(AdType, SORVO_AD_TYPE)
// clang-format off
#define SORVO_LOCAL_PUSH_TYPE(X) \
    X(NoCycle, 0) \
    X(YearCycle, 4) \
    X(MonthCycle, 8) \
    X(DayCycle, 16) \
    X(HourCycle, 32) \
    X(MinuteCycle, 64) \
    X(SecondCycle, 128) \
    X(WeekDayCycle, 512) \
    X(WeekDayOrDinalCycle, 1024)
    // clang-format on
    ENGINE_NESTED_ENUM(LocalPushType, SORVO_LOCAL_PUSH_TYPE)

    // Banner positions.
    static constexpr int POS_BANNER_LEFT_TOP = 1;
    static constexpr int POS_BANNER_LEFT_BOTTOM = 2;
    static constexpr int POS_BANNER_MIDDLE_TOP = 3;
    static constexpr int POS_BANNER_MIDDLE_BOTTOM = 4;
    static constexpr int POS_BANNER_MIDDLE_MIDDLE = 5;
    static constexpr int POS_BANNER_RIGHT_TOP = 6;
    static constexpr int POS_BANNER_RIGHT_BOTTOM = 7;
    static constexpr int POS_BANNER_LEFT_MIDDLE = 8;
    static constexpr int POS_BANNER_RIGHT_MIDDLE = 9;
    // Banner animations (bit flags).
    static constexpr int ANIMATE_BANNER_NONE = 0;
    static constexpr int ANIMATE_BANNER_TOP = 1;
    static constexpr int ANIMATE_BANNER_BOTTOM = 2;
    static constexpr int ANIMATE_BANNER_LEFT = 4;
    static constexpr int ANIMATE_BANNER_RIGHT = 8;
    static constexpr int ANIMATE_BANNER_ROTATION = 16;
    // Level-event kinds.
    static constexpr std::string_view M_START = "start";
    static constexpr std::string_view M_PAUSE = "pause";
    static constexpr std::string_view M_PASSLEVEL = "passlevel";
    static constexpr std::string_view M_CUSTOM = "custom";
    // Payment results.
    static constexpr int PAYMENT_RESULT_SUCCESS = 1;
    static constexpr int PAYMENT_RESULT_FAILS = 2;
    static constexpr int PAYMENT_RESULT_CANCEL = 3;
    // Configuration ids, the argument of GetConfig.
    static constexpr int CONFIG_KEY_APP_ID = 1;
    static constexpr int CONFIG_KEY_LEADER_BOARD_URL = 2;
    static constexpr int CONFIG_KEY_API_VERSION = 3;
    static constexpr int CONFIG_KEY_SCREEN_WIDTH = 4;
    static constexpr int CONFIG_KEY_SCREEN_HEIGHT = 5;
    static constexpr int CONFIG_KEY_LANGUAGE = 6;
    static constexpr int CONFIG_KEY_COUNTRY = 7;
    static constexpr int CONFIG_KEY_VERSION_CODE = 8;
    static constexpr int CONFIG_KEY_VERSION_NAME = 9;
    static constexpr int CONFIG_KEY_PACKAGE_NAME = 10;
    static constexpr int CONFIG_KEY_UUID = 11;
    // Ad kinds (the fourth argument of the ad event).
    static constexpr int ADTYPE_OTHER = -1;
    static constexpr int ADTYPE_INTERTITIAL = 1;
    static constexpr int ADTYPE_VIDEO = 2;
    static constexpr int ADTYPE_BANNER = 3;
    static constexpr int ADTYPE_ICON = 4;
    static constexpr int ADTYPE_NATIVE = 5;

    // The window after a stamp within which a pause does not count as leaving the game.
    static constexpr double kStampWindowMilliseconds = 2000.0;

    class LinkedNode;
    class FileLRUCache;
    // Receives the path of a file and the finished transfer, or no transfer when nothing usable
    // arrived.
    using FileCallback =
        std::function<void(const std::string& path, std::shared_ptr<engine::HttpRequest>)>;

    // ---- the singleton ----
    // Created on first use; never replaced while the game runs.
    static SorvoSdk& Instance();
    // Drops the singleton so the next Instance() starts afresh (tests, and a host starting again).
    static void ResetInstance();

    SorvoSdk();
    ~SorvoSdk();
    SorvoSdk(const SorvoSdk&) = delete;
    SorvoSdk& operator=(const SorvoSdk&) = delete;

    // ---- lifecycle and set-up ----
    // Creates the listener, binds the native entry class (setting "nativeEntryClass") and calls
    // its "onCreate" with the current activity (static field "currentActivity" of the setting
    // "nativePlayerClass"); a failure is logged once and leaves the bridge without a native
    // layer. Creates the download cache. A second call after a successful one changes nothing.
    void Init();
    void OnStart();
    void OnPause();   // then the back-home bookkeeping
    void OnResume();  // then the back-home check
    void OnStop();
    void OnDestroy();
    void OnExit();  // stamps; hands the back key's exit request to the native layer

    // ---- interstitials and banners ----
    void ShowAd(std::string_view tag);  // nothing at all while adRemoved; otherwise stamps
    bool HasInterstitial(std::string_view tag);
    void ShowMore();  // stamps
    // The three banner forms do nothing while adRemoved or IsShowBanner; otherwise they set
    // IsShowBanner first (also without the native layer).
    void ShowBanner(int pos);
    void ShowBanner(std::string_view tag, int pos);
    void ShowBanner(std::string_view tag, int pos, int animate);
    bool HasBanner(std::string_view tag);
    void CloseBanner();  // clears IsShowBanner first
    void EnableRemoveAd(bool removeAd);
    void enableBackHomeAd(bool enabled, std::string_view adPos, int minPauseMillisecond);

    // ---- rewarded videos ----
    bool HasRewardAd();
    bool HasRewardAd(std::string_view tag);
    void ShowRewardAd(int rewardId);  // stamps; not affected by adRemoved
    void ShowRewardAd(std::string_view tag, int rewardId);

    // ---- native and cross-promotion ads ----
    void ShowNativeAd(std::string_view tag, int yPercent);
    bool ShowNativeAd(std::string_view tag, int xPixel, int yPixel, std::string_view configJson);
    bool ShowNativeAdWithFrame(std::string_view tag, float xPixel, float yPixel, float width,
                               float height, std::string_view configJson);
    void CloseNativeAd(std::string_view tag);
    void HideNativeAd(std::string_view tag);
    bool HasNativeAd(std::string_view tag);
    // The four numbers go as integers, truncated toward zero.
    void ShowPelmoIconAd(float x, float y, float w, float h, std::string_view configJson);
    void ClosePelmoIconAd();
    void ShowPelmoBannerAd(float x, float y, float w, float h, std::string_view configJson);
    void ClosePelmoBannerAd();
    void ShowPelmoVideoAd(std::string_view configJson);
    bool HasPelmoAd();
    void LoadAd(std::string_view tag);  // does nothing
    void ShowPopupIconAd();             // does nothing

    // ---- payments ----
    void Pay(int billingId);  // stamps; the outcome arrives as a payment event
    std::string GetPaymentData(int billingId);
    std::string GetPaymentDatas();
    bool IsPaymentValid();
    void SetPaymentSystemValid(bool valid);
    bool IsPayEnabled() const;
    void RestorePayments();  // does nothing
    // A JSON object of extra settings; no text without the native layer.
    std::optional<std::string> GetExtraData();

    // ---- social login and friends ----
    void Login();
    bool IsLogin();
    void Logout();
    std::string Me();
    std::string GetFriends();
    // The "picture" member of Me(), or the empty text.
    std::string GetMePictureURL();
    void Invite();                                                     // stamps
    void Challenge(std::string_view title, std::string_view message);  // stamps
    void Like();                                                       // stamps
    void Share();                                                      // stamps
    void Share(std::string_view contentURL, std::string_view tag,
               std::string_view quote);  // nothing
    void FetchFriends(bool invitable);   // does nothing
    void FetchScores();                  // does nothing
    std::string GetMeFirstName() const;
    std::string GetMeLastName() const;
    std::string GetMeId() const;
    std::string GetMeName() const;

    // ---- platform game services ----
    bool IsGoogleLogin();
    void SilentLoginGoogle();
    void LoginGoogle();
    void LogoutGoogle();
    void UpdateGoogleLeaderBoard(std::string_view leaderBoardId, int64_t value);
    void ShowGoogleLeaderBoards();
    void ShowGoogleLeaderBoards(std::string_view leaderBoardId);
    void UpdateGoogleAchievement(std::string_view achievementId, int step);
    void ShowGoogleAchievements();

    // ---- remote configuration, application and device facts ----
    int GetRemoteConfigInt(std::string_view remoteKey);
    int64_t GetRemoteConfigLong(std::string_view remoteKey);
    double GetRemoteConfigDouble(std::string_view remoteKey);
    bool GetRemoteConfigBoolean(std::string_view remoteKey);
    std::string GetRemoteConfigString(std::string_view remoteKey);
    std::string GetConfig(int configId);
    std::string GetConfig(std::string_view packageName, int configId);
    bool IsNetworkConnected();
    bool HasGDPR();
    void ResetGDPR();
    bool HasApp(std::string_view packageName);
    void LaunchApp(std::string_view packageName);  // stamps
    void GetApp(std::string_view packageName);     // stamps
    std::string CacheUrl(std::string_view url);
    void CacheUrl(int tag, std::string_view url);  // the outcome arrives as a cache-result event
    int GetScreenWidth() const;
    int GetScreenHeight() const;
    std::string GetPushData() const;  // always "{}"

    // ---- user interface and store ----
    void Toast(std::string_view message);
    void Alert(std::string_view title, std::string_view message);  // stamps
    void Rate();                                                   // stamps
    // The identity the native real-name verification reports for this device: "visitor",
    // "minor:AGE", "adult", or empty when it has none (the game's own registration decides).
    std::string RealNameIdentity();
    void Suport(std::string_view email, std::string_view data);
    // The player paused a run (the native side may show its own pause content).
    void pauseGame();

    // ---- analytics ----
    void TrackEvent(std::string_view category, std::string_view keyValueData);
    void TrackEvent(std::string_view category, std::string_view action, std::string_view label,
                    int value);
    void TrackFinishLevel(std::string_view level);
    void TrackFinishAchievement(std::string_view achievement);
    void TrackFinishTutorial(std::string_view tutorial);
    void UM_startLevel(std::string_view level);
    void UM_finishLevel(std::string_view level);
    void UM_failLevel(std::string_view level);
    void UM_setPlayerLevel(int level);
    void UM_onEvent(std::string_view eventId);
    void UM_onEvent(std::string_view eventId, std::string_view eventLabel);
    // Sends the event id and the map as the text of a JSON object.
    void UM_onEventValue(std::string_view eventId,
                         const std::map<std::string, std::string>& mapStr);
    void UM_onPageStart(std::string_view pageName);
    void UM_onPageEnd(std::string_view pageName);
    void UM_pay(double money, std::string_view itemName, int number, double price);
    void UM_buy(std::string_view itemName, int count, double price);
    void UM_use(std::string_view itemName, int number, double price);
    void UM_bonus(std::string_view itemName, int number, double price, int trigger);
    void SetUserTag(std::string_view tag);
    void SetUserProperty(std::string_view key, std::string_view value);
    void SdkLog(std::string_view message);  // does nothing

    // ---- push messages ----
    void PushNotification(std::string_view key, std::string_view title, std::string_view content,
                          int pushTime, bool localTimeZone, std::string_view fbIds,
                          std::string_view uuids, std::string_view topics, int iosBadge,
                          bool useSound, std::string_view soundName, std::string_view userInfo);
    // Asks the native layer to deliver the push messages waiting for the player now (a phone
    // delivers them by itself; the desktop stand-in asks its relay).
    void CheckPushes();
    void PushLocalNotification(std::string_view key, std::string_view title,
                               std::string_view content, int pushTime, int interval, bool useSound,
                               std::string_view soundName, std::string_view userInfo);

    // ---- request encryption and utilities ----
    // The native layer's encryption of the text, made URL-safe; the empty text without it.
    std::string EncodeParams(std::string_view dataStr);
    // Base64 to the URL-safe alphabet: "+" to "-", "/" to "_", "=" dropped.
    static std::string UrlEncode(std::string_view str);
    // The MD5 digest of the text's bytes in 32 lower-case hexadecimal digits; the empty text
    // (logged) when the digest cannot be computed.
    static std::string CalculateMD5Hash(std::string_view input);
    // The device's local date and time as milliseconds since 1970-01-01 00:00 (no zone
    // conversion), fractions kept; only differences of two readings are meaningful.
    static double GetCurrentTimeInMills();
    // Both forward to the download cache; before Init they call back at once with no transfer.
    void DownloadFile(std::string_view url, FileCallback callback);
    void LoadLocalFile(std::string_view filePath, FileCallback callback);

    // Whether a native entry class is bound.
    bool HasNativeLayer() const {
        return static_cast<bool>(_class);
    }

    // ---- state ----
    static AdType curAdType;  // the current game-over interstitial slot; the bridge never reads it
    std::shared_ptr<native::NativeClass> _class;  // empty: no native layer
    bool paymentSystemValid = false;
    std::string BACK_HOME_ADPOS = "custom";
    bool BACK_HOME_AD_ENABLE = false;
    double BACK_HOME_AD_TIME = 0;  // the stamp, milliseconds; 0: cleared
    bool canShowBackHomeAd = false;
    int homeAdMinPauseMillisecond = 1000;
    bool IsShowBanner = false;
    double pauseTime = 0;  // milliseconds
    bool adRemoved = false;
    std::unique_ptr<FileLRUCache> lruCache;

private:
    void Stamp();
    // Calls `method` on the entry class; `fallback` without the native layer or when the call
    // fails (logged) or answers with the wrong kind (logged).
    native::NativeValue CallNative(std::string_view method, const native::NativeArgs& args,
                                   native::NativeKind kind, native::NativeValue fallback);
    void Send(std::string_view method, native::NativeArgs args = {});
    bool AskBool(std::string_view method, native::NativeArgs args, bool fallback);
    int32_t AskInt(std::string_view method, native::NativeArgs args);
    int64_t AskLong(std::string_view method, native::NativeArgs args);
    double AskDouble(std::string_view method, native::NativeArgs args);
    std::optional<std::string> AskText(std::string_view method, native::NativeArgs args,
                                       std::optional<std::string> fallback);
    std::string AskString(std::string_view method, native::NativeArgs args,
                          std::string_view fallback);

    // The two texts of TrackEvent(category, data), kept with their room for the next event
    // (a run sends one with every coin or gem earned); busy while a call uses them.
    native::NativeArgs trackEventArgs_;
    bool trackEventArgsBusy_ = false;

    static std::unique_ptr<SorvoSdk> _instance;
};
