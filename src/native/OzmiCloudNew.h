// A second, newer client of the game's cloud service (ranking rows, player names, redeem codes,
// mail, notices, activities, server time, and two public lookups of the device's address and
// country). It is complete, but nothing in the game calls it yet.
//
// Each request posts one form to GetUrl(command) through OzmiHttpHelperNew, logs that the reply
// came (its size, never its content) and hands it to the listener, or nothing on failure.
#pragma once

#include <string>
#include <string_view>

#include "engine/Enum.h"
#include "engine/Http.h"
#include "engine/Routine.h"
#include "native/FormRequest.h"
#include "native/Singleton.h"

// Instance() and ResetInstance() come from native::Singleton.
class OzmiCloudNew : public native::Singleton<OzmiCloudNew> {
public:
// clang-format off
#define OZMI_CLOUD_NEW_REQUEST_COMMAND(X) \
    X(Register, 0) \
    X(PushScore, 1) \
    X(PullList, 2) \
    X(GetUserName, 3) \
    X(GetServerTime, 4) \
    X(UpdateUserName, 5) \
    X(VerifyCDKey, 6) \
    X(GetMail, 7) \
    X(GetMultiLangMail, 8) \
    X(DelMail, 9) \
    X(DelMultiLangMail, 10) \
    X(GetNotice, 11) \
    X(GetActivity, 12) \
    X(GetMultiLangActivity, 13)
    // clang-format on
    ENGINE_NESTED_ENUM(RequestCommand, OZMI_CLOUD_NEW_REQUEST_COMMAND)

    // What a command's form is built from.
    struct UrlParams {
        std::string tag{};
        int score = 0;
        std::string info{};
        int start = 0;
        int end = 0;
        std::string month{}, week{}, day{};
        std::string name{};
        std::string code{};
        int lanId = 0;
        std::string mailId{};
    };

    void RequestServerSecTime(native::ReplyCallback listener);
    void RequestCloudName(native::ReplyCallback listener);
    void RequestLeaderBoardsData(std::string_view rankTag, int startIdx, int endIdx,
                                 native::ReplyCallback listener, std::string_view month = "",
                                 std::string_view week = "", std::string_view day = "");
    void SubmitScore(std::string_view rankTag, int score, std::string_view infoJsonStr,
                     native::ReplyCallback listener, std::string_view month = "",
                     std::string_view week = "", std::string_view day = "");
    void SubmitName(std::string_view name, native::ReplyCallback listener);
    void RegisterUser(std::string_view userName, native::ReplyCallback listener);
    // Sends nothing and answers nothing at once when the text is empty or lacks "nick".
    void UpdateUserInfo(std::string_view infoStr, native::ReplyCallback listener);
    void VerifyCDKey(std::string_view cdkey, native::ReplyCallback listener);
    void RequestMail(int lanId, native::ReplyCallback listener);
    void RequestMultiLangMail(int lanId, native::ReplyCallback listener);
    void DeleteMail(std::string_view mailId, native::ReplyCallback listener);
    void DeleteMultiLangMail(std::string_view mailId, native::ReplyCallback listener);
    void RequestNotice(int lanId, native::ReplyCallback listener);
    void RequestActivity(int lanId, native::ReplyCallback listener);
    void RequestMultiLangActivity(int lanId, native::ReplyCallback listener);

    // Plain gets of public services (settings "ipAddressLookupUrl" and "countryLookupUrl", the
    // address appended); the listener gets the reply on success and is not called on an error.
    engine::Routine RequestIpAddress(native::ReplyCallback listener);
    engine::Routine RequestCountryCode(std::string ipStr, native::ReplyCallback listener);

    // LeaderBoardUrl (filled from SorvoSdk::GetConfig(2) when empty) and the command's path; the
    // application id in a query string is URL-encoded.
    std::string GetUrl(RequestCommand command);
    engine::HttpForm GetUrlDic(RequestCommand command, const UrlParams& params);
    std::string GetAppid();  // appid, filled from SorvoSdk::GetConfig(1) when empty
    std::string GetUid();
    // A ranking list whose first row is someone else gets a placeholder row for the player put
    // first; other texts come back unchanged.
    std::string WithOwnRow(const std::string& reply);

    std::string LeaderBoardUrl;
    std::string appid;

private:
    void Post(RequestCommand command, const UrlParams& params, std::string logPrefix,
              native::ReplyCallback listener);
};
