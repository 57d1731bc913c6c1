// The back-end login of the global controller (XGlobal.LoginQuelmCloud) and what follows an
// accepted one: the own online record, its first upload, the read-back of its row and the first
// mail fetch. A bad login reply sets the server-down flag for the rest of the process.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "online/BackendTypes.h"

class XGlobal;

namespace online {

struct BackendLogin {
    BackendLogin() = delete;

    // Starts a login unless one was started less than 5 s ago or one was accepted; the request
    // leaves 1 s later.
    static void LoginQuelmCloud(XGlobal& x);
    // Runs once the first login of a start is accepted (the cloud save reads its copy back).
    static inline std::function<void()> onFirstLogin;
    // The login reply, for the login of `platform`.
    // The own online record takes the social identity, country, language and friend ids
    // (uploaded whole when one of them changed or friends are known).
    static void SyncSocialRecord(XGlobal& x);
    static void OnLoginReply(XGlobal& x, PlatFormType platform,
                             const std::optional<std::string>& reply);
    // Uploads LocalDB.LanguageCode into the own row when QuelmPlayerLanguageCodeIsChange is set;
    // a status-1 reply clears the flag.
    static void SetMySelfLanguageCode(XGlobal& x);
};

}  // namespace online
