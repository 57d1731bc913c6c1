// The native layer on the desktop, where the phone's services do not exist. It answers every
// query as if there were no native layer (booleans false except the network and consent
// queries, "0" for GetConfig, "{}" for payment data, no text for the extra data, other texts
// empty, numbers 0) and sends nothing anywhere, except for two settings that let a desktop
// player get through the flows that need a phone:
//
//   "desktopRewardedVideo" (bool): a rewarded video is always ready; showing one posts, a moment
//       later, the texts a phone posts for a video watched to the end.
//   "desktopPurchaseResult" ("success", "fail" or "cancel"; anything else: off): the payment
//       system reports itself valid at start-up, and a payment posts that result a moment later.
//   "desktopCallbackDelaySeconds" (number): the moment, in real seconds.
//
// Social login and push delivery: DesktopSocial (settings "desktopSocialIdentity" and
// "desktopPushUrl").
//
// Banners, interstitials and toasts show as placeholders (SorvoEditorAd) while the setting
// "desktopPlaceholderAds" is on.
//
// The entry class and the player class are found under the names of the settings the bridge
// binds ("nativeEntryClass", "nativePlayerClass").
#pragma once

#include "native/NativeLayer.h"

namespace native {

class DesktopNativeLayer final : public NativeLayer {
public:
    std::shared_ptr<NativeClass> FindClass(std::string_view qualifiedName) override;
};

// The back key's exit request ("onQuit") as the desktop stand-in keeps it: the host polls it
// once per frame and ends the program cleanly (the profile saved first).
bool ExitRequested();
void ClearExitRequest();

// The answer a query gets when there is no native layer, by method and result kind.
NativeValue NoNativeAnswer(std::string_view method, size_t argumentCount, NativeKind kind);

}  // namespace native
