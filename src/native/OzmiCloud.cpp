/*
 * Sends analytics events, written feedback and the requests of an older ranking service as form
 * posts through the shared HTTP helper. A ranking call packs its arguments into a small parameter
 * struct, and Send turns that and the command into an address and a form. Statistics skips the
 * form object and writes its encoded body straight into member buffers that the next event reuses.
 * The app id, version code and user id are looked up when first needed and kept in members for
 * later requests. The two public lookups at the end return a routine and pass neither through Send
 * nor through the helper.
 */
#include "native/OzmiCloud.h"

#include <charconv>
#include <chrono>

#include "core/GlobalInit.h"
#include "engine/Json.h"
#include "engine/Settings.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "native/CloudFields.h"
#include "native/NativeHooks.h"
#include "native/OzmiHttpHelper.h"
#include "native/SorvoSdk.h"

namespace {

// Without a helper instance the request is dropped and the callback is destroyed uncalled, so a
// caller must not wait for an answer as its only way to go on.
void Request(const std::string& url, native::ReplyCallback callback, engine::HttpForm form) {
    if (OzmiHttpHelper* host = OzmiHttpHelper::Instance())
        host->MakeRequest(url, std::move(callback), std::move(form));
}

}  // namespace

// The settings are read only here, so an existing instance keeps its addresses when a setting
// changes later.
OzmiCloud::OzmiCloud() {
    std::string base = engine::Settings::GetString("analyticsBaseUrl");
    trackEventUrl = base + "/api/Dot/OnEventVer";
    addResponseUrl = base + "/api/Response/addResponse";
    LeaderBoardUrl = engine::Settings::GetString("leaderBoardBaseUrl");
}

// ---------------------------------------------------------------- analytics and feedback

void OzmiCloud::Statistics(std::string_view event1, std::string_view event2,
                           std::string_view event3, int /*version*/, int number,
                           const native::ReplyCallback& /*listener*/) {
    // The body is built in a buffer kept from one event to the next, each value made valid
    // UTF-8 in a kept scratch text, so that an event in a run allocates nothing of its own.
    eventBody_.clear();
    engine::HttpForm::AppendEncoded(eventBody_, "appid", AppId());
    engine::HttpForm::AppendEncoded(eventBody_, "uid", GetUid());
    // Every value shares the one scratch text, so it has to be encoded into the body before the
    // next value overwrites it.
    auto addValid = [this](std::string_view key, std::string_view value) {
        eventText_.clear();
        AppendValidUtf8(eventText_, value);
        engine::HttpForm::AppendEncoded(eventBody_, key, eventText_);
    };
    // At most one of the three texts is sent, under the key of its own position: ("", "shop", "x")
    // sends event2=shop and drops "x". With all three empty the event still goes out, without an
    // event field.
    if (!event1.empty())
        addValid("event1", event1);
    else if (!event2.empty())
        addValid("event2", event2);
    else if (!event3.empty())
        addValid("event3", event3);
    addValid("version", VersionCode());
    // The longest int text, "-2147483648", has 11 characters, so to_chars cannot run out of room
    // and its error code needs no check. It writes no terminating zero, which is why the length is
    // taken from written.ptr.
    char count[16];
    const auto written = std::to_chars(count, count + sizeof count, number);
    addValid("num_count", std::string_view(count, static_cast<size_t>(written.ptr - count)));
    if (OzmiHttpHelper* host = OzmiHttpHelper::Instance())
        host->PostEncoded(trackEventUrl, eventBody_);
}

// Returns a reference into the member, whose text can still change while kept is false, because
// each call then asks again. Once a layer is bound the answer is frozen even if it is empty; for
// the app id that means AppId goes on using its fallback.
const std::string& OzmiCloud::NativeConfig(KeptConfig& config, int configId) {
    if (config.kept) return config.value;
    // Only a bound native layer's answer is final; before one is bound it is asked again.
    SorvoSdk& sdk = SorvoSdk::Instance();
    config.value = sdk.GetConfig(configId);
    config.kept = sdk.HasNativeLayer();
    return config.value;
}

const std::string& OzmiCloud::NativeAppId() {
    return NativeConfig(nativeAppId_, SorvoSdk::CONFIG_KEY_APP_ID);
}

const std::string& OzmiCloud::VersionCode() {
    return NativeConfig(versionCode_, SorvoSdk::CONFIG_KEY_VERSION_CODE);
}

void OzmiCloud::AddResponse(std::string_view /*Email*/, std::string_view Response,
                            std::string_view playName, native::ReplyCallback listener) {
    engine::HttpForm form;
    form.Add("appid", GetAppid());
    form.Add("uid", GetUid());
    form.Add("nickname", std::string(playName));
    form.Add("version", get_uft8(VersionCode()));
    form.Add("email", " ");  // deliberately one space, whatever address the player typed
    form.Add("response", std::string(Response));
    Request(addResponseUrl, std::move(listener), std::move(form));
}

std::string OzmiCloud::GetAppid() {
    return AppId();
}

const std::string& OzmiCloud::AppId() {
    const std::string& id = NativeAppId();
    if (!id.empty()) return id;
    // Copied into a member because a reference is returned. As long as the native id is empty,
    // each call reads the setting again and overwrites this text.
    fallbackAppId_ = engine::Settings::GetString("analyticsFallbackAppId", "2663");
    return fallbackAppId_;
}

// Tries the stored id, then the device's own, then one made from the clock. An id taken from the
// store is not written back; the other two are.
const std::string& OzmiCloud::GetUid() {
    if (!uid_.empty()) return uid_;
    std::string stored = native::GetDeviceUid();
    // The placeholder counts as no id; otherwise it would be kept and sent as this device's uid.
    if (!stored.empty() && stored != native::DeviceUidPlaceholder()) {
        uid_ = std::move(stored);
        return uid_;
    }
    std::string id = engine::SystemInfo::Current().deviceUniqueIdentifier;
    if (id.empty()) {
        // Seconds times 1000 gives milliseconds, and the random offset makes equal ids less likely
        // on devices that start together: 1700000000.25 s gives 1700000000250, and an offset of 17
        // makes it 1700000000267.
        double seconds =
            std::chrono::duration<double>(engine::Wall().UtcNow().time_since_epoch()).count();
        id = native::DecimalText(seconds * 1000 + engine::Random::Range(1, 999));
    }
    // The id is stored before the move below, which may leave it empty.
    native::UpdateDeviceUid(id);
    uid_ = std::move(id);
    return uid_;
}

std::string OzmiCloud::get_uft8(std::string_view text) {
    std::string out;
    // Enough for valid text, which keeps its size. Invalid text can grow, since one bad byte
    // becomes the three bytes of U+FFFD.
    out.reserve(text.size());
    AppendValidUtf8(out, text);
    return out;
}

// The first byte fixes the sequence's length and the range allowed for the second byte. The loop
// then counts how many bytes fit; a complete sequence is copied whole, and an incomplete one gives
// a single replacement for the part that fitted.
void OzmiCloud::AppendValidUtf8(std::string& out, std::string_view text) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        // The bytes C0 and C1 could only begin overlong forms of ASCII, so they are left out.
        // They, stray continuation bytes (80 to BF) and F5 to FF keep length 0 and are replaced
        // one by one.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            // A smaller second byte would be an overlong form of a code point below U+0800.
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;  // no encoded surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            // A smaller second byte would be an overlong form of a code point below U+10000.
            if (c == 0xF0) low = 0x90;
            // A larger second byte would go past U+10FFFF, the last code point.
            if (c == 0xF4) high = 0x8F;
        }
        size_t good = length > 0 ? 1 : 0;
        while (good > 0 && good < length && i + good < text.size()) {
            auto next = static_cast<unsigned char>(text[i + good]);
            // Only the second byte has the narrowed range; later ones may be anything from 80 to
            // BF.
            bool fits = good == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
            if (!fits) break;
            ++good;
        }
        if (length > 0 && good == length) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += kReplacement;
            // For E2 82 41, good stops at 2: one U+FFFD is written, and the 41 is read next as a
            // plain "A". After a bad first byte good is 0, and stepping by 1 keeps the loop from
            // standing still.
            i += good > 0 ? good : 1;
        }
    }
}

std::optional<std::string> OzmiCloud::GetUrl_New(RequestCommand command) {
    if (command == RequestCommand::addResponse) return addResponseUrl;
    if (command == RequestCommand::Statistics) return trackEventUrl;
    GlobalInit::LogError("command != RequestCommand.Statistics");
    return std::nullopt;
}

// ---------------------------------------------------------------- the old ranking client

std::string OzmiCloud::GetUrl(RequestCommand command) {
    // Asked for on every call, not kept like the app id. Each path below starts with a slash, so
    // the base is expected without one at its end.
    std::string base = SorvoSdk::Instance().GetConfig(SorvoSdk::CONFIG_KEY_LEADER_BOARD_URL);
    if (!base.starts_with("http://") && !base.starts_with("https://")) base = LeaderBoardUrl;
    switch (command) {
        case RequestCommand::Register:
        case RequestCommand::UpdateUserInfo:
            return base + "/index/commit_info";
        case RequestCommand::PushScore:
            return base + "/index/commit";
        case RequestCommand::PullList:
            return base + "/index/mobile_sv";
        case RequestCommand::GetUserName:
            return base + "/index/getname";
        case RequestCommand::GetServerTime:
            return base + "/index/gettime";
        case RequestCommand::UpdateUserName:
            return base + "/index/upname";
        // Commands that have no path in this service, such as Statistics, get the bare base.
        default:
            return base;
    }
}

// The id's field name depends on the command: "uid" for user info, scores and lists, "uuid" for
// the name and time requests.
engine::HttpForm OzmiCloud::GetUrlDic(RequestCommand command, const Params& p) {
    engine::HttpForm form;
    switch (command) {
        case RequestCommand::UpdateUserInfo:
        case RequestCommand::Register:
            form.Add("uid", GetUid());
            form.Add("appid", GetAppid());
            form.Add("info", std::string(p.info));
            break;
        case RequestCommand::PushScore:
            form.Add("uid", GetUid());
            form.Add("appid", GetAppid());
            form.Add("tag", std::string(p.tag));
            form.Add("score", std::to_string(p.score));
            // A score may go without info, and then the field is left out; the user info commands
            // above always send it, even empty.
            if (!p.info.empty()) form.Add("info", std::string(p.info));
            native::AddPeriod(form, p.month, p.week, p.day);
            break;
        case RequestCommand::PullList:
            form.Add("uid", GetUid());
            form.Add("appid", GetAppid());
            form.Add("tag", std::string(p.tag));
            form.Add("start", std::to_string(p.start));
            form.Add("end", std::to_string(p.end));
            native::AddPeriod(form, p.month, p.week, p.day);
            break;
        case RequestCommand::GetUserName:
        case RequestCommand::GetServerTime:
            form.Add("uuid", GetUid());
            form.Add("appid", GetAppid());
            break;
        case RequestCommand::UpdateUserName:
            form.Add("uuid", GetUid());
            form.Add("appid", GetAppid());
            form.Add("nick", std::string(p.name));
            break;
        default:
            break;
    }
    return form;
}

// Params holds only views, so the caller's texts must live until this returns. GetUrlDic copies
// them into the form, so nothing refers to them once the request is under way.
void OzmiCloud::Send(RequestCommand command, const Params& p, native::ReplyCallback listener) {
    engine::HttpForm form = GetUrlDic(command, p);
    Request(GetUrl(command), std::move(listener), std::move(form));
}

void OzmiCloud::RegisterUser(std::string_view name, native::ReplyCallback listener) {
    // The name is written as a JSON string, so quotes in it cannot break the record.
    std::string nick = engine::Json(std::string(name))
                           .dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    // The dumped name already carries its own quotes, so none are written around it: the name A"b
    // gives "nick":"A\"b".
    std::string info =
        "{\"c\":\"NOTSET\", \"w\":\"201824\", \"g\":0, \"s\":0, \"b\":0, \"nick\":" + nick + "}";
    // RegisterUser sends the UpdateUserInfo command and UpdateUserInfo sends Register. Both
    // commands share one case in GetUrl and in GetUrlDic, so the address and fields are the same
    // either way.
    Send(RequestCommand::UpdateUserInfo, {.info = info}, std::move(listener));
}

void OzmiCloud::UpdateUserInfo(std::string_view infoStr, native::ReplyCallback listener) {
    // A plain text search, not a JSON parse. The listener runs before this method returns, unlike
    // the answer to a request.
    if (infoStr.empty() || infoStr.find("nick") == std::string_view::npos) {
        if (listener) listener(std::nullopt);
        return;
    }
    Send(RequestCommand::Register, {.info = infoStr}, std::move(listener));
}

void OzmiCloud::SubmitScore(std::string_view rankTag, int score, std::string_view infoJsonStr,
                            native::ReplyCallback listener, std::string_view month,
                            std::string_view week, std::string_view day) {
    // Designated initializers must follow the order in which Params declares its members, so score
    // comes last here.
    Send(RequestCommand::PushScore,
         {.tag = rankTag,
          .info = infoJsonStr,
          .month = month,
          .week = week,
          .day = day,
          .score = score},
         std::move(listener));
}

void OzmiCloud::RequestLeaderBoardsData(std::string_view rankTag, int startIdx, int endIdx,
                                        native::ReplyCallback listener, std::string_view month,
                                        std::string_view week, std::string_view day) {
    Send(RequestCommand::PullList,
         {.tag = rankTag,
          .month = month,
          .week = week,
          .day = day,
          .start = startIdx,
          .end = endIdx},
         [listener = std::move(listener)](const std::optional<std::string>& reply) {
             if (!listener) return;
             // An empty text becomes nothing, the same as a failed transfer, so the listener has
             // one case to test for "no rows".
             if (reply && reply->empty())
                 listener(std::nullopt);
             else
                 listener(reply);
         });
}

void OzmiCloud::RequestCloudName(native::ReplyCallback listener) {
    Send(RequestCommand::GetUserName, {}, std::move(listener));
}

void OzmiCloud::RequestServerSecTime(native::ReplyCallback listener) {
    Send(RequestCommand::GetServerTime, {}, std::move(listener));
}

void OzmiCloud::SubmitName(std::string_view name, native::ReplyCallback listener) {
    Send(RequestCommand::UpdateUserName, {.name = name}, std::move(listener));
}

engine::Routine OzmiCloud::RequestCountryCode(std::string ipStr, native::ReplyCallback listener) {
    // The address text is percent-encoded because it becomes the tail of the URL; the setting must
    // therefore end exactly where the value belongs.
    return native::LookupRequest(
        engine::Settings::GetString("countryLookupUrl") + engine::Http::UrlEncode(ipStr),
        [](const std::string& error) {
            GlobalInit::LogError("RequestCountryCode error:\n" + error);
        },
        std::move(listener));
}

engine::Routine OzmiCloud::RequestIpAddress(native::ReplyCallback listener) {
    return native::LookupRequest(
        engine::Settings::GetString("ipAddressLookupUrl"),
        [](const std::string& error) { GlobalInit::LogError("RequestIpAddress error:\n" + error); },
        std::move(listener));
}
