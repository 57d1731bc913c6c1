// The boot component's smaller duties: the sensitive-word list, the once-a-day counter reset,
// the language of the country and the minors' play-time and spending counters.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CoreWorldFixture.h"
#include "core/CoreServices.h"
#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "engine/PrefStore.h"
#include "engine/SystemInfo.h"
#include "engine/TempFolder.h"
#include "engine/Time.h"

namespace {

using engine::PlayerPrefs;
namespace chr = std::chrono;

// Counts language changes and ignores the other messages, so unrelated traffic on the bus cannot
// disturb the count.
class CountingMediator : public MsgMediator {
public:
    void handleMsg(MsgType msgId, const std::any&, const Action&, const Action&) override {
        if (msgId == MsgType::LanguageChange) ++languageChanges;
    }
    int languageChanges = 0;
};

// Puts the global state the checks read under the test's control: preferences, wall clock, device
// facts and service hooks. What SetUp puts in place is reached by pointer or through statics, so
// TearDown has to take it out again.
class GlobalInitChecksTest : public coretest::CoreWorldTest {
protected:
    void SetUp() override {
        CoreWorldTest::SetUp();
        CoreServices::ClearAll();
        store = std::make_unique<engine::PrefStore>(folder / "prefs.sqlite");
        // PlayerPrefs gets a plain pointer, and the fixture keeps ownership of the store.
        PlayerPrefs::SetStore(store.get());
        engine::SetWallClock(&wall);
        Today(2026, 6, 15);  // day 166 of 2026
        engine::SystemInfo info;
        info.deviceUniqueIdentifier = "device-A";
        engine::SystemInfo::Set(info);
    }
    // Detaches the clock and the store while both still exist, since the members are destroyed
    // only after this. The hooks are cleared because tests let them capture local variables by
    // reference, and those are gone by now.
    void TearDown() override {
        engine::SystemInfo::Reset();
        engine::SetWallClock(nullptr);
        PlayerPrefs::SetStore(nullptr);
        CoreServices::ClearAll();
        LanguageManager::instance.Reset();
        CoreWorldTest::TearDown();
    }
    void Today(int y, unsigned m, unsigned d) {
        // Noon UTC gives the same calendar day in time zones up to almost twelve hours either
        // side, so the day number does not depend on the machine.
        wall.Set(chr::sys_days(chr::year(y) / m / d) + chr::hours(12));
    }
    // Sets every counter the check may reset to a non-zero value.
    void Counters() {
        for (const char* k :
             {"VisitorAllPlayTime", "YoungAllPlayTime", "YoungDayAllPay", "YoungMonthAllPay"})
            PlayerPrefs::SetFloat(k, 42);
    }
    // True only if a zero is really stored. A missing key reads as -1 and does not count as reset.
    bool Reset(const char* key) const { return PlayerPrefs::GetFloat(key, -1) == 0; }

    // Declared before the store, so the store is destroyed first and the database's folder
    // outlives it.
    engine::testing::TempFolder folder;
    std::unique_ptr<engine::PrefStore> store;
    engine::ManualWallClock wall;
};

TEST_F(GlobalInitChecksTest, TheSensitiveWordsLoadFromTheirAssetAndAMissingOneIsLogged) {
    std::filesystem::create_directories(folder / "Text");
    std::ofstream(folder / "Text" / "words.txt") << "甲、 乙、、";
    engine::Resources::SetRoot(folder.Path());
    auto* boot =
        world.CreateObject("Boot", nullptr, true)->AddComponent<GlobalInit>();  // no start-up run
    boot->sensitivewords = "Text/words";
    boot->LoadSensitiveWords();
    // The text is split at each "、" and nothing is trimmed or dropped: the blank before the second
    // word stays, and the two marks at the end give two empty entries.
    EXPECT_EQ(boot->SentiWords, (std::vector<std::string>{"甲", " 乙", "", ""}));
    boot->sensitivewords = "Text/none";
    boot->LoadSensitiveWords();
    EXPECT_TRUE(log.Contains("Text/none"));
    EXPECT_EQ(boot->SentiWords.size(), 4u);  // the list read before stays
}

// All five counters start at 3, so the one that keeps its value shows that the reset works from a
// list of keys and does not clear everything. The rank caches are cleared through the hook, once
// for each call.
TEST_F(GlobalInitChecksTest, TheDailyResetZeroesTheDailyCountersAndClearsTheRankCaches) {
    int cleared = 0;
    CoreServices::clearRankCaches = [&] { ++cleared; };
    for (const char* k : {"ShowSubscribeTimes", "OpenTimesOneDay", "NORMALBOXDAYTIMES", "Start20ad",
                          "StartScoreLotteryNum"})
        PlayerPrefs::SetInt(k, 3);
    GlobalInit::ResetValueOnceToday();
    for (const char* k :
         {"ShowSubscribeTimes", "OpenTimesOneDay", "NORMALBOXDAYTIMES", "Start20ad"})
        EXPECT_EQ(PlayerPrefs::GetInt(k, -1), 0) << k;
    EXPECT_EQ(PlayerPrefs::GetInt("StartScoreLotteryNum", -1), 3);  // not a daily counter
    EXPECT_EQ(cleared, 1);
}

struct CountryCase {
    const char* code;
    const char* language;
};

class CountryLanguageTest : public GlobalInitChecksTest,
                            public ::testing::WithParamInterface<CountryCase> {};

// The result has to arrive in three places: the manager, the storing hook and one message on the
// bus. The hooks are set before the check, since it reads the country through them.
TEST_P(CountryLanguageTest, TheCountryPicksTheLanguage) {
    const CountryCase& c = GetParam();
    auto* manager = world.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
    std::string stored;
    CoreServices::countryCode = [&c] { return std::string(c.code); };
    // Copies the text into a string, because the view need not stay valid after the call.
    CoreServices::updateLocalLanguage = [&stored](std::string_view l) { stored = l; };
    CountingMediator bus;
    MsgFacade::registorMediator(&bus);
    GlobalInit::CheckLocalLanguage();
    // The mediator is a local variable, so it has to leave the bus before the test returns.
    MsgFacade::removeMediator(&bus);
    EXPECT_EQ(manager->CurrentLanguage, c.language);
    EXPECT_EQ(stored, c.language);
    EXPECT_EQ(bus.languageChanges, 1);
}

// A code without a language of its own, such as DE, ends in English, as do "NONE" and an empty
// code.
INSTANTIATE_TEST_SUITE_P(
    Countries, CountryLanguageTest,
    ::testing::Values(CountryCase{"NONE", "English"}, CountryCase{"CN", "Chinese(Simplified)"},
                      CountryCase{"GB", "English"}, CountryCase{"IT", "Italian"},
                      CountryCase{"FR", "French"}, CountryCase{"IN", "Indonesian"},
                      CountryCase{"ES", "Spanish"}, CountryCase{"RU", "Russian"},
                      CountryCase{"JP", "Japanese"}, CountryCase{"KR", "Korean"},
                      CountryCase{"PT", "Portuguese"}, CountryCase{"DE", "English"},
                      CountryCase{"", "English"}),
    [](const auto& p) {
        // A test name may not be empty, so the empty code gets a word in its place.
        std::string n = p.param.code;
        return n.empty() ? std::string("empty") : n;
    });

// No updateLocalLanguage hook is set either, so the language goes straight to the preferences. The
// missing manager is logged and does not stop the check.
TEST_F(GlobalInitChecksTest, WithoutALanguageManagerTheLanguageIsStillStored) {
    CoreServices::countryCode = [] { return std::string("JP"); };
    GlobalInit::CheckLocalLanguage();
    EXPECT_EQ(PlayerPrefs::GetString("locallanguage", ""), "Japanese");
    EXPECT_TRUE(log.Contains("no LanguageManager"));
}

// ---- the minors' counters ----

TEST_F(GlobalInitChecksTest, AnotherDeviceStartsTheVisitorTimeAfresh) {
    PlayerPrefs::SetString("CurDeviceUnique", "device-B");
    // Day 160 is only 6 days before day 166, so the period is still open and the visitor time is
    // reset by the change of device alone. The start day is left as it was.
    PlayerPrefs::SetString("VisitorStartDay", "2026_160");
    Counters();
    GlobalInit::CheckDeviceChange();
    EXPECT_EQ(PlayerPrefs::GetString("CurDeviceUnique", ""), "device-A");
    EXPECT_TRUE(Reset("VisitorAllPlayTime"));
    EXPECT_EQ(PlayerPrefs::GetString("VisitorStartDay", ""), "2026_160");
}

struct VisitorCase {
    const char* name;
    const char* startDay;  // "VisitorStartDay"
    bool reset;
    const char* storedAfter;
};

class VisitorPeriodTest : public GlobalInitChecksTest,
                          public ::testing::WithParamInterface<VisitorCase> {};

// The start day is stored as year and day of the year. From day 151 to day 166 is 15 days and the
// time is kept; from day 150 it is 16, so the time is zeroed and a new period starts today.
// Another year or an unreadable text also starts anew. An empty start day zeroes the time but
// stays empty.
TEST_P(VisitorPeriodTest, TheVisitorTimeLastsSixteenDaysOfOneYear) {
    const VisitorCase& c = GetParam();
    // The stored device matches the current one, so a reset can only come from the period.
    PlayerPrefs::SetString("CurDeviceUnique", "device-A");
    PlayerPrefs::SetString("VisitorStartDay", c.startDay);
    Counters();
    GlobalInit::CheckDeviceChange();
    EXPECT_EQ(Reset("VisitorAllPlayTime"), c.reset);
    EXPECT_EQ(PlayerPrefs::GetString("VisitorStartDay", "?"), c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, VisitorPeriodTest,
    ::testing::Values(VisitorCase{"not_started", "", true, ""},
                      VisitorCase{"day_15_of_the_period", "2026_151", false, "2026_151"},
                      VisitorCase{"day_16_of_the_period", "2026_150", true, "2026_166"},
                      VisitorCase{"last_year", "2025_160", true, "2026_166"},
                      VisitorCase{"unreadable", "2026-160", true, "2026_166"}),
    [](const auto& p) { return std::string(p.param.name); });

// One row of stored days and the counters expected to fall to zero. The play day is stored as year
// and day of the year; the pay time has the month between them.
struct YoungCase {
    const char* name;
    const char* lastPlayDay;  // "LastYoungPlayDay"
    const char* lastPayTime;  // "LastYoungPayTime"
    bool playReset, dayPayReset, monthPayReset;
    const char* payStoredAfter;
};

class YoungCountersTest : public GlobalInitChecksTest,
                          public ::testing::WithParamInterface<YoungCase> {};

TEST_P(YoungCountersTest, PlayTimeLastsADayAndSpendingADayAndAMonth) {
    const YoungCase& c = GetParam();
    PlayerPrefs::SetString("CurDeviceUnique", "device-A");
    // The visitor period starts today, so the visitor time must survive, as the last check
    // confirms.
    PlayerPrefs::SetString("VisitorStartDay", "2026_166");
    PlayerPrefs::SetString("LastYoungPlayDay", c.lastPlayDay);
    PlayerPrefs::SetString("LastYoungPayTime", c.lastPayTime);
    Counters();
    GlobalInit::CheckDeviceChange();
    EXPECT_EQ(Reset("YoungAllPlayTime"), c.playReset);
    EXPECT_EQ(Reset("YoungDayAllPay"), c.dayPayReset);
    EXPECT_EQ(Reset("YoungMonthAllPay"), c.monthPayReset);
    // The "?" tells a missing key from one stored as an empty text.
    EXPECT_EQ(PlayerPrefs::GetString("LastYoungPayTime", "?"), c.payStoredAfter);
    EXPECT_FALSE(Reset("VisitorAllPlayTime"));
}

// With today at 2026_6_166, a payment on 2026_6_160 is from an earlier day of the same month: the
// day's spending is zeroed and the month's is kept. 2025_6_166 has the same month and day but
// another year, so both go. An empty pay time zeroes both and stays empty; an outdated one is
// replaced by today's.
INSTANTIATE_TEST_SUITE_P(
    Days, YoungCountersTest,
    ::testing::Values(
        YoungCase{"nothing_stored", "", "", true, true, true, ""},
        YoungCase{"same_day", "2026_166", "2026_6_166", false, false, false, "2026_6_166"},
        YoungCase{"earlier_day_of_the_month", "2026_165", "2026_6_160", true, true, false,
                  "2026_6_166"},
        YoungCase{"earlier_month", "2026_120", "2026_5_140", true, true, true, "2026_6_166"},
        YoungCase{"last_year", "2025_166", "2025_6_166", true, true, true, "2026_6_166"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
