/*
 * MakeRequest sends only what native::AcceptRequest lets through, and a refused request has by
 * then been answered with nothing. GetRequest makes none of these checks and leaves starting the
 * routine to its caller.
 */
#include "native/OzmiHttpHelperNew.h"

#include "core/GlobalInit.h"

void OzmiHttpHelperNew::MakeRequest(std::string url, native::ReplyCallback callback,
                                    engine::HttpForm param) {
    if (!native::AcceptRequest(*this, url, callback, "OzmiHttpHelperNew")) return;
    StartRoutine(PostRequest(std::move(url), std::move(param), std::move(callback)));
}

engine::Routine OzmiHttpHelperNew::PostRequest(std::string url, engine::HttpForm post,
                                               native::ReplyCallback callback) {
    // Filtered before the log line, so the logged length is that of the form really sent; with no
    // field left, no length is logged.
    engine::HttpForm form = native::WithoutEmptyKeys(post);
    // The body carries the device id, so only its length is logged.
    GlobalInit::Log(
        "PostRequest, url: " + url +
        (form.empty() ? std::string() : ", body length: " + std::to_string(form.Encode().size())));
    co_await native::FormRequest(std::move(url), std::move(form), std::move(callback));
}

engine::Routine OzmiHttpHelperNew::GetRequest(std::string url, engine::HttpForm get,
                                              native::ReplyCallback callback) {
    co_await native::FormRequest(native::WithQuery(std::move(url), get), {}, std::move(callback));
}
