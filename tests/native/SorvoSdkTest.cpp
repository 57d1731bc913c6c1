// The calling half of the native bridge: the fixed answers without a native layer (also on the
// desktop stand-in and when a native call fails), the native method, arguments and stamp of
// every call, the ad gates, Init, and the pure helpers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../bench/AllocationCount.h"
#include "NativeFixture.h"
#include "native/DesktopNativeLayer.h"
#include "native/FileLRUCache.h"
#include "native/SorvoSdkListener.h"
#include "support/CaseName.h"

namespace {

using native::NativeKind;

std::string Show(bool b) {
    return b ? "true" : "false";
}
std::string Show(const std::string& s) {
    return "\"" + s + "\"";
}
std::string Show(const std::optional<std::string>& s) {
    return s ? Show(*s) : "null";
}
std::string Show(int64_t n) {
    return std::to_string(n);
}
std::string Show(double d) {
    return std::to_string(d);
}

// ---------------------------------------------------------------- fixed answers

struct AnswerCase {
    const char* name;
    const char* method;  // the native method asked, or "" for an answer of the bridge itself
    std::function<std::string(SorvoSdk&)> ask;
    const char* expected;
    // What the desktop stand-in answers where it has its own answer; null: `expected`.
    const char* desktop = nullptr;
};

#define ASK(expr) [](SorvoSdk& s) { return Show(expr); }

const AnswerCase kAnswers[] = {
    {"IsNetworkConnected", "isNetworkConnected", ASK(s.IsNetworkConnected()), "true"},
    {"HasGDPR", "hasGDPR", ASK(s.HasGDPR()), "true"},
    {"HasInterstitial", "hasFull", ASK(s.HasInterstitial("home")), "false"},
    {"HasBanner", "hasBanner", ASK(s.HasBanner("b")), "false"},
    {"HasRewardAd", "hasRewardAd", ASK(s.HasRewardAd()), "false"},
    {"HasRewardAdTagged", "hasRewardAd", ASK(s.HasRewardAd("revive")), "false"},
    {"ShowNativeAdAt", "showNativeBanner", ASK(s.ShowNativeAd("n", 1, 2, "{}")), "false"},
    {"ShowNativeAdWithFrame", "showNativeBanner",
     ASK(s.ShowNativeAdWithFrame("n", 1, 2, 3, 4, "{}")), "false"},
    {"HasNativeAd", "hasNative", ASK(s.HasNativeAd("n")), "false"},
    {"HasPelmoAd", "hasPelmoAd", ASK(s.HasPelmoAd()), "false"},
    {"GetPaymentData", "getPaymentData", ASK(s.GetPaymentData(5)), "\"{}\""},
    {"GetPaymentDatas", "getPaymentDatas", ASK(s.GetPaymentDatas()), "\"{}\""},
    {"IsPaymentValid", "isPaymentValid", ASK(s.IsPaymentValid()), "false"},
    {"IsPayEnabled", "", ASK(s.IsPayEnabled()), "false"},
    {"GetExtraData", "getExtraData", ASK(s.GetExtraData()), "null"},
    {"IsLogin", "isLogin", ASK(s.IsLogin()), "false"},
    {"Me", "me", ASK(s.Me()), "\"\""},
    {"GetFriends", "friends", ASK(s.GetFriends()), "\"\""},
    {"GetMePictureURL", "me", ASK(s.GetMePictureURL()), "\"\""},
    {"GetMeFirstName", "", ASK(s.GetMeFirstName()), "\"FirstName\""},
    {"GetMeLastName", "", ASK(s.GetMeLastName()), "\"LastName\""},
    {"GetMeId", "", ASK(s.GetMeId()), "\"MeId\""},
    {"GetMeName", "", ASK(s.GetMeName()), "\"MeName\""},
    {"IsGoogleLogin", "isGoogleLogin", ASK(s.IsGoogleLogin()), "false"},
    {"GetRemoteConfigInt", "getRemoteConfigInt",
     ASK(static_cast<int64_t>(s.GetRemoteConfigInt("k"))), "0"},
    {"GetRemoteConfigLong", "getRemoteConfigLong", ASK(s.GetRemoteConfigLong("k")), "0"},
    {"GetRemoteConfigDouble", "getRemoteConfigDouble", ASK(s.GetRemoteConfigDouble("k")),
     "0.000000"},
    {"GetRemoteConfigBoolean", "getRemoteConfigBoolean", ASK(s.GetRemoteConfigBoolean("k")),
     "false"},
    {"GetRemoteConfigString", "getRemoteConfigString", ASK(s.GetRemoteConfigString("k")), "\"\""},
    {"GetConfigVersionCode", "getConfig", ASK(s.GetConfig(SorvoSdk::CONFIG_KEY_VERSION_CODE)),
     "\"0\""},
    {"GetConfigAppId", "getConfig", ASK(s.GetConfig(SorvoSdk::CONFIG_KEY_APP_ID)), "\"0\""},
    {"GetConfigOfPackage", "getConfig", ASK(s.GetConfig("com.other", 8)), "\"\""},
    {"HasApp", "hasApp", ASK(s.HasApp("com.other")), "false"},
    {"CacheUrl", "cacheUrl", ASK(s.CacheUrl("http://a")), "\"\""},
    {"GetPushData", "", ASK(s.GetPushData()), "\"{}\""},
    {"EncodeParams", "encodeParams", ASK(s.EncodeParams("{\"a\":1}")), "\"\"",
     "\"eyJhIjoxfQ\""},  // the desktop's Base64 stand-in of the native cipher
};

#undef ASK

// How the bridge reaches (or fails to reach) a native layer.
enum class Layer { None, Desktop, Failing, Throwing };

class NoNativeLayerAnswerTest : public nativetest::NativeTest,
                                public ::testing::WithParamInterface<AnswerCase> {
protected:
    std::string AskWith(Layer kind) {
        native::ResetNativeServices();
        if (kind == Layer::None) native::SetNativeLayer(nullptr);
        if (kind == Layer::Desktop)
            native::SetNativeLayer(std::make_shared<native::DesktopNativeLayer>());
        if (kind == Layer::Failing || kind == Layer::Throwing) {
            auto scripted = std::make_shared<native::ScriptedNativeLayer>();
            if (*GetParam().method != '\0') {
                if (kind == Layer::Failing) scripted->Fail(GetParam().method, "no such method");
                if (kind == Layer::Throwing) scripted->Throw(GetParam().method);
            }
            native::SetNativeLayer(scripted);
        }
        Sdk().Init();
        EXPECT_EQ(Sdk().HasNativeLayer(), kind != Layer::None);
        return GetParam().ask(Sdk());
    }
};

TEST_P(NoNativeLayerAnswerTest, GivesTheFixedAnswer) {
    const AnswerCase& c = GetParam();
    EXPECT_EQ(c.ask(Sdk()), c.expected) << "before Init";
    EXPECT_EQ(AskWith(Layer::None), c.expected) << "on a platform without a native layer";
    EXPECT_EQ(AskWith(Layer::Desktop), c.desktop ? c.desktop : c.expected)
        << "on the desktop stand-in";
    EXPECT_EQ(AskWith(Layer::Failing), c.expected) << "when the native call fails";
    EXPECT_EQ(AskWith(Layer::Throwing), c.expected) << "when the native call throws";
}

INSTANTIATE_TEST_SUITE_P(Queries, NoNativeLayerAnswerTest, ::testing::ValuesIn(kAnswers),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- what each call sends

struct CallCase {
    const char* name;
    std::function<void(SorvoSdk&)> call;
    const char* method;
    std::vector<std::string> args;  // native::Describe of each argument, in order
    NativeKind result;
    bool stamps;
};

std::vector<CallCase> Calls() {
    using K = NativeKind;
    const std::string tag = "Text \"t\"";
    return {
        {"OnStart", [](SorvoSdk& s) { s.OnStart(); }, "onStart", {}, K::Void, false},
        {"OnPause", [](SorvoSdk& s) { s.OnPause(); }, "onPause", {}, K::Void, false},
        {"OnResume", [](SorvoSdk& s) { s.OnResume(); }, "onResume", {}, K::Void, false},
        {"OnStop", [](SorvoSdk& s) { s.OnStop(); }, "onStop", {}, K::Void, false},
        {"OnDestroy", [](SorvoSdk& s) { s.OnDestroy(); }, "onDestroy", {}, K::Void, false},
        {"OnExit", [](SorvoSdk& s) { s.OnExit(); }, "onQuit", {}, K::Void, true},
        {"ShowAd", [](SorvoSdk& s) { s.ShowAd("t"); }, "showFullAd", {tag}, K::Void, true},
        {"HasInterstitial",
         [](SorvoSdk& s) { s.HasInterstitial("t"); },
         "hasFull",
         {tag},
         K::Bool,
         false},
        {"ShowMore", [](SorvoSdk& s) { s.ShowMore(); }, "moreGame", {}, K::Void, true},
        {"ShowBanner",
         [](SorvoSdk& s) { s.ShowBanner(3); },
         "showBanner",
         {"Int 3"},
         K::Void,
         false},
        {"ShowBannerTagged",
         [](SorvoSdk& s) { s.ShowBanner("t", 4); },
         "showBanner",
         {tag, "Int 4"},
         K::Void,
         false},
        {"ShowBannerAnimated",
         [](SorvoSdk& s) { s.ShowBanner("t", 4, 16); },
         "showBanner",
         {tag, "Int 4", "Int 16"},
         K::Void,
         false},
        {"HasBanner", [](SorvoSdk& s) { s.HasBanner("t"); }, "hasBanner", {tag}, K::Bool, false},
        {"CloseBanner", [](SorvoSdk& s) { s.CloseBanner(); }, "closeBanner", {}, K::Void, false},
        {"HasRewardAd", [](SorvoSdk& s) { s.HasRewardAd(); }, "hasRewardAd", {}, K::Bool, false},
        {"HasRewardAdTagged",
         [](SorvoSdk& s) { s.HasRewardAd("t"); },
         "hasRewardAd",
         {tag},
         K::Bool,
         false},
        {"ShowRewardAd",
         [](SorvoSdk& s) { s.ShowRewardAd(5); },
         "showRewardAd",
         {"Int 5"},
         K::Void,
         true},
        {"ShowRewardAdTagged",
         [](SorvoSdk& s) { s.ShowRewardAd("t", 5); },
         "showRewardAd",
         {tag, "Int 5"},
         K::Void,
         true},
        {"ShowNativeAd",
         [](SorvoSdk& s) { s.ShowNativeAd("t", 40); },
         "showNative",
         {tag, "Int 40"},
         K::Void,
         false},
        {"ShowNativeAdAt",
         [](SorvoSdk& s) { s.ShowNativeAd("t", 1, 2, "c"); },
         "showNativeBanner",
         {tag, "Int 1", "Int 2", "Text \"c\""},
         K::Bool,
         false},
        {"ShowNativeAdWithFrame",
         [](SorvoSdk& s) { s.ShowNativeAdWithFrame("t", 1.5f, 2, 3, 4, "c"); },
         "showNativeBanner",
         {tag, "Float 1.500000", "Float 2.000000", "Float 3.000000", "Float 4.000000",
          "Text \"c\""},
         K::Bool,
         false},
        {"CloseNativeAd",
         [](SorvoSdk& s) { s.CloseNativeAd("t"); },
         "closeNativeBanner",
         {tag},
         K::Void,
         false},
        {"HideNativeAd",
         [](SorvoSdk& s) { s.HideNativeAd("t"); },
         "hideNative",
         {tag},
         K::Void,
         false},
        {"HasNativeAd",
         [](SorvoSdk& s) { s.HasNativeAd("t"); },
         "hasNative",
         {tag},
         K::Bool,
         false},
        {"ShowPelmoIconAd",
         [](SorvoSdk& s) { s.ShowPelmoIconAd(10.9f, -2.7f, 3.2f, 4.99f, "c"); },
         "showPelmoIconAd",
         {"Int 10", "Int -2", "Int 3", "Int 4", "Text \"c\""},
         K::Void,
         false},
        {"ClosePelmoIconAd",
         [](SorvoSdk& s) { s.ClosePelmoIconAd(); },
         "closePelmoIconAd",
         {},
         K::Void,
         false},
        {"ShowPelmoBannerAd",
         [](SorvoSdk& s) { s.ShowPelmoBannerAd(-0.5f, 7.9f, 1, 2, "c"); },
         "showPelmoBannerAd",
         {"Int 0", "Int 7", "Int 1", "Int 2", "Text \"c\""},
         K::Void,
         false},
        {"ClosePelmoBannerAd",
         [](SorvoSdk& s) { s.ClosePelmoBannerAd(); },
         "closePelmoBannerAd",
         {},
         K::Void,
         false},
        {"ShowPelmoVideoAd",
         [](SorvoSdk& s) { s.ShowPelmoVideoAd("c"); },
         "showPelmoVideoAd",
         {"Text \"c\""},
         K::Void,
         false},
        {"HasPelmoAd", [](SorvoSdk& s) { s.HasPelmoAd(); }, "hasPelmoAd", {}, K::Bool, false},
        {"Pay", [](SorvoSdk& s) { s.Pay(12); }, "pay", {"Int 12"}, K::Void, true},
        {"GetPaymentData",
         [](SorvoSdk& s) { s.GetPaymentData(12); },
         "getPaymentData",
         {"Int 12"},
         K::Text,
         false},
        {"GetPaymentDatas",
         [](SorvoSdk& s) { s.GetPaymentDatas(); },
         "getPaymentDatas",
         {},
         K::Text,
         false},
        {"IsPaymentValid",
         [](SorvoSdk& s) { s.IsPaymentValid(); },
         "isPaymentValid",
         {},
         K::Bool,
         false},
        {"GetExtraData", [](SorvoSdk& s) { s.GetExtraData(); }, "getExtraData", {}, K::Text, false},
        {"Login", [](SorvoSdk& s) { s.Login(); }, "login", {}, K::Void, false},
        {"IsLogin", [](SorvoSdk& s) { s.IsLogin(); }, "isLogin", {}, K::Bool, false},
        {"Logout", [](SorvoSdk& s) { s.Logout(); }, "logout", {}, K::Void, false},
        {"Me", [](SorvoSdk& s) { s.Me(); }, "me", {}, K::Text, false},
        {"GetFriends", [](SorvoSdk& s) { s.GetFriends(); }, "friends", {}, K::Text, false},
        {"Invite", [](SorvoSdk& s) { s.Invite(); }, "invite", {}, K::Void, true},
        {"Challenge",
         [](SorvoSdk& s) { s.Challenge("a", "b"); },
         "challenge",
         {"Text \"a\"", "Text \"b\""},
         K::Void,
         true},
        {"Like", [](SorvoSdk& s) { s.Like(); }, "like", {}, K::Void, true},
        {"Share", [](SorvoSdk& s) { s.Share(); }, "share", {}, K::Void, true},
        {"IsGoogleLogin",
         [](SorvoSdk& s) { s.IsGoogleLogin(); },
         "isGoogleLogin",
         {},
         K::Bool,
         false},
        {"SilentLoginGoogle",
         [](SorvoSdk& s) { s.SilentLoginGoogle(); },
         "silentLoginGoogle",
         {},
         K::Void,
         false},
        {"LoginGoogle", [](SorvoSdk& s) { s.LoginGoogle(); }, "loginGoogle", {}, K::Void, false},
        {"LogoutGoogle", [](SorvoSdk& s) { s.LogoutGoogle(); }, "logoutGoogle", {}, K::Void, false},
        {"UpdateGoogleLeaderBoard",
         [](SorvoSdk& s) { s.UpdateGoogleLeaderBoard("lb", 9'000'000'000LL); },
         "updateGoogleLeaderBoard",
         {"Text \"lb\"", "Long 9000000000"},
         K::Void,
         false},
        {"ShowGoogleLeaderBoards",
         [](SorvoSdk& s) { s.ShowGoogleLeaderBoards(); },
         "showGoogleLeaderBoards",
         {},
         K::Void,
         false},
        {"ShowGoogleLeaderBoard",
         [](SorvoSdk& s) { s.ShowGoogleLeaderBoards("lb"); },
         "showGoogleLeaderBoards",
         {"Text \"lb\""},
         K::Void,
         false},
        {"UpdateGoogleAchievement",
         [](SorvoSdk& s) { s.UpdateGoogleAchievement("a", 2); },
         "updateGoogleAchievement",
         {"Text \"a\"", "Int 2"},
         K::Void,
         false},
        {"ShowGoogleAchievements",
         [](SorvoSdk& s) { s.ShowGoogleAchievements(); },
         "showGoogleAchievements",
         {},
         K::Void,
         false},
        {"GetRemoteConfigInt",
         [](SorvoSdk& s) { s.GetRemoteConfigInt("k"); },
         "getRemoteConfigInt",
         {"Text \"k\""},
         K::Int,
         false},
        {"GetRemoteConfigLong",
         [](SorvoSdk& s) { s.GetRemoteConfigLong("k"); },
         "getRemoteConfigLong",
         {"Text \"k\""},
         K::Long,
         false},
        {"GetRemoteConfigDouble",
         [](SorvoSdk& s) { s.GetRemoteConfigDouble("k"); },
         "getRemoteConfigDouble",
         {"Text \"k\""},
         K::Double,
         false},
        {"GetRemoteConfigBoolean",
         [](SorvoSdk& s) { s.GetRemoteConfigBoolean("k"); },
         "getRemoteConfigBoolean",
         {"Text \"k\""},
         K::Bool,
         false},
        {"GetRemoteConfigString",
         [](SorvoSdk& s) { s.GetRemoteConfigString("k"); },
         "getRemoteConfigString",
         {"Text \"k\""},
         K::Text,
         false},
        {"GetConfig", [](SorvoSdk& s) { s.GetConfig(8); }, "getConfig", {"Int 8"}, K::Text, false},
        {"GetConfigOfPackage",
         [](SorvoSdk& s) { s.GetConfig("p", 9); },
         "getConfig",
         {"Text \"p\"", "Int 9"},
         K::Text,
         false},
        {"IsNetworkConnected",
         [](SorvoSdk& s) { s.IsNetworkConnected(); },
         "isNetworkConnected",
         {},
         K::Bool,
         false},
        {"HasGDPR", [](SorvoSdk& s) { s.HasGDPR(); }, "hasGDPR", {}, K::Bool, false},
        {"ResetGDPR", [](SorvoSdk& s) { s.ResetGDPR(); }, "resetGDPR", {}, K::Void, false},
        {"HasApp", [](SorvoSdk& s) { s.HasApp("p"); }, "hasApp", {"Text \"p\""}, K::Bool, false},
        {"LaunchApp",
         [](SorvoSdk& s) { s.LaunchApp("p"); },
         "launchApp",
         {"Text \"p\""},
         K::Void,
         true},
        {"GetApp", [](SorvoSdk& s) { s.GetApp("p"); }, "getApp", {"Text \"p\""}, K::Void, true},
        {"CacheUrlQuery",
         [](SorvoSdk& s) { s.CacheUrl("u"); },
         "cacheUrl",
         {"Text \"u\""},
         K::Text,
         false},
        {"CacheUrlTagged",
         [](SorvoSdk& s) { s.CacheUrl(3, "u"); },
         "cacheUrl",
         {"Int 3", "Text \"u\""},
         K::Void,
         false},
        {"Toast", [](SorvoSdk& s) { s.Toast("m"); }, "toast", {"Text \"m\""}, K::Void, false},
        {"Alert",
         [](SorvoSdk& s) { s.Alert("a", "b"); },
         "alert",
         {"Text \"a\"", "Text \"b\""},
         K::Void,
         true},
        {"Rate", [](SorvoSdk& s) { s.Rate(); }, "rate", {}, K::Void, true},
        {"Suport",
         [](SorvoSdk& s) { s.Suport("e", "d"); },
         "support",
         {"Text \"e\"", "Text \"d\""},
         K::Void,
         false},
        {"pauseGame", [](SorvoSdk& s) { s.pauseGame(); }, "pauseGame", {}, K::Void, false},
        {"TrackEvent",
         [](SorvoSdk& s) { s.TrackEvent("CoinCost_Upgrade", "CoinCost_Upgrade,50"); },
         "trackEvent",
         {"Text \"CoinCost_Upgrade\"", "Text \"CoinCost_Upgrade,50\""},
         K::Void,
         false},
        {"TrackEventFull",
         [](SorvoSdk& s) { s.TrackEvent("c", "a", "l", 7); },
         "trackEvent",
         {"Text \"c\"", "Text \"a\"", "Text \"l\"", "Int 7"},
         K::Void,
         false},
        {"TrackFinishLevel",
         [](SorvoSdk& s) { s.TrackFinishLevel("l"); },
         "logFinishLevel",
         {"Text \"l\""},
         K::Void,
         false},
        {"TrackFinishAchievement",
         [](SorvoSdk& s) { s.TrackFinishAchievement("a"); },
         "logFinishAchievement",
         {"Text \"a\""},
         K::Void,
         false},
        {"TrackFinishTutorial",
         [](SorvoSdk& s) { s.TrackFinishTutorial("t"); },
         "logFinishTutorial",
         {"Text \"t\""},
         K::Void,
         false},
        {"UM_startLevel",
         [](SorvoSdk& s) { s.UM_startLevel("start"); },
         "UM_startLevel",
         {"Text \"start\""},
         K::Void,
         false},
        {"UM_finishLevel",
         [](SorvoSdk& s) { s.UM_finishLevel("start"); },
         "UM_finishLevel",
         {"Text \"start\""},
         K::Void,
         false},
        {"UM_failLevel",
         [](SorvoSdk& s) { s.UM_failLevel("l"); },
         "UM_failLevel",
         {"Text \"l\""},
         K::Void,
         false},
        {"UM_setPlayerLevel",
         [](SorvoSdk& s) { s.UM_setPlayerLevel(4); },
         "UM_setPlayerLevel",
         {"Int 4"},
         K::Void,
         false},
        {"UM_onEvent",
         [](SorvoSdk& s) { s.UM_onEvent("e"); },
         "UM_onEvent",
         {"Text \"e\""},
         K::Void,
         false},
        {"UM_onEventLabelled",
         [](SorvoSdk& s) { s.UM_onEvent("e", "l"); },
         "UM_onEvent",
         {"Text \"e\"", "Text \"l\""},
         K::Void,
         false},
        {"UM_onEventValue",
         [](SorvoSdk& s) {
             s.UM_onEventValue("e", {{"b", "2"}, {"a", "1"}});
         },
         "UM_onEventValue",
         {"Text \"e\"", "Text \"{\"a\":\"1\",\"b\":\"2\"}\""},
         K::Void,
         false},
        {"UM_onPageStart",
         [](SorvoSdk& s) { s.UM_onPageStart("p"); },
         "UM_onPageStart",
         {"Text \"p\""},
         K::Void,
         false},
        {"UM_onPageEnd",
         [](SorvoSdk& s) { s.UM_onPageEnd("p"); },
         "UM_onPageEnd",
         {"Text \"p\""},
         K::Void,
         false},
        {"UM_pay",
         [](SorvoSdk& s) { s.UM_pay(1.5, "i", 2, 0.25); },
         "UM_pay",
         {"Double 1.500000", "Text \"i\"", "Int 2", "Double 0.250000"},
         K::Void,
         false},
        {"UM_buy",
         [](SorvoSdk& s) { s.UM_buy("i", 3, 10); },
         "UM_buy",
         {"Text \"i\"", "Int 3", "Double 10.000000"},
         K::Void,
         false},
        {"UM_use",
         [](SorvoSdk& s) { s.UM_use("i", 3, 10); },
         "UM_use",
         {"Text \"i\"", "Int 3", "Double 10.000000"},
         K::Void,
         false},
        {"UM_bonus",
         [](SorvoSdk& s) { s.UM_bonus("i", 3, 10, 1); },
         "UM_bonus",
         {"Text \"i\"", "Int 3", "Double 10.000000", "Int 1"},
         K::Void,
         false},
        {"SetUserTag", [](SorvoSdk& s) { s.SetUserTag("t"); }, "setUserTag", {tag}, K::Void, false},
        {"SetUserProperty",
         [](SorvoSdk& s) { s.SetUserProperty("k", "v"); },
         "setUserProperty",
         {"Text \"k\"", "Text \"v\""},
         K::Void,
         false},
        {"PushNotification",
         [](SorvoSdk& s) {
             s.PushNotification("k", "ti", "co", 60, true, "fb", "uu", "to", 2, false, "snd",
                                "info");
         },
         "pushMessage",
         {"Text \"k\"", "Text \"ti\"", "Text \"co\"", "Int 60", "Bool true", "Text \"fb\"",
          "Text \"uu\"", "Text \"to\"", "Int 2", "Bool false", "Text \"snd\"", "Text \"info\""},
         K::Void,
         false},
        {"PushLocalNotification",
         [](SorvoSdk& s) { s.PushLocalNotification("k", "ti", "co", 60, 30, true, "snd", "info"); },
         "pushLocalMessage",
         {"Text \"k\"", "Text \"ti\"", "Text \"co\"", "Int 60", "Int 30", "Bool true",
          "Text \"snd\"", "Text \"info\""},
         K::Void,
         false},
        {"EncodeParams",
         [](SorvoSdk& s) { s.EncodeParams("{}"); },
         "encodeParams",
         {"Text \"{}\""},
         K::Text,
         false},
    };
}

class SorvoSdkCallTest : public nativetest::NativeTest,
                         public ::testing::WithParamInterface<CallCase> {};

TEST_P(SorvoSdkCallTest, CallsItsNativeMethodWithItsArgumentsAndStampsAsDeclared) {
    const CallCase& c = GetParam();
    InitWithScriptedLayer();
    AdvanceWallMs(5000);
    c.call(Sdk());
    ASSERT_EQ(layer->Calls().size(), 1u) << "exactly one native call";
    const auto& call = layer->Calls()[0];
    EXPECT_EQ(call.method, c.method);
    std::vector<std::string> args;
    for (const auto& a : call.args)
        args.push_back(native::Describe(a));
    EXPECT_EQ(args, c.args);
    EXPECT_EQ(call.resultKind, c.result);
    EXPECT_EQ(Sdk().BACK_HOME_AD_TIME, c.stamps ? SorvoSdk::GetCurrentTimeInMills() : 0.0);
}

TEST_P(SorvoSdkCallTest, WithoutANativeLayerSendsNothingButStampsTheSame) {
    const CallCase& c = GetParam();
    // Before Init there is no native layer bound.
    c.call(Sdk());
    EXPECT_TRUE(layer->Calls().empty());
    EXPECT_EQ(Sdk().BACK_HOME_AD_TIME, c.stamps ? SorvoSdk::GetCurrentTimeInMills() : 0.0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "nothing is logged per call";
}

INSTANTIATE_TEST_SUITE_P(Operations, SorvoSdkCallTest, ::testing::ValuesIn(Calls()),
                         [](const auto& p) { return std::string(p.param.name); });

using SorvoSdkTest = nativetest::NativeTest;

TEST_F(SorvoSdkTest, EmptyOperationsSendNothingEvenWithANativeLayer) {
    InitWithScriptedLayer();
    Sdk().LoadAd("t");
    Sdk().ShowPopupIconAd();
    Sdk().RestorePayments();
    Sdk().Share("u", "t", "q");
    Sdk().FetchFriends(true);
    Sdk().FetchScores();
    Sdk().SdkLog("m");
    Sdk().EnableRemoveAd(false);
    Sdk().enableBackHomeAd(true, "x", 5);
    Sdk().SetPaymentSystemValid(true);
    EXPECT_EQ(Sdk().GetPushData(), "{}");
    EXPECT_TRUE(layer->Calls().empty());
    EXPECT_EQ(Sdk().BACK_HOME_AD_TIME, 0.0);
    EXPECT_TRUE(Sdk().IsPayEnabled());
}

TEST_F(SorvoSdkTest, QueriesReturnTheNativeAnswerUnchangedAndAskEveryTime) {
    InitWithScriptedLayer();
    layer->Answer("hasFull", true);
    layer->Answer("getRemoteConfigInt", int32_t{42});
    layer->Answer("getRemoteConfigLong", int64_t{1} << 40);
    layer->Answer("getRemoteConfigDouble", 2.5);
    layer->Answer("getExtraData", native::Text("{\"no_Apppurchase_China\":1}"));
    layer->Answer("isNetworkConnected", false);
    EXPECT_TRUE(Sdk().HasInterstitial("home"));
    EXPECT_EQ(Sdk().GetRemoteConfigInt("k"), 42);
    EXPECT_EQ(Sdk().GetRemoteConfigLong("k"), int64_t{1} << 40);
    EXPECT_EQ(Sdk().GetRemoteConfigDouble("k"), 2.5);
    EXPECT_EQ(Sdk().GetExtraData(), "{\"no_Apppurchase_China\":1}");
    EXPECT_FALSE(Sdk().IsNetworkConnected());
    EXPECT_FALSE(Sdk().IsNetworkConnected());
    EXPECT_EQ(layer->CallCount("isNetworkConnected"), 2) << "nothing is cached";
}

TEST_F(SorvoSdkTest, ANativeCallThatFailsGivesTheFixedAnswerAndIsLoggedByMethodName) {
    InitWithScriptedLayer();
    layer->Throw("isNetworkConnected");
    layer->Fail("getConfig", "NoSuchMethodError");
    layer->Answer("hasGDPR", native::Text("not a bool"));
    EXPECT_TRUE(Sdk().IsNetworkConnected());
    EXPECT_EQ(Sdk().GetConfig(8), "0");
    EXPECT_TRUE(Sdk().HasGDPR()) << "an answer of the wrong kind";
    Sdk().Pay(3);  // an operation after the failures still goes out
    EXPECT_EQ(layer->CallCount("pay"), 1);
    EXPECT_TRUE(log.Contains("isNetworkConnected"));
    EXPECT_TRUE(log.Contains("NoSuchMethodError"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

TEST_F(SorvoSdkTest, InitCreatesTheListenerFirstThenCallsOnCreateWithTheActivity) {
    Sdk().Init();
    ASSERT_TRUE(Sdk().HasNativeLayer());
    ASSERT_NE(world.FindObjectOfType<SorvoSdkListener>(), nullptr);
    EXPECT_TRUE(world.FindObjectOfType<SorvoSdkListener>()->enabled());
    // The listener's OnStart came before the entry class was bound, so it sent nothing.
    EXPECT_EQ(layer->MethodNames(), std::vector<std::string>{"onCreate"});
    ASSERT_EQ(layer->Calls()[0].args.size(), 1u);
    EXPECT_EQ(native::KindOf(layer->Calls()[0].args[0]), NativeKind::Object);
    ASSERT_NE(Sdk().lruCache, nullptr);
    EXPECT_EQ(Sdk().lruCache->maxCapacity, 20);
}

TEST_F(SorvoSdkTest, ASecondInitChangesNothing) {
    Sdk().Init();
    SorvoSdk::FileLRUCache* cache = Sdk().lruCache.get();
    Sdk().Init();
    EXPECT_EQ(layer->CallCount("onCreate"), 1);
    EXPECT_EQ(Sdk().lruCache.get(), cache);
}

struct InitFailureCase {
    const char* name;
    bool entryClass;
    bool activity;
    bool onCreateFails;
};

class SorvoSdkInitFailureTest : public nativetest::NativeTest,
                                public ::testing::WithParamInterface<InitFailureCase> {};

TEST_P(SorvoSdkInitFailureTest, LogsOnceAndRunsWithoutTheNativeLayerButWithACache) {
    layer->SetHasEntryClass(GetParam().entryClass);
    layer->SetHasActivity(GetParam().activity);
    if (GetParam().onCreateFails) layer->Throw("onCreate");
    Sdk().Init();
    EXPECT_FALSE(Sdk().HasNativeLayer());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("SorvoSdk Init Error:::\n"));
    ASSERT_NE(Sdk().lruCache, nullptr);
    EXPECT_EQ(Sdk().lruCache->maxCapacity, 20);
    layer->ClearCalls();
    Sdk().Pay(1);
    EXPECT_TRUE(layer->Calls().empty()) << "nothing reaches the native layer afterwards";
}

INSTANTIATE_TEST_SUITE_P(Cases, SorvoSdkInitFailureTest,
                         ::testing::Values(InitFailureCase{"no_entry_class", false, true, false},
                                           InitFailureCase{"no_activity", true, false, false},
                                           InitFailureCase{"on_create_throws", true, true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SorvoSdkTest, RemovedAdsBlockInterstitialsAndBannersButNotRewardedVideos) {
    InitWithScriptedLayer();
    Sdk().EnableRemoveAd(true);
    Sdk().ShowAd("home");
    Sdk().ShowBanner(3);
    EXPECT_TRUE(layer->Calls().empty());
    EXPECT_EQ(Sdk().BACK_HOME_AD_TIME, 0.0) << "a blocked ShowAd does not stamp";
    EXPECT_FALSE(Sdk().IsShowBanner);
    Sdk().ShowRewardAd(5);
    EXPECT_EQ(layer->MethodNames(), std::vector<std::string>{"showRewardAd"});
    EXPECT_GT(Sdk().BACK_HOME_AD_TIME, 0.0);
}

TEST_F(SorvoSdkTest, ABannerIsRequestedOnceUntilItIsClosed) {
    InitWithScriptedLayer();
    Sdk().ShowBanner(3);
    Sdk().ShowBanner("t", 4);
    Sdk().ShowBanner("t", 4, 1);
    EXPECT_EQ(layer->CallCount("showBanner"), 1);
    Sdk().CloseBanner();
    EXPECT_FALSE(Sdk().IsShowBanner);
    Sdk().ShowBanner(3);
    EXPECT_EQ(layer->CallCount("showBanner"), 2);
}

TEST_F(SorvoSdkTest, WithoutANativeLayerTheBannerFlagStillFollowsTheRequests) {
    Sdk().ShowBanner(3);
    EXPECT_TRUE(Sdk().IsShowBanner);
    Sdk().CloseBanner();
    EXPECT_FALSE(Sdk().IsShowBanner);
}

TEST_F(SorvoSdkTest, EncodeParamsMakesTheNativeAnswerUrlSafe) {
    InitWithScriptedLayer();
    layer->Answer("encodeParams", native::Text("ab+c/d=="));
    EXPECT_EQ(Sdk().EncodeParams("{\"cmd\":1}"), "ab-c_d");
}

struct TextCase {
    const char* input;
    const char* expected;
};

class UrlEncodeTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(UrlEncodeTest, MapsBase64ToTheUrlSafeAlphabet) {
    EXPECT_EQ(SorvoSdk::UrlEncode(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, UrlEncodeTest,
                         ::testing::Values(TextCase{"ab+c/d==", "ab-c_d"}, TextCase{"", ""},
                                           TextCase{"plain", "plain"}, TextCase{"++//==", "--__"}),
                         [](const auto& p) {
                             return testsupport::CaseName(p.index, p.param.input);
                         });

class Md5Test : public ::testing::TestWithParam<TextCase> {};

TEST_P(Md5Test, GivesThirtyTwoLowerCaseHexDigits) {
    EXPECT_EQ(SorvoSdk::CalculateMD5Hash(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rfc1321, Md5Test,
    ::testing::Values(TextCase{"", "d41d8cd98f00b204e9800998ecf8427e"},
                      TextCase{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                      TextCase{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                      TextCase{"http://example.org/a.png", "c0ee83578976cbd96fa02aebea342bd3"}),
    [](const auto& p) { return testsupport::CaseName(p.index, p.param.input); });

TEST_F(SorvoSdkTest, CurrentTimeInMillisIsTheLocalClockWithoutZoneConversion) {
    wall.SetOffset(std::chrono::hours(8));
    EXPECT_DOUBLE_EQ(SorvoSdk::GetCurrentTimeInMills(),
                     (nativetest::kStartUnixSeconds + 8 * 3600) * 1000.0);
    AdvanceWallMs(1);
    wall.Set(wall.UtcNow() + std::chrono::microseconds(500));
    EXPECT_DOUBLE_EQ(SorvoSdk::GetCurrentTimeInMills(),
                     (nativetest::kStartUnixSeconds + 8 * 3600) * 1000.0 + 1.5)
        << "fractions of a millisecond are kept";
}

struct PictureCase {
    const char* name;
    const char* me;
    const char* expected;
};

class PictureUrlTest : public nativetest::NativeTest,
                       public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureUrlTest, ReadsThePictureMemberOfTheUser) {
    InitWithScriptedLayer();
    layer->Answer("me", native::Text(GetParam().me));
    EXPECT_EQ(Sdk().GetMePictureURL(), GetParam().expected);
    EXPECT_FALSE(log.Contains("secret")) << "the user's data never reaches the log";
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureUrlTest,
                         ::testing::Values(PictureCase{"empty", "", ""},
                                           PictureCase{"two_characters", "{}", ""},
                                           PictureCase{"picture",
                                                       "{\"id\":1,\"picture\":\"http://p/1.png\"}",
                                                       "http://p/1.png"},
                                           PictureCase{"no_picture", "{\"name\":\"secret\"}", ""},
                                           PictureCase{"picture_not_text", "{\"picture\":5}", "5"},
                                           PictureCase{"not_json", "name=secret;x", ""},
                                           PictureCase{"not_an_object", "[\"secret\",1]", ""}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- a frequent event

// A native entry class that answers every call with its kind's empty value and keeps only the
// last trackEvent's texts, in room made up front, so that it allocates nothing itself.
class QuietEntryClass : public native::NativeClass,
                        public native::NativeLayer,
                        public std::enable_shared_from_this<QuietEntryClass> {
public:
    QuietEntryClass() {
        category.reserve(64);
        data.reserve(64);
    }
    native::NativeResult CallStatic(std::string_view method, const native::NativeArgs& args,
                                    NativeKind kind) override {
        if (method == "trackEvent" && args.size() == 2) {
            ++events;
            const auto& first = std::get<std::optional<std::string>>(args[0]);
            const auto& second = std::get<std::optional<std::string>>(args[1]);
            category.assign(first ? std::string_view(*first) : "null");
            data.assign(second ? std::string_view(*second) : "null");
        }
        native::NativeValue value;
        switch (kind) {
            case NativeKind::Text: value = std::optional<std::string>(); break;
            case NativeKind::Int: value = int32_t{0}; break;
            case NativeKind::Long: value = int64_t{0}; break;
            case NativeKind::Bool: value = false; break;
            case NativeKind::Float: value = 0.0f; break;
            case NativeKind::Double: value = 0.0; break;
            case NativeKind::Object: value = native::NativeObject{7}; break;
            case NativeKind::Void: break;
        }
        return native::NativeResult::Ok(std::move(value));
    }
    native::NativeResult GetStatic(std::string_view, NativeKind) override {
        return native::NativeResult::Ok(native::NativeObject{7});
    }
    std::shared_ptr<native::NativeClass> FindClass(std::string_view) override {
        return shared_from_this();
    }
    int events = 0;
    std::string category, data;
};

TEST_F(SorvoSdkTest, ARepeatedTrackEventSendsItsOwnTextsAndAllocatesNothing) {
    auto quiet = std::make_shared<QuietEntryClass>();
    native::SetNativeLayer(quiet);
    Sdk().Init();
    ASSERT_TRUE(Sdk().HasNativeLayer());
    Sdk().TrackEvent("earn_virtual_currency", "virtual_currency_name,coin,value,100");
    EXPECT_EQ(quiet->data, "virtual_currency_name,coin,value,100");
    const long long before = bench::allocations.load();
    Sdk().TrackEvent("earn_virtual_currency", "virtual_currency_name,gem,value,1");
    const bool secondSent = quiet->category == "earn_virtual_currency" &&
                            quiet->data == "virtual_currency_name,gem,value,1";
    Sdk().TrackEvent("Spend_virtual_currency", "item_name,,value,5");
    const long long made = bench::allocations.load() - before;
    EXPECT_TRUE(secondSent);
    EXPECT_EQ(quiet->category, "Spend_virtual_currency");
    EXPECT_EQ(quiet->data, "item_name,,value,5");
    EXPECT_EQ(quiet->events, 3);
#if GAME_COUNTS_ALLOCATIONS
    EXPECT_EQ(made, 0) << "the texts reuse the kept arguments' room";
#else
    (void)made;
#endif
}

}  // namespace
