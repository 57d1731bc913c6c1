// What the global controller needs of the back-end client above it (src/online): the login,
// the own record's language upload, the mail request, the week date and the weekly score
// submission. online::Install sets them; while one is empty the call does nothing (the game
// plays offline) and a query gives the answer stated beside it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/MsgMediator.h"

class XGlobal;

struct OnlineServices {
    OnlineServices() = delete;
    using ReplyListener = std::function<void(const std::optional<std::string>&)>;

    // XGlobal.LoginQuelmCloud: starts a login unless one runs or one succeeded.
    static inline std::function<void(XGlobal&)> loginQuelmCloud;
    // XGlobal.SetMySelfLanguageCode: uploads the language code into the own row when it changed.
    static inline std::function<void(XGlobal&)> setMySelfLanguageCode;
    // XGlobal.RequestMailData (without it: no request; the callback runs and the bus message
    // is sent, as for a failed request).
    static inline std::function<void(XGlobal&, Action)> requestMailData;
    // XGlobal.GetWeekStart_SetRankTag and XGlobal.GetWeekDate ("201901").
    static inline std::function<void()> weekStartSetRankTag;
    static inline std::function<std::string()> weekDate;
    // XGlobal.SubmitWeekHighScore (without it: the listener gets nothing at once).
    static inline std::function<void(int score, ReplyListener)> submitWeekHighScore;

    // Empties every service (tests).
    static void ClearAll();
};
