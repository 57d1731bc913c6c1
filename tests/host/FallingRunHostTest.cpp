// The falling run in the assembled game: a run laid from the relic city's shaft enters the
// falling run at the shaft's entry volume, drops the standing runner down the shaft, hands the
// controls back after the landing clip, and leaves through the exit volume for Running; a
// revive on the approach still falls; the spline falling state hands straight back to Running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/Character.h"
#include "powerups/sections/FallingRun.h"
#include "run/CharacterCamera.h"
#include "run/Game.h"
#include "run/track/TrackPieceController.h"

namespace {

class FallingRunHostTest : public hosttest::BootedGameTest {
protected:
    FallingRunHostTest() : BootedGameTest("falling-run-") {
        overrides = {"clearTrack=true", "trackPieceOrder=Track/Pieces/FallingShaft"};
    }
    void SetUp() override {
        BootedGameTest::SetUp();
        FallingRun::OnFallStarted.AddKeyed(this, [this] { ++drops; });
        FallingRun::OnFallEnded.AddKeyed(this, [this](float d) { depths.push_back(d); });
        FallingRun::OnFallingRunLeft.AddKeyed(this, [this] { ++left; });
    }
    void TearDown() override {
        FallingRun::OnFallStarted.RemoveKey(this);
        FallingRun::OnFallEnded.RemoveKey(this);
        FallingRun::OnFallingRunLeft.RemoveKey(this);
        if (Character* c = Character::Instance()) c->events.OnFallingEnd.RemoveKey(this);
        BootedGameTest::TearDown();
    }
    void StartRun() {
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
        if (Character* c = Character::Instance())
            c->events.OnFallingEnd.AddKeyed(this, [this] { ++landingSignals; });
    }
    static bool InState(std::string_view name) {
        CharacterState* s = Game::Instance()->CurrentState();
        return s != nullptr && s->StateName() == name;
    }
    static FallingRun& Run() { return *FallingRun::Instace(); }
    static float Z() { return Character::Instance()->transform().position().z; }
    int drops = 0, left = 0, landingSignals = 0;
    std::vector<float> depths;
};

TEST_F(FallingRunHostTest, TheShaftDropsTheRunnerLandsItAndTheExitHandsTheRunToRunning) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_TRUE(FramesUntil(5, [] { return InState("FallingRun"); }));
    ASSERT_NE(FallingRun::Instace(), nullptr);
    EXPECT_TRUE(Run().isActive);
    EXPECT_FALSE(Run().canController);
    ASSERT_TRUE(TrackServices::fallingRunActive);
    EXPECT_TRUE(TrackServices::fallingRunActive());
    // The approach: no control, the stumble node, then the drop at the drop node.
    Frames(2);
    EXPECT_FLOAT_EQ(Game::Instance()->currentSpeed, Run().charFallingSpeed);
    EXPECT_TRUE(Run().isInStumble);
    ASSERT_TRUE(FramesUntil(5, [this] { return drops == 1; }));
    FallingManager* shaft = Run().fallingManager.Get();
    ASSERT_NE(shaft, nullptr);
    EXPECT_TRUE(shaft->falling());
    EXPECT_TRUE(Game::Instance()->isInFalling);
    // The runner stands still while the upper city rises past it.
    const float zAtDrop = Z();
    ASSERT_NE(shaft->fallTransform.Get(), nullptr);
    const float h0 = shaft->fallTransform.Get()->localPosition().y;
    Frames(30);
    EXPECT_NEAR(Z(), zAtDrop, 0.01f);
    EXPECT_GT(shaft->fallTransform.Get()->localPosition().y, h0);
    EXPECT_EQ(landingSignals, 0);  // below the roll height yet
    ASSERT_TRUE(FramesUntil(5, [this] { return !depths.empty(); }));
    EXPECT_FLOAT_EQ(depths.front(), FallingManager::kFallHeight);
    EXPECT_FALSE(Game::Instance()->isInFalling);
    // From the roll height to the end of the fall every step signalled the landing.
    EXPECT_GT(landingSignals, 10);
    // The lower city shows and the trap door is gone; the controls come back after the clip.
    ASSERT_NE(shaft->hidetrap.Get(), nullptr);
    EXPECT_FALSE(shaft->hidetrap.Get()->activeSelf());
    ASSERT_TRUE(FramesUntil(3, [] { return Run().canController; }));
    Frames(2);
    EXPECT_FLOAT_EQ(Game::Instance()->currentSpeed, Game::Instance()->currentLevelSpeed);
    // A landing below (from a jump) settles the camera in the falling run's landing view.
    Character* c = Character::Instance();
    CharacterCamera* cam = CharacterCamera::Current();
    ASSERT_NE(cam, nullptr);
    cam->SetCameraTransition(CameraFollowMode::Normal, 1);
    c->NotifyOnLanding();
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::FallingEnd);
    // Down swipes do nothing in the section; a right swipe changes lanes.
    Run().HandleSwipe(SwipeDir::Down, false);
    Frames(1);
    EXPECT_FALSE(c->IsRolling());
    Run().HandleSwipe(SwipeDir::Right, false);
    EXPECT_EQ(c->TrackIndexTarget(), 2);
    // On through the stair tunnels to the exit volume: Running, then the way to the main city.
    ASSERT_TRUE(FramesUntil(20, [this] { return left == 1; }));
    EXPECT_FALSE(Run().isActive);
    EXPECT_FALSE(TrackServices::fallingRunActive());
    EXPECT_FALSE(shaft->falling());
    ASSERT_TRUE(FramesUntil(5, [] { return InState("Running"); }));
    EXPECT_EQ(drops, 1);
}

TEST_F(FallingRunHostTest, ARunnerOnAnOuterLaneIsSteeredOneLaneTowardsTheMiddle) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    Character* c = Character::Instance();
    ASSERT_NE(c, nullptr);
    c->ChangeTrack(-1, 0.05f, true, false);
    EXPECT_EQ(c->TrackIndexTarget(), 0);
    ASSERT_TRUE(FramesUntil(5, [] { return InState("FallingRun"); }));
    Frames(2);
    EXPECT_EQ(c->TrackIndexTarget(), 1);
}

TEST_F(FallingRunHostTest, ARevivedRunnerThatDiedBeforeTheDropStillFallsDownTheShaft) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_TRUE(FramesUntil(5, [] { return InState("FallingRun"); }));
    Frames(10);
    ASSERT_EQ(drops, 0);
    const int reached = Run().nodeIndex;
    ASSERT_NO_FATAL_FAILURE(PlayLines("hit fatal Train\non state Die revive\n", 20));
    ASSERT_TRUE(FramesUntil(5, [] { return InState("FallingRun"); }));
    EXPECT_TRUE(Run().isActive);
    EXPECT_GE(Run().nodeIndex, reached);
    // The nodes not yet passed still act: the drop comes, and the landing hands back control.
    ASSERT_TRUE(FramesUntil(8, [this] { return drops == 1; }));
    ASSERT_TRUE(FramesUntil(8, [this] { return Run().canController && !depths.empty(); }));
    EXPECT_EQ(depths.size(), 1u);
    // A second death below: the revive comes back below, and nothing drops a second time.
    ASSERT_NO_FATAL_FAILURE(PlayLines("hit fatal Train\non state Die revive\n", 20));
    ASSERT_TRUE(FramesUntil(5, [] { return InState("FallingRun"); }));
    EXPECT_TRUE(Run().canController);
    Frames(60);
    EXPECT_EQ(drops, 1);
}

TEST_F(FallingRunHostTest, TheSplineFallingStateAnnouncesItsFallAndHandsBackToRunning) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    FallingRunState* state = FallingRunState::Instance();
    ASSERT_NE(state, nullptr);
    std::vector<std::string> heard;
    state->OnStartFalling.AddKeyed(this, [&] { heard.push_back("start"); });
    state->OnStopFalling.AddKeyed(this, [&] { heard.push_back("stop"); });
    state->nodeidx = 5;
    Game::Instance()->ChangeState(state);
    Frames(1);  // the state's first step
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "stop"}));
    EXPECT_TRUE(InState("Running"));
    EXPECT_EQ(state->nodeidx, 1);
    EXPECT_FALSE(state->Spline);
    state->OnStartFalling.RemoveKey(this);
    state->OnStopFalling.RemoveKey(this);
}

}  // namespace
