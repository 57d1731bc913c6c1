// The start-up sequence: its fixed order, the per-launch resets, the once-only work guarded by
// marker keys (written after the work), the two migrations, the launch language and the network
// gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CoreWorldFixture.h"
#include "core/CoreServices.h"
#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "engine/PrefStore.h"
#include "engine/TempFolder.h"

namespace {

using engine::PlayerPrefs;

// Drives GlobalInit with the game's services replaced by hooks. The recorded steps append their
// names to calls, tutorialStep and exp play the part of the profile, and PlayerPrefs works on a
// real file, so a test can launch twice over the same data.
class StartupTest : public coretest::CoreWorldTest {
protected:
    void SetUp() override {
        CoreWorldTest::SetUp();
        // Hooks are global, so they are emptied before the fixture installs its own. A hook that a
        // test does not set stays cleared.
        CoreServices::ClearAll();
        OpenStore();
        Record("SorvoSdk.Init", CoreServices::sorvoSdkInit);
        Record("LocalDB.Init", CoreServices::localDbInit);
        Record("XGlobal.Init", CoreServices::xGlobalInit);
        Record("tables", CoreServices::loadDefinitions);
        Record("BlackFriday", CoreServices::resetBlackFriday);
        Record("InAppManager.Init", CoreServices::inAppManagerInit);
        Record("Layers.Init", CoreServices::layersInit);
        Record("GameAwakeTrackEvent", CoreServices::gameAwakeTrackEvent);
        Record("firstInstallDate", CoreServices::setFirstInstallDate);
        Record("HaveCharacters", CoreServices::reportHaveCharacters);
        Record("LocalDB launch updates", CoreServices::launchLocalStoreUpdates);
        Record("resetcutomattributedata", CoreServices::resetCustomAttributeData);
        Record("NewDailyContinuesReset", CoreServices::newDailyContinuesReset);
        // The hooks read the members when called, not when installed, so a test may change the
        // profile before or between launches just by assigning to them.
        CoreServices::tutorialStep = [this] { return tutorialStep; };
        CoreServices::updateTutorialStep = [this](int s) { tutorialStep = s; };
        CoreServices::characterExp = [this] { return exp; };
        // Receives the converted total, not a difference, and stores it as the new experience.
        CoreServices::updateOlderToNewCharExp = [this](int e) {
            // The marker must not exist yet while the work it guards runs.
            markerPresentDuringWork = PlayerPrefs::HasKey("ResetCharacterLevel_2");
            calls.push_back("convert " + std::to_string(e));
            exp = e;
        };
        // Older curve: level n starts at 100 (n - 1); current curve: at 150 (n - 1).
        CoreServices::olderPlayerLevel = [](int e) { return 1 + e / 100; };
        // The start of a level on the older curve, matching the level lookup above: 250 is level
        // 3, which starts at 200 here and at 300 on the current curve.
        CoreServices::calcOlderExpAllLevel = [](int level) { return 100 * (level - 1); };
        CoreServices::calcExpAllLevel = [](int level) { return 150 * (level - 1); };
        // The hook returns a reference, so the string must outlive the call; a local would dangle.
        // Each call reads the store again, and a missing key gives "nolanguage".
        CoreServices::getLocalLanguage = []() -> const std::string& {
            static std::string stored;
            stored = PlayerPrefs::GetString("locallanguage", "nolanguage");
            return stored;
        };
        CoreServices::updateLocalLanguage = [](std::string_view l) {
            PlayerPrefs::SetString("locallanguage", l);
        };
    }
    // The hooks capture this fixture, so they go first, before the world is torn down and could
    // call them. The store is detached while it still exists, because the unique_ptr destroys it
    // only with the fixture. The language manager's instance is static and would otherwise carry
    // over to the next test.
    void TearDown() override {
        CoreServices::ClearAll();
        PlayerPrefs::SetStore(nullptr);
        LanguageManager::instance.Reset();
        CoreWorldTest::TearDown();
    }

    void OpenStore() {
        // PlayerPrefs holds a plain pointer. It is detached before the assignment below destroys
        // the previous store, so it never points at a dead one.
        PlayerPrefs::SetStore(nullptr);
        store = std::make_unique<engine::PrefStore>(folder / "prefs.sqlite");
        PlayerPrefs::SetStore(store.get());
    }
    void Record(std::string name, CoreServices::Step& step) {
        // The name is captured by value because the parameter is gone by the time the step runs.
        // Assigning replaces any hook already there, so a test can call Record again for further
        // steps.
        step = [this, name] { calls.push_back(name); };
    }
    // One launch: the first scene's LanguageManager, then GlobalInit; then 1 s of frames.
    GlobalInit* Launch() {
        // The language manager is created first because the start-up sequence sets the launch
        // language through it.
        world.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
        auto* boot = world.CreateObject("GlobalInit")->AddComponent<GlobalInit>();
        // One second is past the half second that the outfit migration waits, so a test that uses
        // Launch sees the migration finished.
        Frames(60);
        return boot;
    }
    // A process restart: a fresh store over the same file.
    void Relaunch() {
        // The save must come before the reopening, since the new store knows only what is in the
        // file. calls and log are emptied so that later checks see the second launch alone;
        // tutorialStep and exp stay, as a profile does between launches.
        PlayerPrefs::Save();
        calls.clear();
        log.Clear();
        OpenStore();
    }

    engine::testing::TempFolder folder;
    std::unique_ptr<engine::PrefStore> store;
    std::vector<std::string> calls;
    int tutorialStep = 0;
    int exp = 0;
    // Starts as true so that a conversion that never ran cannot pass the check for false.
    bool markerPresentDuringWork = true;
};

TEST_F(StartupTest, TheStepsRunInTheirFixedOrder) {
    Launch();
    std::vector<std::string> expected = {"SorvoSdk.Init",
                                         "LocalDB.Init",
                                         "XGlobal.Init",
                                         "tables",
                                         "BlackFriday",
                                         "InAppManager.Init",
                                         "Layers.Init",
                                         "GameAwakeTrackEvent",
                                         "firstInstallDate",
                                         "HaveCharacters",
                                         "LocalDB launch updates",
                                         "resetcutomattributedata",
                                         "NewDailyContinuesReset"};
    // Comparing the whole list also catches a step that is missing, added or run twice.
    EXPECT_EQ(calls, expected);
    // The log shows the same order, logging switched on first and the language last.
    size_t sdk = std::string::npos, language = std::string::npos, done = std::string::npos;
    // Finds the positions of three lines by their exact text; if a text occurs more than once, the
    // last one counts.
    for (size_t i = 0; i < log.lines.size(); ++i) {
        const std::string& line = log.lines[i].second;
        if (line == "Startup: SorvoSdk.Init") sdk = i;
        if (line == "Startup: language") language = i;
        if (line == "Startup: done") done = i;
    }
    ASSERT_NE(sdk, std::string::npos);
    EXPECT_LT(sdk, language);
    EXPECT_LT(language, done);
    EXPECT_TRUE(GlobalInit::showDebugUnEditor);
    EXPECT_EQ(world.time().targetFrameRate, 60);
    // GlobalInit moves its object to the persistent scene.
    EXPECT_EQ(GlobalInit::Instance()->gameObject().scene(), world.persistentScene());
}

TEST_F(StartupTest, ASecondLaunchWritesNoOnceOnlyKeyAgain) {
    // Stored before the first launch, so the launch finds the key and must not put its own choice
    // over it.
    PlayerPrefs::SetString("DailyTaskRewardIngredient", "Meat");  // kept: present already
    Launch();
    for (const char* key : {"FistInstallDate", "ResetCharacterLevel_2", "NewDailyBonesContinues",
                            "ResetCharacterUpdateGameVersion_1"})
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(PlayerPrefs::GetString("DailyTaskRewardIngredient"), "Meat");
    // Each marker carries a value the second launch must leave alone.
    for (const char* key : {"FistInstallDate", "ResetCharacterLevel_2", "NewDailyBonesContinues",
                            "ResetCharacterUpdateGameVersion_1"})
        PlayerPrefs::SetInt(key, 7);
    // The sevens are saved by Relaunch, so the second launch meets the markers as a restarted game
    // would, read from the file.
    Relaunch();
    Launch();
    for (const char* key : {"FistInstallDate", "ResetCharacterLevel_2", "NewDailyBonesContinues",
                            "ResetCharacterUpdateGameVersion_1"})
        EXPECT_EQ(PlayerPrefs::GetInt(key), 7) << key;
    // The values alone would not show work that ran without touching its marker, so the guarded
    // steps must also be absent from calls.
    for (const char* once : {"firstInstallDate", "HaveCharacters", "NewDailyContinuesReset"})
        EXPECT_EQ(std::count(calls.begin(), calls.end(), once), 0) << once;
    EXPECT_FALSE(log.Contains("Startup: outfit-upgrade migration"));
}

TEST_F(StartupTest, ThePerLaunchCountersAreZeroAfterEveryLaunch) {
    Launch();
    for (const char* key : {"StartScoreLotteryNum", "MainShowSaleFridayNum",
                            "CharacterShowSaleFridayNum", "OncePlayShowSuperOfferNum",
                            "OncePlayShowDiscountOfferNum", "MainAutoPushSuperOrDiscount"})
        PlayerPrefs::SetInt(key, 3);
    // The counters are 3 on disk when the second launch begins, so a zero afterwards can only come
    // from that launch.
    Relaunch();
    Launch();
    for (const char* key : {"StartScoreLotteryNum", "MainShowSaleFridayNum",
                            "CharacterShowSaleFridayNum", "OncePlayShowSuperOfferNum",
                            "OncePlayShowDiscountOfferNum", "MainAutoPushSuperOrDiscount"})
        EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
}

TEST_F(StartupTest, ASubscriberIsMarkedOnceOnly) {
    // Stays in force for both launches, so the second one also meets a subscriber and must still
    // leave the stored 2 alone.
    CoreServices::subscribed = [] { return true; };
    Launch();
    EXPECT_EQ(PlayerPrefs::GetInt("SuscribeVipState"), 1);
    PlayerPrefs::SetInt("SuscribeVipState", 2);  // the payment handler's later state
    Relaunch();
    Launch();
    EXPECT_EQ(PlayerPrefs::GetInt("SuscribeVipState"), 2);
}

// The tutorial step and experience before the launch, and the experience after it.
struct ConversionCase {
    const char* name;
    int tutorialStep;
    int exp;
    int expected;  // -1: no conversion
};
class ConversionTest : public StartupTest, public ::testing::WithParamInterface<ConversionCase> {};

// The level and the share of it already done carry over to the current curve. For 250: level 3 on
// the older curve, 50 of 100 into it; on the current curve level 3 starts at 300 and spans 150, so
// the result is 300 + 75 = 375.
TEST_P(ConversionTest, KeepsTheLevelAndTheProgressWithinIt) {
    tutorialStep = GetParam().tutorialStep;
    exp = GetParam().exp;
    Launch();
    EXPECT_TRUE(PlayerPrefs::HasKey("ResetCharacterLevel_2"));
    // Without a conversion the experience stays as it was, but the marker is still written, so the
    // question is not asked again at the next launch. markerPresentDuringWork is not checked here,
    // because no work ran to set it.
    if (GetParam().expected < 0) {
        EXPECT_EQ(exp, GetParam().exp);
        return;
    }
    EXPECT_EQ(exp, GetParam().expected);
    EXPECT_FALSE(markerPresentDuringWork);  // the marker is written after the work
}

// Steps 11 and 12 are the two sides of the border: only from 12 on is the experience converted. In
// the last case 199 is 99 of 100 into level 2, which gives 150 + 148.5 and is cut to 298, not
// rounded up. The names become part of the test names, where GoogleTest accepts only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionTest,
    ::testing::Values(ConversionCase{"tutorial_at_11_only_marks", 11, 250, -1},
                      ConversionCase{"exactly_at_the_start_of_a_level", 12, 300, 450},
                      ConversionCase{"halfway_through_a_level", 15, 250, 375},
                      ConversionCase{"just_before_the_next_level", 12, 199, 298}),
    [](const auto& p) { return std::string(p.param.name); });

// Adds a small character table for the outfit migration. Tests describe the player through owned
// and unlocked, and read the outcome from selected, symbols and the stored keys.
class OutfitMigrationTest : public StartupTest {
protected:
    void SetUp() override {
        // Must run first: it clears all hooks, and would remove the ones installed below.
        StartupTest::SetUp();
        CoreServices::characterTable = [] {
            return std::vector<std::string>{"Tabbo", "Wuffel", "Kittri"};
        };
        CoreServices::customThemeCount = [](std::string_view) { return 2; };
        // The second argument is ignored: a character counts as owned by name alone.
        CoreServices::isCollectionComplete = [this](std::string_view c, int) {
            return owned.count(std::string(c)) > 0;
        };
        // Outfits are keyed by name and index joined together, so "Wuffel1" is outfit 1 of Wuffel.
        // selected and symbols use the same form.
        CoreServices::isThemeUnlocked = [this](std::string_view c, int i) {
            return unlocked.count(std::string(c) + std::to_string(i)) > 0;
        };
        CoreServices::selectCharacter = [this](std::string_view c, int i) {
            selected = std::string(c) + std::to_string(i);
        };
        CoreServices::addFirstUpgradeSymbols = [this](std::string_view c, int i) {
            symbols.push_back(std::string(c) + std::to_string(i));
        };
    }
    std::set<std::string> owned = {"Tabbo"};
    std::set<std::string> unlocked;
    std::string selected;
    std::vector<std::string> symbols;
};

// The marker comes after the work, and the profile's half of the work is written only once the
// marker is on disk with the store's half: a crash before that repeats the migration.
TEST_F(OutfitMigrationTest, TheMarkerFollowsTheWorkAndTheProfileIsWrittenAfterIt) {
    owned = {"Tabbo", "Wuffel"};
    unlocked = {"Wuffel1"};
    constexpr const char* kMarker = "ResetCharacterUpdateGameVersion_1";
    std::vector<bool> markerDuringWork;
    // Replaces the fixture's hook, so symbols stays empty in this test. The hooks hold references
    // to locals, which is fine because nothing calls them after the test body: TearDown clears
    // them before it takes the world down.
    CoreServices::addFirstUpgradeSymbols = [&](std::string_view, int) {
        markerDuringWork.push_back(PlayerPrefs::HasKey(kMarker));
    };
    CoreServices::lockCharacterAllTheme = [&](std::string_view) {
        markerDuringWork.push_back(PlayerPrefs::HasKey(kMarker));
    };
    // At each profile write: is the install marker, and the migration's, on disk already?
    std::vector<std::pair<bool, bool>> onDiskAtProfileSave;
    CoreServices::saveProfileIfDirty = [&] {
        // Opens the file a second time to see what is really on disk at this moment, instead of
        // asking PlayerPrefs, which goes through the running store.
        engine::PrefStore onDisk(folder / "prefs.sqlite");
        onDiskAtProfileSave.emplace_back(onDisk.HasKey("FistInstallDate"), onDisk.HasKey(kMarker));
    };
    Launch();
    // With no calls recorded the loop below would pass without checking anything, so the count is
    // asserted first.
    ASSERT_EQ(markerDuringWork.size(), 2u + 3u);  // Wuffel's two outfits, three characters
    for (bool present : markerDuringWork)
        EXPECT_FALSE(present);
    // Once for the install date of the first launch, once for the migration half a second later.
    EXPECT_EQ(onDiskAtProfileSave,
              (std::vector<std::pair<bool, bool>>{{true, false}, {true, true}}));
}

// Tabbo is the only character owned by default, and its outfit 0 earns nothing. It still counts as
// one upgrade, while an unowned character gets a stored 0: the default of -1 shows that the key
// was really written.
TEST_F(OutfitMigrationTest, OnlyTabboOwnedAndNoOutfitsOwesNothing) {
    Launch();
    EXPECT_EQ(PlayerPrefs::GetInt("OlderPlayerUpdateCoin"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("OlderPlayerUpdateGem"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CharacterUpgradeNumTabbo0"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CharacterUpgradeNumWuffel0", -1), 0);
    EXPECT_EQ(selected, "Tabbo0");
}

TEST_F(OutfitMigrationTest, WaitsHalfASecondOfRealTimeEvenAtTimeScaleZero) {
    // Set before GlobalInit exists, so the whole wait runs with game time standing still. A wait
    // on scaled time would never end.
    world.SetTimeScale(0);
    world.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
    world.CreateObject("GlobalInit")->AddComponent<GlobalInit>();
    Frames(20);  // a third of a second
    EXPECT_FALSE(PlayerPrefs::HasKey("ResetCharacterUpdateGameVersion_1"));
    // Now 40 frames, or two thirds of a second, have passed, which is beyond the half second.
    // Launch is not used because its 60 frames would skip the check before the wait ends.
    Frames(20);
    EXPECT_TRUE(PlayerPrefs::HasKey("ResetCharacterUpdateGameVersion_1"));
}

TEST_F(OutfitMigrationTest, OwnedCharactersAndOutfitsAreCompensatedOnce) {
    // All three characters are owned, and four outfits beyond index 0 are unlocked: both of
    // Tabbo's, one of Wuffel's and one of Kittri's.
    owned = {"Tabbo", "Wuffel", "Kittri"};
    unlocked = {"Tabbo1", "Tabbo2", "Wuffel1", "Kittri2"};
    tutorialStep = 14;
    Launch();
    // The payments add up to 160 gems and 28000 coins. They are stored as single totals, so one
    // migration writes one amount of each.
    EXPECT_EQ(PlayerPrefs::GetInt("OlderPlayerUpdateGem"), 50 + 100 + 10);
    EXPECT_EQ(PlayerPrefs::GetInt("OlderPlayerUpdateCoin"), 5000 * 2 + 8000 + 10000);
    EXPECT_EQ(tutorialStep, 13);
    // The order follows the character table, then the outfit index. Tabbo0 is absent although it
    // is owned, while outfit 0 of the other two owned characters is included.
    EXPECT_EQ(symbols, (std::vector<std::string>{"Tabbo1", "Tabbo2", "Wuffel0", "Wuffel1",
                                                 "Kittri0", "Kittri2"}));
    // A second run of the migration does nothing.
    symbols.clear();
    // Called directly, without a launch or a wait. The marker written by the first run stops it
    // before any work, so the totals are not paid twice.
    GlobalInit::InitNewCharUpgradeNum();
    EXPECT_TRUE(symbols.empty());
    EXPECT_EQ(PlayerPrefs::GetInt("OlderPlayerUpdateGem"), 160);
}

// The step the profile had at launch decides: a step stored in the half second before the
// migration runs (a first launch's player who skips ahead) is kept; an older profile's step of
// 12 or more still goes back to 13.
struct MigrationStepCase {
    const char* name;
    int atLaunch;
    int storedBeforeMigration;  // -1: nothing stored meanwhile
    int expected;
};
// Creates its objects itself instead of using Launch, because it must step in while the migration
// is still waiting.
class MigrationStepTest : public OutfitMigrationTest,
                          public ::testing::WithParamInterface<MigrationStepCase> {};

TEST_P(MigrationStepTest, TheStepAtLaunchDecidesWhetherTheTutorialGoesBackTo13) {
    tutorialStep = GetParam().atLaunch;
    world.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
    world.CreateObject("GlobalInit")->AddComponent<GlobalInit>();
    Frames(6);  // 0.1 s: the migration waits half a second
    // Makes sure the premise holds: if the migration had already run, the step stored next would
    // come too late to test anything.
    ASSERT_FALSE(PlayerPrefs::HasKey("ResetCharacterUpdateGameVersion_1"));
    // The hook reads this member, so assigning to it is the same as the game storing a new step in
    // the profile.
    if (GetParam().storedBeforeMigration >= 0) tutorialStep = GetParam().storedBeforeMigration;
    Frames(60);
    ASSERT_TRUE(PlayerPrefs::HasKey("ResetCharacterUpdateGameVersion_1"));
    EXPECT_EQ(tutorialStep, GetParam().expected);
}

// The first and fourth cases both have step 21 when the migration runs, and differ only in the
// step at launch: 0 keeps 21, while 21 goes back to 13. Step 11 lies just below the limit of 12
// and is left alone.
INSTANTIATE_TEST_SUITE_P(
    Steps, MigrationStepTest,
    ::testing::Values(MigrationStepCase{"FirstLaunchSkipsAhead", 0, 21, 21},
                      MigrationStepCase{"FirstLaunchStaysAtZero", 0, -1, 0},
                      MigrationStepCase{"OlderProfilePastTheKitchen", 14, -1, 13},
                      MigrationStepCase{"OlderProfileFinished", 21, -1, 13},
                      MigrationStepCase{"OlderProfileBeforeTheKitchen", 11, -1, 11}),
    [](const auto& p) { return std::string(p.param.name); });

// The language in the store before the launch and the one in force after it.
struct LanguageCase {
    const char* name;
    const char* stored;  // nullptr: nothing stored
    const char* expected;
};
class LaunchLanguageTest : public StartupTest,
                           public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LaunchLanguageTest, AChosenLanguageIsKeptAndAFirstLaunchStartsInSimplifiedChinese) {
    // The key is written only when the case has a value, since a null pointer is not a string and
    // a first launch must find no key at all.
    if (GetParam().stored) PlayerPrefs::SetString("locallanguage", GetParam().stored);
    Launch();
    // The store and the manager are both checked: the choice must last to the next launch and also
    // be the one in use now.
    EXPECT_EQ(PlayerPrefs::GetString("locallanguage"), GetParam().expected);
    EXPECT_EQ(LanguageManager::Instance()->CurrentLanguage, GetParam().expected);
}

// The first two cases must agree, because the fixture's hook reports a missing key as "nolanguage"
// too.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchLanguageTest,
    ::testing::Values(LanguageCase{"first_launch", nullptr, "Chinese(Simplified)"},
                      LanguageCase{"no_language_yet", "nolanguage", "Chinese(Simplified)"},
                      LanguageCase{"chosen_english", "English", "English"},
                      LanguageCase{"chosen_japanese", "Japanese", "Japanese"}),
    [](const auto& p) { return std::string(p.param.name); });

struct GateCase {
    const char* name;
    bool connected;
    int tutorialStep;
    // The answer expected from both gate functions.
    bool good;
};
class NetworkGateTest : public StartupTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(NetworkGateTest, BlocksOnlyAPlayerPastTheTutorialWithoutANetwork) {
    int tips = 0;
    // GetParam is a static member, so the lambda can use it without capturing anything.
    CoreServices::isNetworkConnected = [] { return GetParam().connected; };
    CoreServices::showNetErrorTip = [&tips] { ++tips; };
    tutorialStep = GetParam().tutorialStep;
    // No launch is needed, as both functions are static and ask only the hooks.
    EXPECT_EQ(GlobalInit::IsNetGood(), GetParam().good);
    EXPECT_EQ(GlobalInit::ShowNoNetWorkGetPopup(), GetParam().good);
    // Both functions have been called by now, so one tip in total means that just one of them
    // shows it. When the gate is open, neither does.
    EXPECT_EQ(tips, GetParam().good ? 0 : 1);
}

// Being offline matters only after the tutorial: step 5 passes without a network and step 20 does
// not.
INSTANTIATE_TEST_SUITE_P(Cases, NetworkGateTest,
                         ::testing::Values(GateCase{"offline_in_the_tutorial", false, 5, true},
                                           GateCase{"offline_after_the_tutorial", false, 20, false},
                                           GateCase{"online_after_the_tutorial", true, 20, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(StartupTest, QuitReportsTheLevelThenSavesProfileThenStore) {
    CoreServices::umStartLevel = [this](std::string_view l) {
        calls.push_back("start " + std::string(l));
    };
    CoreServices::umFinishLevel = [this](std::string_view l) {
        calls.push_back("finish " + std::string(l));
    };
    // Installed after SetUp and before Launch; from here on, each save is listed among the calls.
    Record("profile", CoreServices::saveProfileIfDirty);
    Record("store", CoreServices::saveLocalDb);
    Launch();
    // The launch reports the start of a level that is itself called "start", hence the doubled
    // word. Quitting later finishes that same level.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "start start"), calls.end());
    calls.clear();
    world.SendApplicationPause(true);  // a paused app may be ended: the profile is written
    // A pause saves the profile only: the level goes on and the store is not saved through this
    // hook.
    EXPECT_EQ(calls, (std::vector<std::string>{"profile"}));
    calls.clear();
    world.SendApplicationQuit();
    // The order counts: the level's end is reported before the two saves, and the profile is saved
    // before the store.
    EXPECT_EQ(calls, (std::vector<std::string>{"finish start", "profile", "store"}));
}

TEST_F(StartupTest, TheSensitiveWordsSplitAtEachIdeographicComma) {
    std::filesystem::create_directories(folder / "Text");
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before the start-up reads it.
    std::ofstream(folder / "Text" / "words.txt") << "甲、乙、、丙";
    engine::Resources::SetRoot(folder.Path());
    world.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
    // The object is built first and activated later, so that sensitivewords is already set when
    // the component starts up and reads the file.
    engine::GameObject* go = world.CreateObject("GlobalInit", nullptr, true);
    auto* boot = go->AddComponent<GlobalInit>();
    // The path is relative to the resource root and leaves out the .txt extension.
    boot->sensitivewords = "Text/words";
    world.ActivateBuiltTree(go);
    // Two commas in a row give an empty entry, which is kept: three commas make four entries. The
    // comma takes several bytes in UTF-8, so the split has to match it as a whole and not byte by
    // byte.
    EXPECT_EQ(boot->SentiWords, (std::vector<std::string>{"甲", "乙", "", "丙"}));
}

}  // namespace
