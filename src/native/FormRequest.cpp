/*
 * Sends one HTTP request as a coroutine and reports its outcome through at most one callback. The
 * fields that remain after filtering decide whether bytes may go along. The other helpers only
 * build values: a file part, a query string and a log text.
 */
#include "native/FormRequest.h"

#include <algorithm>
#include <memory>

namespace native {

engine::HttpForm WithoutEmptyKeys(const engine::HttpForm& form) {
    engine::HttpForm kept;
    for (const auto& [key, value] : form.fields())
        if (!key.empty()) kept.Add(key, value);
    return kept;
}

engine::HttpFilePart BinaryDataPart(std::vector<uint8_t> bytes) {
    engine::HttpFilePart part;
    part.name = "file";
    part.fileName = "binaryData";
    part.contentType = "application/octet-stream";
    part.bytes = std::move(bytes);
    return part;
}

engine::Routine FormRequest(std::string url, engine::HttpForm form, ReplyCallback callback) {
    return FormRequest(std::move(url), std::move(form), std::nullopt, std::move(callback));
}

// Parameters are taken by value because the coroutine keeps them in its frame, where they outlive
// the caller's arguments during the wait.
engine::Routine FormRequest(std::string url, engine::HttpForm form,
                            std::optional<std::vector<uint8_t>> binaryData,
                            ReplyCallback callback) {
    // Copied only when there is a field to leave out.
    const bool emptyKey =
        std::any_of(form.fields().begin(), form.fields().end(),
                    [](const engine::HttpForm::Field& f) { return f.first.empty(); });
    engine::HttpForm fields = emptyKey ? WithoutEmptyKeys(form) : std::move(form);
    // Bytes that are given but have length zero still make a multipart post, since only the
    // optional's presence is tested.
    std::shared_ptr<engine::HttpRequest> request =
        binaryData && !fields.empty()
            ? engine::Http::PostMultipart(url, fields, BinaryDataPart(std::move(*binaryData)))
            : engine::Http::Post(url, fields);
    co_await request;
    if (!callback) co_return;
    // An empty reply body reaches the callback as an empty text, distinct from the nullopt of a
    // failure.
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
