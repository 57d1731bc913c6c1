// The request host of the second cloud client: a component on a persistent object named
// "HttpHelper". While the back end is flagged as down, or for an empty address, it answers
// nothing at once.
#pragma once

#include <string>

#include "engine/Http.h"
#include "engine/Routine.h"
#include "native/FormRequest.h"
#include "native/RequestHost.h"

// Instance() (found or created) and Awake (persistent) come from native::RequestHost.
class OzmiHttpHelperNew : public native::RequestHost<OzmiHttpHelperNew> {
public:
    static constexpr std::string_view kObjectName = "HttpHelper";

    void MakeRequest(std::string url, native::ReplyCallback callback, engine::HttpForm param);
    // Logs the address (and, with a form, the body's length), posts the form or gets the
    // address, and hands the reply text, or nothing on an error, to the callback.
    engine::Routine PostRequest(std::string url, engine::HttpForm post,
                                native::ReplyCallback callback);
    // A get with the fields as a URL-encoded query string.
    engine::Routine GetRequest(std::string url, engine::HttpForm get,
                               native::ReplyCallback callback);
};
