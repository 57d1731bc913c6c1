// Hands a reply text to one of the top-run manager's own reply handlers, as if the request it
// answers had come back (the game reaches them only through its requests' listeners). Used by
// the fuzz program of the top-run replies and by the tests of those handlers; the game itself
// never calls it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "online/TopRunManager.h"

struct TopRunReplyProbe {
    enum class Reply {
        Register,
        PushScore,
        UpdateUserName,
        UpdateUserInfo,
        ServerTime,
        CountryCode,
        LeaderBoards
    };
    static constexpr size_t kReplies = 7;

    static void Deliver(TopRunManager& m, Reply which, const std::optional<std::string>& reply) {
        switch (which) {
            case Reply::Register: m.RegisterListener(reply); break;
            case Reply::PushScore: m.PushScoreListener(reply); break;
            case Reply::UpdateUserName: m.UpdateUserNameListener(reply); break;
            case Reply::UpdateUserInfo: m.UpdateUserInfoListener(reply); break;
            case Reply::ServerTime: m.GetServerTimeListener(reply); break;
            case Reply::CountryCode: m.RequestCountryCodeListener(reply); break;
            case Reply::LeaderBoards: m.RequestLeaderBoardsListener(reply); break;
        }
    }
};
