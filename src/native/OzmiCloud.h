// The game's own analytics sender and feedback sender, and an older client of a ranking
// service. Statistics posts one analytics event as a form to the analytics base address
// (setting "analyticsBaseUrl") + "/api/Dot/OnEventVer"; AddResponse posts the player's written
// feedback to the same base + "/api/Response/addResponse". Both ride on OzmiHttpHelper; an event
// sent while offline is lost.
//
// The old ranking client (RegisterUser ... RequestIpAddress) is reached only from the weekly
// ranking screen, which no flow opens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Enum.h"
#include "engine/Http.h"
#include "engine/Routine.h"
#include "native/FormRequest.h"
#include "native/Singleton.h"

// Instance() and ResetInstance() (which drops the sender so that the next Instance() reads the
// settings again) come from native::Singleton.
class OzmiCloud : public native::Singleton<OzmiCloud> {
public:
// clang-format off
#define OZMI_CLOUD_REQUEST_COMMAND(X) \
    X(Statistics, 0) \
    X(Register, 1) \
    X(UpdateUserInfo, 2) \
    X(PushScore, 3) \
    X(PullList, 4) \
    X(GetUserName, 5) \
    X(GetServerTime, 6) \
    X(UpdateUserName, 7) \
    X(None, 8) \
    X(addResponse, 9)
    // clang-format on
    ENGINE_NESTED_ENUM(RequestCommand, OZMI_CLOUD_REQUEST_COMMAND)

    OzmiCloud();

    // Sends one analytics event with the fields appid, uid, the first non-empty of event1,
    // event2 and event3, version (the native version code, asked once and kept) and num_count
    // (`number`), in that order. `version` and `listener` are not used; the reply is dropped.
    // The body is built in a buffer kept for the next event: a run's events allocate nothing
    // here.
    void Statistics(std::string_view event1, std::string_view event2, std::string_view event3,
                    int version, int number, const native::ReplyCallback& listener = {});
    // Sends feedback: appid, uid, nickname, version, email (always one space), response. The
    // listener gets the reply text, or nothing when the transfer failed. `Email` is not used.
    void AddResponse(std::string_view Email, std::string_view Response, std::string_view playName,
                     native::ReplyCallback listener);

    // The native application id (GetConfig(1), asked once and kept); the setting
    // "analyticsFallbackAppId" when that is empty.
    std::string GetAppid();
    // The stored device id; when it is missing or the placeholder, the device's identifier or,
    // without one, an id made from the clock, which is then stored. Found once, then kept.
    const std::string& GetUid();
    // The text made valid UTF-8 (each invalid sequence becomes U+FFFD); valid text unchanged.
    static std::string get_uft8(std::string_view unicodeString);
    // The same, appended to `out`.
    static void AppendValidUtf8(std::string& out, std::string_view text);
    // addResponseUrl or trackEventUrl; nothing (logged) for any other command.
    std::optional<std::string> GetUrl_New(RequestCommand command);

    // ---- the old ranking client ----
    void RegisterUser(std::string_view name, native::ReplyCallback listener);
    // Sends nothing and answers nothing at once when the text is empty or lacks "nick".
    void UpdateUserInfo(std::string_view infoStr, native::ReplyCallback listener);
    void SubmitScore(std::string_view rankTag, int score, std::string_view infoJsonStr,
                     native::ReplyCallback listener, std::string_view month = "",
                     std::string_view week = "", std::string_view day = "");
    // An empty reply reaches the listener as nothing.
    void RequestLeaderBoardsData(std::string_view rankTag, int startIdx, int endIdx,
                                 native::ReplyCallback listener, std::string_view month = "",
                                 std::string_view week = "", std::string_view day = "");
    void RequestCloudName(native::ReplyCallback listener);
    void RequestServerSecTime(native::ReplyCallback listener);
    void SubmitName(std::string_view name, native::ReplyCallback listener);
    // Plain gets of public lookup services (settings "countryLookupUrl", with the address
    // appended, and "ipAddressLookupUrl"); the listener gets the reply on success and is not
    // called on failure (logged).
    engine::Routine RequestCountryCode(std::string ipStr, native::ReplyCallback listener);
    engine::Routine RequestIpAddress(native::ReplyCallback listener);
    // The ranking service's base (GetConfig(2) when it is an http(s) address, else
    // LeaderBoardUrl) followed by the command's path.
    std::string GetUrl(RequestCommand command);

    std::string trackEventUrl;
    std::string addResponseUrl;
    std::string LeaderBoardUrl;  // setting "leaderBoardBaseUrl"

private:
    // What the native layer answers for the app id and the version code: fixed for the
    // process, so asked once a native layer is bound and kept.
    struct KeptConfig {
        std::string value;
        bool kept = false;
    };
    const std::string& NativeConfig(KeptConfig& config, int configId);
    const std::string& NativeAppId();
    const std::string& VersionCode();
    // GetAppid without a copy.
    const std::string& AppId();

    KeptConfig nativeAppId_;
    KeptConfig versionCode_;
    std::string fallbackAppId_;
    std::string uid_;        // empty until found
    std::string eventBody_;  // the last event's body, its room kept for the next
    std::string eventText_;  // one value made valid UTF-8

    struct Params {
        std::string_view tag{}, info{}, month{}, week{}, day{}, name{};
        int score = 0, start = 0, end = 0;
    };
    engine::HttpForm GetUrlDic(RequestCommand command, const Params& p);
    // Posts GetUrlDic(command, p) to GetUrl(command).
    void Send(RequestCommand command, const Params& p, native::ReplyCallback listener);
};
