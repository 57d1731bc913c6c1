#include "online/SignedStamp.h"

#include <utility>
#include <vector>

#include "profile/LocalDB.h"

namespace online {

namespace {
std::vector<SignedStamp::Send> waiting;
}  // namespace

int64_t SignedStamp::Now() {
    return LocalDB::ServerNow();
}

void SignedStamp::When(Send send) {
    if (!send) return;
    if (LocalDB::getAppStartServiceTime) {
        send(Now());
        return;
    }
    waiting.push_back(std::move(send));
    // The reply may come inside this call (no address, server down): it sends what waits.
    LocalDB::RequestTimeServerNow();
}

void SignedStamp::Replied(bool) {
    // A request sent from here may ask again; it waits for the next reply.
    std::vector<Send> go;
    go.swap(waiting);
    const int64_t stamp = Now();
    for (Send& s : go)
        s(stamp);
}

size_t SignedStamp::Waiting() {
    return waiting.size();
}

void SignedStamp::Reset() {
    waiting.clear();
}

}  // namespace online
