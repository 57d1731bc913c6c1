/*
 * Changes a player's row or last-run record and sends it to the back end as compact JSON. The
 * methods that take a new value store it locally first, then all pass their JSON to Upload, which
 * waits for a signed stamp before it posts. Results come back through callbacks, so a local change
 * stands whether or not the upload succeeds. A missing row, or a missing run record for the run
 * upload, ends the call before anything is sent, and done is then not run.
 */
#include "online/QuelmPlayer.h"

#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "native/QuelmCloud.h"
#include "native/SorvoSdk.h"
#include "online/BackendReply.h"
#include "online/QuelmCloudRequests.h"
#include "online/SignedStamp.h"
#include "profile/LocalDB.h"

namespace {

std::string One(QuelmUserData member, std::string value) {
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    row[std::string(engine::EnumName(member))] = std::move(value);
    // For playerLvl and "7" this gives {"playerLvl":"7"}. The replace handler matters for names:
    // dump would otherwise throw on bytes that are not valid UTF-8.
    return row.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

QuelmPlayer::QuelmPlayer(std::shared_ptr<QuelmUserTable> row, int idx, bool me, bool revenge)
    : index(idx), isMe(me), isRevenge(revenge), userTable(std::move(row)) {
    // The parameter row has been moved from by now, so the test and the write go through the
    // member. The row is shared: each holder of it sees the new rank index.
    if (userTable) userTable->rankIdx = idx;
}

void QuelmPlayer::UpdateUid(const std::optional<std::string>& reply) {
    // The reply is read before the log line is built because reading it may set serverCrashed. A
    // refused reply leaves the old uid in place.
    if (std::optional<std::string> uid = ReadLoginReply(reply); uid && userTable)
        userTable->uid = *uid;
    GlobalInit::LogError(std::string("Update Uid, server crashed? ") +
                         (XGlobal::serverCrashed ? "True" : "False"));
}

// The callbacks own what they need and do not capture this, so they may run after the player
// object is gone. The uid is read now, before the stamp arrives; one set later does not reach this
// upload.
void QuelmPlayer::Upload(std::string json, std::string logText, Done done, std::string_view key) {
    const bool me = isMe;
    online::SignedStamp::When(
        [logText = std::move(logText), done = std::move(done), me, json = std::move(json),
         key = std::string(key), uid = uid(),
         device = QuelmCloud::Instance().GetDeviceUid()](int64_t stamp) mutable {
            // Moving the captures onward requires the mutable lambda and leaves them spent, so the
            // stamp callback is good for one call.
            QuelmCloudRequests::UploadJsonDataAES(
                [logText = std::move(logText), done = std::move(done),
                 me](const std::optional<std::string>& reply) {
                    // Without a reply nothing is logged and done is dropped. Any non-empty reply
                    // is logged, but done also needs status 1.
                    if (!reply || reply->empty()) return;
                    GlobalInit::Log(logText + (me ? "True" : "False"));
                    if (online::PeekStatus(reply) == 1 && done) done();
                },
                stamp, uid, device, key, json, -1, 1);
        });
}

void QuelmPlayer::SaveAllUserInfo(Done done) {
    if (!userTable) {
        GlobalInit::LogError("UserTable is NULL");
        return;
    }
    Upload(userTable->ToFullJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
           "ALL USER data save complete, isMe: ", std::move(done));
}

void QuelmPlayer::SaveUserFriendList(Done done) {
    if (!userTable) return;
    Upload(One(QuelmUserData::friendList, userTable->FriendListText()),
           "user FriendList save complete, isMe: ", std::move(done));
}

void QuelmPlayer::SaveUserName(const std::string& newName, Done done) {
    if (!userTable) return;
    userTable->name = newName;
    Upload(One(QuelmUserData::playerName, newName),
           "user NAME save complete, isMe: ", std::move(done));
}

std::string QuelmPlayer::RunRecord::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["version"] = version;
    // Numbers travel as texts; a headfly still at its default goes out as "-1".
    j["runtime"] = std::to_string(runtime);
    j["getcoin"] = std::to_string(getcoin);
    j["curlevel"] = std::to_string(curlevel);
    j["revivetimes"] = std::to_string(revivetimes);
    j["headfly"] = std::to_string(headfly);
    j["doublecoinstimes"] = std::to_string(doublecoinstimes);
    j["doublescoretimes"] = std::to_string(doublescoretimes);
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void QuelmPlayer::SubUserRunInfo(Done done, int runtime, int getcoin, int curlevel, int revivetimes,
                                 int headfly, int doublecoinstimes, int doublescoretimes) {
    // The record exists from construction on, so this catches only one that was reset later.
    if (!userruntable) {
        GlobalInit::LogError("UserRunTable is NULL");
        return;
    }
    RunRecord& r = *userruntable;
    r.runtime = runtime;
    r.getcoin = getcoin;
    r.curlevel = curlevel;
    r.revivetimes = revivetimes;
    r.headfly = headfly;
    r.doublecoinstimes = doublecoinstimes;
    r.doublescoretimes = doublescoretimes;
    r.version = SorvoSdk::Instance().GetConfig(SorvoSdk::CONFIG_KEY_VERSION_NAME);
    Upload(r.ToJson(), " USER run data sub complete, isMe: ", std::move(done), UserRunTable);
}

void QuelmPlayer::SaveUserSubscribe(int subscribe, Done done) {
    if (!userTable) return;
    userTable->subscribe = subscribe;
    Upload(One(QuelmUserData::subscription, std::to_string(subscribe)),
           "user SUBSCRIBE save complete, isMe: ", std::move(done));
}

void QuelmPlayer::SaveUserLevel(int level, Done done) {
    if (!userTable) return;
    userTable->playerLevel = level;
    Upload(One(QuelmUserData::playerLvl, std::to_string(level)),
           "user LEVEL save complete, isMe: ", std::move(done));
}

void QuelmPlayer::SaveUserLanguageCode(const std::string& code, Done done) {
    if (!userTable) return;
    userTable->languageCode = code;
    Upload(One(QuelmUserData::language, code),
           "user LANGUAGE save complete, isMe: ", std::move(done));
}

void QuelmPlayer::SaveUserCharacterIndex(int characterIndex, Done done) {
    if (!userTable) return;
    userTable->characterindex = characterIndex;
    Upload(One(QuelmUserData::characterindex, std::to_string(characterIndex)),
           "user _CharacterIndex save complete, isMe: ", std::move(done));
}
