#include "online/OnlineComponents.h"

#include "character/CharacterHooks.h"
#include "core/CoreServices.h"
#include "core/GlobalInit.h"
#include "definitions/EconomyServices.h"
#include "definitions/OnlineServices.h"
#include "definitions/XGlobal.h"
#include "engine/ComponentRegistry.h"
#include "engine/Settings.h"
#include "native/NativeHooks.h"
#include "native/QuelmCloud.h"
#include "online/AsyncImageDownload.h"
#include "online/BackendLogin.h"
#include "online/BackendReply.h"
#include "online/MailReply.h"
#include "online/QuelmCloudRequests.h"
#include "online/QuelmPlayer.h"
#include "online/RedeemCodes.h"
#include "online/SignedStamp.h"
#include "online/WeekDate.h"
#include "online/mail/MailPopup.h"
#include "online/toprun/RankScreen.h"
#include "online/rank/LeaderboardAnimation.h"
#include "online/rank/LeaderboardPopup.h"
#include "online/rank/RankCache.h"
#include "online/rank/RankTarget.h"
#include "profile/CharacterStateServices.h"
#include "profile/LocalDB.h"
#include "profile/ProfileServices.h"
#include "screens/results/ResultsServices.h"
#include "social/SocialServices.h"

namespace online {

namespace {

constexpr std::string_view kNormalWeekTag = XGlobal::XReadOnly::NORMAL_GLOBAL_RANK_TAG;
constexpr std::string_view kVipWeekTag = XGlobal::XReadOnly::VIP_GLOBAL_RANK_TAG;

QuelmPlayer* Me() {
    XGlobal* x = XGlobal::instance();
    return x != nullptr && x->myselfPlayer ? x->myselfPlayer.get() : nullptr;
}

// One weekly table's submission of `score` to the table of the week `date` (the current week
// when empty, as the server time gives it once it has come).
void SubmitWeekScore(std::string_view tag, int score, std::string date,
                     OnlineServices::ReplyListener listener) {
    SignedStamp::When([tag = std::string(tag), score, date = std::move(date),
                       listener = std::move(listener), uid = LocalDB::uniqueCloudUid,
                       device = QuelmCloud::Instance().GetDeviceUid()](int64_t stamp) mutable {
        QuelmCloudRequests::SubmitScoreAES(std::move(listener), stamp, uid, device, tag,
                                           RankType::week, date.empty() ? WeekDate::Text() : date,
                                           score, -1, 1);
    });
}

void SubmitWeekHighScore(int score, OnlineServices::ReplyListener normalReply) {
    SubmitWeekScore(kNormalWeekTag, score, "", std::move(normalReply));
    if (LocalDB::subscribed) SubmitWeekScore(kVipWeekTag, score, "", nullptr);
}

// The results screen's back-end steps: a weekly table's submission counts as accepted only on a
// status-1 reply (anything else keeps the score pending there), and the run record goes up on
// the own record when there is one.
void InstallResultsServices() {
    ResultsServices::submitWeekScore = [](std::string_view tag, int score, std::string_view week,
                                          ResultsServices::SubmitDone done) {
        const bool normal = tag == kNormalWeekTag;
        SubmitWeekScore(tag, score, std::string(week),
                        [normal, done = std::move(done)](const std::optional<std::string>& reply) {
                            GlobalInit::Log(std::string(normal ? "Submit Normal" : "Submit Vip") +
                                            " Global High Score back data: " +
                                            (reply ? "answered" : "no answer"));
                            const bool accepted = ReadSuccess(reply, normal ? "normal weekly score"
                                                                            : "vip weekly score")
                                                      .has_value();
                            if (done) done(accepted);
                        });
    };
    ResultsServices::weekDate = &WeekDate::Text;
    ResultsServices::weekDateAt = &WeekDate::TextAt;
    ResultsServices::weekKnown = &WeekDate::Known;
    ResultsServices::uploadRunRecord = [](const ResultsServices::RunRecord& r) {
        if (QuelmPlayer* me = Me())
            me->SubUserRunInfo(nullptr, r.seconds, r.coins, r.level, r.revives, r.headflyType,
                               r.doubleCoinTimes, r.doubleScoreTimes);
    };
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
    InstallResultsServices();
    // The settings popup's rename: the own record's name, and the upload of a new one.
    SocialServices::onlineName = []() -> std::optional<std::string> {
        if (QuelmPlayer* me = Me()) return me->name();
        return std::nullopt;
    };
    SocialServices::backendReachable = [] {
        return !QuelmCloudRequests::ServerUrl().empty() && !XGlobal::serverCrashed;
    };
    SocialServices::uploadName = [](const std::string& name) {
        if (QuelmPlayer* me = Me()) me->SaveUserName(name, nullptr);
    };
    // The settings popup's redeem field: one check at a time, behind the wait mask.
    SocialServices::verifyCDKey = [](const std::string& code, SocialServices::Done done) {
        RedeemCodes::VerifyCDKey(code, std::move(done));
    };
    RegisterAvatarService();
    // The weekly leaderboard: its screen, its rows, and the rank lists' day flags, which the
    // start-up day check clears on a new day.
    engine::ComponentRegistry::Register<LeaderboardPopup>("LeaderboardPopup");
    engine::ComponentRegistry::Register<LeaderboardItem>("LeaderboardItem");
    engine::ComponentRegistry::Register<LeaderboardItem_Animation>("LeaderboardItem_Animation");
    engine::ComponentRegistry::Register<LeaderboardAniamtionItemctl>(
        "LeaderboardAniamtionItemctl");
    // The inbox popup and its rows.
    engine::ComponentRegistry::Register<MailPopup>("MailPopup");
    engine::ComponentRegistry::Register<MailItem>("MailItem");
    // The weekly top-run ranking screen (from the leaderboard), its wait notice and its rows.
    engine::ComponentRegistry::Register<RankScreen>("RankScreen");
    engine::ComponentRegistry::Register<RankLoadingPopup>("RankLoadingPopup");
    engine::ComponentRegistry::Register<TopRunCell>("TopRunCell");
    engine::ComponentRegistry::Register<TopRunTipCell>("TopRunTipCell");
    CoreServices::clearRankCaches = &Network::Cache::ClearDayFlags;
    rank::InstallRankTarget();
    // The runner's character goes into the own online record, once there is one.
    CharacterHooks::saveCharacterIndex = [](int characterIndex) {
        if (QuelmPlayer* me = Me()) me->SaveUserCharacterIndex(characterIndex, {});
    };

    // The server time is handed on only when it reads as whole seconds.
    // Signed requests waiting for this start's server time go when its reply comes.
    ProfileServices::serverTimeReplied = &SignedStamp::Replied;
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
            SignedStamp::When(
                [key = std::string(key), value = std::move(value), expiry,
                 callback = std::move(callback), uid = LocalDB::uniqueCloudUid,
                 device = QuelmCloud::Instance().GetDeviceUid()](int64_t stamp) mutable {
                    QuelmCloudRequests::UploadJsonDataAES(std::move(callback), stamp, uid, device,
                                                          key, value, expiry, 1);
                });
        };
}

}  // namespace online
