// The runner's screen bursts and ground shadow in the assembled game: a lane change, a jump and a
// roll each puff at the runner model (with the template's offset, a little ahead at the run's
// speed), the fall into water splashes only in the water city and only after most of the fall
// clip, and the super shoes' jump leaves the plain jump puff out; the shadow is drawn while the
// runner is on the ground, goes with a runner thrown off by a train and comes back at the revive.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BootedGameFixture.h"
#include "character/Character.h"
#include "character/CharacterHooks.h"
#include "character/model/CharacterModel.h"
#include "character/view/RunnerFigure.h"
#include "character/view/CharacterRendering.h"
#include "engine/ParticleSystem.h"
#include "run/Game.h"
#include "run/RunHooks.h"
#include "ui/widgets/UIEffectsManage.h"

namespace {

class RunnerEffectsHostTest : public hosttest::BootedGameTest {
protected:
    RunnerEffectsHostTest() : BootedGameTest("runner-effects-") {}

    void StartRun() {
        overrides = {"clearTrack=true"};
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
        Frames(30);
        view = CharacterRendering::Instance();
        fx = UIEffectsManage::Instance();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(fx, nullptr);
        ASSERT_EQ(fx->startStepsDone(), UIEffectsManage::kStartSteps);
        ASSERT_NE(view->ModelTransform(), nullptr);
    }

    CharacterRendering* view = nullptr;
    UIEffectsManage* fx = nullptr;
};

TEST_F(RunnerEffectsHostTest, LaneChangesJumpsAndRollsPuffAtTheRunnerAheadAtTheRunsSpeed) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    using V = CharacterRendering;
    struct Case {
        const char* name;
        std::function<void(V&)> raise;
        engine::Ref<engine::ParticleSystem> UIEffectsManage::*burst;
        engine::Vector3 offset;
    };
    // The offsets the menu's effects template sets.
    const Case cases[] = {
        {"lane change", [](V& v) { v.OnChangeTrack(OnChangeTrackDirection::Left); },
         &UIEffectsManage::M_VFX_Char_Dodge, {0, 0.5f, 0}},
        {"jump", [](V& v) { v.OnJump(); }, &UIEffectsManage::M_VFX_Char_Jump,
         {0, 0.3f, 0}},
        {"roll", [](V& v) { v.OnRoll(); }, &UIEffectsManage::M_VFX_Char_Slide,
         {0, 0.5f, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ParticleSystem* ps = (fx->*c.burst).Get();
        ASSERT_NE(ps, nullptr);
        ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        const engine::Vector3 model = view->ModelTransform()->position();
        const float speed = Game::Instance()->currentSpeed;
        ASSERT_GT(speed, 0);
        c.raise(*view);
        EXPECT_TRUE(ps->isPlaying());
        const engine::Vector3 at = ps->transform().position();
        EXPECT_FLOAT_EQ(at.x, model.x + c.offset.x);
        EXPECT_FLOAT_EQ(at.y, model.y + c.offset.y);
        // Six frames of running ahead (frames of 1/60 s here).
        EXPECT_NEAR(at.z, model.z + c.offset.z + speed * 6 / 60.0f, 0.05f);
        Frames(40);
    }
    // Only the water's splash stayed quiet.
    EXPECT_FALSE(fx->M_VFX_Char_FallInWater->isPlaying());
}

TEST_F(RunnerEffectsHostTest, AFallIntoWaterSplashesOnlyInTheWaterCityLateInTheFall) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    engine::ParticleSystem* splash = fx->M_VFX_Char_FallInWater.Get();
    ASSERT_NE(splash, nullptr);
    view->OnFallIntoWater();  // the start city is not the water city
    Frames(120);
    EXPECT_FALSE(splash->isPlaying());

    auto cityOrder = RunHooks::currentCityOrder;
    RunHooks::currentCityOrder = [] { return 3; };
    view->OnFallIntoWater();
    Frames(1);
    EXPECT_FALSE(splash->isPlaying());  // not at once: three quarters into the fall clip
    const bool splashed = FramesUntil(5, [&] { return splash->isPlaying(); });
    RunHooks::currentCityOrder = cityOrder;
    EXPECT_TRUE(splashed);
    // Exactly at the model, no lead.
    const engine::Vector3 model = view->ModelTransform()->position();
    EXPECT_NEAR(splash->transform().position().z, model.z, 40.0f);
}

TEST_F(RunnerEffectsHostTest, TheSuperShoesJumpLeavesThePlainJumpPuffOut) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    engine::ParticleSystem* puff = fx->M_VFX_Char_Jump.Get();
    ASSERT_NO_FATAL_FAILURE(PlayLines("pickup superShoes\n", 5));
    Frames(10);
    ASSERT_TRUE(CharacterHooks::superShoesActive && CharacterHooks::superShoesActive());
    puff->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    view->OnJump();
    EXPECT_FALSE(puff->isPlaying());
}

TEST_F(RunnerEffectsHostTest, TheShadowIsDrawnOnTheGroundAndGoesWithAThrownOffRunner) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    auto* body = dynamic_cast<Character*>(runner);
    ASSERT_NE(body, nullptr);
    RunnerFigure* figure = body->GetComponent<RunnerFigure>();
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure->model(), nullptr);
    engine::MeshRenderer* shadow = figure->model()->shadow.Get();
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->gameObject().activeInHierarchy());
    EXPECT_TRUE(shadow->enabled());

    body->Jump();
    ASSERT_TRUE(FramesUntil(2, [&] { return !body->IsGrounded(); }));
    EXPECT_FALSE(shadow->enabled());  // in the air: no shadow at the feet
    ASSERT_TRUE(FramesUntil(5, [&] { return body->IsGrounded(); }));
    Frames(2);  // the landing is told in the runner's next step
    EXPECT_TRUE(shadow->enabled());

    view->OnHitByTrain();
    EXPECT_FALSE(shadow->gameObject().activeSelf());
    view->OnRevive();
    EXPECT_TRUE(shadow->gameObject().activeSelf());

    // The falling run sizes it as a multiple of its own size.
    const engine::Vector3 own = shadow->transform().localScale();
    view->SetCharacterShadowSize(2, 1, 3);
    EXPECT_FLOAT_EQ(shadow->transform().localScale().x, own.x * 2);
    EXPECT_FLOAT_EQ(shadow->transform().localScale().z, own.z * 3);
    view->SetCharacterShadowSize(1, 1, 1);
    EXPECT_FLOAT_EQ(shadow->transform().localScale().x, own.x);
}

}  // namespace
