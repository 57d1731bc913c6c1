// The native layer's callback texts as the listener reads them: the first byte picks one of the
// 33 callbacks, the rest is its text. Every event has a subscriber, so every text is parsed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/CoreComponents.h"
#include "engine/ComponentRegistry.h"
#include "engine/Files.h"
#include "engine/PrefStore.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "native/NativeComponents.h"
#include "native/NativeHooks.h"
#include "native/NativeLayer.h"
#include "native/NativeServices.h"
#include "native/ScriptedNativeLayer.h"
#include "native/SorvoSdkListener.h"

namespace {

// Sets up one listener over a scripted native layer, then delivers each input to it as a callback
// name from this table plus a free text. The listener, its subscriptions and the preference store
// last for the whole process, so state left by one callback can meet the next. The position in the
// table is what an input's first byte selects: 35 gives 35 % 33 = 2, `onPaymentCanceled`.
// Reordering the names therefore changes what saved inputs mean.
constexpr std::array<const char*, 33> kCallbacks = {
    "onPaymentSuccess",    "onPaymentFail",          "onPaymentCanceled",
    "onPaymentSystemError", "onPaymentSystemValid",  "onReceiveBillPrices",
    "onReceiveLoginResult", "onReceiveInviteResult", "onReceiveLikeResult",
    "onReceiveChallengeResult", "onSubmitSuccess",   "onSubmitFailure",
    "onLoadSuccess",       "onLoadFailure",          "onServerResult",
    "onCacheUrlResult",    "onReceiveServerExtra",   "onReceiveNotificationData",
    "onReceiveReward",     "onFullAdClosed",         "onFullAdClicked",
    "onVideoAdClosed",     "onBannerAdClicked",      "onCrossAdClicked",
    "onAdShow",            "onAdClicked",            "onAdLoaded",
    "onSilentLoginGoogle", "onLoginGoogle",          "onLogoutGoogle",
    "onUpdateLeaderBoard", "onUpdateAchievement",    "onNetworkStatusChanged"};

struct Process {
    Process() {
        fuzz::QuietProcess();
        engine::RegisterEngineComponents();
        core::RegisterCoreComponents();
        native::RegisterNativeComponents();
        engine::Files::SetPersistentDataPath(fuzz::TempFolder());
        store = std::make_unique<engine::PrefStore>(fuzz::TempFolder() / "prefs.sqlite");
        engine::PlayerPrefs::SetStore(store.get());
        native::ResetHooks();
        native::ResetNativeServices();
        native::SetNativeLayer(layer);
        listener = SorvoSdkListener::Instance();
        // Stops at startup with a clear cause, since every input later calls through this pointer
        // unchecked.
        if (listener == nullptr) abort();
        using L = SorvoSdkListener;
        // The handlers are empty, as being subscribed is all that matters. `auto...` accepts
        // whatever arguments an event passes, so one form fits all of them, and `this` serves as
        // the key for each.
        L::OnNetworkStatusChanged.AddKeyed(this, [](auto...) {});
        L::OnPaymentEvent.AddKeyed(this, [](auto...) {});
        L::OnSNSEvent.AddKeyed(this, [](auto...) {});
        L::OnCacheUrlResult.AddKeyed(this, [](auto...) {});
        L::OnLeaderBoardEvent.AddKeyed(this, [](auto...) {});
        L::OnReceiveServerResult.AddKeyed(this, [](auto...) {});
        L::OnReceivePaymentsPrice.AddKeyed(this, [](auto...) {});
        L::OnReceiveServerExtra.AddKeyed(this, [](auto...) {});
        L::OnReceiveNotificationData.AddKeyed(this, [](auto...) {});
        L::OnAdEvent.AddKeyed(this, [](auto...) {});
        L::OnSilentLoginGoogleEvent.AddKeyed(this, [](auto...) {});
        L::OnLoginGoogleEvent.AddKeyed(this, [](auto...) {});
        L::OnLogoutGoogleEvent.AddKeyed(this, [](auto...) {});
        L::OnUpdateLeaderBoardEvent.AddKeyed(this, [](auto...) {});
        L::OnUpdateAchievementEvent.AddKeyed(this, [](auto...) {});
    }
    // The store outlives the world, whose teardown saves into it.
    std::unique_ptr<engine::PrefStore> store;
    // Members are destroyed in reverse order of declaration, so moving this above `store` would
    // let the world's teardown save into a store already gone.
    engine::World world;
    // Built by its initialiser, before the constructor body runs, so it is ready when that body
    // installs it.
    std::shared_ptr<native::ScriptedNativeLayer> layer =
        std::make_shared<native::ScriptedNativeLayer>();
    // Not owned here: nothing in this struct deletes it.
    SorvoSdkListener* listener = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Process process;
    fuzz::Input in(data, size);
    // An empty input picks entry 0 and delivers an empty text.
    const char* callback = kCallbacks[in.Pick(kCallbacks.size())];
    const std::string text = in.Rest();
    // Every name comes from the table, so a false result is treated as a failure whatever the text
    // holds, malformed or empty. A name added to the table must be one the listener accepts, or
    // the first input that picks it traps.
    if (!process.listener->ReceiveNativeMessage(callback, text)) __builtin_trap();
    return 0;
}
