// The desktop's placeholder ads. Where a phone's ad network shows a banner, an interstitial or a
// short text notice (toast), the desktop stand-in of the native layer (DesktopNativeLayer)
// shows a plain placeholder of the same size and place on a canvas of its own, above the game's
// UI, so a desktop player sees where an ad would be:
//  - a banner: a light bar with "AD" at one of the nine banner positions, until it is closed;
//  - an interstitial: a dark full-screen panel with a "Close" button; it posts the callbacks a
//    phone posts, "onAdShow" (interstitial, tag) when it opens and "onFullAdClosed" (tag) when
//    the player closes it;
//  - a toast: the message in a dark box near the bottom for two seconds of real time.
// It lives on a persistent object "SorvoEditorAd", made on first use, and only while the
// setting "desktopPlaceholderAds" is on (the default).
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

class SorvoEditorAd : public engine::Component {
public:
    static constexpr std::string_view kObjectName = "SorvoEditorAd";
    static constexpr float kToastSeconds = 2;

    // The placeholder object, made on first use; nullptr without a world or while the setting
    // "desktopPlaceholderAds" is off.
    static SorvoEditorAd* Instance();
    // Set by the bridge's Init: the desktop placeholders may be used.
    static inline bool initialized = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // pos: the bridge's banner positions, 1 left top ... 9 right middle (others: middle top).
    void ShowBanner(int pos);
    void CloseBanner();
    void ShowInterstitial(std::string tag);
    // Closes an open interstitial as its "Close" button does.
    void CloseInterstitial();
    void ShowToast(std::string message);

    bool bannerShown() const;
    int bannerPosition() const { return bannerPos_; }
    bool interstitialShown() const;
    bool toastShown() const;
    std::string toastText() const;

private:
    void Build();

    engine::Ref<engine::GameObject> banner_;
    engine::Ref<engine::GameObject> interstitial_;
    engine::Ref<engine::GameObject> toast_;
    engine::Ref<engine::Text> toastText_;
    std::string interstitialTag_;
    int bannerPos_ = 0;
    float toastLeft_ = 0;

    static engine::Ref<SorvoEditorAd> instance_;
};
