/*
 * Turns the text messages of the native layer into typed events for the game, and passes the
 * application's lifecycle on to SorvoSdk. A message enters through ReceiveNativeMessage, which
 * looks the method name up in a fixed table and calls the matching member; that member checks for
 * subscribers, splits and parses the text, and raises a static event. Malformed numbers or missing
 * fields are, depending on the callback, either logged with nothing raised or replaced by default
 * values. Apart from the payment-system flag kept in SorvoSdk, a callback leaves no state behind,
 * so an event raised before anyone subscribes is lost.
 */
#include "native/SorvoSdkListener.h"

#include <charconv>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

using AdEventType = SorvoSdk::AdEventType;
using GoogleEventType = SorvoSdk::GoogleEventType;
using PaymentResult = SorvoSdk::PaymentResult;
using SnsEventType = SorvoSdk::SnsEventType;

// Remembers the listener between calls of Instance(). It is not trusted to be filled: Instance()
// tests Get() each time and searches the world again when it yields nothing.
engine::Ref<SorvoSdkListener> SorvoSdkListener::instance_;

// The events are static, so subscriptions belong to the class and not to one listener object; they
// stay until they are removed or ClearEvents() runs. An event added here needs its own line in
// ClearEvents() as well.
engine::Event<SorvoSdk::NetworkStatus> SorvoSdkListener::OnNetworkStatusChanged;
engine::Event<SorvoSdk::PaymentResult, int> SorvoSdkListener::OnPaymentEvent;
engine::Event<SorvoSdk::SnsEventType, int> SorvoSdkListener::OnSNSEvent;
// Arguments: success, the tag the request was made with, and the third field of the answer, which
// is empty on failure.
engine::Event<bool, int, std::string> SorvoSdkListener::OnCacheUrlResult;
// The first flag tells the operation, true for a submission and false for a load; the second tells
// whether it succeeded. The second text is filled only by a successful load.
engine::Event<bool, bool, std::string, std::string> SorvoSdkListener::OnLeaderBoardEvent;
// Arguments: the result id, whether the code was 0, and the text of the third field.
engine::Event<int, bool, std::string> SorvoSdkListener::OnReceiveServerResult;
engine::Event<std::string> SorvoSdkListener::OnReceivePaymentsPrice;
engine::Event<std::string> SorvoSdkListener::OnReceiveServerExtra;
engine::Event<std::string> SorvoSdkListener::OnReceiveNotificationData;
// Arguments: event type, reward id (-1 for everything but a reward result), tag, and one of the
// ADTYPE_ kinds or the raw kind number the native layer sent.
engine::Event<SorvoSdk::AdEventType, int, std::string, int> SorvoSdkListener::OnAdEvent;
engine::Event<SorvoSdk::GoogleEventType> SorvoSdkListener::OnSilentLoginGoogleEvent;
engine::Event<SorvoSdk::GoogleEventType> SorvoSdkListener::OnLoginGoogleEvent;
engine::Event<SorvoSdk::GoogleEventType> SorvoSdkListener::OnLogoutGoogleEvent;
engine::Event<SorvoSdk::GoogleEventType, std::string> SorvoSdkListener::OnUpdateLeaderBoardEvent;
engine::Event<SorvoSdk::GoogleEventType, std::string> SorvoSdkListener::OnUpdateAchievementEvent;

namespace {

// Fields of a callback text: split at every "|", empty fields kept.
std::vector<std::string_view> Fields(std::string_view text) {
    // The views point into the caller's text and must not outlive it. There is always at least one
    // field, so callers may read f[0] without a size check: "" gives one empty field, and "7|0|"
    // gives "7", "0" and "".
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        size_t bar = text.find('|', start);
        if (bar == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
}

// A signed decimal 32-bit integer with white space around it allowed; nullopt otherwise.
std::optional<int> StrictInt(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    size_t first = text.find_first_not_of(kSpace);
    // Empty or all-blank text stops here. Past this point a non-blank character exists, so the
    // find_last_not_of below cannot return npos.
    if (first == std::string_view::npos) return std::nullopt;
    // For "  42 " first is 2 and the last non-blank is at 3, so the length is 3 - 2 + 1 = 2 and
    // "42" remains.
    text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
    // std::from_chars accepts a minus but no leading plus, so the plus is removed by hand. The
    // check after it refuses a lone "+" and also "+-5", which would otherwise be read as -5.
    bool plus = text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "2147483648" sets the error because it does not fit an int, while
    // "12a" parses 12 without error but stops before the end of the text.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The same syntax; anything else reads as 0.
int TolerantInt(std::string_view text) {
    return StrictInt(text).value_or(0);
}

// Returns void so that a callback can log and leave in one statement, "return NotANumber(...)".
// TooFewFields is used the same way.
void NotANumber(std::string_view callback, std::string_view what) {
    engine::Debug::LogError("SorvoSdkListener." + std::string(callback) + ": the " +
                            std::string(what) + " is not a whole number; nothing raised");
}

void TooFewFields(std::string_view callback, size_t needed) {
    engine::Debug::LogError("SorvoSdkListener." + std::string(callback) + ": the text has fewer " +
                            "than " + std::to_string(needed) + " fields; nothing raised");
}

// Failed for the empty text and "1"; success for anything else.
bool StatusSucceeded(std::string_view status) {
    // The status is compared as text, without trimming or parsing, so "0" and "2" both succeed.
    // This differs from the social, server and cache results, where the number 0 alone means
    // success.
    return !status.empty() && status != "1";
}

std::string Tag(std::string_view text) {
    // Only a wholly empty text gets the default tag. "home|x" gives "home", but "|x" gives an
    // empty tag because its first field is empty.
    return text.empty() ? std::string(SorvoSdkListener::kDefaultTag)
                        : std::string(Fields(text).front());
}

using Callback = void (SorvoSdkListener::*)(std::string_view);

const std::unordered_map<std::string_view, Callback>& Callbacks() {
    // The keys are views of string literals, which live as long as the program, so the table may
    // keep them. It is built on the first call. A new callback must be entered here under the
    // exact name the native side sends, or ReceiveNativeMessage refuses it.
    static const std::unordered_map<std::string_view, Callback> table = {
        {"onPaymentSuccess", &SorvoSdkListener::onPaymentSuccess},
        {"onPaymentFail", &SorvoSdkListener::onPaymentFail},
        {"onPaymentCanceled", &SorvoSdkListener::onPaymentCanceled},
        {"onPaymentSystemError", &SorvoSdkListener::onPaymentSystemError},
        {"onPaymentSystemValid", &SorvoSdkListener::onPaymentSystemValid},
        {"onReceiveBillPrices", &SorvoSdkListener::onReceiveBillPrices},
        {"onReceiveLoginResult", &SorvoSdkListener::onReceiveLoginResult},
        {"onReceiveInviteResult", &SorvoSdkListener::onReceiveInviteResult},
        {"onReceiveLikeResult", &SorvoSdkListener::onReceiveLikeResult},
        {"onReceiveChallengeResult", &SorvoSdkListener::onReceiveChallengeResult},
        {"onSubmitSuccess", &SorvoSdkListener::onSubmitSuccess},
        {"onSubmitFailure", &SorvoSdkListener::onSubmitFailure},
        {"onLoadSuccess", &SorvoSdkListener::onLoadSuccess},
        {"onLoadFailure", &SorvoSdkListener::onLoadFailure},
        {"onServerResult", &SorvoSdkListener::onServerResult},
        {"onCacheUrlResult", &SorvoSdkListener::onCacheUrlResult},
        {"onReceiveServerExtra", &SorvoSdkListener::onReceiveServerExtra},
        {"onReceiveNotificationData", &SorvoSdkListener::onReceiveNotificationData},
        {"onReceiveReward", &SorvoSdkListener::onReceiveReward},
        {"onFullAdClosed", &SorvoSdkListener::onFullAdClosed},
        {"onFullAdClicked", &SorvoSdkListener::onFullAdClicked},
        {"onVideoAdClosed", &SorvoSdkListener::onVideoAdClosed},
        {"onBannerAdClicked", &SorvoSdkListener::onBannerAdClicked},
        {"onCrossAdClicked", &SorvoSdkListener::onCrossAdClicked},
        {"onAdShow", &SorvoSdkListener::onAdShow},
        {"onAdClicked", &SorvoSdkListener::onAdClicked},
        {"onAdLoaded", &SorvoSdkListener::onAdLoaded},
        {"onSilentLoginGoogle", &SorvoSdkListener::onSilentLoginGoogle},
        {"onLoginGoogle", &SorvoSdkListener::onLoginGoogle},
        {"onLogoutGoogle", &SorvoSdkListener::onLogoutGoogle},
        {"onUpdateLeaderBoard", &SorvoSdkListener::onUpdateLeaderBoard},
        {"onUpdateAchievement", &SorvoSdkListener::onUpdateAchievement},
        {"onNetworkStatusChanged", &SorvoSdkListener::onNetworkStatusChanged},
    };
    return table;
}

// The three tables are indexed by ad kind minus one, so their order must follow ADTYPE_INTERTITIAL
// (1), VIDEO (2), BANNER (3), ICON (4) and NATIVE (5). Banner, icon and native ads share AdShown
// here; subscribers tell them apart by the kind argument.
constexpr AdEventType kShowTable[5] = {AdEventType::FullAdShown, AdEventType::RewardAdShowStart,
                                       AdEventType::AdShown, AdEventType::AdShown,
                                       AdEventType::AdShown};
// Unlike the show table, this one has a separate event for each of the five kinds.
constexpr AdEventType kClickTable[5] = {AdEventType::FullAdClicked, AdEventType::VideoAdClicked,
                                        AdEventType::BannerAdClicked, AdEventType::IconAdClicked,
                                        AdEventType::NativeAdClicked};
// A banner that finished loading has no event of its own: it is the generic AdLoadCompleted
// (never a click), told apart by its ad kind.
constexpr AdEventType kLoadTable[5] = {
    AdEventType::FullAdLoadCompleted, AdEventType::RewardAdLoadCompleted,
    AdEventType::AdLoadCompleted, AdEventType::IconAdLoadCompleted,
    AdEventType::NativeAdLoadCompleted};

}  // namespace

// ---------------------------------------------------------------- object and lifecycle

SorvoSdkListener* SorvoSdkListener::Instance() {
    // Tries the remembered listener, then one already present in the world, and creates a new one
    // last, which avoids a second listener beside an existing one. The result is null when there
    // is no current world, so callers must check it.
    if (SorvoSdkListener* l = instance_.Get()) return l;
    engine::World* world = engine::World::CurrentOrNull();
    if (world == nullptr) return nullptr;
    if (auto* found = world->FindObjectOfType<SorvoSdkListener>()) {
        instance_ = engine::Ref<SorvoSdkListener>(found);
        return found;
    }
    // Reached only when the world holds no listener. DontDestroyOnLoad is applied to this new
    // object alone; a listener found by the search above is adopted as it is.
    engine::GameObject* go = world->CreateObject(kObjectName);
    auto* listener = go->AddComponent<SorvoSdkListener>();
    instance_ = engine::Ref<SorvoSdkListener>(listener);
    world->DontDestroyOnLoad(go);
    return listener;
}

void SorvoSdkListener::Awake() {
    // Message delivery is attached to this object's world before OnStart runs, so the native start
    // happens with the receiving side already in place.
    native::NativeMessages::AttachTo(gameObject().world());
    SorvoSdk::Instance().OnStart();
}

void SorvoSdkListener::OnApplicationPause(bool paused) {
    // Only the start of a pause is forwarded. The matching OnResume comes from OnApplicationFocus,
    // not from the end of the pause.
    if (paused) SorvoSdk::Instance().OnPause();
}

void SorvoSdkListener::OnApplicationFocus(bool focused) {
    // Losing the focus is ignored here; OnPause depends on the pause notification alone.
    if (focused) SorvoSdk::Instance().OnResume();
}

void SorvoSdkListener::OnApplicationQuit() {
    // Quitting passes through both closing steps in order, stop first and then destroy.
    SorvoSdk::Instance().OnStop();
    SorvoSdk::Instance().OnDestroy();
}

bool SorvoSdkListener::ReceiveNativeMessage(std::string_view method, std::string_view text) {
    const auto& table = Callbacks();
    auto it = table.find(method);
    // False means the name is unknown. True means only that a handler ran: it may still have
    // raised nothing, because nobody listens or because the text was malformed.
    if (it == table.end()) return false;
    (this->*(it->second))(text);
    return true;
}

void SorvoSdkListener::ClearEvents() {
    // Removes the subscribers of all the static events together, since they would otherwise
    // outlive the objects that subscribed.
    OnNetworkStatusChanged.Clear();
    OnPaymentEvent.Clear();
    OnSNSEvent.Clear();
    OnCacheUrlResult.Clear();
    OnLeaderBoardEvent.Clear();
    OnReceiveServerResult.Clear();
    OnReceivePaymentsPrice.Clear();
    OnReceiveServerExtra.Clear();
    OnReceiveNotificationData.Clear();
    OnAdEvent.Clear();
    OnSilentLoginGoogleEvent.Clear();
    OnLoginGoogleEvent.Clear();
    OnLogoutGoogleEvent.Clear();
    OnUpdateLeaderBoardEvent.Clear();
    OnUpdateAchievementEvent.Clear();
}

// ---------------------------------------------------------------- payments

void SorvoSdkListener::Payment(std::string_view callback, std::string_view text,
                               PaymentResult result) {
    // Without subscribers the text is not even parsed, so a bad bill id is logged only when
    // somebody would have received it. The three outcomes that carry a bill id (success, fail,
    // cancel) share this path.
    if (OnPaymentEvent.Empty()) return;
    std::optional<int> billId = StrictInt(text);
    if (!billId) return NotANumber(callback, "bill id");
    OnPaymentEvent(result, *billId);
}

void SorvoSdkListener::onPaymentSuccess(std::string_view text) {
    Payment("onPaymentSuccess", text, PaymentResult::Success);
}

void SorvoSdkListener::onPaymentFail(std::string_view text) {
    Payment("onPaymentFail", text, PaymentResult::Failed);
}

void SorvoSdkListener::onPaymentCanceled(std::string_view text) {
    Payment("onPaymentCanceled", text, PaymentResult::Cancel);
}

// The flag is set whether or not anyone listens: the bridge's state must follow the native
// layer's report even before the global controller subscribes.
void SorvoSdkListener::onPaymentSystemError(std::string_view /*text*/) {
    SorvoSdk::Instance().SetPaymentSystemValid(false);
    // -1 takes the place of the bill id, because this report concerns the payment system and not
    // one purchase. The flag is updated before the event is raised, so handlers run after the
    // change.
    if (!OnPaymentEvent.Empty()) OnPaymentEvent(PaymentResult::PaymentSystemError, -1);
}

void SorvoSdkListener::onPaymentSystemValid(std::string_view /*text*/) {
    SorvoSdk::Instance().SetPaymentSystemValid(true);
    // The counterpart of onPaymentSystemError, with the same order and the same -1 as bill id.
    if (!OnPaymentEvent.Empty()) OnPaymentEvent(PaymentResult::PaymentSystemValid, -1);
}

void SorvoSdkListener::onReceiveBillPrices(std::string_view text) {
    // The text is handed over whole and unparsed; its format is a matter for the subscribers. The
    // copy into a string frees them from the lifetime of the native text.
    if (!OnReceivePaymentsPrice.Empty()) OnReceivePaymentsPrice(std::string(text));
}

// ---------------------------------------------------------------- social results

void SorvoSdkListener::SocialResult(std::string_view callback, std::string_view text,
                                    SnsEventType success, SnsEventType failure) {
    if (OnSNSEvent.Empty()) return;
    std::optional<int> code = StrictInt(text);
    if (!code) return NotANumber(callback, "result code");
    // Code 0 is success and every other number is failure. The second argument is a fixed 0 here;
    // only the challenge result puts a number there.
    OnSNSEvent(*code == 0 ? success : failure, 0);
}

void SorvoSdkListener::onReceiveLoginResult(std::string_view text) {
    SocialResult("onReceiveLoginResult", text, SnsEventType::LoginSuccess,
                 SnsEventType::LoginFailed);
}

void SorvoSdkListener::onReceiveInviteResult(std::string_view text) {
    SocialResult("onReceiveInviteResult", text, SnsEventType::InviteSuccess,
                 SnsEventType::InviteFailed);
}

void SorvoSdkListener::onReceiveLikeResult(std::string_view text) {
    SocialResult("onReceiveLikeResult", text, SnsEventType::LikeSuccess, SnsEventType::LikeFailed);
}

void SorvoSdkListener::onReceiveChallengeResult(std::string_view text) {
    if (OnSNSEvent.Empty()) return;
    std::optional<int> count = StrictInt(text);
    if (!count) return NotANumber("onReceiveChallengeResult", "count");
    // The number is a count and not a status, so the reading is the reverse of SocialResult: "3"
    // raises ChallengeSuccess with 3, and "0" raises ChallengeFailed with 0.
    OnSNSEvent(*count >= 1 ? SnsEventType::ChallengeSuccess : SnsEventType::ChallengeFailed,
               *count);
}

// ---------------------------------------------------------------- leaderboards and servers

void SorvoSdkListener::onSubmitSuccess(std::string_view text) {
    // The text is passed on unsplit, so any "|" in it stays. The leading true marks a submission.
    if (!OnLeaderBoardEvent.Empty()) OnLeaderBoardEvent(true, true, std::string(text), "");
}

void SorvoSdkListener::onSubmitFailure(std::string_view text) {
    if (!OnLeaderBoardEvent.Empty()) OnLeaderBoardEvent(true, false, std::string(text), "");
}

void SorvoSdkListener::onLoadSuccess(std::string_view text) {
    if (OnLeaderBoardEvent.Empty()) return;
    std::vector<std::string_view> f = Fields(text);
    // Needs two fields, and ignores further ones. As the split is made at every "|", a second
    // value that itself contains a bar would arrive cut off at that bar.
    if (f.size() < 2) return TooFewFields("onLoadSuccess", 2);
    OnLeaderBoardEvent(false, true, std::string(f[0]), std::string(f[1]));
}

void SorvoSdkListener::onLoadFailure(std::string_view text) {
    // A failed load carries its whole text in the third argument, unlike a successful one, which
    // is split into two.
    if (!OnLeaderBoardEvent.Empty()) OnLeaderBoardEvent(false, false, std::string(text), "");
}

void SorvoSdkListener::onServerResult(std::string_view text) {
    if (OnReceiveServerResult.Empty()) return;
    std::vector<std::string_view> f = Fields(text);
    // Reading f[0] before any size check is allowed because Fields never returns an empty list.
    // The checks run in field order, so the log names the first thing wrong: "x" is reported as a
    // bad result id, not as too few fields.
    std::optional<int> resultId = StrictInt(f[0]);
    if (!resultId) return NotANumber("onServerResult", "result id");
    if (f.size() < 2) return TooFewFields("onServerResult", 3);
    std::optional<int> code = StrictInt(f[1]);
    if (!code) return NotANumber("onServerResult", "code");
    if (f.size() < 3) return TooFewFields("onServerResult", 3);
    // "7|0|ok" raises (7, true, "ok") and "7|5|busy" raises (7, false, "busy"). The third field is
    // required for failures too.
    OnReceiveServerResult(*resultId, *code == 0, std::string(f[2]));
}

void SorvoSdkListener::onCacheUrlResult(std::string_view text) {
    if (OnCacheUrlResult.Empty()) return;
    std::vector<std::string_view> f = Fields(text);
    std::optional<int> tag = StrictInt(f[0]);
    if (!tag) return NotANumber("onCacheUrlResult", "tag");
    if (f.size() < 2) return TooFewFields("onCacheUrlResult", 2);
    std::optional<int> code = StrictInt(f[1]);
    if (!code) return NotANumber("onCacheUrlResult", "code");
    // A failure is complete with two fields, so this must come before the check for the third:
    // "5|1" raises (false, 5, ""), while "5|0" is a success without its result and is only logged.
    if (*code != 0) return OnCacheUrlResult(false, *tag, "");
    if (f.size() < 3) return TooFewFields("onCacheUrlResult", 3);
    OnCacheUrlResult(true, *tag, std::string(f[2]));
}

void SorvoSdkListener::onReceiveServerExtra(std::string_view text) {
    if (!OnReceiveServerExtra.Empty()) OnReceiveServerExtra(std::string(text));
}

void SorvoSdkListener::onReceiveNotificationData(std::string_view text) {
    if (!OnReceiveNotificationData.Empty()) OnReceiveNotificationData(std::string(text));
}

// ---------------------------------------------------------------- ads

void SorvoSdkListener::onReceiveReward(std::string_view text) {
    if (OnAdEvent.Empty()) return;
    // These defaults stand when the text is empty or has fewer than two fields. Such a text still
    // raises an event, RewardAdShowFailed with reward id -1 and the default tag, so a waiting
    // subscriber gets an answer.
    bool success = false;
    int rewardId = -1;
    std::string tag(kDefaultTag);
    std::vector<std::string_view> f = Fields(text);
    if (!text.empty() && f.size() >= 2) {
        std::optional<int> code = StrictInt(f[0]);
        if (!code) return NotANumber("onReceiveReward", "result code");
        success = *code == 0;
        std::optional<int> id = StrictInt(f[1]);
        if (!id) return NotANumber("onReceiveReward", "reward id");
        rewardId = *id;
        // "0|12" keeps the default tag, whereas "0|12|" replaces it with an empty one.
        if (f.size() >= 3) tag = std::string(f[2]);
        // The fourth field is checked but not passed on. When present it must be a whole number,
        // or the entire result is dropped: "0|12|daily|x" raises nothing, and "0|12|daily|1"
        // raises RewardAdShowFinished with 12 and "daily".
        if (f.size() >= 4 && !StrictInt(f[3])) return NotANumber("onReceiveReward", "extra");
    }
    OnAdEvent(success ? AdEventType::RewardAdShowFinished : AdEventType::RewardAdShowFailed,
              rewardId, tag, SorvoSdk::ADTYPE_VIDEO);
}

void SorvoSdkListener::TagOnlyAd(std::string_view text, AdEventType type, int adType) {
    // Shared by the callbacks whose text holds only a tag; -1 says that no reward id belongs to
    // the event.
    if (!OnAdEvent.Empty()) OnAdEvent(type, -1, Tag(text), adType);
}

void SorvoSdkListener::onFullAdClosed(std::string_view text) {
    TagOnlyAd(text, AdEventType::FullAdClosed, SorvoSdk::ADTYPE_INTERTITIAL);
}

void SorvoSdkListener::onFullAdClicked(std::string_view text) {
    TagOnlyAd(text, AdEventType::FullAdClicked, SorvoSdk::ADTYPE_INTERTITIAL);
}

void SorvoSdkListener::onVideoAdClosed(std::string_view text) {
    TagOnlyAd(text, AdEventType::RewardAdClosed, SorvoSdk::ADTYPE_VIDEO);
}

void SorvoSdkListener::onBannerAdClicked(std::string_view text) {
    TagOnlyAd(text, AdEventType::BannerAdClicked, SorvoSdk::ADTYPE_BANNER);
}

void SorvoSdkListener::onCrossAdClicked(std::string_view text) {
    // Cross-promotion clicks fit none of the five numbered kinds, so they carry ADTYPE_OTHER.
    TagOnlyAd(text, AdEventType::CrossAdClicked, SorvoSdk::ADTYPE_OTHER);
}

void SorvoSdkListener::AdKindResult(std::string_view text, const AdEventType (&table)[5]) {
    if (OnAdEvent.Empty()) return;
    // With fewer than two fields the event is reported as an interstitial with the default tag. A
    // lone "home" is therefore not taken as a tag, unlike in TagOnlyAd.
    int adType = SorvoSdk::ADTYPE_INTERTITIAL;
    std::string tag(kDefaultTag);
    std::vector<std::string_view> f = Fields(text);
    if (!text.empty() && f.size() >= 2) {
        // An unreadable kind becomes 0 instead of stopping the event, and 0 fails the range test
        // below.
        adType = TolerantInt(f[0]);
        tag = std::string(f[1]);
    }
    // The range test keeps the index within the five entries. With kLoadTable, "3|main" reads
    // table[2] and raises AdLoadCompleted with tag "main" and kind 3.
    AdEventType type = adType >= 1 && adType <= 5 ? table[adType - 1] : AdEventType::FullAdClicked;
    OnAdEvent(type, -1, tag, adType);
}

void SorvoSdkListener::onAdShow(std::string_view text) {
    AdKindResult(text, kShowTable);
}

void SorvoSdkListener::onAdClicked(std::string_view text) {
    AdKindResult(text, kClickTable);
}

void SorvoSdkListener::onAdLoaded(std::string_view text) {
    AdKindResult(text, kLoadTable);
}

// ---------------------------------------------------------------- platform game services

void SorvoSdkListener::onSilentLoginGoogle(std::string_view text) {
    // The whole text is the status here, not a field of it: "0" reports success, and "1" or an
    // empty text reports failure.
    if (!OnSilentLoginGoogleEvent.Empty())
        OnSilentLoginGoogleEvent(StatusSucceeded(text) ? GoogleEventType::SilentLoginSuccess
                                                       : GoogleEventType::SilentLoginFailed);
}

void SorvoSdkListener::onLoginGoogle(std::string_view text) {
    if (!OnLoginGoogleEvent.Empty())
        OnLoginGoogleEvent(StatusSucceeded(text) ? GoogleEventType::LoginSuccess
                                                 : GoogleEventType::LoginFailed);
}

void SorvoSdkListener::onLogoutGoogle(std::string_view text) {
    if (!OnLogoutGoogleEvent.Empty())
        OnLogoutGoogleEvent(StatusSucceeded(text) ? GoogleEventType::LogoutSuccess
                                                  : GoogleEventType::LogoutFailed);
}

void SorvoSdkListener::onUpdateLeaderBoard(std::string_view text) {
    if (OnUpdateLeaderBoardEvent.Empty()) return;
    std::vector<std::string_view> f = Fields(text);
    // A text without a status field is reported as a failure with "-1" in place of the leaderboard
    // id, so subscribers must not take that value for a real id.
    if (text.empty() || f.size() < 2)
        return OnUpdateLeaderBoardEvent(GoogleEventType::UpdateLeaderBoardFailed, "-1");
    // "board|0" raises success with "board". Both "board|1" and "board|" raise failure, the latter
    // because an empty status counts as failed.
    OnUpdateLeaderBoardEvent(StatusSucceeded(f[1]) ? GoogleEventType::UpdateLeaderBoardSuccess
                                                   : GoogleEventType::UpdateLeaderBoardFailed,
                             std::string(f[0]));
}

void SorvoSdkListener::onUpdateAchievement(std::string_view text) {
    if (OnUpdateAchievementEvent.Empty()) return;
    std::vector<std::string_view> f = Fields(text);
    // Follows the rules of onUpdateLeaderBoard, with the achievement id in the first field and
    // "-1" when the status is absent.
    if (text.empty() || f.size() < 2)
        return OnUpdateAchievementEvent(GoogleEventType::UpdateAchievementFailed, "-1");
    OnUpdateAchievementEvent(StatusSucceeded(f[1]) ? GoogleEventType::UpdateAchievementSuccess
                                                   : GoogleEventType::UpdateAchievementFailed,
                             std::string(f[0]));
}

// ---------------------------------------------------------------- network

void SorvoSdkListener::onNetworkStatusChanged(std::string_view text) {
    // An empty text counts as Online, but a non-empty text that is not a number reads as 0 and so
    // counts as Offline. Subscribers should be ready for values outside the enum, as "2" arrives
    // as the cast of 2.
    if (OnNetworkStatusChanged.Empty()) return;
    // Other numbers than 0 and 1 are deliberately passed on unchecked.
    OnNetworkStatusChanged(text.empty() ? SorvoSdk::NetworkStatus::Online
                                        : static_cast<SorvoSdk::NetworkStatus>(TolerantInt(text)));
}
