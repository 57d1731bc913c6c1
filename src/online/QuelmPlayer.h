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

    // The per-user data keys of the back end.
    static constexpr std::string_view UserTable = "AURun";
    static constexpr std::string_view UserRunTable = "AURun2663";
    static constexpr std::string_view UserExceptionTable = "AECatch";    // exception reports
    static constexpr std::string_view UserGameDataTable = "AUGameData";  // cloud-save snapshot
    // Reserved by the back end for events and revenge boards; the game stores nothing there.
    static constexpr std::string_view EventTable = "AE2663";
    static constexpr std::string_view RevengeTable = "AR2663";

    // The record of the player's last run ("AURun2663").
    struct RunRecord {
        int runtime = 0, getcoin = 0, curlevel = 0, revivetimes = 0, headfly = -1,
            doublecoinstimes = 0, doublescoretimes = 0;
        std::string version = "1.0";
        // version, runtime, getcoin, curlevel, revivetimes, headfly, doublecoinstimes,
        // doublescoretimes, all texts.
        std::string ToJson() const;
    };

    QuelmPlayer(std::shared_ptr<QuelmUserTable> row, int index, bool isMe, bool isRevenge);

    int GlobalRankID = -1;
    int VIPRankID = -1;
    int index = 0;
    bool isMe = false;
    bool isRevenge = false;
    std::shared_ptr<QuelmUserTable> userTable;
    std::optional<RunRecord> userruntable = RunRecord{};

    std::string uid() const { return userTable ? userTable->uid : std::string(); }
    int playerLevel() const { return userTable ? userTable->playerLevel : 1; }
    int rankIdx() const { return userTable ? userTable->rankIdx : -1; }
    int score() const { return userTable ? userTable->rankScore : 0; }
    bool isSubscribe() const { return userTable && userTable->subscribe > 0; }
    int characterindex() const { return userTable ? userTable->characterindex : 0; }
    std::string languageCode() const { return userTable ? userTable->languageCode : ""; }
    std::string name() const { return userTable ? userTable->name : ""; }
    std::string fbUid() const { return userTable ? userTable->fbUid : ""; }
    std::string avatarUrl() const { return userTable ? userTable->avatarUrl : ""; }
    std::string countryCode() const { return userTable ? userTable->country : ""; }
    void AddToFriendList(const std::string& friendUid) {
        if (userTable) userTable->AddUniqueFriend(friendUid);
    }

    // A later login reply: its user id goes into the row; logs the server-down flag.
    void UpdateUid(const std::optional<std::string>& reply);

    void SaveAllUserInfo(Done done);
    void SaveUserFriendList(Done done);
    void SaveUserName(const std::string& newName, Done done);
    void SaveUserSubscribe(int subscribe, Done done);
    void SaveUserLevel(int level, Done done);
    void SaveUserLanguageCode(const std::string& code, Done done);
    void SaveUserCharacterIndex(int characterIndex, Done done);
    // The last run's record under "AURun2663" (sent also without a row); version is the app's
    // version text.
    void SubUserRunInfo(Done done, int runtime, int getcoin, int curlevel, int revivetimes,
                        int headfly, int doublecoinstimes, int doublescoretimes);

private:
    void Upload(std::string json, std::string logText, Done done, std::string_view key = UserTable);
};
