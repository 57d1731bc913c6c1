/*
 * Runs each request as a separate routine on the host component, and the requests share no state.
 * MakeRequest, PostEncoded and GetRequest first check that the host's object is active. If it is
 * not, they return without calling the callback, so the caller learns of it only from the empty
 * handle or from false.
 */
#include "native/OzmiHttpHelper.h"

#include "engine/GameObject.h"

engine::RoutineHandle OzmiHttpHelper::MakeRequest(std::string url, native::ReplyCallback callback,
                                                  engine::HttpForm param) {
    if (!gameObject().activeInHierarchy()) return {};
    return StartRoutine(PostRequest({std::move(url), std::move(param), std::move(callback)}));
}

bool OzmiHttpHelper::PostEncoded(std::string_view url, const std::string& body) {
    if (!gameObject().activeInHierarchy()) return false;
    // The transfer engine holds the request until it ends; the reply is not wanted.
    engine::Http::PostEncoded(url, body);
    return true;
}

// Taken by value so that the routine's own frame keeps the address, form and callback after
// MakeRequest has returned.
engine::Routine OzmiHttpHelper::PostRequest(PostRequestData data) {
    co_await native::FormRequest(std::move(data.url), std::move(data.post),
                                 std::move(data.callback));
}

engine::RoutineHandle OzmiHttpHelper::GetRequest(std::string url, engine::HttpForm get,
                                                 native::ReplyCallback callback) {
    if (!gameObject().activeInHierarchy()) return {};
    // The empty form makes this a plain get, as the fields are already in the address.
    return StartRoutine(
        native::FormRequest(native::WithQuery(std::move(url), get), {}, std::move(callback)));
}

float OzmiHttpHelper::GetProgress(const std::shared_ptr<engine::HttpRequest>& download) {
    if (!download) return 0;
    if (download->IsDone()) return download->error().empty() ? 1.0f : 0.9f;
    return download->progress();
}
