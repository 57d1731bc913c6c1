// The popups around the results screen, with their real templates: the brag offer and card
// opened from the new-best caption, and the reminder before the first doubling video.
#include <gtest/gtest.h>

#include <string>

#include "core/LanguageManager.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/ReminderVideoPopup.h"
#include "run/GameStats.h"
#include "screens/results/GameOverScreen.h"
#include "ui/ScreensFixture.h"

namespace {

class ResultsPopupsTest : public uitest::ScreensTest {
protected:
    // A run with coins, crashed and the revive declined: the results count up.
    void ToResults(int coins, int settleFrames = 150) {
        StartRunFromMenu();
        GameStats::Instance().coins(coins);
        CrashToRevivePopup();
        Frames(70);  // the first second ignores a cancel
        ASSERT_TRUE(Tap("Popups/SaveMePopup/Window/CancelBtn"));
        ASSERT_TRUE(WaitFor("GameoverUI", 5));
        Frames(settleFrames);  // by default the coin count-up has started: its buttons work
    }
    int Calls(const char* method) const { return layer->CallCount(method); }
};

TEST_F(ResultsPopupsTest, ANewBestCanBeBraggedAboutAndShared) {
    ToResults(12);
    ASSERT_TRUE(Shown("Screens/GameoverUI/Panel/NewBest/BragBtn"));  // a first run is a best
    ASSERT_TRUE(Tap("Screens/GameoverUI/Panel/NewBest/BragBtn"));
    ASSERT_EQ(controller->GetCurrentPopupName(), "PreBragPopup");
    const std::string best = std::to_string(PlayerInfo::Instance().highestScore());
    EXPECT_NE(best, "0");
    EXPECT_EQ(TextOf("Popups/PreBragPopup/Window/Best/Value"), best);
    ASSERT_TRUE(Tap("Popups/PreBragPopup/Window/BragBtn"));
    ASSERT_EQ(controller->GetCurrentPopupName(), "BragPopup");
    EXPECT_FALSE(Shown("Popups/PreBragPopup"));
    EXPECT_EQ(TextOf("Popups/BragPopup/Window/Card/Value"), best);
    ASSERT_TRUE(Tap("Popups/BragPopup/Window/ShareBtn"));
    EXPECT_EQ(Calls("share"), 1);
    EXPECT_TRUE(controller->popupQueue().empty());
    EXPECT_EQ(controller->GetTopScreenName(), "GameoverUI");
}

TEST_F(ResultsPopupsTest, TheBragOfferClosesWithoutBragging) {
    ToResults(5);
    ASSERT_TRUE(Tap("Screens/GameoverUI/Panel/NewBest/BragBtn"));
    ASSERT_TRUE(Tap("Popups/PreBragPopup/Window/CloseBtn"));
    EXPECT_TRUE(controller->popupQueue().empty());
    EXPECT_FALSE(Shown("Popups/BragPopup"));
}

// A run without coins goes back to the menu by itself, but not from under a brag offer: the
// results wait for it to close.
TEST_F(ResultsPopupsTest, TheWayBackToTheMenuWaitsForTheBragOffer) {
    ToResults(0, 60);
    ASSERT_TRUE(Shown("Screens/GameoverUI/Panel/NewBest/BragBtn"));
    ASSERT_TRUE(Tap("Screens/GameoverUI/Panel/NewBest/BragBtn"));
    ASSERT_EQ(controller->GetCurrentPopupName(), "PreBragPopup");
    Frames(300);
    EXPECT_EQ(controller->GetTopScreenName(), "GameoverUI");
    ASSERT_TRUE(Tap("Popups/PreBragPopup/Window/CloseBtn"));
    EXPECT_TRUE(WaitFor("FrontUI", 1));
    EXPECT_TRUE(controller->popupQueue().empty());
}

TEST_F(ResultsPopupsTest, TheCoinCountUpTicksWhileItCountsAndStopsAtTheEnd) {
    ASSERT_TRUE(LocalDB::soundOn);
    ToResults(30, 90);  // 1.5 s in: the count runs from 1.2 s for 0.7 s
    auto* results = Cached<GameOverScreen>("GameoverUI");
    ASSERT_NE(results, nullptr);
    ScoreCounterSoundPlayer* tick = results->scoreCounterSoundPlayer.Get();
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(results->IsCountingUpCoins());
    EXPECT_TRUE(tick->ticking());
    Frames(90);
    EXPECT_FALSE(results->IsCountingUpCoins());
    EXPECT_FALSE(tick->ticking());
    const int ticks = tick->scoreSource->playCount();
    EXPECT_GE(ticks, 8);  // about one per sixteenth of a second, and the last one
    Frames(30);
    EXPECT_EQ(tick->scoreSource->playCount(), ticks);
}

TEST(ReminderMultiple, PromisesWhatTheDoublingPays) {
    Self::PlayerPrefsSelfSelf::SetInt("Loadtimesinvideomutiple", 9);
    EXPECT_EQ(ReminderVideoPopup::ShownMultiple(), 2);
    Self::PlayerPrefsSelfSelf::DeleteKey("Loadtimesinvideomutiple");
}

// A new player is reminded before the first doubling video; the toggle (on at each showing)
// decides whether the reminder comes again, and watching starts the results' video.
TEST_F(ResultsPopupsTest, TheReminderComesBeforeTheFirstDoublingVideo) {
    LocalDB::UpdateLocalLanguage("English");
    world.CreateObject("Languages")->AddComponent<LanguageManager>();
    layer->Answer("hasRewardAd", true);
    ToResults(30);
    ASSERT_TRUE(LocalDB::IsRemindGameoverVideo());
    const std::string window = "Popups/ReminderVideoPopup/Window/";
    ASSERT_TRUE(Tap("Screens/GameoverUI/Panel/DoubleBtn"));
    ASSERT_EQ(controller->GetCurrentPopupName(), "ReminderVideoPopup");
    EXPECT_EQ(Calls("showRewardAd"), 0);
    EXPECT_EQ(TextOf(window + "Text"), "Watch a short video and get 2 times the coins!");
    // Toggled off and closed: it comes again at the next tap.
    ASSERT_TRUE(Tap(window + "ShowToggle"));
    ASSERT_TRUE(Tap(window + "CloseBtn"));
    EXPECT_TRUE(LocalDB::IsRemindGameoverVideo());
    EXPECT_TRUE(controller->popupQueue().empty());
    ASSERT_TRUE(Tap("Screens/GameoverUI/Panel/DoubleBtn"));
    ASSERT_EQ(controller->GetCurrentPopupName(), "ReminderVideoPopup");
    // Shown again the toggle is on: watching ends the reminders and plays the video.
    ASSERT_TRUE(Tap(window + "WatchBtn"));
    EXPECT_FALSE(LocalDB::IsRemindGameoverVideo());
    EXPECT_EQ(Calls("showRewardAd"), 1);
    EXPECT_TRUE(controller->popupQueue().empty());
}

}  // namespace
