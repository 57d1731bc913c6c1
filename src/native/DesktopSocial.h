// The desktop's stand-in for the phone's social login and push delivery.
//
// Social login: the setting "desktopSocialIdentity" holds the identity a login on the desktop
// answers, a JSON object {"id": ..., "name": ..., "picture": ..., "friends": [{"id": ...,
// "name": ...}, ...]}. While it is set, "login" logs in (and posts the login event a phone posts),
// "isLogin" tells the state, "me" answers the identity without "friends" and "friends" the friend
// list; "logout" logs out. Without it (or with text that is no such object, logged once) a login
// on the desktop does nothing, as before.
//
// Push delivery: "pushMessage" posts the message's user info to the push relay
// "<relay>/send" (form "to" = the listed social ids, "data" = the user info) and "checkPushes"
// asks "<relay>/take" (form "to" = the own social id) for the messages kept for the player,
// handing each to the listener as "onReceiveNotificationData", exactly as a phone's push. The
// relay is the setting "desktopPushUrl", else the back end's service address followed by "/push".
//
// The friend gift's remote value "FriendRewards_Coins" is the setting "desktopFriendRewardsCoins"
// when set (a phone reads it from its remote configuration).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "native/NativeLayer.h"

namespace native::DesktopSocial {

// The answer of the stand-in for `method`; none for a method it does not handle.
std::optional<NativeResult> Answer(std::string_view method, const NativeArgs& args,
                                   NativeKind kind);
// Logged out again (a new process's state).
void Reset();

}  // namespace native::DesktopSocial
