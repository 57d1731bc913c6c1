/*
 * Starts one routine on this component for each request that native::AcceptRequest lets through; a
 * refused one has already been answered with nothing.
 */
#include "native/QuelmHttpHelper.h"

void QuelmHttpHelper::MakeRequest(std::string url, native::ReplyCallback callback,
                                  engine::HttpForm param,
                                  std::optional<std::vector<uint8_t>> binaryData) {
    if (!native::AcceptRequest(*this, url, callback, "QuelmHttpHelper")) return;
    StartRoutine(native::FormRequest(std::move(url), std::move(param), std::move(binaryData),
                                     std::move(callback)));
}
