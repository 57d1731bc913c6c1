/*
 * Keeps the read state of mails in the preferences and turns goods and gift messages into checked
 * records. Both read-state methods build their key with ReadStateKey, so they meet at the same
 * entry. ReadFriendGift unpacks the message and passes its goods one by one to ReadGoodsEntry,
 * which reads numbers through TextMember and SmallInt. Bad input ends in nullopt, not an
 * exception.
 */
#include "definitions/MailData.h"

#include <charconv>

#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "profile/PlayerPrefsSelfSelf.h"

using Self::PlayerPrefsSelfSelf;

namespace {

constexpr std::string_view kReadStatePrefix = "MailRead_";
constexpr size_t kLongestMailId = 64;

// A text member as text; an integer member in decimal; nullopt otherwise.
std::optional<std::string> TextMember(const engine::Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    // Tested before the signed case, because is_number_integer is also true for unsigned values
    // and those above the int64_t range would come out wrong.
    if (it->is_number_unsigned()) return std::to_string(it->get<uint64_t>());
    if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
    return std::nullopt;
}

// An optional "-" and 1 to 9 digits, nothing else.
std::optional<int> SmallInt(std::string_view s) {
    if (s.empty() || s.size() > 10) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character that does not fit, so "12x" is caught by the end
    // check, while "9999999999" fails with an out-of-range error.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

bool MailData::IsHasRead() const {
    std::optional<std::string> key = mail::ReadStateKey(mailId);
    // An id that yields no key counts as unread.
    return key && PlayerPrefsSelfSelf::GetInt(*key, 0) > 0;
}

void MailData::updateReadState(bool read) {
    hasRead = read;
    // Without a key only the member in memory changes, and IsHasRead still answers false.
    if (std::optional<std::string> key = mail::ReadStateKey(mailId))
        PlayerPrefsSelfSelf::SetInt(*key, read ? 1 : 0);
}

namespace mail {

std::optional<std::string> ReadStateKey(std::string_view mailId) {
    if (mailId.empty() || mailId.size() > kLongestMailId) return std::nullopt;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key(kReadStatePrefix);
    for (char c : mailId) {
        // Through unsigned char, a byte above 127 gives 8 to 15 for its high half; a negative char
        // would index outside kHex.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
            u == '-') {
            key += c;
        } else {
            // The underscore is itself escaped, so an escape cannot be confused with plain text:
            // id "a_b" becomes "MailRead_a_5fb".
            key += '_';
            key += kHex[u >> 4];
            key += kHex[u & 15];
        }
    }
    return key;
}

std::optional<GoodsData> ReadGoodsEntry(const engine::Json& entry, std::string_view what) {
    auto refuse = [what](std::string_view why) -> std::optional<GoodsData> {
        GlobalInit::LogError(std::string(what) + ": a goods entry " + std::string(why) +
                             "; ignored");
        return std::nullopt;
    };
    if (!entry.is_object()) return refuse("is not an object");
    std::optional<std::string> type = TextMember(entry, "goods_type");
    std::optional<std::string> id = TextMember(entry, "goods_id");
    std::optional<std::string> num = TextMember(entry, "goods_num");
    if (!type || !id || !num) return refuse("lacks a member");
    std::optional<int> typeNumber = SmallInt(*type);
    // 0 is a defined member (None), so it has to be refused separately.
    if (!typeNumber || !engine::EnumIsDefined<GoodsType>(*typeNumber) || *typeNumber == 0)
        return refuse("has no known goods type");
    std::optional<int> idNumber = SmallInt(*id);
    std::optional<int> count = SmallInt(*num);
    if (!idNumber || !count) return refuse("has a number that does not read");
    if (*count < 1 || *count > kMaxGoodsNum) return refuse("has a count out of bounds");
    GoodsData goods;
    goods.goodsType = XGlobal::GetGoodsTypeByName(*type);
    // An unknown id does not refuse the entry: "50" or "0" gives FirstNone, and the type and count
    // are kept.
    goods.goodsId =
        *idNumber >= 1 && *idNumber <= 49 ? static_cast<GoodsId>(*idNumber) : GoodsId::FirstNone;
    goods.goodsNum = *count;
    return goods;
}

std::optional<FriendsGift> ReadFriendGift(std::string_view message) {
    auto refuse = [](std::string_view why) -> std::optional<FriendsGift> {
        GlobalInit::LogError("requestReturnGift: " + std::string(why) + "; the gift is ignored");
        return std::nullopt;
    };
    // Parsed quietly: the parser's own message would quote the text, which is personal.
    const auto parse = [](std::string_view text) -> std::optional<engine::Json> {
        // The last argument turns exceptions off, so bad text comes back as a discarded value.
        engine::Json j = engine::Json::parse(text.begin(), text.end(), nullptr, false);
        if (j.is_discarded()) return std::nullopt;
        return j;
    };
    std::optional<engine::Json> json = parse(message);
    if (!json || !json->is_object()) return refuse("the message is not a JSON object");
    std::optional<std::string> id = TextMember(*json, "mID");
    if (!id || id->empty()) return refuse("the message has no gift id");
    FriendsGift gift;
    gift.giftID = *id;
    if (auto it = json->find("avatarUrl"); it != json->end() && it->is_string())
        gift.AvatarUrl = it->get<std::string>();
    // The goods travel as the JSON text of an array inside the message, or (as a friend's
    // board sends them) as the array itself.
    auto goods = json->find("goods");
    if (goods == json->end() || (!goods->is_string() && !goods->is_array()))
        return refuse("the gift has no goods text");
    // Goods sent as text are parsed a second time; text that does not parse leaves the list empty
    // and is refused below.
    std::optional<engine::Json> list =
        goods->is_array() ? std::optional<engine::Json>(*goods) : parse(goods->get<std::string>());
    if (!list || !list->is_array() || list->empty()) return refuse("the goods are no list");
    for (const engine::Json& entry : *list) {
        std::optional<GoodsData> one = ReadGoodsEntry(entry, "requestReturnGift");
        // One bad entry drops the whole gift, so a gift is never returned with part of its goods.
        if (!one) return refuse("a goods entry does not read");
        gift.goods.push_back(*one);
    }
    return gift;
}

}  // namespace mail
