/*
 * Answers native calls by method name from settings and one logged-in flag. Answer is the way in:
 * login state, identity and friend queries are settled on the spot, while the two push methods
 * hand a request to the HTTP helper and return without waiting for its reply. The reply to
 * checkPushes is later turned into listener messages. The identity is parsed afresh at each use,
 * so a changed setting counts from the next call, while the flag lasts until logout or Reset.
 */
#include "native/DesktopSocial.h"

#include <utility>

#include "engine/Http.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "native/NativeMessages.h"
#include "native/QuelmHttpHelper.h"

namespace native::DesktopSocial {

namespace {

// Returns a reference, so callers both read and assign the one flag.
bool& LoggedIn() {
    static bool in = false;
    return in;
}

// The identity of the setting, or none (bad text logged once).
std::optional<engine::Json> Identity() {
    const std::string text = engine::Settings::GetString("desktopSocialIdentity");
    if (text.empty()) return std::nullopt;
    // With exceptions off, bad text gives a discarded value instead of a throw. The tests below
    // depend on their order: contains before the lookup, and the string check before get, which
    // throws on another type. {"id": 7} is refused, {"id": "7"} accepted.
    engine::Json id = engine::Json::parse(text, nullptr, false);
    if (id.is_discarded() || !id.is_object() || !id.contains("id") || !id["id"].is_string() ||
        id["id"].get<std::string>().empty()) {
        static bool warned = false;
        if (!std::exchange(warned, true))
            engine::Debug::LogError(
                "desktop stand-in: desktopSocialIdentity is no object with a text \"id\"; no "
                "social login on this desktop");
        return std::nullopt;
    }
    return id;
}

std::string Relay() {
    std::string url = engine::Settings::GetString("desktopPushUrl");
    if (url.empty()) {
        const std::string service = engine::Settings::GetString("backendServiceUrl");
        if (service.empty()) return "";
        url = service + "/push";
    }
    return url;
}

// A missing index, a value of another kind and an absent text all come back as "", so callers need
// only one test.
std::string TextArg(const NativeArgs& args, size_t i) {
    if (i >= args.size()) return "";
    const auto* t = std::get_if<std::optional<std::string>>(&args[i]);
    return t != nullptr && t->has_value() ? **t : "";
}

NativeResult TextResult(std::string text) {
    return NativeResult::Ok(std::optional<std::string>(std::move(text)));
}

// Without a host, done runs with no reply before Send returns, so callers must cope with both an
// immediate and a later callback.
void Send(std::string url, engine::HttpForm form, ReplyCallback done) {
    QuelmHttpHelper* host = QuelmHttpHelper::Instance();
    if (host == nullptr || url.empty()) {
        if (done) done(std::nullopt);
        return;
    }
    host->MakeRequest(std::move(url), std::move(done), std::move(form));
}

// (key, title, content, pushTime, localTimeZone, fbIds, uuids, topics, badge, sound, soundName,
// userInfo): the user info goes to every listed social id.
void PushMessage(const NativeArgs& args) {
    const std::string to = TextArg(args, 5);
    const std::string data = TextArg(args, 11);
    // No listed ids means no request; an empty user info is still sent.
    if (to.empty()) return;
    engine::HttpForm form;
    form.Add("to", to);
    form.Add("data", data);
    Send(Relay() + "/send", std::move(form), [](const std::optional<std::string>& reply) {
        if (!reply) engine::Debug::LogWarning("desktop stand-in: the push relay took no message");
    });
}

void CheckPushes() {
    std::optional<engine::Json> me = Identity();
    if (!me || !LoggedIn()) return;
    engine::HttpForm form;
    form.Add("to", (*me)["id"].get<std::string>());
    Send(Relay() + "/take", std::move(form), [](const std::optional<std::string>& reply) {
        if (!reply) return;
        engine::Json list = engine::Json::parse(*reply, nullptr, false);
        if (list.is_discarded() || !list.is_array()) {
            static bool warned = false;
            if (!std::exchange(warned, true))
                engine::Debug::LogWarning("desktop stand-in: the push relay's answer is no list");
            return;
        }
        // Posts in list order and skips elements that are not texts: ["a", 3, "b"] posts "a", then
        // "b".
        for (const engine::Json& m : list)
            if (m.is_string())
                NativeMessages::Post("SorvoSdkListener", "onReceiveNotificationData",
                                     m.get<std::string>());
    });
}

}  // namespace

// An empty optional means the call is not handled here, which differs from Ok with an empty text.
// Queries also match on kind, so "isLogin" asked for as a text falls through to the end.
std::optional<NativeResult> Answer(std::string_view method, const NativeArgs& args,
                                   NativeKind kind) {
    if (method == "login") {
        if (!Identity()) return std::nullopt;
        LoggedIn() = true;
        engine::Debug::Log("desktop stand-in: logged in with the desktop's social identity");
        return NativeResult::Ok();
    }
    if (method == "logout") {
        LoggedIn() = false;
        return NativeResult::Ok();
    }
    // Both halves count: clearing the identity setting makes this false even while the flag is
    // still true.
    if (method == "isLogin" && kind == NativeKind::Bool)
        return NativeResult::Ok(LoggedIn() && Identity().has_value());
    if (method == "me" && kind == NativeKind::Text) {
        std::optional<engine::Json> me = LoggedIn() ? Identity() : std::nullopt;
        if (!me) return TextResult("");
        // Works on a parsed copy, so "friends" can still read the list; erasing a key that is not
        // there does nothing.
        me->erase("friends");
        return TextResult(me->dump());
    }
    if (method == "friends" && kind == NativeKind::Text) {
        std::optional<engine::Json> me = LoggedIn() ? Identity() : std::nullopt;
        if (!me || !me->contains("friends") || !(*me)["friends"].is_array()) return TextResult("");
        return TextResult((*me)["friends"].dump());
    }
    if (method == "pushMessage") {
        PushMessage(args);
        // Ok says only that the call was handled; delivery is not known yet.
        return NativeResult::Ok();
    }
    // The friend gift's remote configuration ("-1,100": off; "0,N": N coins a gift), as the
    // setting "desktopFriendRewardsCoins" gives it; unset: the phone's default answer.
    if (method == "getRemoteConfigString" && kind == NativeKind::Text &&
        TextArg(args, 0) == "FriendRewards_Coins") {
        const std::string value = engine::Settings::GetString("desktopFriendRewardsCoins");
        if (value.empty()) return std::nullopt;
        return TextResult(value);
    }
    if (method == "checkPushes") {
        CheckPushes();
        return NativeResult::Ok();
    }
    return std::nullopt;
}

void Reset() {
    LoggedIn() = false;
}

}  // namespace native::DesktopSocial
