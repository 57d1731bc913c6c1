// HTTP transfers on libcurl's multi interface: form posts, plain gets, downloads to memory or to
// a file, and local files through "file://" addresses. Nothing here blocks a frame: a request
// starts at once, advances each time Http::Poll runs (at the start of every frame of the world
// that was current when it started) and is awaited by a step routine as a pending operation:
//
//   auto request = engine::Http::Post(url, form);
//   co_await request;                       // resumes once request->IsDone()
//   if (request->error().empty()) Use(request->text());
//
// A request that gets no answer ends with an error after the time-out (setting
// "httpTimeoutSeconds", measured on the time-out clock), so its caller sees a failure like any
// other. HTTPS verifies the server's certificate and host name against the system's trusted
// certificates, or against the certificates of the file named by the setting "httpCaFile" when
// it is set (a server of one's own with a certificate of its own).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Clock;
class World;

// Form fields in the order they were added, sent as an ordinary URL-encoded form body.
class HttpForm {
public:
    using Field = std::pair<std::string, std::string>;

    void Add(std::string key, std::string value) {
        fields_.emplace_back(std::move(key), std::move(value));
    }
    // Room for `count` fields, so that a form of known size is filled with one allocation.
    void Reserve(size_t count) { fields_.reserve(count); }
    bool empty() const { return fields_.empty(); }
    size_t size() const { return fields_.size(); }
    const std::vector<Field>& fields() const { return fields_; }
    // "key=value&key=value", keys and values percent-encoded.
    std::string Encode() const;
    // Appends one field to an encoded body as Encode writes it ("&" first unless `body` is
    // empty), so that a sender may build the same body in a buffer it reuses.
    static void AppendEncoded(std::string& body, std::string_view key, std::string_view value);

private:
    std::vector<Field> fields_;
};

// A file sent in a multipart form, after its text fields.
struct HttpFilePart {
    std::string name = "file";
    std::string fileName = "file.bin";
    std::string contentType = "application/octet-stream";
    std::vector<uint8_t> bytes;
};

// One transfer. The result (error, status, body) is final once IsDone() is true. Finished
// requests that nobody holds any more are kept by the transfer engine and reused for later
// transfers (their address, error and body buffers with them), so a steady stream of small
// requests allocates no new ones.
class HttpRequest {
public:
    bool IsDone() const { return done_; }
    // Empty when the transfer succeeded; otherwise what went wrong: curl's description, "HTTP "
    // and the status for a status of 400 or more, "timed out", "aborted", or a bad address.
    const std::string& error() const { return error_; }
    bool succeeded() const { return done_ && error_.empty(); }
    long statusCode() const { return status_; }
    const std::vector<uint8_t>& bytes() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }
    const std::string& url() const { return url_; }
    // 0 to 1 while the body arrives (0 while its size is unknown); 1 once done.
    float progress() const;
    // Ends the transfer as failed ("aborted"); does nothing once it is done.
    void Abort();

    // Used by the transfer engine.
    struct Internal;
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

private:
    friend struct Internal;
    std::string url_;
    std::string error_;
    long status_ = 0;
    std::vector<uint8_t> body_;
    double expected_ = 0;
    bool done_ = false;
};

namespace Http {

// A plain GET.
std::shared_ptr<HttpRequest> Get(std::string_view url);
// A GET that takes a body of at most `maxBytes` (0: no limit): a larger one, announced or as it
// arrives, ends the transfer as failed ("the body is larger than N bytes").
std::shared_ptr<HttpRequest> Get(std::string_view url, size_t maxBytes);
// A POST of the form; an empty form sends a plain GET instead.
std::shared_ptr<HttpRequest> Post(std::string_view url, const HttpForm& form);
// A POST of a body already URL-encoded (HttpForm::AppendEncoded); the body is copied at once,
// so the caller may reuse its buffer. An empty body sends a plain GET, as an empty form does.
std::shared_ptr<HttpRequest> PostEncoded(std::string_view url, const std::string& body);
// A multipart POST ("multipart/form-data"): the form's fields as text parts in their order, then
// the file part.
std::shared_ptr<HttpRequest> PostMultipart(std::string_view url, const HttpForm& form,
                                           const HttpFilePart& file);
// A GET whose body is also written to `file` (atomically) when the transfer succeeds; a failed
// write turns the request into a failure.
std::shared_ptr<HttpRequest> Download(std::string_view url, std::filesystem::path file);

// Percent-encoding of everything but letters, digits and "-._~".
std::string UrlEncode(std::string_view text);
// The "file://" address of a local file (made absolute, special characters encoded).
std::string FileUrl(const std::filesystem::path& file);

// Advances every transfer and ends the finished and timed-out ones. Worlds call it at the start
// of each frame; hosts and tests may call it by hand. Never blocks.
void Poll();
// Makes `world` poll at the start of each of its frames (once per frame, however often called;
// starting a request does the same for the current world).
void AttachTo(World& world);
// For a host that is about to exit: lets running transfers finish for up to `maxSeconds` of
// real time (so events sent in the last frames still leave), then aborts what is left.
void Drain(double maxSeconds);
// Waits up to `maxMilliseconds` for network activity of a running transfer, for hosts and tests
// that have nothing else to do between frames. Returns at once when nothing runs.
void WaitForActivity(int maxMilliseconds);
size_t ActiveCount();
// Aborts every running transfer.
void AbortAll();

// The clock the time-outs are measured on: the system's monotonic clock unless replaced
// (nullptr restores it).
void SetTimeoutClock(Clock* clock);

}  // namespace Http

}  // namespace engine
