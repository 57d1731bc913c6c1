/*
 * Fetches mails, notices and activities and turns the replies into the lists held by XGlobal. Each
 * request function empties its list, sends the request and, on the reply, has a reader build a new
 * list, stores it and then runs the caller's callback. The readers check the envelope first and
 * then walk the entries in reply order; an entry that does not read throws MailError, which ends
 * the walk but keeps the entries before it. Mail alone also numbers its requests, so that only the
 * newest reply counts, and reports loading and failure through flags.
 */
#include "online/MailReply.h"

#include <cstdint>
#include <cstdio>

#include "core/GlobalInit.h"
#include "core/MsgFacade.h"
#include "definitions/XGlobal.h"
#include "online/BackendReply.h"
#include "online/DateManager.h"
#include "online/QuelmCloudRequests.h"
#include "profile/LocalDB.h"

namespace online {

namespace {

// Number of the newest mail request. Each reply carries the number it was sent with and is dropped
// when the two differ.
uint64_t latestMailRequest = 0;

// Thrown by the helpers for a single entry and caught in the readers below, so it stays inside
// them.
struct MailError {
    std::string what;
};

// The mail keeps the order of the reply.
using Ordered = nlohmann::ordered_json;

// Tells an absent member, which gives nullopt, from one of the wrong type, which throws. The
// integer 5 becomes "5"; null, booleans, fractions, lists and objects throw.
std::optional<std::string> TextMember(const Ordered& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return it->dump();
    throw MailError{std::string(key) + " is not a text"};
}

bool StartsWith(std::string_view s, std::string_view head) {
    // substr cuts at the end of s, so a text shorter than head simply compares unequal.
    return s.substr(0, head.size()) == head;
}

// Fills one mail; false when the mail is dropped. Throws MailError when it does not read.
bool ReadOneMail(const std::string& id, const Ordered& value, MailData& mail) {
    mail.mailId = id;
    mail.initReadState();
    std::optional<std::string> from = TextMember(value, "efrom");
    // The sender is the only text a mail must have; the members read below it may be absent and
    // then leave their field as it was.
    if (!from) throw MailError{"a mail has no sender"};
    mail.mailFrom = *from;
    if (auto t = TextMember(value, "rank")) mail.rank = *t;
    if (auto t = TextMember(value, "tag")) mail.tag = *t;
    if (auto t = TextMember(value, "type")) mail.type = *t;
    if (auto t = TextMember(value, "score")) mail.score = *t;
    // Matches anywhere in the sender, not only at its start.
    if (mail.mailFrom.find("WeekRankReward") != std::string::npos)
        mail.mailtype = MailType::WeekRankReward;
    // Pairs each key with the field it fills, so both times go through the same check. An absent
    // time is skipped, but one that is present and unreadable rejects the mail.
    for (auto [key, field] :
         {std::pair{"stime", &mail.mailStartTime}, std::pair{"etime", &mail.mailEndTime}}) {
        std::optional<std::string> t = TextMember(value, key);
        if (!t) continue;
        std::optional<std::string> formatted = FormatMailTime(*t);
        if (!formatted) throw MailError{std::string("a mail's ") + key + " is no date"};
        *field = *formatted;
    }
    if (auto emails = value.find("emails"); emails != value.end()) {
        if (!emails->is_object()) throw MailError{"a mail's texts are not an object"};
        if (auto t = TextMember(*emails, "eTitle")) mail.mailTitle = *t;
        std::string content = TextMember(*emails, "eContent").value_or("");
        // Event mails are not listed. This test sits inside the "emails" block, so it applies only
        // to mails that carry texts.
        if (StartsWith(mail.mailFrom, "Event_")) {
            mail.updateReadState(false);
            return false;
        }
        mail.mailContent = content;
    }
    auto goods = value.find("goods");
    // Three cases look alike but differ: without "goods" the mail is dropped, while false or an
    // empty list keeps it as a mail with nothing attached.
    if (goods == value.end()) return false;
    if (goods->is_boolean() && !goods->get<bool>()) return true;
    if (!goods->is_array()) throw MailError{"a mail's goods are not a list"};
    if (goods->empty()) return true;
    std::vector<GoodsData> list;
    for (const Ordered& entry : *goods) {
        // Elements that are not objects are passed over, but an object that ReadGoodsEntry cannot
        // read rejects the mail.
        if (!entry.is_object()) continue;
        // The entry goes through text because ReadGoodsEntry is given an engine::Json, not an
        // Ordered value. The parameter named mail does not hide the namespace, since a name before
        // "::" is not looked up among variables.
        std::optional<GoodsData> one =
            mail::ReadGoodsEntry(engine::Json::parse(entry.dump()), "mail");
        if (!one) throw MailError{"a mail's goods entry does not read"};
        list.push_back(*one);
    }
    mail.goodsList = std::move(list);
    return true;
}

}  // namespace

// Normalises a date with optional time to "YYYY-MM-DD hh:mm". "2024/3/5 7:08:09" gives "2024-03-05
// 07:08", and a date alone gets 00:00. Seconds are checked but not kept.
std::optional<std::string> FormatMailTime(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep1 = 0, sep2 = 0;
    const std::string t(text);
    int n = 0;
    // %n stores how many characters were read and does not add to the count of matches, so a full
    // date gives 5. The separator is read as a character to require the same one, "-" or "/", in
    // both places.
    int matched = std::sscanf(t.c_str(), "%4d%c%2d%c%2d%n", &y, &sep1, &mo, &sep2, &d, &n);
    if (matched != 5 || sep1 != sep2 || (sep1 != '-' && sep1 != '/')) return std::nullopt;
    std::string_view rest = std::string_view(t).substr(static_cast<size_t>(n));
    if (!rest.empty()) {
        int m = 0;
        const std::string r(rest);
        // The blank in the format matches any amount of white space, including none. Whatever
        // follows the minutes must be a complete ":ss", so trailing text makes the time invalid.
        int got = std::sscanf(r.c_str(), " %2d:%2d%n", &h, &mi, &m);
        if (got != 2) return std::nullopt;
        std::string_view tail = std::string_view(r).substr(static_cast<size_t>(m));
        if (!tail.empty()) {
            int k = 0;
            const std::string tt(tail);
            if (std::sscanf(tt.c_str(), ":%2d%n", &s, &k) != 1 ||
                static_cast<size_t>(k) != tt.size())
                return std::nullopt;
        }
    }
    // %d also accepts a sign, so negative values are refused here along with those that are too
    // large.
    if (y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59 ||
        h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    const DateManager::CivilDate date{y, mo, d};
    // Catches days the month does not have by converting there and back: 30 February 2023 returns
    // as 2 March, and 2 differs from 30.
    if (DateManager::CivilFromDays(DateManager::DaysFromCivil(date)).day != d) return std::nullopt;
    char out[32];
    // Zero padding gives the results one fixed width, so comparing them as text also orders them
    // by time.
    std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d", y, mo, d, h, mi);
    return std::string(out);
}

MailReply ReadMailReply(const std::optional<std::string>& reply) {
    MailReply result;
    // A reply without the word "status" counts as no answer: it returns before failure is
    // assigned, unlike a reply with a bad status, which sets it to true.
    if (!reply || reply->empty() || reply->find("status") == std::string::npos) {
        GlobalInit::Log("mail: no answer");
        return result;
    }
    std::optional<Envelope> envelope = ReadSuccess(reply, "mail");
    if (!envelope || !envelope->data) {
        if (envelope) GlobalInit::LogError("mail: the reply has no data");
        result.failure = true;
        return result;
    }
    // Set before the entries are read, so an empty mailbox or a mail that does not read is not
    // reported as a failed load.
    result.failure = false;
    // The envelope served only for the checks; the text is parsed again because Ordered keeps the
    // members in the order they were written.
    const Ordered whole = Ordered::parse(*reply, nullptr, false);
    if (whole.is_discarded() || !whole.contains("data")) return result;
    const Ordered& data = whole["data"];
    if (!data.is_object() || data.empty()) return result;
    // The try block surrounds the whole loop, so the first unreadable mail ends it: if the third
    // of five fails, the first two are returned.
    try {
        for (const auto& [id, value] : data.items()) {
            if (id.empty() || !value.is_object()) continue;
            MailData mail;
            if (ReadOneMail(id, value, mail)) result.mails.push_back(std::move(mail));
        }
    } catch (const MailError& e) {
        GlobalInit::LogError("XGlobal, requestMailData, parse mail data error: \n" + e.what);
    }
    return result;
}

void RequestMailData(XGlobal& x, Action emailCallBack) {
    // Emptied before the request leaves, so the old mails are not shown while the new ones load.
    x.mailDataList.clear();
    XGlobal::IsMailLoading = true;
    const uint64_t request = ++latestMailRequest;
    QuelmCloudRequests::RequestMultiLangMail(
        LocalDB::uniqueCloudUid, x.GetLocalLang(),
        [request,
         emailCallBack = std::move(emailCallBack)](const std::optional<std::string>& reply) {
            // An outdated reply changes nothing: the loading flag stays set for the newer request,
            // and the callback passed with the older one is not run.
            if (request != latestMailRequest) {
                GlobalInit::Log("mail: the reply of an older request is dropped");
                return;
            }
            XGlobal::IsMailLoading = false;
            MailReply read = ReadMailReply(reply);
            // Without an answer failure holds no value, and the flag keeps what the previous load
            // left.
            if (read.failure) XGlobal::IsMailLoadFailure = *read.failure;
            // The controller is looked up again because x may no longer exist when the reply
            // arrives. The list is stored before the callback and the message, so both find the
            // new mails.
            if (XGlobal* g = XGlobal::instance()) g->mailDataList = std::move(read.mails);
            if (emailCallBack) emailCallBack();
            MsgFacade::sendMsg(MsgType::RequestMailDataCallBack);
        });
}

namespace {

std::string Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return std::string(s);
}

// For members an entry cannot do without; the throw ends the reading of the remaining entries too.
std::string Needed(const Ordered& object, const char* key) {
    std::optional<std::string> t = TextMember(object, key);
    if (!t) throw MailError{std::string("an entry has no ") + key};
    return *t;
}

// The "data" object of a status-1 reply, in order; nullopt otherwise.
std::optional<Ordered> DataObject(const std::optional<std::string>& reply, std::string_view what) {
    // Called for its checks and its logging only. It refuses an absent reply, so *reply can be
    // read below.
    if (!ReadSuccess(reply, what)) return std::nullopt;
    Ordered whole = Ordered::parse(*reply, nullptr, false);
    if (whole.is_discarded() || !whole.contains("data") || !whole["data"].is_object())
        return std::nullopt;
    return whole["data"];
}

// "a - b" split at the first "-": both parts trimmed; nullopt without a "-".
std::optional<std::pair<std::string, std::string>> DateRange(const std::string& date) {
    // The text is cut at a second "-" as well: "a - b - c" gives "a" and "b". The dates themselves
    // must therefore be written without "-", as in "2024.03.01 - 2024.03.07".
    const size_t dash = date.find('-');
    if (date.empty() || dash == std::string::npos) return std::nullopt;
    const size_t next = date.find('-', dash + 1);
    return std::pair{
        Trimmed(std::string_view(date).substr(0, dash)),
        Trimmed(std::string_view(date).substr(
            dash + 1, next == std::string::npos ? std::string::npos : next - dash - 1))};
}

}  // namespace

std::vector<NoticeData> ReadNoticeReply(const std::optional<std::string>& reply) {
    std::vector<NoticeData> list;
    std::optional<Ordered> data = DataObject(reply, "notices");
    if (!data) return list;
    try {
        for (const auto& [id, value] : data->items()) {
            if (!value.is_object()) continue;
            NoticeData n;
            n.noticeId = id;
            n.bigTitle = Needed(value, "big_title");
            n.content = Needed(value, "content");
            n.date = Needed(value, "saedate");
            if (auto range = DateRange(n.date)) {
                // The range covers whole days, from the first minute of the start day to the last
                // minute of the end day. Without a "-" both fields stay as they were and only date
                // is filled.
                n.startDate = range->first + " 00:00";
                n.endDate = range->second + " 23:59";
            }
            // Added only after its members were read, so a half-filled notice does not reach the
            // list.
            list.push_back(std::move(n));
        }
    } catch (const MailError& e) {
        GlobalInit::LogError("XGlobal, requestNoticeData, parse notice data error: \n\n" + e.what);
    }
    return list;
}

std::vector<ActivityData> ReadActivityReply(const std::optional<std::string>& reply) {
    std::vector<ActivityData> list;
    std::optional<Ordered> data = DataObject(reply, "activities");
    if (!data) return list;
    try {
        for (const auto& [id, value] : data->items()) {
            if (!value.is_object()) continue;
            ActivityData a;
            a.activityId = id;
            a.title = Needed(value, "atitle");
            a.position = Needed(value, "position");
            a.billingId = Needed(value, "cgid");
            a.imgUrl = Needed(value, "imgurl");
            a.date = Needed(value, "saedate");
            if (auto range = DateRange(a.date)) {
                // Unlike the notices, activities keep the two dates without a time of day.
                a.startDate = range->first;
                a.endDate = range->second;
            }
            auto goods = value.find("goods");
            if (goods == value.end()) throw MailError{"an entry has no goods"};
            // The value false stands for no goods and an empty list has the same effect, but a
            // missing member is an error here, where a mail would just be dropped.
            if (!(goods->is_boolean() && !goods->get<bool>())) {
                if (!goods->is_array()) throw MailError{"an entry's goods are not a list"};
                for (const Ordered& entry : *goods) {
                    // Elements are not filtered by type first, as they are for mails; one that
                    // ReadGoodsEntry cannot read ends the whole reading.
                    std::optional<GoodsData> one =
                        mail::ReadGoodsEntry(engine::Json::parse(entry.dump()), "activity");
                    if (!one) throw MailError{"an entry's goods entry does not read"};
                    a.goodsList.push_back(*one);
                }
            }
            list.push_back(std::move(a));
        }
    } catch (const MailError& e) {
        GlobalInit::LogError("XGlobal, requestActivityData, parse activity data error: \n\n" +
                             e.what);
    }
    return list;
}

void RequestNoticeData(XGlobal& x, Action callBack) {
    x.noticeDataList.clear();
    QuelmCloudRequests::RequestNotice(
        LocalDB::uniqueCloudUid, x.GetLocalLang(),
        [callBack = std::move(callBack)](const std::optional<std::string>& reply) {
            // A failed reply gives an empty list, which is stored like any other, and the callback
            // still runs; the caller is not told the two cases apart.
            std::vector<NoticeData> list = ReadNoticeReply(reply);
            if (XGlobal* g = XGlobal::instance()) g->noticeDataList = std::move(list);
            if (callBack) callBack();
        });
}

void RequestActivityData(XGlobal& x, Action callBack) {
    x.activityDataList.clear();
    QuelmCloudRequests::RequestMultiLangActivity(
        LocalDB::uniqueCloudUid, x.GetLocalLang(),
        [callBack = std::move(callBack)](const std::optional<std::string>& reply) {
            // Works as for the notices: the list is replaced as a whole and is in place before the
            // callback runs.
            std::vector<ActivityData> list = ReadActivityReply(reply);
            if (XGlobal* g = XGlobal::instance()) g->activityDataList = std::move(list);
            if (callBack) callBack();
        });
}

}  // namespace online
