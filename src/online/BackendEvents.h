// What the back-end client tells watchers (the headless report): one event per request when
// its answer has come, with the request's path and the reply's envelope status (nullopt for no
// answer, or for a reply that is no envelope, such as the server time).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Event.h"

namespace online {

struct RequestDone {
    std::string path;               // the command's path, e.g. "/Gameuser/myid"
    std::optional<int64_t> status;  // the envelope status
    bool answered = false;          // a reply text arrived (not the offline or down short-cut)
    bool offline = false;           // never went out: no back-end address is set
};

struct BackendEvents {
    BackendEvents() = delete;
    static inline engine::Event<const RequestDone&> OnRequestDone;
};

}  // namespace online
