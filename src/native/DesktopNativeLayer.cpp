#include "native/DesktopNativeLayer.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "native/Base64.h"
#include "native/DesktopSocial.h"
#include "native/NativeMessages.h"
#include "native/SorvoEditorAd.h"

namespace native {

namespace {

constexpr std::string_view kListener = "SorvoSdkListener";
constexpr double kDefaultDelaySeconds = 0.5;

double Delay() {
    double d = engine::Settings::GetDouble("desktopCallbackDelaySeconds", kDefaultDelaySeconds);
    return d >= 0 ? d : kDefaultDelaySeconds;
}

void PostLater(std::string method, std::string text) {
    NativeMessages::PostAfter(Delay(), std::string(kListener), std::move(method), std::move(text));
}

// The callback a payment gets on the desktop; empty: purchases are off.
std::string PurchaseCallback() {
    std::string result = engine::Settings::GetString("desktopPurchaseResult");
    if (result == "success") return "onPaymentSuccess";
    if (result == "fail") return "onPaymentFail";
    if (result == "cancel") return "onPaymentCanceled";
    return "";
}

// The payment data of a billing item priced by `desktopPaymentPrices` ("id:amount,..."), in
// the form the phone's layer answers; none for an item without a price there.
std::optional<std::string> PaymentData(int billingId) {
    const std::string prices = engine::Settings::GetString("desktopPaymentPrices");
    const std::string wanted = std::to_string(billingId) + ":";
    size_t at = 0;
    while (at < prices.size()) {
        size_t end = prices.find(',', at);
        if (end == std::string::npos) end = prices.size();
        const std::string entry = prices.substr(at, end - at);
        if (entry.starts_with(wanted)) {
            const std::string amount = entry.substr(wanted.size());
            char* stop = nullptr;
            const double value = std::strtod(amount.c_str(), &stop);
            if (amount.empty() || stop == nullptr || *stop != '\0' || value < 0) {
                static bool warned = false;
                if (!std::exchange(warned, true))
                    engine::Debug::LogError("desktop stand-in: bad price \"" + entry +
                                        "\" in desktopPaymentPrices; the item has none");
                return std::nullopt;
            }
            return "{\"currency\":\"¥\",\"price_amount\":" + amount + "}";
        }
        at = end + 1;
    }
    return std::nullopt;
}

bool RewardedVideos() {
    return engine::Settings::GetBool("desktopRewardedVideo", false);
}

// The remote configuration's answer for `key` from the setting "desktopRemoteConfig"
// ("key=value;key=value"); a key it does not name answers empty (the game's default).
std::string RemoteConfigValue(std::string_view key) {
    const std::string all = engine::Settings::GetString("desktopRemoteConfig");
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find(';', start);
        if (end == std::string::npos) end = all.size();
        const std::string_view entry(all.data() + start, end - start);
        const size_t eq = entry.find('=');
        if (eq != std::string_view::npos && entry.substr(0, eq) == key)
            return std::string(entry.substr(eq + 1));
        start = end + 1;
    }
    return {};
}

std::string TextArg(const NativeArgs& args, size_t i) {
    if (i >= args.size()) return "";
    const auto* t = std::get_if<std::optional<std::string>>(&args[i]);
    return t != nullptr && t->has_value() ? **t : "";
}

int IntArg(const NativeArgs& args, size_t i) {
    if (i >= args.size()) return -1;
    const auto* v = std::get_if<int32_t>(&args[i]);
    return v != nullptr ? *v : -1;
}

// The placeholder ads, once the bridge is initialised; nullptr while they are switched off.
SorvoEditorAd* Placeholders() {
    return SorvoEditorAd::initialized ? SorvoEditorAd::Instance() : nullptr;
}

bool& ExitFlag() {
    static bool requested = false;
    return requested;
}

class DesktopEntryClass final : public NativeClass {
public:
    NativeResult CallStatic(std::string_view method, const NativeArgs& args,
                            NativeKind kind) override {
        if (std::optional<NativeResult> social = DesktopSocial::Answer(method, args, kind))
            return std::move(*social);
        if (method == "onQuit") {
            ExitFlag() = true;
        } else if (method == "onCreate") {
            if (!PurchaseCallback().empty()) PostLater("onPaymentSystemValid", "");
        } else if (method == "hasRewardAd" && kind == NativeKind::Bool) {
            return NativeResult::Ok(RewardedVideos());
        } else if (method == "getRemoteConfigString" && kind == NativeKind::Text) {
            return NativeResult::Ok(std::optional<std::string>(RemoteConfigValue(TextArg(args, 0))));
        } else if (method == "showRewardAd") {
            if (RewardedVideos()) ShowRewardedVideo(args);
        } else if (method == "isPaymentValid" && kind == NativeKind::Bool) {
            return NativeResult::Ok(!PurchaseCallback().empty());
        } else if (method == "showFullAd") {
            if (SorvoEditorAd* ads = Placeholders()) ads->ShowInterstitial(TextArg(args, 0));
        } else if (method == "showBanner") {
            // (pos), (tag, pos) or (tag, pos, animate)
            if (SorvoEditorAd* ads = Placeholders())
                ads->ShowBanner(IntArg(args, args.size() == 1 ? 0 : 1));
        } else if (method == "closeBanner") {
            if (SorvoEditorAd* ads = Placeholders()) ads->CloseBanner();
        } else if (method == "toast") {
            if (SorvoEditorAd* ads = Placeholders()) ads->ShowToast(TextArg(args, 0));
        } else if (method == "encodeParams" && kind == NativeKind::Text) {
            // The desktop has no native cipher: the back end's envelope is standard Base64 of
            // the UTF-8 text; a phone's layer puts its own encoding in its place.
            return NativeResult::Ok(std::optional<std::string>(Base64Encode(TextArg(args, 0))));
        } else if (method == "rate") {
            engine::Debug::Log("desktop stand-in: the store's rating page opened");
        } else if (method == "realNameIdentity" && kind == NativeKind::Text) {
            // The identity verification's answer: the setting `desktopRealNameIdentity`.
            return NativeResult::Ok(std::optional<std::string>(
                engine::Settings::GetString("desktopRealNameIdentity")));
        } else if (method == "getPaymentData" && kind == NativeKind::Text) {
            // Prices of billing items: the setting `desktopPaymentPrices` ("id:amount,...").
            if (std::optional<std::string> data = PaymentData(IntArg(args, 0)))
                return NativeResult::Ok(std::move(data));
        } else if (method == "pay") {
            std::string callback = PurchaseCallback();
            if (!callback.empty()) {
                engine::Debug::Log("desktop stand-in: payment answered with " + callback);
                PostLater(callback, std::to_string(IntArg(args, 0)));
            }
        }
        return NativeResult::Ok(NoNativeAnswer(method, args.size(), kind));
    }

    NativeResult GetStatic(std::string_view field, NativeKind kind) override {
        return NativeResult::Fail("the entry class has no static field " + std::string(field) +
                                  " of kind " + std::string(engine::EnumName(kind)));
    }

private:
    // (rewardId) or (tag, rewardId): the video starts, ends watched, and closes.
    static void ShowRewardedVideo(const NativeArgs& args) {
        bool tagged = args.size() >= 2;
        std::string tag = tagged ? TextArg(args, 0) : "";
        int rewardId = IntArg(args, tagged ? 1 : 0);
        engine::Debug::Log("desktop stand-in: rewarded video watched");
        PostLater("onAdShow", "2|" + (tagged ? tag : "Default"));
        PostLater("onReceiveReward",
                  "0|" + std::to_string(rewardId) + (tagged ? "|" + tag : std::string()));
        PostLater("onVideoAdClosed", tagged ? tag : "");
    }
};

class DesktopPlayerClass final : public NativeClass {
public:
    NativeResult CallStatic(std::string_view method, const NativeArgs& /*args*/,
                            NativeKind /*kind*/) override {
        return NativeResult::Fail("the player class has no method " + std::string(method));
    }
    NativeResult GetStatic(std::string_view field, NativeKind kind) override {
        if (field == "currentActivity" && kind == NativeKind::Object)
            return NativeResult::Ok(NativeObject{1});
        return NativeResult::Fail("the player class has no static field " + std::string(field));
    }
};

}  // namespace

std::shared_ptr<NativeClass> DesktopNativeLayer::FindClass(std::string_view qualifiedName) {
    if (qualifiedName == EntryClassName()) return std::make_shared<DesktopEntryClass>();
    if (qualifiedName == PlayerClassName()) return std::make_shared<DesktopPlayerClass>();
    return nullptr;
}

NativeValue NoNativeAnswer(std::string_view method, size_t argumentCount, NativeKind kind) {
    switch (kind) {
        case NativeKind::Bool:
            return method == "isNetworkConnected" || method == "hasGDPR";
        case NativeKind::Int:
            return int32_t{0};
        case NativeKind::Long:
            return int64_t{0};
        case NativeKind::Float:
            return 0.0f;
        case NativeKind::Double:
            return 0.0;
        case NativeKind::Text:
            if (method == "getExtraData") return std::optional<std::string>();
            if (method == "getPaymentData" || method == "getPaymentDatas")
                return std::optional<std::string>("{}");
            if (method == "getConfig" && argumentCount == 1) return std::optional<std::string>("0");
            return std::optional<std::string>("");
        case NativeKind::Object:
            return NativeObject{};
        case NativeKind::Void:
            break;
    }
    return std::monostate{};
}

bool ExitRequested() {
    return ExitFlag();
}

void ClearExitRequest() {
    ExitFlag() = false;
}

}  // namespace native
