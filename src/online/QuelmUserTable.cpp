/*
 * Converts between a player's profile row and the texts exchanged with the back end. Replies pass
 * an envelope check first; a login reply then yields just a user id, while row replies end in
 * SetUserData, which fills the fields one by one. Writing goes the other way, through ToFullJson
 * and FriendListText. Reading a login reply also touches state outside the row: the global
 * serverCrashed flag and the user id kept in LocalDB.
 */
#include "online/QuelmUserTable.h"

#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "online/BackendReply.h"
#include "profile/LocalDB.h"

namespace {

std::string Name(QuelmUserData member) {
    return std::string(engine::EnumName(member));
}

}  // namespace

// Leaves out user_id and score, so the rank score is only ever read from replies and not sent with
// the row. Numbers are written as texts.
nlohmann::ordered_json QuelmUserTable::ToFullJson() const {
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    row[Name(QuelmUserData::facebookID)] = fbUid;
    row[Name(QuelmUserData::playerName)] = name;
    row[Name(QuelmUserData::picturlurl)] = avatarUrl;
    row[Name(QuelmUserData::country)] = country;
    row[Name(QuelmUserData::subscription)] = std::to_string(subscribe);
    row[Name(QuelmUserData::playerLvl)] = std::to_string(playerLevel);
    row[Name(QuelmUserData::characterindex)] = std::to_string(characterindex);
    row[Name(QuelmUserData::language)] = languageCode;
    row[Name(QuelmUserData::friendList)] = FriendListText();
    return row;
}

void QuelmUserTable::AddUniqueFriend(const std::string& friendUid) {
    // The list is created before the length check, so a rejected id can still turn a missing list
    // into an empty one. FriendListText gives "" for both.
    if (!friendList) friendList.emplace();
    if (friendUid.size() <= 5) return;
    for (const std::string& id : *friendList)
        if (id == friendUid) return;
    friendList->push_back(friendUid);
}

std::string QuelmUserTable::FriendListText() const {
    std::string text;
    if (!friendList) return text;
    for (const std::string& id : *friendList) {
        // The comma goes in front of each id but the first, which avoids a trailing one: two ids a
        // and b give "a,b".
        if (!text.empty()) text += ',';
        text += id;
    }
    return text;
}

std::optional<std::string> ReadLoginReply(const std::optional<std::string>& reply) {
    std::optional<online::Envelope> envelope = online::ReadEnvelope(reply, "login");
    if (!envelope) {
        // The flag is only raised in this function; a later good reply does not lower it.
        XGlobal::serverCrashed = true;
        return std::nullopt;
    }
    if (envelope->status == -1) {
        XGlobal::serverCrashed = true;
        return std::nullopt;
    }
    // Other statuses count as a refusal by a working server, so the flag stays as it was.
    if (envelope->status != 1 || !envelope->data) return std::nullopt;
    std::optional<std::string> uid = online::TextOf(*envelope->data);
    if (!uid || uid->empty()) {
        GlobalInit::LogError("login: the reply carries no user id; treated as refused");
        return std::nullopt;
    }
    // Reached only with a non-empty id, so a refused login cannot overwrite the stored one.
    LocalDB::UpdateUniqueCloudUid(*uid);
    return uid;
}

std::shared_ptr<QuelmUserTable> QuelmUserTable::CreateMyselfUserTable(
    const std::optional<std::string>& reply) {
    std::optional<std::string> uid = ReadLoginReply(reply);
    if (!uid) {
        GlobalInit::LogError(std::string("Create Myself, server crashed? ") +
                             (XGlobal::serverCrashed ? "True" : "False"));
        return nullptr;
    }
    return std::make_shared<QuelmUserTable>(*uid);
}

void QuelmUserTable::UpdateUserData(const std::optional<std::string>& reply) {
    std::optional<online::Envelope> envelope = online::ReadSuccess(reply, "user row");
    if (!envelope) return;
    if (!envelope->data || !envelope->data->is_object()) {
        GlobalInit::LogError("user row: the reply's data is not an object");
        return;
    }
    // The row must already carry its uid, since that is the key looked up in the reply.
    auto it = envelope->data->find(uid);
    if (it == envelope->data->end() || !it->is_object()) {
        GlobalInit::LogError("user row: the reply holds no row for this player");
        return;
    }
    SetUserData(uid, *it);
}

std::vector<std::shared_ptr<QuelmUserTable>> QuelmUserTable::NewSetUserTableListByUserData(
    const std::optional<std::string>& reply) {
    std::vector<std::shared_ptr<QuelmUserTable>> rows;
    if (!online::ReadSuccess(reply, "rank list rows")) return rows;
    // Parsed again with its order: the list keeps the reply's order.
    const nlohmann::ordered_json whole = nlohmann::ordered_json::parse(*reply, nullptr, false);
    // Parsing with exceptions off yields a discarded value on failure; find on it returns end,
    // which leads to the empty list.
    auto data = whole.find("data");
    if (data == whole.end() || !data->is_object()) return rows;
    for (const auto& [id, value] : data->items()) {
        if (id.empty() || !value.is_object()) continue;
        auto row = std::make_shared<QuelmUserTable>();
        // The ordered value goes through text because SetUserData takes an engine::Json. Member
        // order inside a row does not matter, as members are looked up by name.
        row->SetUserData(id, engine::Json::parse(value.dump()));
        rows.push_back(std::move(row));
    }
    return rows;
}

void QuelmUserTable::SetUserData(std::string_view userId, const engine::Json& value) {
    if (userId.empty() || !value.is_object()) return;
    // userId may be a view of this very uid, as in the call from UpdateUserData. The temporary
    // string copies the characters before uid is assigned, so keep it.
    uid = std::string(userId);
    // Returns nullopt for a missing member as well as an unreadable one, so the callers below keep
    // the field in both cases; only the unreadable one is logged.
    auto text = [&](QuelmUserData member) -> std::optional<std::string> {
        auto it = value.find(Name(member));
        if (it == value.end()) return std::nullopt;
        std::optional<std::string> t = online::TextOf(*it);
        if (!t) GlobalInit::LogError("user row: " + Name(member) + " is not a text");
        return t;
    };
    auto number = [&](QuelmUserData member, int& field) {
        auto it = value.find(Name(member));
        if (it == value.end()) return;
        if (std::optional<int> v = online::IntOf(*it))
            field = *v;
        else
            GlobalInit::LogError("user row: " + Name(member) + " is not a number; kept");
    };
    if (auto t = text(QuelmUserData::facebookID)) fbUid = *t;
    if (auto t = text(QuelmUserData::playerName)) name = *t;
    if (auto t = text(QuelmUserData::picturlurl)) avatarUrl = *t;
    if (auto t = text(QuelmUserData::country)) country = *t;
    // Stored as "1" by this client and as "yes" by others: both mean subscribed.
    if (auto t = text(QuelmUserData::subscription)) subscribe = *t == "yes" || *t == "1" ? 1 : 0;
    number(QuelmUserData::playerLvl, playerLevel);
    // A text of 5 characters or fewer, the empty one included, leaves the current list untouched.
    // A longer one replaces the whole list, without the length and duplicate checks of
    // AddUniqueFriend.
    if (auto t = text(QuelmUserData::friendList); t && t->size() > 5) {
        std::vector<std::string> ids;
        size_t start = 0;
        // For "abc123,def456" (13 characters) the first comma is at 6, so start becomes 7; the
        // second search finds none, comma becomes 13 and start 14, which ends the loop after two
        // ids.
        while (start <= t->size()) {
            size_t comma = t->find(',', start);
            if (comma == std::string::npos) comma = t->size();
            ids.push_back(t->substr(start, comma - start));
            start = comma + 1;
        }
        friendList = std::move(ids);
    }
    if (auto t = text(QuelmUserData::language)) languageCode = *t;
    number(QuelmUserData::characterindex, characterindex);
    number(QuelmUserData::score, rankScore);
}
