/*
 * Decides whether a request may go out and, on a refusal, calls the callback itself before
 * returning, so the caller must not answer again.
 */
#include "native/RequestHost.h"

#include "core/GlobalInit.h"
#include "native/NativeHooks.h"

namespace native {

bool AcceptRequest(const engine::Component& host, const std::string& url,
                   const ReplyCallback& callback, std::string_view hostName) {
    if (url.empty() || ServerCrashed()) {
        if (callback) callback(std::nullopt);
        return false;
    }
    // Checked second, so an empty address logs no error even on an inactive host.
    if (!host.gameObject().activeInHierarchy()) {
        GlobalInit::LogError(std::string(hostName) + ".MakeRequest: the request host is inactive");
        if (callback) callback(std::nullopt);
        return false;
    }
    return true;
}

}  // namespace native
