#include "online/QuelmPlayer.h"

#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "native/QuelmCloud.h"
#include "online/BackendReply.h"
#include "online/QuelmCloudRequests.h"
#include "profile/LocalDB.h"

namespace {

std::string One(QuelmUserData member, std::string value) {
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    row[std::string(engine::EnumName(member))] = std::move(value);
    return row.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

QuelmPlayer::QuelmPlayer(std::shared_ptr<QuelmUserTable> row, int idx, bool me, bool revenge)
    : index(idx), isMe(me), isRevenge(revenge), userTable(std::move(row)) {
    if (userTable) userTable->rankIdx = idx;
}

void QuelmPlayer::UpdateUid(const std::optional<std::string>& reply) {
    if (std::optional<std::string> uid = ReadLoginReply(reply); uid && userTable)
        userTable->uid = *uid;
    GlobalInit::LogError(std::string("Update Uid, server crashed? ") +
                         (XGlobal::serverCrashed ? "True" : "False"));
}

void QuelmPlayer::Upload(std::string json, std::string logText, Done done) {
    const bool me = isMe;
    QuelmCloudRequests::UploadJsonDataAES(
        [logText = std::move(logText), done = std::move(done),
         me](const std::optional<std::string>& reply) {
            if (!reply || reply->empty()) return;
            GlobalInit::Log(logText + (me ? "True" : "False"));
            if (online::PeekStatus(reply) == 1 && done) done();
        },
        LocalDB::serverTime, uid(), QuelmCloud::Instance().GetDeviceUid(), UserTable, json, -1, 1);
}

void QuelmPlayer::SaveAllUserInfo(Done done) {
    if (!userTable) {
        GlobalInit::LogError("UserTable is NULL");
        return;
    }
    Upload(userTable->ToFullJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
           "ALL USER data save complete, isMe: ", std::move(done));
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
    Upload(One(QuelmUserData::language, code), "user LANGUAGE save complete, isMe: ",
           std::move(done));
}

void QuelmPlayer::SaveUserCharacterIndex(int characterIndex, Done done) {
    if (!userTable) return;
    userTable->characterindex = characterIndex;
    Upload(One(QuelmUserData::characterindex, std::to_string(characterIndex)),
           "user _CharacterIndex save complete, isMe: ", std::move(done));
}
