// The local store's sections on settings, identity and start-up state; server time, country and
// battle-pass requests; tutorial, missions and one-time flags.
#include "profile/LocalDB.h"

#include "engine/Settings.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "engine/Json.h"
#include "profile/DateUtil.h"
#include "profile/GlobalsCodecs.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "profile/ProfileServices.h"

using Self::PlayerPrefsSelfSelf;

// =============================================================================================
// Settings, identity and start-up state
// =============================================================================================

bool LocalDB::hasInit = false;
// These are the values in force before Init has read the store. ResetProcessState sets the same
// ones again, so a changed default must be changed in both places.
float LocalDB::musicVolume = 1;
float LocalDB::soundVolume = 1;
bool LocalDB::musicOn = true;
bool LocalDB::soundOn = true;
bool LocalDB::isNewDay = true;
bool LocalDB::hasLoginReward = false;
int LocalDB::loginDay = 0;
int LocalDB::vipLv = -1;
bool LocalDB::hasFreeAd = false;
bool LocalDB::subscribed = false;
bool LocalDB::adRemoved = false;
bool LocalDB::isFBUser = false;
std::string LocalDB::countryCode;
std::string LocalDB::LanguageCode;
std::string LocalDB::uniqueCloudUid;
std::string LocalDB::playerChangedName;
// Starts as true so that the first GetLocalLanguage reads the store.
bool LocalDB::locallanguagedirty = true;
std::string LocalDB::locallanguagevalue;

namespace {

// The server-time request: one waiting for its delay, and the number sent but unanswered;
// the device time at which the last server time arrived.
constexpr std::string_view kServerTimeArrivedKey = "EvtSevTimAt";
engine::RoutineHandle scheduledRequest;
int requestsInFlight = 0;

// Stands in for a login date that was never stored. It lets Init tell a first login from a damaged
// date, which is logged.
constexpr std::string_view kFirstLogin = "firstLogin";

// "LastDay": year and day of the year, joined by a comma. Damaged text reads as "0,0".
std::pair<int, int> ReadLastDay() {
    // The default has the stored form, so a first start reads as year 0 without an error.
    // "2024,45" gives {2024, 45}; "2024" alone has one part and is logged.
    const std::string text = PlayerPrefsSelfSelf::GetString("LastDay", "0,0");
    const auto parts = GlobalsCodecs::Split(text, ',');
    if (parts.size() == 2) {
        auto y = GlobalsCodecs::ParseInt(parts[0]);
        auto d = GlobalsCodecs::ParseInt(parts[1]);
        if (y && d) return {*y, *d};
    }
    GlobalInit::LogError("LocalDB: the stored LastDay cannot be read; counting today as new");
    // Year 0 lies before any current date, so CheckNewDay takes today as new.
    return {0, 0};
}

// Adds two random draws, the second with a random lower bound: 1000 and 5000 give a name ending in
// 6000.
std::string DefaultPlayerName() {
    const int r1 = engine::Random::Range(1, 99999999);
    const int r2 = engine::Random::Range(66, 6666);
    const int r3 = engine::Random::Range(r2, 88888888);
    return "玩家" + std::to_string(static_cast<int64_t>(r1) + r3);
}

}  // namespace

// Loads the settings and start-up state from the store, once until ResetProcessState. The flag is
// set before the work, so a call made from within Init returns at once.
void LocalDB::Init() {
    if (hasInit) return;
    hasInit = true;

    musicVolume = PlayerPrefsSelfSelf::GetFloat("MusicVol", 1);
    soundVolume = PlayerPrefsSelfSelf::GetFloat("SoundVol", 1);
    musicOn = PlayerPrefsSelfSelf::GetInt("MusicOn", 1) > 0;
    soundOn = PlayerPrefsSelfSelf::GetInt("SoundOn", 1) > 0;
    // Levels above 4 are held at 4; -1 means that none was stored.
    vipLv = std::min(PlayerPrefsSelfSelf::GetInt("VipLv", -1), 4);
    loginDay = PlayerPrefsSelfSelf::GetInt(".loginDay", 1);
    // UpdateLoginReward counts on without wrapping, so claiming on day 7 stores 8, and the next
    // start turns that into day 1.
    if (loginDay > 7) loginDay = 1;

    const std::string loginDate = PlayerPrefsSelfSelf::GetString(".loginDate", kFirstLogin);
    hasLoginReward = false;
    std::optional<engine::SystemTimePoint> last;
    if (loginDate != kFirstLogin) {
        last = DateUtil::Parse(loginDate);
        if (!last)
            GlobalInit::LogError(
                "LocalDB: the stored login date cannot be read; "
                "counting this as the first login");
    }
    // Without a readable date the reward is due and the count starts over, whatever day was
    // stored.
    if (!last) {
        hasLoginReward = true;
        loginDay = 1;
    } else {
        const CalendarDate then = DateUtil::Calendar(*last);
        const CalendarDate today = DateUtil::LocalToday();
        // Due when the last login lies on an earlier calendar day: day 366 of 2024 is before day 1
        // of 2025 by its year. A date later than today, as after setting the clock back, gives no
        // reward.
        hasLoginReward =
            then.year < today.year || (then.year == today.year && then.dayOfYear < today.dayOfYear);
    }

    // Must come before the test of isNewDay. It also stores today's date, so a second start on the
    // same day does not reset the counters again.
    CheckNewDay();
    if (isNewDay) {
        // The two per-day counters that start from nothing each day.
        PlayerPrefsSelfSelf::SetInt("DailyStartTk", 0);
        // Takes 999999 off and stops at 0: a stored 500 becomes 0, while 1000005 would leave 6.
        PlayerPrefsSelfSelf::SetInt(
            "GemCookTm", std::max(0, PlayerPrefsSelfSelf::GetInt("GemCookTm", 0) - 999999));
    }
    hasFreeAd = false;

    countryCode = PlayerPrefsSelfSelf::GetString("CotryCd", "NONE");
    LanguageCode = GetLocalLanguage();
    uniqueCloudUid = PlayerPrefsSelfSelf::GetString("UniqueCUid", "");
    subscribed = PlayerPrefsSelfSelf::GetInt("Subscribe", 0) > 0;

    // The time kept from an earlier run serves until a reply arrives. With 0, ServerNow falls back
    // to the device clock.
    const std::string storedTime = PlayerPrefsSelfSelf::GetString("EvtSevTim", "0");
    std::optional<int64_t> parsed = GlobalsCodecs::ParseLong(storedTime);
    if (!parsed) GlobalInit::LogError("LocalDB: the stored server time cannot be read; using 0");
    serverTime = parsed.value_or(0);
    // The first request goes out after five seconds; calls to RequestTimeServer until then are
    // dropped.
    RequestTimeServer(5);
    // Development: "debugTutorialStep" starts the player at least at that tutorial step (the
    // box slots' and later menus' steps without playing the kitchen's tutorial first). Applied
    // again once the start-up migrations ran (a first start's migration resets the step to 13).
    if (engine::Settings::GetInt("debugTutorialStep", -1) >= 0) {
        auto raise = [] {
            const int step = static_cast<int>(engine::Settings::GetInt("debugTutorialStep", -1));
            // The step is only raised, never lowered: with the setting at 15, step 13 becomes 15
            // and step 20 stays. It is written straight to the store, so no tutorial event is
            // tracked and OnTutorialStepChanged is not invoked.
            if (step >= 0 && GetTutorialStep() < step)
                PlayerPrefsSelfSelf::SetInt(PlayerPrefsSelfSelf::TutorialStepKey, step);
        };
        raise();
        DelayInvoke::delayDo(raise, 1.0f, true);
    }

    adRemoved = PlayerPrefsSelfSelf::GetInt("RemoveAd", 0) > 0;
    isFBUser = PlayerPrefsSelfSelf::GetInt("FbUser", 0) > 0;

    // The random default is stored at once, so the name stays the same from the first start.
    playerChangedName = PlayerPrefsSelfSelf::GetString("ChangeN", DefaultPlayerName());
    UpdatePlayerChangedName(playerChangedName);

    Save();
}

// Mission progress is collected in memory during play. It has to be copied into the store before
// the store is saved, or this save would miss it.
void LocalDB::Save() {
    SaveMissionProgressData();
    PlayerPrefsSelfSelf::Save();
}

// Empties the store but not the fields in memory. Cached mission progress also stays, and a Save
// before ResetProcessState would write it back.
void LocalDB::Clear() {
    PlayerPrefsSelfSelf::DeleteAll();
}

// Puts the static state back to its start values so that Init can run again in the same process.
// The store is not touched. The mission type table is emptied too, so SetTaskTypetoString has to
// run again.
void LocalDB::ResetProcessState() {
    hasInit = false;
    playerLastLevel = -1;  // a new game takes the first level-up steps again
    musicVolume = 1;
    soundVolume = 1;
    musicOn = true;
    soundOn = true;
    isNewDay = true;
    hasLoginReward = false;
    loginDay = 0;
    vipLv = -1;
    hasFreeAd = false;
    subscribed = false;
    adRemoved = false;
    isFBUser = false;
    countryCode.clear();
    LanguageCode.clear();
    uniqueCloudUid.clear();
    playerChangedName.clear();
    locallanguagedirty = true;
    locallanguagevalue.clear();
    serverTime = 0;
    appStartServerTime = 0;
    getAppStartServiceTime = false;
    signing = false;
    scheduledRequest = {};
    requestsInFlight = 0;
    retryRequestTimeTimes = 0;
    BattlePassData.clear();
    localGameData.clear();
    // Progress not yet written by Save is dropped here.
    TempMisspProgress.clear();
    tempMissionName.clear();
    curMissionallinfo.reset();
}

// A day is new only if it is later than the stored one, and then it becomes the stored one. With
// the clock set back the answer is false and the later date stays.
void LocalDB::CheckNewDay() {
    isNewDay = true;
    const auto [storedYear, storedDay] = ReadLastDay();
    const CalendarDate today = DateUtil::LocalToday();
    // The day of the year decides only within the same year: after "2024,366", day 1 of 2025 is
    // new.
    if (storedYear > today.year || (storedYear == today.year && storedDay >= today.dayOfYear))
        isNewDay = false;
    if (isNewDay)
        PlayerPrefsSelfSelf::SetString(
            "LastDay", std::to_string(today.year) + "," + std::to_string(today.dayOfYear));
}

int64_t LocalDB::GetCurTimeSeconds() {
    // Local now less local 1970-01-01. The wall clock knows one zone offset (today's), which
    // both sides share, so this is the Unix time of the device clock.
    return DateUtil::UnixSeconds(DateUtil::UtcNow());
}

// Adds the zone offset, so the result reads as local wall time and is no longer the true instant.
// With an offset of two hours, 0 becomes 02:00 on 1970-01-01. Do not use it for differences
// against UTC times.
engine::SystemTimePoint LocalDB::ConvertStringToDateTime(int64_t timeStamp) {
    return engine::SystemTimePoint(std::chrono::seconds(timeStamp)) + engine::Wall().UtcOffset();
}

namespace {

// A volume from outside kept within 0..1: out of range is clamped, a value that is not a number
// leaves the channel as it was (nullopt). Either is logged.
std::optional<float> SaneVolume(float vol, std::string_view channel) {
    // Tested first because comparisons with a NaN are false, so it would pass the range test below
    // as a good value.
    if (std::isnan(vol)) {
        GlobalInit::LogError("LocalDB: the " + std::string(channel) +
                             " volume is not a number; keeping the current one");
        return std::nullopt;
    }
    if (vol < 0 || vol > 1) {
        GlobalInit::LogError("LocalDB: the " + std::string(channel) + " volume " +
                             std::to_string(vol) + " is outside 0..1; clamped");
        return std::clamp(vol, 0.0f, 1.0f);
    }
    return vol;
}

}  // namespace

// Changes the fields only; SaveAudioSet stores them and tells the audio side.
void LocalDB::UpdateMusicVol(float vol) {
    const std::optional<float> v = SaneVolume(vol, "music");
    if (!v) return;
    musicVolume = *v;
    // The switch follows the volume: 0.04 is kept as the volume but turns music off, 0.05 turns it
    // on. An earlier choice of on or off is overwritten.
    musicOn = *v >= 0.05f;
}

void LocalDB::UpdateSoundVol(float vol) {
    const std::optional<float> v = SaneVolume(vol, "sound");
    if (!v) return;
    soundVolume = *v;
    // Same threshold as for music; a volume that was refused above leaves the switch alone too.
    soundOn = *v >= 0.05f;
}

// Writes volumes and switches together and then passes the two switches to the hooks. The volumes
// are not handed over, so a listener has to read them from the fields.
void LocalDB::SaveAudioSet() {
    PlayerPrefsSelfSelf::SetFloat("MusicVol", musicVolume);
    PlayerPrefsSelfSelf::SetFloat("SoundVol", soundVolume);
    PlayerPrefsSelfSelf::SetInt("MusicOn", BoolToInt(musicOn));
    PlayerPrefsSelfSelf::SetInt("SoundOn", BoolToInt(soundOn));
    if (ProfileServices::updateMusicState) ProfileServices::updateMusicState(musicOn);
    if (ProfileServices::updateSoundState) ProfileServices::updateSoundState(soundOn);
}

// Reads the store only after a change has marked the cache as stale. Code that writes
// "locallanguage" by another way must set the flag, or the old language stays in use. The
// reference leads to the cached text, which later updates overwrite.
const std::string& LocalDB::GetLocalLanguage() {
    if (locallanguagedirty) {
        locallanguagevalue = PlayerPrefsSelfSelf::GetString("locallanguage", "nolanguage");
        locallanguagedirty = false;
    }
    return locallanguagevalue;
}

void LocalDB::UpdateLocalLanguage(std::string_view language) {
    // The hook runs before the new language is stored, so a listener that asks GetLocalLanguage
    // still gets the old one. Choosing the current language again does not call it.
    if (GetLocalLanguage() != language && ProfileServices::languageChanged)
        ProfileServices::languageChanged();
    LanguageCode = language;
    PlayerPrefsSelfSelf::SetString("locallanguage", language);
    locallanguagedirty = true;
    // Refills the cache at once, so references handed out earlier show the new language as well.
    GetLocalLanguage();
}

void LocalDB::UpdatePlayerChangedName(std::string_view newName) {
    playerChangedName = newName;
    PlayerPrefsSelfSelf::SetString("ChangeN", newName);
}

void LocalDB::UpdateCountryCode(std::string_view cd) {
    countryCode = cd;
    PlayerPrefsSelfSelf::SetString("CotryCd", cd);
}

void LocalDB::UpdateUniqueCloudUid(std::string_view uid) {
    uniqueCloudUid = uid;
    PlayerPrefsSelfSelf::SetString("UniqueCUid", uid);
}

void LocalDB::UpdateDeviceCloudUid(std::string_view /*uid*/) {}

void LocalDB::UpdateSubscribeState(bool state) {
    subscribed = state;
    PlayerPrefsSelfSelf::SetInt("Subscribe", BoolToInt(state));
}

void LocalDB::UpdateAdRemovedState(bool state) {
    adRemoved = state;
    PlayerPrefsSelfSelf::SetInt("RemoveAd", BoolToInt(state));
}

// Hands the stored state to the ad side at start-up. It comes from the "removeadnow" key, which is
// separate from "RemoveAd" behind adRemoved.
void LocalDB::InitRemoveAD() {
    if (ProfileServices::enableRemoveAd) ProfileServices::enableRemoveAd(IsRemoveADed());
}

void LocalDB::SetRemoveAD(bool removeAd) {
    // Here 0 means removed and -1 not removed, the same as no key at all; IsRemoveADed tests for
    // -1.
    PlayerPrefsSelfSelf::SetInt("removeadnow", removeAd ? 0 : -1);
    if (ProfileServices::enableRemoveAd) ProfileServices::enableRemoveAd(removeAd);
}

bool LocalDB::IsRemoveADed() {
    return PlayerPrefsSelfSelf::GetInt("removeadnow", -1) != -1;
}

// The presence of the key is the flag, and its value does not matter. That is why the setter below
// can store 0.
bool LocalDB::IsFreeSubscribe() {
    return PlayerPrefsSelfSelf::HasKey("ISFREESUBSRIBE");
}

void LocalDB::SetFreeSubscribe() {
    PlayerPrefsSelfSelf::SetInt("ISFREESUBSRIBE", 0);
}

void LocalDB::UpdateFbUserState(bool fbUser) {
    isFBUser = fbUser;
    PlayerPrefsSelfSelf::SetInt("FbUser", BoolToInt(fbUser));
}

bool LocalDB::IsGetFirstFBloginReward() {
    return PlayerPrefsSelfSelf::HasKey("ISGETFIRSTFBLOGIN");
}

// Stores 0, yet the reward counts as taken from here on, because the reader asks only whether the
// key exists.
void LocalDB::SetGetFirstFBloginReward() {
    PlayerPrefsSelfSelf::SetInt("ISGETFIRSTFBLOGIN", 0);
}

void LocalDB::UpdateFreeAd(bool /*state*/) {
    hasFreeAd = false;
    PlayerPrefsSelfSelf::SetInt("AdFree", 0);
}

// Passing false means the reward was taken: the day moves on and now becomes the last login date.
// Passing true sets the flag and stores nothing.
void LocalDB::UpdateLoginReward(bool hasReward) {
    hasLoginReward = hasReward;
    if (hasReward) return;
    ++loginDay;
    PlayerPrefsSelfSelf::SetInt(".loginDay", loginDay);
    PlayerPrefsSelfSelf::SetString(".loginDate", DateUtil::Format(DateUtil::LocalNow()));
}

void LocalDB::TrackUmengFirstEvent(std::string_view eventId) {
    // The event id itself is the store key, so it must not equal the key of another value.
    if (PlayerPrefsSelfSelf::GetInt(eventId, -1) < 0) PlayerPrefsSelfSelf::SetInt(eventId, 1);
}

void LocalDB::UpdateNewVersionFirstStartTime() {
    PlayerPrefsSelfSelf::SetString("StFirstV1.0", std::to_string(GetCurTimeSeconds()));
}

// Gives -1 both when no time was stored and when the stored text is not a number.
int64_t LocalDB::GetNewVersionFirstStartTime() {
    return GlobalsCodecs::ParseLong(PlayerPrefsSelfSelf::GetString("StFirstV1.0", "-1"))
        .value_or(-1);
}

void LocalDB::UpdatePlayerRated(bool rated) {
    PlayerPrefsSelfSelf::SetInt("Rated", BoolToInt(rated));
}

bool LocalDB::GetPlayerRated() {
    return PlayerPrefsSelfSelf::GetInt("Rated", 0) > 0;
}

int LocalDB::GetUserBornYear() {
    return PlayerPrefsSelfSelf::GetInt("BornUser", -1);
}

void LocalDB::UpdateUserBornYear(int year) {
    PlayerPrefsSelfSelf::SetInt("BornUser", year);
}

bool LocalDB::IsAdult() {
    // The year difference less one is the age surely reached, whether or not this year's birthday
    // has passed. In 2024 a birth year of 2009 gives 14 and passes; 2010 gives 13 and does not.
    return (DateUtil::LocalToday().year - GetUserBornYear() - 1) > 13;
}

// =============================================================================================
// Server time, country and battle-pass requests
// =============================================================================================

int64_t LocalDB::serverTime = 0;
// The first server time of this process, valid once getAppStartServiceTime is true.
int64_t LocalDB::appStartServerTime = 0;
bool LocalDB::getAppStartServiceTime = false;
// True from the moment a request is scheduled until 1.4 seconds after it was sent;
// RequestTimeServer does nothing meanwhile.
bool LocalDB::signing = false;
// Counts failed replies. A good reply does not set it back, so the retries are shared by all
// requests of the process.
int LocalDB::retryRequestTimeTimes = 0;
std::string LocalDB::BattlePassData;
std::string LocalDB::localGameData;

namespace {

void SendServerTimeRequest() {
    // The wait is over, so the handle is cleared; otherwise RequestTimeServerNow could take this
    // request for one still waiting.
    scheduledRequest = {};
    if (ProfileServices::requestServerSecTime) {
        // Counted before the call, so that a reply delivered from within the call finds it
        // counted.
        ++requestsInFlight;
        ProfileServices::requestServerSecTime([](const std::string& reply) {
            // ResetProcessState may have set the count to 0 while the reply was on its way; the
            // test keeps it from going negative.
            if (requestsInFlight > 0) --requestsInFlight;
            LocalDB::OnServerTimeReply(reply);
        });
    }
    LocalDB::CheckCountryCode();
    // Requests stay single-flight for 1.4 seconds after sending, reply or not.
    DelayInvoke::delayDo([] { LocalDB::signing = false; }, 1.4f, false);
}

}  // namespace

// A call while another request is scheduled or just sent is dropped, not queued, and its delay is
// ignored. With Init's five seconds that lasts about 6.4 seconds.
void LocalDB::RequestTimeServer(float delayTime) {
    if (signing) return;
    signing = true;
    scheduledRequest = DelayInvoke::delayDo(SendServerTimeRequest, delayTime, false);
}

// Sends without a delay. An unanswered request makes it do nothing, and one still waiting is
// stopped and sent now, so that two do not go out. Otherwise it sends even within the 1.4 seconds
// that hold back RequestTimeServer.
void LocalDB::RequestTimeServerNow() {
    if (requestsInFlight > 0) return;
    if (scheduledRequest.IsRunning()) {
        DelayInvoke::stopCoroutine(scheduledRequest);
        SendServerTimeRequest();
        return;
    }
    signing = true;
    SendServerTimeRequest();
}

bool LocalDB::ServerTimeRequestInFlight() {
    return requestsInFlight > 0;
}

// Handles success and failure of a time request. An empty reply is a failure without a log entry,
// while text that is no number is logged. Listeners hear of every failure, even if a retry
// follows.
void LocalDB::OnServerTimeReply(const std::string& reply) {
    std::optional<int64_t> time;
    if (!reply.empty()) {
        time = GlobalsCodecs::ParseLong(reply);
        if (!time) GlobalInit::LogError("LocalDB: the server-time reply is not a number");
    }
    if (!time) {
        // The retry is sent two seconds after the failure: 1.5 of waiting and 0.5 of request
        // delay. The 1.5 outlasts the 1.4 seconds of the single-flight time; a shorter wait could
        // find signing still true, and the retry would be dropped.
        if (retryRequestTimeTimes < MaxRetryCount)
            DelayInvoke::delayDo([] { RequestTimeServer(0.5f); }, 1.5f, false);
        ++retryRequestTimeTimes;
        if (ProfileServices::serverTimeReplied) ProfileServices::serverTimeReplied(false);
        return;
    }
    // Comes before the hooks, so that they already see the new time.
    UpdateServerTime(*time);
    if (ProfileServices::weekStartSetRankTag) ProfileServices::weekStartSetRankTag();
    // Only the first good reply is kept as the start time. The process uptime is noted with it, so
    // the two belong to the same moment and must be set together.
    if (!getAppStartServiceTime) {
        getAppStartServiceTime = true;
        appStartServerTime = *time;
        GlobalInit::StartGetServiceTime =
            static_cast<int64_t>(engine::Time::realtimeSinceStartup());
    }
    if (ProfileServices::serverTimeReplied) ProfileServices::serverTimeReplied(true);
}

// Stores the server time with the device time of its arrival. ServerNow adds the device time
// passed since then, so writing one without the other would shift its result.
void LocalDB::UpdateServerTime(int64_t time) {
    serverTime = time;
    PlayerPrefsSelfSelf::SetString("EvtSevTim", std::to_string(time));
    PlayerPrefsSelfSelf::SetString(kServerTimeArrivedKey, std::to_string(GetCurTimeSeconds()));
}

// Carries the last server time forward by the device clock, also across restarts. If 1000 arrived
// at device time 900 and the device now shows 960, the result is 1060.
int64_t LocalDB::ServerNow() {
    const int64_t device = GetCurTimeSeconds();
    if (serverTime <= 0) return device;
    // A server time stored before the arrival key existed, or a damaged key, is not advanced.
    const std::optional<int64_t> arrived = GlobalsCodecs::ParseLong(
        PlayerPrefsSelfSelf::GetString(kServerTimeArrivedKey, std::to_string(device)));
    if (!arrived) return serverTime;
    // With the device clock set back the difference would be negative; it counts as 0, so the
    // result does not fall below the last server time.
    return serverTime + std::max<int64_t>(0, device - *arrived);
}

void LocalDB::CheckCountryCode() {
    // Scheduled with no delay, and the hook is tested when the routine runs. Replies that are
    // empty, not an object or without a text "countryCode" leave the current code as it is.
    DelayInvoke::delayDo(
        [] {
            if (!ProfileServices::requestCountryCode) return;
            ProfileServices::requestCountryCode([](const std::string& reply) {
                if (reply.empty()) return;
                std::optional<engine::Json> json = engine::ParseJson(reply, "country lookup");
                if (!json || !json->is_object()) return;
                auto it = json->find("countryCode");
                if (it != json->end() && it->is_string()) UpdateCountryCode(it->get<std::string>());
            });
        },
        0, false);
}

void LocalDB::RequestBattlePassData() {
    if (!ProfileServices::requestBattlePassData) return;
    ProfileServices::requestBattlePassData([](const std::string& reply) {
        // An empty reply keeps the data of an earlier one. The text is held in memory as it came,
        // neither parsed nor stored here.
        if (!reply.empty()) BattlePassData = reply;
    });
}

void LocalDB::UpdateWeekTimes(int weektimes) {
    PlayerPrefsSelfSelf::SetInt("weektimesbyservertime", weektimes);
}

int LocalDB::GetWeekTimes() {
    return PlayerPrefsSelfSelf::GetInt("weektimesbyservertime", 0);
}

// Asking changes the answer: the first call in a new week stores the week as seen and returns
// true, and further calls return false. With week 5 current and 4 seen, that call stores 5. Week 0
// means that none is known.
bool LocalDB::IsNewWeek() {
    const int w = GetWeekTimes();
    if (w == 0 || w == PlayerPrefsSelfSelf::GetInt("weektimeshighscore", 0)) return false;
    PlayerPrefsSelfSelf::SetInt("weektimeshighscore", w);
    return true;
}

void LocalDB::UpdateWeekHighScore(int weekhighscore) {
    PlayerPrefsSelfSelf::SetInt("weekhighscore", weekhighscore);
}

int LocalDB::GetWeekHighScore() {
    return PlayerPrefsSelfSelf::GetInt("weekhighscore", 0);
}

void LocalDB::SetLastNormalRank(int val) {
    PlayerPrefsSelfSelf::SetInt("lastnormalrank", val);
}

// Gives 1 for a better rank, 0 for a worse one and -1 for no change or no rank within 1 to 100.
// Smaller is better: after 10, rank 7 gives 1 and rank 12 gives 0. The last rank is not updated
// here; SetLastNormalRank does that.
int LocalDB::IsNormalRankUp() {
    std::optional<int> rank =
        ProfileServices::ownNormalRank ? ProfileServices::ownNormalRank() : std::nullopt;
    if (!rank || *rank < 1 || *rank > 100) return -1;
    const int last = PlayerPrefsSelfSelf::GetInt("lastnormalrank", 0);
    // A stored 0 means no earlier rank, and a first rank counts as a rise.
    if (last == 0 || *rank < last) return 1;
    return *rank == last ? -1 : 0;
}

void LocalDB::UpdateLocalGameData(std::string_view gameData) {
    localGameData = gameData;
    PlayerPrefsSelfSelf::SetString("LocalGmDt_", gameData);
}

std::string LocalDB::GetLocalGameData() {
    // Empty text stands for not loaded yet, so the store is read on first use, and again on each
    // call while it holds nothing.
    if (localGameData.empty()) localGameData = PlayerPrefsSelfSelf::GetString("LocalGmDt_", "");
    return localGameData;
}

// =============================================================================================
// Tutorial, missions and one-time flags
// =============================================================================================

std::map<std::string, int, std::less<>> LocalDB::TempMisspProgress;
std::map<MissionType, MissionDataPro> LocalDB::tempMissionName;
// Null until a mission gains progress or GetCurMissionData picks one.
std::unique_ptr<MissionallInfo> LocalDB::curMissionallinfo;

namespace {

struct TutorialEvent {
    int step;
    const char* name;
};

// Steps missing here send no event. The number inside a name is not the step: step 10 sends
// "TutorialStep_5_CookFood".
constexpr TutorialEvent kTutorialEvents[] = {
    {2, "TutorialStep_2_RunTutorialEnd"},
    {3, "TutorialStep_3_IntoDinner"},
    {4, "TutorialStep_4_OpenRecipe"},
    {10, "TutorialStep_5_CookFood"},
    {12, "TutorialStep_6_EatFood"},
    {13, "TutorialStep_7_CloseLevelTip"},
    {14, "TutorialStep_8_GetBox"},
    {15, "TutorialStep_9_IntoOpenBox"},
    {16, "TutorialStep_10_OpenBox"},
    {17, "TutorialStep_11_IntoCharacter"},
    {18, "TutorialStep_12_UpgradeCharacter"},
};

// The mission type's stored name, without a copy.
std::string_view MissTypeNameView(MissionType type) {
    auto it = LocalDB::tempMissionName.find(type);
    if (it != LocalDB::tempMissionName.end()) return it->second.name;
    GlobalInit::LogError("LocalDB: the mission types are not set up; using the member name");
    return engine::EnumName(type);
}

// Built in one reused buffer: task events come in every frame of a run, and looking up their
// progress must not reach the heap. The reference is valid until the next call.
const std::string& ProgressKey(MissionType mType, MissionContentType dlgType, int idx) {
    static std::string key = [] {
        std::string k;
        k.reserve(128);
        return k;
    }();
    key.clear();
    // Every list other than Achieve shares the "Task" prefix. The parts are prefix, type and
    // index, as in "AchieveActivePowerups0"; they are store keys, so changing the form would lose
    // saved progress.
    key += dlgType == MissionContentType::Achieve ? "Achieve" : "Task";
    key += MissTypeNameView(mType);
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, idx).ptr;
    key.append(digits, end);
    return key;
}

// Put together in a kept text: a mission completing in a run reads its claim flag.
const std::string& ClaimKey(MissionType mType, MissionContentType dlgType, int idx) {
    static thread_local std::string key;
    auto known = LocalDB::tempMissionName.find(mType);
    if (known != LocalDB::tempMissionName.end())
        key.assign(known->second.name);
    else
        key.assign(LocalDB::GetMissTypeName(mType));  // logs the missing set-up
    char number[16];
    const auto written = std::to_chars(number, number + sizeof number, idx);
    // Here the type comes before the list, as in "ActivePowerupsAchieve0". That keeps the claim
    // flag apart from the progress stored under "AchieveActivePowerups0".
    key.append(engine::EnumName(dlgType)).append(number, written.ptr);
    return key;
}

}  // namespace

int LocalDB::GetTutorialStep() {
    return PlayerPrefsSelfSelf::GetInt(PlayerPrefsSelfSelf::TutorialStepKey, 0);
}

void LocalDB::UpdateTutorialStep(int step) {
    if (step == 21) {
        // The day the player finished the tutorial, kept from the first time on.
        if (PlayerPrefsSelfSelf::GetString("NewTodayPlayer", "").empty()) {
            const CalendarDate today = DateUtil::LocalToday();
            // Year and day are joined without a comma, unlike "LastDay": day 45 of 2024 is stored
            // as "202445".
            PlayerPrefsSelfSelf::SetString(
                "NewTodayPlayer", std::to_string(today.year) + std::to_string(today.dayOfYear));
        }
    }
    // Tracked on every call, even if the step is the one already stored; the change event below is
    // held back in that case.
    TrackTutorialStep(step);
    const int from = GetTutorialStep();
    PlayerPrefsSelfSelf::SetInt(PlayerPrefsSelfSelf::TutorialStepKey, step);
    // Invoked after the step is stored, so a listener that calls GetTutorialStep gets the new one.
    if (from != step) OnTutorialStepChanged.Invoke(from, step);
}

void LocalDB::TrackTutorialStep(int step) {
    for (const TutorialEvent& e : kTutorialEvents) {
        if (e.step != step) continue;
        if (ProfileServices::trackEvent) ProfileServices::trackEvent(e.name, "");
        if (ProfileServices::cloudStatistics) ProfileServices::cloudStatistics(e.name);
        return;
    }
}

// Builds the table of mission types anew: each member first gets its name and no list, then the
// two task tables mark the types they use. It must run after those hooks are set, since an unset
// one marks nothing.
void LocalDB::SetTaskTypetoString() {
    tempMissionName.clear();
    for (const auto& e : engine::EnumValues<MissionType>())
        tempMissionName[e.value] =
            MissionDataPro{std::string(e.name), e.value, MissionContentType::None};
    auto mark = [](const std::function<std::vector<ProfileServices::MissionEntry>()>& table,
                   MissionContentType list) {
        if (!table) return;
        for (const auto& entry : table())
            tempMissionName[entry.type].missonContentype = list;
    };
    mark(ProfileServices::dailyTaskTable, MissionContentType::Task);
    // Marked last, so a type found in both tables ends up as Achieve.
    mark(ProfileServices::achievementTable, MissionContentType::Achieve);
}

std::string LocalDB::GetMissTypeName(MissionType type) {
    auto it = tempMissionName.find(type);
    if (it != tempMissionName.end()) return it->second.name;
    GlobalInit::LogError("LocalDB: the mission types are not set up; using the member name");
    // The table holds the member name as well, so keys built from this fallback match the usual
    // ones.
    return std::string(engine::EnumName(type));
}

bool LocalDB::IshavethistaskNow(MissionType type, MissionContentType now) {
    auto it = tempMissionName.find(type);
    // Before the types are set up the answer is false, without a log entry.
    return it != tempMissionName.end() && it->second.missonContentype == now;
}

// The first request for a key reads the store, later ones the cache. A value written to the store
// directly after that is not seen, and the next save replaces it.
int LocalDB::GetMissionProgress(MissionType mType, MissionContentType dlgType, int idx) {
    const std::string& key = ProgressKey(mType, dlgType, idx);
    auto it = TempMisspProgress.find(key);
    if (it == TempMisspProgress.end())
        it = TempMisspProgress.emplace(key, PlayerPrefsSelfSelf::GetInt(key, 0)).first;
    return it->second;
}

void LocalDB::UpdateMissionProgress(MissionType mType, MissionContentType dlgType, int idx,
                                    int addNum) {
    // Added in 64 bits and then clamped, so a large gain stops at INT_MAX and does not wrap.
    // Taking 10 from a progress of 5 gives 0.
    const int64_t sum = static_cast<int64_t>(GetMissionProgress(mType, dlgType, idx)) + addNum;
    // GetMissionProgress has just cached the key, so this finds it without inserting.
    TempMisspProgress.find(ProgressKey(mType, dlgType, idx))->second =
        static_cast<int>(std::clamp<int64_t>(sum, 0, INT_MAX));
    // A real gain makes this the current mission; a zero or negative change does not. The record
    // is allocated once and then reused.
    if (addNum > 0) {
        if (!curMissionallinfo) curMissionallinfo = std::make_unique<MissionallInfo>();
        *curMissionallinfo = MissionallInfo{mType, dlgType, idx};
    }
}

// Writes every cached key, including ones that were only read, and keeps the cache. It does not
// save the store itself; Save does that next.
void LocalDB::SaveMissionProgressData() {
    for (const auto& [key, value] : TempMisspProgress)
        PlayerPrefsSelfSelf::SetInt(key, std::max(0, value));
}

// Returns the mission that last gained progress or, if there is none, the first unfinished one.
// The pick is kept until UpdateMissionProgress replaces it, even once that mission is complete.
MissionallInfo LocalDB::GetCurMissionData() {
    if (curMissionallinfo) return *curMissionallinfo;
    // The fallback is set first: it stays if the tables are unset or everything in them is
    // complete.
    curMissionallinfo = std::make_unique<MissionallInfo>(
        MissionallInfo{MissionType::ActivePowerups, MissionContentType::Achieve, 0});
    auto findOpen = [](const std::function<std::vector<ProfileServices::MissionEntry>()>& table,
                       MissionContentType list) {
        if (!table) return false;
        const auto entries = table();
        for (size_t i = 0; i < entries.size(); ++i) {
            // The position in the table is part of the progress key, so reordering a table would
            // connect its entries with other stored progress.
            const int idx = static_cast<int>(i);
            if (GetMissionProgress(entries[i].type, list, idx) < entries[i].completeCount) {
                *curMissionallinfo = MissionallInfo{entries[i].type, list, idx};
                return true;
            }
        }
        return false;
    };
    // Daily tasks come first; achievements are searched only when no daily task is open.
    if (!findOpen(ProfileServices::dailyTaskTable, MissionContentType::Task))
        findOpen(ProfileServices::achievementTable, MissionContentType::Achieve);
    return *curMissionallinfo;
}

bool LocalDB::IsMissionRewardGetted(MissionType mType, MissionContentType dlgType, int idx) {
    return PlayerPrefsSelfSelf::GetInt(ClaimKey(mType, dlgType, idx), 0) > 0;
}

void LocalDB::UpdateMissionRewardGetted(MissionType mType, MissionContentType dlgType, int idx,
                                        bool state) {
    PlayerPrefsSelfSelf::SetInt(ClaimKey(mType, dlgType, idx), BoolToInt(state));
    // Announced after the flag is stored, and only for a claim in a real list; taking a claim back
    // is silent.
    if (state && dlgType != MissionContentType::None && ProfileServices::missionRewardClaimed)
        ProfileServices::missionRewardClaimed(dlgType, idx);
}

std::string LocalDB::GetDayTaskIdx() {
    return PlayerPrefsSelfSelf::GetString("DayTskIdx", "");
}

void LocalDB::SetDayTaskIdx(std::string_view taskData) {
    PlayerPrefsSelfSelf::SetString("DayTskIdx", taskData);
}

bool LocalDB::IsRemindGameoverVideo() {
    // True until UpdateRemindGameoverVideo stores 1, so a new player gets the reminder.
    return PlayerPrefsSelfSelf::GetInt("showremindwathcvideo", 0) == 0;
}

void LocalDB::UpdateRemindGameoverVideo() {
    PlayerPrefsSelfSelf::SetInt("showremindwathcvideo", 1);
}

bool LocalDB::IsfirstGuideSlingRun() {
    // Here the missing key means yes: it is the first time until SetfirstGuideSlingRun creates the
    // key, whatever its value.
    return !PlayerPrefsSelfSelf::HasKey("Isfirstguideslingrun");
}

void LocalDB::SetfirstGuideSlingRun() {
    PlayerPrefsSelfSelf::SetInt("Isfirstguideslingrun", 0);
}

bool LocalDB::IsFirstInBoss() {
    return PlayerPrefsSelfSelf::HasKey("FirstEnterSpace");
}

void LocalDB::SetRunTimeTotal() {
    const int runs = PlayerPrefsSelfSelf::HasKey("totalruntimes")
                         ? PlayerPrefsSelfSelf::GetInt("totalruntimes", 0) + 1
                         : 1;
    PlayerPrefsSelfSelf::SetInt("totalruntimes", runs);
}

bool LocalDB::IsCaninBossbyRunTimes() {
    // True from the fourth counted run on; a total of 3 is not enough.
    return PlayerPrefsSelfSelf::GetInt("totalruntimes", 0) > 3;
}
