// The client of the weekly top-run ranking on the analytics client's ranking paths (OzmiCloud):
// it registers the player's ranking record, pushes the weekly score, updates the name and info
// text, pulls the top list and checks past weeks' medals. It keeps one record per outstanding
// request, queues the requests made before the registration succeeded and replays them after,
// and drops a sent request whose reply has not come within 30 s (its listener is then never
// called). Nothing in the game starts it yet: the ranking screen that will is opened by no flow.
//
// The player's ranking record lives in the profile's TopRunData (fields "playerName",
// "country", "weekstring", "hasGoldMedal", "hasSliverMedal", "hasBronzeMedal"); TopRunInfo reads
// and writes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "native/FormRequest.h"
#include "native/OzmiCloud.h"
#include "profile/TopRunData.h"

// The named constants of the top-run ranking.
struct Constants {
    Constants() = delete;
    static constexpr std::string_view StartWeekString = "201824";  // the first week string
    static constexpr std::string_view pid = "2663";                // the ranking's app id
    static constexpr std::string_view LeaderBoardsTag = "score";   // the ranking's tag
    static constexpr int topIndex = 19;                            // last index of the top list
};

// The typed view of the profile's top-run record.
struct TopRunInfo {
    TopRunInfo() = delete;
    static constexpr size_t kLongestName = 12;

    static std::string PlayerName(const TopRunData& d);
    static std::string Country(const TopRunData& d);          // "NOTSET" until known
    static std::string WeekString(const TopRunData& d);       // "201824" at first
    static int Medals(const TopRunData& d, const char* key);  // 0 at first
    // Cuts the name to its first 12 characters.
    static void CheckDorsam(TopRunData& d);
    // The info text sent to the ranking: c, w, g, s, b, nick in this order.
    static std::string ToUserInfo(TopRunData& d);
    // Fills the record from an info object (the keys of ToUserInfo, each optional; counts keep
    // their low 32 bits; the name is cut to 12 characters) and marks the profile changed. A
    // value of the wrong type changes nothing and answers false.
    static bool PopulateFromJson(TopRunData& d, const engine::Json& dict);
    // The digits of `number` in base 95, least significant first, digit v as the character
    // 32 + v (one digit for 0..94); a negative number gives the digits of its magnitude.
    static std::vector<char> _10ChangeTo95(int number);
    // The first 4 characters of `digits`, padded with "!" to at least 4.
    static std::string GetLast4(std::vector<char> digits);
};

class TopRunManager : public engine::Component {
public:
    using Listener = native::ReplyCallback;
    using Command = OzmiCloud::RequestCommand;

    static constexpr float outTime = 30.0f;

    struct RequestData {
        Command command = Command::None;
        uint64_t routine = 0;  // the running request, 0 for none
        float time = 0;        // unscaled real time of creation or last refresh
        bool waiting = false;  // queued until the registration succeeds
        Listener listener{};
        std::string name{}, info{};
        int score = 0, start = 0, end = 0;
        std::string month{}, week{}, day{};
    };

    // The manager on a new object "TopRunManager" (created on first use).
    static TopRunManager* Instance();

    void Init();
    void Update() override;
    // The per-frame step at the unscaled time `now`.
    void Step(float now);

    void Register(const std::string& name, Listener listener);
    void PushScore(int highestScore, const std::string& month, const std::string& week,
                   const std::string& day, Listener listener);
    void UpdateUserName(const std::string& name, Listener listener);
    void UpdateUserInfo(const std::string& info, Listener listener);
    void PullList(const std::string& tag, int start, int end, const std::string& month,
                  const std::string& week, const std::string& day, Listener listener);
    void GetServerTime(Listener listener);
    void RequestCountryCode(Listener listener);
    // Sends a queued record again by its command.
    void Request(const RequestData& data);

    RequestData* FindRequesetData(Command command);
    RequestData& ResetRequestData(Command command, uint64_t routine);
    void QueueUntilRegistered(Command command, RequestData fields);

    std::vector<RequestData> requestDataForWeb;
    int max = 0;
    bool hasRegister = false;
    bool isActive = false;
    bool updateMadal = false;
    bool initialised = false;

private:
    friend struct TopRunReplyProbe;  // hands replies to the handlers below (fuzzing, tests)

    // A listener for the request `id`: the caller's listener, then the manager's own handler,
    // both only while the request has not been dropped.
    Listener Chain(uint64_t id, Listener caller,
                   void (TopRunManager::*handler)(const std::optional<std::string>&));
    uint64_t NewRoutine();
    void Clear(RequestData& data);
    void Remove(Command command);
    bool Reachable() const;
    float Now() const;

    void RegisterListener(const std::optional<std::string>& s);
    void PushScoreListener(const std::optional<std::string>& s);
    void UpdateUserNameListener(const std::optional<std::string>& s);
    // Kept empty on purpose: the ranking never asks for the cloud name.
    void GetUserNameListener(const std::string& /*s*/) {}
    void UpdateUserInfoListener(const std::optional<std::string>& s);
    void GetServerTimeListener(const std::optional<std::string>& s);
    void RequestCountryCodeListener(const std::optional<std::string>& s);
    void RequestLeaderBoardsListener(const std::optional<std::string>& s);

    uint64_t lastRoutine_ = 0;
    std::vector<uint64_t> live_;  // routines not dropped

    static inline engine::Ref<TopRunManager> instance_;
};
