/*
 * Builds every back-end request as a form, addresses it, and hands it to the HTTP helper through
 * Send. A signed request collects its own fields, gets the user id, device uid, stamp and token
 * from a Signer, and leaves either as a plain form or as an envelope whose inner JSON is encoded
 * into one "ciphertext" field. The command chooses the path and base address from one table, and a
 * stored tag chooses between two main addresses, which a login without an answer flips. Service
 * requests carry just an appid and a few plain fields, so they need no stamp. The two public
 * look-ups bypass Send and return a routine for the caller to run.
 */
#include "online/QuelmCloudRequests.h"

#include <array>

#include "core/GlobalInit.h"
#include "engine/Json.h"
#include "engine/PrefStore.h"
#include "engine/Settings.h"
#include "native/CloudFields.h"
#include "native/NativeHooks.h"
#include "native/QuelmCloud.h"
#include "native/QuelmHttpHelper.h"
#include "native/SorvoSdk.h"
#include "online/BackendEvents.h"
#include "online/BackendReply.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace {

using Self::PlayerPrefsSelfSelf;

// clang-format off
constexpr std::array<CommandPaths, 28> kPaths = {{
    {"/User/myid", "/Gameuser/myid", CommandBase::Main},
    {"/Appdata/commit", "/Gameappdata/commit", CommandBase::Main},
    {"/Appdata/hcommit", "/Gameappdata/hcommit", CommandBase::Main},
    {"/Appdata/get", "/Gameappdata/get", CommandBase::Main},
    {"/Appdata/hget", "/Gameappdata/hget", CommandBase::Main},
    {"/Appdata/hgetall", "/Gameappdata/hgetall", CommandBase::Main},
    {"/Appdata/setRankList", "/Gameappdata/setRankList", CommandBase::Main},
    {"/Appdata/getRankRange", "/Gameappdata/getRankRange", CommandBase::Main},
    {"/Appdata/getRankList", "/Gameappdata/getRankList", CommandBase::Main},
    {"/Appdata/getScore", "/Gameappdata/getScore", CommandBase::Main},
    {"/Appdata/getLevel", "/Gameappdata/getLevel", CommandBase::Main},
    {"/Upload", "/Upload/file", CommandBase::Main},
    {"/Upload/getFile", "/Upload/getGameFile", CommandBase::Main},
    {"/Appdata/getFriendsRank", "/Gameappdata/getFriendsRank", CommandBase::Main},
    {"/Appdata/setFixedLenRank", "/Gameappdata/setFixedLenRank", CommandBase::Main},
    {"/Appdata/deleteRankUser", "/Gameappdata/deleteRankUser", CommandBase::Main},
    {"/Appdata/getRankList_withScore", "/Gameappdata/getRankList_withScore", CommandBase::Main},
    {"/api/section/getAwardInfo", "", CommandBase::Service},
    {"/api/Redcode/authRedCode", "", CommandBase::Main},
    {"/api/index/gettime", "", CommandBase::Service},
    {"/api/Email/getEmailInfo", "", CommandBase::Main},
    {"/api/Email/getMultiEmailInfo", "", CommandBase::Main},
    {"/api/Email/delEmailInfo", "", CommandBase::Main},
    {"/api/Email/delMultiEmailInfo", "", CommandBase::Main},
    {"/api/Notice/getNotInfo", "", CommandBase::Main},
    {"/api/Active/getActiveInfo", "", CommandBase::Main},
    {"/api/Active/getMultiActiveInfo", "", CommandBase::Main},
    {"/api/battlepass/getinfo", "/api/battlepass/getinfo", CommandBase::Main},
}};
// clang-format on

std::string AppId() {
    // The token is computed over this same value, so the id sent in a signed form and the id
    // inside its token agree as long as both come from here.
    return QuelmCloud::Instance().GetAppid();
}

std::string Version() {
    // Read anew for each request; in a signed envelope it appears both outside and inside the
    // ciphertext.
    return SorvoSdk::Instance().GetConfig(SorvoSdk::CONFIG_KEY_VERSION_CODE);
}

// Empty for the commands whose row has no second path, such as the mail and notice ones. The
// result is an owned string, which Send takes as a view for the length of the call.
std::string EncryptedPath(RequestCommand cmd) {
    return std::string(PathsOf(cmd).encrypted);
}

// The own fields of a table addressed by tag.
void AddTagFields(engine::HttpForm& own, std::string_view rankTag, RankType rankType,
                  std::string_view date) {
    // These three names form the address of a table by tag. The string overloads and the RankTable
    // ones both come through here, so the two ways of naming a table send identical fields.
    own.Add("rank_tag", std::string(rankTag));
    // The type travels as the text of EnumName, whereas a RankOrder travels as its integer value.
    own.Add("rank_type", std::string(engine::EnumName(rankType)));
    own.Add("date", std::string(date));
}

// Zero and negative times mean that no "expire" field is sent at all. The weekly score submission
// passes -1, so its form ends with the score.
void AddExpire(engine::HttpForm& own, int64_t expireTimeSeconds) {
    if (expireTimeSeconds > 0) own.Add("expire", std::to_string(expireTimeSeconds));
}

// A listener that logs the reply's size under `prefix` before handing it on.
QuelmCloudRequests::Listener Logged(std::string prefix, QuelmCloudRequests::Listener listener) {
    // The wrapper owns its prefix and listener, because the reply can come long after this call
    // has returned. A null listener is allowed: the reply is still logged and then dropped.
    return [prefix = std::move(prefix),
            listener = std::move(listener)](const std::optional<std::string>& reply) {
        GlobalInit::Log(prefix + native::ReplySummary(reply));
        if (listener) listener(reply);
    };
}

// The path for the report and the address both come from `cmd`, so they cannot disagree. The form
// is built before Send is entered, so `who` and `own` need to live no longer than this call.
void SendEncrypted(RequestCommand cmd, const QuelmCloudRequests::Signer& who,
                   const engine::HttpForm& own, int apiVersion,
                   QuelmCloudRequests::Listener listener) {
    QuelmCloudRequests::Send(EncryptedPath(cmd), QuelmCloudRequests::GetUrlAES(cmd),
                             QuelmCloudRequests::EncryptedForm(who, own, apiVersion),
                             std::move(listener));
}

// The unencoded twin of SendEncrypted: the first path of the row, and the own fields readable in
// the form. It takes no API version, since PlainSignedForm has no "v_api" field.
void SendPlainSigned(RequestCommand cmd, const QuelmCloudRequests::Signer& who,
                     const engine::HttpForm& own, QuelmCloudRequests::Listener listener) {
    QuelmCloudRequests::Send(PathsOf(cmd).plain, QuelmCloudRequests::GetUrlNormal(cmd),
                             QuelmCloudRequests::PlainSignedForm(who, own), std::move(listener));
}

// The service requests' form: appid first.
engine::HttpForm ServiceForm() {
    // The field is "appid" here, but "app_id" in the login and signed forms. The two families use
    // different names, so the forms cannot be swapped.
    engine::HttpForm form;
    form.Add("appid", AppId());
    return form;
}

// GetUrlNormal looks at the row's base, so one helper serves both the service address and the main
// address. Nothing is logged here; a caller that wants a log line has to wrap its listener.
void SendService(RequestCommand cmd, engine::HttpForm form, QuelmCloudRequests::Listener listener) {
    QuelmCloudRequests::Send(PathsOf(cmd).plain, QuelmCloudRequests::GetUrlNormal(cmd),
                             std::move(form), std::move(listener));
}

// Makes owned copies of both ids.
QuelmCloudRequests::Signer Who(int64_t timestampSecond, std::string_view uniqueUid,
                               std::string_view deviceUid) {
    // Filled by position: stamp, user id, device uid. Both ids are strings, so swapping them would
    // still compile and would produce a different token and wrongly labelled fields.
    return {timestampSecond, std::string(uniqueUid), std::string(deviceUid)};
}

}  // namespace

// The command's integer value is the row number in kPaths, so the enum and the table have to keep
// the same order. A row inserted in the middle of one alone would shift every later command to
// another path.
CommandPaths PathsOf(RequestCommand cmd) {
    const int i = static_cast<int>(cmd);
    // With 28 rows the valid values are 0 to 27; -1 or 28 yields empty paths. GetUrlNormal and
    // GetUrlAES then return the bare base address instead of reading outside the table.
    if (i < 0 || i >= static_cast<int>(kPaths.size())) return {};
    return kPaths[static_cast<size_t>(i)];
}

// ---------------------------------------------------------------- addresses

std::string QuelmCloudRequests::ServerUrl() {
    // The tag is read on each call, so a switch takes effect from the next address built; requests
    // already sent keep theirs. Tag 0 selects "backendUrlA" and any other value "backendUrlB". An
    // empty setting leaves a bare path, which Send reports as offline.
    return engine::Settings::GetString(UrlTag() == 0 ? "backendUrlA" : "backendUrlB");
}

int QuelmCloudRequests::UrlTag() {
    // With nothing stored the tag is 0, so a fresh install starts on "backendUrlA".
    return PlayerPrefsSelfSelf::GetInt(SERVER_URL_TAG_KEY, 0);
}

void QuelmCloudRequests::SetUrlTag(int tag) {
    GlobalInit::LogError(std::string("switch url==") + (tag != 0 ? "A" : "B"));
    // The tag is kept in the preferences, so the chosen address outlasts the running session until
    // the next switch.
    PlayerPrefsSelfSelf::SetInt(SERVER_URL_TAG_KEY, tag);
}

std::string QuelmCloudRequests::GetUrlNormal(RequestCommand cmd) {
    // Holds views into the constant table, so the copy is cheap and stays valid.
    const CommandPaths paths = PathsOf(cmd);
    // Reached for a command outside the table, since each row in it has a plain path.
    if (paths.plain.empty()) return ServerUrl();
    // Service rows ignore the tag: "/api/index/gettime" is appended to "backendServiceUrl"
    // whichever main address is active, so a flip after a failed login does not move them.
    if (paths.base == CommandBase::Service)
        return engine::Settings::GetString("backendServiceUrl") + std::string(paths.plain);
    // Plain concatenation: the setting should have no trailing slash, because the paths begin with
    // one.
    return ServerUrl() + std::string(paths.plain);
}

// Uses the main address without looking at the row's base. A command with no encrypted path gets
// the main address alone, so such commands belong with GetUrlNormal.
std::string QuelmCloudRequests::GetUrlAES(RequestCommand cmd) {
    return ServerUrl() + EncryptedPath(cmd);
}

// Keeps the count within 1 to 1000: 0 becomes 1, 250 stays 250, and 5000 becomes 1000.
int QuelmCloudRequests::ClampRankCount(int rankCount) {
    return rankCount < 1 ? 1 : rankCount > 1000 ? 1000 : rankCount;
}

// ---------------------------------------------------------------- signing

std::string QuelmCloudRequests::Token(std::string_view uniqueUid, std::string_view deviceUid,
                                      int64_t timestampSecond) {
    // The parts are joined without separators in a fixed order: user id, signing word, app id,
    // device uid, stamp. Changing the order, or adding a part, changes the hash and so breaks the
    // match with whoever recomputes it.
    std::string text(uniqueUid);
    text += engine::Settings::GetString("backendSigningWord");
    text += AppId();
    text += deviceUid;
    // Decimal seconds, written just as the "stamp" field writes them. Both must come from the same
    // number, or the token no longer belongs to the form.
    text += std::to_string(timestampSecond);
    return SorvoSdk::CalculateMD5Hash(text);
}

// Puts the signing fields first, then the request's own fields in the order they were added, then
// version and debug.
engine::HttpForm QuelmCloudRequests::PlainSignedForm(const Signer& who,
                                                     const engine::HttpForm& own) {
    engine::HttpForm form;
    form.Add("app_id", AppId());
    form.Add("user_id", who.uniqueUid);
    form.Add("uuid", who.deviceUid);
    form.Add("stamp", std::to_string(who.timestampSecond));
    // Hashes the very ids and stamp added above, so a Signer must not be changed between the
    // fields and the token.
    form.Add("token", Token(who.uniqueUid, who.deviceUid, who.timestampSecond));
    // Own field names should differ from the signing ones, as nothing here checks for a name that
    // is already in the form.
    for (const auto& [key, value] : own.fields())
        form.Add(key, value);
    form.Add("version", Version());
    // A fixed text here, whereas the encrypted forms take this field from GetDebugStr.
    form.Add("debug", "test");
    return form;
}

std::string QuelmCloudRequests::SignedInnerJson(const Signer& who, const engine::HttpForm& own,
                                                int apiVersion) {
    // The ordered JSON type keeps the members in the order they are assigned; the default one
    // would sort them by name.
    nlohmann::ordered_json inner = nlohmann::ordered_json::object();
    inner["user_id"] = who.uniqueUid;
    inner["uuid"] = who.deviceUid;
    // Sent as a string, not as a JSON number. The own fields are form values and thus strings too,
    // so a score of 120 arrives as "120".
    inner["stamp"] = std::to_string(who.timestampSecond);
    inner["token"] = Token(who.uniqueUid, who.deviceUid, who.timestampSecond);
    // Assignment by key replaces an earlier member: an own field called "token" would overwrite
    // the signature above. "version" is set after the loop, so there the fixed value wins over an
    // own one.
    for (const auto& [key, value] : own.fields())
        inner[key] = value;
    inner["version"] = Version();
    // Version 1 is expressed by leaving the member out; 2 gives "v_api": "2".
    if (apiVersion != 1) inner["v_api"] = std::to_string(apiVersion);
    // Compact output on one line. The replace handler turns invalid UTF-8, for instance in a
    // player's name or uploaded text, into the replacement character; with the default handler
    // dump would throw.
    return inner.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The app id, version and user id stand readable beside the ciphertext, while the device uid,
// stamp, token and own fields exist only inside it.
engine::HttpForm QuelmCloudRequests::EncryptedForm(const Signer& who, const engine::HttpForm& own,
                                                   int apiVersion) {
    engine::HttpForm form;
    form.Add("app_id", AppId());
    form.Add("version", Version());
    form.Add("user_id", who.uniqueUid);
    // The inner JSON has to be complete before it is encoded; a field added to the outer form
    // later would not be part of the encoded text.
    form.Add("ciphertext",
             SorvoSdk::Instance().EncodeParams(SignedInnerJson(who, own, apiVersion)));
    form.Add("debug", GetDebugStr());
    return form;
}

// ---------------------------------------------------------------- transport

void QuelmCloudRequests::Send(std::string_view path, std::string url, engine::HttpForm form,
                              Listener listener, std::optional<std::vector<uint8_t>> binaryData) {
    // Without a back-end address the "address" is the bare path: nothing leaves the device.
    const bool offline = url.find("://") == std::string::npos;
    // The path is copied into a string because the view may point to a temporary of the caller,
    // gone by the time the reply comes.
    Listener reported = [path = std::string(path), offline,
                         listener = std::move(listener)](const std::optional<std::string>& reply) {
        // An empty text still counts as a reply here, since only the presence of the optional is
        // tested; UserLoginAES is stricter and treats an empty text as no answer.
        online::RequestDone done{path, online::PeekStatus(reply), reply.has_value(), offline};
        // The event goes out before the request's own listener, so subscribers see the result
        // before that listener can act on it or start a further request.
        online::BackendEvents::OnRequestDone.Invoke(done);
        if (listener) listener(reply);
    };
    // The helper is looked up for each request rather than kept, so a request made before it
    // exists ends at once and later ones can still go out.
    QuelmHttpHelper* host = QuelmHttpHelper::Instance();
    if (host == nullptr) {
        // The listener runs inside this call, before Send returns. Callers therefore have to be
        // ready for their callback before they send. The event is raised on this path as well,
        // with no reply.
        reported(std::nullopt);
        return;
    }
    // The form and the optional file bytes travel as separate arguments, so a file is not part of
    // the encoded fields.
    host->MakeRequest(std::move(url), std::move(reported), std::move(form), std::move(binaryData));
}

// ---------------------------------------------------------------- login

void QuelmCloudRequests::UserLoginAES(Listener listener, PlatFormType platForm,
                                      std::string_view platUid, int apiVersion) {
    // A login has no user id, stamp or token to send, so it builds its own small JSON from the
    // device uid instead of using SignedInnerJson.
    nlohmann::ordered_json inner = nlohmann::ordered_json::object();
    inner["uuid"] = QuelmCloud::Instance().GetDeviceUid();
    // The platform pair is sent whole or not at all: a platform with an empty id, or an id with
    // platform none, logs in by device uid alone.
    if (platForm != PlatFormType::none && !platUid.empty()) {
        inner["plat"] = std::string(engine::EnumName(platForm));
        inner["plat_id"] = std::string(platUid);
    }
    inner["version"] = Version();
    // The same rule as in SignedInnerJson: a login with version 1 carries no "v_api".
    if (apiVersion != 1) inner["v_api"] = std::to_string(apiVersion);
    // Unlike EncryptedForm, the outer form has no "user_id".
    engine::HttpForm form;
    form.Add("app_id", AppId());
    form.Add("version", Version());
    form.Add("ciphertext", SorvoSdk::Instance().EncodeParams(inner.dump(
                               -1, ' ', false, nlohmann::json::error_handler_t::replace)));
    form.Add("debug", GetDebugStr());
    // Only a login that went out flips the base: the offline and server-down short-cuts send
    // nothing, and flipping on each of them would toggle the base at every menu showing.
    const bool goesOut = !ServerUrl().empty() && !native::ServerCrashed();
    // `goesOut` is captured by value, so the decision to flip rests on the state at sending time,
    // even when the server-down flag changes while the request is under way.
    Send(EncryptedPath(RequestCommand::GetUniqueUid), GetUrlAES(RequestCommand::GetUniqueUid),
         std::move(form),
         [listener = std::move(listener), goesOut](const std::optional<std::string>& reply) {
             GlobalInit::Log("UserLoginAES: " + native::ReplySummary(reply));
             // With tag 0 and an empty reply the tag becomes 1, and the next address uses
             // "backendUrlB"; another failure brings it back to 0. A reply with text, even one
             // reporting an error, keeps the address. This login is not repeated here. The flip
             // precedes the listener, so a retry started there already uses the other address.
             if (goesOut && (!reply || reply->empty())) SetUrlTag(UrlTag() == 0 ? 1 : 0);
             if (listener) listener(reply);
         });
}

// The plain login sends the same identity fields readable in the form. It leaves the address tag
// alone, so a failure here does not switch to the other main address.
void QuelmCloudRequests::UserLogin(Listener listener, PlatFormType platForm,
                                   std::string_view platUid) {
    engine::HttpForm form;
    form.Add("app_id", AppId());
    form.Add("uuid", QuelmCloud::Instance().GetDeviceUid());
    // Both conditions are needed, as in the encrypted login.
    if (platForm != PlatFormType::none && !platUid.empty()) {
        form.Add("plat", std::string(engine::EnumName(platForm)));
        form.Add("plat_id", std::string(platUid));
    }
    form.Add("version", Version());
    form.Add("debug", "test");
    Send(PathsOf(RequestCommand::GetUniqueUid).plain, GetUrlNormal(RequestCommand::GetUniqueUid),
         std::move(form), Logged("UserLogin: ", std::move(listener)));
}

// ---------------------------------------------------------------- per-user data and scores

void QuelmCloudRequests::UploadJsonDataAES(Listener listener, int64_t timestampSecond,
                                           std::string_view uniqueUid, std::string_view deviceUid,
                                           std::string_view dataTag, std::string_view jsonDataValue,
                                           int64_t expireTimeSeconds, int apiVersion) {
    // "rk" names the data set and "json" carries the whole value as text. The text is not parsed
    // here, so a malformed value is sent as it is.
    engine::HttpForm own;
    own.Add("rk", std::string(dataTag));
    own.Add("json", std::string(jsonDataValue));
    AddExpire(own, expireTimeSeconds);
    SendEncrypted(RequestCommand::UploadJsonData, Who(timestampSecond, uniqueUid, deviceUid), own,
                  apiVersion, Logged("UploadJsonDataAES: ", std::move(listener)));
}

// Same own fields as the encrypted upload, but the fields go unencoded and no API version can be
// given.
void QuelmCloudRequests::UploadJsonData(Listener listener, int64_t timestampSecond,
                                        std::string_view uniqueUid, std::string_view deviceUid,
                                        std::string_view dataTag, std::string_view jsonDataValue,
                                        int64_t expireTimeSeconds) {
    engine::HttpForm own;
    own.Add("rk", std::string(dataTag));
    own.Add("json", std::string(jsonDataValue));
    AddExpire(own, expireTimeSeconds);
    SendPlainSigned(RequestCommand::UploadJsonData, Who(timestampSecond, uniqueUid, deviceUid), own,
                    Logged("UploadJsonData: ", std::move(listener)));
}

void QuelmCloudRequests::RequestJsonDataAES(Listener listener, int64_t timestampSecond,
                                            std::string_view uniqueUid, std::string_view deviceUid,
                                            std::string_view dataTag, std::string_view jsonDataKey,
                                            int apiVersion) {
    // "rk" names the data set and "sk" the entry wanted inside it. Here the listener is passed on
    // unwrapped, so the reply leaves no log line.
    engine::HttpForm own;
    own.Add("rk", std::string(dataTag));
    own.Add("sk", std::string(jsonDataKey));
    SendEncrypted(RequestCommand::GetJsonData, Who(timestampSecond, uniqueUid, deviceUid), own,
                  apiVersion, std::move(listener));
}

// Asks by data tag alone: without an "sk" the request names no single entry, and the command
// points to the path for all of them.
void QuelmCloudRequests::RequestAllJsonDataAES(Listener listener, int64_t timestampSecond,
                                               std::string_view uniqueUid,
                                               std::string_view deviceUid, std::string_view dataTag,
                                               int apiVersion) {
    engine::HttpForm own;
    own.Add("rk", std::string(dataTag));
    SendEncrypted(RequestCommand::GetAllInnerJsonData, Who(timestampSecond, uniqueUid, deviceUid),
                  own, apiVersion, std::move(listener));
}

// Plain counterpart of RequestAllJsonDataAES, with the same single own field.
void QuelmCloudRequests::RequestAllJsonData(Listener listener, int64_t timestampSecond,
                                            std::string_view uniqueUid, std::string_view deviceUid,
                                            std::string_view dataTag) {
    engine::HttpForm own;
    own.Add("rk", std::string(dataTag));
    SendPlainSigned(RequestCommand::GetAllInnerJsonData, Who(timestampSecond, uniqueUid, deviceUid),
                    own, std::move(listener));
}

// Traced for a weekly score of 1200 with expiry -1 and version 1: the own fields are rank_tag,
// rank_type, date and score "1200"; "expire" and "v_api" are both left out.
void QuelmCloudRequests::SubmitScoreAES(Listener listener, int64_t timestampSecond,
                                        std::string_view uniqueUid, std::string_view deviceUid,
                                        std::string_view rankTag, RankType rankType,
                                        std::string_view date, int score, int64_t expireTimeSeconds,
                                        int apiVersion) {
    engine::HttpForm own;
    // The date is sent as given, also when empty. SubmitWeekScore therefore fills in the current
    // week before it calls.
    AddTagFields(own, rankTag, rankType, date);
    own.Add("score", std::to_string(score));
    AddExpire(own, expireTimeSeconds);
    GlobalInit::Log(std::to_string(score) + "==============");
    SendEncrypted(RequestCommand::UploadScore, Who(timestampSecond, uniqueUid, deviceUid), own,
                  apiVersion, Logged("SubmitScoreAES: ", std::move(listener)));
}

// The plain form of the submission; the table fields, score and expiry rule are the same as in the
// encrypted one.
void QuelmCloudRequests::SubmitScore(Listener listener, int64_t timestampSecond,
                                     std::string_view uniqueUid, std::string_view deviceUid,
                                     std::string_view rankTag, RankType rankType,
                                     std::string_view date, int score, int64_t expireTimeSeconds) {
    engine::HttpForm own;
    AddTagFields(own, rankTag, rankType, date);
    own.Add("score", std::to_string(score));
    AddExpire(own, expireTimeSeconds);
    SendPlainSigned(RequestCommand::UploadScore, Who(timestampSecond, uniqueUid, deviceUid), own,
                    Logged("SubmitScore: ", std::move(listener)));
}

void QuelmCloudRequests::RequestRankListAES(Listener listener, int64_t timestampSecond,
                                            std::string_view uniqueUid, std::string_view deviceUid,
                                            std::string_view rankTag, RankType rankType,
                                            std::string_view date, RankOrder order, int rankCount,
                                            int apiVersion) {
    // Clamped before the comparison with 100 below, so the value compared is the one that would be
    // sent.
    const int count = ClampRankCount(rankCount);
    engine::HttpForm own;
    AddTagFields(own, rankTag, rankType, date);
    own.Add("order", std::to_string(static_cast<int>(order)));
    // A count of 100 is expressed by leaving "num" out. So 100 sends no field, 0 sends "1" and
    // 5000 sends "1000". AddCount applies the same rule for the RankTable overloads.
    if (count != 100) own.Add("num", std::to_string(count));
    SendEncrypted(RequestCommand::GetRankList, Who(timestampSecond, uniqueUid, deviceUid), own,
                  apiVersion, std::move(listener));
}

// The score asked for is that of the signing user; the form names no other user.
void QuelmCloudRequests::RequestUserScoreAES(Listener listener, int64_t timestampSecond,
                                             std::string_view uniqueUid, std::string_view deviceUid,
                                             std::string_view rankTag, RankType rankType,
                                             std::string_view date, int apiVersion) {
    engine::HttpForm own;
    AddTagFields(own, rankTag, rankType, date);
    SendEncrypted(RequestCommand::GetUserScore, Who(timestampSecond, uniqueUid, deviceUid), own,
                  apiVersion, Logged("RequestUserScoreAES: ", std::move(listener)));
}

// The log prefix includes the tag, because the normal and the VIP table can be asked at the same
// time and their log lines would otherwise look alike.
void QuelmCloudRequests::RequestUserRankIdxAES(Listener listener, int64_t timestampSecond,
                                               std::string_view uniqueUid,
                                               std::string_view deviceUid, std::string_view rankTag,
                                               RankType rankType, std::string_view date,
                                               int apiVersion) {
    engine::HttpForm own;
    AddTagFields(own, rankTag, rankType, date);
    SendEncrypted(
        RequestCommand::GetUserRankIdx, Who(timestampSecond, uniqueUid, deviceUid), own, apiVersion,
        Logged("RequestUserRankIdxAES: ==" + std::string(rankTag) + " ", std::move(listener)));
}

// ---------------------------------------------------------------- the rest of the family

QuelmCloudRequests::RankTable QuelmCloudRequests::RankTable::ByKey(std::string_view rankKey) {
    // Leaves tag, type and date at their defaults. AddTable ignores them once `byKey` is set.
    RankTable t;
    t.byKey = true;
    t.key = std::string(rankKey);
    return t;
}

// `byKey` keeps its default, which has to be false for AddTable to use the three fields set here.
QuelmCloudRequests::RankTable QuelmCloudRequests::RankTable::ByTag(std::string_view rankTag,
                                                                   RankType rankType,
                                                                   std::string_view date) {
    RankTable t;
    t.tag = std::string(rankTag);
    t.type = rankType;
    t.date = std::string(date);
    return t;
}

namespace {

using Table = QuelmCloudRequests::RankTable;

// The one place that chooses between the two ways of addressing a table. A request holds either
// "rank_key" or the tag fields, not both.
void AddTable(engine::HttpForm& own, const Table& table) {
    if (table.byKey)
        own.Add("rank_key", table.key);
    else
        AddTagFields(own, table.tag, table.type, table.date);
}

// The starting point of the rank forms below: the table's address comes first and each builder
// adds its own fields behind it.
engine::HttpForm TableForm(const Table& table) {
    engine::HttpForm own;
    AddTable(own, table);
    return own;
}

// The enumerator's integer value goes out, so renumbering RankOrder would change the meaning of
// the requests.
void AddOrder(engine::HttpForm& own, RankOrder order) {
    own.Add("order", std::to_string(static_cast<int>(order)));
}

// Shares the clamp and the unsent 100 with RequestRankListAES, so both overloads ask alike.
void AddCount(engine::HttpForm& own, int rankCount) {
    const int count = QuelmCloudRequests::ClampRankCount(rankCount);
    if (count != 100) own.Add("num", std::to_string(count));
}

// One member of the signed family: the plain signed form to the plain path, or (apiVersion
// given) the envelope to the encrypted path. An empty `logPrefix`: the reply is not logged.
void SendSigned(RequestCommand cmd, const QuelmCloudRequests::Signer& who,
                const engine::HttpForm& own, std::optional<int> apiVersion,
                std::string_view logPrefix, QuelmCloudRequests::Listener listener,
                std::optional<std::vector<uint8_t>> fileBytes = std::nullopt) {
    // Done before the branch, so the plain and the encrypted way log alike. The wrapper takes over
    // the listener, and the variable is then reused for the wrapped one.
    if (!logPrefix.empty()) listener = Logged(std::string(logPrefix), std::move(listener));
    // The presence of a version decides, not its value: 1 still selects the encrypted path, merely
    // without "v_api", while nullopt selects the plain one. File bytes are passed beside the form
    // in both cases.
    if (apiVersion)
        QuelmCloudRequests::Send(EncryptedPath(cmd), QuelmCloudRequests::GetUrlAES(cmd),
                                 QuelmCloudRequests::EncryptedForm(who, own, *apiVersion),
                                 std::move(listener), std::move(fileBytes));
    else
        QuelmCloudRequests::Send(PathsOf(cmd).plain, QuelmCloudRequests::GetUrlNormal(cmd),
                                 QuelmCloudRequests::PlainSignedForm(who, own), std::move(listener),
                                 std::move(fileBytes));
}

// Plain text goes under "rv", where the JSON uploads use "json"; the data tag and the expiry rule
// are the same for both.
engine::HttpForm StringDataForm(std::string_view dataTag, std::string_view stringData,
                                int64_t expireTimeSeconds) {
    engine::HttpForm own;
    own.Add("rk", std::string(dataTag));
    own.Add("rv", std::string(stringData));
    AddExpire(own, expireTimeSeconds);
    return own;
}

// For requests with one own field. RequestJsonData starts from it and adds its second.
engine::HttpForm KeyForm(std::string_view name, std::string_view value) {
    engine::HttpForm own;
    own.Add(std::string(name), std::string(value));
    return own;
}

// The counts above and below the user become "start" and "end" unchanged: there is no clamp here,
// and a negative or zero count is sent as it is.
engine::HttpForm AroundUserForm(const Table& table, int up, int down, RankOrder order) {
    engine::HttpForm own = TableForm(table);
    own.Add("start", std::to_string(up));
    own.Add("end", std::to_string(down));
    AddOrder(own, order);
    return own;
}

// Yields the same fields in the same order as the string overload of RequestRankListAES when the
// table is given by tag.
engine::HttpForm RankListForm(const Table& table, RankOrder order, int rankCount) {
    engine::HttpForm own = TableForm(table);
    AddOrder(own, order);
    AddCount(own, rankCount);
    return own;
}

// "expire" is sent even when it is 0 or negative, unlike in AddExpire, which leaves it out.
// Replacing this line with AddExpire would change the request.
engine::HttpForm FileForm(std::string_view fileNameTag, int64_t expireSeconds) {
    engine::HttpForm own;
    own.Add("file_name", std::string(fileNameTag));
    own.Add("expire", std::to_string(expireSeconds));
    return own;
}

// The ids go under "fb_id" whatever the platform; "plat" tells which platform they belong to. The
// id list is passed on as one text, so its format is up to the caller.
engine::HttpForm FriendForm(const Table& table, RankOrder order, std::string_view platIds,
                            PlatFormType platType) {
    engine::HttpForm own = TableForm(table);
    AddOrder(own, order);
    own.Add("fb_id", std::string(platIds));
    own.Add("plat", std::string(engine::EnumName(platType)));
    return own;
}

// A limit below 1 stands for 1000, while larger ones pass unclamped: 0 becomes 1000 and 5000 stays
// 5000. ClampRankCount would turn these into 1 and 1000, so the two cannot be exchanged.
engine::HttpForm LimitCountForm(const Table& table, int score, int maxCount) {
    engine::HttpForm own = TableForm(table);
    own.Add("score", std::to_string(score));
    own.Add("max_len", std::to_string(maxCount < 1 ? 1000 : maxCount));
    return own;
}

// Both score bounds are sent as given, without a check that the start lies below the end, so the
// caller has to match them to the order.
engine::HttpForm WithScoreForm(const Table& table, RankOrder order, int startScore, int endScore,
                               int rankCount) {
    engine::HttpForm own = TableForm(table);
    AddOrder(own, order);
    AddCount(own, rankCount);
    own.Add("start_score", std::to_string(startScore));
    own.Add("end_score", std::to_string(endScore));
    return own;
}

}  // namespace

// From here on the requests come in pairs that share one form builder: nullopt sends the plain
// form, a version the encrypted envelope. A new field belongs in the builder, so that both ways
// carry it.
void QuelmCloudRequests::UploadStringData(Listener listener, int64_t timestampSecond,
                                          std::string_view uniqueUid, std::string_view deviceUid,
                                          std::string_view dataTag, std::string_view stringData,
                                          int64_t expireTimeSeconds) {
    SendSigned(RequestCommand::UploadStringData, Who(timestampSecond, uniqueUid, deviceUid),
               StringDataForm(dataTag, stringData, expireTimeSeconds), std::nullopt,
               "UploadStringData: ", std::move(listener));
}

void QuelmCloudRequests::UploadStringDataAES(Listener listener, int64_t timestampSecond,
                                             std::string_view uniqueUid, std::string_view deviceUid,
                                             std::string_view dataTag, std::string_view stringData,
                                             int64_t expireTimeSeconds, int apiVersion) {
    SendSigned(RequestCommand::UploadStringData, Who(timestampSecond, uniqueUid, deviceUid),
               StringDataForm(dataTag, stringData, expireTimeSeconds), apiVersion,
               "UploadStringDataAES: ", std::move(listener));
}

// The empty prefix leaves the reply unlogged, as in the other requests that fetch stored data.
void QuelmCloudRequests::RequestStringData(Listener listener, int64_t timestampSecond,
                                           std::string_view uniqueUid, std::string_view deviceUid,
                                           std::string_view dataTag) {
    SendSigned(RequestCommand::GetStringData, Who(timestampSecond, uniqueUid, deviceUid),
               KeyForm("rk", dataTag), std::nullopt, "", std::move(listener));
}

void QuelmCloudRequests::RequestStringDataAES(Listener listener, int64_t timestampSecond,
                                              std::string_view uniqueUid,
                                              std::string_view deviceUid, std::string_view dataTag,
                                              int apiVersion) {
    SendSigned(RequestCommand::GetStringData, Who(timestampSecond, uniqueUid, deviceUid),
               KeyForm("rk", dataTag), apiVersion, "", std::move(listener));
}

// Sends the same "rk" and "sk" as RequestJsonDataAES.
void QuelmCloudRequests::RequestJsonData(Listener listener, int64_t timestampSecond,
                                         std::string_view uniqueUid, std::string_view deviceUid,
                                         std::string_view dataTag, std::string_view jsonDataKey) {
    engine::HttpForm own = KeyForm("rk", dataTag);
    own.Add("sk", std::string(jsonDataKey));
    SendSigned(RequestCommand::GetJsonData, Who(timestampSecond, uniqueUid, deviceUid), own,
               std::nullopt, "", std::move(listener));
}

// Accepts a table by key as well as by tag. With a table from ByTag it sends the same own fields
// as the string overload.
void QuelmCloudRequests::SubmitScore(Listener listener, int64_t timestampSecond,
                                     std::string_view uniqueUid, std::string_view deviceUid,
                                     const RankTable& table, int score, int64_t expireTimeSeconds) {
    engine::HttpForm own = TableForm(table);
    own.Add("score", std::to_string(score));
    AddExpire(own, expireTimeSeconds);
    SendSigned(RequestCommand::UploadScore, Who(timestampSecond, uniqueUid, deviceUid), own,
               std::nullopt, "SubmitScore: ", std::move(listener));
}

// The user whose surroundings are wanted is the signing one; the form holds just the table, the
// two counts and the order.
void QuelmCloudRequests::RequestRankListAroundUser(Listener listener, int64_t timestampSecond,
                                                   std::string_view uniqueUid,
                                                   std::string_view deviceUid,
                                                   const RankTable& table, int myRankIdxUpCount,
                                                   int myRankIdxDownCount, RankOrder order) {
    SendSigned(RequestCommand::GetDynamicRankList, Who(timestampSecond, uniqueUid, deviceUid),
               AroundUserForm(table, myRankIdxUpCount, myRankIdxDownCount, order), std::nullopt, "",
               std::move(listener));
}

void QuelmCloudRequests::RequestRankListAroundUserAES(Listener listener, int64_t timestampSecond,
                                                      std::string_view uniqueUid,
                                                      std::string_view deviceUid,
                                                      const RankTable& table, int myRankIdxUpCount,
                                                      int myRankIdxDownCount, RankOrder order,
                                                      int apiVersion) {
    SendSigned(RequestCommand::GetDynamicRankList, Who(timestampSecond, uniqueUid, deviceUid),
               AroundUserForm(table, myRankIdxUpCount, myRankIdxDownCount, order), apiVersion, "",
               std::move(listener));
}

void QuelmCloudRequests::RequestRankList(Listener listener, int64_t timestampSecond,
                                         std::string_view uniqueUid, std::string_view deviceUid,
                                         const RankTable& table, RankOrder order, int rankCount) {
    SendSigned(RequestCommand::GetRankList, Who(timestampSecond, uniqueUid, deviceUid),
               RankListForm(table, order, rankCount), std::nullopt, "", std::move(listener));
}

// Differs from the string overload in that it can also address a table by key.
void QuelmCloudRequests::RequestRankListAES(Listener listener, int64_t timestampSecond,
                                            std::string_view uniqueUid, std::string_view deviceUid,
                                            const RankTable& table, RankOrder order, int rankCount,
                                            int apiVersion) {
    SendSigned(RequestCommand::GetRankList, Who(timestampSecond, uniqueUid, deviceUid),
               RankListForm(table, order, rankCount), apiVersion, "", std::move(listener));
}

void QuelmCloudRequests::RequestUserScore(Listener listener, int64_t timestampSecond,
                                          std::string_view uniqueUid, std::string_view deviceUid,
                                          const RankTable& table) {
    SendSigned(RequestCommand::GetUserScore, Who(timestampSecond, uniqueUid, deviceUid),
               TableForm(table), std::nullopt, "RequestUserScore: ", std::move(listener));
}

// Logs under the same prefix as the string overload, so their log lines cannot be told apart.
void QuelmCloudRequests::RequestUserScoreAES(Listener listener, int64_t timestampSecond,
                                             std::string_view uniqueUid, std::string_view deviceUid,
                                             const RankTable& table, int apiVersion) {
    SendSigned(RequestCommand::GetUserScore, Who(timestampSecond, uniqueUid, deviceUid),
               TableForm(table), apiVersion, "RequestUserScoreAES: ", std::move(listener));
}

void QuelmCloudRequests::RequestUserRankIdx(Listener listener, int64_t timestampSecond,
                                            std::string_view uniqueUid, std::string_view deviceUid,
                                            const RankTable& table) {
    SendSigned(RequestCommand::GetUserRankIdx, Who(timestampSecond, uniqueUid, deviceUid),
               TableForm(table), std::nullopt, "RequestUserRankIdx: ", std::move(listener));
}

void QuelmCloudRequests::RequestUserRankIdxAES(Listener listener, int64_t timestampSecond,
                                               std::string_view uniqueUid,
                                               std::string_view deviceUid, const RankTable& table,
                                               int apiVersion) {
    // Only a table given by tag shows its tag in the log. A table given by key has an empty tag,
    // so the shorter prefix is used.
    const std::string prefix =
        table.byKey ? "RequestUserRankIdxAES: " : "RequestUserRankIdxAES: ==" + table.tag + " ";
    SendSigned(RequestCommand::GetUserRankIdx, Who(timestampSecond, uniqueUid, deviceUid),
               TableForm(table), apiVersion, prefix, std::move(listener));
}

// The bytes are taken by value and moved all the way to the helper, so a caller that moves its
// buffer in avoids copying a large file.
void QuelmCloudRequests::UploadUserFile(Listener listener, int64_t timestampSecond,
                                        std::string_view uniqueUid, std::string_view deviceUid,
                                        std::string_view fileNameTag,
                                        std::vector<uint8_t> fileBytes, int64_t expireSeconds) {
    SendSigned(RequestCommand::UploadFile, Who(timestampSecond, uniqueUid, deviceUid),
               FileForm(fileNameTag, expireSeconds), std::nullopt,
               "UploadUserFile: ", std::move(listener), std::move(fileBytes));
}

// Only the fields, such as the file name and expiry, are put in the ciphertext; the bytes go
// beside the form as in the plain upload.
void QuelmCloudRequests::UploadUserFileAES(Listener listener, int64_t timestampSecond,
                                           std::string_view uniqueUid, std::string_view deviceUid,
                                           std::string_view fileNameTag,
                                           std::vector<uint8_t> fileBytes, int64_t expireSeconds,
                                           int apiVersion) {
    SendSigned(RequestCommand::UploadFile, Who(timestampSecond, uniqueUid, deviceUid),
               FileForm(fileNameTag, expireSeconds), apiVersion,
               "UploadUserFileAES: ", std::move(listener), std::move(fileBytes));
}

// Sends just the file name, which has to be the tag used at the upload. The reply is handed on as
// text, and nothing is downloaded here.
void QuelmCloudRequests::RequestUserFileUrl(Listener listener, int64_t timestampSecond,
                                            std::string_view uniqueUid, std::string_view deviceUid,
                                            std::string_view fileNameTag) {
    SendSigned(RequestCommand::GetFileUrl, Who(timestampSecond, uniqueUid, deviceUid),
               KeyForm("file_name", fileNameTag), std::nullopt,
               "RequestUserFileUrl: ", std::move(listener));
}

void QuelmCloudRequests::RequestUserFileUrlAES(Listener listener, int64_t timestampSecond,
                                               std::string_view uniqueUid,
                                               std::string_view deviceUid,
                                               std::string_view fileNameTag, int apiVersion) {
    SendSigned(RequestCommand::GetFileUrl, Who(timestampSecond, uniqueUid, deviceUid),
               KeyForm("file_name", fileNameTag), apiVersion,
               "RequestUserFileUrlAES: ", std::move(listener));
}

// The friends are given by their platform ids, while the signer is given by the back end's user
// id.
void QuelmCloudRequests::RequestFriendRankList(Listener listener, int64_t timestampSecond,
                                               std::string_view uniqueUid,
                                               std::string_view deviceUid, const RankTable& table,
                                               RankOrder order, std::string_view platIds,
                                               PlatFormType platType) {
    SendSigned(RequestCommand::GetFriendRankList, Who(timestampSecond, uniqueUid, deviceUid),
               FriendForm(table, order, platIds, platType), std::nullopt, "", std::move(listener));
}

void QuelmCloudRequests::RequestFriendRankListAES(Listener listener, int64_t timestampSecond,
                                                  std::string_view uniqueUid,
                                                  std::string_view deviceUid,
                                                  const RankTable& table, RankOrder order,
                                                  std::string_view platIds, PlatFormType platType,
                                                  int apiVersion) {
    SendSigned(RequestCommand::GetFriendRankList, Who(timestampSecond, uniqueUid, deviceUid),
               FriendForm(table, order, platIds, platType), apiVersion, "", std::move(listener));
}

// A limit of 0 or less does not mean an empty table: LimitCountForm sends 1000 for it.
void QuelmCloudRequests::SubmitScoreLimitCount(Listener listener, int64_t timestampSecond,
                                               std::string_view uniqueUid,
                                               std::string_view deviceUid, const RankTable& table,
                                               int score, int maxCount) {
    SendSigned(RequestCommand::UploadScoreLimitCount, Who(timestampSecond, uniqueUid, deviceUid),
               LimitCountForm(table, score, maxCount), std::nullopt,
               "SubmitScoreLimitCount: ", std::move(listener));
}

void QuelmCloudRequests::SubmitScoreLimitCountAES(Listener listener, int64_t timestampSecond,
                                                  std::string_view uniqueUid,
                                                  std::string_view deviceUid,
                                                  const RankTable& table, int score, int maxCount,
                                                  int apiVersion) {
    SendSigned(RequestCommand::UploadScoreLimitCount, Who(timestampSecond, uniqueUid, deviceUid),
               LimitCountForm(table, score, maxCount), apiVersion,
               "SubmitScoreLimitCountAES: ", std::move(listener));
}

// The form names the table but no user, so the entry concerned is that of the signer's
// `uniqueUid`.
void QuelmCloudRequests::DeleteRankUser(Listener listener, int64_t timestampSecond,
                                        std::string_view uniqueUid, std::string_view deviceUid,
                                        const RankTable& table) {
    SendSigned(RequestCommand::DeleteRankUserData, Who(timestampSecond, uniqueUid, deviceUid),
               TableForm(table), std::nullopt, "DeleteRankUser: ", std::move(listener));
}

void QuelmCloudRequests::DeleteRankUserAES(Listener listener, int64_t timestampSecond,
                                           std::string_view uniqueUid, std::string_view deviceUid,
                                           const RankTable& table, int apiVersion) {
    SendSigned(RequestCommand::DeleteRankUserData, Who(timestampSecond, uniqueUid, deviceUid),
               TableForm(table), apiVersion, "DeleteRankUserAES: ", std::move(listener));
}

void QuelmCloudRequests::RequestRankListWithScore(Listener listener, int64_t timestampSecond,
                                                  std::string_view uniqueUid,
                                                  std::string_view deviceUid,
                                                  const RankTable& table, RankOrder order,
                                                  int startScore, int endScore, int rankCount) {
    SendSigned(RequestCommand::GetRankListWithScore, Who(timestampSecond, uniqueUid, deviceUid),
               WithScoreForm(table, order, startScore, endScore, rankCount), std::nullopt, "",
               std::move(listener));
}

// The score range and the count apply together: a range holding more entries than the count is
// still asked for with the clamped count.
void QuelmCloudRequests::RequestRankListWithScoreAES(Listener listener, int64_t timestampSecond,
                                                     std::string_view uniqueUid,
                                                     std::string_view deviceUid,
                                                     const RankTable& table, RankOrder order,
                                                     int startScore, int endScore, int rankCount,
                                                     int apiVersion) {
    SendSigned(RequestCommand::GetRankListWithScore, Who(timestampSecond, uniqueUid, deviceUid),
               WithScoreForm(table, order, startScore, endScore, rankCount), apiVersion, "",
               std::move(listener));
}

// ---------------------------------------------------------------- service requests

void QuelmCloudRequests::RequestServerSecTime(Listener listener) {
    // The form is empty, without even the appid, and needs no stamp. That matters because signed
    // requests wait in SignedStamp for this very reply; a signed time request would wait for
    // itself.
    SendService(RequestCommand::GetServerTime, {}, std::move(listener));
}

void QuelmCloudRequests::RequestRankRewardInfo(Listener listener, int langId, RankType rankType) {
    engine::HttpForm form = ServiceForm();
    // A fixed tag: the reward request differs between calls just by language and rank type, and
    // names no single table.
    form.Add("tag", "allrank");
    form.Add("lid", std::to_string(langId));
    form.Add("type", std::string(engine::EnumName(rankType)));
    SendService(RequestCommand::GetRankRewardInfo, std::move(form), std::move(listener));
}

namespace {

// The form holds the appid, the user id and one further field. As there is no stamp, these
// requests can go out before the server time is known.
void SendUserService(RequestCommand cmd, std::string_view uniqueUid, std::string_view key,
                     std::string value, QuelmCloudRequests::Listener listener) {
    engine::HttpForm form = ServiceForm();
    form.Add("uid", std::string(uniqueUid));
    form.Add(std::string(key), std::move(value));
    SendService(cmd, std::move(form), std::move(listener));
}

}  // namespace

// "lid" is the language id as decimal text. Here, unlike in the signed requests, the listener is
// the last parameter.
void QuelmCloudRequests::RequestMail(std::string_view uniqueUid, int lanId, Listener listener) {
    SendUserService(RequestCommand::GetMail, uniqueUid, "lid", std::to_string(lanId),
                    std::move(listener));
}

// Same fields as RequestMail; the command alone selects the other path.
void QuelmCloudRequests::RequestMultiLangMail(std::string_view uniqueUid, int lanId,
                                              Listener listener) {
    SendUserService(RequestCommand::GetMultiLangMail, uniqueUid, "lid", std::to_string(lanId),
                    std::move(listener));
}

// "id" is the mail's own id. Mails fetched over the multi-language path have their own delete
// command below, so the fetch and the delete should come from the same pair.
void QuelmCloudRequests::DeleteMail(std::string_view uniqueUid, std::string_view mailId,
                                    Listener listener) {
    SendUserService(RequestCommand::DelMail, uniqueUid, "id", std::string(mailId),
                    std::move(listener));
}

void QuelmCloudRequests::DeleteMultiLangMail(std::string_view uniqueUid, std::string_view mailId,
                                             Listener listener) {
    SendUserService(RequestCommand::DelMultiLangMail, uniqueUid, "id", std::string(mailId),
                    std::move(listener));
}

// The reply is handed over unread.
void QuelmCloudRequests::RequestNotice(std::string_view uniqueUid, int lanId, Listener listener) {
    SendUserService(RequestCommand::GetNotice, uniqueUid, "lid", std::to_string(lanId),
                    std::move(listener));
}

void QuelmCloudRequests::RequestActivity(std::string_view uniqueUid, int lanId, Listener listener) {
    SendUserService(RequestCommand::GetActivity, uniqueUid, "lid", std::to_string(lanId),
                    std::move(listener));
}

void QuelmCloudRequests::RequestMultiLangActivity(std::string_view uniqueUid, int lanId,
                                                  Listener listener) {
    SendUserService(RequestCommand::GetMultiLangActivity, uniqueUid, "lid", std::to_string(lanId),
                    std::move(listener));
}

// The code is sent just as it was given, with no trimming or change of case here.
void QuelmCloudRequests::VerifyCDKey(std::string_view uniqueUid, std::string_view cdKey,
                                     Listener listener) {
    SendUserService(RequestCommand::VerifyCDKey, uniqueUid, "redcode", std::string(cdKey),
                    std::move(listener));
}

// Takes the encrypted path and the main address, but with the plain service form: there is no
// signer, stamp or ciphertext. Its row lists the same path in both columns.
void QuelmCloudRequests::RequestBattlePassDataAES(Listener listener) {
    Send(EncryptedPath(RequestCommand::GetBattlePassInfo),
         GetUrlAES(RequestCommand::GetBattlePassInfo), ServiceForm(), std::move(listener));
}

// ---------------------------------------------------------------- public look-ups

engine::Routine QuelmCloudRequests::RequestCountryCode(std::string ipStr, Listener listener) {
    // Returns a routine that the caller has to run, as the country look-up does with StartRoutine.
    // It bypasses Send, so it raises no back-end event. The address text is URL-encoded; with an
    // empty one, the URL ends in "/json/". The error callback only logs and does not call the
    // listener.
    return native::LookupRequest(
        engine::Settings::GetString("geoIpServiceUrl") + "/json/" + engine::Http::UrlEncode(ipStr),
        [](const std::string& error) { GlobalInit::Log("RequestCountryCode error:\n" + error); },
        [listener = std::move(listener)](const std::optional<std::string>& reply) {
            GlobalInit::Log("RequestCountryCode success:\n" + native::ReplySummary(reply));
            // An absent reply is turned into an empty text, so this listener gets a value each
            // time it is called and has to test for emptiness instead.
            if (listener) listener(reply.value_or(""));
        });
}

// Built like RequestCountryCode: the routine must be run by the caller, and the error callback
// ends in a log line without calling the listener.
engine::Routine QuelmCloudRequests::RequestIpAddress(Listener listener) {
    return native::LookupRequest(
        engine::Settings::GetString("ipAddressLookupUrl"),
        [](const std::string& error) { GlobalInit::Log("RequestIpAddress error:\n" + error); },
        [listener = std::move(listener)](const std::optional<std::string>& reply) {
            const std::string text = reply.value_or("");
            // Logs the length and not the address itself; a 12-character reply gives "an address
            // of 12 characters". An empty reply skips this line but still reaches the listener
            // below as an empty text.
            if (!text.empty())
                GlobalInit::Log("ipStr: an address of " + std::to_string(text.size()) +
                                " characters");
            GlobalInit::Log("RequestIpAddress success:\n" + native::ReplySummary(reply));
            if (listener) listener(text);
        });
}
