#include "native/OzmiCloudNew.h"

#include <charconv>
#include <chrono>

#include "core/GlobalInit.h"
#include "engine/Json.h"
#include "engine/Settings.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "native/NativeHooks.h"
#include "native/OzmiHttpHelperNew.h"
#include "native/QuelmCloud.h"
#include "native/SorvoSdk.h"

std::unique_ptr<OzmiCloudNew> OzmiCloudNew::instance_;

namespace {

void AddPeriod(engine::HttpForm& form, const OzmiCloudNew::UrlParams& p) {
    if (!p.month.empty())
        form.Add("month", p.month);
    else if (!p.week.empty())
        form.Add("week", p.week);
    else if (!p.day.empty())
        form.Add("day", p.day);
}

std::string JsonText(const engine::Json& j) {
    return j.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace

OzmiCloudNew& OzmiCloudNew::Instance() {
    if (!instance_) instance_ = std::make_unique<OzmiCloudNew>();
    return *instance_;
}

void OzmiCloudNew::ResetInstance() {
    instance_.reset();
}

// ---------------------------------------------------------------- addresses, fields and ids

std::string OzmiCloudNew::GetAppid() {
    if (appid.empty()) appid = SorvoSdk::Instance().GetConfig(SorvoSdk::CONFIG_KEY_APP_ID);
    return appid;
}

std::string OzmiCloudNew::GetUrl(RequestCommand command) {
    if (LeaderBoardUrl.empty())
        LeaderBoardUrl = SorvoSdk::Instance().GetConfig(SorvoSdk::CONFIG_KEY_LEADER_BOARD_URL);
    auto withApp = [this](std::string_view path) {
        return LeaderBoardUrl + std::string(path) + "?appid=" + engine::Http::UrlEncode(GetAppid());
    };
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
    return LeaderBoardUrl;
}

engine::HttpForm OzmiCloudNew::GetUrlDic(RequestCommand command, const UrlParams& p) {
    engine::HttpForm form;
    switch (command) {
        case RequestCommand::Register:
            form.Add("uid", GetUid());
            form.Add("appid", GetAppid());
            if (!p.info.empty()) form.Add("info", p.info);
            break;
        case RequestCommand::PushScore:
            form.Add("uid", GetUid());
            form.Add("appid", GetAppid());
            form.Add("tag", p.tag);
            form.Add("score", std::to_string(p.score));
            if (!p.info.empty()) form.Add("info", p.info);
            AddPeriod(form, p);
            break;
        case RequestCommand::PullList:
            form.Add("uid", GetUid());
            form.Add("appid", GetAppid());
            form.Add("tag", p.tag);
            form.Add("start", std::to_string(p.start));
            form.Add("end", std::to_string(p.end));
            AddPeriod(form, p);
            break;
        case RequestCommand::GetUserName:
            form.Add("uuid", GetUid());
            form.Add("appid", GetAppid());
            break;
        case RequestCommand::GetServerTime:
            break;
        case RequestCommand::UpdateUserName:
            form.Add("uuid", GetUid());
            form.Add("appid", GetAppid());
            form.Add("nick", p.name);
            break;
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
            form.Add("lid", std::to_string(p.lanId));
            break;
    }
    return form;
}

std::string OzmiCloudNew::GetUid() {
    std::string id = QuelmCloud::Instance().GetDeviceUid();
    if (!id.empty() && id != native::DeviceUidPlaceholder()) return id;
    id = engine::SystemInfo::Current().deviceUniqueIdentifier;
    // The identifier itself stays out of the log.
    GlobalInit::LogError(id.empty() ? "device id: none" : "device id: read from the device");
    if (id.empty()) {
        double seconds =
            std::chrono::duration<double>(engine::Wall().LocalNow().time_since_epoch()).count();
        char buffer[64];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
        id = "uid" + (error == std::errc() ? std::string(buffer, end) : std::to_string(seconds));
    }
    native::UpdateDeviceCloudUid(id);
    return id;
}

std::string OzmiCloudNew::WithOwnRow(const std::string& reply) {
    // Parsed quietly: a parse error would quote other players' ids into the log.
    engine::Json rows = engine::Json::parse(reply, nullptr, false);
    if (rows.is_discarded() || !rows.is_array() || rows.empty()) return reply;
    const engine::Json& first = rows.front();
    if (!first.is_object() || !first.contains("u")) return reply;
    std::string uid = GetUid();
    const engine::Json& u = first["u"];
    std::string firstUid = u.is_string() ? u.get<std::string>() : JsonText(u);
    if (firstUid == uid) return reply;
    engine::Json own = {
        {"r", -1}, {"u", uid}, {"i", JsonText(engine::Json{{"nick", "YourName"}})}, {"s", -1}};
    rows.insert(rows.begin(), own);
    return JsonText(rows);
}

// ---------------------------------------------------------------- requests

void OzmiCloudNew::Post(RequestCommand command, const UrlParams& params, std::string logPrefix,
                        native::ReplyCallback listener) {
    std::string url = GetUrl(command);
    engine::HttpForm form = GetUrlDic(command, params);
    OzmiHttpHelperNew* host = OzmiHttpHelperNew::Instance();
    if (host == nullptr) return;
    host->MakeRequest(
        std::move(url),
        [prefix = std::move(logPrefix),
         listener = std::move(listener)](const std::optional<std::string>& reply) {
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
    UrlParams p;
    p.tag = rankTag;
    p.start = startIdx;
    p.end = endIdx;
    p.month = month;
    p.week = week;
    p.day = day;
    Post(RequestCommand::PullList, p, "RequestLeaderBoardsData: ",
         [listener = std::move(listener)](const std::optional<std::string>& reply) {
             std::optional<std::string> rows = reply;
             if (rows && !rows->empty() && rows->find("status") == std::string::npos && instance_)
                 rows = instance_->WithOwnRow(*rows);
             if (listener) listener(rows);
         });
}

void OzmiCloudNew::SubmitScore(std::string_view rankTag, int score, std::string_view infoJsonStr,
                               native::ReplyCallback listener, std::string_view month,
                               std::string_view week, std::string_view day) {
    UrlParams p;
    p.tag = rankTag;
    p.score = score;
    p.info = infoJsonStr;
    p.month = month;
    p.week = week;
    p.day = day;
    Post(RequestCommand::PushScore, p, "SubmitScore: ", std::move(listener));
}

void OzmiCloudNew::SubmitName(std::string_view name, native::ReplyCallback listener) {
    UrlParams p;
    p.name = name;
    Post(RequestCommand::UpdateUserName, p, "SubmitName: ", std::move(listener));
}

void OzmiCloudNew::RegisterUser(std::string_view userName, native::ReplyCallback listener) {
    UrlParams p;
    // Written as a JSON string, so quotes in the name cannot break the record.
    p.info = JsonText(engine::Json{{"nick", std::string(userName)}});
    Post(RequestCommand::Register, p, "RegisterUser: ", std::move(listener));
}

void OzmiCloudNew::UpdateUserInfo(std::string_view infoStr, native::ReplyCallback listener) {
    if (infoStr.empty() || infoStr.find("nick") == std::string_view::npos) {
        if (listener) listener(std::nullopt);
        return;
    }
    UrlParams p;
    p.info = infoStr;
    Post(RequestCommand::Register, p, "UpdateUserInfo: ", std::move(listener));
}

void OzmiCloudNew::VerifyCDKey(std::string_view cdkey, native::ReplyCallback listener) {
    UrlParams p;
    p.code = cdkey;
    Post(RequestCommand::VerifyCDKey, p, "VerifyCDKey: ", std::move(listener));
}

void OzmiCloudNew::RequestMail(int lanId, native::ReplyCallback listener) {
    UrlParams p;
    p.lanId = lanId;
    Post(RequestCommand::GetMail, p, "RequestMail: ", std::move(listener));
}

void OzmiCloudNew::RequestMultiLangMail(int lanId, native::ReplyCallback listener) {
    UrlParams p;
    p.lanId = lanId;
    Post(RequestCommand::GetMultiLangMail, p, "RequestMultiLangMail: ", std::move(listener));
}

void OzmiCloudNew::DeleteMail(std::string_view mailId, native::ReplyCallback listener) {
    UrlParams p;
    p.mailId = mailId;
    Post(RequestCommand::DelMail, p, "DeleteMail: ", std::move(listener));
}

void OzmiCloudNew::DeleteMultiLangMail(std::string_view mailId, native::ReplyCallback listener) {
    UrlParams p;
    p.mailId = mailId;
    Post(RequestCommand::DelMultiLangMail, p, "DeleteMultiLangMail: ", std::move(listener));
}

void OzmiCloudNew::RequestNotice(int lanId, native::ReplyCallback listener) {
    UrlParams p;
    p.lanId = lanId;
    Post(RequestCommand::GetNotice, p, "RequestNotice: ", std::move(listener));
}

void OzmiCloudNew::RequestActivity(int lanId, native::ReplyCallback listener) {
    UrlParams p;
    p.lanId = lanId;
    Post(RequestCommand::GetActivity, p, "RequestActivity: ", std::move(listener));
}

void OzmiCloudNew::RequestMultiLangActivity(int lanId, native::ReplyCallback listener) {
    UrlParams p;
    p.lanId = lanId;
    Post(RequestCommand::GetMultiLangActivity, p,
         "RequestMultiLangActivity: ", std::move(listener));
}

engine::Routine OzmiCloudNew::RequestIpAddress(native::ReplyCallback listener) {
    std::shared_ptr<engine::HttpRequest> request =
        engine::Http::Get(engine::Settings::GetString("ipAddressLookupUrl"));
    co_await request;
    if (!request->error().empty()) {
        GlobalInit::Log("RequestIpAddress error:\n" + request->error());
        co_return;
    }
    std::string reply = request->text();
    // The address is personal data: only that it came is logged.
    GlobalInit::Log("RequestIpAddress success:\n" + native::ReplySummary(reply));
    if (!reply.empty()) GlobalInit::Log("ipStr: received");
    if (listener) listener(reply);
}

engine::Routine OzmiCloudNew::RequestCountryCode(std::string ipStr,
                                                 native::ReplyCallback listener) {
    std::shared_ptr<engine::HttpRequest> request = engine::Http::Get(
        engine::Settings::GetString("countryLookupUrl") + engine::Http::UrlEncode(ipStr));
    co_await request;
    if (!request->error().empty()) {
        GlobalInit::Log("RequestCountryCode error:\n" + request->error());
        co_return;
    }
    std::string reply = request->text();
    GlobalInit::Log("RequestCountryCode success:\n" + native::ReplySummary(reply));
    if (listener) listener(reply);
}
