// A loopback back end for the online tests, on cpp-httplib: it speaks the game's protocol on
// three bases of one port ("/a/" and "/b/" for the main back end, "/c" for the service host). It
// reads the URL-encoded forms field by field in their order, decodes the envelope (URL-safe
// Base64 of the inner JSON, as the desktop stand-in of the native encoder writes it), checks
// every signed request's token against the signing word, and keeps per-user data, rank tables
// by tag and date, a mail box per user and the server time. It can be made to fail in each way
// a real one might, per path or for every request.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace onlinetest {

class TestBackend {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    enum class Fault {
        None,
        NoAnswer,       // the connection closes without a reply
        Hang,           // no reply until Release() or the end: the client's time-out ends it
        ErrorStatus,    // HTTP 500 with an error page
        EmptyBody,      // HTTP 200, nothing in it
        MalformedJson,  // a reply cut off in the middle
        WrongStatus,    // a well-formed envelope with status 0
        WrongTypes,     // status 1, "data" of the wrong type
        HugeNumbers,    // status and numbers beyond every integer type
        Late,           // held like Hang, then answered as usual when Release() comes
    };

    struct Received {
        char base = '?';   // 'a', 'b' or 'c'
        std::string path;  // the command's path, e.g. "/Gameuser/myid"
        std::string method;
        Fields fields;            // the posted form, in order (a multipart form: by field name)
        std::string filePart;     // the name of a multipart file part; empty: none
        std::string fileContent;  // its bytes
        // The decoded inner JSON of an envelope ("ciphertext"), keys in order.
        std::optional<nlohmann::ordered_json> inner;
        bool tokenOk = false;  // the signed set's token matched (false when it has none)

        std::string Field(const std::string& key) const;
        std::vector<std::string> FieldNames() const;
        std::vector<std::string> InnerNames() const;
    };

    TestBackend(std::string signingWord, std::string appId);
    ~TestBackend();
    TestBackend(const TestBackend&) = delete;
    TestBackend& operator=(const TestBackend&) = delete;

    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string BaseA() const { return Root() + "/a/"; }
    std::string BaseB() const { return Root() + "/b/"; }
    std::string BaseC() const { return Root() + "/c"; }
    // The two public look-up services on the same port: the geo-IP service's base (it answers
    // "/json/" followed by an address, none for the caller's own) and the IP-echo address.
    std::string GeoIpBase() const { return Root() + "/geo"; }
    std::string IpEchoUrl() const { return Root() + "/echo"; }
    // The weekly top-run ranking's base (the setting "leaderBoardBaseUrl"), base 'r': it keeps
    // each player's info text ("/index/commit_info") and best score per tag and week
    // ("/index/commit"), answers the list ("/index/mobile_sv": the asker's own row first, then
    // the places start..end of the week, each {"r", "s", "i"}) and its server time.
    std::string RankingBase() const { return Root() + "/r"; }

    // Every later request whose path is `path` (every request for an empty path) fails so; a
    // holding fault (Hang, Late) holds again after an earlier Release (let the requests held
    // then end first).
    void FailWith(Fault fault, std::string path = "");
    void ClearFaults();
    // Lets held requests end: Hang with an empty reply, Late with its answer.
    void Release();

    void SetServerTime(int64_t seconds);
    // From now on a signed request whose stamp lies more than `windowSeconds` from the server
    // time is refused (status 0, "stale stamp"), as a back end that checks its clock does; a
    // negative window (the default) checks nothing.
    void RequireFreshStamps(int64_t windowSeconds);
    // What the look-up services report for the caller: its public address and country.
    void SetPublicAddress(std::string ip, std::string countryCode);
    // A user known before the test: `deviceUid` logs in as `uid`, whose row under `key` is
    // `row`.
    void SeedUser(const std::string& deviceUid, const std::string& uid, const std::string& key,
                  nlohmann::ordered_json row);
    // Puts a mail object under `mailId` into the box of `uid`.
    void AddMail(const std::string& uid, const std::string& mailId, nlohmann::ordered_json mail);

    // A player on the rank table of `tag` and `date` (every week's for an empty date) with
    // `score`, and `row` as the player's "AURun" row (what a rank list shows of the player).
    void AddRankRow(const std::string& tag, const std::string& date, const std::string& uid,
                    int64_t score, nlohmann::ordered_json row);
    // A player on the top-run list of `week` (tag "score"; every week's for an empty week)
    // named `nick` from `country`.
    void AddTopRun(const std::string& week, const std::string& nick, int64_t score,
                   const std::string& country);
    // A picture served at PictureUrl(name), with the bytes given.
    void AddPicture(const std::string& name, std::string bytes);
    std::string PictureUrl(const std::string& name) const { return Root() + "/pictures/" + name; }
    // A PNG of w x h in one colour (stored, uncompressed: always well over 100 bytes).
    static std::string SolidPng(int w, int h, uint8_t r, uint8_t g, uint8_t b);
    // The battle-pass season the service host announces: its "data" object ("pic", "end_time",
    // "season", "rewards"); the reply carries "msg" "success". Without one the reply's data is
    // an empty object.
    void SetBattlePassSeason(nlohmann::ordered_json data);
    // A season of five levels (100, 300, 500, 1000 and 2000 m) ending `endSeconds` (UTC).
    static nlohmann::ordered_json SampleSeason(const std::string& season, int64_t endSeconds);

    // The push relay (base 'c', "/push/send" and "/push/take"): a message kept for a social
    // id, and the messages still kept for it (not yet taken by its game).
    void Push(const std::string& socialId, const std::string& data);
    std::vector<std::string> PushesFor(const std::string& socialId) const;

    // A box that every user without a box of its own receives.
    void SetWelcomeMail(nlohmann::ordered_json box);

    // A redeem code that the first user to send it gets `goods` for (an array of goods
    // entries): its answer is status 200 with them; a code used already answers status 202
    // ("used"), an unknown one status 201 ("wrong code"). Adding a code again makes it unused.
    void AddRedeemCode(const std::string& code, nlohmann::ordered_json goods);
    // The user who used `code`; empty while it is unused (or unknown).
    std::string RedeemedBy(const std::string& code) const;

    // The next device never seen before logs in as `uid`: the player's account on a new
    // install, as a platform login would hand it over.
    void LogNextNewDeviceInAs(const std::string& uid);

    std::vector<Received> Requests() const;
    std::vector<std::string> Paths() const;
    // The rows stored under `key`, user id to the object stored.
    std::map<std::string, nlohmann::ordered_json> Data(const std::string& key) const;
    // The rank table of `tag` and `date`, user id to the best score.
    std::map<std::string, int64_t> Table(const std::string& tag, const std::string& date) const;
    // The user id given to a device id; empty when it never logged in.
    std::string UidOf(const std::string& deviceUid) const;

    // The inverse of the desktop encoder: URL-safe Base64 without padding back to the text.
    static std::optional<std::string> DecodeEnvelope(std::string_view text);
    static Fields ParseForm(std::string_view body);

private:
    std::string Handle(Received& r, int& status);
    std::optional<Fault> FaultFor(const std::string& path) const;

    std::string signingWord_;
    std::string appId_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool releasing_ = false;
    std::vector<Received> received_;
    std::map<std::string, Fault> faults_;  // path ("" for all) to fault
    int64_t serverTime_ = 0;
    int64_t stampWindow_ = -1;
    std::string publicIp_ = "198.51.100.23";
    std::string countryCode_ = "DE";
    int nextUser_ = 1;
    std::map<std::string, std::string> uidByDevice_;
    std::map<std::string, std::map<std::string, nlohmann::ordered_json>> data_;
    std::map<std::string, std::map<std::string, int64_t>> tables_;  // tag "|" date
    std::map<std::string, nlohmann::ordered_json> mail_;            // uid to its box
    nlohmann::ordered_json welcomeMail_ = nlohmann::ordered_json::object();
    std::map<std::string, nlohmann::ordered_json> redeemGoods_;  // code to its goods
    std::map<std::string, std::string> redeemedBy_;              // code to the user who used it
    std::map<std::string, std::string> pictures_;
    std::map<std::string, std::vector<std::string>> pushes_;  // social id to its messages  // name to its bytes
    std::optional<nlohmann::ordered_json> battlePass_;
    std::string nextNewDeviceUid_;
    std::map<std::string, std::string> topRunInfo_;                     // uid to its info text
    std::map<std::string, std::map<std::string, int64_t>> topRunScores_;  // tag "|" week
    std::string RankingReply(const Received& r);
};

}  // namespace onlinetest
