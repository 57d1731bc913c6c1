// The back-end client's request host: a component on a persistent object "QuelmHttpHelper"
// that posts a form (a plain get when it is empty) and hands the reply text to a callback.
// While the back end is flagged as down, or for an empty address, it answers nothing at once.
#pragma once

#include <string>

#include "engine/Http.h"
#include "native/FormRequest.h"
#include "native/RequestHost.h"

// Instance() (found or created) and Awake (persistent) come from native::RequestHost.
class QuelmHttpHelper : public native::RequestHost<QuelmHttpHelper> {
public:
    static constexpr std::string_view kObjectName = "QuelmHttpHelper";

    // Fields are sent in insertion order; the callback gets the reply text, or nothing when the
    // transfer failed. No retry.
    void MakeRequest(std::string url, native::ReplyCallback callback, engine::HttpForm param);
};
