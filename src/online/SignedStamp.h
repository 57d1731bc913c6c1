// The stamp of the signed requests (per-user data, scores, rank tables): the server's time now,
// estimated as the last server time advanced by the device clock since it came. The back end
// checks the stamp against its own clock, so the first signed request of a start waits for this
// start's server time: it is asked for at once (a request scheduled for later goes now) and the
// waiting requests go when its reply comes, with the estimate also when the reply failed, so
// that no request is held back for good.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace online {

struct SignedStamp {
    SignedStamp() = delete;

    using Send = std::function<void(int64_t stamp)>;
    // Runs `send` with the stamp: at once when this start has a server time, else when the
    // server-time reply comes.
    static void When(Send send);
    // The stamp a request signed now carries.
    static int64_t Now();
    // A server-time reply came (installed as ProfileServices::serverTimeReplied): the waiting
    // requests go.
    static void Replied(bool gotTime);
    // Requests waiting for the server time.
    static size_t Waiting();
    // Drops the waiting requests (tests: a new process).
    static void Reset();
};

}  // namespace online
