// The profile's operations: balances and their reports, tasks, outfits, the score multiplier,
// run completion, the sign-in streak, purchases history and the box slots.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "../../bench/AllocationCount.h"
#include "ProfileFixture.h"
#include "profile/DateUtil.h"

namespace {

using namespace profiletest;

// Fixture for most tests here. It swaps three service hooks for recorders, so a test can compare
// exactly what the profile reported, in order. GoogleTest builds a new fixture object for each
// test, so the three lists start empty every time.
class PlayerInfoTest : public ProfileTest {
protected:
    // The hooks capture this, so they may only be called while the fixture object is alive. A test
    // that needs another behaviour assigns its own hook over these.
    PlayerInfoTest() {
        ProfileServices::trackEvent = [this](std::string_view n, std::string_view t) {
            events.push_back(std::string(n) + "|" + std::string(t));
        };
        ProfileServices::umBuy = [this](std::string_view item, int amount, double price) {
            // std::to_string prints a double with six decimals, which is why a price of 1 is
            // expected below as "1.000000".
            spends.push_back(std::string(item) + "|" + std::to_string(amount) + "|" +
                             std::to_string(price));
        };
        ProfileServices::playSound = [this](std::string_view clip, float) {
            sounds.emplace_back(clip);
        };
    }
    std::vector<std::string> events, spends, sounds;
};

// Measures allocations as a difference of the global counter around two earns. Anything else that
// allocates between the two readings would be counted too, so the hooks and checks in that stretch
// are kept free of it.
TEST_F(PlayerInfoTest, EarningAgainPutsItsEventTogetherWithoutAllocating) {
    PlayerInfo& p = PlayerInfo::Instance();
    int reported = 0;
    std::string_view last;
    // Replaces the fixture's recorder, whose string building and push_back would themselves
    // allocate. Only a view is kept, so it is valid just until the reported text is written again.
    ProfileServices::trackEvent = [&](std::string_view, std::string_view t) {
        ++reported;
        last = t;  // read below, before the next earn
    };
    // The recording sound hook would grow a vector on an earn and spoil the count.
    ProfileServices::playSound = [](std::string_view, float) {};
    const int base = p.amountOfKeys();
    p.amountOfKeys(base + 1);  // the first earn puts the text's room in place
    const long long before = bench::allocations.load();
    // The balance goes from base + 1 to base + 12, so the reported value is the difference, 11.
    // The next earn goes from base + 12 to base + 2000000012 and reports 2000000000, a much longer
    // number that must still fit the kept room.
    p.amountOfKeys(base + 12);
    // Compared now and checked later: the next earn replaces the text behind the view, and an
    // EXPECT placed here would sit inside the measured stretch.
    const bool secondRight = last == "virtual_currency_name,gem,value,11";
    p.amountOfKeys(base + 2000000012);
    // Read before the first EXPECT, so that nothing the test macros do is counted.
    const long long made = bench::allocations.load() - before;
    EXPECT_TRUE(secondRight);
    EXPECT_EQ(last, "virtual_currency_name,gem,value,2000000000");
    EXPECT_EQ(reported, 3);
#if GAME_COUNTS_ALLOCATIONS
    EXPECT_EQ(made, 0) << "an earn's event text is written into kept room";
#else
    (void)made;
#endif
}

TEST_F(PlayerInfoTest, BalancesReportSpendsAndEarns) {
    PlayerInfo& p = PlayerInfo::Instance();
    int coinEvents = 0;
    p.onCoinsChanged.Add([&] { ++coinEvents; });
    EXPECT_TRUE(events.empty());  // the new profile's balances report nothing

    p.amountOfCoins(100);
    // The name stays set after a spend: both spends below carry "helmet" although it is assigned
    // once.
    p.curSpend_itemName = "helmet";
    p.amountOfCoins(40);
    // A negative balance is stored as 0, and the spend reported is what was really taken: 40 - 0 =
    // 40, not 45.
    p.amountOfCoins(-5);
    EXPECT_EQ(p.amountOfCoins(), 0);
    EXPECT_EQ(coinEvents, 3);
    EXPECT_EQ(events,
              (std::vector<std::string>{
                  "earn_virtual_currency|virtual_currency_name,coin,value,100",
                  "Spend_virtual_currency|item_name,helmet,virtual_currency_name,coin,value,60",
                  "Spend_virtual_currency|item_name,helmet,virtual_currency_name,coin,value,40"}));
    EXPECT_EQ(spends,
              (std::vector<std::string>{"SpendCoins|60|1.000000", "SpendCoins|40|1.000000"}));
    // One entry for three changes: the earn plays the coin sound, the two spends play none.
    EXPECT_EQ(sounds, (std::vector<std::string>{"sfx_ui_coins"}));

    events.clear();
    // A new profile holds 5 gems, so one more makes 6 and is reported as an earn of 1.
    p.AddSaveGemToUnlock();
    EXPECT_EQ(p.amountOfKeys(), 6);
    EXPECT_EQ(
        events,
        (std::vector<std::string>{"earn_virtual_currency|virtual_currency_name,gem,value,1"}));
    EXPECT_EQ(sounds.back(), "sfx_ui_gems");
}

TEST_F(PlayerInfoTest, TaskProgress) {
    PlayerInfo& p = PlayerInfo::Instance();
    int multiplierEvents = 0;
    p.onScoreMultiplierChanged.Add([&] { ++multiplierEvents; });
    EXPECT_EQ(p.GetCurrentTaskProgress(1), 0);  // no list yet
    p.InitCurrentTaskSet(2, 3, true);
    p.InitCurrentTaskSet(2, 3, true);  // already current
    // Setting the same task set a second time raises no further event.
    EXPECT_EQ(multiplierEvents, 1);
    p.SetCurrentTaskProgress(1, 2);
    // Progress goes from 2 to the target 3, and only the step that reaches the target returns
    // true. The repeat below returns false and leaves the progress at 3, so a task cannot complete
    // twice.
    EXPECT_TRUE(p.IncrementCurrentTaskProgress(1, 3));
    EXPECT_EQ(p.GetCurrentTaskProgress(1), 3);
    EXPECT_FALSE(p.IncrementCurrentTaskProgress(1, 3));
    EXPECT_EQ(p.GetCurrentTaskProgress(1), 3);
    EXPECT_FALSE(p.IncrementCurrentTaskProgress(0, 3));  // 0 -> 1, not yet the target
    EXPECT_EQ(p.GetCurrentTaskProgress(0), 1);
    EXPECT_EQ(p.taskCompletedSum(), 3);  // 0 reads as the task set + 1
    EXPECT_EQ(p.rawMultiplier(), 2);
    EXPECT_FALSE(p.IsNewUser());
    EXPECT_FALSE(p.GetCurrentAchievementAward(25));
    p.SetCurrentAchivementReward(25, true);  // outside the list: nothing
}

TEST_F(PlayerInfoTest, OutfitsAndHelmets) {
    PlayerInfo& p = PlayerInfo::Instance();
    std::vector<CharacterType> unlocked;
    p.OnCharacterOutfitUnlocked.Add([&](CharacterType c) { unlocked.push_back(c); });
    p.UnlockTheme(CharacterType::Tabbo, 2);
    // A repeated unlock is ignored: the list keeps one entry and the event is raised once.
    // ThemeSeen below differs, since it appends on each call and leaves {2, 2}.
    p.UnlockTheme(CharacterType::Tabbo, 2);
    EXPECT_EQ(p.characterThemesUnlocked().at(CharacterType::Tabbo), (std::vector<int>{2}));
    EXPECT_EQ(unlocked.size(), 1u);
    p.ThemeSeen(CharacterType::Tabbo, 2);
    p.ThemeSeen(CharacterType::Tabbo, 2);
    EXPECT_EQ(p.characterThemesSeen().at(CharacterType::Tabbo), (std::vector<int>{2, 2}));
    EXPECT_TRUE(p.IsThemeSeenForCharacter(CharacterType::Tabbo, 2));
    EXPECT_FALSE(p.IsThemeSeenForCharacter(CharacterType::Tabbo, 0));
    EXPECT_TRUE(p.IsCollectionComplete(CharacterType::Tabbo, 0));  // the first character
    EXPECT_TRUE(p.IsThemeUnlockedForCharacter(CharacterType::Tabbo, 2));
    p.LockCharacterAllTheme(CharacterType::Tabbo);
    EXPECT_FALSE(p.IsThemeUnlockedForCharacter(CharacterType::Tabbo, 2));

    // The selection stays 2 throughout, while the index read back depends on the outfit count at
    // that moment: 2 with three outfits, and 0 with one, because 2 is then out of range.
    p.SetLastSelectedTheme(CharacterType::Wuffel, 2);
    EXPECT_EQ(p.GetIndexForLastSelectedTheme(CharacterType::Wuffel), 0);  // no custom outfits
    ProfileServices::customThemeCount = [](CharacterType) { return std::optional<int>(3); };
    EXPECT_EQ(p.GetIndexForLastSelectedTheme(CharacterType::Wuffel), 2);
    ProfileServices::customThemeCount = [](CharacterType) { return std::optional<int>(1); };
    EXPECT_EQ(p.GetIndexForLastSelectedTheme(CharacterType::Wuffel), 0);

    std::vector<Helmets::HelmType> helmets;
    p.OnHelmUnlocked.Add([&](Helmets::HelmType h) { helmets.push_back(h); });
    p.UnlockHelmet(Helmets::HelmType::snowhelm);
    EXPECT_TRUE(p.IsHelmUnlocked(Helmets::HelmType::snowhelm));
    p.LockHelm(Helmets::HelmType::snowhelm);
    EXPECT_FALSE(p.IsHelmUnlocked(Helmets::HelmType::snowhelm));
    // Still one event after the lock, so locking a helmet does not raise the unlock event.
    EXPECT_EQ(helmets.size(), 1u);
}

TEST_F(PlayerInfoTest, ConsumablesOnlyForTypesWithAnEntry) {
    PlayerInfo& p = PlayerInfo::Instance();
    int changes = 0;
    p.onPowerupAmountChanged.Add([&] { ++changes; });
    p.IncreaseUpgradeAmount(PropType::headstart500, 2);
    p.UseUpgrade(PropType::headstart500);
    EXPECT_EQ(p.GetUpgradeAmount(PropType::headstart500), 1);
    p.IncreaseUpgradeAmount(PropType::flypack, 2);
    p.UseUpgrade(PropType::flypack);
    // Both changes come from headstart500 (0 + 2 - 1 = 1). The flypack calls raise no event, and
    // the attempted increase is logged.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(log.Contains("Trying to increase upgrade amount for a non-consumable"));
}

TEST_F(PlayerInfoTest, ScoreMultiplier) {
    PlayerInfo& p = PlayerInfo::Instance();
    EXPECT_EQ(p.scoreMultiplier(), 1);
    ProfileServices::playerScoreBooster = [] { return 200; };
    ProfileServices::scoreBoosterActivated = [] { return true; };
    ProfileServices::scoreLotteryAdd = [] { return 3; };
    p.doubleScore(true);
    // The first read gave 1, so the multiplier is not frozen there: it follows the hooks and the
    // double flag set since.
    EXPECT_EQ(p.scoreMultiplier(), 316);
}

TEST_F(PlayerInfoTest, FiveRunsMakeTaskPopupOnePendingFirst) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.InitCurrentTaskSet(2, 3, true);
    for (int i = 0; i < 5; ++i)
        p.RunCompleted();
    EXPECT_EQ(p.numberOfRuns(), 5);
    // This counter is back at 0 after five runs while the total keeps counting.
    EXPECT_EQ(p.numberOfRunsSinceLastGuideline(), 0);
    EXPECT_TRUE(p.shouldShowMission1Popup());
    EXPECT_FALSE(p.hasShownMission1Popup());
    EXPECT_FALSE(p.shouldShownPlayerMenuPopup());  // not evaluated
    EXPECT_TRUE(p.shouldShowDailyLandingPopup);

    // Nothing here displays the first popup. Five more runs at task set 5 mark it as shown, and
    // only then does the player menu popup become due.
    p.InitCurrentTaskSet(5, 3, true);
    for (int i = 0; i < 5; ++i)
        p.RunCompleted();
    EXPECT_TRUE(p.hasShownMission1Popup());
    EXPECT_FALSE(p.shouldShowMission1Popup());
    EXPECT_TRUE(p.shouldShownPlayerMenuPopup());
}

TEST_F(PlayerInfoTest, SignInStreak) {
    PlayerInfo& p = PlayerInfo::Instance();
    // Server clock: the day of year of (appStart - 7 h + real time since the reply).
    LocalDB::appStartServerTime = kStartSeconds + 25200;  // day 166 on the server clock
    // Output argument of GetDailyLandingDaysInRow: it tells whether the last payout was made on
    // the current server day.
    bool today = false;

    p.dailyLandingInRow(3);
    // Day 163 against today's 166. The call keeps the streak at 3 but also clears the paid-out
    // flag, so it is more than a plain read.
    p.dailyLandingLastPayoutDayOfYear(163);
    p.dailyLandingPayedOut(true);
    EXPECT_EQ(p.GetDailyLandingDaysInRow(today), 3);  // missed days do not break it
    EXPECT_FALSE(today);
    EXPECT_FALSE(p.dailyLandingPayedOut());

    p.dailyLandingLastPayoutDayOfYear(166);
    EXPECT_EQ(p.GetDailyLandingDaysInRow(today), 3);
    EXPECT_TRUE(today);

    // A row of seven paid out yesterday starts over: 0 is returned and also stored.
    p.dailyLandingInRow(7);
    p.dailyLandingLastPayoutDayOfYear(165);
    EXPECT_EQ(p.GetDailyLandingDaysInRow(today), 0);
    EXPECT_EQ(p.dailyLandingInRow(), 0);

    std::vector<MissionType> wiped;
    ProfileServices::removeProgressForThis = [&](MissionType t, int) { wiped.push_back(t); };
    p.dailyLandingInRow(2);
    p.dailyLandingLastPayoutDayOfYear(200);  // "after" today, and today is not day 1
    p.CheckIfWeShouldRemoveProgressForDailyQuestInRow();
    EXPECT_EQ(wiped, (std::vector<MissionType>{MissionType::DailyQuestInRow}));
}

TEST_F(PlayerInfoTest, PurchaseHistoryAndUnreportedRuns) {
    PlayerInfo& p = PlayerInfo::Instance();
    EXPECT_TRUE(p.AddTransactionToHistory("o1", "gems_1"));
    // The order id is the key. A second entry with the same id is refused and the first product
    // stays.
    EXPECT_FALSE(p.AddTransactionToHistory("o1", "gems_2"));
    EXPECT_EQ(p.historyOfInapp().at("o1"), "gems_1");
    EXPECT_EQ(p.IncrementUnreportedGames(), 1);
    EXPECT_EQ(p.unreportedGamesTimestamp(), DateUtil::ToTicks(DateUtil::LocalNow()));
    clock.Advance(std::chrono::seconds(60));
    EXPECT_EQ(p.IncrementUnreportedGames(), 2);
    // The timestamp belongs to the first unreported run and does not move with the second. A tick
    // is 100 ns, so the 60 seconds passed are 600000000 ticks.
    EXPECT_EQ(p.unreportedGamesTimestamp(), DateUtil::ToTicks(DateUtil::LocalNow()) - 600000000);
    p.ClearUnreportedGames();
    EXPECT_EQ(p.unreportedGames(), 0);
    // 0001-01-01 to 1970-01-01 is 62135596800 s.
    EXPECT_EQ(DateUtil::ToTicks(engine::SystemTimePoint{}), 621355968000000000);
}

TEST_F(PlayerInfoTest, FreeLotteryViewsRenewOnANewDay) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.UseLotteryWatchView();
    p.UseLotteryWatchView();
    EXPECT_FALSE(p.CheckIfLotteryCanWatchFreeView());
    // Two views use up the day's allowance. A day later the check succeeds and the count reads 2
    // again.
    clock.Advance(std::chrono::hours(24));
    EXPECT_TRUE(p.CheckIfLotteryCanWatchFreeView());
    EXPECT_EQ(p.lotteryRemainCount(), 2);
}

TEST_F(PlayerInfoTest, BoxSlots) {
    PlayerInfo& p = PlayerInfo::Instance();
    EXPECT_TRUE(p.IsBoxEmpty());
    // Fills the four slots with types 0, 1, 0, 1, so slot 1 holds type 1.
    for (int i = 0; i < 4; ++i)
        p.AddBox(i % 2);
    EXPECT_TRUE(p.IsBoxFull());
    EXPECT_EQ(p.GetBoxType(1), 1);
    EXPECT_TRUE(p.HasLockBox());
    p.SetBoxState(2, BoxOpenState::Has_Card_Auto);
    p.CheckAutoBoxOpenOrCD(3600);
    EXPECT_EQ(p.GetBoxState(2), BoxOpenState::Has_Card_CD);
    // Written straight to the stored preference to plant a value outside the enum's range, which
    // the getter must handle.
    Self::PlayerPrefsSelfSelf::SetInt("BOXSTATE3", 9);
    EXPECT_EQ(p.GetBoxState(3), BoxOpenState::Has_Card_Auto);  // clamped to 0..4
    // Six calls, yet the count stops at 4.
    for (int i = 0; i < 6; ++i)
        p.SetFirstBoxTimes();
    EXPECT_EQ(p.GetFirstBoxTimes(), 4);
}

}  // namespace

namespace {

using namespace profiletest;

class HelmetPopupTest : public ProfileTest {};

TEST_F(HelmetPopupTest, ShowsOnceADayAfterTheDayItWasLastShown) {
    PlayerInfo& p = PlayerInfo::Instance();  // a new profile: last shown "now"
    // Read once before the loop, because each use lowers the amount.
    const int boards = p.GetUpgradeAmount(PropType::helmet);
    for (int i = 0; i < boards; ++i)
        p.UseUpgrade(PropType::helmet);
    // An owned board also makes the check return false, so the next expectation would prove
    // nothing about the date if any were left.
    ASSERT_EQ(p.GetUpgradeAmount(PropType::helmet), 0);
    EXPECT_FALSE(p.CheckCanShowHelmetPopup());  // already shown today
    clock.SetUnixSeconds(kStartSeconds + 24 * 3600);
    EXPECT_TRUE(p.CheckCanShowHelmetPopup());  // a later day
    p.IncreaseUpgradeAmount(PropType::helmet, 1);
    EXPECT_FALSE(p.CheckCanShowHelmetPopup());  // a board is owned
    p.UseUpgrade(PropType::helmet);
    // True again on the same day: asking does not count as showing the popup.
    EXPECT_TRUE(p.CheckCanShowHelmetPopup());
    clock.SetUnixSeconds(kStartSeconds - 24 * 3600);  // the clock set back a day
    // The day must be later than the last one shown, not merely different.
    EXPECT_FALSE(p.CheckCanShowHelmetPopup());
}

// The subscribers' box step: one box counts at a time; when it ends the queued box counts on
// from that end, and with nothing counting the queued box starts now.
TEST_F(PlayerInfoTest, ASubscribersQueuedBoxTakesOverWhenTheCountingOneEnds) {
    using S = BoxOpenState;
    // One row per situation. In the second, 10800 s (3 h) is added to the old end, giving 10700 s
    // from now. In the third, slot 0 is not counting, so its end of -5 is ignored and the full
    // 10800 s run from now.
    struct Case {
        const char* what;
        S slot0;             // slot 1 is queued, slot 2 waits
        int endInSeconds;    // slot 0's countdown end, from now
        S after0, after1;
        int newEndFromNow;   // the countdown end afterwards, seconds from now
    } cases[] = {
        {"still counting: nothing moves", S::Has_Card_CD, 60, S::Has_Card_CD, S::Has_Card_Auto, 60},
        {"ended: the queued box counts on from the old end", S::Has_Card_CD, -100,
         S::Has_Card_Open, S::Has_Card_CD, -100 + 10800},
        {"nothing counts: the queued box starts now", S::Has_Card_Unlock, -5, S::Has_Card_Unlock,
         S::Has_Card_CD, 10800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerInfo& p = PlayerInfo::Instance();
        // The cases share one profile, so the slots are emptied first. AddBox then fills slots 0
        // to 2 again.
        for (int i = 0; i < 4; ++i) p.SetBoxState(i, S::NO_Card);
        for (int i = 0; i < 4; ++i) p.SetFirstBoxTimes();  // later boxes: 3 h each
        for (int i = 0; i < 3; ++i) p.AddBox(0);
        // Set after AddBox, which gives new boxes their own state. Slot 2 keeps that state and
        // must still be waiting in every case.
        p.SetBoxState(0, c.slot0);
        p.SetBoxState(1, S::Has_Card_Auto);
        const auto now = DateUtil::UtcNow();
        p.LastOpenCardDate(now + std::chrono::seconds(c.endInSeconds));
        p.CheckVipOpenBoxAuto();
        EXPECT_EQ(p.GetBoxState(0), c.after0);
        EXPECT_EQ(p.GetBoxState(1), c.after1);
        EXPECT_EQ(p.GetBoxState(2), S::Has_Card_Unlock);
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(p.LastOpenCardDate() - now)
                      .count(),
                  c.newEndFromNow);
    }
}

}  // namespace
