/*
 * Logs the player in to the back end and brings the own online record up to date. LoginQuelmCloud
 * starts a guarded, delayed request whose reply goes to OnLoginReply. Without a player object yet,
 * that reply creates one, starts the read-back of its stored rows and schedules the first mail
 * fetch; with one, its uid is updated. Both ways lead to SyncSocialRecord, which uploads the
 * social identity when it differs. The delayed callbacks fetch the global controller anew, since
 * it can be gone by the time they run.
 */
#include "online/BackendLogin.h"

#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "native/QuelmCloud.h"
#include "online/QuelmCloudRequests.h"
#include "online/QuelmPlayer.h"
#include "online/SignedStamp.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"

namespace online {

namespace {

constexpr float kLoginWindowSeconds = 5.0f;
constexpr float kLoginDelaySeconds = 1.0f;
constexpr float kFirstMailDelaySeconds = 2.5f;

}  // namespace

void BackendLogin::LoginQuelmCloud(XGlobal& x) {
    // A call is dropped while the window is open or once a login was accepted. The window closes
    // by time, not by the reply: without an accepted login, a call made after 5 s starts a new
    // one.
    if (x.userSigning || x.userSigned) return;
    // Without a back-end address the game plays offline: no login, and no server-down state.
    if (QuelmCloudRequests::ServerUrl().empty()) return;
    x.userSigning = true;
    DelayInvoke::delayDo(
        [] {
            if (XGlobal* g = XGlobal::instance()) g->userSigning = false;
        },
        kLoginWindowSeconds, false);
    x.InitMyFbData(false);
    DelayInvoke::delayDo(
        [] {
            XGlobal* g = XGlobal::instance();
            if (g == nullptr) return;
            // Platform and social id are read when the request leaves, not when the login starts.
            // Only the login flag together with a non-empty id makes it a facebook login. The
            // platform is captured, so the reply is handled under the one that was sent.
            const PlatFormType platform = XGlobal::fbLoginState && !g->myRealFbUid.empty()
                                              ? PlatFormType::facebook
                                              : PlatFormType::none;
            QuelmCloudRequests::UserLoginAES(
                [platform](const std::optional<std::string>& reply) {
                    if (XGlobal* now = XGlobal::instance()) OnLoginReply(*now, platform, reply);
                },
                platform, g->myRealFbUid, 1);
        },
        kLoginDelaySeconds, false);
}

void BackendLogin::SyncSocialRecord(XGlobal& x) {
    // Only a socially logged-in player's record takes the identity: a tourist's stays as the
    // login made it.
    if (!XGlobal::fbLoginState || !x.myselfPlayer || !x.myselfPlayer->userTable) return;
    QuelmUserTable& row = *x.myselfPlayer->userTable;
    // Known friends alone count as a change, so with a non-empty friend list each call uploads. An
    // empty social id or picture address does not count as one.
    const bool changed = (!x.myRealFbUid.empty() && x.myRealFbUid != row.fbUid) ||
                         x.myFbName != row.name ||
                         (!x.myFbImgUrl.empty() && x.myFbImgUrl != row.avatarUrl) ||
                         row.country != LocalDB::countryCode || !x.friendList.empty();
    if (!changed) return;
    row.fbUid = x.myRealFbUid;
    row.name = x.myFbName;
    row.country = LocalDB::countryCode;
    row.languageCode = LocalDB::LanguageCode;
    if (!x.myFbImgUrl.empty()) row.avatarUrl = x.myFbImgUrl;
    if (!x.friendList.empty()) row.friendList = x.friendList;
    x.myselfPlayer->SaveAllUserInfo([] {
        GlobalInit::Log("XGlobal, save myself user data completed");
    });
}

void BackendLogin::OnLoginReply(XGlobal& x, PlatFormType platform,
                                const std::optional<std::string>& reply) {
    if (x.myselfPlayer) {
        x.userSigned = true;
        x.myselfPlayer->UpdateUid(reply);
        x.InitMyFbData(true);
        SyncSocialRecord(x);
    } else if (std::shared_ptr<QuelmUserTable> row = QuelmUserTable::CreateMyselfUserTable(reply)) {
        // Reached only when a row could be made from the reply. Otherwise userSigned keeps its
        // value and a later LoginQuelmCloud can try again.
        x.userSigned = true;
        x.myselfPlayer = std::make_shared<QuelmPlayer>(row, 0, true, false);
        x.SetMySelfLanguageCode();
        x.myselfPlayer->SaveUserCharacterIndex(PlayerInfo::Instance().currentCharacter(), nullptr);
        // The uid and device id are copied here, after the row was made from the reply; the
        // request itself waits until the stamp is delivered.
        SignedStamp::When([uid = LocalDB::uniqueCloudUid,
                           device = QuelmCloud::Instance().GetDeviceUid()](int64_t stamp) {
            QuelmCloudRequests::RequestAllJsonDataAES(
                [](const std::optional<std::string>& rows) {
                    GlobalInit::Log("query myself user data back");
                    XGlobal* g = XGlobal::instance();
                    if (g == nullptr) return;
                    if (g->myselfPlayer && g->myselfPlayer->userTable)
                        g->myselfPlayer->userTable->UpdateUserData(rows);
                    // Comes after UpdateUserData, so SyncSocialRecord compares the social data
                    // with the record as the read-back left it.
                    g->InitMyFbData(true);
                    SyncSocialRecord(*g);
                },
                stamp, uid, device, QuelmPlayer::UserTable, 1);
        });
        DelayInvoke::delayDo(
            [] {
                if (XGlobal* g = XGlobal::instance()) g->RequestMailData();
            },
            kFirstMailDelaySeconds, false);
        // Only the branch that creates the player gets here, so a login with an existing player
        // does not run the hook again.
        if (onFirstLogin) onFirstLogin();
    }
    if (platform == PlatFormType::facebook) {
        // The reply and the social id stay out of the log.
        GlobalInit::Log("FB User Login Server Call Back::::" + native::ReplySummary(reply));
    }
}

void BackendLogin::SetMySelfLanguageCode(XGlobal& x) {
    if (!x.myselfPlayer || !XGlobal::QuelmPlayerLanguageCodeIsChange) return;
    const std::string code = LocalDB::LanguageCode;
    // The code is copied first, so the upload and its log line name the same language even if
    // LocalDB::LanguageCode changes before the reply.
    x.myselfPlayer->SaveUserLanguageCode(code, [code] {
        GlobalInit::Log("XGlobal, save myself user data completed, LanguageCode" + code);
        XGlobal::QuelmPlayerLanguageCodeIsChange = false;
    });
}

}  // namespace online
