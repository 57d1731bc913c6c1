// The screens of the run scene from their real templates, driven through their controls: the
// main menu (show order, save on show, after a run), the in-run display (per-frame score, the
// best-score banner, boss bar ratios), the revive popup (prices, the real-time clock, every
// outcome), the age gate's key pad, and the back key in each state.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/Input.h"
#include "engine/Time.h"
#include "native/NativeHooks.h"
#include "run/track/TrackController.h"
#include "screens/results/WeeklyBest.h"
#include "social/AgeScreen.h"
#include "ui/ScreensFixture.h"

namespace {

using uitest::ScreensTest;

// The categories of the analytics events sent through the native layer, in order.
std::vector<std::string> TrackedEvents(const native::ScriptedNativeLayer& layer) {
    std::vector<std::string> out;
    // The first argument is read only when it holds a string; a null string becomes "" and so
    // keeps its place in the order. Calls whose first argument has another type are skipped.
    for (const auto& call : layer.Calls())
        if (call.method == "trackEvent" && !call.args.empty())
            if (const auto* text = std::get_if<std::optional<std::string>>(&call.args[0]))
                out.push_back(text->value_or(""));
    return out;
}

// Whole strings must match, so a longer event name that merely contains the item is not counted.
// It serves the analytics events and the list of opened screens alike.
int Count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// ---------------------------------------------------------------- main menu

TEST_F(ScreensTest, MainMenuShowsOnceTheStageIsUpClosesTheBannerFirstAndSavesLast) {
    const auto saveFile = engine::Files::PersistentDataPath() / "localdata";
    // The file goes first, so its existence further down can only come from a save made during
    // this test. Removing a file that is not there is no error.
    std::filesystem::remove(saveFile);
    // Seven more coins make the profile dirty. The cleared flag after the show then proves that a
    // save really took place.
    PlayerInfo::Instance().amountOfCoins(PlayerInfo::Instance().amountOfCoins() + 7);
    ASSERT_TRUE(PlayerInfo::Instance().dirty());
    ToMenu();
    ASSERT_TRUE(WaitFor("FrontUI"));
    // The fixture fills this list from OnScreenOpened, so one entry also means that the menu did
    // not open twice.
    EXPECT_EQ(opened, (std::vector<std::string>{"FrontUI"}));
    // The banner closes before anything else of the show; the launch events come near its end.
    const std::vector<std::string> methods = layer->MethodNames();
    // A missing name yields end(), which is larger than every real position. The banner is
    // therefore asserted to be present before positions are compared, and the event counts below
    // establish that tracking calls were made.
    auto closeBanner = std::find(methods.begin(), methods.end(), "closeBanner");
    auto firstTrack = std::find(methods.begin(), methods.end(), "trackEvent");
    ASSERT_NE(closeBanner, methods.end());
    EXPECT_LT(closeBanner - methods.begin(), firstTrack - methods.begin());
    const auto events = TrackedEvents(*layer);
    EXPECT_EQ(Count(events, "tutorial_begin"), 1);
    EXPECT_EQ(Count(events, "AppStartEach"), 1);
    EXPECT_EQ(Count(events, "AppStartDaily"), 1);
    // The profile was saved by the show.
    EXPECT_TRUE(std::filesystem::exists(saveFile));
    // Only a save made after the last change of the show leaves the flag clear; a later change to
    // the profile would set it again.
    EXPECT_FALSE(PlayerInfo::Instance().dirty());
    // Before the tutorial is over the feature buttons are hidden; the start button is there.
    EXPECT_FALSE(Shown("Screens/FrontUI/Mid/GroundR"));
    EXPECT_FALSE(Shown("Screens/FrontUI/Mid/GroundL/TaskBtn"));
    EXPECT_TRUE(Shown("Screens/FrontUI/GoBtn"));
    // Shown again past the tutorial: the buttons come, the launch events do not repeat.
    LocalDB::UpdateTutorialStep(18);
    // Pushing the screen runs its show again at once: no frame passes before the checks, so the
    // buttons must be switched during the push itself.
    controller->PushScreen("FrontUI");
    EXPECT_TRUE(Shown("Screens/FrontUI/Mid/GroundR"));
    EXPECT_TRUE(Shown("Screens/FrontUI/Mid/GroundL/TaskBtn"));
    // The recorded calls are not cleared in between, so this list covers both shows. A count of 1
    // for AppStartEach is the one from before.
    const auto again = TrackedEvents(*layer);
    EXPECT_EQ(Count(again, "AppStartEach"), 1);
    EXPECT_EQ(Count(again, "tutorial_complete"), 1);
}

TEST_F(ScreensTest, TheFirstStartTapIsCountedOnceAndEveryTapSendsTheStartEvent) {
    StartRunFromMenu();
    // The default of 0 stands for a tap that was never counted, so 1 can only have been stored by
    // the tap.
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("ClickGoStep0", 0), 1);
    auto events = TrackedEvents(*layer);
    EXPECT_EQ(Count(events, "Main_GoBtn_Click"), 1);
    EXPECT_EQ(Count(events, "TutorialStep_1_ClickGo"), 1);
    // A run begins with the revive price at 4, and starting it from the menu must not raise that.
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 4);
}

TEST_F(ScreensTest, AfterARunTheMenuShowsAgainAndSavesTheFinishedRun) {
    StartRunFromMenu();
    // About one second of play at the 60 frames per second that WaitFor reckons with, so that the
    // crash hits a run already under way.
    Frames(60);
    CrashToRevivePopup();
    Frames(70);  // the first second ignores a cancel
    ASSERT_TRUE(Tap("Popups/SaveMePopup/Window/CancelBtn"));
    // The run ends on the results screen; a run without coins goes on to the menu by itself,
    // which saves the completed run.
    ASSERT_TRUE(WaitFor("FrontUI", 5));
    // Ten spare frames give a repeated ending time to show itself, either as an extra entry in the
    // opened list or as a second count in OncePlayNum.
    Frames(10);
    // Popups are reported through the same event as screens, so the list gives the full order:
    // menu, run, revive offer, results, menu.
    EXPECT_EQ(opened, (std::vector<std::string>{"FrontUI", "IngameUI", "SaveMePopup", "GameoverUI",
                                                "FrontUI"}));
    // Returning to the menu must unwind the stack. A leftover IngameUI or GameoverUI below it
    // would still pass a check of the top screen alone.
    EXPECT_EQ(controller->screenStack(), (std::vector<std::string>{"FrontUI"}));
    EXPECT_TRUE(controller->popupQueue().empty());
    EXPECT_FALSE(Shown("Screens/IngameUI"));
    EXPECT_EQ(game->OncePlayNum, 1);
    EXPECT_FALSE(PlayerInfo::Instance().dirty());
    EXPECT_FALSE(log.Contains("_LoadUIToCache"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // A new run starts from the menu as the first did.
    ASSERT_TRUE(Tap("Screens/FrontUI/GoBtn"));
    Frames(3);
    EXPECT_EQ(game->CurrentState(), running);
    EXPECT_EQ(controller->GetTopScreenName(), "IngameUI");
}

// ---------------------------------------------------------------- in-run display

TEST(IngameScorePaddingTest, TheScoreIsZeroPaddedToSixDigits) {
    // Six digits are a minimum width and not a limit: 7 gains five zeros, while the seven digits
    // of 1234567 stay whole.
    const std::pair<int, const char*> cases[] = {
        {0, "000000"}, {7, "000007"}, {42, "000042"}, {123456, "123456"}, {1234567, "1234567"}};
    for (const auto& [score, text] : cases)
        EXPECT_EQ(IngameScreen::PaddedScore(score), text) << score;
}

TEST_F(ScreensTest, TheInRunDisplayGrowsAndWritesTheScoreEveryFrame) {
    StartRunFromMenu();
    auto* screen = Cached<IngameScreen>("IngameUI");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->scoreLabel.Get(), nullptr);
    engine::Text& label = *screen->scoreLabel;
    EXPECT_EQ(label.text.size(), 6u);  // written on the first frames of the run
    int last = GameStats::Instance().score();
    int grew = 0;
    // 120 frames are two seconds of running. The label is compared with the score after each
    // single frame, so a label that lags by one frame fails.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        const int now = GameStats::Instance().score();
        EXPECT_GE(now, last);
        // The comparison adds 1 for a frame in which the score rose, so this counts rising frames
        // and not points.
        grew += now > last;
        last = now;
        ASSERT_EQ(label.text, IngameScreen::PaddedScore(now)) << "frame " << i;
    }
    // More than ten separate rises rule out a score that arrives in one or two jumps.
    EXPECT_GT(grew, 10);
    EXPECT_GT(last, 0);
    EXPECT_TRUE(PauseShown());
}

TEST_F(ScreensTest, TheBestScoreBannerShowsTheGapAndThenTheNewBest) {
    // The best is set low, and before the run starts, so that a few seconds of running are enough
    // to pass it.
    PlayerInfo::Instance().WeekhighestScore(30);
    StartRunFromMenu();
    const std::string banner = "Screens/IngameUI/Panel/TopNormal/Topui/HighScore";
    Frames(2);
    ASSERT_TRUE(Shown(banner));
    EXPECT_TRUE(Shown(banner + "/LastBest"));
    EXPECT_FALSE(Shown(banner + "/NewBest"));
    // The run has already scored by now, so the expected gap is taken from the live score. With a
    // score of 12 the banner would have to read 18.
    const int score = GameStats::Instance().score();
    ASSERT_LT(score, 30);
    EXPECT_EQ(TextOf(banner + "/Score"), std::to_string(30 - score));
    // The loop goes on while the score equals 30, because only a higher score is a new best. The
    // limit of 600 frames, ten seconds, keeps a run that never gets there from looping forever.
    for (int i = 0; i < 600 && GameStats::Instance().score() <= 30; ++i)
        Frames(1);
    // One further frame lets the banner draw a score above the best before its texts are read.
    Frames(1);
    ASSERT_GT(GameStats::Instance().score(), 30);
    EXPECT_EQ(TextOf(banner + "/Score"), std::to_string(GameStats::Instance().score()));
    EXPECT_TRUE(Shown(banner + "/NewBest"));
    EXPECT_FALSE(Shown(banner + "/LastBest"));
}

// Offline the board never confirms a best, so the stored weekly best stays 0: the banner races
// the week's unconfirmed best instead, and never announces a best the run has not beaten.
TEST_F(ScreensTest, OfflineTheBannerRacesTheWeeksUnconfirmedBest) {
    ASSERT_TRUE(WeeklyBest::Check(40));  // no board answers: kept pending
    // The overall best is set far above the pending 40, so a banner that raced it would show a gap
    // near 5000.
    PlayerInfo::Instance().highestScore(5000);
    ASSERT_EQ(PlayerInfo::Instance().WeekhighestScore(), 0);
    StartRunFromMenu();
    const std::string banner = "Screens/IngameUI/Panel/TopNormal/Topui/HighScore";
    Frames(2);
    ASSERT_TRUE(Shown(banner));
    EXPECT_TRUE(Shown(banner + "/LastBest"));
    EXPECT_FALSE(Shown(banner + "/NewBest"));
    EXPECT_EQ(TextOf(banner + "/Score"), std::to_string(40 - GameStats::Instance().score()));

    // Equalling the best is no new best; one point more is.
    auto* screen = Cached<IngameScreen>("IngameUI");
    ASSERT_NE(screen, nullptr);
    // The handler is fed scores directly from here on. No frame runs between these calls and their
    // checks, so the run's own score cannot overwrite the values.
    TabboHighScoreHandler& h = *screen->highScoreHandler;
    ASSERT_EQ(h.target, 40);
    h.UpdateScore(40);
    EXPECT_FALSE(h.overtaked);
    EXPECT_EQ(TextOf(banner + "/Score"), "0");
    h.UpdateScore(41);
    EXPECT_TRUE(h.overtaked);
    EXPECT_TRUE(Shown(banner + "/NewBest"));
}

TEST_F(ScreensTest, PauseAndContinueLeaveTheTopBarWhereItWas) {
    StartRunFromMenu();
    auto* screen = Cached<IngameScreen>("IngameUI");
    ASSERT_NE(screen, nullptr);
    // The layout is brought up to date before the rectangle is read, so both measurements describe
    // settled positions.
    auto where = [&] {
        engine::UiSystem::UpdateLayout();
        return dynamic_cast<engine::RectTransform&>(screen->scoreLabel->transform()).screenRect();
    };
    const engine::Rect before = where();
    // The label has to lie inside the fixture's screen height of 960, otherwise two equal
    // positions off the screen would pass the comparison below.
    EXPECT_GT(before.y, 0);
    EXPECT_LE(before.yMax(), 960);
    ASSERT_TRUE(TapPause());
    ASSERT_EQ(controller->GetCurrentPopupName(), "PausePopup");
    ASSERT_TRUE(Tap("Popups/PausePopup/Window/ContinueBtn"));
    EXPECT_TRUE(controller->popupQueue().empty());
    // The whole rectangle is compared, so a change of size fails just as a shift does.
    EXPECT_EQ(where(), before);
}

// The fast-go jump bought from the pause popup: the popup gives way to the in-run screen and the
// run goes on.
TEST_F(ScreensTest, FastGoFromThePausePopupReturnsToTheRun) {
    StartRunFromMenu();
    ASSERT_TRUE(TapPause());
    ASSERT_EQ(controller->GetCurrentPopupName(), "PausePopup");
    ASSERT_TRUE(TrackController::fastGoScreen.begin);
    // The hook is called directly, without tapping a button, and the pause flag is checked before
    // another frame runs. It must therefore be set within the call.
    TrackController::fastGoScreen.begin();
    EXPECT_TRUE(game->isPauseOutctl) << "the frame driver is told the pause ended from outside";
    Frames(60);
    EXPECT_EQ(controller->GetCurrentPopupName(), "");
    EXPECT_EQ(controller->GetTopScreenName(), "IngameUI");
    // Any scale above zero is accepted, since the ramp back to full speed need not be over after
    // these 60 frames.
    EXPECT_GT(engine::Time::timeScale(), 0) << "the run goes on (in the resume ramp)";
    TrackController::fastGoScreen.closeTip();  // no score tip in this UI root: nothing to close
}

// The parameter is the tutorial step, which decides the parent that the top bar hangs under.
class TopBarLayoutTest : public ScreensTest, public ::testing::WithParamInterface<int> {};

// Past tutorial step 1 the ad banner takes the top of the screen and the top bar moves down
// under it, with the best-score banner and the pause button: nothing of it overlaps.
TEST_P(TopBarLayoutTest, TheTopBarsPartsStayApartAndOnScreen) {
    // The step is stored before the run starts, so it is already in place when the in-run display
    // opens.
    LocalDB::UpdateTutorialStep(GetParam());
    StartRunFromMenu();
    auto* screen = Cached<IngameScreen>("IngameUI");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Topui->parent(),
              GetParam() > 1 ? screen->TopuiparentBanner.Get() : screen->TopuiparentNormal.Get());
    engine::UiSystem::UpdateLayout();
    // The path is built from where the bar really hangs, because its parent differs between the
    // two steps and one fixed path would fit only one of them.
    const std::string top = ObjectPath(screen->Topui->gameObject()) + "/";
    std::vector<std::pair<std::string, engine::Rect>> parts;
    for (const char* name : {"Score", "Coins", "Food", "HighScore", "PauseBtn"}) {
        engine::GameObject* go = engine::GameObject::Find(top + name);
        ASSERT_NE(go, nullptr) << name;
        parts.emplace_back(name,
                           dynamic_cast<engine::RectTransform&>(go->transform()).screenRect());
    }
    // Each part is checked against the screen of 540 by 960, then against the parts after it.
    // Starting j at i + 1 visits a pair once, so five parts give ten pairs.
    for (size_t i = 0; i < parts.size(); ++i) {
        const engine::Rect& a = parts[i].second;
        EXPECT_GE(a.x, 0) << parts[i].first;
        EXPECT_GE(a.y, 0) << parts[i].first;
        EXPECT_LE(a.xMax(), 540) << parts[i].first;
        EXPECT_LE(a.yMax(), 960) << parts[i].first;
        for (size_t j = i + 1; j < parts.size(); ++j) {
            const engine::Rect& b = parts[j].second;
            // Two rectangles are apart when one ends before the other begins on either axis.
            // Touching edges count as apart: a part ending at x 100 may have a neighbour starting
            // at x 100.
            const bool apart =
                a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y;
            EXPECT_TRUE(apart) << parts[i].first << " and " << parts[j].first;
        }
    }
    EXPECT_TRUE(TapPause());
    EXPECT_EQ(controller->GetCurrentPopupName(), "PausePopup");
}

// The values lie on both sides of the "greater than 1" test above: 0 keeps the bar under the
// normal parent, 18 puts it under the banner parent.
INSTANTIATE_TEST_SUITE_P(TutorialSteps, TopBarLayoutTest, ::testing::Values(0, 18));

TEST_F(ScreensTest, BossBarRatiosNeverDivideByZero) {
    StartRunFromMenu();
    auto* screen = Cached<IngameScreen>("IngameUI");
    ASSERT_NE(screen, nullptr);
    screen->ShowBossWarningTip(2.0f);
    // The expected fills fit (hp - 2) / (maxLife - 2): 6 of 10 gives 4/8 = 0.5 and 10 of 10 gives
    // 8/8 = 1. With maxLife 2 the divisor would be zero, and the fill must be 0. For 1 of 10 the
    // result would be negative, and 0 is expected again.
    const struct {
        int hp, maxLife;
        float fill;
        bool barShown;
    } cases[] = {{6, 10, 0.5f, true}, {10, 10, 1.0f, true}, {3, 2, 0.0f, true},
                 {5, 0, 0.0f, true},  {1, 10, 0.0f, true},  {2, 10, 0.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + " of " + std::to_string(c.maxLife));
        // Bar and fill are set anew for each case, so one case cannot lean on the last. The case 2
        // of 10 needs this: it hides the bar and expects the fill to keep the 0.5 set here.
        screen->bossBar->SetActive(true);
        screen->bossHp->fillAmount = 0.5f;
        screen->RefreshBossHP(c.hp, c.maxLife);
        EXPECT_FLOAT_EQ(screen->bossHp->fillAmount, c.fill);
        EXPECT_EQ(screen->bossBar->activeSelf(), c.barShown);
    }
}

// ---------------------------------------------------------------- revive popup

TEST(SaveMePriceTest, ThePriceDoublesPerReviveAndTheOfferStopsAtItsCeiling) {
    // The price is static state shared by the whole test program, so this test sets it at its
    // start and puts it back at its end.
    SaveMeManager::ResetSaveMeForNewRun();
    std::vector<int> prices;
    std::vector<bool> offered, offeredInTutorial;
    // Price and offers are read before the increment, so entry i describes the offer after i
    // revives.
    for (int i = 0; i < 5; ++i) {
        prices.push_back(SaveMeManager::GetNumberOfKeysToSaveMe());
        offered.push_back(SaveMeManager::OffersRevive(18));
        offeredInTutorial.push_back(SaveMeManager::OffersRevive(0));
        SaveMeManager::IncrementNumberOfUsedKeys();
    }
    EXPECT_EQ(prices, (std::vector<int>{4, 8, 16, 32, 64}));
    // Past the tutorial 32 is still offered and 64 is not. At step 0 the ceiling is lower: 8 is
    // offered, 16 is refused.
    EXPECT_EQ(offered, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(offeredInTutorial, (std::vector<bool>{true, true, false, false, false}));
    // Doubling zero would stay at zero forever, so an increment from 0 must lead to the starting
    // price of 4.
    SaveMeManager::_numberOfUsedKeysInCurrentRun = 0;
    SaveMeManager::IncrementNumberOfUsedKeys();
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 4);
    SaveMeManager::ResetSaveMeForNewRun();
}

// One offer: the tutorial step, video readiness and price going in, and the buttons and remaining
// video count expected to come out.
struct ButtonsCase {
    const char* name;
    int tutorialStep;
    bool videoReady;
    // This is the gem price of the offer itself. The test writes it straight into
    // _numberOfUsedKeysInCurrentRun and expects the same number on the gem button.
    int price;
    bool video, gems;
    const char* videosLeft;  // "" when the count is hidden
};

class SaveMeButtonsTest : public ScreensTest, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(SaveMeButtonsTest, TheOfferShowsTheButtonsOfItsCase) {
    const ButtonsCase& c = GetParam();
    LocalDB::UpdateTutorialStep(c.tutorialStep);
    layer->Answer("hasRewardAd", c.videoReady);
    StartRunFromMenu();
    // The price is written after the run has started and before the crash, so the popup opens with
    // it and the earlier revives need not be played.
    SaveMeManager::_numberOfUsedKeysInCurrentRun = c.price;
    CrashToRevivePopup();
    const std::string w = "Popups/SaveMePopup/Window/";
    EXPECT_EQ(Shown(w + "WatchVideoBtn"), c.video);
    EXPECT_EQ(Shown(w + "UseKeysBtn"), c.gems);
    EXPECT_FALSE(Shown(w + "SkillFreeBtn"));
    EXPECT_EQ(Shown(w + "WatchVideoBtn/Left"), *c.videosLeft != '\0' && c.video);
    // The first character tells whether a count is expected; an empty string ends at once and
    // skips the text check.
    if (*c.videosLeft != '\0') {
        EXPECT_EQ(TextOf(w + "WatchVideoBtn/Left/Value"), c.videosLeft);
    }
    if (c.gems) {
        EXPECT_EQ(TextOf(w + "UseKeysBtn/Price"), std::to_string(c.price));
    }
    // The in-run display's pause button is hidden while the offer is up.
    EXPECT_FALSE(PauseShown());
}

// At step 0 gems are not offered at either price. The videos left fall from 3 at price 4 to 2 at
// price 8, and at 32 no video is offered although one is ready. The names become part of the test
// names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveMeButtonsTest,
    ::testing::Values(ButtonsCase{"tutorial_first_offer", 0, true, 4, true, false, "3"},
                      ButtonsCase{"tutorial_second_offer", 0, true, 8, true, false, "2"},
                      ButtonsCase{"no_video_gems_only", 18, false, 4, false, true, ""},
                      ButtonsCase{"second_offer_video_and_gems", 18, true, 8, true, true, "2"},
                      ButtonsCase{"price_32_gems_only", 18, true, 32, false, true, ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScreensTest, TheReviveClockCountsRealTimeAndItsEndDeclinesOnce) {
    StartRunFromMenu();
    CrashToRevivePopup();
    const std::string time = "Popups/SaveMePopup/Window/Clock/Time";
    Frames(1);
    EXPECT_EQ(TextOf(time), "10");  // the first frame only
    // A frozen game does not stop the clock.
    engine::Time::SetTimeScale(0);
    Frames(90);
    // 1 + 90 frames are 91/60 = 1.52 seconds, which leaves about 8.48 of the 10, shown as "8". At
    // time scale 0 this can only come from real time.
    EXPECT_NEAR(popup->getAnimationTimeLeft(), 10.0f - 91.0f / 60.0f, 0.01f);
    EXPECT_EQ(TextOf(time), "8");
    engine::Time::SetTimeScale(1);
    // 480 more frames make 571, or 9.52 seconds. The label reads "0" with about half a second
    // left, and the popup must still be open.
    Frames(60 * 8);
    EXPECT_EQ(TextOf(time), "0");
    EXPECT_EQ(controller->GetCurrentPopupName(), "SaveMePopup");
    // This brings the total to 621 frames, or 10.35 seconds.
    Frames(50);  // past 10.2 s after it opened
    EXPECT_TRUE(controller->popupQueue().empty());
    ASSERT_TRUE(WaitFor("FrontUI", 5));
    Frames(10);
    EXPECT_EQ(game->OncePlayNum, 1);
    EXPECT_EQ(Count(opened, "SaveMePopup"), 1);
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 4);
}

TEST_F(ScreensTest, AGemReviveChargesTheGemsOnceAndDoublesThePrice) {
    LocalDB::UpdateTutorialStep(18);
    PlayerInfo::Instance().amountOfKeys(20);
    StartRunFromMenu();
    CrashToRevivePopup();
    // The tasks recorded so far are dropped, so the SpendKeys totals below count only what the
    // revives pay.
    tasks.clear();
    ASSERT_TRUE(Tap("Popups/SaveMePopup/Window/UseKeysBtn"));
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 16);
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 8);
    EXPECT_TRUE(controller->popupQueue().empty());
    EXPECT_EQ(game->CurrentState(), running);
    EXPECT_TRUE(PauseShown());
    EXPECT_EQ(TaskTotal(MissionType::SpendKeys), 4);  // the gems paid, not the next price
    // The next crash offers the doubled price, and a second revive charges it.
    Frames(30);
    CrashToRevivePopup();
    EXPECT_EQ(TextOf("Popups/SaveMePopup/Window/UseKeysBtn/Price"), "8");
    ASSERT_TRUE(Tap("Popups/SaveMePopup/Window/UseKeysBtn"));
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 8);
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 16);
    // The tasks were not cleared between the two revives, so the total adds both payments: 4 and
    // then 8.
    EXPECT_EQ(TaskTotal(MissionType::SpendKeys), 4 + 8);
}

TEST_F(ScreensTest, AVideoReviveChargesNoGemsClosesOnlyItsPopupAndLateAnswersDoNothing) {
    LocalDB::UpdateTutorialStep(18);
    layer->Answer("hasRewardAd", true);
    PlayerInfo::Instance().amountOfKeys(20);
    StartRunFromMenu();
    CrashToRevivePopup();
    ASSERT_TRUE(Tap("Popups/SaveMePopup/Window/WatchVideoBtn"));
    EXPECT_EQ(layer->CallCount("showRewardAd"), 1);
    // Another popup waits behind the offer while the video plays.
    controller->QueuePopup("PausePopup");
    // The queue shows its front entry, so a popup added during the video must not replace the
    // offer.
    EXPECT_EQ(controller->GetCurrentPopupName(), "SaveMePopup");
    native::ScriptedNativeLayer::Post("onReceiveReward", "0|100|" + XGlobal::rewardVideoTag);
    Frames(1);
    EXPECT_EQ(game->CurrentState(), running);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 20);
    // A video revive doubles the price from 4 to 8 just as a gem revive does, although the 20 gems
    // stay untouched.
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 8);
    // Only the revive popup closed: the waiting popup is shown, not shut.
    EXPECT_EQ(controller->popupQueue(), (std::vector<std::string>{"PausePopup"}));
    EXPECT_TRUE(Shown("Popups/PausePopup"));
    // The same answer again revives nothing more.
    native::ScriptedNativeLayer::Post("onReceiveReward", "0|100|" + XGlobal::rewardVideoTag);
    Frames(1);
    // Had the repeated answer revived again, the price would now be 16.
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 8);
    EXPECT_EQ(controller->popupQueue(), (std::vector<std::string>{"PausePopup"}));
}

TEST_F(ScreensTest, AVideoAnswerAfterTheDeclineRevivesNothing) {
    LocalDB::UpdateTutorialStep(18);
    layer->Answer("hasRewardAd", true);
    StartRunFromMenu();
    CrashToRevivePopup();
    // The wait comes before both taps, because a cancel within the first second would be ignored
    // and the offer would stay open.
    Frames(70);
    ASSERT_TRUE(Tap("Popups/SaveMePopup/Window/WatchVideoBtn"));
    // The decline comes while the video is still unanswered, so the reward posted next belongs to
    // an offer that is already closed.
    ASSERT_TRUE(Tap("Popups/SaveMePopup/Window/CancelBtn"));
    EXPECT_TRUE(controller->popupQueue().empty());
    native::ScriptedNativeLayer::Post("onReceiveReward", "0|100|" + XGlobal::rewardVideoTag);
    Frames(1);
    EXPECT_NE(game->CurrentState(), running);
    // The price is still 4, so the late answer was not counted as a revive.
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 4);
    ASSERT_TRUE(WaitFor("FrontUI", 5));
    Frames(10);
    EXPECT_EQ(game->OncePlayNum, 1);
}

TEST_F(ScreensTest, CancelIsIgnoredInTheFirstSecondThenEndsTheRunOnce) {
    StartRunFromMenu();
    CrashToRevivePopup();
    // Tap reports that the click landed on the button, not that the popup acted on it. It
    // therefore returns true here while the popup stays.
    EXPECT_TRUE(Tap("Popups/SaveMePopup/Window/CancelBtn"));
    EXPECT_EQ(controller->GetCurrentPopupName(), "SaveMePopup");
    // With the two frames run by Tap this makes 62 frames, just past the first second.
    Frames(60);
    ASSERT_TRUE(Tap("Popups/SaveMePopup/Window/CancelBtn"));
    EXPECT_TRUE(controller->popupQueue().empty());
    // The pointer kept by CrashToRevivePopup still reaches the popup after it has left the queue,
    // so the decline can be repeated without a button.
    popup->OnCancel();  // a second decline of the same offer does nothing
    ASSERT_TRUE(WaitFor("FrontUI", 5));
    Frames(10);
    EXPECT_EQ(game->OncePlayNum, 1);
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 4);
}

TEST_F(ScreensTest, AFreeReviveUsesTheFreeTurnAndKeepsThePrice) {
    LocalDB::UpdateTutorialStep(18);
    PlayerInfo::Instance().amountOfKeys(20);
    StartRunFromMenu();
    // The free turn is granted during the run, before the crash, so the popup finds it on opening.
    // It takes the place of the gem button that step 18 and price 4 would otherwise bring.
    game->UseOneTimesRevive = 1;
    CrashToRevivePopup();
    const std::string w = "Popups/SaveMePopup/Window/";
    EXPECT_TRUE(Shown(w + "SkillFreeBtn"));
    EXPECT_FALSE(Shown(w + "WatchVideoBtn"));
    EXPECT_FALSE(Shown(w + "UseKeysBtn"));
    ASSERT_TRUE(Tap(w + "SkillFreeBtn"));
    EXPECT_EQ(game->CurrentState(), running);
    EXPECT_EQ(game->UseOneTimesRevive, 0);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 20);
    // A gem or video revive would have raised this to 8.
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 4);
    EXPECT_TRUE(controller->popupQueue().empty());
}

// ---------------------------------------------------------------- age gate

TEST_F(ScreensTest, TheAgeKeyPadCountsTwoDigitsAndConfirmsOnlyANumber) {
    // The fixture has already stored a birth year, so the gate is pushed by hand to reach its key
    // pad.
    controller->PushScreen("AgeScreen");
    auto* age = Cached<AgeScreen>("AgeScreen");
    ASSERT_NE(age, nullptr);
    const std::string s = "Screens/AgeScreen/";
    EXPECT_FALSE(Shown(s + "OkBtn"));
    EXPECT_TRUE(Shown(s + "NotOkBtn"));
    ASSERT_TRUE(Tap(s + "Pad/Key0"));
    EXPECT_EQ(TextOf(s + "AgeBox/AgeText"), "0");
    EXPECT_EQ(age->ageNum, 0);  // a leading zero shows but does not count
    EXPECT_FALSE(Shown(s + "OkBtn"));
    ASSERT_TRUE(Tap(s + "Pad/Key7"));
    // The 7 replaces the leading zero, so the box reads "7" and not "07".
    EXPECT_EQ(TextOf(s + "AgeBox/AgeText"), "7");
    // ageNum holds how many digits count, not the age itself: it is 1 after the 7.
    EXPECT_EQ(age->ageNum, 1);
    EXPECT_TRUE(Shown(s + "OkBtn"));
    ASSERT_TRUE(Tap(s + "Pad/Key1"));
    EXPECT_EQ(TextOf(s + "AgeBox/AgeText"), "71");
    EXPECT_TRUE(Shown(s + "Pad/Key3/Grey"));
    // The result of this tap is left unchecked, since only the unchanged text matters and not
    // whether a greyed key takes the click.
    Tap(s + "Pad/Key3");  // greyed: no third digit
    EXPECT_EQ(TextOf(s + "AgeBox/AgeText"), "71");
    // Two digits were entered, so the clear key is tapped twice before the box is expected to be
    // back at "0" with the keys no longer grey.
    ASSERT_TRUE(Tap(s + "Pad/ClearBtn"));
    ASSERT_TRUE(Tap(s + "Pad/ClearBtn"));
    EXPECT_EQ(TextOf(s + "AgeBox/AgeText"), "0");
    EXPECT_FALSE(Shown(s + "OkBtn"));
    EXPECT_FALSE(Shown(s + "Pad/Key3/Grey"));
}

class FirstStartTest : public ScreensTest {
protected:
    // SetUp runs after construction, so its call reaches this override. It then stores no birth
    // year and leaves StartCamMove alone.
    bool FirstStart() const override { return true; }
};

TEST_F(FirstStartTest, NoMenuBeforeABirthYearAndTheGateStoresItWithoutLoggingIt) {
    ToMenu();
    // Half a second of frames gives a menu that ignores the missing birth year the chance to open.
    Frames(30);
    EXPECT_TRUE(opened.empty());  // without a birth year the menu does not show
    controller->PushScreen("AgeScreen");
    const std::string s = "Screens/AgeScreen/";
    ASSERT_TRUE(Tap(s + "Pad/Key1"));
    ASSERT_TRUE(Tap(s + "Pad/Key4"));
    ASSERT_TRUE(Tap(s + "OkBtn"));
    const int year = LocalDB::GetUserBornYear();
    // The year follows from the age and the current date, so the test asks only for a positive
    // one. The age typed is 14, hence not an adult.
    EXPECT_GT(year, 0);
    EXPECT_FALSE(LocalDB::IsAdult());
    EXPECT_EQ(Count(TrackedEvents(*layer), "age_gate_Less13"), 1);
    EXPECT_EQ(controller->GetTopScreenName(), "FrontUI");
    // Neither the age nor the year reaches the log.
    for (const auto& [level, line] : log.lines) {
        // The stored year is searched for as plain digits in each line at every log level, so it
        // is found even inside a longer text.
        EXPECT_EQ(line.find(std::to_string(year)), std::string::npos) << line;
        EXPECT_EQ(line.find("selectedYear"), std::string::npos) << line;
    }
}

// ---------------------------------------------------------------- the back key

struct BackCase {
    const char* name;
    const char* state;  // "age", "menu", "run", "pause", "revive"
    int tutorialStep;
    bool exitRequest;
};

// The same key press is tried on the age gate, the menu, the run, the pause popup and the revive
// offer, on both sides of the tutorial's end where a state has both.
class BackKeyInEachStateTest : public ScreensTest,
                               public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyInEachStateTest, PastTheTutorialTheBackKeyAsksToExitAndChangesNoScreen) {
    const BackCase& c = GetParam();
    const std::string state = c.state;
    if (state == "age") {
        controller->PushScreen("AgeScreen");
    } else if (state == "menu") {
        ToMenu();
        ASSERT_TRUE(WaitFor("FrontUI"));
    } else {
        StartRunFromMenu();
        if (state == "pause") {
            ASSERT_TRUE(TapPause());
        }
        if (state == "revive") CrashToRevivePopup();
    }
    // The step is set only once the state has been reached, so it bears on the key press and not
    // on the way there.
    LocalDB::UpdateTutorialStep(c.tutorialStep);
    // Screens, popups and game state are copied before the key press, so the checks at the end
    // compare against what this very case had set up.
    const auto stack = controller->screenStack();
    const auto queue = controller->popupQueue();
    const auto gameState = game->CurrentState();
    // Earlier calls are dropped so that an onQuit counted below can only stem from the key.
    layer->ClearCalls();
    // Press and release are both queued before the frames run. Over three frames they must lead to
    // exactly one exit request, or to none during the tutorial.
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    Frames(3);
    EXPECT_EQ(layer->CallCount("onQuit"), c.exitRequest ? 1 : 0);
    EXPECT_EQ(controller->screenStack(), stack);
    EXPECT_EQ(controller->popupQueue(), queue);
    EXPECT_EQ(game->CurrentState(), gameState);
}

// Steps 17 and 18 in the run mark the border: at 17 the key is still ignored, at 18 it asks to
// exit.
INSTANTIATE_TEST_SUITE_P(States, BackKeyInEachStateTest,
                         ::testing::Values(BackCase{"age_gate", "age", 0, false},
                                           BackCase{"menu_tutorial", "menu", 0, false},
                                           BackCase{"menu", "menu", 18, true},
                                           BackCase{"run_tutorial", "run", 17, false},
                                           BackCase{"run", "run", 18, true},
                                           BackCase{"pause", "pause", 18, true},
                                           BackCase{"revive", "revive", 18, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
