// Whole headless runs: the run's end, its settings, its device clock.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "HeadlessHostFixture.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/SaveFaults.h"
#include "engine/Settings.h"
#include "host/GameHost.h"
#include "host/HostOptions.h"
#include "host/PlayScript.h"
#include "host/RunWallClock.h"
#include "profile/FileUtil.h"

namespace {

// Runs the headless game inside the test process, either whole through host::RunHeadless and
// judged by its exit code, or through a GameHost that the test starts, steps and quits by hand so
// that it can look at the state in between. A test fills in the options and writes its files
// first, because the start reads them, and then checks error texts, files in the data folder or
// the engine's state. Settings, wall clock, save faults and file limits are reached through static
// calls, so they are shared by the tests of one process, and a test that changes a file limit or
// write fault has to undo it.
class HeadlessRunTest : public hosttest::HeadlessHostTest {
protected:
    HeadlessRunTest() : HeadlessHostTest("headless-") {}
    host::HostOptions Options() {
        // The base call is qualified because this method hides the fixture's own; unqualified it
        // would call itself. Sixty frames of 1/60 s make a run of one game second.
        host::HostOptions o = HeadlessHostTest::Options();
        o.frames = 60;
        return o;
    }
};

TEST_F(HeadlessRunTest, SixtyFramesIntoAnEmptyFolderExitCleanlyAndLeaveTheStore) {
    EXPECT_EQ(host::RunHeadless(Options()), 0);
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite"));
}

TEST_F(HeadlessRunTest, SettingsOverridesAndAMissingSceneAreReported) {
    host::HostOptions o = Options();
    // The start has to succeed although no scene has this name: a wrong but non-blank scene name
    // does not refuse the run, while the blank one in the settings cases below does.
    o.overrides = {"firstScene=NoSuchScene"};
    host::GameHost game(o);
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    EXPECT_EQ(engine::Settings::GetString("firstScene"), "NoSuchScene");
    for (int i = 0; i < 3; ++i)
        game.Frame();
    EXPECT_EQ(game.world().time().frameCount, 3);
    // Three fixed steps of 1/60 s give 0.05 s; the tolerance only covers floating-point rounding.
    EXPECT_NEAR(game.world().time().time, 3.0 / 60.0, 1e-9);
}

TEST_F(HeadlessRunTest, AMissingResourceFolderStopsTheStart) {
    host::HostOptions o = Options();
    o.resourcesDir = data / "nothing-here";
    host::GameHost game(o);
    std::string error;
    EXPECT_FALSE(game.Start(error));
    EXPECT_NE(error.find("resource folder"), std::string::npos);
}

TEST_F(HeadlessRunTest, TheWallClockStartsAtTheGivenMomentAndAdvancesWithTheFixedStep) {
    using namespace std::chrono;
    host::HostOptions o = Options();
    // Half a second before midnight at +01:00, which is 22:59:59.5 UTC. Sixty frames later it is
    // 00:00:00.5 on the 15th locally but still the 14th in UTC, so the date check below passes
    // only if the offset is applied.
    o.wallClock = host::ParseIsoDateTime("2026-03-14T23:59:59.5+01:00");
    ASSERT_TRUE(o.wallClock);
    const engine::SystemTimePoint start = o.wallClock->utc;
    {
        // The inner block ends the host's life before the last check, which needs the host
        // destroyed and not merely quit.
        host::GameHost game(o);
        std::string error;
        ASSERT_TRUE(game.Start(error)) << error;
        // Exact equality: the start itself must not move the clock, only frames do.
        EXPECT_EQ(engine::Wall().UtcNow(), start);
        EXPECT_EQ(engine::Wall().UtcOffset(), hours(1));
        for (int i = 0; i < 60; ++i)
            game.Frame();
        // One second of frames later the local date has turned.
        duration<double> passed = engine::Wall().UtcNow() - start;
        EXPECT_NEAR(passed.count(), 1.0, 1e-6);
        auto local = floor<days>(engine::Wall().LocalNow());
        EXPECT_EQ(year_month_day(local), year(2026) / March / 15);
        game.Quit();
    }
    // The host's clock goes with the host: the device clock is the system's again.
    auto system = system_clock::now();
    // The two clocks are read one after the other, so a few seconds of slack are allowed.
    EXPECT_LT(abs(duration_cast<seconds>(engine::Wall().UtcNow() - system).count()), 5);
}

TEST_F(HeadlessRunTest, TwoRunsFromTheSameWallClockReadTheSameTimes) {
    // Each call builds its own host and returns the clock's raw tick counts, so the two runs are
    // compared exactly, without tolerance.
    auto run = [&] {
        host::HostOptions o = Options();
        o.wallClock = host::ParseIsoDateTime("2026-06-01T08:00:00Z");
        host::GameHost game(o);
        std::string error;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a lambda that returns a vector.
        EXPECT_TRUE(game.Start(error)) << error;
        std::vector<int64_t> seen;
        for (int i = 0; i < 10; ++i) {
            game.Frame();
            seen.push_back(engine::Wall().UtcNow().time_since_epoch().count());
        }
        game.Quit();
        return seen;
    };
    std::vector<int64_t> first = run();
    // The first run leaves its files behind; without this the second would start from a stored
    // profile instead of an empty folder.
    std::filesystem::remove_all(data);
    EXPECT_EQ(run(), first);
}

TEST(RunWallClockTest, FollowingAnotherClockKeepsTheTimeItReads) {
    // The two clocks read far apart on purpose. At the switch a reads 12 and b reads 500, so a
    // wall clock that took over b's reading without rebasing would jump by 488 seconds.
    engine::ManualClock a, b;
    a.Set(10);
    b.Set(500);
    // The given moment is tied to a's reading of 10, so after the advance to 12 the wall clock
    // reads 00:00:02. Following b ties that same time to 500, and b at 503 then gives 00:00:05.
    host::RunWallClock wall(*host::ParseIsoDateTime("2026-01-01T00:00:00Z"), a);
    a.Advance(2);
    auto before = wall.UtcNow();
    wall.Follow(b);
    EXPECT_EQ(wall.UtcNow(), before);
    b.Advance(3);
    EXPECT_EQ(wall.UtcNow() - before, std::chrono::seconds(3));
}

// ---- settings ----

struct SettingsCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* settingsFile;  // the --settings file's text; nullptr: no --settings
    // Texts of the form key=value, handed over unchanged as the options' overrides.
    std::vector<std::string> sets;
    const char* errorFragment;  // nullptr: the start succeeds
    // Compared only when errorFragment is set; a case that leaves it out expects 1.
    int failureCode = 1;        // the exit code of the refused start: 2 for a bad setting
};

class HostSettingsTest : public hosttest::HeadlessHostTest,
                         public ::testing::WithParamInterface<SettingsCase> {
protected:
    HostSettingsTest() : HeadlessHostTest("host-settings-") {}
};

TEST_P(HostSettingsTest, StartsOrRefusesWithTheReason) {
    const SettingsCase& c = GetParam();
    // The fixture's plain options are enough, as these cases end at the start and run no frame.
    host::HostOptions o = Options();
    o.overrides = c.sets;
    if (c.settingsFile != nullptr) {
        // An ofstream does not create folders: without this the write would fail silently and the
        // case would test a missing file.
        std::filesystem::create_directories(data);
        o.settingsFile = data / "mine.json";
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the host reads it.
        std::ofstream(o.settingsFile) << c.settingsFile;
    }
    host::GameHost game(o);
    std::string error;
    bool started = game.Start(error);
    if (c.errorFragment == nullptr) {
        EXPECT_TRUE(started) << error;
    } else {
        EXPECT_FALSE(started);
        EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
        EXPECT_EQ(game.StartFailureCode(), c.failureCode) << error;
    }
}

// The exit code depends on the kind of refusal. An unknown key, a wrong type or a number out of
// range gives 2; a value of the right type that the game cannot use, or a file that cannot be
// parsed, gives 1. The salt shows both: "" is a text and ends with 1, null is not a text and ends
// with 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostSettingsTest,
    ::testing::Values(
        SettingsCase{"the_games_own_settings", nullptr, {}, nullptr},
        SettingsCase{"a_file_with_one_value", R"({"sceneLoadSeconds": 1})", {}, nullptr},
        SettingsCase{"a_file_cannot_add_a_key", R"({"myKey": 1})", {}, "no setting 'myKey'", 2},
        SettingsCase{"a_file_keeps_each_type",
                     R"({"clearTrack": "yes"})",
                     {},
                     "'clearTrack' takes a bool",
                     2},
        SettingsCase{"a_file_value_out_of_range",
                     R"({"httpTimeoutSeconds": 0})",
                     {},
                     "'httpTimeoutSeconds' must be above 0",
                     2},
        SettingsCase{"a_set_of_a_known_key", nullptr, {"sceneLoadSeconds=2"}, nullptr},
        SettingsCase{"a_set_of_each_type",
                     nullptr,
                     {"clearTrack=true", "httpTimeoutSeconds=2.5", "analyticsFallbackAppId=77",
                      "desktopPurchaseResult=true"},
                     nullptr},
        SettingsCase{"a_set_of_an_unknown_key",
                     nullptr,
                     {"sceneLoadSecond=2"},
                     "no settings file has the key 'sceneLoadSecond'",
                     2},
        SettingsCase{"a_set_bool_of_another_word",
                     nullptr,
                     {"clearTrack=banana"},
                     "'clearTrack' takes a bool (true or false), not 'banana'",
                     2},
        SettingsCase{"a_set_number_of_a_word",
                     nullptr,
                     {"httpTimeoutSeconds=abc"},
                     "'httpTimeoutSeconds' takes a number, not 'abc'",
                     2},
        SettingsCase{"a_set_number_below_its_range",
                     nullptr,
                     {"httpTimeoutSeconds=-5"},
                     "'httpTimeoutSeconds' must be above 0, not -5",
                     2},
        SettingsCase{"a_set_delay_below_zero",
                     nullptr,
                     {"desktopCallbackDelaySeconds=-0.5"},
                     "'desktopCallbackDelaySeconds' must be at least 0",
                     2},
        SettingsCase{"an_empty_salt", R"({"saveFileSalt": ""})", {}, "saveFileSalt"},
        SettingsCase{"a_null_salt", R"({"saveFileSalt": null})", {}, "saveFileSalt", 2},
        SettingsCase{"a_salt_emptied_by_set", nullptr, {"saveFileSalt="}, "saveFileSalt"},
        SettingsCase{"no_first_scene", R"({"firstScene": " "})", {}, "firstScene"},
        SettingsCase{"no_preference_file", R"({"preferenceFile": ""})", {}, "preferenceFile"},
        SettingsCase{"a_preference_file_outside_the_data_folder",
                     R"({"preferenceFile": "../prefs.sqlite"})",
                     {},
                     "a file name in the data"},
        SettingsCase{"a_malformed_file", R"({"firstScene": )", {}, "could not be read"}),
    [](const auto& p) { return std::string(p.param.name); });

// Three layers are checked by one key each: httpTimeoutSeconds is 7 in the file and 9 in the
// override, so 9 wins; sceneLoadSeconds is only in the file, so 1.5 stays; firstScene is in
// neither and keeps the game's own value.
TEST_F(HeadlessRunTest, TheSettingsFileLiesOverTheGamesOwnAndSetsComeLast) {
    host::HostOptions o = Options();
    std::filesystem::create_directories(data);
    o.settingsFile = data / "mine.json";
    std::ofstream(o.settingsFile) << R"({"sceneLoadSeconds": 1.5, "httpTimeoutSeconds": 7})";
    // A text setting set to digits stays a text (it once became a number the game read as absent).
    o.overrides = {"httpTimeoutSeconds=9", "analyticsFallbackAppId=77"};
    host::GameHost game(o);
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    EXPECT_DOUBLE_EQ(engine::Settings::GetDouble("sceneLoadSeconds"), 1.5);
    EXPECT_DOUBLE_EQ(engine::Settings::GetDouble("httpTimeoutSeconds"), 9);
    EXPECT_EQ(engine::Settings::GetString("analyticsFallbackAppId"), "77");
    // What the file does not name comes from resources/settings.json.
    EXPECT_EQ(engine::Settings::GetString("firstScene"), "Init");
    EXPECT_FALSE(engine::Settings::GetString("saveFileSalt").empty());
}

TEST_F(HeadlessRunTest, AProfileSavedWithASettingsFileLoadsAgainUndamaged) {
    // A settings file without the salt once made every save read as damaged at the next start.
    host::HostOptions o = Options();
    std::filesystem::create_directories(data);
    o.settingsFile = data / "mine.json";
    // Names a single key and no salt, so the salt has to come from the game's own settings
    // underneath.
    std::ofstream(o.settingsFile) << R"({"sceneLoadSeconds": 0})";
    EXPECT_EQ(host::RunHeadless(o), 0);
    ASSERT_TRUE(std::filesystem::exists(data / "localdata"));
    // The file verifies with the game's salt: the next start reads it as the player's profile.
    auto loaded = Zendra::Common::FileUtil::Load(
        data / "localdata", engine::Settings::GetString("saveFileSalt"), nullptr, true);
    // The file is loaded directly, with the salt that Settings still holds after the run has
    // returned, so this test relies on the settings outliving the host.
    EXPECT_EQ(loaded.status, Zendra::Common::LoadStatus::Loaded);
    EXPECT_FALSE(std::filesystem::exists(data / "localdata.damaged"));
}

// ---- files beyond their size limits ----

class FileLimitRunTest : public HeadlessRunTest {
protected:
    // Runs after a failed ASSERT too, so a small limit cannot leak into later tests of the same
    // process and refuse their files.
    void TearDown() override {
        engine::Files::SetReadLimitForTests(engine::Files::FileKind::Settings, 0);
        engine::Files::SetReadLimitForTests(engine::Files::FileKind::Script, 0);
        HeadlessRunTest::TearDown();
    }
};

TEST_F(FileLimitRunTest, ASettingsFileBeyondTheLimitIsRefusedBeforeAnythingStarts) {
    host::HostOptions o = Options();
    std::filesystem::create_directories(data);
    o.settingsFile = data / "huge.json";
    // Good settings, only far too many of them.
    std::ofstream(o.settingsFile) << R"({"sceneLoadSeconds": 0, "padding": ")"
                                  << std::string(5000, 'x') << R"("})";
    // The text holds more than 5000 characters against a limit of 4096 bytes, which the log
    // message states as 4 KiB.
    engine::Files::SetReadLimitForTests(engine::Files::FileKind::Settings, 4096);
    // Must exist before the start to catch its messages: the error names only the file, while the
    // limit and the full path are looked for in the log.
    engine::LogCapture log;
    host::GameHost game(o);
    std::string error;
    EXPECT_FALSE(game.Start(error));
    EXPECT_NE(error.find("huge.json could not be read"), std::string::npos) << error;
    EXPECT_TRUE(log.Contains("more than the 4 KiB a settings file may be"));
    EXPECT_TRUE(log.Contains(o.settingsFile.string()));
}

TEST_F(FileLimitRunTest, AScriptBeyondTheLimitIsRefusedWithTheLimitAndTheRunDoesNotStart) {
    host::HostOptions o = Options();
    std::filesystem::create_directories(data);
    o.inputScript = data / "long.txt";
    {
        // The block closes the stream, so the whole script is on disk before it is read.
        std::ofstream script(o.inputScript);
        // Each line is 48 bytes, so the comments alone come to 4800, well over the limit of 1024.
        // The only real step stands after them: a reader that cut the file at the limit would see
        // a valid script that does nothing.
        for (int i = 0; i < 100; ++i)
            script << "# a comment line to make the script long enough\n";
        script << "after 1 swipe left\n";
    }
    engine::Files::SetReadLimitForTests(engine::Files::FileKind::Script, 1024);
    std::string error;
    // The file is read directly first to check the reason, since the run below gives back only its
    // exit code. No value means refused, which differs from an empty script.
    EXPECT_EQ(host::ReadScriptFile(o.inputScript, error), std::nullopt);
    EXPECT_NE(error.find("more than the 1 KiB a script may be"), std::string::npos) << error;
    EXPECT_NE(error.find("long.txt"), std::string::npos) << error;
    EXPECT_EQ(host::RunHeadless(o), 2);
    // No profile was written, which shows that the run ended before it could save.
    EXPECT_FALSE(std::filesystem::exists(data / "localdata"));
}

// ---- the end of a run ----

TEST_F(HeadlessRunTest, AFailedSaveOfThePreferencesMakesTheRunExitWithAnError) {
    // A folder where the database should be: no database opens, every save fails.
    std::filesystem::create_directories(data / "prefs.sqlite");
    EXPECT_EQ(host::RunHeadless(Options()), 1);
    // The fault text is read after the run has returned and its host is gone, so it has to be kept
    // outside the host.
    std::string faults = engine::SaveFaults::Describe();
    EXPECT_NE(faults.find("a save of the preferences failed"), std::string::npos) << faults;
    EXPECT_NE(faults.find("no database"), std::string::npos) << faults;
}

TEST_F(HeadlessRunTest, AFailedSaveOfTheProfileMakesTheRunExitWithAnError) {
    // The fault applies to the whole process. It is cleared right after the run and before any
    // check, and the exit code is kept in a variable for that reason.
    engine::Files::SetWriteFaultForTests(engine::Files::WriteFault::FailWrite);
    int code = host::RunHeadless(Options());
    engine::Files::SetWriteFaultForTests(engine::Files::WriteFault::None);
    EXPECT_EQ(code, 1);
    std::string faults = engine::SaveFaults::Describe();
    EXPECT_NE(faults.find("a save of the profile failed"), std::string::npos) << faults;
}

TEST_F(HeadlessRunTest, ACleanRunReportsNoFailedSave) {
    EXPECT_EQ(host::RunHeadless(Options()), 0);
    // When this follows the failing runs above in one process, it also shows that a new run does
    // not carry over their faults.
    EXPECT_EQ(engine::SaveFaults::Describe(), "");
}

TEST_F(HeadlessRunTest, TemporariesOfAnInterruptedWriteAreRemovedAtTheStart) {
    // Creates the data folder as well as the cache folder. One leftover goes into each, since the
    // clean-up has to reach both.
    std::filesystem::create_directories(data / "filecache");
    std::ofstream(data / "localdata.tmp.2147483646-1") << "torn";
    std::ofstream(data / "filecache" / "filedirmeta.tmp.2147483646-2") << "torn";
    host::GameHost game(Options());
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    // Checked before any frame has run, so the start alone must have removed the files.
    EXPECT_FALSE(std::filesystem::exists(data / "localdata.tmp.2147483646-1"));
    EXPECT_FALSE(std::filesystem::exists(data / "filecache" / "filedirmeta.tmp.2147483646-2"));
}

}  // namespace
