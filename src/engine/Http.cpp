/*
 * Runs its transfers on one libcurl multi handle, held by a single engine object that is made on
 * first use and shared by the functions of Http. Start fills in a Transfer, hands it to curl and
 * returns the request at once; WriteBody then grows the body while Poll drives curl. Poll also
 * ends transfers, by curl's result or by time-out, and the result is stored in the request before
 * the transfer is released. Nothing here takes a lock, so transfers and requests belong to one
 * thread.
 */
#include "engine/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

struct HttpRequest::Internal {
    static void Append(HttpRequest& r, const char* data, size_t n) {
        r.body_.insert(r.body_.end(), data, data + n);
    }
    static void SetExpected(HttpRequest& r, double bytes) { r.expected_ = bytes; }
    static void SetStatus(HttpRequest& r, long status) { r.status_ = status; }
    // The first result stands: a later call on a done request changes nothing until Renew. The
    // error is stored before the flag, because a done request promises a final result.
    static void Finish(HttpRequest& r, std::string_view error) {
        if (r.done_) return;
        r.error_.assign(error);
        r.done_ = true;
    }
    // Readies a finished request nobody holds for a new transfer to `url`, keeping its
    // buffers' room (a large body's is given back).
    static void Renew(HttpRequest& r, std::string_view url) {
        constexpr size_t kKeptBodyBytes = 64 * 1024;
        r.url_.assign(url);
        r.error_.clear();
        r.status_ = 0;
        // clear() keeps the capacity, so one large reply would hold its memory for as long as the
        // request is kept. A 5 MB body is swapped away here; a 2 KB one leaves its buffer for the
        // next reply.
        if (r.body_.capacity() > kKeptBodyBytes)
            std::vector<uint8_t>().swap(r.body_);
        else
            r.body_.clear();
        r.expected_ = 0;
        r.done_ = false;
    }
};

namespace {

constexpr double kDefaultTimeoutSeconds = 30;

// Curl holds the addresses of this object and of errorText while the transfer runs, so it lives
// behind a unique_ptr and stays put when the list grows. Destroying it does not free easy and
// mime: Release does that, or Start on its failure paths.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    double startedAt = 0;
    double timeout = kDefaultTimeoutSeconds;
    std::filesystem::path file;  // empty: the body stays in memory only
    curl_mime* mime = nullptr;   // the multipart body, freed with the transfer
    size_t maxBytes = 0;         // the largest body taken; 0: the content limit
    bool tooLarge = false;       // the body went over its limit and the transfer was cut
    char errorText[CURL_ERROR_SIZE] = {};
};

// The smaller limit wins: with a content limit of 1000 bytes, a maxBytes of 200 gives 200, while
// 5000 and 0 both give 1000.
size_t BodyLimit(const Transfer& t) {
    const size_t content = Files::ReadLimit(Files::FileKind::Content);
    return t.maxBytes != 0 ? std::min(t.maxBytes, content) : content;
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    // A reply or local file beyond its limit (the caller's, else what any content of ours can
    // be) is stopped, not kept whole in memory (returning less than given makes it fail).
    const size_t n = size * count;
    // Checked before the chunk is stored: with a limit of 100 and 90 bytes held, a chunk of 20
    // would make 110 and is refused whole, leaving the 90. Curl reports this only as a write
    // error, so tooLarge tells Complete the real reason.
    if (t->request->bytes().size() + n > BodyLimit(*t)) {
        t->tooLarge = true;
        return 0;
    }
    HttpRequest::Internal::Append(*t->request, data, n);
    return n;
}

class TransferEngine {
public:
    TransferEngine() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        if (multi_ == nullptr) Debug::LogError("Http: the transfer engine could not be created");
    }
    ~TransferEngine() {
        for (auto& t : transfers_)
            Release(*t);
        transfers_.clear();
        if (multi_ != nullptr) curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }
    TransferEngine(const TransferEngine&) = delete;
    TransferEngine& operator=(const TransferEngine&) = delete;

    // What a POST sends: `postBody` as a URL-encoded form, or the multipart form.
    struct Multipart {
        const HttpForm& form;
        const HttpFilePart& file;
    };

    // A failure on the way still returns a request, already done with an error, so callers have
    // one path to check. The local Transfer is then dropped, and the curl objects made so far are
    // freed by hand.
    std::shared_ptr<HttpRequest> Start(std::string_view url, const std::string* postBody,
                                       std::filesystem::path file,
                                       const Multipart* multipart = nullptr, size_t maxBytes = 0) {
        std::shared_ptr<HttpRequest> request = NewRequest(url);
        // Without a scheme curl would guess one, so "example/a" is refused here, before a handle
        // is made.
        if (url.find("://") == std::string_view::npos) {
            HttpRequest::Internal::Finish(*request, "not an absolute address");
            return request;
        }
        CURL* easy = multi_ != nullptr ? curl_easy_init() : nullptr;
        if (easy == nullptr) {
            HttpRequest::Internal::Finish(*request, "the transfer could not be created");
            return request;
        }
        std::unique_ptr<Transfer> t = NewTransfer();
        t->request = request;
        t->easy = easy;
        t->file = std::move(file);
        t->maxBytes = maxBytes;
        t->startedAt = clock().Now();
        t->timeout = TimeoutSeconds();

        // The request keeps the address (curl copies it too).
        curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
        // A body announced as too large is refused before it comes.
        if (maxBytes != 0)
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // Narrower than the list above: an address given by the caller may name a local file, but
        // a server's redirect may not lead to one.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        const std::string caFile = Settings::GetString("httpCaFile", "");
        if (!caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "CityRunner");
        if (postBody != nullptr) {
            // The size goes first: COPYPOSTFIELDS copies that many bytes, and without it would
            // stop at the first zero byte. The copy is needed because Post passes a local string
            // that is gone when it returns.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(postBody->size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, postBody->c_str());
        }
        if (multipart != nullptr) {
            t->mime = BuildMime(easy, *multipart);
            if (t->mime == nullptr) {
                curl_easy_cleanup(easy);
                HttpRequest::Internal::Finish(*request, "the form could not be built");
                return request;
            }
            curl_easy_setopt(easy, CURLOPT_MIMEPOST, t->mime);
        }
        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            curl_mime_free(t->mime);
            HttpRequest::Internal::Finish(*request, "the transfer could not be started");
            return request;
        }
        transfers_.push_back(std::move(t));
        if (World* w = World::CurrentOrNull()) Attach(*w);
        return request;
    }

    // Lets curl do what it can without waiting, settles the finished transfers, and only then
    // checks time-outs. A reply completed during this call thus counts as a success even when its
    // time was up.
    void Poll() {
        if (transfers_.empty() || multi_ == nullptr) return;
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                   [&](const auto& t) { return t->easy == msg->easy_handle; });
            if (it == transfers_.end()) continue;
            // The result is read from msg before Remove, as the message does not outlive the
            // removal of its handle from the multi handle.
            Complete(**it, msg->data.result);
            Remove(it);
        }
        double now = clock().Now();
        for (auto it = transfers_.begin(); it != transfers_.end();) {
            Transfer& t = **it;
            // With a limit of 30, a transfer started at 100 is ended by the first poll at 130 or
            // later. The limit covers the whole transfer, so a slow body still arriving is cut
            // too.
            if (now - t.startedAt >= t.timeout) {
                HttpRequest::Internal::Finish(*t.request, "timed out");
                it = Remove(it);
                continue;
            }
            curl_off_t length = -1;
            if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) ==
                    CURLE_OK &&
                length > 0)
                HttpRequest::Internal::SetExpected(*t.request, static_cast<double>(length));
            ++it;
        }
    }

    void WaitForActivity(int maxMilliseconds) {
        if (transfers_.empty() || multi_ == nullptr) return;
        curl_multi_poll(multi_, nullptr, 0, std::max(0, maxMilliseconds), nullptr);
    }

    // Finish comes before Remove, which drops the transfer's hold on the request. A request whose
    // transfer has already ended is not found and stays as it is.
    void Abort(const HttpRequest* request) {
        auto it = std::find_if(transfers_.begin(), transfers_.end(),
                               [&](const auto& t) { return t->request.get() == request; });
        if (it == transfers_.end()) return;
        HttpRequest::Internal::Finish(*(*it)->request, "aborted");
        Remove(it);
    }

    void AbortAll() {
        while (!transfers_.empty()) {
            HttpRequest::Internal::Finish(*transfers_.back()->request, "aborted");
            Remove(transfers_.end() - 1);
        }
    }

    // Keyed, so each world polls once per frame however many requests it starts.
    void Attach(World& world) {
        world.onFrameStart.AddKeyed(this, [] { Http::Poll(); });
    }

    void Drain(double maxSeconds) {
        // Real time, not clock(): a replaced clock may stand still, and the loop would then not
        // end while a transfer hangs.
        SystemClock real;
        double end = real.Now() + std::max(0.0, maxSeconds);
        Poll();
        while (!transfers_.empty() && real.Now() < end) {
            double left = end - real.Now();
            // Waits in slices of 1 to 50 ms: 3 seconds left gives 50, 0.02 seconds gives 20. The
            // lower bound keeps the last fraction of a millisecond from becoming a busy loop.
            WaitForActivity(static_cast<int>(std::clamp(left * 1000, 1.0, 50.0)));
            Poll();
        }
        if (!transfers_.empty())
            Debug::LogWarning("Http: " + std::to_string(transfers_.size()) +
                              " transfers still running at exit were aborted");
        AbortAll();
    }

    size_t Count() const { return transfers_.size(); }
    void SetClock(Clock* c) { clock_ = c; }

private:
    using List = std::vector<std::unique_ptr<Transfer>>;

    Clock& clock() { return clock_ != nullptr ? *clock_ : systemClock_; }

    // A request for `url`: a kept one that nobody holds any more when there is one, else a new
    // one, kept for reuse while there is room.
    std::shared_ptr<HttpRequest> NewRequest(std::string_view url) {
        constexpr size_t kKeptRequests = 8;
        for (const std::shared_ptr<HttpRequest>& kept : keptRequests_)
            if (kept.use_count() == 1 && kept->IsDone()) {
                HttpRequest::Internal::Renew(*kept, url);
                return kept;
            }
        auto request = std::make_shared<HttpRequest>(std::string(url));
        if (keptRequests_.size() < kKeptRequests) {
            if (keptRequests_.capacity() == 0) keptRequests_.reserve(kKeptRequests);
            keptRequests_.push_back(request);
        }
        return request;
    }

    static double TimeoutSeconds() {
        double s = Settings::GetDouble("httpTimeoutSeconds", kDefaultTimeoutSeconds);
        // Poll's comparison would never reach a NaN or infinite limit, and one of 0 or less would
        // end a transfer at its first poll.
        if (!std::isfinite(s) || s <= 0) {
            Debug::LogWarning("Http: httpTimeoutSeconds must be a positive number; using 30");
            return kDefaultTimeoutSeconds;
        }
        return s;
    }

    // Turns curl's result into the request's final state. The size check comes first, since a body
    // cut by WriteBody also arrives here as a failed code. The bytes received so far stay in the
    // request, whatever the outcome.
    void Complete(Transfer& t, CURLcode code) {
        HttpRequest& r = *t.request;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        HttpRequest::Internal::SetStatus(r, status);
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            HttpRequest::Internal::Finish(
                r, t.maxBytes != 0 && t.maxBytes <= Files::ReadLimit(Files::FileKind::Content)
                       ? "the body is larger than " + std::to_string(t.maxBytes) + " bytes"
                       : "the reply is larger than the " + Files::SizeText(BodyLimit(t)) +
                             " a content file may be");
            return;
        }
        if (code != CURLE_OK) {
            std::string what = curl_easy_strerror(code);
            if (t.errorText[0] != '\0') what += std::string(": ") + t.errorText;
            HttpRequest::Internal::Finish(r, what);
            return;
        }
        // For curl a 404 is a complete transfer, so the status is made a failure here. Returning
        // before the write below keeps an error page out of the file.
        if (status >= 400) {
            HttpRequest::Internal::Finish(r, "HTTP " + std::to_string(status));
            return;
        }
        // Written before the request is finished, so whoever sees it succeed finds the file in
        // place.
        if (!t.file.empty() && !Files::WriteBytes(t.file, r.bytes())) {
            HttpRequest::Internal::Finish(r, "the downloaded file could not be written");
            return;
        }
        HttpRequest::Internal::Finish(r, "");
    }

    void Release(Transfer& t) {
        if (t.easy == nullptr) return;
        curl_multi_remove_handle(multi_, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
        curl_mime_free(t.mime);  // after the handle that used it
        t.mime = nullptr;
    }

    // The parts are copied into the form, so the caller's data may go at once.
    static curl_mime* BuildMime(CURL* easy, const Multipart& m) {
        curl_mime* mime = curl_mime_init(easy);
        if (mime == nullptr) return nullptr;
        bool ok = true;
        for (const auto& [key, value] : m.form.fields()) {
            curl_mimepart* part = curl_mime_addpart(mime);
            ok = ok && part != nullptr && curl_mime_name(part, key.c_str()) == CURLE_OK &&
                 curl_mime_data(part, value.data(), value.size()) == CURLE_OK;
        }
        curl_mimepart* part = curl_mime_addpart(mime);
        const char* bytes = reinterpret_cast<const char*>(m.file.bytes.data());
        ok = ok && part != nullptr && curl_mime_name(part, m.file.name.c_str()) == CURLE_OK &&
             curl_mime_filename(part, m.file.fileName.c_str()) == CURLE_OK &&
             curl_mime_type(part, m.file.contentType.c_str()) == CURLE_OK &&
             curl_mime_data(part, m.file.bytes.empty() ? "" : bytes, m.file.bytes.size()) ==
                 CURLE_OK;
        if (!ok) {
            curl_mime_free(mime);
            return nullptr;
        }
        return mime;
    }

    // Release must come first, as KeepSpare stores the Transfer without freeing its handles. The
    // iterator after the erased one is returned so that Poll's loop can go on.
    List::iterator Remove(List::iterator it) {
        Release(**it);
        KeepSpare(std::move(*it));
        return transfers_.erase(it);
    }

    // A transfer's bookkeeping: a spare one from an ended transfer when there is one.
    std::unique_ptr<Transfer> NewTransfer() {
        if (spareTransfers_.empty()) return std::make_unique<Transfer>();
        std::unique_ptr<Transfer> t = std::move(spareTransfers_.back());
        spareTransfers_.pop_back();
        return t;
    }
    // Keeps an ended (released) transfer for the next, cleared of what it pointed at.
    void KeepSpare(std::unique_ptr<Transfer> t) {
        constexpr size_t kSpareTransfers = 8;
        if (!t || spareTransfers_.size() >= kSpareTransfers) return;
        // Dropping the request here is what lets NewRequest reuse it. easy and mime are already
        // null from Release, and Start sets startedAt and timeout anew.
        t->request.reset();
        t->file.clear();
        t->maxBytes = 0;
        t->tooLarge = false;
        t->errorText[0] = '\0';
        if (spareTransfers_.capacity() == 0) spareTransfers_.reserve(kSpareTransfers);
        spareTransfers_.push_back(std::move(t));
    }

    CURLM* multi_ = nullptr;
    List transfers_;
    std::vector<std::shared_ptr<HttpRequest>> keptRequests_;
    std::vector<std::unique_ptr<Transfer>> spareTransfers_;
    Clock* clock_ = nullptr;
    SystemClock systemClock_;
};

TransferEngine& Engine() {
    static TransferEngine engine;
    return engine;
}

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

void AppendEncoded(std::string& out, std::string_view text, bool keepSlash) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char ch : text) {
        // Unsigned, as a byte above 0x7F in a signed char would give a negative index into kHex. A
        // space, 0x20, becomes %20; the UTF-8 bytes C3 A9 become %C3%A9.
        auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c) || (keepSlash && c == '/')) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
}

}  // namespace

void HttpForm::AppendEncoded(std::string& body, std::string_view key, std::string_view value) {
    if (!body.empty()) body += '&';
    engine::AppendEncoded(body, key, false);
    body += '=';
    engine::AppendEncoded(body, value, false);
}

std::string HttpForm::Encode() const {
    // The encoded length first, so that the text is made with one allocation.
    auto encodedSize = [](std::string_view text) {
        size_t n = 0;
        for (char ch : text)
            n += Unreserved(static_cast<unsigned char>(ch)) ? 1 : 3;
        return n;
    };
    size_t size = 0;
    // For a="x y" and b="2" this adds 1 + 1 + 5 = 7, then 1 + 1 + 1 + 1 = 4: 11 for "a=x%20y&b=2".
    // The "=" counts even for an empty pair, so size is 0 only before the first field.
    for (const auto& [key, value] : fields_)
        size += (size == 0 ? 0 : 1) + encodedSize(key) + 1 + encodedSize(value);
    std::string out;
    out.reserve(size);
    for (const auto& [key, value] : fields_)
        AppendEncoded(out, key, value);
    return out;
}

float HttpRequest::progress() const {
    if (done_) return 1.0f;
    if (expected_ <= 0) return 0.0f;
    // Capped, as body bytes are counted after decompression but the announced length is not: with
    // 100 announced, 50 bytes held give 0.5 and 250 give 1.
    return static_cast<float>(std::min(1.0, static_cast<double>(body_.size()) / expected_));
}

void HttpRequest::Abort() {
    if (!done_) Engine().Abort(this);
}

namespace Http {

std::shared_ptr<HttpRequest> Get(std::string_view url) {
    return Engine().Start(url, nullptr, {});
}

std::shared_ptr<HttpRequest> Get(std::string_view url, size_t maxBytes) {
    return Engine().Start(url, nullptr, {}, nullptr, maxBytes);
}

std::shared_ptr<HttpRequest> Post(std::string_view url, const HttpForm& form) {
    if (form.empty()) return Get(url);
    std::string body = form.Encode();
    return Engine().Start(url, &body, {});
}

std::shared_ptr<HttpRequest> PostEncoded(std::string_view url, const std::string& body) {
    if (body.empty()) return Get(url);
    return Engine().Start(url, &body, {});
}

std::shared_ptr<HttpRequest> PostMultipart(std::string_view url, const HttpForm& form,
                                           const HttpFilePart& file) {
    TransferEngine::Multipart multipart{form, file};
    return Engine().Start(url, nullptr, {}, &multipart);
}

std::shared_ptr<HttpRequest> Download(std::string_view url, std::filesystem::path file) {
    if (file.empty()) return Get(url);
    return Engine().Start(url, nullptr, std::move(file));
}

std::string UrlEncode(std::string_view text) {
    std::string out;
    AppendEncoded(out, text, false);
    return out;
}

std::string FileUrl(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    if (ec) absolute = file;
    std::string out = "file://";
    AppendEncoded(out, absolute.generic_string(), true);
    return out;
}

void Poll() {
    Engine().Poll();
}

void WaitForActivity(int maxMilliseconds) {
    Engine().WaitForActivity(maxMilliseconds);
}

void AttachTo(World& world) {
    Engine().Attach(world);
}

void Drain(double maxSeconds) {
    Engine().Drain(maxSeconds);
}

size_t ActiveCount() {
    return Engine().Count();
}

void AbortAll() {
    Engine().AbortAll();
}

// The clock is not owned and must outlive its use here. Running transfers keep a start time read
// from the previous clock, so a switch belongs at a moment when none run.
void SetTimeoutClock(Clock* clock) {
    Engine().SetClock(clock);
}

}  // namespace Http

}  // namespace engine
