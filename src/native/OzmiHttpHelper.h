// The request host of the game's own analytics and feedback sender: a component on a persistent
// object named "HttpHelper" that posts a form and hands the reply text to a callback. Every
// request runs its own step routine; several may be in flight and finish in any order. Nothing
// is queued or re-sent.
#pragma once

#include <memory>
#include <string>

#include "engine/Http.h"
#include "engine/Routine.h"
#include "native/FormRequest.h"
#include "native/RequestHost.h"

// Instance() (found or created) and Awake (persistent) come from native::RequestHost.
class OzmiHttpHelper : public native::RequestHost<OzmiHttpHelper> {
public:
    static constexpr std::string_view kObjectName = "HttpHelper";

    // One request: the address, the form fields in insertion order, the callback (may be empty).
    struct PostRequestData {
        std::string url;
        engine::HttpForm post;
        native::ReplyCallback callback;
    };

    // Starts PostRequest with the three values; an empty handle when it cannot start (nothing is
    // sent or logged).
    engine::RoutineHandle MakeRequest(std::string url, native::ReplyCallback callback,
                                      engine::HttpForm param);
    // Posts a URL-encoded body whose reply nobody reads (the body is copied at once); false, and
    // nothing sent, when the host's object is inactive.
    bool PostEncoded(std::string_view url, const std::string& body);
    // Posts the form (a plain get when it has no fields), then calls the callback with the reply
    // text, or nothing when the transfer failed.
    engine::Routine PostRequest(PostRequestData data);
    // A get of `url` with the fields as its URL-encoded query string.
    engine::RoutineHandle GetRequest(std::string url, engine::HttpForm get,
                                     native::ReplyCallback callback);
    // 0 for no request, 1 when finished without error, 0.9 when finished with one, else the
    // transfer's progress.
    static float GetProgress(const std::shared_ptr<engine::HttpRequest>& download);
};
