// Saving and loading the profile: first start, a full round trip, the value texts as the reader
// takes them, failed and interrupted saves, pending rewards that do not read.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "SaveFileBuilder.h"

namespace {

using namespace profiletest;

// The tests move the profile between memory and the save file and compare the two. A file is
// either built by hand with WriteProfile or written by the profile itself; Restart then drops the
// instance, and the next PlayerInfo::Instance call loads what lies on disk. The file must
// therefore be in place before Instance is first called in a test or after a restart. Write
// faults, a missing setting and a killed child process interrupt the save on purpose, and the
// file's bytes show what survived.
class PlayerInfoSaveTest : public ProfileTest {
protected:
    // Writes a verified file holding `records` (and the five default upgrade amounts).
    void WriteProfile(const Records& records) {
        // The helmet amount of 3 and the four zeros match a new profile, so a test that looks at
        // another record sees nothing unusual here.
        const Upgrades upgrades = {{"helmet", 3},
                                   {"headstart500", 0},
                                   {"headstart2000", 0},
                                   {"chest", 0},
                                   {"scorebooster", 0}};
        // In a helper, ASSERT_TRUE returns from the helper alone; the calling test goes on and
        // will then show up through its load outcome.
        ASSERT_TRUE(
            engine::Files::WriteBytes(SavePath(), FileFor(Payload(records, upgrades), kTestSalt)));
    }
};

TEST_F(PlayerInfoSaveTest, FirstStartGivesTheNewProfileAndTheFirstSaveWritesIt) {
    PlayerInfo& p = PlayerInfo::Instance();
    // The outcome tells a first start apart from a loaded file, which the default values alone
    // could not.
    EXPECT_EQ(p.loadOutcome(), PlayerInfo::LoadOutcome::NewNoFile);
    EXPECT_TRUE(log.Contains("no save file; started a new profile"));
    EXPECT_EQ(p.amountOfCoins(), 0);
    EXPECT_EQ(p.amountOfKeys(), 5);
    EXPECT_EQ(p.lotteryRemainCount(), 2);
    EXPECT_EQ(p.freeUpgradeCount(), 3);
    EXPECT_EQ(p.GetUpgradeAmount(PropType::helmet), 3);
    EXPECT_EQ(p.GetUpgradeAmount(PropType::chest), 0);
    EXPECT_EQ(p.currentTaskSet(), -1);
    EXPECT_FALSE(p.currentTaskProgress().has_value());
    EXPECT_EQ(p.achievementProgress(), std::vector<int>(20, 0));
    EXPECT_EQ(p.firstInstallDate(), DateUtil::UtcNow());
    EXPECT_EQ(p.LastOpenCardDate(), DateUtil::UtcNow());
    EXPECT_TRUE(p.menuSliderShow());
    EXPECT_TRUE(p.remoteNotificationsEnabled());
    EXPECT_EQ(p.currentHelmet(), Helmets::HelmType::normal);
    // A new profile begins dirty, though no setter has run. Otherwise SaveIfDirty would skip it
    // and the new player would have no file. Creating it writes nothing by itself, so the file is
    // still absent here.
    EXPECT_TRUE(p.dirty());
    EXPECT_FALSE(engine::Files::Exists(SavePath()));

    ASSERT_TRUE(p.SaveIfDirty());
    EXPECT_FALSE(p.dirty());
    EXPECT_TRUE(engine::Files::Exists(SavePath()));
    EXPECT_FALSE(p.SaveIfDirty());  // nothing changed since

    Restart();
    PlayerInfo& again = PlayerInfo::Instance();
    EXPECT_EQ(again.loadOutcome(), PlayerInfo::LoadOutcome::Loaded);
    EXPECT_TRUE(log.Contains("loaded the profile from localdata"));
    // Loading fills the fields without marking them as changed; a dirty profile here would mean a
    // needless write at each start.
    EXPECT_FALSE(again.dirty());
}

// Gives the records values other than their defaults, saves, restarts and compares. A record that
// is not written or not read then comes back as its default and fails its own check.
TEST_F(PlayerInfoSaveTest, RoundTripKeepsEveryRecordButDoubleCoins) {
    PlayerInfo& p = PlayerInfo::Instance();
    // Sets the count just below, so RunCompleted makes it 42 and the guideline counter becomes 1;
    // the two counters differ and cannot be mistaken for each other in the file.
    p.numberOfRuns(41);
    p.RunCompleted();  // runs 42, since the last guideline 1 (and the sign-in check)
    p.amountOfCoins(1234);
    p.amountOfKeys(56);
    p.highestScore(98765);
    p.ResetWeeklyHighestScore(4321);
    p.dailyLandingPayedOut(true);
    p.dailyLandingInRow(4);
    p.dailyLandingLastPayoutDayOfYear(165);
    p.currentCharacter(2);
    // Set 3 with three tasks. The progress index runs on past the tasks into the achievements: 1
    // is the second task, while 3 + 19 = 22 is achievement 19. Another number of tasks would move
    // where the achievements begin.
    p.InitCurrentTaskSet(3, 3, true);
    p.SetCurrentTaskProgress(1, 9);
    p.taskCompletedSum(17);
    p.SetCurrentTaskProgress(3 + 19, 5);  // achievement 19
    p.SetCurrentAchivementReward(4, true);
    p.amountOfChestesOpened(7);
    p.amountOfSuperChestesOpened(8);
    p.amountOfMiniChestesOpened(9);
    p.hasFirstMBKey(true);
    p.hasFirstSMBKey(true);
    p.tutorialCompleted(true);
    p.hasDoubleCoins(true);
    p.hasShownHoverboardPopup(true);
    p.shouldShowHoverboardPopup(true);
    p.hasShownMission1Popup(true);
    p.shouldShowMission1Popup(true);
    p.shouldShownPlayerMenuPopup(true);
    p.hasShownPlayerMenuPopup(true);
    p.shouldShowMission2Popup(true);
    p.hasShownKeysPopup(true);
    p.menuSliderShow(false);
    p.remoteNotificationsEnabled(false);
    p.BattlePassMeter(33);
    p.IncrementUnreportedGames();
    p.IncrementUnreportedGames();
    p.UseLotteryWatchView();
    p.UseFreeUpgrade();
    p.UnlockTheme(CharacterType::Wuffel, 2);
    // Marked as seen twice on purpose: the list does not drop repeats, and {2, 2} has to come back
    // as it went in.
    p.ThemeSeen(CharacterType::Wuffel, 2);
    p.ThemeSeen(CharacterType::Wuffel, 2);
    p.SetLastSelectedTheme(CharacterType::Kittri, 1);
    p.SetCharacterSeen(CharacterType::Kittri, true);
    p.SetCharacterSeen(CharacterType::Tabbo, false);
    p.UnlockHelmet(Helmets::HelmType::miami);
    p.MarkHelmetAsSeen(Helmets::HelmType::rome);
    p.IncreaseUpgradeAmount(PropType::scorebooster, 2);
    p.SetUpgradeAmount(PropType::flypack, 6);
    ASSERT_TRUE(p.AddTransactionToHistory("order-1", "coins_big"));
    ASSERT_TRUE(p.AddTransactionToHistory("order-2", "gems_small"));
    CelebrationReward chest;
    chest.CelebrationRewardOrigin = CelebrationRewardOrigin::SuperChest;
    chest.rewardType = CelebrationRewardType::powerup;
    chest.powerupType = PropType::headstart2000;
    chest.amount = 2;
    chest.Uid = 77;
    chest.helmType = Helmets::HelmType::normal;
    CelebrationReward high;
    high.CelebrationRewardOrigin = CelebrationRewardOrigin::NewHighScore;
    high.rewardType = CelebrationRewardType::highscore;
    high.score = 98765;
    high.rank = 3;
    high.Uid = 78;
    // Added first, yet expected last after loading: a high-score reward stays behind the others,
    // so the chest added next goes in front of it.
    p.AddPendingReward(high);
    p.AddPendingReward(chest);
    p.stats().Set(Stat::KeysCollected, 3);
    p.TopRunData().fields["bestWeek"] = 12;
    TopRunListAdapter runs;
    // The rank of -1 and the fields with different values check that the list keeps negative
    // numbers and its order.
    runs.runs = {{"Ann", 3, 12000, "DE"}, {"Bo", -1, 40, "SE"}};
    p.pendingTopRun(runs);
    const auto base = DateUtil::UtcNow();
    // Each date is moved by a different amount, so two records swapped in writing or reading would
    // give the wrong time and not pass unnoticed.
    p.LastEnterSpaceDate(base + std::chrono::seconds(1));
    p.ShowNeedIngredientTime(base + std::chrono::seconds(2));
    p.LastFirstOpenBoxDate(base + std::chrono::seconds(3));
    p.LastShowSubscribePopupDate(base + std::chrono::seconds(4));
    p.firstInstallDate(base - std::chrono::hours(24 * 400));
    p.lastShowWatchVideoPopupDate(base + std::chrono::seconds(6));
    p.ResetLastOpenCardDate(2);
    ASSERT_TRUE(p.Save());
    // Taken before the restart, as the reference for the comparison of whole payloads at the end.
    // The dates and the history kept below were set by the calls above, so the test has to
    // remember them instead of knowing them.
    const std::vector<uint8_t> payload = p.BuildPayload();
    const int64_t unreportedSince = p.unreportedGamesTimestamp();
    const auto history = p.historyOfInapp();
    const auto freeUpgradeDate = p.lastShowFreeUpgradeDate();
    const auto lotteryDate = p.lotteryLastDateTime();
    const auto helmetPopupDate = p.lastShowHelmetPopupDate();

    clock.Advance(std::chrono::hours(5));  // dates must come from the file, not the clock
    Restart();
    PlayerInfo& q = PlayerInfo::Instance();
    ASSERT_EQ(q.loadOutcome(), PlayerInfo::LoadOutcome::Loaded);
    EXPECT_EQ(q.amountOfCoins(), 1234);
    EXPECT_EQ(q.amountOfKeys(), 56);
    EXPECT_EQ(q.highestScore(), 98765);
    EXPECT_EQ(q.weeklyHighestScore(), 4321);
    EXPECT_TRUE(q.dailyLandingPayedOut());
    EXPECT_EQ(q.dailyLandingInRow(), 4);
    EXPECT_EQ(q.dailyLandingLastPayoutDayOfYear(), 165);
    EXPECT_EQ(q.currentCharacter(), 2);
    EXPECT_EQ(q.currentTaskSet(), 3);
    // Index 1 holds the 9 and the other two tasks are 0, so the list keeps its length of three and
    // not merely the changed entry.
    EXPECT_EQ(q.currentTaskProgress(), (std::vector<int>{0, 9, 0}));
    EXPECT_EQ(q.taskCompletedSum(), 17);
    EXPECT_EQ(q.GetCurrentTaskProgress(3 + 19), 5);
    EXPECT_TRUE(q.GetCurrentAchievementAward(4));
    EXPECT_FALSE(q.GetCurrentAchievementAward(5));
    EXPECT_EQ(q.amountOfChestesOpened(), 7);
    EXPECT_EQ(q.amountOfSuperChestesOpened(), 8);
    EXPECT_EQ(q.amountOfMiniChestesOpened(), 9);
    EXPECT_TRUE(q.hasFirstMBKey());
    EXPECT_TRUE(q.hasFirstSMBKey());
    EXPECT_TRUE(q.tutorialCompleted());
    EXPECT_FALSE(q.hasDoubleCoins());  // the bonus lasts until the next start
    EXPECT_TRUE(q.hasShownHoverboardPopup());
    EXPECT_TRUE(q.shouldShowHoverboardPopup());
    EXPECT_TRUE(q.hasShownMission1Popup());
    EXPECT_TRUE(q.shouldShowMission1Popup());
    EXPECT_TRUE(q.shouldShownPlayerMenuPopup());
    EXPECT_TRUE(q.hasShownPlayerMenuPopup());
    EXPECT_TRUE(q.shouldShowMission2Popup());
    EXPECT_TRUE(q.hasShownKeysPopup());
    EXPECT_FALSE(q.menuSliderShow());
    EXPECT_FALSE(q.remoteNotificationsEnabled());
    EXPECT_EQ(q.BattlePassMeter(), 33);
    EXPECT_EQ(q.numberOfRuns(), 42);
    EXPECT_EQ(q.numberOfRunsSinceLastGuideline(), 1);
    EXPECT_EQ(q.unreportedGames(), 2);
    EXPECT_EQ(q.unreportedGamesTimestamp(), unreportedSince);
    EXPECT_EQ(q.lotteryRemainCount(), 1);
    EXPECT_EQ(q.freeUpgradeCount(), 2);
    EXPECT_TRUE(q.IsThemeUnlockedForCharacter(CharacterType::Wuffel, 2));
    EXPECT_EQ(q.characterThemesSeen().at(CharacterType::Wuffel), (std::vector<int>{2, 2}));
    EXPECT_TRUE(q.HasCharacterBeenSeen(CharacterType::Kittri));
    EXPECT_FALSE(q.HasCharacterBeenSeen(CharacterType::Tabbo));
    EXPECT_TRUE(q.IsHelmUnlocked(Helmets::HelmType::miami));
    EXPECT_TRUE(q.HasHelmetBeenSeen(Helmets::HelmType::rome));
    EXPECT_EQ(q.GetUpgradeAmount(PropType::scorebooster), 2);
    EXPECT_EQ(q.GetUpgradeAmount(PropType::flypack), 6);
    EXPECT_EQ(q.GetUpgradeAmount(PropType::helmet), 3);
    EXPECT_EQ(q.historyOfInapp(), history);
    ASSERT_EQ(q.pendingRewards().size(), 2u);
    EXPECT_EQ(q.pendingRewards()[0], chest);  // the high-score reward stays last
    EXPECT_EQ(q.pendingRewards()[1], high);
    EXPECT_EQ(q.stats()[Stat::KeysCollected], 3);
    EXPECT_EQ(q.TopRunData().fields.value("bestWeek", 0), 12);
    EXPECT_EQ(q.pendingTopRun().runs, runs.runs);
    EXPECT_EQ(q.LastEnterSpaceDate(), base + std::chrono::seconds(1));
    EXPECT_EQ(q.ShowNeedIngredientTime(), base + std::chrono::seconds(2));
    EXPECT_EQ(q.LastFirstOpenBoxDate(), base + std::chrono::seconds(3));
    EXPECT_EQ(q.LastShowSubscribePopupDate(), base + std::chrono::seconds(4));
    EXPECT_EQ(q.firstInstallDate(), base - std::chrono::hours(24 * 400));
    EXPECT_EQ(q.lastShowWatchVideoPopupDate(), base + std::chrono::seconds(6));
    // ResetLastOpenCardDate(2) placed the date two hours after the clock's time at that moment.
    // The clock has since moved by five, so a date worked out anew on loading would not match.
    EXPECT_EQ(q.LastOpenCardDate(), base + std::chrono::hours(2));
    EXPECT_EQ(q.lastShowFreeUpgradeDate(), freeUpgradeDate);
    EXPECT_EQ(q.lotteryLastDateTime(), lotteryDate);
    EXPECT_EQ(q.lastShowHelmetPopupDate(), helmetPopupDate);

    // Saved again, every record is the same text; only the double-coins flag had to be set back.
    EXPECT_NE(q.BuildPayload(), payload);
    // The flag is written but not taken over on loading. Setting it by hand makes the payloads
    // equal byte for byte, which also covers records that have no check of their own and shows
    // that their order is stable.
    q.hasDoubleCoins(true);
    EXPECT_EQ(q.BuildPayload(), payload);
}

// ---- value texts as the reader takes them ----

struct ValueText {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* key;
    const char* text;
    // Run on the loaded profile after the load itself has been found good.
    std::function<void(PlayerInfo&)> check;
};

class ValueTextTest : public PlayerInfoSaveTest, public ::testing::WithParamInterface<ValueText> {};

TEST_P(ValueTextTest, IsReadAsTheFileFormatSays) {
    // The coin record goes along as a control: it must still read 10, so an odd text in one record
    // does not disturb its neighbour.
    WriteProfile({{"AmountOfCoins", "10"}, {GetParam().key, GetParam().text}});
    PlayerInfo& p = PlayerInfo::Instance();
    ASSERT_EQ(p.loadOutcome(), PlayerInfo::LoadOutcome::Loaded);
    EXPECT_EQ(p.amountOfCoins(), 10);
    GetParam().check(p);
}

// The moment at which the test clock starts. The clock is not moved in these cases, so a date
// replaced by "now" equals it exactly.
const auto kNow = engine::SystemTimePoint(std::chrono::seconds(kStartSeconds));
// Day 27 cannot be a month, so the texts below can be read in one way only, whether the day or the
// month comes first. The time just after midnight also tests the twelve-hour form, where 12:46:03
// AM is 00:46:03.
const auto kDec27 = DateUtil::FromCalendar(2026, 12, 27, 0, 46, 3);

// Two outcomes recur in the table: a single value that does not read takes its default, and a list
// or map loses or zeroes the bad element and keeps the rest. The last argument takes each test's
// name from its case.
INSTANTIATE_TEST_SUITE_P(
    Records, ValueTextTest,
    ::testing::Values(
        ValueText{"IntWithSpaceAndSign", "HighestScore", " +42 ",
                  [](PlayerInfo& p) { EXPECT_EQ(p.highestScore(), 42); }},
        ValueText{"IntThatDoesNotParseTakesItsDefault", "LotteryRemainCount", "two",
                  [](PlayerInfo& p) { EXPECT_EQ(p.lotteryRemainCount(), 2); }},
        ValueText{"BoolAnyCase", "HasFirstMBKey", " tRUE ",
                  [](PlayerInfo& p) { EXPECT_TRUE(p.hasFirstMBKey()); }},
        ValueText{"BoolThatDoesNotParseTakesItsDefault", "MenuSliderShow", "yes",
                  [](PlayerInfo& p) { EXPECT_TRUE(p.menuSliderShow()); }},
        ValueText{
            "LongTicks", "UnreportedGamesTimestamp", "639000000000000000",
            [](PlayerInfo& p) { EXPECT_EQ(p.unreportedGamesTimestamp(), 639000000000000000); }},
        ValueText{"ThemeListsPerCharacter", "CharacterThemesUnlocked", "Tabbo-0,2;Kittri-0",
                  [](PlayerInfo& p) {
                      EXPECT_EQ(p.characterThemesUnlocked().size(), 2u);
                      EXPECT_EQ(p.characterThemesUnlocked().at(CharacterType::Tabbo),
                                (std::vector<int>{0, 2}));
                      EXPECT_EQ(p.characterThemesUnlocked().at(CharacterType::Kittri),
                                (std::vector<int>{0}));
                  }},
        ValueText{"ThemeListBadElementReadsZero", "CharacterThemesUnlocked", "Tabbo-0,x",
                  [](PlayerInfo& p) {
                      // In a list of numbers the bad element becomes 0 and keeps its place, so the
                      // length stays 2. In the maps below a bad pair is left out.
                      EXPECT_EQ(p.characterThemesUnlocked().at(CharacterType::Tabbo),
                                (std::vector<int>{0, 0}));
                  }},
        ValueText{"ThemeListNegativeIsSkipped", "CharacterThemesSeen", "Tabbo--1;tabbo-1;;Wuffel-3",
                  [](PlayerInfo& p) {
                      // Of four parts one survives. "Tabbo--1" splits at the first dash and leaves
                      // -1, which is skipped; "tabbo" does not match a name written with a
                      // capital; the third part is empty.
                      EXPECT_EQ(p.characterThemesSeen().size(), 1u);
                      EXPECT_EQ(p.characterThemesSeen().at(CharacterType::Wuffel),
                                (std::vector<int>{3}));
                  }},
        ValueText{"HelmetMapOddPartIgnored", "HasHoverboardsBeenSeen", "normal,True,bouncer",
                  [](PlayerInfo& p) {
                      EXPECT_TRUE(p.HasHelmetBeenSeen(Helmets::HelmType::normal));
                      // Names and values alternate, so the last name has no value and adds no
                      // entry.
                      EXPECT_FALSE(p.HasHelmetBeenSeen(Helmets::HelmType::bouncer));
                  }},
        ValueText{"HelmetMapNamesAreCaseSensitive", "UnlockedHoverboardTypes", "Normal,True",
                  [](PlayerInfo& p) { EXPECT_FALSE(p.IsHelmUnlocked(Helmets::HelmType::normal)); }},
        ValueText{"IntMapBadValueSkipped", "CharacterLastSelectedThemes", "Tabbo,x,Kittri,0",
                  [](PlayerInfo& p) {
                      // "x" is no number, so Tabbo's pair is dropped and the index is the default
                      // 0.
                      EXPECT_EQ(p.GetIndexForLastSelectedTheme(CharacterType::Tabbo), 0);
                  }},
        ValueText{"TextMapRepeatedKeyTakesTheLater", "HistoryOfInapp", "o1,a,o2,b,o1,c",
                  [](PlayerInfo& p) {
                      // The order id is the key. The second o1 replaces "a" with "c", and the map
                      // holds two entries instead of three.
                      EXPECT_EQ(p.historyOfInapp(),
                                (std::map<std::string, std::string>{{"o1", "c"}, {"o2", "b"}}));
                  }},
        ValueText{
            "EmptyAchievementListGivesTwentyZeros", "AchievementProgress", "",
            [](PlayerInfo& p) { EXPECT_EQ(p.achievementProgress(), std::vector<int>(20, 0)); }},
        ValueText{"ShorterAchievementListIsKept", "AchievementProgress", "1,2,3",
                  [](PlayerInfo& p) {
                      // An empty text gives the full twenty zeros, but a short list is taken as it
                      // stands, without padding. Code that indexes the list cannot count on twenty
                      // entries after a load.
                      EXPECT_EQ(p.achievementProgress(), (std::vector<int>{1, 2, 3}));
                  }},
        ValueText{"InvariantDate", "LastEnterSpaceDate", "12/27/2026 00:46:03",
                  [](PlayerInfo& p) { EXPECT_EQ(p.LastEnterSpaceDate(), kDec27); }},
        ValueText{"TwelveHourDate", "LastEnterSpaceDate", "12/27/2026 12:46:03 AM",
                  [](PlayerInfo& p) { EXPECT_EQ(p.LastEnterSpaceDate(), kDec27); }},
        ValueText{"DayFirstDottedDate", "LastEnterSpaceDate", "27.12.2026 00:46:03",
                  [](PlayerInfo& p) { EXPECT_EQ(p.LastEnterSpaceDate(), kDec27); }},
        ValueText{"DayFirstSlashedDate", "LastEnterSpaceDate", "27/12/2026 00:46:03",
                  [](PlayerInfo& p) { EXPECT_EQ(p.LastEnterSpaceDate(), kDec27); }},
        ValueText{"YearFirstDate", "LastEnterSpaceDate", "2026-12-27T00:46:03",
                  [](PlayerInfo& p) { EXPECT_EQ(p.LastEnterSpaceDate(), kDec27); }},
        ValueText{"UnreadableDateGivesNow", "LastEnterSpaceDate", "sometime in 2026",
                  [](PlayerInfo& p) { EXPECT_EQ(p.LastEnterSpaceDate(), kNow); }},
        ValueText{"ImpossibleDateGivesNow", "LastOpenCardDate", "02/30/2026 10:00:00",
                  [](PlayerInfo& p) { EXPECT_EQ(p.LastOpenCardDate(), kNow); }},
        ValueText{"EmptyDateGivesNow", "FirstInstallDate", "",
                  [](PlayerInfo& p) { EXPECT_EQ(p.firstInstallDate(), kNow); }},
        ValueText{"DoubleCoinsIsNotRead", "DoubleCoins", "True",
                  [](PlayerInfo& p) { EXPECT_FALSE(p.hasDoubleCoins()); }},
        ValueText{"OldTokenRecordIsReadAndDiscarded", "CollectedCharacterTokens", "1,2,3",
                  [](PlayerInfo& p) {
                      // The old counts 1, 2 and 3 must not reach the tokens.
                      for (int tokens : p.collectedCharacterTokens())
                          EXPECT_EQ(tokens, 0);
                  }},
        ValueText{"MissingRecordsTakeTheirDefaults", "NoSuchRecord", "",
                  [](PlayerInfo& p) {
                      // The file loads as usual though these records are absent, and the values
                      // are those of a new profile: 5 keys, 3 free upgrades and -1 for no task
                      // set.
                      EXPECT_EQ(p.amountOfKeys(), 5);
                      EXPECT_EQ(p.currentTaskSet(), -1);
                      EXPECT_FALSE(p.currentTaskProgress().has_value());
                      EXPECT_EQ(p.freeUpgradeCount(), 3);
                      EXPECT_TRUE(p.remoteNotificationsEnabled());
                      EXPECT_TRUE(p.pendingRewards().empty());
                      EXPECT_EQ(p.TopRunData().ToJson(), "{}");
                  }}),
    [](const ::testing::TestParamInfo<ValueText>& p) { return std::string(p.param.name); });

TEST_F(PlayerInfoSaveTest, UnreadableDateIsLoggedAndTheLoadGoesOn) {
    // There is no month 31, whichever number is taken for it. The log line names the record, so a
    // damaged date can be found although the load reports success.
    WriteProfile({{"AmountOfCoins", "10"}, {"LotteryLastDateTime", "31.31.2026"}});
    EXPECT_EQ(PlayerInfo::Instance().loadOutcome(), PlayerInfo::LoadOutcome::Loaded);
    EXPECT_TRUE(log.Contains("LotteryLastDateTime cannot be read"));
}

TEST_F(PlayerInfoSaveTest, TaskProgressIsWrittenOnlyWhileATaskSetIsCurrent) {
    PlayerInfo& p = PlayerInfo::Instance();
    // Looks for the record's name in the raw payload. Reading the profile back could not tell a
    // record that is absent from one that is present but ignored.
    auto hasProgressRecord = [&] {
        const std::vector<uint8_t> payload = p.BuildPayload();
        const std::string key = "CurrentMissionSetProgress";
        return std::search(payload.begin(), payload.end(), key.begin(), key.end()) != payload.end();
    };
    EXPECT_FALSE(hasProgressRecord());
    // 0 is a real task set; -1 means none. A test for nonzero would lose the progress of the first
    // set.
    p.InitCurrentTaskSet(0, 3, true);
    EXPECT_TRUE(hasProgressRecord());
    // Leaving the set removes the record from the next payload, so after the restart the progress
    // has no value at all, which differs from a list of zeros.
    p.InitCurrentTaskSet(-1, 0, false);
    EXPECT_FALSE(hasProgressRecord());
    ASSERT_TRUE(p.Save());
    Restart();
    EXPECT_FALSE(PlayerInfo::Instance().currentTaskProgress().has_value());
}

// ---- pending rewards ----

TEST_F(PlayerInfoSaveTest, APendingRewardThatDoesNotReadIsDroppedAlone) {
    const std::string good1 = "Chest,coins,500,Tabbo,0,normal,helmPower,none,11,1,0,";
    // The tenth field should be a number and reads "first". The ninth is the Uid, 11, 12 and 13 in
    // the three rewards, which shows below which ones were kept.
    const std::string bad = "Chest,coins,500,Tabbo,0,normal,helmPower,none,12,first,0,";
    const std::string good2 = "CharacterUnlock,character,1,Kittri,2,normal,helmPower,none,13,1,0,";
    // The double separator adds an empty entry between the bad reward and the last one. It is
    // passed over, and neither it nor the bad one stops the reading of what follows.
    WriteProfile({{"AmountOfCoins", "10"}, {"PendingRewards", good1 + ";" + bad + ";;" + good2}});
    // Kept to show that dropping a reward changes memory only: until a later save, the file still
    // holds the unread text.
    const std::vector<uint8_t> before = FileBytes(SavePath());

    PlayerInfo& p = PlayerInfo::Instance();
    ASSERT_EQ(p.loadOutcome(), PlayerInfo::LoadOutcome::Loaded);
    ASSERT_EQ(p.pendingRewards().size(), 2u);
    EXPECT_EQ(p.pendingRewards()[0].Uid, 11);
    EXPECT_EQ(p.pendingRewards()[1].Uid, 13);
    EXPECT_EQ(p.pendingRewards()[1].characterType, CharacterType::Kittri);
    EXPECT_TRUE(log.Contains("that reward is dropped"));
    // The load itself wrote nothing.
    EXPECT_EQ(FileBytes(SavePath()), before);
}

TEST_F(PlayerInfoSaveTest, AskingForTheInstanceWhileItLoadsGivesTheOneBeingLoaded) {
    WriteProfile({{"AmountOfCoins", "10"}});
    // These start with the values that would fail the test, so a hook that is not called during
    // the load cannot let it pass.
    const PlayerInfo* inside = nullptr;
    bool publishedInside = true;
    ProfileServices::characterSymbolCount = [&] {
        publishedInside = PlayerInfo::HasInstance();
        // The load asks for the symbol count, and this call comes back into Instance before the
        // first one has returned. It has to hand out the object under construction; HasInstance
        // stays false until the load is finished, so other code can tell the difference.
        inside = &PlayerInfo::Instance();
        return 3;
    };
    PlayerInfo& p = PlayerInfo::Instance();
    EXPECT_EQ(inside, &p);
    EXPECT_FALSE(publishedInside);
    EXPECT_EQ(p.amountOfCoins(), 10);
    // The 3 returned by the hook sets the size of the token list, one entry for each symbol.
    EXPECT_EQ(p.collectedCharacterTokens().size(), 3u);
    EXPECT_TRUE(log.Contains("asked for while the profile loads"));
}

TEST_F(PlayerInfoSaveTest, LoadingAndStartingNewSendNoCurrencyReports) {
    int reports = 0;
    int sounds = 0;
    // One counter serves both reporting hooks, so a report through either path breaks the zero
    // expected below.
    ProfileServices::trackEvent = [&](std::string_view, std::string_view) { ++reports; };
    ProfileServices::umBuy = [&](std::string_view, int, double) { ++reports; };
    ProfileServices::playSound = [&](std::string_view, float) { ++sounds; };

    WriteProfile({{"AmountOfCoins", "300"}, {"AmountOfKeys", "40"}});
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 300);
    // A load that restores the balances and then fails starts anew without reporting a spend.
    Restart();
    // "x" in the achievement list makes the whole load fail, unlike in the theme lists. By then
    // 300 coins and 40 keys may already be restored, and going back to 0 and 5 must not look like
    // spending 300 and 35.
    WriteProfile(
        {{"AmountOfCoins", "300"}, {"AmountOfKeys", "40"}, {"AchievementProgress", "1,x"}});
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 0);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 5);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(sounds, 0);

    // Later changes do report.
    PlayerInfo::Instance().amountOfCoins(60);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(sounds, 1);
}

// ---- failed and interrupted saves ----

TEST_F(PlayerInfoSaveTest, AFailedSaveKeepsTheOldFileAndTheProfileDirty) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins(100);
    ASSERT_TRUE(p.Save());
    // The file with 100 coins, byte for byte. Both faults must leave exactly this behind, since
    // the new content goes to a temporary file and replaces the old one by a rename.
    const std::vector<uint8_t> saved = FileBytes(SavePath());

    p.amountOfCoins(200);
    for (auto fault :
         {engine::Files::WriteFault::FailWrite, engine::Files::WriteFault::FailBeforeRename}) {
        engine::Files::SetWriteFaultForTests(fault);
        // Clears the message of the previous round, so each fault has to produce its own.
        log.Clear();
        EXPECT_FALSE(p.SaveIfDirty());
        // The profile stays dirty after a failure; otherwise the next SaveIfDirty would do nothing
        // and the change to 200 would be lost. The successful save below relies on this.
        EXPECT_TRUE(p.dirty());
        EXPECT_EQ(FileBytes(SavePath()), saved);
        EXPECT_TRUE(log.Contains("Error saving player info: All attempts to write failed"));
    }
    engine::Files::SetWriteFaultForTests(engine::Files::WriteFault::None);
    EXPECT_TRUE(p.SaveIfDirty());
    EXPECT_FALSE(p.dirty());
    Restart();
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 200);
}

TEST_F(PlayerInfoSaveTest, WithoutTheSaltNothingIsWritten) {
    PlayerInfo& p = PlayerInfo::Instance();
    // The instance was created before, so this concerns the save alone: it is refused, no file
    // appears, and the profile stays dirty for a later attempt. The log names the setting that is
    // needed.
    engine::Settings::Set(PlayerInfo::SALT_SETTING, "");
    EXPECT_FALSE(p.SaveIfDirty());
    EXPECT_TRUE(p.dirty());
    EXPECT_FALSE(engine::Files::Exists(SavePath()));
    EXPECT_TRUE(log.Contains("saveFileSalt"));
}

TEST_F(PlayerInfoSaveTest, ChangedStatisticsAloneMakeTheProfileSave) {
    PlayerInfo& p = PlayerInfo::Instance();
    ASSERT_TRUE(p.SaveIfDirty());
    EXPECT_FALSE(p.SaveIfDirty());
    // The change goes to the statistics object and not through a setter of the profile, so
    // SaveIfDirty must ask the statistics too whether they changed. The count was 0 and comes back
    // as 1.
    p.stats().Set(Stat::PickupPowerup, p.stats()[Stat::PickupPowerup] + 1);
    EXPECT_TRUE(p.SaveIfDirty());
    Restart();
    EXPECT_EQ(PlayerInfo::Instance().stats()[Stat::PickupPowerup], 1);
}

using PlayerInfoSaveDeathTest = PlayerInfoSaveTest;

TEST_F(PlayerInfoSaveDeathTest, AProcessKilledAfterWritingTheTemporaryFileLeavesTheOldProfile) {
    // Forked, so the child shares this test's data folder and profile.
    GTEST_FLAG_SET(death_test_style, "fast");
    // Created and saved before the fork, so the child starts with the same loaded profile. Its
    // change to 999 happens in its own memory and does not touch the parent's.
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins(100);
    ASSERT_TRUE(p.Save());

    // In a child process: change the profile, write the temporary file, and die before the
    // rename, as a crash or a power cut would.
    EXPECT_EXIT(
        {
            PlayerInfo& child = PlayerInfo::Instance();
            child.amountOfCoins(999);
            engine::Files::SetWriteFaultForTests(engine::Files::WriteFault::FailBeforeRename);
            child.Save();
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    // The temporary file is left behind, ignored; the old profile loads whole.
    bool leftover = false;
    // The temporary files have a suffix after "localdata.tmp.", so the folder is searched for the
    // prefix. Finding one proves that the child got as far as writing it and was stopped before
    // the rename.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        leftover = leftover || entry.path().filename().string().starts_with("localdata.tmp.");
    EXPECT_TRUE(leftover);
    Restart();
    PlayerInfo& q = PlayerInfo::Instance();
    EXPECT_EQ(q.loadOutcome(), PlayerInfo::LoadOutcome::Loaded);
    EXPECT_EQ(q.amountOfCoins(), 100);
    // A file set aside as damaged would mean that the load had rejected the old profile; it was
    // read as good.
    EXPECT_FALSE(engine::Files::Exists(folder / "localdata.damaged"));
}

}  // namespace
