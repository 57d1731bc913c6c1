// The first run's guidance zones: what a zone does when the runner's body leaves it (the hint,
// the hand, the board's permission, the hold, the controls, the completion), the swipe wait that
// only the shown swipe ends, and the hand's sweep.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "definitions/XGlobal.h"
#include "engine/Renderer.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/RunFixture.h"
#include "run/tutorial/Tutorial.h"

namespace runtest {
namespace {

// Steps guidance zones by calling ZoneStep with the object that leaves, without physics, and reads
// the effects from the shared state in Game, TutorialHooks, the time scale and the player's
// profile. The fixture records hint messages and notices in two vectors and gives the camera the
// "Arrow" child that serves as the hand. ZoneStepTest checks one step for each combination of
// settings, SwipeWaitTest follows a hold frame by frame with queued touches, and the remaining
// tests cover completion, pausing and the sweep. A test brings the game into a run or the menu
// before it steps a zone. Since much of this state is static, TearDown puts back what SetUp and
// the zones changed.
class TutorialZoneTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        // With this setting on, zones take no step at all, so nearly every test here would see
        // nothing happen.
        engine::Settings::Set("clearTrack", false);
        TutorialHooks::queueMessage = [this](const std::string& t) { messages.push_back(t); };
        // Starts as true so that a zone without allowHelmet can be seen turning it off.
        TutorialHooks::helmetAllowed = true;
        XGlobal::AllowBonusTrack = false;
        notices = Tutorial::OnNotice.AddKeyed(
            this, [this](const TutorialNotice& n) { seen.push_back(n); });
        // The hand: the camera's child "Arrow", hidden until a zone shows it.
        engine::GameObject* cam =
            engine::Camera::main() ? &engine::Camera::main()->gameObject() : nullptr;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use the arrow
        // without checking it for null.
        ASSERT_NE(cam, nullptr);
        arrow = world.CreateObject("Arrow");
        // As a child of the camera, the hand has a localPosition relative to the view, and that is
        // what the sweep tests compare.
        arrow->transform().SetParent(&cam->transform(), false);
        // The sweep also shifts the texture of this renderer's material, which a test reads back.
        arrow->AddComponent<engine::MeshRenderer>();
        arrow->SetActive(false);
    }
    void TearDown() override {
        // The listener and the message hook both capture this fixture, so they have to go before
        // it is destroyed.
        Tutorial::OnNotice.RemoveKey(this);
        TutorialHooks::queueMessage = {};
        TutorialHooks::helmetAllowed = true;
        XGlobal::AllowBonusTrack = false;
        RunTest::TearDown();
    }
    Tutorial* Zone(const std::string& name = "Zone") {
        return world.CreateObject(name)->AddComponent<Tutorial>();
    }
    // The object whose leaving makes a zone act.
    engine::GameObject& Body() { return runner->gameObject(); }
    // A finger's swipe over three frames, as the touch screen gives it.
    static void QueueSwipe(engine::Vector2 d) {
        // A start point with room for 200 units in each direction. The finger lifts where it moved
        // to, so the end adds no movement of its own.
        const engine::Vector2 c(270, 480);
        engine::Input::QueueTouch(0, engine::TouchPhase::Began, c);
        engine::Input::QueueTouch(0, engine::TouchPhase::Moved, c + d);
        engine::Input::QueueTouch(0, engine::TouchPhase::Ended, c + d);
    }
    // Screen y grows upwards, so Up is positive. The default branch stands for Right; the tests
    // pass only the four plain directions.
    static engine::Vector2 Delta(SwipeDir d) {
        switch (d) {
            case SwipeDir::Up:
                return {0, 200};
            case SwipeDir::Down:
                return {0, -200};
            case SwipeDir::Left:
                return {-200, 0};
            default:
                return {200, 0};
        }
    }

    std::vector<std::string> messages;
    std::vector<TutorialNotice> seen;
    uint64_t notices = 0;
    engine::GameObject* arrow = nullptr;
};

// ---------------------------------------------------------------- the zone step

struct ZoneCase {
    // Becomes the test's name suffix, so it must be unique and made of letters and digits. The
    // cases use designated initialisers, which C++ wants in declaration order, so moving a field
    // of this struct breaks the list below.
    const char* name;
    // the zone
    bool displayText = false;
    bool displayMesh = false;
    bool allowHelmet = false;
    bool needOutCtl = false;
    bool needPause = false;
    SwipeDir needSwipeDir = SwipeDir::None;
    bool endTutorial = false;
    // who leaves it
    const char* leaving = "Character";
    // what it did
    bool message = false;
    bool arrowShown = false;
    bool helmetAllowed = true;  // unchanged when the step does nothing
    bool controlsTaken = false;
    // A hold takes the controls too, which is why the held cases expect controlsTaken although
    // their needOutCtl is false.
    bool held = false;
    bool completed = false;
};

// Each case runs as a test of its own with a fresh SetUp, so no zone inherits the pause or the
// completion of the case before.
class ZoneStepTest : public TutorialZoneTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneStepTest, LeavingTheZoneDoesWhatItsSettingsSay) {
    const ZoneCase& c = GetParam();
    // A fatal failure inside ToRunning returns only from that helper; this wrapper stops the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(ToRunning());
    Tutorial* z = Zone();
    z->displayText = c.displayText;
    z->text = "Swipe up to jump!";
    z->displayMesh = c.displayMesh;
    z->allowHelmet = c.allowHelmet;
    z->needOutCtl = c.needOutCtl;
    z->needPause = c.needPause;
    z->needSwipeDir = c.needSwipeDir;
    z->endTutorial = c.endTutorial;
    engine::GameObject* other = world.CreateObject(c.leaving);
    // For "Character" the step gets the runner's real object, and the one created above merely
    // stands by. Any other name sends that created object, which the zone must ignore.
    z->ZoneStep(std::string(c.leaving) == "Character" ? Body() : *other);

    // Comparing whole vectors also catches a hint that is queued twice.
    EXPECT_EQ(messages, c.message ? std::vector<std::string>{"Swipe up to jump!"}
                                  : std::vector<std::string>{});
    EXPECT_EQ(arrow->activeSelf(), c.arrowShown);
    EXPECT_EQ(TutorialHooks::helmetAllowed, c.helmetAllowed);
    EXPECT_EQ(Game::Handoutctl, c.controlsTaken);
    // A hold shows in several places that must agree: the tutorial flag, the game's pause, a time
    // scale of zero and the swipe waited for. If one were set without the others, the run could
    // stand still with nothing to end it, or move on during the wait.
    EXPECT_EQ(Game::InTutorialPause, c.held);
    EXPECT_EQ(game->isPaused(), c.held);
    EXPECT_EQ(engine::Time::timeScale(), c.held ? 0.0f : 1.0f);
    EXPECT_EQ(Tutorial::WaitingFor(), c.held ? c.needSwipeDir : SwipeDir::None);
    // Completion reaches the preferences, the stored tutorial step, the player's profile, the
    // bonus track switch and the board guide. The cases without it check that a plain zone leaves
    // all five alone.
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("IsNewPlayerStatus", 0), c.completed ? 1 : 0);
    EXPECT_EQ(LocalDB::GetTutorialStep(), c.completed ? 2 : 0);
    EXPECT_EQ(PlayerInfo::Instance().tutorialCompleted(), c.completed);
    EXPECT_EQ(XGlobal::AllowBonusTrack, c.completed);
    EXPECT_EQ(PlayerInfo::Instance().shouldShowHoverboardPopup(), c.completed)
        << "the board guide is due after the tutorial";
    // Every zone the body leaves is reported; nothing for anyone else.
    const bool acted = std::string(c.leaving) == "Character";
    // Must be fatal, because front() on an empty vector is undefined.
    ASSERT_EQ(seen.empty(), !acted);
    if (acted) {
        EXPECT_EQ(seen.front().zone, "Zone");
    }
}

// Wherever the body leaves, the expected helmetAllowed equals the zone's allowHelmet: the step
// writes the permission both ways, and a zone that does not mention the board takes it away.
// OtherCollider keeps the default true because no step happens.
INSTANTIATE_TEST_SUITE_P(
    Zones, ZoneStepTest,
    ::testing::Values(
        ZoneCase{.name = "Empty", .helmetAllowed = false},
        ZoneCase{.name = "Text", .displayText = true, .message = true, .helmetAllowed = false},
        ZoneCase{.name = "Hand", .displayMesh = true, .arrowShown = true, .helmetAllowed = false},
        ZoneCase{.name = "BoardAllowed", .allowHelmet = true, .helmetAllowed = true},
        ZoneCase{.name = "ControlsTaken",
                 .needOutCtl = true,
                 .helmetAllowed = false,
                 .controlsTaken = true},
        ZoneCase{.name = "Hold",
                 .needPause = true,
                 .needSwipeDir = SwipeDir::Up,
                 .helmetAllowed = false,
                 .controlsTaken = true,
                 .held = true},
        ZoneCase{.name = "HoldWithHintAndHand",
                 .displayText = true,
                 .displayMesh = true,
                 .needPause = true,
                 .needSwipeDir = SwipeDir::Left,
                 .message = true,
                 .arrowShown = true,
                 .helmetAllowed = false,
                 .controlsTaken = true,
                 .held = true},
        // A hold waiting for a swipe the controls never make would never end: no hold.
        ZoneCase{.name = "HoldForAnUnmadeSwipe",
                 .needPause = true,
                 .needSwipeDir = SwipeDir::DoubleleftUp,
                 .helmetAllowed = false},
        ZoneCase{.name = "HoldForNone",
                 .needPause = true,
                 .needSwipeDir = SwipeDir::None,
                 .helmetAllowed = false},
        ZoneCase{.name = "Completion",
                 .allowHelmet = true,
                 .endTutorial = true,
                 .helmetAllowed = true,
                 .completed = true},
        // Only the runner's body counts.
        ZoneCase{.name = "OtherCollider",
                 .displayText = true,
                 .displayMesh = true,
                 .needOutCtl = true,
                 .needPause = true,
                 .needSwipeDir = SwipeDir::Up,
                 .endTutorial = true,
                 .leaving = "ColliderPlayerCharacter"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TutorialZoneTest, ADisabledZoneTakesNoStepAndEveryZoneSwitchesOffOnceTheTutorialIsDone) {
    ASSERT_NO_FATAL_FAILURE(ToRunning());
    Tutorial* a = Zone("A");
    Tutorial* end = Zone("End");
    end->endTutorial = true;
    // Shows that a zone stays enabled over a frame while the tutorial is unfinished, so the change
    // below is due to the completion.
    Frames(1);
    EXPECT_TRUE(a->enabled());
    end->ZoneStep(Body());
    // Zone A switches off although nothing ever left it: each zone takes this from the completed
    // state within a frame, not from its own step.
    Frames(1);
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(end->enabled());
}

TEST_F(TutorialZoneTest, ThePlayerWhoHasSeenTheBoardGuideIsNotAskedAgainAtTheEnd) {
    ASSERT_NO_FATAL_FAILURE(ToRunning());
    // Set before the completion, which would otherwise make the guide due, as the Completion case
    // expects.
    PlayerInfo::Instance().hasShownHoverboardPopup(true);
    Tutorial* end = Zone("End");
    end->endTutorial = true;
    end->ZoneStep(Body());
    EXPECT_TRUE(PlayerInfo::Instance().tutorialCompleted());
    EXPECT_FALSE(PlayerInfo::Instance().shouldShowHoverboardPopup());
}

TEST_F(TutorialZoneTest, OnAClearedTrackTheZonesTakeNoStep) {
    ASSERT_NO_FATAL_FAILURE(ToRunning());
    engine::Settings::Set("clearTrack", true);
    Tutorial* z = Zone();
    // With these two settings a zone normally holds the run, so the missing hold comes from the
    // cleared track alone.
    z->needPause = true;
    z->needSwipeDir = SwipeDir::Up;
    z->ZoneStep(Body());
    engine::Settings::Set("clearTrack", false);
    EXPECT_FALSE(Game::InTutorialPause);
    EXPECT_TRUE(seen.empty());
}

// ---------------------------------------------------------------- the swipe wait

struct HoldCase {
    const char* name;
    SwipeDir waitsFor;
    // Whether the controls return to the player once the hold ends. Game::Handoutctl is true while
    // they are taken, so the test expects its opposite.
    bool nextCanCtl;
};

class SwipeWaitTest : public TutorialZoneTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(SwipeWaitTest, OnlyTheShownSwipeEndsTheHoldAndTheRunResumesOneFrameLater) {
    const HoldCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(ToRunning());
    Tutorial* z = Zone();
    z->needPause = true;
    z->needSwipeDir = c.waitsFor;
    z->nextCanCtl = c.nextCanCtl;
    z->displayMesh = true;
    int jumps = 0, rolls = 0, lanes = 0;
    // The handlers capture the local counters by reference, hence the RemoveKey calls at the end
    // of the test.
    runner->events.OnJump.AddKeyed(this, [&] { ++jumps; });
    runner->events.OnRoll.AddKeyed(this, [&] { ++rolls; });
    runner->events.OnChangeTrack.AddKeyed(this, [&](OnChangeTrackDirection) { ++lanes; });
    z->ZoneStep(Body());
    // Read after the step, so this is the position at which the run is held.
    const float z0 = runner->RunnerTransform().position().z;

    // Every other swipe is recorded and changes nothing: no move, still held.
    for (SwipeDir wrong : {SwipeDir::Up, SwipeDir::Down, SwipeDir::Left, SwipeDir::Right}) {
        if (wrong == c.waitsFor) continue;
        QueueSwipe(Delta(wrong));
        // Three frames for the three touch phases and one more, in which an accepted swipe would
        // already have moved the runner.
        Frames(4);
        // A wrong swipe stays recorded and is not cleared; only the awaited one is taken out
        // again.
        EXPECT_EQ(Game::tutorialSwipeDir, wrong) << engine::EnumName(wrong);
        EXPECT_TRUE(Game::InTutorialPause);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(jumps + rolls + lanes, 0);
        EXPECT_TRUE(arrow->activeSelf());  // the hand goes on sweeping
        Frames(30);
        EXPECT_FLOAT_EQ(runner->RunnerTransform().position().z, z0);  // the run stands still
    }
    // The shown swipe: recognised in the late step of the frame its finger moves...
    QueueSwipe(Delta(c.waitsFor));
    int frames = 0;
    // The loop stops in the very frame the swipe is recorded, so the checks after it are exact to
    // the frame. It cannot end early on an old value, because the last recorded swipe was a wrong
    // one. The limit of 5 keeps an unrecognised swipe from looping forever.
    while (Game::tutorialSwipeDir != c.waitsFor && frames < 5) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(Game::tutorialSwipeDir, c.waitsFor);
    EXPECT_EQ(jumps + rolls + lanes, 0);
    // ...the wait hands it to the running state in the next frame: the runner moves, still held...
    Frames(1);
    // The counters started at zero and no wrong swipe raised them, so 1 means the move was made
    // exactly once.
    EXPECT_EQ(jumps, c.waitsFor == SwipeDir::Up ? 1 : 0);
    EXPECT_EQ(rolls, c.waitsFor == SwipeDir::Down ? 1 : 0);
    EXPECT_EQ(lanes, c.waitsFor == SwipeDir::Left || c.waitsFor == SwipeDir::Right ? 1 : 0);
    // The wait clears the swipe as it hands it on, so the same swipe cannot trigger a second move.
    EXPECT_EQ(Game::tutorialSwipeDir, SwipeDir::None);
    // The hand goes as soon as the swipe is accepted, one frame before time runs again.
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(Game::InTutorialPause);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // ...and the run resumes one frame later, at full speed.
    Frames(1);
    EXPECT_FALSE(Game::InTutorialPause);
    EXPECT_FALSE(game->isPaused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Tutorial::WaitingFor(), SwipeDir::None);
    EXPECT_EQ(Game::Handoutctl, !c.nextCanCtl);
    // Fatal because the entries are indexed next. They come in a fixed order: the zone's own
    // report, the wait, then the resume with the swipe that ended it.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[1].kind, TutorialNotice::Kind::Wait);
    EXPECT_EQ(seen[2].kind, TutorialNotice::Kind::Resumed);
    EXPECT_EQ(seen[2].swipe, c.waitsFor);
    Frames(5);
    EXPECT_GT(runner->RunnerTransform().position().z, z0);
    runner->events.OnJump.RemoveKey(this);
    runner->events.OnRoll.RemoveKey(this);
    runner->events.OnChangeTrack.RemoveKey(this);
}

// Up runs with both values of nextCanCtl, since returning the controls does not depend on the
// direction. The other directions need one case each to show that they lead to the right move.
INSTANTIATE_TEST_SUITE_P(Holds, SwipeWaitTest,
                         ::testing::Values(HoldCase{"UpGivesTheControlsBack", SwipeDir::Up, true},
                                           HoldCase{"UpKeepsThemTaken", SwipeDir::Up, false},
                                           HoldCase{"Down", SwipeDir::Down, true},
                                           HoldCase{"Left", SwipeDir::Left, false},
                                           HoldCase{"Right", SwipeDir::Right, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TutorialZoneTest, NeitherThePauseButtonNorAResumeEndsTheHold) {
    ASSERT_NO_FATAL_FAILURE(ToRunning());
    Tutorial* z = Zone();
    z->needPause = true;
    z->needSwipeDir = SwipeDir::Up;
    z->ZoneStep(Body());
    game->TriggerPause(false);  // the pause popup's resume
    game->Pause(false);         // the application coming back
    // Frames go on being counted at a time scale of zero, so this gives the hold two seconds'
    // worth of chances to end by itself.
    Frames(120);
    EXPECT_TRUE(Game::InTutorialPause);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Tutorial::WaitingFor(), SwipeDir::Up);
}

// ---------------------------------------------------------------- the hand's sweep

TEST_F(TutorialZoneTest, TheSweepCrossesTenUnitsAlongTheHandsUpAxisThroughTwentyInFront) {
    // The position is (0, 0, 20) plus the up axis times 10t - 5. At t = 0 that is -5 along the
    // axis, at 0.5 it is 0 and at 1 it is +5, so with up = (-1, 0, 0) the sweep ends at x = -5.
    const engine::Vector3 up(0, 1, 0);
    EXPECT_EQ(Tutorial::SweepPosition(0, up), engine::Vector3(0, -5, 20));
    EXPECT_EQ(Tutorial::SweepPosition(0.5f, up), engine::Vector3(0, 0, 20));
    EXPECT_EQ(Tutorial::SweepPosition(1, up), engine::Vector3(0, 5, 20));
    const engine::Vector3 left(-1, 0, 0);
    EXPECT_EQ(Tutorial::SweepPosition(1, left), engine::Vector3(-5, 0, 20));
    EXPECT_FLOAT_EQ(Tutorial::SweepOffset(1).y, -0.035f);
    EXPECT_FLOAT_EQ(Tutorial::SweepOffset(0).y, 0);
}

TEST_F(TutorialZoneTest, AOneSecondSweepInARunEndsAtItsFarEndAndIsHiddenThen) {
    ASSERT_NO_FATAL_FAILURE(ToRunning());
    Tutorial* z = Zone();
    z->displayMesh = true;
    // Turning (0, 1, 0) by 90 degrees about z gives (-1, 0, 0).
    z->meshDir = 90;  // the hand points left
    z->ZoneStep(Body());
    ASSERT_TRUE(arrow->activeSelf());
    const engine::Vector3 u = arrow->transform().up();
    EXPECT_NEAR(u.x, -1, 1e-4f);
    const engine::Vector3 start = arrow->transform().localPosition();
    EXPECT_NEAR(start.x, 5, 1e-3f);  // c - 5u
    EXPECT_NEAR(start.z, 20, 1e-3f);
    engine::Vector3 last = start;
    // The position is read before each frame while the hand is visible, so last ends up as the
    // final place it was shown. The sweep must therefore reach its far end in a visible frame and
    // hide only in the one after. The limit of 120 frames is twice the sweep's length.
    for (int i = 0; i < 120 && arrow->activeSelf(); ++i) {
        last = arrow->transform().localPosition();
        Frames(1);
    }
    EXPECT_FALSE(arrow->activeSelf());  // one sweep, then hidden
    EXPECT_NEAR(last.x, -5, 1e-3f);     // c + 5u
    EXPECT_FALSE(z->ArrowRunning());
    auto* r = arrow->GetComponent<engine::MeshRenderer>();
    EXPECT_FLOAT_EQ(r->material().mainTextureOffset.y, -0.035f);
}

TEST_F(TutorialZoneTest, OutsideARunTheSweepParksTheHandOutOfSight) {
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    Tutorial* z = Zone();
    z->displayMesh = true;
    z->ZoneStep(Body());
    // No frame has run since the step, so the hand is parked at once and does not flash up at the
    // sweep's start.
    EXPECT_EQ(arrow->transform().localPosition(), Tutorial::ParkedPosition());
}

TEST_F(TutorialZoneTest, AHandShownAgainRestartsTheSweepInsteadOfAddingOne) {
    ASSERT_NO_FATAL_FAILURE(ToRunning());
    Tutorial* z = Zone();
    z->displayMesh = true;
    z->ZoneStep(Body());
    // Half of the one-second sweep, so the hand is midway when it is shown again.
    Frames(30);
    z->ZoneStep(Body());
    EXPECT_NEAR(arrow->transform().localPosition().y, -5, 1e-3f);  // from the start again
    // Had the first sweep gone on, the hand would be hidden half a second later.
    Frames(40);
    // By now 70 frames have passed since the first step, beyond the first sweep's 60, but only 40
    // since the second.
    EXPECT_TRUE(arrow->activeSelf());
}

}  // namespace
}  // namespace runtest
