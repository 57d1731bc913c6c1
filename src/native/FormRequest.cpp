#include "native/FormRequest.h"

#include <memory>

namespace native {

engine::HttpForm WithoutEmptyKeys(const engine::HttpForm& form) {
    engine::HttpForm kept;
    for (const auto& [key, value] : form.fields())
        if (!key.empty()) kept.Add(key, value);
    return kept;
}

engine::Routine FormRequest(std::string url, engine::HttpForm form, ReplyCallback callback) {
    std::shared_ptr<engine::HttpRequest> request = engine::Http::Post(url, WithoutEmptyKeys(form));
    co_await request;
    if (!callback) co_return;
    if (request->error().empty())
        callback(request->text());
    else
        callback(std::nullopt);
}

std::string WithQuery(std::string url, const engine::HttpForm& query) {
    if (query.empty()) return url;
    return url + "?" + query.Encode();
}

std::string ReplySummary(const std::optional<std::string>& reply) {
    if (!reply) return "no reply";
    return "a reply of " + std::to_string(reply->size()) + " bytes";
}

}  // namespace native
