/*
 * Keeps the player's leaderboard record and runs the OzmiCloud requests around it. Requests made
 * before registration wait in requestDataForWeb until Step finds hasRegister set and sends them.
 * Each sent request gets a number in live_, and the listener built by Chain acts only while that
 * number is there, so a request that timed out or was replaced is not answered later. The
 * listeners drive the follow-up work: registration leads to the country code, that leads to a user
 * info update, and a list from an earlier week leads to a second pull that awards medals.
 */
#include "online/TopRunManager.h"

#include <algorithm>
#include <limits>

#include "core/GlobalInit.h"
#include "core/RealTimeTracker.h"
#include "definitions/EconomyServices.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/World.h"
#include "online/DateManager.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"

// ---------------------------------------------------------------- the record in the profile

namespace {

// A field that is missing or holds something other than text gives the fallback, so a damaged
// record still reads.
std::string TextField(const TopRunData& d, const char* key, const char* fallback) {
    auto it = d.fields.find(key);
    return it != d.fields.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// A JSON object parsed quietly (replies may carry names); nullopt for anything else.
std::optional<engine::Json> QuietObject(std::string_view text) {
    engine::Json j = engine::Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

// A JSON integer's low 32 bits; nullopt for anything else.
std::optional<int> Low32(const engine::Json& v) {
    // Unsigned is tested first because is_number_integer is true for unsigned values too. The
    // value wraps instead of being refused: 4294967301 gives 5 and 4294967295 gives -1. A number
    // written as 3.0 is a float and gives nullopt.
    if (v.is_number_unsigned()) return static_cast<int>(static_cast<uint32_t>(v.get<uint64_t>()));
    if (v.is_number_integer())
        return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v.get<int64_t>())));
    return std::nullopt;
}

// This is a reference into the profile, so writes take effect there directly; the listeners that
// change it call TopRunDataHasChanged afterwards.
TopRunData& Record() {
    return PlayerInfo::Instance().TopRunData();
}

}  // namespace

std::string TopRunInfo::PlayerName(const TopRunData& d) {
    return TextField(d, "playerName", "");
}
std::string TopRunInfo::Country(const TopRunData& d) {
    return TextField(d, "country", "NOTSET");
}
std::string TopRunInfo::WeekString(const TopRunData& d) {
    // TextField builds a string from this bare pointer, so the constant must be null-terminated.
    return TextField(d, "weekstring", Constants::StartWeekString.data());
}
int TopRunInfo::Medals(const TopRunData& d, const char* key) {
    auto it = d.fields.find(key);
    if (it == d.fields.end()) return 0;
    return Low32(*it).value_or(0);
}

// Limits the name in place, counted in bytes and not in characters. A record without a name gets
// an empty one, so the field exists afterwards.
void TopRunInfo::CheckDorsam(TopRunData& d) {
    std::string name = PlayerName(d);
    if (name.size() > kLongestName) name.resize(kLongestName);
    d.fields["playerName"] = name;
}

// Builds the compact text that UpdateUserInfo sends; PopulateFromJson reads the same short keys
// back. The record itself may change here, since the name is limited first.
std::string TopRunInfo::ToUserInfo(TopRunData& d) {
    CheckDorsam(d);
    nlohmann::ordered_json info = nlohmann::ordered_json::object();
    info["c"] = Country(d);
    info["w"] = WeekString(d);
    info["g"] = Medals(d, "hasGoldMedal");
    info["s"] = Medals(d, "hasSliverMedal");
    info["b"] = Medals(d, "hasBronzeMedal");
    info["nick"] = PlayerName(d);
    // Cutting the name by bytes can split a UTF-8 character. With the default strict handler dump
    // would throw on it; replace writes a substitute character instead.
    return info.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Keys that are absent keep their present value, and an empty object still returns true and
// reports a change. A bad "b" after a good "c" returns false with the country untouched, because
// the values are gathered in changes before the record is written.
bool TopRunInfo::PopulateFromJson(TopRunData& d, const engine::Json& dict) {
    if (!dict.is_object()) return false;
    // Read everything first: a value of the wrong type leaves the record as it was.
    engine::Json changes = engine::Json::object();
    for (const auto& [key, field] : {std::pair{"c", "country"}, std::pair{"w", "weekstring"},
                                     std::pair{"nick", "playerName"}}) {
        auto it = dict.find(key);
        if (it == dict.end()) continue;
        if (!it->is_string()) return false;
        changes[field] = *it;
    }
    for (const auto& [key, field] :
         {std::pair{"g", "hasGoldMedal"}, std::pair{"s", "hasSliverMedal"},
          std::pair{"b", "hasBronzeMedal"}}) {
        auto it = dict.find(key);
        if (it == dict.end()) continue;
        std::optional<int> count = Low32(*it);
        if (!count) return false;
        changes[field] = *count;
    }
    for (const auto& [field, value] : changes.items())
        d.fields[field] = value;
    // A name from outside has to pass the same length limit as a local one, and must do so before
    // the change is reported.
    if (changes.contains("playerName")) CheckDorsam(d);
    PlayerInfo::Instance().TopRunDataHasChanged();
    return true;
}

// Writes the magnitude in base 95 with the lowest digit first, each digit moved into the printable
// range from space to '~'. For 100 the remainder 5 gives '%' and the quotient 1 gives '!'. The
// sign is not kept.
std::vector<char> TopRunInfo::_10ChangeTo95(int number) {
    // Widening to 64 bits before negating lets the smallest int work, as its magnitude 2147483648
    // does not fit in an int.
    uint64_t rest = number < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(number))
                               : static_cast<uint64_t>(number);
    std::vector<char> digits;
    // The body runs before the test so that 0 still yields one digit, a space.
    do {
        digits.push_back(static_cast<char>(32 + rest % 95));
        rest /= 95;
    } while (rest != 0);
    return digits;
}

// Always returns four characters. Since the digits come lowest first, these are the low ones: a
// fifth digit, present from 81450625 up, is left out. The digits of 100 become "%!!!".
std::string TopRunInfo::GetLast4(std::vector<char> digits) {
    while (digits.size() < 4)
        digits.push_back('!');
    return std::string(digits.begin(), digits.begin() + 4);
}

// ---------------------------------------------------------------- the manager

TopRunManager* TopRunManager::Instance() {
    // Creates the manager on first use in the current world. Callers must accept null, which is
    // the answer when there is no world to hold the object.
    if (TopRunManager* m = instance_.Get()) return m;
    engine::World* world = engine::World::CurrentOrNull();
    if (world == nullptr) return nullptr;
    TopRunManager* m = world->CreateObject("TopRunManager")->AddComponent<TopRunManager>();
    instance_ = engine::Ref<TopRunManager>(m);
    return m;
}

void TopRunManager::Init() {
    max = 8;
    requestDataForWeb.clear();
    hasRegister = false;
    initialised = true;
}

float TopRunManager::Now() const {
    return RealTimeTracker::time();
}

bool TopRunManager::Reachable() const {
    // An unset hook counts as reachable, so requests are held back only by a hook that says no.
    return !EconomyServices::internetReachable || EconomyServices::internetReachable();
}

// Hands out the number that marks a request as live. In an entry 0 means that no request is out,
// and Clear skips it.
uint64_t TopRunManager::NewRoutine() {
    live_.push_back(++lastRoutine_);
    return lastRoutine_;
}

void TopRunManager::Clear(RequestData& data) {
    if (data.routine != 0)
        live_.erase(std::remove(live_.begin(), live_.end(), data.routine), live_.end());
    data.routine = 0;
}

// Erases the command's entry together with its live number, so a repeated reply finds nothing to
// run. Returning at once matters, because the erase has made the loop's iterator invalid;
// ResetRequestData keeps one entry per command, so there is no second one to look for.
void TopRunManager::Remove(Command command) {
    for (auto it = requestDataForWeb.begin(); it != requestDataForWeb.end(); ++it) {
        if (it->command != command) continue;
        Clear(*it);
        requestDataForWeb.erase(it);
        return;
    }
}

TopRunManager::Listener TopRunManager::Chain(
    uint64_t id, Listener caller,
    void (TopRunManager::*handler)(const std::optional<std::string>&)) {
    // The listener may outlive the manager, so it holds a Ref and checks it at reply time instead
    // of capturing this.
    engine::Ref<TopRunManager> self(this);
    return [self, id, caller = std::move(caller), handler](const std::optional<std::string>& s) {
        TopRunManager* m = self.Get();
        if (m == nullptr) return;
        // A number that has left live_ silences the reply completely: neither the caller's
        // listener nor the handler runs.
        if (std::find(m->live_.begin(), m->live_.end(), id) == m->live_.end()) return;
        // The caller goes first, while the request's entry is still in place; the handler is what
        // usually removes it.
        if (caller) caller(s);
        if (handler) (m->*handler)(s);
    };
}

TopRunManager::RequestData* TopRunManager::FindRequesetData(Command command) {
    for (RequestData& d : requestDataForWeb)
        if (d.command == command) return &d;
    return nullptr;
}

// A request asked before the registration succeeded: kept with its fields and sent after it.
void TopRunManager::QueueUntilRegistered(Command command, RequestData fields) {
    // A newer request for the same command overwrites the one already waiting, so of two scores
    // pushed before registration only the later is sent. Routine 0 marks that nothing has gone out
    // yet.
    RequestData& d = ResetRequestData(command, 0);
    d.waiting = true;
    d.listener = std::move(fields.listener);
    d.name = std::move(fields.name);
    d.info = std::move(fields.info);
    d.score = fields.score;
    d.start = fields.start;
    d.end = fields.end;
    d.month = std::move(fields.month);
    d.week = std::move(fields.week);
    d.day = std::move(fields.day);
}

// Finds or creates the command's single entry and restarts its clock. The returned reference
// points into the vector, so use it before anything adds or erases entries.
TopRunManager::RequestData& TopRunManager::ResetRequestData(Command command, uint64_t routine) {
    if (RequestData* found = FindRequesetData(command)) {
        // These two keep their first routine and only get more time, so the reply to the earlier
        // request is still accepted.
        if (command == Command::Register || command == Command::GetUserName) {
            found->time = Now();
            return *found;
        }
        // Dropping the old number makes a late reply to the replaced request go unheard.
        Clear(*found);
        found->routine = routine;
        found->time = Now();
        isActive = true;
        return *found;
    }
    RequestData d;
    d.command = command;
    d.routine = routine;
    d.time = Now();
    requestDataForWeb.push_back(std::move(d));
    isActive = true;
    return requestDataForWeb.back();
}

void TopRunManager::Update() {
    Step(Now());
}

void TopRunManager::Step(float now) {
    if (!isActive) return;
    // Waiting requests go only when registration has succeeded and no Register or GetUserName
    // entry is open.
    if (FindRequesetData(Command::GetUserName) == nullptr &&
        FindRequesetData(Command::Register) == nullptr && hasRegister) {
        // The loop works on copies because sending changes the entries, and a reply that comes
        // inside the call may erase some. An entry that cannot be sent while offline keeps its
        // waiting flag and is tried again on the next step.
        std::vector<RequestData> waiting;
        for (const RequestData& d : requestDataForWeb)
            if (d.waiting) waiting.push_back(d);
        for (const RequestData& d : waiting)
            Request(d);
    }
    // Going from the back keeps the indices still to be visited valid after an erase. Waiting
    // entries never time out here, and a sent one that does is dropped without telling its caller.
    for (size_t i = requestDataForWeb.size(); i-- > 0;) {
        RequestData& d = requestDataForWeb[i];
        if (d.waiting || !(d.time + outTime < now)) continue;
        Clear(d);
        requestDataForWeb.erase(requestDataForWeb.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // With no entries left, later steps return at once until ResetRequestData sets isActive again.
    if (requestDataForWeb.empty()) isActive = false;
}

// Sends a waiting entry again through its public method, which now finds hasRegister set. For
// PullList the info field carries the table's tag.
void TopRunManager::Request(const RequestData& data) {
    switch (data.command) {
        case Command::UpdateUserInfo:
            UpdateUserInfo(data.info, data.listener);
            break;
        case Command::PushScore:
            PushScore(data.score, data.month, data.week, data.day, data.listener);
            break;
        case Command::PullList:
            PullList(data.info, data.start, data.end, data.month, data.week, data.day,
                     data.listener);
            break;
        case Command::UpdateUserName:
            UpdateUserName(data.name, data.listener);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- requests

void TopRunManager::Register(const std::string& name, Listener listener) {
    const uint64_t id = NewRoutine();
    ResetRequestData(Command::Register, id);
    OzmiCloud::Instance().RegisterUser(
        name, Chain(id, std::move(listener), &TopRunManager::RegisterListener));
}

void TopRunManager::PushScore(int highestScore, const std::string& month, const std::string& week,
                              const std::string& day, Listener listener) {
    // Offline, a direct call is neither sent nor queued, and its listener never runs. The other
    // calls that check Reachable behave the same.
    if (!Reachable()) return;
    if (!hasRegister) {
        QueueUntilRegistered(Command::PushScore, {.listener = std::move(listener),
                                                  .score = highestScore,
                                                  .end = 20,
                                                  .month = month,
                                                  .week = week,
                                                  .day = day});
        return;
    }
    const uint64_t id = NewRoutine();
    // The entry may be the one that was waiting. Its flag has to go, or Step would send the
    // request again on every pass and never time it out.
    ResetRequestData(Command::PushScore, id).waiting = false;
    OzmiCloud::Instance().SubmitScore(
        Constants::LeaderBoardsTag, highestScore, "",
        Chain(id, std::move(listener), &TopRunManager::PushScoreListener), month, week, day);
}

void TopRunManager::UpdateUserName(const std::string& name, Listener listener) {
    if (!Reachable()) return;
    if (!hasRegister) {
        QueueUntilRegistered(Command::UpdateUserName,
                             {.listener = std::move(listener), .name = name});
        return;
    }
    const uint64_t id = NewRoutine();
    ResetRequestData(Command::UpdateUserName, id).waiting = false;
    OzmiCloud::Instance().SubmitName(
        name, Chain(id, std::move(listener), &TopRunManager::UpdateUserNameListener));
}

void TopRunManager::UpdateUserInfo(const std::string& info, Listener listener) {
    if (!Reachable()) return;
    if (!hasRegister) {
        QueueUntilRegistered(Command::UpdateUserInfo,
                             {.listener = std::move(listener), .info = info});
        return;
    }
    const uint64_t id = NewRoutine();
    ResetRequestData(Command::UpdateUserInfo, id).waiting = false;
    OzmiCloud::Instance().UpdateUserInfo(
        info, Chain(id, std::move(listener), &TopRunManager::UpdateUserInfoListener));
}

void TopRunManager::PullList(const std::string& tag, int start, int end, const std::string& month,
                             const std::string& week, const std::string& day, Listener listener) {
    if (!Reachable()) return;
    if (!hasRegister) {
        QueueUntilRegistered(Command::PullList, {.listener = std::move(listener),
                                                 .info = tag,
                                                 .start = start,
                                                 .end = end,
                                                 .month = month,
                                                 .week = week,
                                                 .day = day});
        return;
    }
    const uint64_t id = NewRoutine();
    ResetRequestData(Command::PullList, id).waiting = false;
    OzmiCloud::Instance().RequestLeaderBoardsData(
        tag, start, end,
        Chain(id, std::move(listener), &TopRunManager::RequestLeaderBoardsListener), month, week,
        day);
}

// Needs neither registration nor the reachability check. A second call takes the live number from
// the first, whose listener then stays silent.
void TopRunManager::GetServerTime(Listener listener) {
    if (RequestData* old = FindRequesetData(Command::GetServerTime)) Clear(*old);
    const uint64_t id = NewRoutine();
    ResetRequestData(Command::GetServerTime, id);
    OzmiCloud::Instance().RequestServerSecTime(
        Chain(id, std::move(listener), &TopRunManager::GetServerTimeListener));
}

void TopRunManager::RequestCountryCode(Listener listener) {
    const uint64_t id = NewRoutine();  // no record: it is never dropped
    StartRoutine(OzmiCloud::Instance().RequestCountryCode(
        "", Chain(id, std::move(listener), &TopRunManager::RequestCountryCodeListener)));
}

// ---------------------------------------------------------------- replies
// Replies are logged by their size only: ranking rows carry players' names.

void TopRunManager::GetServerTimeListener(const std::optional<std::string>& s) {
    GlobalInit::Log("GetServerTimeListener:" + native::ReplySummary(s));
    Remove(Command::GetServerTime);
}

void TopRunManager::UpdateUserNameListener(const std::optional<std::string>& s) {
    GlobalInit::Log("UpdateUserNameListener:" + native::ReplySummary(s));
    Remove(Command::UpdateUserName);
}

void TopRunManager::UpdateUserInfoListener(const std::optional<std::string>& s) {
    GlobalInit::Log("UpdateUserInfoListener:" + native::ReplySummary(s));
    Remove(Command::UpdateUserInfo);
}

// An empty reply, an unreadable one or a status other than 1 means not registered. A reply that is
// not empty but lacks the "status" text leaves hasRegister as it was.
void TopRunManager::RegisterListener(const std::optional<std::string>& s) {
    GlobalInit::Log("RegisterListener:" + native::ReplySummary(s));
    bool parsed = false;
    if (!s || s->empty()) {
        hasRegister = false;
    } else if (s->find("\"status\"") != std::string::npos) {
        parsed = true;
        engine::Json j = engine::Json::parse(s->begin(), s->end(), nullptr, false);
        if (j.is_discarded() || !j.is_object() || j.empty()) {
            hasRegister = false;
        } else if (auto it = j.find("status"); it != j.end()) {
            hasRegister = it->is_number_integer() && it->get<int64_t>() == 1;
        }
    }
    // hasRegister can still be true from an earlier reply, so parsed limits the country request to
    // replies that mention a status.
    if (parsed && hasRegister) RequestCountryCode(nullptr);
    if (!hasRegister) {
        TopRunInfo::CheckDorsam(Record());
        PlayerInfo::Instance().TopRunDataHasChanged();
        // Without registration the waiting requests could not be sent, so they are dropped and
        // their listeners never run. Requests already sent keep their entries.
        for (size_t i = requestDataForWeb.size(); i-- > 0;) {
            if (!requestDataForWeb[i].waiting) continue;
            Clear(requestDataForWeb[i]);
            requestDataForWeb.erase(requestDataForWeb.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    Self::PlayerPrefsSelfSelf::SetInt("NetRegister", hasRegister ? 1 : 0);
    Remove(Command::Register);
}

void TopRunManager::PushScoreListener(const std::optional<std::string>& s) {
    GlobalInit::Log("PushScoreListener:" + native::ReplySummary(s));
    // The entry goes before the reply is examined, so a refused or unreadable answer also frees
    // it.
    Remove(Command::PushScore);
    if (!s) return;
    std::optional<engine::Json> j = QuietObject(*s);
    if (!j || j->empty()) return;
    auto it = j->find("status");
    if (it != j->end() && it->is_number_integer() && it->get<int64_t>() == 1)
        PlayerInfo::Instance().SetWeeklyHighestScore();
}

void TopRunManager::RequestCountryCodeListener(const std::optional<std::string>& s) {
    GlobalInit::Log("RequestCountryCodeListener:" + native::ReplySummary(s));
    if (!s) return;
    std::optional<engine::Json> j = QuietObject(*s);
    if (!j || j->empty()) return;
    auto it = j->find("countryCode");
    if (it == j->end() || !it->is_string()) return;
    TopRunData& d = Record();
    d.fields["country"] = it->get<std::string>();
    PlayerInfo::Instance().TopRunDataHasChanged();
    // The new country is stored first, so the text built here already carries it to the server.
    UpdateUserInfo(TopRunInfo::ToUserInfo(d), nullptr);
}

// Works in two rounds. The first reply compares the row's week with the current ranking week; if
// they differ, updateMadal is set and the row's own week is pulled. The reply to that pull skips
// the comparison and turns the rank into a medal.
void TopRunManager::RequestLeaderBoardsListener(const std::optional<std::string>& s) {
    GlobalInit::Log("RequestLeaderBoardsListener: " + native::ReplySummary(s));
    // This has to come before the follow-up pull below, which makes a PullList entry of its own
    // that a later Remove would take away.
    Remove(Command::PullList);
    // A good answer is a bare array, so text containing "status" is taken as a refusal.
    if (!s || s->empty() || s->find("\"status\"") != std::string::npos) return;
    engine::Json list = engine::Json::parse(s->begin(), s->end(), nullptr, false);
    if (list.is_discarded() || !list.is_array() || list.empty()) return;
    // Only the first row is used, and its rank and counts go into the player's record.
    const engine::Json& first = list[0];
    if (!first.is_object() || first.empty()) return;
    auto infoText = first.find("i");
    if (infoText == first.end() || !infoText->is_string()) return;
    // The "i" value is itself JSON stored as text, so it needs a second parse.
    std::optional<engine::Json> info = QuietObject(infoText->get<std::string>());
    if (!info || info->empty()) return;
    // The search looks for the country inside "NOTSET", so an empty text matches as well and the
    // country is asked for again.
    if (auto c = info->find("c");
        c != info->end() && c->is_string() &&
        std::string("NOTSET").find(c->get<std::string>()) != std::string::npos)
        RequestCountryCode(nullptr);
    if (!updateMadal) {
        auto w = info->find("w");
        if (w == info->end() || !w->is_string()) return;
        updateMadal = w->get<std::string>() != DateManager::RankWeekString;
        if (!updateMadal) return;
        PullList(std::string(Constants::LeaderBoardsTag), 0, 1, "", w->get<std::string>(), "",
                 nullptr);
        return;
    }
    auto r = first.find("r");
    if (r == first.end()) return;
    // A rank that is not an integer becomes 0, which lies outside the medal bands below.
    const int rank = Low32(*r).value_or(0);
    TopRunData& d = Record();
    // The count the server keeps plus this week's medal; a count already at the largest int
    // stays there (a wrap would turn a long winner's medals negative).
    auto plusOne = [&](const char* key) {
        auto it = info->find(key);
        const int count = it == info->end() ? 0 : Low32(*it).value_or(0);
        return count == std::numeric_limits<int>::max() ? count : count + 1;
    };
    // The new count builds on the row's info, not on the local record: rank 3 with "g" at 2 stores
    // 3 gold medals. Ranks past 20 earn nothing, but the week is still closed below.
    if (rank >= 1 && rank <= 3) d.fields["hasGoldMedal"] = plusOne("g");
    if (rank >= 4 && rank <= 10) d.fields["hasSliverMedal"] = plusOne("s");
    if (rank >= 11 && rank <= 20) d.fields["hasBronzeMedal"] = plusOne("b");
    PlayerInfo::Instance().ResetWeeklyHighestScore(0);
    // The week must be set before ToUserInfo runs: once the server holds it, the next pull finds
    // equal weeks and awards no second medal.
    d.fields["weekstring"] = DateManager::RankWeekString;
    PlayerInfo::Instance().TopRunDataHasChanged();
    UpdateUserInfo(TopRunInfo::ToUserInfo(d), nullptr);
    updateMadal = false;
}
