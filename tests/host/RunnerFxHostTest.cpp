// The run's moving visuals in the assembled game: the jet pack that bursts off the runner when a
// flight ends, the camera's speed lines that come and go with the board's speed, the arm that
// holds the coin magnet up, and the run clip's speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/model/CharacterCustomization.h"
#include "character/model/CharacterModel.h"
#include "character/view/CharacterRenderingEffects.h"
#include "character/view/RunnerAnimation.h"
#include "character/view/RunnerAttachments.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/UiSystem.h"
#include "powerups/attachments/Board.h"
#include "powerups/attachments/TimedPowerups.h"
#include "powerups/sections/Flypack.h"
#include "powerups/sections/SpeedStripes.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/GameStats.h"
#include "run/Game.h"

namespace {

class RunnerFxHostTest : public hosttest::BootedGameTest {
protected:
    RunnerFxHostTest() : BootedGameTest("runner-fx-") {}

    void BootAndRun(std::vector<std::string> settings = {}) {
        overrides = {"clearTrack=true"};  // nothing on the track ends the run by itself
        overrides.insert(overrides.end(), settings.begin(), settings.end());
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        LocalDB::UpdateTutorialStep(30);
        view = RunnerAttachments::Instance();
        ASSERT_NE(view, nullptr);
        model = view->model();
        ASSERT_NE(model, nullptr);
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    }
    static bool InState(std::string_view name) {
        CharacterState* s = Game::Instance()->CurrentState();
        return s != nullptr && s->StateName() == name;
    }

    RunnerAttachments* view = nullptr;
    CharacterModel* model = nullptr;
};

TEST_F(RunnerFxHostTest, TheJetPackBurstsOffTheRunnerWhenAFlightEnds) {
    ASSERT_NO_FATAL_FAILURE(BootAndRun());
    engine::GameObject* pack = model->boomFlypack.Get();
    ASSERT_NE(pack, nullptr);
    // Every figure's set has it as its bursting jet pack; it waits hidden.
    auto* custom = model->GetComponent<CharacterCustomization>();
    ASSERT_NE(custom, nullptr);
    for (CharacterType t : {CharacterType::Tabbo, CharacterType::Wuffel, CharacterType::Kittri})
        EXPECT_EQ(custom->GetBoomJetpackByCharacterType(t), pack);
    EXPECT_FALSE(pack->activeSelf());
    CharacterRenderingEffects* fx = view->effects();
    ASSERT_NE(fx, nullptr);
    engine::ParticleSystem* boom = fx->flyBoom.Get();
    ASSERT_NE(boom, nullptr);
    EXPECT_FALSE(boom->gameObject().activeSelf());

    PlayLines("after 0.2 pickup flypack\n", 30);
    ASSERT_TRUE(FramesUntil(2, [] { return InState("Flypack"); }));
    Frames(5);
    EXPECT_FALSE(pack->activeSelf()) << "no burst while flying";
    engine::GameObject* worn = view->Objects(RunnerAttachmentKind::Jetpack).front().Get();
    engine::Vector3 wornAt;
    ASSERT_TRUE(FramesUntil(20, [&] {
        if (worn->activeInHierarchy()) wornAt = worn->transform().position();
        return !InState("Flypack");
    }));
    // The flight is over: the pack the runner wore is off, its copy flies from where it was.
    EXPECT_FALSE(view->Shown(RunnerAttachmentKind::Jetpack));
    ASSERT_TRUE(pack->activeSelf());
    ASSERT_TRUE(model->BoomFlying());
    const engine::Vector3 start = pack->transform().position();
    EXPECT_NEAR(start.x, wornAt.x, 1.0f);
    EXPECT_NEAR(start.y, wornAt.y, 8.0f);
    EXPECT_GT(start.y, 1.0f);

    const Flypack* flight = Flypack::Instance();
    ASSERT_NE(flight, nullptr);
    const float speed = Game::Instance()->currentLevelSpeed;
    engine::Vector3 last = start;
    int flying = 0;
    while (pack->activeSelf() && flying < 200) {
        last = pack->transform().position();
        Frames(1);
        ++flying;
    }
    ASSERT_FALSE(pack->activeSelf()) << "the burst never ended";
    // It fell for `boomFlyTime` (at 60 frames a second), down to the ground, and drifted forward
    // by the level speed times `boomFlyZ_Ratio`.
    EXPECT_NEAR(flying / 60.0f, flight->boomFlyTime, 0.1f);
    EXPECT_NEAR(last.y, 0.0f, 0.15f * start.y);
    EXPECT_NEAR(last.z - start.z, speed * flight->boomFlyZ_Ratio, 0.1f * speed);
    EXPECT_FLOAT_EQ(last.x, start.x);
    // And there it explodes.
    EXPECT_TRUE(boom->gameObject().activeSelf());
    EXPECT_TRUE(boom->isPlaying());
    EXPECT_NEAR(boom->transform().position().z, pack->transform().position().z, 0.01f);
    EXPECT_NEAR(boom->transform().position().y, pack->transform().position().y, 0.01f);
    Frames(30);
    EXPECT_FALSE(model->BoomFlying());
}

TEST_F(RunnerFxHostTest, TheSpeedLinesComeWithTheBoardAndGoWithItsEnd) {
    ASSERT_NO_FATAL_FAILURE(BootAndRun({"debugBoards=3"}));
    SpeedStripes* stripes = SpeedStripes::Instance();
    ASSERT_NE(stripes, nullptr);
    ASSERT_GE(stripes->renderes.size(), 8u);
    for (const auto& r : stripes->renderes) ASSERT_NE(r.Get(), nullptr);
    // Black and off before anything speeds the runner up.
    EXPECT_FALSE(stripes->RenderersOn());
    EXPECT_EQ(stripes->Shown(), 0.0f);
    const engine::Color full = stripes->originalColor;
    EXPECT_GT(full.a, 0.0f);

    Frames(30);  // the board button slides in
    ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Screens/IngameUI/Panel/Board/Slide"));
    Frames(2);
    ASSERT_TRUE(Helmet::Instance().IsActive);
    EXPECT_TRUE(stripes->RenderersOn());
    EXPECT_TRUE(stripes->Fading());
    EXPECT_GT(stripes->Shown(), 0.0f);
    EXPECT_LT(stripes->Shown(), 1.0f);
    Frames(30);  // the half-second fade is over
    EXPECT_FALSE(stripes->Fading());
    EXPECT_EQ(stripes->Shown(), 1.0f);
    engine::MeshRenderer* first = stripes->renderes.front().Get();
    EXPECT_EQ(first->material().GetColor("_MainColor"), full);
    EXPECT_EQ(first->material().color, full);

    // The board runs out: the lines fade out, visible until the fade ends, then off.
    ActiveProp* timer = GameStats::Instance().FindPowerup(Helmet::Instance().PowerupId());
    ASSERT_NE(timer, nullptr);
    timer->timeLeft = 0;
    ASSERT_TRUE(FramesUntil(1, [] { return !Helmet::Instance().IsActive; }));
    Frames(10);
    EXPECT_TRUE(stripes->RenderersOn());
    EXPECT_GT(stripes->Shown(), 0.0f);
    EXPECT_LT(stripes->Shown(), 1.0f);
    Frames(25);
    EXPECT_FALSE(stripes->RenderersOn());
    EXPECT_EQ(stripes->Shown(), 0.0f);
    EXPECT_EQ(first->material().GetColor("_MainColor"), (engine::Color{0, 0, 0, 0}));

    // A jet pack hides lines that show.
    stripes->Activate(0);
    EXPECT_EQ(stripes->Shown(), 1.0f);
    PlayLines("after 0.2 pickup flypack\n", 30);
    ASSERT_TRUE(FramesUntil(2, [] { return InState("Flypack"); }));
    Frames(35);
    EXPECT_FALSE(stripes->RenderersOn());
    EXPECT_EQ(stripes->Shown(), 0.0f);

    // The way back to the menu takes them off at once.
    stripes->Activate(0);
    Game::Instance()->OnStageMenuSequence.Invoke();
    EXPECT_FALSE(stripes->RenderersOn());
    EXPECT_EQ(stripes->Shown(), 0.0f);
}

TEST_F(RunnerFxHostTest, TheArmHoldsTheMagnetUpWhileItRuns) {
    ASSERT_NO_FATAL_FAILURE(BootAndRun());
    engine::Animation* anim = model->GetAnimation();
    ASSERT_NE(anim, nullptr);
    Frames(2);
    engine::AnimationState* hold = anim->GetState("hold_magnet");
    ASSERT_NE(hold, nullptr);
    // Set up on the runner's figure, stopped: the arm below the shoulder, layer 3, weight 0.9.
    EXPECT_EQ(hold, CoinMagnet::Instance().HoldMagnetState());
    EXPECT_FALSE(hold->enabled);
    EXPECT_EQ(hold->layer, 3);
    EXPECT_FLOAT_EQ(hold->weight, 0.9f);
    ASSERT_NE(model->shoulderTransform.Get(), nullptr);
    EXPECT_EQ(hold->mixingPath(), "Body/ArmR");
    engine::Transform* rightPaw = model->rightHand.Get();
    engine::Transform* leftPaw = model->sharkLine_L.Get();
    ASSERT_NE(rightPaw, nullptr);
    ASSERT_NE(leftPaw, nullptr);
    // Running, both paws swing about the same height.
    float highest = -1e9f;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        highest = std::max(highest, rightPaw->position().y - leftPaw->position().y);
    }

    PlayLines("after 0.2 pickup coinMagnet\n", 30);
    ASSERT_TRUE(FramesUntil(1, [] { return CoinMagnet::Instance().IsActive; }));
    Frames(2);
    EXPECT_TRUE(hold->enabled);
    EXPECT_FLOAT_EQ(hold->weight, 0.9f);
    EXPECT_TRUE(anim->IsPlaying("hold_magnet"));
    // The run goes on under it, and the right paw stays raised well above the left one.
    EXPECT_GE(anim->GetClipCount(), 2u);
    float lowest = 1e9f;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        lowest = std::min(lowest, rightPaw->position().y - leftPaw->position().y);
    }
    // Raised, the right paw is always higher than it ever got running.
    EXPECT_GT(lowest, highest + 1.0f) << "running at most " << highest;

    // The magnet runs out: the arm layer stops.
    ActiveProp* timer = GameStats::Instance().FindPowerup(CoinMagnet::Instance().PowerupId());
    ASSERT_NE(timer, nullptr);
    timer->timeLeft = 0;
    ASSERT_TRUE(FramesUntil(1, [] { return !CoinMagnet::Instance().IsActive; }));
    Frames(1);
    EXPECT_FALSE(hold->enabled);
}

TEST_F(RunnerFxHostTest, TheRunClipIsPacedByTheRunsSpeedOnce) {
    struct Row {
        float normalized;
        float speed;
    };
    for (const Row& r : {Row{1, 1}, Row{1.5f, 1.25f}, Row{2, 1.5f}, Row{0.8f, 0.9f}})
        EXPECT_FLOAT_EQ(RunnerAnimation::SpeedFor(r.normalized, 0.5f), r.speed) << r.normalized;
    EXPECT_FLOAT_EQ(RunnerAnimation::SpeedFor(std::nanf(""), 0.5f), 1);

    ASSERT_NO_FATAL_FAILURE(BootAndRun());
    engine::Animation* anim = model->GetAnimation();
    ASSERT_NE(anim, nullptr);
    engine::AnimationState* run = anim->GetState("Run1");
    ASSERT_NE(run, nullptr);
    ASSERT_NE(anim->GetComponent<RunnerAnimation>(), nullptr);
    ASSERT_TRUE(FramesUntil(5, [] { return RunnerAnimation::addedListeners; }));
    const float expected = RunnerAnimation::SpeedFor(Game::Instance()->NormalizedGameSpeed(), 0.5f);
    EXPECT_NEAR(run->speed, expected, 0.05f);
    // Set once: however fast the run gets later, the clip keeps that pace.
    const float before = Game::Instance()->NormalizedGameSpeed();
    Game::Instance()->ChangeCurrentSpeed(120);  // two minutes further up the speed ramp
    Frames(90);
    ASSERT_GT(Game::Instance()->NormalizedGameSpeed(), before + 0.1f);
    EXPECT_NEAR(run->speed, expected, 0.05f);
}

}  // namespace
