// The enumerations of the back-end requests: commands with their paths, social platforms, rank
// periods and rank orders. Platforms and periods travel by member name, the order by number.
#pragma once

#include <string_view>

#include "engine/Enum.h"

// clang-format off
#define REQUEST_COMMAND_MEMBERS(X) \
    X(GetUniqueUid, 0) X(UploadStringData, 1) X(UploadJsonData, 2) X(GetStringData, 3) \
    X(GetJsonData, 4) X(GetAllInnerJsonData, 5) X(UploadScore, 6) X(GetDynamicRankList, 7) \
    X(GetRankList, 8) X(GetUserScore, 9) X(GetUserRankIdx, 10) X(UploadFile, 11) \
    X(GetFileUrl, 12) X(GetFriendRankList, 13) X(UploadScoreLimitCount, 14) \
    X(DeleteRankUserData, 15) X(GetRankListWithScore, 16) X(GetRankRewardInfo, 17) \
    X(VerifyCDKey, 18) X(GetServerTime, 19) X(GetMail, 20) X(GetMultiLangMail, 21) \
    X(DelMail, 22) X(DelMultiLangMail, 23) X(GetNotice, 24) X(GetActivity, 25) \
    X(GetMultiLangActivity, 26) X(GetBattlePassInfo, 27)
// clang-format on
ENGINE_ENUM(RequestCommand, REQUEST_COMMAND_MEMBERS)

#define PLATFORM_TYPE_MEMBERS(X) X(none, 0) X(facebook, 1) X(twitter, 2) X(google, 3)
ENGINE_ENUM(PlatFormType, PLATFORM_TYPE_MEMBERS)

#define RANK_TYPE_MEMBERS(X) X(day, 0) X(week, 1) X(month, 2) X(allrak, 3)
ENGINE_ENUM(RankType, RANK_TYPE_MEMBERS)

#define RANK_ORDER_MEMBERS(X) X(Desc, 1) X(Asc, 2)
ENGINE_ENUM(RankOrder, RANK_ORDER_MEMBERS)

// Which base address a command goes to: the main back end (A, or B after a failed login) or
// the service host (C).
enum class CommandBase { Main, Service };

struct CommandPaths {
    std::string_view plain;      // path of the plain form
    std::string_view encrypted;  // path of the encrypted envelope; empty: none
    CommandBase base = CommandBase::Main;
};

// The paths of a command; empty paths for a value outside the table.
CommandPaths PathsOf(RequestCommand cmd);
