// The back-end client's request host: a component on a persistent object "QuelmHttpHelper"
// that posts a form (a plain get when it is empty; multipart when bytes go with it) and hands the
// reply text to a callback.
// While the back end is flagged as down, or for an empty address, it answers nothing at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Http.h"
#include "native/FormRequest.h"
#include "native/RequestHost.h"

// Instance() (found or created) and Awake (persistent) come from native::RequestHost.
class QuelmHttpHelper : public native::RequestHost<QuelmHttpHelper> {
public:
    static constexpr std::string_view kObjectName = "QuelmHttpHelper";

    // Fields are sent in insertion order; `binaryData`, when given, goes after them as the
    // multipart file part "file" (only with at least one field: without fields the request is a
    // plain get). The callback gets the reply text, or nothing when the transfer failed. No
    // retry.
    void MakeRequest(std::string url, native::ReplyCallback callback, engine::HttpForm param,
                     std::optional<std::vector<uint8_t>> binaryData = std::nullopt);
};
