// An online player: the own record (XGlobal.myselfPlayer) and each player of a rank list. It
// reads and writes its row; the Save* uploads send one member (or the whole row) under "AURun"
// and run their completion only on a status-1 reply.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "online/QuelmUserTable.h"

class QuelmPlayer {
public:
    using Done = std::function<void()>;

    static constexpr std::string_view UserTable = "AURun";

    QuelmPlayer(std::shared_ptr<QuelmUserTable> row, int index, bool isMe, bool isRevenge);

    int GlobalRankID = -1;
    int VIPRankID = -1;
    int index = 0;
    bool isMe = false;
    bool isRevenge = false;
    std::shared_ptr<QuelmUserTable> userTable;

    std::string uid() const { return userTable ? userTable->uid : std::string(); }
    int playerLevel() const { return userTable ? userTable->playerLevel : 1; }
    int rankIdx() const { return userTable ? userTable->rankIdx : -1; }
    int score() const { return userTable ? userTable->rankScore : 0; }
    bool isSubscribe() const { return userTable && userTable->subscribe > 0; }
    int characterindex() const { return userTable ? userTable->characterindex : 0; }
    std::string languageCode() const { return userTable ? userTable->languageCode : ""; }

    // A later login reply: its user id goes into the row; logs the server-down flag.
    void UpdateUid(const std::optional<std::string>& reply);

    void SaveAllUserInfo(Done done);
    void SaveUserSubscribe(int subscribe, Done done);
    void SaveUserLevel(int level, Done done);
    void SaveUserLanguageCode(const std::string& code, Done done);
    void SaveUserCharacterIndex(int characterIndex, Done done);

private:
    void Upload(std::string json, std::string logText, Done done);
};
