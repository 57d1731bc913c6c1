/*
 * Sends the ranking, mail, notice, activity and code requests of one service as form posts and
 * logs a summary of each reply. A request method packs its arguments into a parameter struct and
 * calls Post, which gets the address and the fields for the command, hands both to the HTTP helper
 * and wraps the listener with the logging. The service base and the app id live in members, while
 * the user id is looked up again for each form that needs it. Ranking lists take one more step on
 * the way back, where a row for the player may be put in front. The two public lookups at the end
 * do not go through Post.
 */
#include "native/OzmiCloudNew.h"

#include "core/GlobalInit.h"
#include "engine/Json.h"
#include "engine/Settings.h"
#include "engine/SystemInfo.h"
#include "native/CloudFields.h"
#include "native/NativeHooks.h"
#include "native/OzmiHttpHelperNew.h"
#include "native/QuelmCloud.h"
#include "native/SorvoSdk.h"

namespace {

// Compact text on one line. With the replace handler, bytes that are not valid UTF-8 come out as
// U+FFFD instead of making dump throw, which matters for names typed by players.
std::string JsonText(const engine::Json& j) {
    return j.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace

// ---------------------------------------------------------------- addresses, fields and ids

std::string OzmiCloudNew::GetAppid() {
    return native::ConfigOnce(appid, SorvoSdk::CONFIG_KEY_APP_ID);
}

std::string OzmiCloudNew::GetUrl(RequestCommand command) {
    // Called for its effect on the member, so the result is ignored. It must come first, since
    // every address below, those made by withApp included, is built from LeaderBoardUrl.
    native::ConfigOnce(LeaderBoardUrl, SorvoSdk::CONFIG_KEY_LEADER_BOARD_URL);
    // These commands carry the app id in the address, encoded as a query value, and GetUrlDic
    // leaves it out of their forms. A command moved to or from this helper needs its form changed
    // too.
    auto withApp = [this](std::string_view path) {
        return LeaderBoardUrl + std::string(path) + "?appid=" + engine::Http::UrlEncode(GetAppid());
    };
    // There is no default label, so a compiler that checks switches over enums can warn when a new
    // command has no address.
    switch (command) {
        case RequestCommand::Register:
            return LeaderBoardUrl + "/index/commit_info";
        case RequestCommand::PushScore:
            return LeaderBoardUrl + "/index/commit";
        case RequestCommand::PullList:
            return LeaderBoardUrl + "/index/mobile_sv";
        case RequestCommand::GetUserName:
            return LeaderBoardUrl + "/index/getname";
        case RequestCommand::GetServerTime:
            return LeaderBoardUrl + "/index/gettime";
        case RequestCommand::UpdateUserName:
            return LeaderBoardUrl + "/index/upname";
        case RequestCommand::VerifyCDKey:
            return withApp("/Redcode/authRedCode");
        case RequestCommand::GetMail:
            return withApp("/Email/getEmailInfo");
        case RequestCommand::GetMultiLangMail:
            return withApp("/Email/getMultiEmailInfo");
        case RequestCommand::DelMail:
            return withApp("/Email/delEmailInfo");
        case RequestCommand::DelMultiLangMail:
            return withApp("/Email/delMultiEmailInfo");
        case RequestCommand::GetNotice:
            return withApp("/Notice/getNotInfo");
        case RequestCommand::GetActivity:
            return withApp("/Active/getActiveInfo");
        case RequestCommand::GetMultiLangActivity:
            return withApp("/Active/getMultiActiveInfo");
    }
    // Reached only by a value without a case, which gets the bare base.
    return LeaderBoardUrl;
}

// The names of the fields differ by command: the id is "uid" in most forms but "uuid" in the two
// name requests. Text and number fields without a condition are sent even at their default value.
engine::HttpForm OzmiCloudNew::GetUrlDic(RequestCommand command, const UrlParams& p) {
    engine::HttpForm form;
    switch (command) {
        case RequestCommand::Register:
            form.Add("uid", GetUid());
            form.Add("appid", GetAppid());
            // Left out when empty. RegisterUser and UpdateUserInfo both pass a text that is not
            // empty, so their requests do carry it.
            if (!p.info.empty()) form.Add("info", p.info);
            break;
        case RequestCommand::PushScore:
            form.Add("uid", GetUid());
            form.Add("appid", GetAppid());
            form.Add("tag", p.tag);
            form.Add("score", std::to_string(p.score));
            if (!p.info.empty()) form.Add("info", p.info);
            native::AddPeriod(form, p.month, p.week, p.day);
            break;
        case RequestCommand::PullList:
            form.Add("uid", GetUid());
            form.Add("appid", GetAppid());
            form.Add("tag", p.tag);
            form.Add("start", std::to_string(p.start));
            form.Add("end", std::to_string(p.end));
            native::AddPeriod(form, p.month, p.week, p.day);
            break;
        case RequestCommand::GetUserName:
            form.Add("uuid", GetUid());
            form.Add("appid", GetAppid());
            break;
        // The form stays empty, so asking for the time does not look up or create a user id.
        case RequestCommand::GetServerTime:
            break;
        case RequestCommand::UpdateUserName:
            form.Add("uuid", GetUid());
            form.Add("appid", GetAppid());
            form.Add("nick", p.name);
            break;
        // The form holds only the id and the code; the app id is already in the address.
        case RequestCommand::VerifyCDKey:
            form.Add("uid", GetUid());
            form.Add("redcode", p.code);
            break;
        case RequestCommand::DelMail:
        case RequestCommand::DelMultiLangMail:
            form.Add("uid", GetUid());
            form.Add("id", p.mailId);
            break;
        case RequestCommand::GetMail:
        case RequestCommand::GetMultiLangMail:
        case RequestCommand::GetNotice:
        case RequestCommand::GetActivity:
        case RequestCommand::GetMultiLangActivity:
            form.Add("uid", GetUid());
            // All five requests send the caller's lanId unchanged as decimal text, and differ only
            // in their address.
            form.Add("lid", std::to_string(p.lanId));
            break;
    }
    return form;
}

// Unlike OzmiCloud::GetUid, this keeps no copy in the object: each call asks QuelmCloud first.
// Only an id that had to be found here is handed to UpdateDeviceCloudUid.
std::string OzmiCloudNew::GetUid() {
    std::string id = QuelmCloud::Instance().GetDeviceUid();
    // The placeholder is treated like a missing id, so it is not sent as the player's.
    if (!id.empty() && id != native::DeviceUidPlaceholder()) return id;
    id = engine::SystemInfo::Current().deviceUniqueIdentifier;
    // The identifier itself stays out of the log.
    GlobalInit::LogError(id.empty() ? "device id: none" : "device id: read from the device");
    // Comes after the log line, so "device id: none" in the log means that the device gave no
    // identifier, not that the request went out without one.
    if (id.empty()) id = native::LocalClockUid();
    native::UpdateDeviceCloudUid(id);
    return id;
}

// Makes sure the first row of a ranking reply carries this player's id. Only that row is compared:
// for uid "B", a reply whose rows have the ids A and B comes back with three rows, the new one in
// front.
std::string OzmiCloudNew::WithOwnRow(const std::string& reply) {
    // Parsed quietly: a parse error would quote other players' ids into the log.
    engine::Json rows = engine::Json::parse(reply, nullptr, false);
    // An object, an empty list or text that is not JSON is returned as it came, so the listener
    // sees exactly what the service sent.
    if (rows.is_discarded() || !rows.is_array() || rows.empty()) return reply;
    const engine::Json& first = rows.front();
    if (!first.is_object() || !first.contains("u")) return reply;
    std::string uid = GetUid();
    const engine::Json& u = first["u"];
    // The id may arrive as a string or a number. Dumping a string would add quotes and spoil the
    // comparison, so strings are read directly; the number 12345 is dumped as 12345 and matches
    // the uid "12345".
    std::string firstUid = u.is_string() ? u.get<std::string>() : JsonText(u);
    if (firstUid == uid) return reply;
    // A braced list of key and value pairs becomes a JSON object. The "i" value is itself JSON
    // text held in a string, {"nick":"YourName"}, not a nested object, so a reader has to parse it
    // a second time.
    engine::Json own = {
        {"r", -1}, {"u", uid}, {"i", JsonText(engine::Json{{"nick", "YourName"}})}, {"s", -1}};
    rows.insert(rows.begin(), own);
    // The whole list is written anew, so even the untouched rows may differ in spacing from the
    // reply.
    return JsonText(rows);
}

// ---------------------------------------------------------------- requests

void OzmiCloudNew::Post(RequestCommand command, const UrlParams& params, std::string logPrefix,
                        native::ReplyCallback listener) {
    // The address and form are complete before the request starts, so the parameters need not
    // outlive this call.
    std::string url = GetUrl(command);
    engine::HttpForm form = GetUrlDic(command, params);
    OzmiHttpHelperNew* host = OzmiHttpHelperNew::Instance();
    // Without a helper nothing is sent or logged, and the listener is never called.
    if (host == nullptr) return;
    host->MakeRequest(
        std::move(url),
        [prefix = std::move(logPrefix),
         listener = std::move(listener)](const std::optional<std::string>& reply) {
            // Logged before the listener runs, so the line is there whatever the listener does.
            // Only the summary is written, not the reply itself, which can hold other players'
            // data.
            GlobalInit::Log(prefix + native::ReplySummary(reply));
            if (listener) listener(reply);
        },
        std::move(form));
}

void OzmiCloudNew::RequestServerSecTime(native::ReplyCallback listener) {
    Post(RequestCommand::GetServerTime, {}, "RequestSecTime: ", std::move(listener));
}

void OzmiCloudNew::RequestCloudName(native::ReplyCallback listener) {
    Post(RequestCommand::GetUserName, {}, "RequestCloudName: ", std::move(listener));
}

void OzmiCloudNew::RequestLeaderBoardsData(std::string_view rankTag, int startIdx, int endIdx,
                                           native::ReplyCallback listener, std::string_view month,
                                           std::string_view week, std::string_view day) {
    // The fields are named in the order in which UrlParams declares them, as designated
    // initializers require.
    UrlParams p{.tag = std::string(rankTag),
                .start = startIdx,
                .end = endIdx,
                .month = std::string(month),
                .week = std::string(week),
                .day = std::string(day)};
    Post(RequestCommand::PullList, p, "RequestLeaderBoardsData: ",
         [listener = std::move(listener)](const std::optional<std::string>& reply) {
             std::optional<std::string> rows = reply;
             // The reply comes later, when this object may be gone, so the lambda captures no this
             // and asks for the instance again. If there is none, the listener gets the reply
             // unchanged.
             OzmiCloudNew* self = ExistingInstance();
             // The order of the tests matters: rows must hold a text before it is searched. A
             // reply with "status" anywhere in it, such as {"status":0}, is passed on without
             // being parsed.
             if (self && rows && !rows->empty() && rows->find("status") == std::string::npos)
                 rows = self->WithOwnRow(*rows);
             if (listener) listener(rows);
         });
}

void OzmiCloudNew::SubmitScore(std::string_view rankTag, int score, std::string_view infoJsonStr,
                               native::ReplyCallback listener, std::string_view month,
                               std::string_view week, std::string_view day) {
    UrlParams p{.tag = std::string(rankTag),
                .score = score,
                .info = std::string(infoJsonStr),
                .month = std::string(month),
                .week = std::string(week),
                .day = std::string(day)};
    Post(RequestCommand::PushScore, p, "SubmitScore: ", std::move(listener));
}

void OzmiCloudNew::SubmitName(std::string_view name, native::ReplyCallback listener) {
    Post(RequestCommand::UpdateUserName, {.name = std::string(name)},
         "SubmitName: ", std::move(listener));
}

// The name Ann is sent as {"nick":"Ann"}, and an empty name as {"nick":""}, which is still a text
// that GetUrlDic does not leave out.
void OzmiCloudNew::RegisterUser(std::string_view userName, native::ReplyCallback listener) {
    // Written as a JSON string, so quotes in the name cannot break the record.
    Post(RequestCommand::Register,
         {.info = JsonText(engine::Json{{"nick", std::string(userName)}})},
         "RegisterUser: ", std::move(listener));
}

void OzmiCloudNew::UpdateUserInfo(std::string_view infoStr, native::ReplyCallback listener) {
    // Refused texts are answered with nothing before this method returns, and no request or log
    // line is made. The check looks only for the letters "nick", not for valid JSON.
    if (infoStr.empty() || infoStr.find("nick") == std::string_view::npos) {
        if (listener) listener(std::nullopt);
        return;
    }
    // Uses the same command as RegisterUser, but sends the caller's text as it stands, so the
    // caller must supply the whole record.
    Post(RequestCommand::Register, {.info = std::string(infoStr)},
         "UpdateUserInfo: ", std::move(listener));
}

void OzmiCloudNew::VerifyCDKey(std::string_view cdkey, native::ReplyCallback listener) {
    Post(RequestCommand::VerifyCDKey, {.code = std::string(cdkey)},
         "VerifyCDKey: ", std::move(listener));
}

void OzmiCloudNew::RequestMail(int lanId, native::ReplyCallback listener) {
    Post(RequestCommand::GetMail, {.lanId = lanId}, "RequestMail: ", std::move(listener));
}

// Takes the same arguments and sends the same fields as RequestMail; only the path differs. The
// mail deletions and the activity requests come in pairs of the same kind.
void OzmiCloudNew::RequestMultiLangMail(int lanId, native::ReplyCallback listener) {
    Post(RequestCommand::GetMultiLangMail, {.lanId = lanId},
         "RequestMultiLangMail: ", std::move(listener));
}

// The id goes into the form as "id", next to the player's uid.
void OzmiCloudNew::DeleteMail(std::string_view mailId, native::ReplyCallback listener) {
    Post(RequestCommand::DelMail, {.mailId = std::string(mailId)},
         "DeleteMail: ", std::move(listener));
}

void OzmiCloudNew::DeleteMultiLangMail(std::string_view mailId, native::ReplyCallback listener) {
    Post(RequestCommand::DelMultiLangMail, {.mailId = std::string(mailId)},
         "DeleteMultiLangMail: ", std::move(listener));
}

void OzmiCloudNew::RequestNotice(int lanId, native::ReplyCallback listener) {
    Post(RequestCommand::GetNotice, {.lanId = lanId}, "RequestNotice: ", std::move(listener));
}

void OzmiCloudNew::RequestActivity(int lanId, native::ReplyCallback listener) {
    Post(RequestCommand::GetActivity, {.lanId = lanId}, "RequestActivity: ", std::move(listener));
}

void OzmiCloudNew::RequestMultiLangActivity(int lanId, native::ReplyCallback listener) {
    Post(RequestCommand::GetMultiLangActivity, {.lanId = lanId},
         "RequestMultiLangActivity: ", std::move(listener));
}

engine::Routine OzmiCloudNew::RequestIpAddress(native::ReplyCallback listener) {
    return native::LookupRequest(
        engine::Settings::GetString("ipAddressLookupUrl"),
        [](const std::string& error) { GlobalInit::Log("RequestIpAddress error:\n" + error); },
        [listener = std::move(listener)](const std::optional<std::string>& reply) {
            // The address is personal data: only that it came is logged.
            GlobalInit::Log("RequestIpAddress success:\n" + native::ReplySummary(reply));
            // An empty reply leaves out this line but is still handed to the listener, which must
            // check for it.
            if (reply && !reply->empty()) GlobalInit::Log("ipStr: received");
            if (listener) listener(reply);
        });
}

engine::Routine OzmiCloudNew::RequestCountryCode(std::string ipStr,
                                                 native::ReplyCallback listener) {
    // The text is encoded because it is appended directly to the setting's address. The reply is
    // logged as a summary and then passed on unchanged.
    return native::LookupRequest(
        engine::Settings::GetString("countryLookupUrl") + engine::Http::UrlEncode(ipStr),
        [](const std::string& error) { GlobalInit::Log("RequestCountryCode error:\n" + error); },
        [listener = std::move(listener)](const std::optional<std::string>& reply) {
            GlobalInit::Log("RequestCountryCode success:\n" + native::ReplySummary(reply));
            if (listener) listener(reply);
        });
}
