// The mail of the back end: the request (XGlobal.RequestMailData) and the reader of its reply
// {"status": 1, "data": {mail id: {mail}, ...}}. Only the latest request's reply is read, and it
// replaces the list, so overlapping fetches never list a mail twice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/MsgMediator.h"
#include "definitions/MailData.h"

class XGlobal;

namespace online {

struct MailReply {
    // The listed mails, in the order of the reply.
    std::vector<MailData> mails;
    // The new value of XGlobal.IsMailLoadFailure; nullopt: unchanged (no reply, or no envelope
    // at all).
    std::optional<bool> failure;
};

// Reads a mail reply. A mail that does not read completely (no "efrom", a date or a goods
// entry that does not read) ends the reading: the mails before it stay, it and those after it
// are dropped, and it is logged without the reply's text.
MailReply ReadMailReply(const std::optional<std::string>& reply);

// "yyyy-MM-dd HH:mm" of a date and time text ("-" or "/" between the date's parts, the time
// and its seconds optional); nullopt when it does not read as a date.
std::optional<std::string> FormatMailTime(std::string_view text);

// XGlobal.RequestMailData.
void RequestMailData(XGlobal& x, Action emailCallBack);

// Server notices and activities (requested by no flow yet). A status-1 reply with a "data"
// object gives one entry per member with an object value, in the reply's order; an entry that
// does not read completely ends the reading and is dropped (logged), those before it stay.
std::vector<NoticeData> ReadNoticeReply(const std::optional<std::string>& reply);
std::vector<ActivityData> ReadActivityReply(const std::optional<std::string>& reply);
// Empty the list, ask, fill it from the reply, then run the callback (in every case).
void RequestNoticeData(XGlobal& x, Action callBack);
void RequestActivityData(XGlobal& x, Action callBack);

}  // namespace online
