// What the global controller needs of the back-end client above it (src/online): the login and
// the own record's language upload. The online library installs them; while one is empty the
// call does nothing (the game plays offline).
#pragma once

#include <functional>

class XGlobal;

struct OnlineServices {
    OnlineServices() = delete;

    // XGlobal.LoginQuelmCloud: starts a login unless one runs or one succeeded.
    static inline std::function<void(XGlobal&)> loginQuelmCloud;
    // XGlobal.SetMySelfLanguageCode: uploads the language code into the own row when it changed.
    static inline std::function<void(XGlobal&)> setMySelfLanguageCode;

    // Empties every service (tests).
    static void ClearAll();
};
