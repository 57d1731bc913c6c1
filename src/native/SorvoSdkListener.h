// The receiving half of the native bridge: the component on the object "SorvoSdkListener" to
// which the native layer posts its answers, each a method name with one text. Each of the 33
// callbacks turns its text into typed values and raises one of the static events below; the
// listener also forwards the application's lifecycle to SorvoSdk, and its object runs the
// download cache's routines.
//
// Texts: several values are joined by "|"; result codes use 0 for success; a missing tag reads
// "Default" and a missing id -1. A callback whose event has no subscriber does nothing. A value
// that must be a number and is not ends the callback with an error line and no event; the ad
// kind and the network status read a non-number as 0. Log lines name the callback, never the
// text, which may carry personal data.
//
// Subscribers remove their handler right before adding it (Event::AddKeyed does both).
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "native/NativeMessages.h"
#include "native/SorvoSdk.h"

class SorvoSdkListener : public engine::Component, public native::NativeMessageReceiver {
public:
    static constexpr std::string_view kObjectName = "SorvoSdkListener";
    static constexpr std::string_view kDefaultTag = "Default";

    // The listener: one found in the loaded scenes, else a new object "SorvoSdkListener" kept
    // across scene loads. nullptr when no world exists.
    static SorvoSdkListener* Instance();

    // ---- lifecycle: forwarded to the bridge ----
    void Awake() override;  // SorvoSdk::OnStart; native messages are delivered from now on
    void OnApplicationPause(bool paused) override;   // paused: OnPause
    void OnApplicationFocus(bool focused) override;  // focused: OnResume
    void OnApplicationQuit() override;               // OnStop, then OnDestroy

    bool ReceiveNativeMessage(std::string_view method, std::string_view text) override;

    // ---- payments ----
    void onPaymentSuccess(std::string_view text);
    void onPaymentFail(std::string_view text);
    void onPaymentCanceled(std::string_view text);
    void onPaymentSystemError(std::string_view text);
    void onPaymentSystemValid(std::string_view text);
    void onReceiveBillPrices(std::string_view text);
    // ---- social results ----
    void onReceiveLoginResult(std::string_view text);
    void onReceiveInviteResult(std::string_view text);
    void onReceiveLikeResult(std::string_view text);
    void onReceiveChallengeResult(std::string_view text);
    // ---- leaderboards, server results, cached downloads, push data ----
    void onSubmitSuccess(std::string_view text);
    void onSubmitFailure(std::string_view text);
    void onLoadSuccess(std::string_view text);
    void onLoadFailure(std::string_view text);
    void onServerResult(std::string_view text);
    void onCacheUrlResult(std::string_view text);
    void onReceiveServerExtra(std::string_view text);
    void onReceiveNotificationData(std::string_view text);
    // ---- ads ----
    void onReceiveReward(std::string_view text);
    void onFullAdClosed(std::string_view text);
    void onFullAdClicked(std::string_view text);
    void onVideoAdClosed(std::string_view text);
    void onBannerAdClicked(std::string_view text);
    void onCrossAdClicked(std::string_view text);
    void onAdShow(std::string_view text);
    void onAdClicked(std::string_view text);
    void onAdLoaded(std::string_view text);
    // ---- platform game services ----
    void onSilentLoginGoogle(std::string_view text);
    void onLoginGoogle(std::string_view text);
    void onLogoutGoogle(std::string_view text);
    void onUpdateLeaderBoard(std::string_view text);
    void onUpdateAchievement(std::string_view text);
    // ---- network ----
    void onNetworkStatusChanged(std::string_view text);

    // ---- the events ----
    static engine::Event<SorvoSdk::NetworkStatus> OnNetworkStatusChanged;
    static engine::Event<SorvoSdk::PaymentResult, int> OnPaymentEvent;
    static engine::Event<SorvoSdk::SnsEventType, int> OnSNSEvent;
    static engine::Event<bool, int, std::string> OnCacheUrlResult;  // success, tag, data
    // isSubmit, success, leaderBoardTag, data
    static engine::Event<bool, bool, std::string, std::string> OnLeaderBoardEvent;
    static engine::Event<int, bool, std::string> OnReceiveServerResult;  // resultId, success, data
    static engine::Event<std::string> OnReceivePaymentsPrice;
    static engine::Event<std::string> OnReceiveServerExtra;
    static engine::Event<std::string> OnReceiveNotificationData;
    // type, rewardId, tag, adType
    static engine::Event<SorvoSdk::AdEventType, int, std::string, int> OnAdEvent;
    static engine::Event<SorvoSdk::GoogleEventType> OnSilentLoginGoogleEvent;
    static engine::Event<SorvoSdk::GoogleEventType> OnLoginGoogleEvent;
    static engine::Event<SorvoSdk::GoogleEventType> OnLogoutGoogleEvent;
    static engine::Event<SorvoSdk::GoogleEventType, std::string> OnUpdateLeaderBoardEvent;
    static engine::Event<SorvoSdk::GoogleEventType, std::string> OnUpdateAchievementEvent;

    // Removes every subscriber of every event (tests).
    static void ClearEvents();

private:
    void TagOnlyAd(std::string_view text, SorvoSdk::AdEventType type, int adType);
    void AdKindResult(std::string_view text, const SorvoSdk::AdEventType (&table)[5]);
    void SocialResult(std::string_view callback, std::string_view text,
                      SorvoSdk::SnsEventType success, SorvoSdk::SnsEventType failure);
    void Payment(std::string_view callback, std::string_view text, SorvoSdk::PaymentResult result);

    static engine::Ref<SorvoSdkListener> instance_;
};
