// The screen stack and popup queue: a table of calls against the stack, queue, focus and what
// is shown; the served and dropped popups; lifecycle orders; back key; focus, pause and resume.
#include <gtest/gtest.h>

#include "ui/UiFixture.h"

using uitest::Calls;

namespace {

using Names = std::vector<std::string>;

// One call and the whole state expected after it. The stack lists the bottom screen first, the
// queue its head first, and shown gives the screen followed by the visible popups.
struct Step {
    std::string op;  // "screen", "push", "queue", "close"
    std::string name;
    Names stack, queue, focus, shown;
    bool accepted = true;  // what PushPopup / QueuePopup answer
};

class ScreenStackTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetUpUi(true);
    }
    // Only the popup calls have an answer to check. A screen push or a close returns true here
    // whatever it did, which is why the row for a missing screen counts as accepted.
    bool Run(const Step& s) {
        if (s.op == "screen") controller->PushScreen(s.name);
        if (s.op == "push") return controller->PushPopup(s.name);
        if (s.op == "queue") return controller->QueuePopup(s.name);
        if (s.op == "close") controller->ClosePopup(nullptr);
        return true;
    }
};

TEST_F(ScreenStackTest, CallsAgainstStackQueueAndFocus) {
    // The rows form one sequence: each starts from the state the row before it left, so inserting
    // or changing one affects those after it. A push goes to the head of the queue and a queued
    // popup to its end, so P1, P2 and then a queued P3 give P2, P1, P3.
    const std::vector<Step> steps = {
        {"screen", "S1", {"S1"}, {}, {"S1"}, {"S1"}},
        {"screen", "S2", {"S1", "S2"}, {}, {"S2"}, {"S2"}},
        {"push", "P1", {"S1", "S2"}, {"P1"}, {"P1"}, {"S2", "P1"}},
        {"push", "P2", {"S1", "S2"}, {"P2", "P1"}, {"P2"}, {"S2", "P2", "P1"}},
        // Queued behind a shown popup: waits.
        {"queue", "P3", {"S1", "S2"}, {"P2", "P1", "P3"}, {"P2"}, {"S2", "P2", "P1"}},
        {"close", "", {"S1", "S2"}, {"P1", "P3"}, {"P1"}, {"S2", "P1"}},
        {"close", "", {"S1", "S2"}, {"P3"}, {"P3"}, {"S2", "P3"}},
        {"close", "", {"S1", "S2"}, {}, {"S2"}, {"S2"}},
        {"close", "", {"S1", "S2"}, {}, {"S2"}, {"S2"}},  // nothing to close
        {"screen", "S3", {"S1", "S2", "S3"}, {}, {"S3"}, {"S3"}},
        // A screen already on the stack drops the ones above it.
        {"screen", "S1", {"S1"}, {}, {"S1"}, {"S1"}},
        {"screen", "S1", {"S1"}, {}, {"S1"}, {"S1"}},
        // Nothing shown: a queued popup shows at once.
        {"queue", "P1", {"S1"}, {"P1"}, {"P1"}, {"S1", "P1"}},
        {"queue", "P1", {"S1"}, {"P1"}, {"P1"}, {"S1", "P1"}},
        // The shop request is served as the not-enough-money popup.
        {"push",
         "ShopPopup",
         {"S1"},
         {"NotEnoughMoneyCNPopUp", "P1"},
         {"NotEnoughMoneyCNPopUp"},
         {"S1", "NotEnoughMoneyCNPopUp", "P1"}},
        {"push",
         "NotEnoughCoinKeyPopup",
         {"S1"},
         {"NotEnoughMoneyCNPopUp", "P1"},
         {"NotEnoughMoneyCNPopUp"},
         {"S1", "NotEnoughMoneyCNPopUp", "P1"}},
        // Dropped pushes change nothing.
        {"push",
         "LikeUsPopup",
         {"S1"},
         {"NotEnoughMoneyCNPopUp", "P1"},
         {"NotEnoughMoneyCNPopUp"},
         {"S1", "NotEnoughMoneyCNPopUp", "P1"},
         false},
        {"push",
         "NoSuchPopup",
         {"S1"},
         {"NotEnoughMoneyCNPopUp", "P1"},
         {"NotEnoughMoneyCNPopUp"},
         {"S1", "NotEnoughMoneyCNPopUp", "P1"},
         false},
        // Queueing is never rewritten.
        {"queue",
         "SubscribePopup",
         {"S1"},
         {"NotEnoughMoneyCNPopUp", "P1", "SubscribePopup"},
         {"NotEnoughMoneyCNPopUp"},
         {"S1", "NotEnoughMoneyCNPopUp", "P1"}},
        {"screen",
         "NoSuchScreen",
         {"S1"},
         {"NotEnoughMoneyCNPopUp", "P1", "SubscribePopup"},
         {"NotEnoughMoneyCNPopUp"},
         {"S1", "NotEnoughMoneyCNPopUp", "P1"}},
        {"close", "", {"S1"}, {"P1", "SubscribePopup"}, {"P1"}, {"S1", "P1"}},
        {"close", "", {"S1"}, {"SubscribePopup"}, {"SubscribePopup"}, {"S1", "SubscribePopup"}},
        {"close", "", {"S1"}, {}, {"S1"}, {"S1"}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        // Names the row by its index and call, since a bare mismatch would not tell which of the
        // many similar steps failed.
        SCOPED_TRACE("step " + std::to_string(i) + ": " + s.op + " " + s.name);
        EXPECT_EQ(Run(s), s.accepted);
        EXPECT_EQ(controller->screenStack(), s.stack);
        EXPECT_EQ(controller->popupQueue(), s.queue);
        EXPECT_EQ(Where(true), s.focus);
        EXPECT_EQ(Where(false), s.shown);
        // The flag must agree with the queue after each step, in both directions.
        EXPECT_EQ(controller->popupActive(), !s.queue.empty());
    }
}

TEST_F(ScreenStackTest, DroppedAndMissingPopupsAreNotCountedAsShown) {
    controller->PushScreen("S1");
    // Forgets the entry made by S1, so an empty list afterwards means that no popup was counted.
    opened.clear();
    EXPECT_FALSE(controller->PushPopup("LikeUsPopup"));
    EXPECT_FALSE(controller->PushPopup("NoSuchPopup"));
    EXPECT_FALSE(controller->QueuePopup("NoSuchPopup"));
    EXPECT_TRUE(opened.empty());
    // A dropped name is refused before loading, so it leaves nothing in the cache. A missing one
    // gets as far as the loader, which logs the failure.
    EXPECT_EQ(controller->GetScreenFromCache("LikeUsPopup"), nullptr);
    EXPECT_TRUE(
        log.Contains("[UI] _LoadUIToCache, load NoSuchPopup error:::prefab is NULL, "
                     "name:::NoSuchPopup, isPopup:::True"));
    EXPECT_TRUE(controller->PushPopup("ShopPopup"));
    // A replaced popup is counted under the name that was served, not the one asked for.
    EXPECT_EQ(opened, (Names{"NotEnoughMoneyCNPopUp"}));
    // The shop's own template is never made.
    EXPECT_EQ(controller->GetScreenFromCache("ShopPopup"), nullptr);
}

TEST_F(ScreenStackTest, LifecycleOrderOfPopupsOverAScreen) {
    controller->PushScreen("S1");
    controller->PushPopup("P1");
    controller->PushPopup("P2");
    // A popup is initialised before the one below loses focus, and shown after that. Init comes
    // once, at the first push; the cached object is used from then on.
    EXPECT_EQ(Calls(), (Names{"S1.Init", "S1.Show", "P1.Init", "S1.LooseFocus", "P1.Show",
                              "P2.Init", "P1.LooseFocus", "P2.Show"}));
    Calls().clear();
    // The head pushed again is neither hidden nor shown again.
    controller->PushPopup("P2");
    EXPECT_EQ(Calls(), (Names{"P2.GainFocus", "P1.LooseFocus"}));
    Calls().clear();
    controller->ClosePopup();
    // One popup left: the screen below is told again that it has no focus.
    EXPECT_EQ(Calls(), (Names{"P2.Hide", "P1.GainFocus", "S1.LooseFocus", "P1.Show"}));
    Calls().clear();
    controller->ClosePopup();
    // The screen was never hidden under the popups, so it regains focus without a second Show.
    EXPECT_EQ(Calls(), (Names{"P1.Hide", "S1.GainFocus"}));
    // The popup drawn last is the head.
    controller->PushPopup("P1");
    controller->PushPopup("P3");
    controller->PushPopup("P1");
    // Siblings are drawn in order, so the last child lies on top. P1 had been covered by P3 and
    // must be moved in the hierarchy as well as in the queue.
    EXPECT_EQ(controller->GetScreenFromCache("P1")->transform().GetSiblingIndex(),
              controller->GetScreenFromCache("P1")->transform().parent()->childCount() - 1);
}

TEST_F(ScreenStackTest, ScreensAboveAScreenOnTheStackAreHiddenLowestFirst) {
    controller->PushScreen("S1");
    controller->PushScreen("S2");
    controller->PushScreen("S3");
    // Holds the screen that was on top before the latest push: S2 after pushing S3, and S3 after
    // going back to S1.
    EXPECT_EQ(controller->LastScreenName, "S2");
    Calls().clear();
    controller->PushScreen("S1");
    // S2 was already hidden when S3 covered it and is told so again as it leaves the stack, so a
    // screen's Hide must stand being called twice.
    EXPECT_EQ(Calls(), (Names{"S2.Hide", "S3.Hide", "S1.Show"}));
    EXPECT_EQ(controller->LastScreenName, "S3");
    // Going back to a screen counts as opening it, hence the second S1.
    EXPECT_EQ(opened, (Names{"S1", "S2", "S3", "S1"}));
    // A screen change leaves the popups alone.
    controller->PushPopup("P1");
    controller->PushScreen("S2");
    EXPECT_EQ(controller->popupQueue(), (Names{"P1"}));
}

TEST_F(ScreenStackTest, SettingsPopupLoadsItsRegionalTemplateUnderItsOwnName) {
    EXPECT_TRUE(controller->PushPopup("SettingsPopup"));
    UIBaseScreen* s = controller->GetScreenFromCache("SettingsPopup");
    ASSERT_NE(s, nullptr);
    // The object takes the requested name, not that of the template it was made from, so lookups
    // by the ordinary name keep working.
    EXPECT_EQ(s->gameObject().name(), "SettingsPopup");
    EXPECT_EQ(s->transform().parent(), &controller->popupAnchor.Get()->transform());
}

TEST_F(ScreenStackTest, ModelAnchorsFollowTheHeadPopup) {
    // Records each call, so a missing, repeated or extra switch shows up as well as a wrong final
    // state.
    std::vector<bool> anchors;
    ScreenServices::showModelAnchors = [&](bool show) { anchors.push_back(show); };
    controller->PushScreen("S1");
    controller->PushPopup("P1");
    controller->PushPopup("CharacterBufferPopup");
    controller->ClosePopup();
    controller->ClosePopup();
    // P1 hides the anchors, the character popup shows them, closing it brings P1 back to the head
    // and hides them, and closing P1 shows them again. The screen push alone makes no call.
    EXPECT_EQ(anchors, (std::vector<bool>{false, true, false, true}));
}

TEST_F(ScreenStackTest, DelayedPopupsWaitUntilRequeued) {
    controller->PushScreen("S1");
    controller->QueuePopup("P1");
    controller->QueuePopup("P2");
    controller->QueuePopup("P3");
    // Set before the close, because the close is what acts on it: P1 goes, and the rest of the
    // queue is set aside instead of P2 being shown.
    controller->doSaveAndDelayRemainingPopups = true;
    controller->ClosePopup();
    EXPECT_TRUE(controller->popupQueue().empty());
    EXPECT_EQ(controller->delayedPopups(), (Names{"P2", "P3"}));
    EXPECT_EQ(Where(true), (Names{"S1"}));
    // The delayed popups return in their old order and the first one shows at once, as nothing
    // else is on screen.
    controller->RequeueDelayedPopups();
    EXPECT_EQ(controller->popupQueue(), (Names{"P2", "P3"}));
    EXPECT_EQ(Where(true), (Names{"P2"}));
    EXPECT_TRUE(controller->delayedPopups().empty());
}

// The event belongs to the close that empties the queue. Closing P2 with P1 still below does not
// raise it.
TEST_F(ScreenStackTest, LastPopupClosedIsRaisedUnlessIgnoredOnce) {
    int last = 0;
    controller->OnLastPopupClosed.Add([&] { ++last; });
    controller->PushPopup("P1");
    controller->PushPopup("P2");
    controller->ClosePopup();
    EXPECT_EQ(last, 0);
    // The flag works once: the next close that empties the queue skips the event and clears the
    // flag, so the closing after that raises it again.
    controller->ignoreLastPopupClosed = true;
    controller->ClosePopup();
    EXPECT_EQ(last, 0);
    EXPECT_FALSE(controller->ignoreLastPopupClosed);
    controller->PushPopup("P1");
    controller->ClosePopup();
    EXPECT_EQ(last, 1);
}

// ---- back key ----

struct BackCase {
    int tutorialStep;
    // Exit requests expected for one press of the key, either 0 or 1.
    int exits;
};

class BackKeyTest : public uitest::UiTest, public ::testing::WithParamInterface<BackCase> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetUpUi(true);
    }
};

// The key is pressed twice, once over the bare screen and once with a popup open, and both presses
// must give the same answer.
TEST_P(BackKeyTest, ExitRequestOnlyPastTheTutorial) {
    LocalDB::UpdateTutorialStep(GetParam().tutorialStep);
    // On each state of the screens: a screen, a screen under a popup, a run.
    controller->PushScreen("S1");
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    Frames(1);
    controller->PushPopup("P1");
    // Without the release the second press would be a key still held and not a new one.
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    Frames(1);
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    Frames(1);
    EXPECT_EQ(layer->CallCount("onQuit"), 2 * GetParam().exits);
    // The back key never closes a popup or changes a screen.
    EXPECT_EQ(controller->popupQueue(), (Names{"P1"}));
    EXPECT_EQ(controller->screenStack(), (Names{"S1"}));
}

// Steps 17 and 18 stand on either side of the limit: the tutorial counts as passed from 18 on.
INSTANTIATE_TEST_SUITE_P(Steps, BackKeyTest,
                         ::testing::Values(BackCase{0, 0}, BackCase{17, 0}, BackCase{18, 1},
                                           BackCase{25, 1}),
                         [](const auto& param) {
                             return "step" + std::to_string(param.param.tutorialStep);
                         });

// ---- focus, pause and resume ----

TEST_F(ScreenStackTest, ResumingDuringALiveRunOpensThePausePopupOnce) {
    // The callback reads this by reference, so the runner can be killed and revived without
    // setting the service again.
    bool live = true;
    ScreenServices::runCanBePaused = [&] { return live; };
    int resumed = 0;
    // The event is static and outlives the test, while the handler refers to a local counter; the
    // token is kept so the handler can be taken off at the end.
    auto token = UIScreenController::OnApplicationResumed.Add([&] { ++resumed; });
    controller->PushScreen("IngameUI");
    world.SendApplicationFocus(false);
    EXPECT_FALSE(controller->GameIsFocused());
    world.SendApplicationFocus(true);
    Frames(2);
    // Opening needs a live run and the run's screen on top. Losing the focus and getting it back
    // opens one popup, although two frames have passed since.
    EXPECT_EQ(controller->popupQueue(), (Names{"PausePopup"}));
    EXPECT_EQ(resumed, 1);
    // The runner is dead: only the event.
    controller->ClosePopup();
    live = false;
    // Coming back from a pause takes the same path as regaining focus, and the event is raised
    // once for the pair.
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    Frames(1);
    EXPECT_TRUE(controller->popupQueue().empty());
    EXPECT_EQ(resumed, 2);
    // Another screen on top: only the event.
    live = true;
    controller->PushScreen("FrontUI");
    // Regaining focus raises the event even though no loss was reported before it. The run could
    // be paused, but its screen is no longer on top, so no popup opens.
    world.SendApplicationFocus(true);
    Frames(1);
    EXPECT_TRUE(controller->popupQueue().empty());
    EXPECT_EQ(resumed, 3);
    UIScreenController::OnApplicationResumed.Remove(token);
}

TEST_F(ScreenStackTest, FocusAndPauseEventsAreIgnoredWhileTheFreeRewardStartsARun) {
    // Without the flag below, these conditions would open the pause popup: a run that can be
    // paused, with its screen on top.
    ScreenServices::runCanBePaused = [] { return true; };
    controller->PushScreen("IngameUI");
    UIScreenController::isGetBtnPressed = true;
    world.SendApplicationFocus(true);
    world.SendApplicationPause(false);
    Frames(1);
    // The flag is static, so it is cleared before the check to keep it from leaking into later
    // tests.
    UIScreenController::isGetBtnPressed = false;
    EXPECT_TRUE(controller->popupQueue().empty());
}

TEST_F(ScreenStackTest, LosingFocusSavesTheProfile) {
    PlayerInfo::Instance().amountOfCoins(1234);
    world.SendApplicationFocus(false);
    // Drops the profile held in memory, so the next Instance has to read what was saved. Without
    // this the check would pass even if nothing had been written.
    PlayerInfo::ReleaseInstanceForTests();
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 1234);
}

TEST_F(ScreenStackTest, CoinAndGemLabelsOfTheTopScreenAndHeadPopup) {
    // The template's fields name child objects, and the loader turns these names into references
    // to the text components. Gems are shown from the profile's key count, so the 8 keys appear in
    // the gem label.
    WriteResource("UIPrefab/Screens/Labelled.json", R"({"name": "Labelled", "rectTransform": {},
        "components": [{"type": "RecordingScreen",
                        "fields": {"coinAmount": "C", "GemAmout": "G"}}],
        "children": [{"name": "C", "rectTransform": {}, "components": [{"type": "engine.Text"}]},
                     {"name": "G", "rectTransform": {}, "components": [{"type": "engine.Text"}]}]})");
    PlayerInfo::Instance().amountOfCoins(70);
    PlayerInfo::Instance().amountOfKeys(8);
    controller->PushScreen("Labelled");
    UIBaseScreen* s = controller->GetScreenFromCache("Labelled");
    EXPECT_EQ(s->coinAmount.Get()->text, "70");
    EXPECT_EQ(s->GemAmout.Get()->text, "8");
    controller->PushPopup("P1");  // a popup without labels: the screen's
    // The head popup is asked first and the screen below serves when the popup has no label, so
    // callers still get a label to update.
    EXPECT_EQ(controller->GetTopUICoinTxt(), s->coinAmount.Get());
    EXPECT_EQ(controller->GetTopUIGemTxt(), s->GemAmout.Get());
    PlayerInfo::Instance().amountOfCoins(71);
    // Looks up the top labels again and writes the current amounts, even though the head popup has
    // none of its own.
    controller->RefreshTopUICoinGemNum();
    EXPECT_EQ(s->coinAmount.Get()->text, "71");
}

TEST_F(ScreenStackTest, MainMenuShowsOnceLoadedAndOnlyWithABirthYear) {
    // Static, so each test that depends on it sets it first instead of relying on what an earlier
    // test left.
    LoadScene::finished = false;
    controller->ShowMainMenu();  // no birth year: never
    LocalDB::UpdateUserBornYear(1990);
    controller->ShowMainMenu();
    Frames(3);
    // The request made with a birth year is kept waiting while loading goes on, and the menu
    // appears within two frames of its end.
    EXPECT_TRUE(controller->screenStack().empty());
    LoadScene::finished = true;
    Frames(2);
    EXPECT_EQ(controller->screenStack(), (Names{"FrontUI"}));
    // A single entry, although ShowMainMenu was called twice.
    EXPECT_EQ(opened, (Names{"FrontUI"}));
}

TEST_F(ScreenStackTest, TheMainMenuPushedByTheAgeGateIsNotShownAgainByTheStage) {
    LoadScene::finished = true;
    LocalDB::UpdateUserBornYear(1990);
    controller->PushScreen("S1");       // the age gate
    controller->PushScreen("FrontUI");  // its confirm
    controller->ShowMainMenu();         // the menu stage of the first start
    Frames(2);
    EXPECT_EQ(controller->screenStack(), (Names{"S1", "FrontUI"}));
    // This is the check that tells: pushing FrontUI again would leave the stack as it is, but
    // would add a second entry here.
    EXPECT_EQ(opened, (Names{"S1", "FrontUI"}));
}

TEST_F(ScreenStackTest, GameOverFromOutsideTheRun) {
    // Ending the run and restoring the scene are counted apart, because the second call, made from
    // the results screen, must do only the latter.
    int ended = 0, restored = 0;
    ScreenServices::endRunFromOutside = [&] { ++ended; };
    ScreenServices::restoreSceneAfterRun = [&] { ++restored; };
    const int runs = PlayerInfo::Instance().numberOfRuns();
    controller->PushScreen("IngameUI");
    controller->GameOverTriggered();
    controller->PushScreen("GameoverUI");
    controller->GameOverTriggered();
    // The call over the run's screen ends the run; the one over the results finds it already over.
    // Both restore the scene.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(restored, 2);
    // The run's owner completes the run in the profile: the controller does not count it too.
    EXPECT_EQ(PlayerInfo::Instance().numberOfRuns(), runs);
    // Without a run owner the controller completes it itself.
    ScreenServices::endRunFromOutside = nullptr;
    controller->PushScreen("IngameUI");
    controller->GameOverTriggered();
    // Exactly one more than at the start: the earlier calls added nothing, and the fallback adds
    // the run once.
    EXPECT_EQ(PlayerInfo::Instance().numberOfRuns(), runs + 1);
}

}  // namespace

namespace {

// The subscription popup opens when pushed by name (the menu's button and the automatic
// opener push it), like any other popup.
TEST_F(ScreenStackTest, TheSubscriptionPopupIsShownWhenPushed) {
    controller->PushScreen("S1");
    // Forgets the screen's entry, so what the list holds afterwards comes from the popup.
    opened.clear();
    // Unlike a dropped name such as LikeUsPopup, this one is accepted by a push and becomes the
    // focused head under its own name.
    EXPECT_TRUE(controller->PushPopup("SubscribePopup"));
    EXPECT_EQ(controller->popupQueue(), Names{"SubscribePopup"});
    EXPECT_EQ(Where(true), Names{"SubscribePopup"});
    EXPECT_FALSE(opened.empty());
}

}  // namespace
