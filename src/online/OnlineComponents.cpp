#include "online/OnlineComponents.h"

#include "definitions/EconomyServices.h"
#include "definitions/OnlineServices.h"
#include "definitions/XGlobal.h"
#include "engine/Settings.h"
#include "native/NativeHooks.h"
#include "native/QuelmCloud.h"
#include "online/BackendLogin.h"
#include "online/BackendReply.h"
#include "online/MailReply.h"
#include "online/QuelmCloudRequests.h"
#include "online/QuelmPlayer.h"
#include "online/WeekDate.h"
#include "profile/CharacterStateServices.h"
#include "profile/LocalDB.h"
#include "profile/ProfileServices.h"

namespace online {

namespace {

constexpr std::string_view kNormalWeekTag = "1";
constexpr std::string_view kVipWeekTag = "2";

QuelmPlayer* Me() {
    XGlobal* x = XGlobal::instance();
    return x != nullptr && x->myselfPlayer ? x->myselfPlayer.get() : nullptr;
}

void SubmitWeekHighScore(int score, OnlineServices::ReplyListener normalReply) {
    const std::string date = WeekDate::Text();
    const std::string device = QuelmCloud::Instance().GetDeviceUid();
    QuelmCloudRequests::SubmitScoreAES(std::move(normalReply), LocalDB::serverTime,
                                       LocalDB::uniqueCloudUid, device, kNormalWeekTag,
                                       RankType::week, date, score, -1, 1);
    if (LocalDB::subscribed)
        QuelmCloudRequests::SubmitScoreAES(nullptr, LocalDB::serverTime, LocalDB::uniqueCloudUid,
                                           device, kVipWeekTag, RankType::week, date, score, -1, 1);
}

}  // namespace

void RegisterOnlineComponents() {
    native::Hooks().serverCrashed = [] { return XGlobal::serverCrashed; };

    OnlineServices::loginQuelmCloud = &BackendLogin::LoginQuelmCloud;
    OnlineServices::setMySelfLanguageCode = &BackendLogin::SetMySelfLanguageCode;
    OnlineServices::requestMailData = &RequestMailData;
    OnlineServices::weekStartSetRankTag = &WeekDate::SetRankTag;
    OnlineServices::weekDate = &WeekDate::Text;
    OnlineServices::submitWeekHighScore = &SubmitWeekHighScore;

    // The server time is handed on only when it reads as whole seconds.
    ProfileServices::requestServerSecTime = [](ProfileServices::TextListener listener) {
        QuelmCloudRequests::RequestServerSecTime(
            [listener = std::move(listener)](const std::optional<std::string>& reply) {
                std::optional<int64_t> seconds = ReadServerSeconds(reply);
                if (listener) listener(seconds ? std::to_string(*seconds) : std::string());
            });
    };
    ProfileServices::requestBattlePassData = [](ProfileServices::TextListener listener) {
        QuelmCloudRequests::RequestBattlePassDataAES(
            [listener = std::move(listener)](const std::optional<std::string>& reply) {
                if (listener) listener(reply.value_or(""));
            });
    };
    // The public geo-IP look-up runs on the global controller; a failure only logs.
    ProfileServices::requestCountryCode = [](ProfileServices::TextListener listener) {
        XGlobal* x = XGlobal::instance();
        if (x == nullptr || engine::Settings::GetString("geoIpServiceUrl").empty()) return;
        x->StartRoutine(QuelmCloudRequests::RequestCountryCode(
            "", [listener = std::move(listener)](const std::optional<std::string>& reply) {
                if (reply && listener) listener(*reply);
            }));
    };
    ProfileServices::weekStartSetRankTag = [] {
        if (XGlobal* x = XGlobal::instance()) x->GetWeekStart_SetRankTag();
    };
    ProfileServices::languageChanged = [] {
        XGlobal::QuelmPlayerLanguageCodeIsChange = true;
        if (XGlobal* x = XGlobal::instance()) x->SetMySelfLanguageCode();
    };
    ProfileServices::ownNormalRank = []() -> std::optional<int> {
        if (QuelmPlayer* me = Me()) return me->rankIdx();
        return std::nullopt;
    };
    CharacterStateServices::saveUserLevel = [](int level) {
        if (QuelmPlayer* me = Me()) me->SaveUserLevel(level, nullptr);
    };
    EconomyServices::saveUserSubscribe = [](bool subscribed) {
        if (QuelmPlayer* me = Me()) me->SaveUserSubscribe(subscribed ? 1 : 0, nullptr);
    };
    EconomyServices::uploadUserData =
        [](std::string_view key, std::string value, int64_t expiry,
           std::function<void(const std::optional<std::string>&)> callback) {
            QuelmCloudRequests::UploadJsonDataAES(
                std::move(callback), LocalDB::serverTime, LocalDB::uniqueCloudUid,
                QuelmCloud::Instance().GetDeviceUid(), key, value, expiry, 1);
        };
}

}  // namespace online
