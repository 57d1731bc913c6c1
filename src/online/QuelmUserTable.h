// One profile row of the back end ("AURun"): what leaderboards show of a player. Its JSON is an
// object of texts named by QuelmUserData; the readers take raw reply texts and change nothing
// when a reply does not read completely.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Enum.h"
#include "engine/Json.h"

// clang-format off
#define QUELM_USER_DATA_MEMBERS(X) \
    X(user_id, 0) X(facebookID, 1) X(playerName, 2) X(picturlurl, 3) X(country, 4) \
    X(subscription, 5) X(playerLvl, 6) X(friendList, 7) X(language, 8) X(characterindex, 9) \
    X(score, 10)
// clang-format on
ENGINE_ENUM(QuelmUserData, QUELM_USER_DATA_MEMBERS)

class QuelmUserTable {
public:
    QuelmUserTable() = default;
    explicit QuelmUserTable(std::string userId) : uid(std::move(userId)) {}

    std::string fbUid;
    std::string name;
    std::string avatarUrl;
    std::string country;
    int subscribe = 0;
    int playerLevel = 0;
    std::optional<std::vector<std::string>> friendList;
    int rankScore = -1;
    int rankIdx = -1;
    std::string languageCode;
    int characterindex = 0;
    std::string uid;

    // The full row: facebookID, playerName, picturlurl, country, subscription, playerLvl,
    // characterindex, language, friendList (ids joined by ",").
    nlohmann::ordered_json ToFullJson() const;
    // Adds a friend id that is longer than 5 characters and not yet listed.
    void AddUniqueFriend(const std::string& friendUid);
    // The friend ids joined by "," with no trailing comma; "" without any.
    std::string FriendListText() const;

    // The login reply reader of a first login: a new row with the reply's user id (also
    // stored in LocalDB.uniqueCloudUid), or null. A reply that is no envelope or has status -1
    // sets the server-down flag.
    static std::shared_ptr<QuelmUserTable> CreateMyselfUserTable(
        const std::optional<std::string>& reply);
    // Fills this row from a read-back of "AURun": "data" must hold an object under this row's
    // uid. Nothing changes otherwise.
    void UpdateUserData(const std::optional<std::string>& reply);
    // The rows of a rank list's user data: "data" maps user ids to row objects; one new row per
    // member with a non-empty id and an object value, in the order of the reply; an empty list
    // for any other reply.
    static std::vector<std::shared_ptr<QuelmUserTable>> NewSetUserTableListByUserData(
        const std::optional<std::string>& reply);
    // Sets uid and every member present that reads; a member that does not read keeps the
    // field's value (logged by member name). Nothing for an empty uid or a value not an object.
    void SetUserData(std::string_view userId, const engine::Json& value);
};

// The login reply: the user id on status 1 with a non-empty "data"; the server-down flag set
// for a reply that is not an envelope and for status -1; nullopt for every other reply.
std::optional<std::string> ReadLoginReply(const std::optional<std::string>& reply);
