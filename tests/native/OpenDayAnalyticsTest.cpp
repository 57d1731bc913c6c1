// The open-day counters and the custom-attribute events: same-day launches, consecutive days,
// the three- and five-day windows, interstitial counts, the level events, and the start-up
// analytics (level once a day, owned outfits once per installation, the daily open).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "NativeFixture.h"
#include "core/CoreServices.h"
#include "native/OpenDayAnalytics.h"
#include "support/CaseName.h"
#include "support/LoopbackServer.h"

namespace {

using engine::PlayerPrefs;
using native::OpenDayAnalytics;

// Moves a hand-set clock from day to day and checks the counters kept in PlayerPrefs together with
// the events that result. Events leave by two routes, and each has its own reader: Events lists
// the trackEvent calls that reached the scripted layer, while Posted lists what the game's own
// sender posted to the loopback server. Launch stands for one start of the game, and NextDay moves
// the clock by whole days. The bridge calls can be read at once, but the posts arrive only as the
// world is stepped, so Posted has to wait for them.
class OpenDayAnalyticsTest : public nativetest::NativeTest {
protected:
    void SetUp() override {
        NativeTest::SetUp();
        CoreServices::ClearAll();
        // Reads the member at the time of the call, so a test can change the level between two
        // launches.
        CoreServices::playerCurLevel = [this] { return level; };
        engine::Settings::Set("analyticsBaseUrl", server.BaseUrl());
        InitWithScriptedLayer();
        // Set last because the base fixture starts the clock on another date; the expected dates
        // below count from this Monday.
        wall.SetUnixSeconds(kMonday);
    }
    void TearDown() override {
        // The core services are static and hold a lambda that captures this fixture, so they are
        // cleared before it goes away.
        CoreServices::ClearAll();
        NativeTest::TearDown();
    }
    // The custom-attribute events sent through the bridge so far, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& call : layer->Calls()) {
            if (call.method != "trackEvent" || call.args.empty()) continue;
            // The argument is a variant holding an optional string. A null text is listed as "",
            // and an argument of another type is passed over.
            if (const auto* text = std::get_if<std::optional<std::string>>(&call.args[0]))
                out.push_back(text->value_or(""));
        }
        return out;
    }
    int Count(std::string_view event) const {
        auto e = Events();
        return static_cast<int>(std::count(e.begin(), e.end(), event));
    }
    void Launch() { OpenDayAnalytics::resetcutomattributedata(); }
    void NextDay(int days = 1) { wall.Advance(std::chrono::hours(24 * days)); }
    // The events the game's own sender posted, by their event3 field.
    std::vector<std::string> Posted(size_t atLeast) {
        // Waits for at least this many requests, then reads everything the server has received
        // since the test began, not only what is new.
        testsupport::PumpUntil(world, [&] { return server.Requests().size() >= atLeast; });
        std::vector<std::string> names;
        for (const auto& r : server.Requests())
            for (const auto& [k, v] : nativetest::FormFields(r.body))
                if (k == "event3") names.push_back(v);
        return names;
    }

    // Monday 2024-03-04 10:00 UTC (the device's zone is UTC here).
    static constexpr int64_t kMonday = 1'709'546'400;
    int level = 1;
    testsupport::LoopbackServer server;
};

TEST_F(OpenDayAnalyticsTest, AFirstLaunchStartsTheStreakAndBothWindows) {
    Launch();
    EXPECT_EQ(OpenDayAnalytics::GetContinueOpenDays(), 1);
    EXPECT_EQ(PlayerPrefs::GetString("Is_InThreeDay"), "3/4/2024");
    EXPECT_EQ(PlayerPrefs::GetString("Is_InFiveDay"), "3/4/2024");
    // The year followed by the day of the year: 31 + 29 + 4 = 64 for 4 March in a leap year.
    EXPECT_EQ(PlayerPrefs::GetString("IS_TODYA"), "202464");
    EXPECT_EQ(PlayerPrefs::GetInt("app_open_3_in_1_day"), 1);
    // Read with a default of -1, so 0 shows that the launch stored the value and that it is not
    // simply absent.
    EXPECT_EQ(PlayerPrefs::GetInt("Start20ad", -1), 0);
    EXPECT_TRUE(Events().empty());
}

TEST_F(OpenDayAnalyticsTest, TheThirdAndFourthLaunchOfADaySendTheirEventsOnce) {
    Launch();
    Launch();
    EXPECT_EQ(Count("app_open_3_in_1_day"), 0);
    // Launches are counted from 0: the first leaves 0 and the second leaves 1.
    EXPECT_EQ(OpenDayAnalytics::GetOpenTimesOneDay(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Start20ad"), 1);
    Launch();
    EXPECT_EQ(Count("app_open_3_in_1_day"), 1);
    Launch();
    EXPECT_EQ(Count("app_open_4_in_1_day"), 1);
    Launch();
    Launch();
    EXPECT_EQ(Count("app_open_3_in_1_day"), 1);
    EXPECT_EQ(Count("app_open_4_in_1_day"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("app_open_3_in_1_dayc"), -1);
}

TEST_F(OpenDayAnalyticsTest, ThreeConsecutiveDaysSendTheStreakEventAndAGapResetsIt) {
    Launch();
    NextDay();
    Launch();
    EXPECT_EQ(Count("sign_in_3_days"), 0);
    NextDay();
    Launch();
    EXPECT_EQ(OpenDayAnalytics::GetContinueOpenDays(), 3);
    EXPECT_EQ(Count("sign_in_3_days"), 1);
    // From Wednesday to Friday: Thursday has no launch, so the streak starts again at 1 instead of
    // reaching 4.
    NextDay(2);
    Launch();
    EXPECT_EQ(OpenDayAnalytics::GetContinueOpenDays(), 1);
    EXPECT_EQ(Count("sign_in_5_days"), 0);
}

TEST_F(OpenDayAnalyticsTest, FiveInterstitialsSendTheirEventOnlyOnTheWindowsLastDay) {
    Launch();  // day 1 of the three-day window
    for (int i = 0; i < 3; ++i)
        OpenDayAnalytics::Checkinter();
    NextDay();
    Launch();
    for (int i = 0; i < 2; ++i)
        OpenDayAnalytics::Checkinter();
    // Five have been shown by now, 3 + 2, but this is only the second day. The sixth, on day 3,
    // sends the event.
    EXPECT_EQ(Count("interstitial_shown_5_in_3_days"), 0);
    NextDay();
    Launch();  // day 3: the last day of the window
    OpenDayAnalytics::Checkinter();
    EXPECT_EQ(Count("interstitial_shown_5_in_3_days"), 1);
    // Day 1 reached three by itself; day 2 had two and day 3 one, which shows that the daily count
    // does not carry over.
    EXPECT_EQ(Count("interstitial_shown_3_in_1_day"), 1);  // three on day 1
}

struct LevelWindowCase {
    const char* name;
    int level;
    int day;  // day of the window the launch falls on (1 = first)
    bool sent;
};
class LevelWindowTest : public OpenDayAnalyticsTest,
                        public ::testing::WithParamInterface<LevelWindowCase> {};

TEST_P(LevelWindowTest, AHighLevelOnTheLastDayOfTheWindowSendsAtOnce) {
    Launch();
    // Day 3 moves the clock by two days at once, with no launch in between: the window goes by
    // dates, not by the number of launches.
    NextDay(GetParam().day - 1);
    // Raised only now, so the launch that opened the window still saw level 1.
    level = GetParam().level;
    Launch();
    EXPECT_EQ(Count("level_up_6_in_3_days"), GetParam().sent ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelWindowTest,
                         ::testing::Values(LevelWindowCase{"level_20_last_day", 20, 3, true},
                                           LevelWindowCase{"level_20_second_day", 20, 2, false},
                                           LevelWindowCase{"level_5_last_day", 5, 3, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(OpenDayAnalyticsTest, AnUnreadableStoredDateStartsAgainAndIsLogged) {
    // Day first and with dots, unlike the month/day/year form the counters store, so it is not
    // read as a date. The stored streak of 4 is then not continued.
    PlayerPrefs::SetString("LastOpenDay", "04.03.2024");
    PlayerPrefs::SetString("Is_InThreeDay", "garbage");
    PlayerPrefs::SetInt("GetContinueOpenDays", 4);
    Launch();
    EXPECT_EQ(OpenDayAnalytics::GetContinueOpenDays(), 1);
    EXPECT_EQ(PlayerPrefs::GetString("Is_InThreeDay"), "3/4/2024");
    EXPECT_TRUE(log.Contains("cannot be read"));
}

TEST_F(OpenDayAnalyticsTest, DiffDaysCountsWholeDaysTruncatedTowardZero) {
    auto at = [](int64_t s) { return engine::SystemTimePoint(std::chrono::seconds(s)); };
    EXPECT_EQ(OpenDayAnalytics::diffdays("3/4/2024", at(kMonday)), 0);
    // From midnight on 2 March to 10:00 on 4 March are 58 hours, two whole days. For 5 March the
    // difference is -14 hours, which truncates to 0 and not to -1.
    EXPECT_EQ(OpenDayAnalytics::diffdays("3/2/2024", at(kMonday)), 2);
    EXPECT_EQ(OpenDayAnalytics::diffdays("3/5/2024", at(kMonday)), 0);  // a future date
    // The form is right but there is no such day, so the result is empty instead of rolling over
    // into March.
    EXPECT_EQ(OpenDayAnalytics::diffdays("2/30/2024", at(kMonday)), std::nullopt);
}

struct LevelEventCase {
    int level;
    const char* event;
};
class LevelEventTest : public OpenDayAnalyticsTest,
                       public ::testing::WithParamInterface<LevelEventCase> {};

TEST_P(LevelEventTest, TheStartUpAnalyticsSendTheLevelOnceADay) {
    level = GetParam().level;
    OpenDayAnalytics::GameAwakeTrackEvent();
    OpenDayAnalytics::GameAwakeTrackEvent();  // the same UTC day: nothing more
    auto posted = Posted(2);
    std::sort(posted.begin(), posted.end());  // the requests run side by side
    EXPECT_EQ(posted, (std::vector<std::string>{"AppDaily", GetParam().event}));
    for (int i = 0; i < 10; ++i) {  // nothing else is on its way
        engine::Http::WaitForActivity(10);
        world.Step(0);
    }
    EXPECT_EQ(server.Requests().size(), 2u);
}

// The level in the event name stops at 99, so level 120 is reported as "level_99".
INSTANTIATE_TEST_SUITE_P(Levels, LevelEventTest,
                         ::testing::Values(LevelEventCase{98, "level_98"},
                                           LevelEventCase{99, "level_99"},
                                           LevelEventCase{120, "level_99"}),
                         [](const auto& p) { return testsupport::CaseName(p.index, "level", p.param.level); });

TEST_F(OpenDayAnalyticsTest, EachOwnedOutfitIsReportedOncePerInstallation) {
    std::set<std::string> owned = {"Tabbo0", "Tabbo1", "Wuffel0"};
    CoreServices::characterTable = [] { return std::vector<std::string>{"Tabbo", "Wuffel"}; };
    // Two outfits for each character, numbered 0 and 1, which gives four names to look up in
    // `owned`.
    CoreServices::customThemeCount = [](std::string_view) { return 2; };
    CoreServices::isCollectionComplete = [&](std::string_view c, int i) {
        return owned.count(std::string(c) + std::to_string(i)) > 0;
    };
    CoreServices::isThemeUnlocked = CoreServices::isCollectionComplete;
    OpenDayAnalytics::GameAwakeTrackEvent();
    // Four posts: the daily open, the level, and one each for Tabbo1 ("Tabbo_adventure") and
    // Wuffel0 ("Wuffel").
    auto posted = Posted(4);
    std::sort(posted.begin(), posted.end());  // the requests run side by side
    EXPECT_EQ(posted,
              (std::vector<std::string>{"AppDaily", "Tabbo_adventure", "Wuffel", "level_1"}));
    EXPECT_EQ(PlayerPrefs::GetInt("TRACKEVENTHASCHARTabbo0"), 1);  // no event, but marked
    NextDay();
    OpenDayAnalytics::GameAwakeTrackEvent();
    // The new day adds only the daily open and the level: 4 + 2 = 6. The outfits were marked the
    // day before and are not sent again.
    posted = Posted(6);
    EXPECT_EQ(posted.size(), 6u);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "Tabbo_adventure"), 1);
}

}  // namespace
