// The receiving half of the native bridge: every callback text, well-formed and malformed, and
// the event it raises (or that it raises none); delivery at the start of a frame; the
// subscriber test; the payment-system flag; the lifecycle forwarding.
#include "native/SorvoSdkListener.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "NativeFixture.h"
#include "engine/GameObject.h"

namespace {

using engine::EnumName;

// Subscribes to all fifteen events and writes each raise as one line.
class Recorder {
public:
    // Each handler writes its arguments in the exact form used by the raised column of kCallbacks,
    // so a change to a separator here means changing the rows too. An empty last argument still
    // leaves its comma: a failed download with tag 7 becomes "OnCacheUrlResult(false, 7, )". The
    // handlers capture this, so the recorder must stay at one address while it is subscribed.
    Recorder() {
        using L = SorvoSdkListener;
        L::OnNetworkStatusChanged.AddKeyed(this, [this](SorvoSdk::NetworkStatus s) {
            Add("OnNetworkStatusChanged(" + Name(s) + ")");
        });
        L::OnPaymentEvent.AddKeyed(this, [this](SorvoSdk::PaymentResult r, int id) {
            Add("OnPaymentEvent(" + std::string(EnumName(r)) + ", " + std::to_string(id) + ")");
        });
        L::OnSNSEvent.AddKeyed(this, [this](SorvoSdk::SnsEventType t, int v) {
            Add("OnSNSEvent(" + std::string(EnumName(t)) + ", " + std::to_string(v) + ")");
        });
        L::OnCacheUrlResult.AddKeyed(this, [this](bool ok, int tag, const std::string& data) {
            Add("OnCacheUrlResult(" + B(ok) + ", " + std::to_string(tag) + ", " + data + ")");
        });
        // The first flag tells a submit (true) from a load (false), the second tells success from
        // failure. "OnLeaderBoardEvent(true, false, weekly|x, )" is therefore a submit that
        // failed.
        L::OnLeaderBoardEvent.AddKeyed(this, [this](bool submit, bool ok, const std::string& tag,
                                                    const std::string& data) {
            Add("OnLeaderBoardEvent(" + B(submit) + ", " + B(ok) + ", " + tag + ", " + data + ")");
        });
        L::OnReceiveServerResult.AddKeyed(this, [this](int id, bool ok, const std::string& data) {
            Add("OnReceiveServerResult(" + std::to_string(id) + ", " + B(ok) + ", " + data + ")");
        });
        L::OnReceivePaymentsPrice.AddKeyed(
            this, [this](const std::string& d) { Add("OnReceivePaymentsPrice(" + d + ")"); });
        L::OnReceiveServerExtra.AddKeyed(
            this, [this](const std::string& d) { Add("OnReceiveServerExtra(" + d + ")"); });
        L::OnReceiveNotificationData.AddKeyed(
            this, [this](const std::string& d) { Add("OnReceiveNotificationData(" + d + ")"); });
        L::OnAdEvent.AddKeyed(
            this, [this](SorvoSdk::AdEventType t, int id, const std::string& tag, int kind) {
                Add("OnAdEvent(" + std::string(EnumName(t)) + ", " + std::to_string(id) + ", " +
                    tag + ", " + std::to_string(kind) + ")");
            });
        L::OnSilentLoginGoogleEvent.AddKeyed(this, [this](SorvoSdk::GoogleEventType t) {
            Add("OnSilentLoginGoogleEvent(" + std::string(EnumName(t)) + ")");
        });
        L::OnLoginGoogleEvent.AddKeyed(this, [this](SorvoSdk::GoogleEventType t) {
            Add("OnLoginGoogleEvent(" + std::string(EnumName(t)) + ")");
        });
        L::OnLogoutGoogleEvent.AddKeyed(this, [this](SorvoSdk::GoogleEventType t) {
            Add("OnLogoutGoogleEvent(" + std::string(EnumName(t)) + ")");
        });
        L::OnUpdateLeaderBoardEvent.AddKeyed(
            this, [this](SorvoSdk::GoogleEventType t, const std::string& id) {
                Add("OnUpdateLeaderBoardEvent(" + std::string(EnumName(t)) + ", " + id + ")");
            });
        L::OnUpdateAchievementEvent.AddKeyed(
            this, [this](SorvoSdk::GoogleEventType t, const std::string& id) {
                Add("OnUpdateAchievementEvent(" + std::string(EnumName(t)) + ", " + id + ")");
            });
    }
    // The events are static and would keep calling into a destroyed recorder. ClearEvents takes no
    // key, so handlers that a test added beside the recorder go as well.
    ~Recorder() { SorvoSdkListener::ClearEvents(); }
    // A copy would have no handlers of its own, yet its destructor would clear those of the
    // original.
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Holds the lines in the order the events were raised, which the delivery tests compare as a
    // whole.
    std::vector<std::string> raised;

private:
    void Add(std::string line) { raised.push_back(std::move(line)); }
    static std::string B(bool b) { return b ? "true" : "false"; }
    // Status numbers outside the enumeration are passed on, so they are written as numbers.
    static std::string Name(SorvoSdk::NetworkStatus s) {
        // 0 and 1 are written by name, so 1 gives "OnNetworkStatusChanged(Online)", while 5 gives
        // "OnNetworkStatusChanged(5)".
        int v = engine::EnumInt(s);
        return v == 0 || v == 1 ? std::string(EnumName(s)) : std::to_string(v);
    }
};

// One row of the table below. Two tests use each row: one with a Recorder subscribed, which checks
// raised and logsError, and one without a subscriber, where neither an event nor an error is due
// whatever the row says.
struct CallbackCase {
    // Becomes the end of the gtest name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    // The method name as the native side sends it. It must match a listener callback exactly, or
    // ReceiveNativeMessage returns false and both tests of the row fail.
    const char* callback;
    // Callbacks with several values separate them with '|': "5|0|{}" is id 5, code 0 and data
    // "{}". Others take the text whole, so onSubmitFailure keeps "weekly|x" as one tag and
    // onReceiveServerExtra passes "a|b" on unsplit.
    const char* text;
    // What a number means depends on the callback. For onReceiveLoginResult 0 is success and 7 a
    // failure; for onReceiveChallengeResult 3 is a success that carries the 3 along, and 0 is the
    // failure.
    const char* raised;  // the one line raised, or "" for none
    // In the rows below this is true exactly where raised is empty: a text either raises an event
    // or logs an error, never both. Lenient callbacks fall back to a default instead of logging,
    // as onReceiveReward does when it gets fewer than two fields and reports a failed show with id
    // -1 and tag Default.
    bool logsError;      // a malformed text is logged
};

// Numbers in payment texts must fill the whole text apart from surrounding spaces: " 42 " gives
// 42, while "42x", "4.2" and "99999999999", which is too large for a 32-bit int, are refused. How
// many fields are needed can depend on the code: "7|1" is a complete failed download, but "7|0"
// claims success without data and is an error. A missing field also differs from an empty one:
// "1|5" gets the tag Default, while "0|5|" keeps an empty tag. A fourth reward field is not
// reported, yet it must still be a number.
constexpr CallbackCase kCallbacks[] = {
    // payments
    {"payment_success", "onPaymentSuccess", "42", "OnPaymentEvent(Success, 42)", false},
    {"payment_success_spaces", "onPaymentSuccess", " 42 ", "OnPaymentEvent(Success, 42)", false},
    {"payment_success_negative", "onPaymentSuccess", "-3", "OnPaymentEvent(Success, -3)", false},
    {"payment_success_empty", "onPaymentSuccess", "", "", true},
    {"payment_success_word", "onPaymentSuccess", "abc", "", true},
    {"payment_success_trailing", "onPaymentSuccess", "42x", "", true},
    {"payment_success_fraction", "onPaymentSuccess", "4.2", "", true},
    {"payment_success_overflow", "onPaymentSuccess", "99999999999", "", true},
    {"payment_fail", "onPaymentFail", "7", "OnPaymentEvent(Failed, 7)", false},
    {"payment_fail_bars", "onPaymentFail", "7|8", "", true},
    {"payment_canceled", "onPaymentCanceled", "7", "OnPaymentEvent(Cancel, 7)", false},
    {"payment_canceled_empty", "onPaymentCanceled", "", "", true},
    {"payment_system_error", "onPaymentSystemError", "ignored",
     "OnPaymentEvent(PaymentSystemError, -1)", false},
    {"payment_system_valid", "onPaymentSystemValid", "", "OnPaymentEvent(PaymentSystemValid, -1)",
     false},
    {"bill_prices", "onReceiveBillPrices", "{\"1\":\"$0.99\"}",
     "OnReceivePaymentsPrice({\"1\":\"$0.99\"})", false},
    {"bill_prices_empty", "onReceiveBillPrices", "", "OnReceivePaymentsPrice()", false},
    // social results
    {"login_ok", "onReceiveLoginResult", "0", "OnSNSEvent(LoginSuccess, 0)", false},
    {"login_failed", "onReceiveLoginResult", "7", "OnSNSEvent(LoginFailed, 0)", false},
    {"login_garbage", "onReceiveLoginResult", "ok", "", true},
    {"invite_ok", "onReceiveInviteResult", "0", "OnSNSEvent(InviteSuccess, 0)", false},
    {"invite_failed", "onReceiveInviteResult", "-1", "OnSNSEvent(InviteFailed, 0)", false},
    {"invite_empty", "onReceiveInviteResult", "", "", true},
    {"like_ok", "onReceiveLikeResult", "0", "OnSNSEvent(LikeSuccess, 0)", false},
    {"like_failed", "onReceiveLikeResult", "1", "OnSNSEvent(LikeFailed, 0)", false},
    {"challenge_three", "onReceiveChallengeResult", "3", "OnSNSEvent(ChallengeSuccess, 3)", false},
    {"challenge_zero", "onReceiveChallengeResult", "0", "OnSNSEvent(ChallengeFailed, 0)", false},
    {"challenge_garbage", "onReceiveChallengeResult", "three", "", true},
    // leaderboards, servers, cached downloads, push data
    {"submit_success", "onSubmitSuccess", "weekly", "OnLeaderBoardEvent(true, true, weekly, )",
     false},
    {"submit_failure", "onSubmitFailure", "weekly|x", "OnLeaderBoardEvent(true, false, weekly|x, )",
     false},
    {"load_success", "onLoadSuccess", "weekly|data",
     "OnLeaderBoardEvent(false, true, weekly, data)", false},
    {"load_success_one_field", "onLoadSuccess", "weekly", "", true},
    {"load_success_empty", "onLoadSuccess", "", "", true},
    {"load_failure", "onLoadFailure", "weekly", "OnLeaderBoardEvent(false, false, weekly, )",
     false},
    {"server_result_ok", "onServerResult", "5|0|{}", "OnReceiveServerResult(5, true, {})", false},
    {"server_result_failed", "onServerResult", "5|2|x", "OnReceiveServerResult(5, false, x)",
     false},
    {"server_result_two_fields", "onServerResult", "5|0", "", true},
    {"server_result_bad_id", "onServerResult", "a|0|x", "", true},
    {"server_result_bad_code", "onServerResult", "5|b|x", "", true},
    {"server_result_empty", "onServerResult", "", "", true},
    {"cache_failed", "onCacheUrlResult", "7|1", "OnCacheUrlResult(false, 7, )", false},
    {"cache_ok_without_data", "onCacheUrlResult", "7|0", "", true},
    {"cache_ok", "onCacheUrlResult", "7|0|file", "OnCacheUrlResult(true, 7, file)", false},
    {"cache_one_field", "onCacheUrlResult", "7", "", true},
    {"cache_bad_tag", "onCacheUrlResult", "x|0|file", "", true},
    {"cache_bad_code", "onCacheUrlResult", "7|y|file", "", true},
    {"server_extra", "onReceiveServerExtra", "a|b", "OnReceiveServerExtra(a|b)", false},
    {"notification", "onReceiveNotificationData", "{\"gift\":1}",
     "OnReceiveNotificationData({\"gift\":1})", false},
    // rewarded videos
    {"reward_watched", "onReceiveReward", "0|5|revive",
     "OnAdEvent(RewardAdShowFinished, 5, "
     "revive, 2)",
     false},
    {"reward_failed_no_tag", "onReceiveReward", "1|5",
     "OnAdEvent(RewardAdShowFailed, 5, Default, 2)", false},
    {"reward_empty", "onReceiveReward", "", "OnAdEvent(RewardAdShowFailed, -1, Default, 2)", false},
    {"reward_one_field", "onReceiveReward", "0", "OnAdEvent(RewardAdShowFailed, -1, Default, 2)",
     false},
    {"reward_extra", "onReceiveReward", "0|5|revive|9",
     "OnAdEvent(RewardAdShowFinished, 5, revive, 2)", false},
    {"reward_bad_extra", "onReceiveReward", "0|5|revive|x", "", true},
    {"reward_bad_code", "onReceiveReward", "ok|5|revive", "", true},
    {"reward_bad_id", "onReceiveReward", "0|five", "", true},
    {"reward_empty_tag", "onReceiveReward", "0|5|", "OnAdEvent(RewardAdShowFinished, 5, , 2)",
     false},
    // tag-only ad callbacks
    {"full_closed_empty", "onFullAdClosed", "", "OnAdEvent(FullAdClosed, -1, Default, 1)", false},
    {"full_closed_bar", "onFullAdClosed", "|x", "OnAdEvent(FullAdClosed, -1, , 1)", false},
    {"full_closed_tag", "onFullAdClosed", "home|x", "OnAdEvent(FullAdClosed, -1, home, 1)", false},
    {"full_clicked", "onFullAdClicked", "home", "OnAdEvent(FullAdClicked, -1, home, 1)", false},
    {"video_closed", "onVideoAdClosed", "revive", "OnAdEvent(RewardAdClosed, -1, revive, 2)",
     false},
    {"banner_clicked", "onBannerAdClicked", "", "OnAdEvent(BannerAdClicked, -1, Default, 3)",
     false},
    {"cross_clicked", "onCrossAdClicked", "x", "OnAdEvent(CrossAdClicked, -1, x, -1)", false},
    // show, click and load results
    {"show_video", "onAdShow", "2|home", "OnAdEvent(RewardAdShowStart, -1, home, 2)", false},
    {"show_one_field", "onAdShow", "video", "OnAdEvent(FullAdShown, -1, Default, 1)", false},
    {"show_bad_kind", "onAdShow", "x|home", "OnAdEvent(FullAdClicked, -1, home, 0)", false},
    {"show_banner", "onAdShow", "3|b", "OnAdEvent(AdShown, -1, b, 3)", false},
    {"show_empty", "onAdShow", "", "OnAdEvent(FullAdShown, -1, Default, 1)", false},
    {"show_kind_nine", "onAdShow", "9|t", "OnAdEvent(FullAdClicked, -1, t, 9)", false},
    {"click_interstitial", "onAdClicked", "1|t", "OnAdEvent(FullAdClicked, -1, t, 1)", false},
    {"click_video", "onAdClicked", "2|t", "OnAdEvent(VideoAdClicked, -1, t, 2)", false},
    {"click_banner", "onAdClicked", "3|t", "OnAdEvent(BannerAdClicked, -1, t, 3)", false},
    {"click_icon", "onAdClicked", "4|t", "OnAdEvent(IconAdClicked, -1, t, 4)", false},
    {"click_native", "onAdClicked", "5|t", "OnAdEvent(NativeAdClicked, -1, t, 5)", false},
    {"load_interstitial", "onAdLoaded", "1|t", "OnAdEvent(FullAdLoadCompleted, -1, t, 1)", false},
    {"load_video", "onAdLoaded", "2|t", "OnAdEvent(RewardAdLoadCompleted, -1, t, 2)", false},
    {"load_banner", "onAdLoaded", "3|b", "OnAdEvent(AdLoadCompleted, -1, b, 3)", false},
    {"load_icon", "onAdLoaded", "4|t", "OnAdEvent(IconAdLoadCompleted, -1, t, 4)", false},
    {"load_native", "onAdLoaded", "5|t", "OnAdEvent(NativeAdLoadCompleted, -1, t, 5)", false},
    {"load_negative_kind", "onAdLoaded", "-1|t", "OnAdEvent(FullAdClicked, -1, t, -1)", false},
    // platform game services
    {"silent_login_ok", "onSilentLoginGoogle", "0", "OnSilentLoginGoogleEvent(SilentLoginSuccess)",
     false},
    {"silent_login_failed", "onSilentLoginGoogle", "1",
     "OnSilentLoginGoogleEvent(SilentLoginFailed)", false},
    {"login_google_one", "onLoginGoogle", "1", "OnLoginGoogleEvent(LoginFailed)", false},
    {"login_google_empty", "onLoginGoogle", "", "OnLoginGoogleEvent(LoginFailed)", false},
    {"login_google_zero", "onLoginGoogle", "0", "OnLoginGoogleEvent(LoginSuccess)", false},
    {"logout_google_ok", "onLogoutGoogle", "yes", "OnLogoutGoogleEvent(LogoutSuccess)", false},
    {"logout_google_failed", "onLogoutGoogle", "", "OnLogoutGoogleEvent(LogoutFailed)", false},
    {"leaderboard_update_ok", "onUpdateLeaderBoard", "lb|0",
     "OnUpdateLeaderBoardEvent(UpdateLeaderBoardSuccess, lb)", false},
    {"leaderboard_update_failed", "onUpdateLeaderBoard", "lb|1",
     "OnUpdateLeaderBoardEvent(UpdateLeaderBoardFailed, lb)", false},
    {"leaderboard_update_one_field", "onUpdateLeaderBoard", "lb",
     "OnUpdateLeaderBoardEvent(UpdateLeaderBoardFailed, -1)", false},
    {"achievement_empty", "onUpdateAchievement", "",
     "OnUpdateAchievementEvent(UpdateAchievementFailed, -1)", false},
    {"achievement_one_field", "onUpdateAchievement", "ach",
     "OnUpdateAchievementEvent(UpdateAchievementFailed, -1)", false},
    {"achievement_ok", "onUpdateAchievement", "ach|0",
     "OnUpdateAchievementEvent(UpdateAchievementSuccess, ach)", false},
    {"achievement_one", "onUpdateAchievement", "ach|1",
     "OnUpdateAchievementEvent(UpdateAchievementFailed, ach)", false},
    {"achievement_empty_status", "onUpdateAchievement", "ach|",
     "OnUpdateAchievementEvent(UpdateAchievementFailed, ach)", false},
    // network
    {"network_empty", "onNetworkStatusChanged", "", "OnNetworkStatusChanged(Online)", false},
    {"network_zero", "onNetworkStatusChanged", "0", "OnNetworkStatusChanged(Offline)", false},
    {"network_one", "onNetworkStatusChanged", "1", "OnNetworkStatusChanged(Online)", false},
    {"network_word", "onNetworkStatusChanged", "abc", "OnNetworkStatusChanged(Offline)", false},
    {"network_five", "onNetworkStatusChanged", "5", "OnNetworkStatusChanged(5)", false},
};

// Gives each row a fresh fixture with the listener already made, so both tests can call
// ReceiveNativeMessage directly, without posting a message or running a frame.
class SorvoSdkListenerCallbackTest : public nativetest::NativeTest,
                                     public ::testing::WithParamInterface<CallbackCase> {
protected:
    void SetUp() override {
        nativetest::NativeTest::SetUp();
        // The base SetUp has to come first, because the listener is a component in the world it
        // prepares. Making it here also puts anything logged on creation ahead of the log.Clear()
        // in the tests.
        listener = SorvoSdkListener::Instance();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use the pointer
        // unchecked.
        ASSERT_NE(listener, nullptr);
    }
    // Not owned: the component belongs to its game object, and SetUp fetches it again for each
    // test.
    SorvoSdkListener* listener = nullptr;
};

TEST_P(SorvoSdkListenerCallbackTest, RaisesItsEventOnceOrNothing) {
    const CallbackCase& c = GetParam();
    // Must be subscribed before the message is sent, since without a subscriber the text is not
    // even parsed.
    Recorder recorder;
    log.Clear();
    // True means that the method is known, not that the text was good: "abc" for onPaymentSuccess
    // returns true, raises nothing and logs one error.
    ASSERT_TRUE(listener->ReceiveNativeMessage(c.callback, c.text));
    std::vector<std::string> expected;
    if (*c.raised != '\0') expected.push_back(c.raised);
    // Comparing the whole list also catches a second raise, or an extra event of another kind.
    EXPECT_EQ(recorder.raised, expected);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), c.logsError ? 1u : 0u);
    if (c.logsError) {
        EXPECT_TRUE(log.Contains(c.callback)) << "the line names the callback";
    }
}

// The malformed rows matter most here: "abc" for onPaymentSuccess logs one error with a subscriber
// and none without, so the callback must look for subscribers before it parses. The test relies on
// the events being empty at its start, which the Recorder's destructor sees to after the other
// test.
TEST_P(SorvoSdkListenerCallbackTest, DoesNothingWithoutASubscriber) {
    const CallbackCase& c = GetParam();
    log.Clear();
    ASSERT_TRUE(listener->ReceiveNativeMessage(c.callback, c.text));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "nothing is parsed";
}

// Each row yields two tests, one for each TEST_P of the fixture. gtest refuses two rows with the
// same name.
INSTANTIATE_TEST_SUITE_P(Texts, SorvoSdkListenerCallbackTest, ::testing::ValuesIn(kCallbacks),
                         [](const auto& p) { return std::string(p.param.name); });

// The set folds the many rows of one callback into one entry, so the count drops when a callback
// loses its last row. A new callback needs at least one row and a higher number here. A misspelled
// name would still be counted, but its rows fail in the tests above, where ReceiveNativeMessage
// must return true.
TEST(SorvoSdkListenerTableTest, CoversAllThirtyThreeCallbacks) {
    std::set<std::string> names;
    for (const CallbackCase& c : kCallbacks)
        names.insert(c.callback);
    EXPECT_EQ(names.size(), 33u);
}

using SorvoSdkListenerTest = nativetest::NativeTest;

TEST_F(SorvoSdkListenerTest, AnUnknownMethodIsNotTaken) {
    SorvoSdkListener* listener = SorvoSdkListener::Instance();
    EXPECT_FALSE(listener->ReceiveNativeMessage("onSomethingElse", "1"));
    // Differs from a real callback in letter case alone, so a lookup that ignores case would fail
    // here.
    EXPECT_FALSE(listener->ReceiveNativeMessage("onpaymentsuccess", "1")) << "names are exact";
}

TEST_F(SorvoSdkListenerTest, LogLinesNeverCarryTheCallbackText) {
    SorvoSdkListener* listener = SorvoSdkListener::Instance();
    // Needed although its lines are not read: without subscribers nothing would be parsed or
    // logged, and the search for the text would prove nothing.
    Recorder recorder;
    for (const char* cb : {"onPaymentSuccess", "onServerResult", "onReceiveReward",
                           "onCacheUrlResult", "onLoadSuccess"})
        listener->ReceiveNativeMessage(cb, "token-7f3a9");
    // Not an exact count, since the callbacks treat a single field differently: onLoadSuccess logs
    // an error, while onReceiveReward reports a failed show without one.
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_FALSE(log.Contains("token-7f3a9"));
}

// These two callbacks do more than raise an event: they also switch what IsPayEnabled() returns.
// That step must not sit behind the subscriber check that lets the other callbacks return early.
TEST_F(SorvoSdkListenerTest, ThePaymentSystemFlagIsSetEvenWithoutASubscriber) {
    SorvoSdkListener* listener = SorvoSdkListener::Instance();
    listener->onPaymentSystemValid("");
    EXPECT_TRUE(Sdk().IsPayEnabled());
    listener->onPaymentSystemError("");
    EXPECT_FALSE(Sdk().IsPayEnabled());
}

TEST_F(SorvoSdkListenerTest, ThePaymentSystemFlagIsSetBeforeTheHandlerRuns) {
    SorvoSdkListener* listener = SorvoSdkListener::Instance();
    std::vector<std::string> seen;
    // The handler reads IsPayEnabled() while the event is being raised. If the flag were set after
    // the raise, the first entry would end in "invalid" instead of "valid".
    SorvoSdkListener::OnPaymentEvent.Add([&](SorvoSdk::PaymentResult r, int id) {
        seen.push_back(std::string(engine::EnumName(r)) + " " + std::to_string(id) + " " +
                       (Sdk().IsPayEnabled() ? "valid" : "invalid"));
    });
    // The text is ignored by both callbacks; the id reported is -1 whatever is passed.
    listener->onPaymentSystemValid("x");
    listener->onPaymentSystemError("x");
    EXPECT_EQ(seen, (std::vector<std::string>{"PaymentSystemValid -1 valid",
                                              "PaymentSystemError -1 invalid"}));
}

TEST_F(SorvoSdkListenerTest, PostedCallbacksArriveAtTheStartOfTheNextFrameInOrder) {
    Sdk().Init();
    Recorder recorder;
    // Post only queues the message. Both are sent before any frame runs, so they share one
    // delivery, and the list below also checks that the queue keeps its order.
    native::ScriptedNativeLayer::Post("onPaymentSuccess", "1");
    native::ScriptedNativeLayer::Post("onPaymentFail", "2");
    EXPECT_TRUE(recorder.raised.empty()) << "nothing is delivered outside a frame";
    Frames(1);
    EXPECT_EQ(recorder.raised, (std::vector<std::string>{"OnPaymentEvent(Success, 1)",
                                                         "OnPaymentEvent(Failed, 2)"}));
    // Delivered messages must leave the queue, or the next frame would raise the same payments
    // again.
    EXPECT_EQ(native::NativeMessages::PendingCount(), 0u);
}

TEST_F(SorvoSdkListenerTest, AMessageForAMissingObjectIsDroppedWithoutItsText) {
    Sdk().Init();
    // The two messages fail at different steps: the first names an object that does not exist, the
    // second finds the listener but asks for a method it does not take. Each is dropped with one
    // warning, which makes the two counted below, and neither stays queued for another try.
    native::NativeMessages::Post("NoSuchObject", "onPaymentSuccess", "secret-text");
    native::NativeMessages::Post("SorvoSdkListener", "onNoSuchCallback", "secret-text");
    Frames(1);
    EXPECT_EQ(native::NativeMessages::PendingCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_FALSE(log.Contains("secret-text"));
}

TEST_F(SorvoSdkListenerTest, ADelayedMessageWaitsForItsRealTime) {
    Sdk().Init();
    Recorder recorder;
    Frames(1);
    native::NativeMessages::PostAfter(0.5, "SorvoSdkListener", "onPaymentSuccess", "3");
    // At 60 frames a second this is about 0.483 s, just short of the 0.5 s delay.
    Frames(29);  // 29/60 s later
    EXPECT_TRUE(recorder.raised.empty());
    // Brings the total to 31 frames, about 0.517 s. One frame more would land on 0.5 s itself,
    // where rounding could decide the result.
    Frames(2);
    EXPECT_EQ(recorder.raised, std::vector<std::string>{"OnPaymentEvent(Success, 3)"});
}

TEST_F(SorvoSdkListenerTest, ForwardsTheApplicationLifecycleToTheBridge) {
    // Must leave the layer's call list empty, since the first check below expects no calls at all.
    InitWithScriptedLayer();
    world.SendApplicationPause(false);
    world.SendApplicationFocus(false);
    EXPECT_TRUE(layer->Calls().empty()) << "the end of a pause and a lost focus call nothing";
    // Three notifications make four bridge calls: the pause gives onPause, the regained focus
    // gives onResume, and quitting gives onStop followed by onDestroy. Resuming thus hangs on the
    // focus, not on the end of the pause.
    world.SendApplicationPause(true);
    world.SendApplicationFocus(true);
    world.SendApplicationQuit();
    EXPECT_EQ(layer->MethodNames(),
              (std::vector<std::string>{"onPause", "onResume", "onStop", "onDestroy"}));
}

TEST_F(SorvoSdkListenerTest, InstanceMakesOnePersistentObject) {
    SorvoSdkListener* a = SorvoSdkListener::Instance();
    SorvoSdkListener* b = SorvoSdkListener::Instance();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->gameObject().name(), "SorvoSdkListener");
    std::vector<SorvoSdkListener*> all;
    // Equal pointers would not reveal a spare listener left in the world, so the components
    // themselves are counted.
    world.FindObjectsOfType<SorvoSdkListener>(all);
    EXPECT_EQ(all.size(), 1u);
}

TEST_F(SorvoSdkListenerTest, AListenerAlreadyInTheSceneIsKept) {
    engine::GameObject* go = world.CreateObject("Placed");
    auto* placed = go->AddComponent<SorvoSdkListener>();
    // Found by its component, as the object is named "Placed" and not "SorvoSdkListener". A second
    // listener beside it would split the handling of native callbacks.
    EXPECT_EQ(SorvoSdkListener::Instance(), placed);
}

TEST_F(SorvoSdkListenerTest, AHandlerAddedAgainUnderItsKeyIsCalledOnce) {
    SorvoSdkListener* listener = SorvoSdkListener::Instance();
    int calls = 0;
    // Only the address serves as the key; the value is never read. It has to differ from the keys
    // of other subscribers, which the address of a live local does.
    int key = 0;
    SorvoSdkListener::OnNetworkStatusChanged.AddKeyed(&key,
                                                      [&](SorvoSdk::NetworkStatus) { ++calls; });
    // Both handlers do the same, so the test shows that one of them remains but not which. Under
    // plain Add there is no key to recognise a repeat by.
    SorvoSdkListener::OnNetworkStatusChanged.AddKeyed(&key,
                                                      [&](SorvoSdk::NetworkStatus) { ++calls; });
    listener->onNetworkStatusChanged("1");
    EXPECT_EQ(calls, 1);
}

}  // namespace
