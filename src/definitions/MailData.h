// The back end's mail, friend-gift and goods-entry records that the global controller keeps
// (XGlobal.mailDataList, XGlobal.friendsgift) and the readers shared by every reply that
// carries goods. Replies are outside input: a goods entry that does not read completely, or
// whose amount is out of bounds, yields nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/Goods.h"
#include "engine/Enum.h"
#include "engine/Json.h"

#define MAIL_TYPE_MEMBERS(X) X(None, 0) X(WeekRankReward, 1) X(Notice, 2)
ENGINE_ENUM(MailType, MAIL_TYPE_MEMBERS)

// One inbox mail.
struct MailData {
    std::string mailId;
    std::string mailTitle;
    std::string mailContent;
    std::optional<std::vector<GoodsData>> goodsList;  // none: the mail has no goods
    std::string mailFrom;
    std::string mailStartTime;  // "yyyy-MM-dd HH:mm"
    std::string mailEndTime;
    bool hasRead = false;
    MailType mailtype = MailType::None;
    std::string rank, tag, type, score;

    // The stored read state (absent: unread).
    bool IsHasRead() const;
    void initReadState() { hasRead = IsHasRead(); }
    // Sets and stores the read state.
    void updateReadState(bool read);
};

// A server notice (requested by no flow yet).
struct NoticeData {
    std::string noticeId, bigTitle, content, date, startDate, endDate;
};

// A server activity (requested by no flow yet); `billingId` ties it to a purchase.
struct ActivityData {
    std::string activityId, title, position, billingId, imgUrl;
    std::vector<GoodsData> goodsList;
    std::string date, startDate, endDate;
};

// A friend's gift from a push message.
struct FriendsGift {
    std::string giftID;
    std::vector<GoodsData> goods;
    std::string AvatarUrl;
};

namespace mail {

// The largest count one goods entry may carry.
inline constexpr int kMaxGoodsNum = 100000;

// The preference key of a mail's read state. Mail ids come from the back end: the key has a
// fixed prefix, and every character but letters, digits and "-" is written as "_" and two hex
// digits, so distinct ids keep distinct keys and none can name another key. nullopt for an
// empty id or one longer than 64 characters.
std::optional<std::string> ReadStateKey(std::string_view mailId);

// A goods entry {"goods_type", "goods_id", "goods_num"} (texts, or integers): the type through
// XGlobal::GetGoodsTypeByName, an id outside 1..49 as 0, the count 1..kMaxGoodsNum. nullopt
// (logged under `what`) when a member is missing, does not read, the type is unknown or the
// count is out of bounds.
std::optional<GoodsData> ReadGoodsEntry(const engine::Json& entry, std::string_view what);

// The friend gift of a push message: "mID" (text or integer), optional "avatarUrl", and "goods"
// holding the JSON text of a non-empty array of goods entries. nullopt (logged, the text not
// quoted) for anything else, including one bad entry.
std::optional<FriendsGift> ReadFriendGift(std::string_view message);

}  // namespace mail
