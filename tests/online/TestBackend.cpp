/*
 * Runs an HTTP server on a free loopback port that plays the online services for the tests,
 * keeping its users, tables, mail and messages in memory. A request loses its base prefix, has its
 * form fields read, then meets a configured fault or goes to Handle, which opens the envelope,
 * checks the token and routes by path. Tests seed state and faults through the setters and look at
 * copies of what arrived or was stored. The tests' threads and the server's workers share that
 * state under mutex_; private helpers such as Handle, FaultFor and RankingReply expect it to be
 * held already.
 */
#include "TestBackend.h"

#include <algorithm>
#include <charconv>

#include "engine/Digest.h"
#include "native/Base64.h"

namespace onlinetest {

namespace {

// Gives -1 for a character that is no hex digit, which PercentDecode uses to tell a real escape
// from a plain percent sign.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes form encoding: "a%2Bb+c" becomes "a+b c". An escape that is cut short or has bad digits
// stays as it was written, so "5%" and "%zz" come out unchanged.
std::string PercentDecode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 &&
                   HexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
            // Steps over the two digits; the loop's own increment passes the percent sign.
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The ordered type keeps insertion order, so the text starts with the status: Envelope(1, "u7")
// gives {"status":1,"data":"u7"}.
std::string Envelope(int status, nlohmann::ordered_json data) {
    nlohmann::ordered_json j = {{"status", status}, {"data", std::move(data)}};
    return j.dump();
}

}  // namespace

// The first field of that name wins when a name was sent twice. A missing field and an empty one
// both give an empty string, so callers can't tell them apart.
std::string TestBackend::Received::Field(const std::string& key) const {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return {};
}

std::vector<std::string> TestBackend::Received::FieldNames() const {
    std::vector<std::string> names;
    for (const auto& f : fields)
        names.push_back(f.first);
    return names;
}

// Names inside the opened envelope, in the order the sender wrote them; empty when there was no
// envelope or it held something other than an object.
std::vector<std::string> TestBackend::Received::InnerNames() const {
    std::vector<std::string> names;
    if (inner && inner->is_object())
        for (const auto& [k, v] : inner->items())
            names.push_back(k);
    return names;
}

// Splits first and decodes afterwards, so an escaped "&" or "=" stays part of its value. The first
// "=" ends the name: "a=1&b=x=y&c" gives a as "1" and b as "x=y", and drops c, which has no "=".
TestBackend::Fields TestBackend::ParseForm(std::string_view body) {
    Fields fields;
    size_t start = 0;
    while (start < body.size()) {
        size_t amp = body.find('&', start);
        // The last pair has no "&" after it: it runs to the end of the body, and the step past it
        // then ends the loop.
        if (amp == std::string_view::npos) amp = body.size();
        std::string_view pair = body.substr(start, amp - start);
        size_t eq = pair.find('=');
        if (eq != std::string_view::npos)
            fields.emplace_back(PercentDecode(pair.substr(0, eq)),
                                PercentDecode(pair.substr(eq + 1)));
        start = amp + 1;
    }
    return fields;
}

// Maps the URL-safe Base64 alphabet back to the standard one and restores the dropped padding
// before decoding: six characters get "==", seven get "=".
std::optional<std::string> TestBackend::DecodeEnvelope(std::string_view text) {
    std::string standard;
    for (char c : text)
        standard += c == '-' ? '+' : c == '_' ? '/' : c;
    while (standard.size() % 4 != 0)
        standard += '=';
    return native::Base64Decode(standard);
}

TestBackend::TestBackend(std::string signingWord, std::string appId)
    : signingWord_(std::move(signingWord)), appId_(std::move(appId)) {
    // One request per connection, so no worker stays tied to an idle connection that a client
    // keeps open.
    server_.set_keep_alive_max_count(1);
    // Slow (sanitizer, busy) clients may take seconds to send a request: wait for it.
    server_.set_read_timeout(30);
    server_.set_write_timeout(30);
    // Runs on the server's worker threads, several perhaps at once, so what it shares with the
    // tests is touched under mutex_ below.
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        Received r;
        r.method = req.method;
        std::string path = req.path;
        // The prefix letter tells which base address the client used. "/r/index/commit" gives base
        // r and path "/index/commit". For a and b one more slash is dropped:
        // "/a//api/index/gettime" gives "/api/index/gettime", the form that Handle compares with.
        // A path such as "/echo" has no prefix and stays whole.
        if (path.size() >= 2 && path[0] == '/' &&
            (path[1] == 'a' || path[1] == 'b' || path[1] == 'c' ||
             (path[1] == 'r' && path.size() > 2 && path[2] == '/'))) {
            r.base = path[1];
            path = path.substr(2);
            if (r.base != 'c' && r.base != 'r' && !path.empty() && path[0] == '/') path = path.substr(1);
        }
        r.path = path;
        if (req.is_multipart_form_data()) {
            for (const auto& [name, part] : req.files) {
                // A part without a file name is an ordinary form field; a part with one is the
                // upload, kept apart from the fields.
                if (part.filename.empty()) {
                    r.fields.emplace_back(name, part.content);
                } else {
                    r.filePart = name;
                    r.fileContent = part.content;
                }
            }
        } else if (req.method == "POST") {
            // Fields come from the body alone: a GET is recorded without fields, as its query is
            // not read.
            r.fields = ParseForm(req.body);
        }
        std::optional<Fault> fault;
        int status = 200;
        std::string body;
        {
            // Choosing the fault, handling and recording happen under one lock, so a test that
            // sees a normally answered request also sees its opened envelope and the state it
            // changed.
            std::unique_lock lock(mutex_);
            fault = FaultFor(r.path);
            // A request with a fault skips Handle: it changes no stored data and its envelope
            // stays unopened in the record.
            if (!fault) body = Handle(r, status);
            // Recorded before the wait below, so a test can see that a request has arrived while
            // it is still being held.
            received_.push_back(r);
            if (fault == Fault::Hang || fault == Fault::Late)
                released_.wait(lock, [this] { return releasing_; });
            // Handle runs at the release and not at arrival, so the reply reflects the state of
            // that moment.
            if (fault == Fault::Late) {
                // Held, then answered as it would have been.
                body = Handle(r, status);
                received_.back() = r;
                // With the fault cleared, the switch below sends the body just made.
                fault.reset();
            }
        }
        switch (fault.value_or(Fault::None)) {
            case Fault::None:
            case Fault::Late:  // answered above
                break;
            case Fault::NoAnswer:
                // A provider that returns false aborts the transfer, so the client sees a broken
                // connection instead of a complete reply. The return keeps the common ending from
                // setting a normal body over it.
                res.set_chunked_content_provider("text/plain",
                                                 [](size_t, httplib::DataSink&) { return false; });
                return;
            // Once released, a hung request ends like EmptyBody: status 200 with nothing in it.
            case Fault::Hang:
            case Fault::EmptyBody:
                body.clear();
                break;
            case Fault::ErrorStatus:
                status = 500;
                body = "<html><body>internal error</body></html>";
                break;
            // The JSON stops in the middle of an object, so parsing it fails.
            case Fault::MalformedJson:
                body = R"({"status":1,"data":{"a":)";
                break;
            case Fault::WrongStatus:
                body = Envelope(0, "refused");
                break;
            // Valid JSON with a good status, but the data is an array of mixed types, which
            // exercises the client's type checks and not its parser.
            case Fault::WrongTypes:
                body = R"({"status":1,"data":[true,1.5,null,{"efrom":7}]})";
                break;
            // Both numbers are beyond 64 bits, so a reader that expects integers meets an overflow
            // or a floating-point value.
            case Fault::HugeNumbers:
                body = R"({"status":100000000000000000000000,"data":99999999999999999999999})";
                break;
        }
        res.status = status;
        res.set_content(body, "text/plain");
    };
    // The pattern matches any path, so routing is left to Handle and unknown paths are recorded
    // too.
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    // Binding before the thread starts means that port_ is known when the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
}

TestBackend::~TestBackend() {
    // Held handlers must be let go first: a worker still waiting on released_ would keep the
    // server from finishing, and the join below would not return.
    Release();
    // Stopping a server whose loop has not started yet has no effect, and the loop would then run
    // on and block the join. Hence the wait, which matters for a backend destroyed right after it
    // was made.
    while (!server_.is_running())
        std::this_thread::yield();
    server_.stop();
    thread_.join();
}

// Fills both halves of a ranking: the score goes to the table "tag|date" and the profile to
// "AURun", where the list requests look it up. An empty date puts the score into the table that
// those lists merge into every week. Unlike a submitted score, this one replaces a higher one.
void TestBackend::AddRankRow(const std::string& tag, const std::string& date,
                             const std::string& uid, int64_t score, nlohmann::ordered_json row) {
    std::lock_guard lock(mutex_);
    tables_[tag + "|" + date][uid] = score;
    data_["AURun"][uid] = std::move(row);
}

// Handle serves the bytes under "/pictures/" followed by this name.
void TestBackend::AddPicture(const std::string& name, std::string bytes) {
    std::lock_guard lock(mutex_);
    pictures_[name] = std::move(bytes);
}

namespace {

// The CRC that PNG chunks carry, worked out bit by bit without a table.
uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    // Unsigned, so that a byte from 0x80 up is not sign-extended into the upper bits of the sum.
    for (unsigned char c : bytes) {
        crc ^= c;
        // The mask is all ones when the low bit is set and zero otherwise, so the polynomial is
        // mixed in just for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Highest byte first, as PNG and the zlib checksum need it: 0x01020304 is written as 01 02 03 04.
void Be32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The length counts the data alone, while the checksum covers the type and the data. An empty
// chunk such as IEND therefore takes 12 bytes: length, type and checksum.
void Chunk(std::string& out, const char* type, const std::string& data) {
    Be32(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type) + data;
    out += body;
    Be32(out, Crc32(body));
}

}  // namespace

// Builds a complete opaque PNG of one colour without a compressor. The raw image has 1 + 4 * w
// bytes a row, so a 2 by 2 picture has 18 before wrapping.
std::string TestBackend::SolidPng(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < w; ++x)
            raw += {static_cast<char>(r), static_cast<char>(g), static_cast<char>(b), '\xff'};
    }
    // zlib: stored deflate blocks of at most 65535 bytes, then the Adler-32 of the raw bytes.
    std::string z = "\x78\x01";
    // The test for zero lets an empty image still get the one block that a deflate stream needs.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        // This byte is the block header: 1 marks the last block, 0 says that more follow; the
        // remaining bits, all zero, mean stored data.
        z.push_back(at + n >= raw.size() ? 1 : 0);
        // The length goes low byte first, followed by its complement as a check: 18 bytes give 12
        // 00 ED FF in hex.
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw, at, n);
        if (raw.empty()) break;
    }
    // Adler-32 keeps two sums modulo 65521: the first starts at 1 and adds the bytes, the second
    // adds up the first. The second ends up in the upper half of the result.
    uint32_t a = 1, bsum = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        bsum = (bsum + a) % 65521;
    }
    Be32(z, (bsum << 16) | a);
    std::string header;
    Be32(header, static_cast<uint32_t>(w));
    Be32(header, static_cast<uint32_t>(h));
    // The three zeros are compression, filter method and no interlacing. They are added as a list
    // of characters because a string literal would end at the first zero.
    header += {'\x08', '\x06', '\0', '\0', '\0'};  // 8-bit RGBA
    std::string png = "\x89PNG\r\n\x1a\n";
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", "");
    return png;
}

// "/echo" answers with this address, and the "/geo/json/" request gives the country for it.
void TestBackend::SetPublicAddress(std::string ip, std::string countryCode) {
    std::lock_guard lock(mutex_);
    publicIp_ = std::move(ip);
    countryCode_ = std::move(countryCode);
}

// The path is the one without the base prefix, as Paths() shows it. An empty path sets the fault
// for the paths that have none of their own; a second call for the same path replaces the first.
void TestBackend::FailWith(Fault fault, std::string path) {
    std::lock_guard lock(mutex_);
    faults_[std::move(path)] = fault;
    // A holding fault set after a Release holds the requests that come from now on.
    if (fault == Fault::Hang || fault == Fault::Late) releasing_ = false;
}

// Affects requests still to come. One that is already held has read its fault and goes on waiting
// for Release.
void TestBackend::ClearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

// Lets held requests go on and leaves the gate open: later requests with a holding fault pass
// straight through until FailWith sets such a fault again.
void TestBackend::Release() {
    {
        std::lock_guard lock(mutex_);
        // Changed under the lock, so a handler can't miss the wake-up between testing the flag and
        // going to sleep.
        releasing_ = true;
    }
    released_.notify_all();
}

// Looks for the path's own fault, then for the general one under the empty key. A None entry
// counts as no entry, so it does not exempt a path from the general fault.
std::optional<TestBackend::Fault> TestBackend::FaultFor(const std::string& path) const {
    for (const std::string& key : {path, std::string()}) {
        auto it = faults_.find(key);
        if (it != faults_.end() && it->second != Fault::None) return it->second;
    }
    return std::nullopt;
}

// The clock stands still at this value until it is set again. It answers the time requests and is
// the centre of the stamp window.
void TestBackend::SetServerTime(int64_t seconds) {
    std::lock_guard lock(mutex_);
    serverTime_ = seconds;
}

// A negative window turns the check off. Otherwise a stamp may be that many seconds off either
// way, limits included: with a window of 300 and a server time of 1000, stamps from 700 to 1300
// pass.
void TestBackend::RequireFreshStamps(int64_t windowSeconds) {
    std::lock_guard lock(mutex_);
    stampWindow_ = windowSeconds;
}

// Ties the device to the user id, so its "myid" request returns that id instead of making a new
// one, and stores the user's row under the given key.
void TestBackend::SeedUser(const std::string& deviceUid, const std::string& uid,
                           const std::string& key, nlohmann::ordered_json row) {
    std::lock_guard lock(mutex_);
    uidByDevice_[deviceUid] = uid;
    data_[key][uid] = std::move(row);
}

// The first mail gives the user a box of their own, and from then on the welcome mail is no longer
// shown to them. A mail with an id already in the box replaces the old one.
void TestBackend::AddMail(const std::string& uid, const std::string& mailId,
                          nlohmann::ordered_json mail) {
    std::lock_guard lock(mutex_);
    nlohmann::ordered_json& box = mail_[uid];
    if (!box.is_object()) box = nlohmann::ordered_json::object();
    box[mailId] = std::move(mail);
}

// Seen by users without a box of their own. Someone who has deleted a mail holds a copy made at
// that time, which a later change here does not reach.
void TestBackend::SetWelcomeMail(nlohmann::ordered_json box) {
    std::lock_guard lock(mutex_);
    welcomeMail_ = std::move(box);
}

// Adding a code again also forgets who redeemed it, so it can be used once more.
void TestBackend::AddRedeemCode(const std::string& code, nlohmann::ordered_json goods) {
    std::lock_guard lock(mutex_);
    redeemGoods_[code] = std::move(goods);
    redeemedBy_.erase(code);
}

std::string TestBackend::RedeemedBy(const std::string& code) const {
    std::lock_guard lock(mutex_);
    auto it = redeemedBy_.find(code);
    return it == redeemedBy_.end() ? std::string() : it->second;
}

// A copy, so a test can walk through it while further requests arrive. Requests that met a fault
// or are still held are in it too.
std::vector<TestBackend::Received> TestBackend::Requests() const {
    std::lock_guard lock(mutex_);
    return received_;
}

// Takes no lock here, because Requests() takes it for the copy.
std::vector<std::string> TestBackend::Paths() const {
    std::vector<std::string> paths;
    for (const Received& r : Requests())
        paths.push_back(r.path);
    return paths;
}

// Looks the key up with find, so asking for an unknown key gives an empty map and leaves no entry
// behind.
std::map<std::string, nlohmann::ordered_json> TestBackend::Data(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = data_.find(key);
    return it == data_.end() ? std::map<std::string, nlohmann::ordered_json>{} : it->second;
}

// Exactly the table of this tag and date, without the every-week scores that the list requests
// merge in.
std::map<std::string, int64_t> TestBackend::Table(const std::string& tag,
                                                  const std::string& date) const {
    std::lock_guard lock(mutex_);
    auto it = tables_.find(tag + "|" + date);
    return it == tables_.end() ? std::map<std::string, int64_t>{} : it->second;
}

// Used up by the first "myid" request from a device that has no user id yet; known devices keep
// theirs and leave it in place.
void TestBackend::LogNextNewDeviceInAs(const std::string& uid) {
    std::lock_guard lock(mutex_);
    nextNewDeviceUid_ = uid;
}

std::string TestBackend::UidOf(const std::string& deviceUid) const {
    std::lock_guard lock(mutex_);
    auto it = uidByDevice_.find(deviceUid);
    return it == uidByDevice_.end() ? std::string() : it->second;
}

// Makes up a uid from the number of players so far; as entries are not removed, it differs from
// the earlier made-up ones. The score goes under the tag "score", and an empty week puts it on
// every week's list.
void TestBackend::AddTopRun(const std::string& week, const std::string& nick, int64_t score,
                            const std::string& country) {
    std::lock_guard lock(mutex_);
    const std::string uid = "toprun-" + std::to_string(topRunInfo_.size() + 1);
    nlohmann::ordered_json info = {{"c", country}, {"w", week}, {"g", 0},
                                   {"s", 0},       {"b", 0},    {"nick", nick}};
    topRunInfo_[uid] = info.dump();
    topRunScores_["score|" + week][uid] = score;
}

// Called with the lock held.
std::string TestBackend::RankingReply(const Received& r) {
    // The player may be named by "uid" or, when that is missing or empty, by "uuid".
    const std::string uid = r.Field("uid").empty() ? r.Field("uuid") : r.Field("uid");
    auto ok = [] { return std::string(R"({"status":1,"msg":"ok"})"); };
    if (r.path == "/index/gettime") return std::to_string(serverTime_);
    if (r.path == "/index/commit_info") {
        const nlohmann::ordered_json info =
            nlohmann::ordered_json::parse(r.Field("info"), nullptr, /*allow_exceptions=*/false);
        if (uid.empty() || info.is_discarded() || !info.is_object())
            return R"({"status":0,"msg":"bad info"})";
        topRunInfo_[uid] = info.dump();
        return ok();
    }
    if (r.path == "/index/commit") {
        int64_t score = 0;
        try {
            score = std::stoll(r.Field("score"));
        } catch (...) {
            return R"({"status":0,"msg":"bad score"})";
        }
        // A new entry starts at 0 and the higher score stays: 500 followed by 300 leaves 500, and
        // a negative first score leaves 0.
        int64_t& best = topRunScores_[r.Field("tag") + "|" + r.Field("week")][uid];
        best = std::max(best, score);
        return ok();
    }
    if (r.path == "/index/mobile_sv") {
        // The week's own scores and those on every week's list.
        std::map<std::string, int64_t> table = topRunScores_[r.Field("tag") + "|"];
        for (const auto& [who, score] : topRunScores_[r.Field("tag") + "|" + r.Field("week")])
            table[who] = std::max(table[who], score);
        std::vector<std::pair<std::string, int64_t>> ranked(table.begin(), table.end());
        // The map hands the players over by uid and the sort is stable, so equal scores keep uid
        // order and the ranks stay the same from call to call.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        auto row = [&](const std::string& who, int64_t rank, int64_t score) {
            auto info = topRunInfo_.find(who);
            return nlohmann::ordered_json{
                {"r", rank},
                {"s", score},
                {"i", info == topRunInfo_.end() ? std::string("{}") : info->second}};
        };
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        // A player who is not on the list is reported with rank -1 and score 0.
        int64_t ownRank = -1, ownScore = 0;
        for (size_t i = 0; i < ranked.size(); ++i)
            if (ranked[i].first == uid) {
                ownRank = static_cast<int64_t>(i) + 1;
                ownScore = ranked[i].second;
            }
        // The asking player's own row comes first, ahead of the requested range, so the reply has
        // one row even when the range is empty.
        list.push_back(row(uid, ownRank, ownScore));
        // Both ends count from 0 and are included, while the ranks in the rows count from 1: start
        // 0 and end 9 give the ranks 1 to 10.
        int start = 0, end = 0;
        try {
            start = std::stoi(r.Field("start"));
            end = std::stoi(r.Field("end"));
        } catch (...) {
            return R"({"status":0,"msg":"bad range"})";
        }
        for (int i = std::max(0, start); i <= end && i < static_cast<int>(ranked.size()); ++i)
            list.push_back(row(ranked[static_cast<size_t>(i)].first, i + 1,
                               ranked[static_cast<size_t>(i)].second));
        return list.dump();
    }
    return ok();  // the name requests
}

// Called with the lock held.
void TestBackend::SetBattlePassSeason(nlohmann::ordered_json data) {
    std::lock_guard lock(mutex_);
    battlePass_ = std::move(data);
}

nlohmann::ordered_json TestBackend::SampleSeason(const std::string& season, int64_t endSeconds) {
    // (distance, free id, free amount, medal id, medal amount): coins, gems, an ingredient, a
    // box key and a character symbol.
    const int ladder[][5] = {{100, 1, 200, 2, 5},  {300, 1, 300, 1, 500}, {500, 2, 60, 1, 800},
                             {1000, 3, 5, 11, 2}, {2000, 2, 10, 10, 1}};
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    int level = 1;
    for (const auto& r : ladder)
        rows.push_back({{"level", level++},
                        {"distance", r[0]},
                        {"free", {{"id", r[1]}, {"num", r[2]}}},
                        {"pay", {{"id", r[3]}, {"num", r[4]}}}});
    // The end time is sent as milliseconds in a text, so 1000 seconds become "1000000". The
    // rewards are JSON dumped into a string, which the client has to parse a second time.
    return {{"pic", ""},
            {"end_time", std::to_string(endSeconds * 1000)},
            {"season", season},
            {"rewards", rows.dump()}};
}

// The order of the steps matters: the envelope is opened first, as the signed fields may come from
// it, then come the routes that need no token, then the token and stamp checks, and behind them
// the signed routes. It fills r.inner and r.tokenOk for the record, returns the body, and changes
// the status just for a missing picture or an unknown path.
std::string TestBackend::Handle(Received& r, int& status) {
    const std::string cipher = r.Field("ciphertext");
    if (!cipher.empty()) {
        if (std::optional<std::string> text = DecodeEnvelope(cipher)) {
            nlohmann::ordered_json inner =
                nlohmann::ordered_json::parse(*text, nullptr, /*allow_exceptions=*/false);
            if (!inner.is_discarded()) r.inner = std::move(inner);
        }
        // Covers text that does not decode, does not parse, or parses to something other than an
        // object.
        if (!r.inner || !r.inner->is_object()) return Envelope(-2, "bad envelope");
    }
    // The signed set: from the envelope, else from the plain form.
    auto signedField = [&](const char* key) -> std::string {
        if (r.inner) {
            auto it = r.inner->find(key);
            return it != r.inner->end() && it->is_string() ? it->get<std::string>() : "";
        }
        return r.Field(key);
    };
    const std::string user = signedField("user_id");
    const std::string device = signedField("uuid");
    const std::string token = signedField("token");
    // The client must join the five parts in exactly this order. A mismatch is just noted here,
    // since the unsigned routes below answer regardless.
    if (!token.empty())
        r.tokenOk =
            token == engine::Md5Hex(user + signingWord_ + appId_ + device + signedField("stamp"));

    const std::string& p = r.path;
    if (r.base == 'r') return RankingReply(r);
    // The cut at 10 is the length of "/pictures/", leaving the name given to AddPicture.
    if (p.rfind("/pictures/", 0) == 0) {
        auto it = pictures_.find(p.substr(10));
        if (it != pictures_.end()) return it->second;
        status = 404;
        return "no such picture";
    }
    if (p == "/echo") return publicIp_;
    // The push relay of the desktop stand-in: "/c/push/send" keeps the message "data" for
    // every social id listed in "to" (comma-separated); "/c/push/take" hands the messages
    // kept for "to" over, oldest first, as a JSON array of texts, and forgets them.
    if (r.base == 'c' && p == "/push/send") {
        const std::string to = r.Field("to");
        size_t at = 0;
        // Empty pieces are skipped, so "a,,b" keeps the message for a and b. The step past the
        // last piece puts the position beyond the end, which stops the loop.
        while (at <= to.size()) {
            size_t end = to.find(',', at);
            if (end == std::string::npos) end = to.size();
            if (end > at) pushes_[to.substr(at, end - at)].push_back(r.Field("data"));
            at = end + 1;
        }
        return Envelope(1, "kept");
    }
    if (r.base == 'c' && p == "/push/take") {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const std::string& m : pushes_[r.Field("to")]) list.push_back(m);
        // Taking a message removes it: a second take without a new push gives an empty array.
        pushes_.erase(r.Field("to"));
        return list.dump();
    }
    if (p.rfind("/geo/json/", 0) == 0) {
        const std::string asked = p.substr(10);
        nlohmann::ordered_json answer;
        answer["status"] = "success";
        // A request without an address, or with the public one, gets the configured country; other
        // addresses count as "US".
        answer["countryCode"] = asked.empty() || asked == publicIp_ ? countryCode_ : "US";
        answer["query"] = asked.empty() ? publicIp_ : asked;
        return answer.dump();
    }
    if (p == "/api/index/gettime") return std::to_string(serverTime_);
    if (p == "/Gameuser/myid" || p == "/User/myid") {
        if (device.empty()) return Envelope(0, "no device");
        // Three sources in turn: the id already tied to the device, the one reserved by
        // LogNextNewDeviceInAs, and a newly counted one. The reference writes the choice back, so
        // the device gets the same id next time.
        std::string& uid = uidByDevice_[device];
        // The exchange empties the reserved id, so a second new device does not get it as well.
        if (uid.empty()) uid = std::exchange(nextNewDeviceUid_, std::string());
        if (uid.empty()) uid = "u" + std::to_string(1000 + nextUser_++);
        return Envelope(1, uid);
    }
    if (p == "/api/Email/getMultiEmailInfo" || p == "/api/Email/getEmailInfo") {
        auto it = mail_.find(r.Field("uid"));
        return Envelope(1, it == mail_.end() ? welcomeMail_ : it->second);
    }
    if (p == "/api/Email/delMultiEmailInfo" || p == "/api/Email/delEmailInfo") {
        // A user without a box of its own had the welcome box: it becomes the user's own.
        auto it = mail_.try_emplace(r.Field("uid"), welcomeMail_).first;
        it->second.erase(r.Field("id"));
        return Envelope(1, true);
    }
    if (p == "/api/Redcode/authRedCode") {
        const std::string code = r.Field("redcode");
        auto goods = redeemGoods_.find(code);
        if (goods == redeemGoods_.end()) return Envelope(201, "wrong code");
        // A code works once for all users together: a second try gets 202 even from the player who
        // redeemed it.
        if (redeemedBy_.count(code) != 0) return Envelope(202, "used");
        redeemedBy_[code] = r.Field("uid");
        return Envelope(200, goods->second);
    }
    if (p == "/api/battlepass/getinfo") {
        if (!battlePass_) return Envelope(1, nlohmann::ordered_json::object());
        nlohmann::ordered_json j = {{"status", 1}, {"msg", "success"}, {"data", *battlePass_}};
        return j.dump();
    }
    // Has to stay behind the specific "/api/" routes above, which it would otherwise swallow.
    if (p.rfind("/api/", 0) == 0) return Envelope(1, nlohmann::ordered_json::object());

    // Everything else is signed.
    if (!r.tokenOk) return Envelope(0, "bad token");
    if (stampWindow_ >= 0) {
        int64_t stamp = 0;
        const std::string text = signedField("stamp");
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), stamp);
        // The whole text must be a number: an empty stamp or one like "12x" is refused as stale.
        const bool read = ec == std::errc() && end == text.data() + text.size();
        if (!read || stamp < serverTime_ - stampWindow_ || stamp > serverTime_ + stampWindow_)
            return Envelope(0, "stale stamp");
    }
    auto own = [&](const char* key) { return signedField(key); };
    if (p == "/Gameappdata/hcommit" || p == "/Appdata/hcommit") {
        nlohmann::ordered_json value =
            nlohmann::ordered_json::parse(own("json"), nullptr, /*allow_exceptions=*/false);
        if (value.is_discarded() || !value.is_object()) return Envelope(0, "bad json");
        // Merges by top-level field: a stored {"a":1,"b":2} that receives {"b":3} becomes
        // {"a":1,"b":3}. The first commit creates the row.
        nlohmann::ordered_json& row = data_[own("rk")][user];
        if (!row.is_object()) row = nlohmann::ordered_json::object();
        for (const auto& [k, v] : value.items())
            row[k] = v;
        return Envelope(1, true);
    }
    if (p == "/Gameappdata/hget" || p == "/Appdata/hget") {
        // One field of the player's row, under the player's id as the whole row would be.
        nlohmann::ordered_json rows = nlohmann::ordered_json::object();
        auto it = data_.find(own("rk"));
        if (it != data_.end())
            if (auto row = it->second.find(user); row != it->second.end())
                if (auto field = row->second.find(own("sk")); field != row->second.end())
                    rows[user][own("sk")] = *field;
        return Envelope(1, rows);
    }
    if (p == "/Gameappdata/hgetall" || p == "/Appdata/hgetall") {
        nlohmann::ordered_json rows = nlohmann::ordered_json::object();
        auto it = data_.find(own("rk"));
        if (it != data_.end())
            if (auto row = it->second.find(user); row != it->second.end()) rows[user] = row->second;
        return Envelope(1, rows);
    }
    if (p == "/Gameappdata/setRankList" || p == "/Appdata/setRankList") {
        int64_t score = 0;
        try {
            score = std::stoll(own("score"));
        } catch (...) {
            return Envelope(0, "bad score");
        }
        int64_t& best = tables_[own("rank_tag") + "|" + own("date")][user];
        // A lower score leaves the table as it is and is still answered with success.
        best = std::max(best, score);
        return Envelope(1, true);
    }
    if (p == "/Gameappdata/getScore" || p == "/Gameappdata/getLevel") {
        // Looks at the table of the given date alone, unlike the list requests below.
        const auto& table = tables_[own("rank_tag") + "|" + own("date")];
        auto mine = table.find(user);
        if (mine == table.end()) return Envelope(0, "not ranked");
        if (p == "/Gameappdata/getScore") return Envelope(1, mine->second);
        // One more than the number of strictly higher scores, so equals share a place: with 900,
        // 700 and 700, both of the last are second.
        int rank = 1;
        for (const auto& [uid, score] : table)
            rank += score > mine->second;
        return Envelope(1, rank);
    }
    if (p == "/Gameappdata/getRankList_withScore" || p == "/Appdata/getRankList_withScore") {
        // The players of the week's table (and every week's) scoring start_score to
        // end_score, the best first (order 1) or the lowest first (order 2), at most "num" (100
        // without it); each row carries its place on the whole table as "level".
        int64_t low = 0;
        int64_t high = 0;
        try {
            low = std::stoll(own("start_score"));
            high = std::stoll(own("end_score"));
        } catch (...) {
            return Envelope(0, "bad score window");
        }
        std::map<std::string, int64_t> table = tables_[own("rank_tag") + "|"];  // every week's
        for (const auto& [uid, score] : tables_[own("rank_tag") + "|" + own("date")])
            table[uid] = std::max(table[uid], score);
        std::vector<std::pair<std::string, int64_t>> ranked(table.begin(), table.end());
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        std::vector<std::pair<int, std::pair<std::string, int64_t>>> window;
        // Places are fixed on the whole table before filtering. With scores 900, 700 and 500 and a
        // window from 400 to 800, the rows keep places 2 and 3.
        for (size_t i = 0; i < ranked.size(); ++i)
            if (ranked[i].second >= low && ranked[i].second <= high)
                window.push_back({static_cast<int>(i) + 1, ranked[i]});
        // Turned round before the cut below, so order 2 with "num" 1 returns the lowest score in
        // the window and not the highest.
        if (own("order") == "2") std::reverse(window.begin(), window.end());
        size_t count = 100;
        if (const std::string num = own("num"); !num.empty()) count = std::stoul(num);
        if (window.size() > count) window.resize(count);
        // The rows form an object keyed by uid; the ordered type writes them in the order they
        // were added, so the ranking survives in the text.
        nlohmann::ordered_json rows = nlohmann::ordered_json::object();
        for (const auto& [place, row] : window)
            rows[row.first] = {{"score", std::to_string(row.second)},
                               {"level", std::to_string(place)}};
        return Envelope(1, rows);
    }
    if (p == "/Gameappdata/getFriendsRank" || p == "/Appdata/getFriendsRank") {
        // The rows of the players whose social id ("facebookID" of their "AURun" row) is one
        // of "fb_id" (comma-separated), the best first, with their week's scores.
        const std::string ids = "," + own("fb_id") + ",";
        std::map<std::string, int64_t> table = tables_[own("rank_tag") + "|"];
        for (const auto& [uid, score] : tables_[own("rank_tag") + "|" + own("date")])
            table[uid] = std::max(table[uid], score);
        std::vector<std::pair<std::string, int64_t>> ranked;
        const auto& profiles = data_["AURun"];
        for (const auto& [uid, score] : table) {
            auto row = profiles.find(uid);
            // Scores alone are not enough here: a player without a profile row or a social id
            // can't be matched and is left out.
            if (row == profiles.end() || !row->second.is_object()) continue;
            auto fb = row->second.find("facebookID");
            if (fb == row->second.end() || !fb->is_string() || fb->get<std::string>().empty())
                continue;
            if (ids.find("," + fb->get<std::string>() + ",") != std::string::npos)
                ranked.emplace_back(uid, score);
        }
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        nlohmann::ordered_json rows = nlohmann::ordered_json::object();
        for (const auto& [uid, score] : ranked) {
            // A copy, so the score added for the reply does not end up in the stored profile.
            nlohmann::ordered_json value = profiles.find(uid)->second;
            value["score"] = std::to_string(score);
            rows[uid] = value;
        }
        return Envelope(1, rows);
    }
    if (p == "/Gameappdata/getRankList" || p == "/Appdata/getRankList") {
        // The best first, at most "num" (100 without it): each player's row with its score.
        std::map<std::string, int64_t> table = tables_[own("rank_tag") + "|"];  // every week's
        for (const auto& [uid, score] : tables_[own("rank_tag") + "|" + own("date")])
            table[uid] = std::max(table[uid], score);
        std::vector<std::pair<std::string, int64_t>> ranked(table.begin(), table.end());
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        size_t count = 100;
        if (const std::string num = own("num"); !num.empty()) count = std::stoul(num);
        if (ranked.size() > count) ranked.resize(count);
        nlohmann::ordered_json rows = nlohmann::ordered_json::object();
        const auto& profiles = data_["AURun"];
        for (const auto& [uid, score] : ranked) {
            auto row = profiles.find(uid);
            // A player without a profile is still listed, with the score as the one field of the
            // row.
            nlohmann::ordered_json value = row != profiles.end() && row->second.is_object()
                                               ? row->second
                                               : nlohmann::ordered_json::object();
            // Sent as text, and it replaces a "score" that the profile itself may hold.
            value["score"] = std::to_string(score);
            rows[uid] = value;
        }
        return Envelope(1, rows);
    }
    status = 404;
    return "no such path";
}

}  // namespace onlinetest

namespace onlinetest {

// Puts a message into the same queue that "/c/push/send" fills, so the next "/c/push/take" for
// this id hands it over.
void TestBackend::Push(const std::string& socialId, const std::string& data) {
    std::lock_guard lock(mutex_);
    pushes_[socialId].push_back(data);
}

// Shows the waiting messages without taking them; they stay for the client to fetch.
std::vector<std::string> TestBackend::PushesFor(const std::string& socialId) const {
    std::lock_guard lock(mutex_);
    auto it = pushes_.find(socialId);
    return it == pushes_.end() ? std::vector<std::string>{} : it->second;
}

}  // namespace onlinetest
