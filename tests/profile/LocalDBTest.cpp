// The local store's start-up load, day check, settings and identity; server time, country and
// battle-pass requests; tutorial, missions and one-time flags.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "engine/World.h"

namespace {

using namespace profiletest;
using Self::PlayerPrefsSelfSelf;

// The tests drive the static LocalDB the way a running game does: stored keys are planted,
// LocalDB::Init or a setter runs, and both the static fields and the stored keys are compared
// afterwards. Two kinds of time are moved separately: the test clock gives calendar dates and
// device time, while stepping the engine world lets delayed requests come due. A new start is
// imitated by Restart followed by Init, which reads back what the store kept. Calls to the outside
// go through the ProfileServices hooks, which a test replaces with lambdas that count calls or
// keep the listener, so that it can deliver replies by hand.
class LocalDBTest : public ProfileTest {
protected:
    // Lets engine time pass without touching the test clock. The step is 0.1 s by default, so
    // Frames(4) is 0.4 s and a request delayed by 0.5 s is still waiting. Many small steps are
    // used rather than one long one, so that a test can look at the state just before and just
    // after a delay ends.
    void Frames(int n, double seconds = 0.1) {
        for (int i = 0; i < n; ++i)
            world.Step(seconds);
    }
    // Today on the test clock, local time (the clock's zone offset is 0).
    static std::string TodayStamp() {
        // The text has the same form as the stored "LastDay": year, comma, day of the year,
        // without padding. 15 June 2026 is day 166 (31 + 28 + 31 + 30 + 31 + 15), which gives
        // "2026,166".
        const CalendarDate d = DateUtil::LocalToday();
        return std::to_string(d.year) + "," + std::to_string(d.dayOfYear);
    }

    engine::World world;
};

// ---- start-up load and day check ----

TEST_F(LocalDBTest, FirstStart) {
    // The store is empty here, so the expectations that follow are the defaults: -1, "NONE" and
    // "nolanguage" mean that nothing is known yet. A player without a login date counts as not yet
    // rewarded, and a missing "LastDay" counts as a new day.
    LocalDB::Init();
    EXPECT_TRUE(LocalDB::hasInit);
    EXPECT_FLOAT_EQ(LocalDB::musicVolume, 1);
    EXPECT_FLOAT_EQ(LocalDB::soundVolume, 1);
    EXPECT_TRUE(LocalDB::musicOn);
    EXPECT_TRUE(LocalDB::soundOn);
    EXPECT_EQ(LocalDB::vipLv, -1);
    EXPECT_EQ(LocalDB::countryCode, "NONE");
    EXPECT_EQ(LocalDB::LanguageCode, "nolanguage");
    EXPECT_FALSE(LocalDB::subscribed);
    EXPECT_FALSE(LocalDB::adRemoved);
    EXPECT_FALSE(LocalDB::isFBUser);
    EXPECT_FALSE(LocalDB::hasFreeAd);
    EXPECT_TRUE(LocalDB::hasLoginReward);
    EXPECT_EQ(LocalDB::loginDay, 1);
    EXPECT_EQ(LocalDB::serverTime, 0);
    EXPECT_TRUE(LocalDB::isNewDay);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("LastDay"), TodayStamp());
    // The literal repeats the check without DateUtil. The line above builds its expected value
    // with the same date code, so an error in that code could pass there but not here.
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("LastDay"), "2026,166");
    // "玩家" and digits, stored at once.
    const std::string prefix = "玩家";
    // The name must be longer than the prefix, or the digit loop below would have nothing to check
    // and would pass on a bare prefix. size() counts UTF-8 bytes, not characters, which is why the
    // prefix is cut off by its own size.
    ASSERT_GT(LocalDB::playerChangedName.size(), prefix.size());
    EXPECT_EQ(LocalDB::playerChangedName.substr(0, prefix.size()), prefix);
    for (char c : LocalDB::playerChangedName.substr(prefix.size()))
        EXPECT_TRUE(c >= '0' && c <= '9') << LocalDB::playerChangedName;
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("ChangeN"), LocalDB::playerChangedName);
    EXPECT_TRUE(LocalDB::signing);  // the server-time request is scheduled
}

// hasInit guards the load. A second Init must not read the store again, or it would overwrite the
// 0.3 that is so far held in memory alone.
TEST_F(LocalDBTest, SecondCallReturnsAtOnce) {
    LocalDB::Init();
    LocalDB::musicVolume = 0.3f;
    LocalDB::Init();
    EXPECT_FLOAT_EQ(LocalDB::musicVolume, 0.3f);
}

// Walks one store through four dates. The clock starts on 15 June at 10:00; ten hours later it is
// 20:00 on the same day, another ten make it 06:00 on the 16th (day 167), and going back 72 hours
// gives the 13th (day 164).
TEST_F(LocalDBTest, SameDayNewDayAndClockSetBack) {
    LocalDB::Init();
    const std::string name = LocalDB::playerChangedName;
    // These two keys stand for the values that count per day. They get nonzero numbers so that a
    // reset to 0 can be told from values left alone.
    PlayerPrefsSelfSelf::SetInt("DailyStartTk", 1);
    PlayerPrefsSelfSelf::SetInt("GemCookTm", 4);
    LocalDB::Save();

    // Later the same day: not a new day, per-day values untouched, the same name.
    clock.Advance(std::chrono::hours(10));
    Restart();
    LocalDB::Init();
    EXPECT_FALSE(LocalDB::isNewDay);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("DailyStartTk", -1), 1);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("GemCookTm", -1), 4);
    EXPECT_EQ(LocalDB::playerChangedName, name);

    // The next morning: a new day, the per-day values start from nothing.
    clock.Advance(std::chrono::hours(10));
    Restart();
    LocalDB::Init();
    EXPECT_TRUE(LocalDB::isNewDay);
    // The fallback is -1, so a result of 0 proves that the day check wrote a zero; a key that was
    // merely removed would give -1.
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("DailyStartTk", -1), 0);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("GemCookTm", -1), 0);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("LastDay"), "2026,167");

    // The clock set back three days: never a new day, and "LastDay" is left alone.
    clock.Advance(-std::chrono::hours(72));
    Restart();
    LocalDB::Init();
    // Day 164 is earlier than the stored 167. If any difference counted as a new day, moving the
    // clock back and forth would reset the per-day values again and again. Keeping "LastDay" at
    // 167 means that the days already counted do not count again.
    EXPECT_FALSE(LocalDB::isNewDay);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("LastDay"), "2026,167");

    // A new year after day 300 of the old one is a new day.
    PlayerPrefsSelfSelf::SetString("LastDay", "2025,300");
    // The clock still shows day 164 of 2026. By day number alone 164 is less than 300 and would
    // look like a clock set back, so the year has to be compared first.
    LocalDB::CheckNewDay();
    EXPECT_TRUE(LocalDB::isNewDay);
}

// Everything is planted before Init, since Init is what copies the store into the static fields.
// The values differ from the first-start defaults, so a field that was not read would show up.
TEST_F(LocalDBTest, StoredValuesAreReadAndClamped) {
    PlayerPrefsSelfSelf::SetFloat("MusicVol", 0.25f);
    PlayerPrefsSelfSelf::SetInt("SoundOn", 0);
    PlayerPrefsSelfSelf::SetInt("VipLv", 9);
    // Two stored numbers lie outside their range. VipLv 9 is brought down to 4, but a login day of
    // 8 does not stop at an upper limit: it comes back as day 1.
    PlayerPrefsSelfSelf::SetInt(".loginDay", 8);
    PlayerPrefsSelfSelf::SetString(".loginDate", "06/15/2026 08:00:00");
    PlayerPrefsSelfSelf::SetString("CotryCd", "DE");
    PlayerPrefsSelfSelf::SetString("locallanguage", "German");
    PlayerPrefsSelfSelf::SetInt("Subscribe", 1);
    PlayerPrefsSelfSelf::SetInt("RemoveAd", 1);
    PlayerPrefsSelfSelf::SetInt("FbUser", 1);
    PlayerPrefsSelfSelf::SetString("EvtSevTim", "1781500000");
    // A stored name is kept as it is. The generated name with digits is for a store that has none.
    PlayerPrefsSelfSelf::SetString("ChangeN", "Runner");
    LocalDB::Init();
    EXPECT_FLOAT_EQ(LocalDB::musicVolume, 0.25f);
    EXPECT_FALSE(LocalDB::soundOn);
    EXPECT_EQ(LocalDB::vipLv, 4);
    EXPECT_EQ(LocalDB::loginDay, 1);
    EXPECT_FALSE(LocalDB::hasLoginReward);  // logged in earlier today
    EXPECT_EQ(LocalDB::countryCode, "DE");
    EXPECT_EQ(LocalDB::LanguageCode, "German");
    EXPECT_TRUE(LocalDB::subscribed);
    EXPECT_TRUE(LocalDB::adRemoved);
    EXPECT_TRUE(LocalDB::isFBUser);
    EXPECT_EQ(LocalDB::serverTime, 1781500000);
    EXPECT_EQ(LocalDB::playerChangedName, "Runner");
}

// Unreadable text must not stop the load: hasInit still becomes true and each value ends as it
// would with no stored text. The login reward is due, the day is new and the server time is 0. The
// bad "LastDay" is also replaced by today's stamp, so the next day check has a readable date to
// compare with.
TEST_F(LocalDBTest, DamagedStoredValuesFallBackWithALogLine) {
    PlayerPrefsSelfSelf::SetString(".loginDate", "le quinze juin");
    PlayerPrefsSelfSelf::SetString("LastDay", "yesterday");
    PlayerPrefsSelfSelf::SetString("EvtSevTim", "12:00");
    LocalDB::Init();
    EXPECT_TRUE(LocalDB::hasInit);
    EXPECT_TRUE(LocalDB::hasLoginReward);
    EXPECT_TRUE(LocalDB::isNewDay);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("LastDay"), TodayStamp());
    EXPECT_EQ(LocalDB::serverTime, 0);
    EXPECT_TRUE(log.Contains("login date cannot be read"));
    EXPECT_TRUE(log.Contains("LastDay cannot be read"));
    EXPECT_TRUE(log.Contains("server time cannot be read"));
}

TEST_F(LocalDBTest, LoginDateOfAnEarlierDayGivesTheReward) {
    // A day-first date with dots is accepted as well as the month-first form. It is day 361 of
    // 2025 while today is day 166 of 2026, so comparing the day numbers without the year would
    // wrongly put it in the future.
    PlayerPrefsSelfSelf::SetString(".loginDate", "27.12.2025 23:00:00");
    LocalDB::Init();
    EXPECT_TRUE(LocalDB::hasLoginReward);
}

// ---- settings and identity ----

TEST_F(LocalDBTest, VolumesSwitchAtFivePercentAndAreStoredTogether) {
    // The flags start as true, so the false expected for sound can come from nowhere but the hook.
    bool music = true, sound = true;
    ProfileServices::updateMusicState = [&](bool on) { music = on; };
    ProfileServices::updateSoundState = [&](bool on) { sound = on; };
    // The switch sits at 0.05 and includes it: 0.04 turns the music off and 0.05 turns it on
    // again. The on/off flag follows from the volume, so callers do not set it separately.
    LocalDB::UpdateMusicVol(0.04f);
    EXPECT_FALSE(LocalDB::musicOn);
    LocalDB::UpdateMusicVol(0.05f);
    EXPECT_TRUE(LocalDB::musicOn);
    LocalDB::UpdateSoundVol(0.0f);
    // SaveAudioSet stores both volumes and both flags together. The -1 fallbacks below would
    // expose a key that was not written.
    LocalDB::SaveAudioSet();
    EXPECT_TRUE(music);
    EXPECT_FALSE(sound);
    EXPECT_FLOAT_EQ(PlayerPrefsSelfSelf::GetFloat("MusicVol", -1), 0.05f);
    EXPECT_FLOAT_EQ(PlayerPrefsSelfSelf::GetFloat("SoundVol", -1), 0.0f);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("MusicOn", -1), 1);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("SoundOn", -1), 0);
}

// Runs each case against both channels and checks that the other one stays at 0.5. That would
// catch an update that writes the wrong field.
TEST_F(LocalDBTest, VolumesOutsideTheRangeAreClampedAndNotANumberChangesNothing) {
    struct Case {
        const char* name;
        float vol;
        float volume;  // afterwards, from 0.5
        bool on;
        const char* logged;  // empty: nothing logged
    };
    // NaN compares false with everything, so a plain range check would let it through. It has to
    // be caught on its own and leaves the volume and the flag as they were, whereas infinity can
    // be ordered and ends at 1 like 7.0 does.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"in range", 0.3f, 0.3f, true, ""},
        {"above 1", 7.0f, 1.0f, true, "outside 0..1"},
        {"below 0", -2.0f, 0.0f, false, "outside 0..1"},
        {"not a number", nan, 0.5f, true, "not a number"},
        {"infinite", std::numeric_limits<float>::infinity(), 1.0f, true, "outside 0..1"},
    };
    for (const Case& c : cases) {
        for (bool music : {true, false}) {
            // Both channels go back to 0.5 before each case, since the expected results are stated
            // from there. The log is cleared after these two calls, so that a line found later
            // belongs to the call under test.
            LocalDB::UpdateMusicVol(0.5f);
            LocalDB::UpdateSoundVol(0.5f);
            log.Clear();
            (music ? LocalDB::UpdateMusicVol : LocalDB::UpdateSoundVol)(c.vol);
            const float volume = music ? LocalDB::musicVolume : LocalDB::soundVolume;
            EXPECT_FLOAT_EQ(volume, c.volume) << c.name << music;
            EXPECT_EQ(music ? LocalDB::musicOn : LocalDB::soundOn, c.on) << c.name << music;
            EXPECT_FLOAT_EQ(music ? LocalDB::soundVolume : LocalDB::musicVolume, 0.5f)
                << c.name << ": the other channel";
            // The first character decides: an empty text begins with the terminating zero, and
            // then the log must have stayed empty.
            if (*c.logged != 0) {
                EXPECT_TRUE(log.Contains(c.logged)) << c.name;
            } else {
                EXPECT_TRUE(log.lines.empty()) << c.name;
            }
        }
    }
}

// The second call with "English" must not notify again, because the value is already current. The
// count therefore stays at 1 while the field and the store keep the language.
TEST_F(LocalDBTest, LanguageChangeNotifiesOnlyWhenItDiffers) {
    int notices = 0;
    ProfileServices::languageChanged = [&] { ++notices; };
    LocalDB::UpdateLocalLanguage("English");
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(LocalDB::GetLocalLanguage(), "English");
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("locallanguage"), "English");
    LocalDB::UpdateLocalLanguage("English");
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(LocalDB::LanguageCode, "English");
}

// No Save call follows these setters, so the store has to hold each value as soon as its setter
// returns.
TEST_F(LocalDBTest, IdentityAndStateSettersStoreAtOnce) {
    LocalDB::UpdatePlayerChangedName("Tabbo fan");
    LocalDB::UpdateCountryCode("FR");
    LocalDB::UpdateUniqueCloudUid("uid-9");
    LocalDB::UpdateSubscribeState(true);
    LocalDB::UpdateAdRemovedState(true);
    LocalDB::UpdateFbUserState(true);
    LocalDB::UpdatePlayerRated(true);
    LocalDB::UpdateUserBornYear(1990);
    LocalDB::UpdateFreeAd(true);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("ChangeN"), "Tabbo fan");
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("CotryCd"), "FR");
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("UniqueCUid"), "uid-9");
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("Subscribe", 0), 1);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("RemoveAd", 0), 1);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("FbUser", 0), 1);
    EXPECT_TRUE(LocalDB::GetPlayerRated());
    EXPECT_EQ(LocalDB::GetUserBornYear(), 1990);
    // The argument works the other way round: UpdateFreeAd(true) ends the free ad, leaving
    // hasFreeAd false and 0 in the store.
    EXPECT_FALSE(LocalDB::hasFreeAd);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("AdFree", -1), 0);
    // Somebody born in 1990 is old enough to be asked for a rating, so the false here is due to
    // the rating already given. The true case, with no rating, is in the test of IsAdult.
    EXPECT_FALSE(LocalDB::CanShowRate());
}

TEST_F(LocalDBTest, RemoveAdsAndOneTimeFlags) {
    std::vector<bool> told;
    // Keeps the order of the notices: false from the first InitRemoveAD, true from SetRemoveAD,
    // and true from the second InitRemoveAD, which reads the stored flag.
    ProfileServices::enableRemoveAd = [&](bool removed) { told.push_back(removed); };
    LocalDB::InitRemoveAD();
    EXPECT_FALSE(LocalDB::IsRemoveADed());
    LocalDB::SetRemoveAD(true);
    EXPECT_TRUE(LocalDB::IsRemoveADed());
    // The stored flag is inverted: 0 means that ads are removed. The fallback of 5 is neither flag
    // value, so reading 0 proves that the key exists. Treating 0 as "not set" would turn such
    // flags around.
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("removeadnow", 5), 0);
    LocalDB::InitRemoveAD();
    EXPECT_EQ(told, (std::vector<bool>{false, true, true}));

    EXPECT_FALSE(LocalDB::IsFreeSubscribe());
    LocalDB::SetFreeSubscribe();
    EXPECT_TRUE(LocalDB::IsFreeSubscribe());
    EXPECT_FALSE(LocalDB::IsGetFirstFBloginReward());
    LocalDB::SetGetFirstFBloginReward();
    EXPECT_TRUE(LocalDB::IsGetFirstFBloginReward());
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("ISGETFIRSTFBLOGIN", 5), 0);  // flags hold 0

    LocalDB::TrackUmengFirstEvent("first_start");
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("first_start", -1), 1);
    // -1 stands for a start time that has not been recorded. After the update it is the device
    // time in seconds, the same as GetCurTimeSeconds gives while the test clock stands still.
    EXPECT_EQ(LocalDB::GetNewVersionFirstStartTime(), -1);
    LocalDB::UpdateNewVersionFirstStartTime();
    EXPECT_EQ(LocalDB::GetNewVersionFirstStartTime(), kStartSeconds);
    EXPECT_EQ(LocalDB::GetCurTimeSeconds(), kStartSeconds);
}

TEST_F(LocalDBTest, AdultAfterThirteenFullYears) {
    EXPECT_TRUE(LocalDB::IsAdult());  // no year entered
    // Years alone are compared, as no month or day is stored. With 2026 on the clock, a birth year
    // of 2012 (difference 14) is refused and 2011 (difference 15) is accepted. An unknown year
    // counts as adult.
    LocalDB::UpdateUserBornYear(2026 - 14);
    EXPECT_FALSE(LocalDB::IsAdult());
    LocalDB::UpdateUserBornYear(2026 - 15);
    EXPECT_TRUE(LocalDB::IsAdult());
    EXPECT_TRUE(LocalDB::CanShowRate());
}

// UpdateLoginReward(false) means that the reward has been taken: the stored day moves from 1 to 2
// and the time is stamped month first, in the form that Init reads back to decide whether today's
// reward is due.
TEST_F(LocalDBTest, LoginRewardCountsTheDay) {
    LocalDB::Init();
    LocalDB::UpdateLoginReward(false);
    EXPECT_FALSE(LocalDB::hasLoginReward);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt(".loginDay", 0), 2);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString(".loginDate"), "06/15/2026 10:00:00");
}

// ---- server time ----

class ServerTimeTest : public LocalDBTest {
protected:
    // The hooks keep the listeners instead of answering, so a test decides when a reply comes,
    // what it says and how often. They capture this, so they can be used only while the fixture
    // lives. The base part, with its own set-up, is already constructed when they are put in
    // place.
    ServerTimeTest() {
        ProfileServices::requestServerSecTime = [this](ProfileServices::TextListener l) {
            ++requests;
            listeners.push_back(std::move(l));
        };
        ProfileServices::requestCountryCode = [this](ProfileServices::TextListener l) {
            ++countryLookups;
            countryListeners.push_back(std::move(l));
        };
        ProfileServices::weekStartSetRankTag = [this] { ++weekUpdates; };
    }
    int requests = 0;
    int countryLookups = 0;
    int weekUpdates = 0;
    std::vector<ProfileServices::TextListener> listeners;
    std::vector<ProfileServices::TextListener> countryListeners;
};

TEST_F(ServerTimeTest, RequestsAreSingleFlightForOnePointFourSecondsAfterSending) {
    // The second request falls into the first one's waiting time and is dropped; one send at 0.5 s
    // is all that may follow.
    LocalDB::RequestTimeServer(0.5f);
    LocalDB::RequestTimeServer(0.5f);
    Frames(4);  // 0.4 s: not yet sent
    EXPECT_EQ(requests, 0);
    Frames(2);  // sent at 0.5 s
    EXPECT_EQ(requests, 1);
    // 0.6 s have passed, so this request arrives 0.1 s after the send and is dropped, not queued.
    // After the next ten frames the window is still open at 1.1 s, and five more bring it to 1.6
    // s, beyond the 1.4 s limit. No reply was delivered, so time alone clears the signing flag.
    LocalDB::RequestTimeServer(0);
    Frames(10);  // 1.1 s after sending: still in flight, reply or not
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(LocalDB::signing);
    Frames(5);
    EXPECT_FALSE(LocalDB::signing);
    LocalDB::RequestTimeServer(0);
    EXPECT_EQ(requests, 2);        // a zero delay sends at once
    EXPECT_EQ(countryLookups, 2);  // each request also looks up the country
}

TEST_F(ServerTimeTest, NumericRepliesSetTheServerTimeTheFirstAlsoTheStartTime) {
    LocalDB::RequestTimeServer(0);
    ASSERT_EQ(listeners.size(), 1u);
    // The reply comes 3 s after the start, and StartGetServiceTime has to note that moment. Later
    // server time is the start time plus the engine seconds passed since then, so noting the
    // sending time instead would make the clock run 3 s ahead.
    Frames(30);  // 3 s of real time before the reply
    listeners[0]("1781517600");
    EXPECT_EQ(LocalDB::serverTime, 1781517600);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("EvtSevTim"), "1781517600");
    EXPECT_TRUE(LocalDB::getAppStartServiceTime);
    EXPECT_EQ(LocalDB::appStartServerTime, 1781517600);
    EXPECT_EQ(GlobalInit::StartGetServiceTime, 3);
    EXPECT_EQ(weekUpdates, 1);

    // The server clock runs on from there in whole seconds, less the board's 7 hours.
    Frames(25);
    // At 5.5 s the whole-second clock reads 5, and 5 - 3 gives the 2 added here. 25200 is 7 *
    // 3600.
    EXPECT_EQ(DateUtil::UnixSeconds(PlayerInfo::AppStartToNowServiceTime()),
              1781517600 - 25200 + 2);

    // A later reply replaces serverTime and its stored text but not appStartServerTime, which
    // stays paired with the 3 s noted above. The weekly rank update runs for both replies.
    listeners[0]("1781519999");
    EXPECT_EQ(LocalDB::serverTime, 1781519999);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("EvtSevTim"), "1781519999");
    EXPECT_EQ(LocalDB::appStartServerTime, 1781517600);
    EXPECT_EQ(weekUpdates, 2);
}

TEST_F(ServerTimeTest, EmptyOrNonNumericRepliesAreFailuresAndAreNotRetried) {
    // Plants a known good time first, so the checks can show that a bad reply leaves both the
    // field and the store alone.
    LocalDB::UpdateServerTime(1700000000);
    LocalDB::RequestTimeServer(0);
    listeners[0]("");
    listeners[0]("<html>busy</html>");
    // 23 digits do not fit into 64 bits. All of them are digits, so a check of the characters
    // alone would not be enough; the conversion itself has to report the overflow.
    listeners[0]("17000000000000000000000");  // beyond 64 bits
    EXPECT_EQ(LocalDB::retryRequestTimeTimes, 3);
    EXPECT_EQ(LocalDB::serverTime, 1700000000);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("EvtSevTim"), "1700000000");
    EXPECT_FALSE(LocalDB::getAppStartServiceTime);
    EXPECT_EQ(weekUpdates, 0);
    EXPECT_TRUE(log.Contains("server-time reply is not a number"));
    // 4 s is well past the 1.4 s window, so a retry held back by it would have been sent by now.
    // The counter records failures; it does not start a new request.
    Frames(40);
    EXPECT_EQ(requests, 1);  // no retry
}

TEST_F(ServerTimeTest, TheServersTimeNowRunsOnWithTheDeviceClockSinceItCame) {
    const int64_t device = LocalDB::GetCurTimeSeconds();
    // No server time yet: the device's own clock.
    EXPECT_EQ(LocalDB::ServerNow(), device);
    LocalDB::RequestTimeServer(0);
    listeners[0]("1781517600");
    EXPECT_EQ(LocalDB::ServerNow(), 1781517600);
    struct Step {
        int64_t deviceSeconds;  // the device clock moved by this much since the last step
        int64_t expected;       // seconds past the server time received
    };
    // Forward it counts; a clock set back before the time came advances it by nothing.
    for (const Step& s : {Step{300, 300}, Step{86400, 86700}, Step{-90000, 0}}) {
        // The steps add up: 300, then 86700, then 86700 - 90000 = -3300. The last is before the
        // arrival of the server time, so it is taken as 0 and the result never falls below the
        // time the server gave.
        clock.Advance(std::chrono::seconds(s.deviceSeconds));
        EXPECT_EQ(LocalDB::ServerNow(), 1781517600 + s.expected) << s.deviceSeconds;
    }
    // The next start reads the time and the device time of its arrival from the store.
    clock.Advance(std::chrono::seconds(3300 + 600));  // back past the arrival, then on
    // Clears the fields held in memory but leaves the store and the clock as they are, so the 600
    // s below must come from the stored arrival time: -3300 + 3900 = 600.
    LocalDB::ResetProcessState();
    LocalDB::Init();
    EXPECT_EQ(LocalDB::serverTime, 1781517600);
    EXPECT_EQ(LocalDB::ServerNow(), 1781517600 + 600);
    // A damaged arrival time leaves the stored server time as it is.
    PlayerPrefsSelfSelf::SetString("EvtSevTimAt", "soon");
    // Init is not called again after the key is damaged, yet the result changes, so ServerNow
    // looks up the arrival time in the store when it is called.
    EXPECT_EQ(LocalDB::ServerNow(), 1781517600);
}

TEST_F(ServerTimeTest, ARequestNowSendsAScheduledOneAtOnceAndWaitsForOneOnItsWay) {
    int replies = 0;
    ProfileServices::serverTimeReplied = [&replies](bool) { ++replies; };
    LocalDB::RequestTimeServer(5);
    LocalDB::RequestTimeServerNow();
    EXPECT_EQ(requests, 1);  // the scheduled one went now
    EXPECT_TRUE(LocalDB::ServerTimeRequestInFlight());
    // A request is on its way, so this call sends nothing and its caller is served by that reply.
    // Sixty frames are 6 s, past the original delay of 5 s, which shows that sending early also
    // cancelled the scheduled send.
    LocalDB::RequestTimeServerNow();
    Frames(60);  // its delay passes: it does not go again
    EXPECT_EQ(requests, 1);
    listeners[0]("");
    EXPECT_EQ(replies, 1);  // failed replies are told too
    EXPECT_FALSE(LocalDB::ServerTimeRequestInFlight());
    // Nothing scheduled or on its way: it goes at once, also inside the single-flight window.
    LocalDB::RequestTimeServerNow();
    EXPECT_EQ(requests, 2);
    listeners[1]("1781517600");
    EXPECT_EQ(replies, 2);
    // The lambda holds a reference to the local counter, which ends with this test. Emptying the
    // hook prevents a later reply from writing through a dead reference.
    ProfileServices::serverTimeReplied = {};
}

TEST_F(ServerTimeTest, InitRequestsTheServerTimeFiveSecondsLater) {
    LocalDB::Init();
    // 49 frames are 4.9 s and two more make 5.1 s. Stopping on either side of 5 s avoids depending
    // on how the sum of 0.1 s steps is rounded.
    Frames(49);
    EXPECT_EQ(requests, 0);
    Frames(2);
    EXPECT_EQ(requests, 1);
}

TEST_F(ServerTimeTest, CountryCodeComesFromTheReplyField) {
    LocalDB::CheckCountryCode();
    ASSERT_EQ(countryListeners.size(), 1u);
    // Each reply fails at a different point: no text, no JSON, an array instead of an object, the
    // wrong field name, and the right field holding a number. None of them may change the stored
    // country.
    for (const char* reply :
         {"", "not json", "[1,2]", "{\"country\":\"US\"}", "{\"countryCode\":7}"}) {
        countryListeners[0](reply);
        EXPECT_EQ(PlayerPrefsSelfSelf::GetString("CotryCd", "NONE"), "NONE") << reply;
    }
    countryListeners[0]("{\"status\":\"success\",\"countryCode\":\"JP\"}");
    EXPECT_EQ(LocalDB::countryCode, "JP");
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("CotryCd"), "JP");
}

TEST_F(ServerTimeTest, BattlePassKeepsTheLastNonEmptyReply) {
    std::vector<ProfileServices::TextListener> pass;
    ProfileServices::requestBattlePassData = [&](ProfileServices::TextListener l) {
        pass.push_back(std::move(l));
    };
    LocalDB::RequestBattlePassData();
    ASSERT_EQ(pass.size(), 1u);
    pass[0]("{\"season\":3}");
    // An empty reply is a failed request and must not wipe the data received before.
    pass[0]("");
    EXPECT_EQ(LocalDB::BattlePassData, "{\"season\":3}");
}

TEST_F(ServerTimeTest, WeeksAndRanks) {
    EXPECT_FALSE(LocalDB::IsNewWeek());  // week 0
    LocalDB::UpdateWeekTimes(12);
    PlayerPrefsSelfSelf::SetInt("weektimeshighscore", 11);
    // Asking also records the answer: week 12 against the stored 11 is new, and the same question
    // right afterwards is not. A caller that needs the result twice has to keep it.
    EXPECT_TRUE(LocalDB::IsNewWeek());
    EXPECT_FALSE(LocalDB::IsNewWeek());

    LocalDB::UpdateWeekHighScore(500);
    EXPECT_EQ(LocalDB::GetWeekHighScore(), 500);
    LocalDB::UpdateWeekTimes(13);
    EXPECT_EQ(PlayerInfo::Instance().WeekhighestScore(), 0);  // a new board week
    EXPECT_EQ(LocalDB::GetWeekHighScore(), 0);
    // The setter keeps the higher score: 200 after 300 changes nothing. A lower value gets in
    // through the change of week, which takes the score back to 0.
    PlayerInfo::Instance().WeekhighestScore(300);
    PlayerInfo::Instance().WeekhighestScore(200);
    EXPECT_EQ(PlayerInfo::Instance().WeekhighestScore(), 300);

    EXPECT_EQ(LocalDB::IsNormalRankUp(), -1);  // no own record
    // The hook reads this variable by reference, so assigning to it later changes the player's
    // rank. A smaller rank is better: with 5 now, a last rank of 9 gives 1 (risen), 3 gives 0
    // (fallen) and 5 gives -1 (no change).
    int rank = 5;
    ProfileServices::ownNormalRank = [&] { return std::optional<int>(rank); };
    EXPECT_EQ(LocalDB::IsNormalRankUp(), 1);  // no last rank
    LocalDB::SetLastNormalRank(5);
    EXPECT_EQ(LocalDB::IsNormalRankUp(), -1);
    LocalDB::SetLastNormalRank(3);
    EXPECT_EQ(LocalDB::IsNormalRankUp(), 0);
    LocalDB::SetLastNormalRank(9);
    EXPECT_EQ(LocalDB::IsNormalRankUp(), 1);
    rank = 101;
    // The last rank is still 9, so a fall to 101 would give 0 if it were compared; -1 shows that
    // this rank is left out of the comparison.
    EXPECT_EQ(LocalDB::IsNormalRankUp(), -1);

    EXPECT_EQ(LocalDB::GetLocalGameData(), "");
    LocalDB::UpdateLocalGameData("{\"coins\":3}");
    // Empties the copy in memory, so the next call has to fetch the text from the store.
    LocalDB::localGameData.clear();
    EXPECT_EQ(LocalDB::GetLocalGameData(), "{\"coins\":3}");
}

// ---- tutorial, missions and one-time flags ----

TEST_F(LocalDBTest, TutorialStepsSendTheirEventsThroughBothPaths) {
    std::vector<std::string> sdk, cloud;
    ProfileServices::trackEvent = [&](std::string_view n, std::string_view) {
        sdk.emplace_back(n);
    };
    ProfileServices::cloudStatistics = [&](std::string_view n) { cloud.emplace_back(n); };
    // Step 11 has no event of its own, while step 10 sends one. The event name carries its own
    // number, 5, so it cannot be built from the step number. Going from 11 back to 10 is accepted
    // and stored.
    LocalDB::UpdateTutorialStep(11);
    EXPECT_TRUE(sdk.empty());
    LocalDB::UpdateTutorialStep(10);
    EXPECT_EQ(sdk, (std::vector<std::string>{"TutorialStep_5_CookFood"}));
    EXPECT_EQ(cloud, sdk);
    EXPECT_EQ(LocalDB::GetTutorialStep(), 10);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("TutorialStep", 0), 10);
    // The profile's flag and LocalDB's test are two different things: the profile already counts
    // the tutorial as completed here, while IsTutorialCompelete is still false at 19 and becomes
    // true at 20.
    EXPECT_TRUE(PlayerInfo::Instance().tutorialCompleted());

    LocalDB::UpdateTutorialStep(19);
    EXPECT_FALSE(LocalDB::IsTutorialCompelete());
    LocalDB::UpdateTutorialStep(20);
    EXPECT_TRUE(LocalDB::IsTutorialCompelete());

    sdk.clear();
    LocalDB::UpdateTutorialStep(21);
    EXPECT_TRUE(sdk.empty());
    // This stamp has no comma, unlike "LastDay". It marks the day on which step 21 was first
    // reached, so the repeat two days later must leave it as it is.
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("NewTodayPlayer"), "2026166");
    clock.Advance(std::chrono::hours(48));
    LocalDB::UpdateTutorialStep(21);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("NewTodayPlayer"), "2026166");  // the first time only
}

TEST_F(LocalDBTest, MissionProgressIsCachedUntilSave) {
    ProfileServices::dailyTaskTable = [] {
        return std::vector<ProfileServices::MissionEntry>{{MissionType::Jump, 10},
                                                          {MissionType::EarnCoin, 5}};
    };
    ProfileServices::achievementTable = [] {
        return std::vector<ProfileServices::MissionEntry>{{MissionType::Jump, 100}};
    };
    // Fills the names from which the store keys are built, so it comes before any progress call.
    // The key is the list, the type name and the index: "TaskJump2" or "AchieveEarnCoin0".
    LocalDB::SetTaskTypetoString();
    EXPECT_EQ(LocalDB::GetMissTypeName(MissionType::Jump), "Jump");
    EXPECT_TRUE(LocalDB::IshavethistaskNow(MissionType::Jump, MissionContentType::Achieve));
    EXPECT_TRUE(LocalDB::IshavethistaskNow(MissionType::EarnCoin, MissionContentType::Task));
    // Score is in neither table; with None as the list the answer is true all the same.
    EXPECT_TRUE(LocalDB::IshavethistaskNow(MissionType::Score, MissionContentType::None));

    PlayerPrefsSelfSelf::SetInt("TaskJump2", 4);
    // The last argument is added to the progress, not set. 4 - 10 would be -6 and is held at 0.
    LocalDB::UpdateMissionProgress(MissionType::Jump, MissionContentType::Task, 2, -10);
    EXPECT_EQ(LocalDB::GetMissionProgress(MissionType::Jump, MissionContentType::Task, 2), 0);
    EXPECT_FALSE(LocalDB::curMissionallinfo);

    LocalDB::UpdateMissionProgress(MissionType::EarnCoin, MissionContentType::Achieve, 0, 7);
    EXPECT_EQ(LocalDB::GetMissionProgress(MissionType::EarnCoin, MissionContentType::Achieve, 0),
              7);
    ASSERT_TRUE(LocalDB::curMissionallinfo);
    EXPECT_EQ(LocalDB::curMissionallinfo->mType, MissionType::EarnCoin);
    // Progress lives in a cache until Save, so the store still has the old 4 and no key for the
    // achievement. A reader that goes to the store directly sees stale numbers until then.
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("TaskJump2", -1), 4);  // not written yet
    EXPECT_FALSE(PlayerPrefsSelfSelf::HasKey("AchieveEarnCoin0"));

    LocalDB::Save();
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("TaskJump2", -1), 0);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("AchieveEarnCoin0", -1), 7);
}

TEST_F(LocalDBTest, CurrentMissionIsTheFirstOpenTaskThenAchievement) {
    ProfileServices::dailyTaskTable = [] {
        return std::vector<ProfileServices::MissionEntry>{{MissionType::Jump, 3},
                                                          {MissionType::EarnCoin, 5}};
    };
    ProfileServices::achievementTable = [] {
        return std::vector<ProfileServices::MissionEntry>{{MissionType::Score, 100}};
    };
    LocalDB::SetTaskTypetoString();
    // 3 of 3 jumps are done, so the search passes index 0 and stops at EarnCoin, index 1, without
    // reaching the achievements.
    PlayerPrefsSelfSelf::SetInt("TaskJump0", 3);
    MissionallInfo m = LocalDB::GetCurMissionData();
    EXPECT_EQ(m.mType, MissionType::EarnCoin);
    EXPECT_EQ(m.dlgType, MissionContentType::Task);
    EXPECT_EQ(m.idx, 1);

    // Both caches must be emptied, or the mission picked before and the progress already read
    // would hide the values planted next.
    LocalDB::curMissionallinfo.reset();
    LocalDB::TempMisspProgress.clear();
    PlayerPrefsSelfSelf::SetInt("TaskEarnCoin1", 5);
    PlayerPrefsSelfSelf::SetInt("AchieveScore0", 100);
    m = LocalDB::GetCurMissionData();
    // With both tasks and the achievement at their targets, nothing is open. The result is then
    // ActivePowerups as achievement 0, an entry that is in neither table, so callers get a usable
    // value and not an empty one.
    EXPECT_EQ(m.mType, MissionType::ActivePowerups);
    EXPECT_EQ(m.dlgType, MissionContentType::Achieve);
    EXPECT_EQ(m.idx, 0);
}

TEST_F(LocalDBTest, ClaimedRewardsAreStoredAndToldToTheController) {
    LocalDB::SetTaskTypetoString();
    std::vector<std::pair<MissionContentType, int>> told;
    ProfileServices::missionRewardClaimed = [&](MissionContentType list, int idx) {
        told.emplace_back(list, idx);
    };
    EXPECT_FALSE(LocalDB::IsMissionRewardGetted(MissionType::Jump, MissionContentType::Task, 3));
    LocalDB::UpdateMissionRewardGetted(MissionType::Jump, MissionContentType::Task, 3, true);
    // The claim key puts the type before the list, "JumpTask3", while the progress keys put the
    // list first. The two orders keep claims and progress apart in the store.
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("JumpTask3", 0), 1);
    EXPECT_TRUE(LocalDB::IsMissionRewardGetted(MissionType::Jump, MissionContentType::Task, 3));
    // A call with false is no claim, so the controller is not told and the list below holds one
    // entry.
    LocalDB::UpdateMissionRewardGetted(MissionType::Jump, MissionContentType::Achieve, 1, false);
    EXPECT_EQ(told,
              (std::vector<std::pair<MissionContentType, int>>{{MissionContentType::Task, 3}}));
    LocalDB::SetDayTaskIdx("1,4,7");
    EXPECT_EQ(LocalDB::GetDayTaskIdx(), "1,4,7");
}

TEST_F(LocalDBTest, OneTimeFlagsAndRunCounter) {
    EXPECT_TRUE(LocalDB::IsRemindGameoverVideo());
    LocalDB::UpdateRemindGameoverVideo();
    EXPECT_FALSE(LocalDB::IsRemindGameoverVideo());
    EXPECT_TRUE(LocalDB::IsfirstGuideSlingRun());
    LocalDB::SetfirstGuideSlingRun();
    EXPECT_FALSE(LocalDB::IsfirstGuideSlingRun());
    // Without a stored value the answer is false; a stored 0 makes it true.
    EXPECT_FALSE(LocalDB::IsFirstInBoss());
    PlayerPrefsSelfSelf::SetInt("FirstEnterSpace", 0);
    EXPECT_TRUE(LocalDB::IsFirstInBoss());

    // Three runs are not enough and the fourth opens the boss.
    for (int i = 0; i < 3; ++i)
        LocalDB::SetRunTimeTotal();
    EXPECT_FALSE(LocalDB::IsCaninBossbyRunTimes());
    LocalDB::SetRunTimeTotal();
    EXPECT_TRUE(LocalDB::IsCaninBossbyRunTimes());
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("totalruntimes", 0), 4);
}

}  // namespace

// The sign-in day follows the server clock: the same day of the year a year later is a new
// day, and a day kept before the year was stored is still read.
TEST_F(LocalDBTest, SignInDayCarriesTheYearAndReadsDaysKeptWithoutIt) {
    // Each case either makes a real claim at lastClaimServer or plants a bare day number, then
    // moves the server clock to nowServer.
    struct Case {
        const char* name;
        int64_t lastClaimServer;  // server time of the last claim (0: use `stored`)
        int stored;               // "DailyReward_today" when no claim is made here
        int64_t nowServer;
        bool rewarded;
    };
    constexpr int64_t kDay = 86400;
    // 2026-06-15 17:00 UTC, so the board's 7-hour shift keeps it on the 15th (day 166).
    constexpr int64_t kJune15 = 1781542800;
    const Case cases[] = {
        {"same day", kJune15, 0, kJune15 + 3600, true},
        {"next day", kJune15, 0, kJune15 + kDay, false},
        {"same day a year later", kJune15, 0, kJune15 + 365 * kDay, false},
        {"kept without the year, same day", 0, 166, kJune15, true},
        {"kept without the year, other day", 0, 165, kJune15, false},
        {"never claimed", 0, -1, kJune15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the count and the last claim, because the cases share one test and would
        // otherwise see each other's sign-ins.
        LocalDB::NewDailyContinuesReset();
        // Setting the reference point to now makes the elapsed time 0, so the server clock reads
        // exactly the appStartServerTime given to it. The 365-day case lands on 15 June 2027,
        // again day 166, and differs in the year alone.
        GlobalInit::StartGetServiceTime = static_cast<int64_t>(engine::Time::realtimeSinceStartup());
        if (c.lastClaimServer != 0) {
            LocalDB::appStartServerTime = c.lastClaimServer;
            LocalDB::UpdateDailyRewardContinuedays();
            EXPECT_EQ(LocalDB::GetDailyRewardContinuedays(), 1);
        } else {
            LocalDB::UpdateDailyRewardToday(c.stored);
        }
        LocalDB::appStartServerTime = c.nowServer;
        EXPECT_EQ(LocalDB::TodayIsRewarded(), c.rewarded);
        // A claim on a day already rewarded changes nothing; on a new day it counts.
        const int before = LocalDB::GetDailyRewardContinuedays();
        LocalDB::UpdateDailyRewardContinuedays();
        // Asking twice must be harmless: on the same day the count stays at 1, on the next day it
        // goes from 1 to 2. Either way the day counts as rewarded afterwards.
        EXPECT_EQ(LocalDB::GetDailyRewardContinuedays(), before + (c.rewarded ? 0 : 1));
        EXPECT_TRUE(LocalDB::TodayIsRewarded());
    }
}
