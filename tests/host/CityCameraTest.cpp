// The follow camera in the game's own scenes: the city scene's main camera carries it with its
// configs read from the scene, it holds the menu pose on the menu stage, follows the runner
// through a run and comes back to the menu pose after it; a fatal hit shakes it, and the
// camera-fade flash tints its image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "HeadlessHostFixture.h"
#include "character/Die.h"
#include "character/Runner.h"
#include "character/Running.h"
#include "core/LoadScene.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "host/GameHost.h"
#include "native/NativeLayer.h"
#include "native/ScriptedNativeLayer.h"
#include "powerups/PowerupHooks.h"
#include "run/CameraEffects.h"
#include "run/CharacterCamera.h"
#include "run/Game.h"

namespace {

class CityCameraTest : public hosttest::HeadlessHostTest {
protected:
    CityCameraTest() : HeadlessHostTest("city-camera-") {}
    void SetUp() override {
        HeadlessHostTest::SetUp();
        native::SetNativeLayer(layer);
    }
    void TearDown() override {
        native::ResetNativeLayer();
        HeadlessHostTest::TearDown();
    }
    // Starts the game and steps it until the run controller stands on the menu stage (or 20 s).
    static void StartToTheMenuStage(host::GameHost& game) {
        LoadScene::finished = false;
        std::string error;
        ASSERT_TRUE(game.Start(error)) << error;
        for (int i = 0; i < 20 * 60 && !(LoadScene::finished && Game::Instance() != nullptr &&
                                         Game::Instance()->IsInTopMenu.Value());
             ++i)
            game.Frame();
    }
    // Starts a run from the menu and steps the game until the runner is running (or 10 s).
    static void StartARun(host::GameHost& game) {
        Game::Instance()->StartGame();
        for (int i = 0; i < 10 * 60 && Game::Instance()->CurrentState() != Running::Instance();
             ++i)
            game.Frame();
        ASSERT_EQ(Game::Instance()->CurrentState(), Running::Instance());
    }
    void Frames(host::GameHost& game, int n) {
        for (int i = 0; i < n; ++i)
            game.Frame();
    }

    std::shared_ptr<native::ScriptedNativeLayer> layer =
        std::make_shared<native::ScriptedNativeLayer>();
    engine::LogCapture log;
};

TEST_F(CityCameraTest, TheCityCameraFollowsTheRunnerThroughARun) {
    host::HostOptions o = Options();
    // The first run's tutorial piece laid plain: no zone holds the run, the crash ends it.
    o.overrides = {"clearTrack=true"};
    o.wallClock = host::ParseIsoDateTime("2026-03-14T10:00:00+08:00");
    host::GameHost game(o);
    ASSERT_NO_FATAL_FAILURE(StartToTheMenuStage(game));
    ASSERT_NE(Game::Instance(), nullptr);
    ASSERT_TRUE(Game::Instance()->IsInTopMenu.Value());
    EXPECT_FALSE(log.Contains("CharacterCamera."));  // every scene field read

    CharacterCamera* cam = CharacterCamera::Current();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(cam->Camera(), nullptr);
    EXPECT_EQ(cam->Camera(), engine::Camera::main());
    ASSERT_NE(cam->Animation(), nullptr);  // the parent's, for the intro pans
    const CameraConfig normal = cam->CurrentCameraFollowPlayerConfig().NormalConfig;
    EXPECT_LT(normal.PositionOffset.z, 0);  // behind
    EXPECT_GT(normal.PositionOffset.y, 0);  // above
    EXPECT_GT(normal.cameraFOV, 0);
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::TopMenu);
    const engine::Vector3 menuPose = cam->transform().position();

    ASSERT_NO_FATAL_FAILURE(StartARun(game));
    Frames(game, 60);
    IRunner* runner = IRunner::Current();
    ASSERT_NE(runner, nullptr);
    const engine::Vector3 at = runner->RunnerTransform().position();
    const engine::Vector3 seen = cam->transform().position();
    EXPECT_GT(at.z, 50);
    EXPECT_NEAR(seen.z, at.z + normal.PositionOffset.z, 1e-2f);
    EXPECT_NEAR(seen.y, normal.PositionOffset.y, 1e-2f);
    EXPECT_NEAR(seen.x, 0, 1e-2f);
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::Normal);

    runner->events.OnCriticalHit.Invoke(CriticalHitType::Train);
    for (int i = 0; i < 30 * 60 && !Game::Instance()->IsInTopMenu.Value(); ++i)
        game.Frame();
    ASSERT_TRUE(Game::Instance()->IsInTopMenu.Value());
    EXPECT_EQ(cam->CurrentFollowMode, CameraFollowMode::TopMenu);
    EXPECT_NEAR((cam->transform().position() - menuPose).Magnitude(), 0, 1e-3f);
    game.Quit();
}

TEST_F(CityCameraTest, AFatalHitShakesTheCityCameraWhichComesBackToRestAfterTheShake) {
    host::HostOptions o = Options();
    o.wallClock = host::ParseIsoDateTime("2026-03-14T10:00:00+08:00");
    o.overrides = {"clearTrack=true"};
    host::GameHost game(o);
    ASSERT_NO_FATAL_FAILURE(StartToTheMenuStage(game));
    ASSERT_NE(Game::Instance(), nullptr);
    CharacterCamera* cam = CharacterCamera::Current();
    ASSERT_NE(cam, nullptr);
    CameraShakeController* shake = cam->CameraShakeController_.Get();
    ASSERT_NE(shake, nullptr);                             // the scene's, on the camera's object
    EXPECT_FALSE(log.Contains("CameraShakeController."));  // every scene field read
    EXPECT_FALSE(shake->Shaking());
    EXPECT_GT(shake->ShakeX_AC.length(), 2);

    ASSERT_NO_FATAL_FAILURE(StartARun(game));
    Frames(game, 60);
    IRunner* runner = IRunner::Current();
    ASSERT_NE(runner, nullptr);
    // The camera's offset: where it stands beside the point it follows (the runner's lane,
    // smoothed); the normal config puts it straight behind.
    const float sideways = cam->CurrentCameraFollowPlayerConfig().NormalConfig.PositionOffset.x;
    auto offset = [&] {
        return cam->transform().position().x - cam->previousCharacterPosX - sideways;
    };
    EXPECT_NEAR(offset(), 0, 1e-3f);  // at rest
    EXPECT_NEAR(cam->previousCharacterPosX, runner->RunnerTransform().position().x, 1e-2f);

    runner->events.OnCriticalHit.Invoke(CriticalHitType::Train);
    EXPECT_TRUE(shake->Shaking());  // the running state's hit reached the controller
    float widest = 0, last = 0;
    int moves = 0, frames = 0;
    for (; frames < 5 * 60 && shake->Shaking(); ++frames) {
        game.Frame();
        widest = std::max(widest, std::abs(offset()));
        if (std::abs(offset() - last) > 1e-3f) ++moves;
        last = offset();
    }
    EXPECT_EQ(Game::Instance()->CurrentState(), Die::Instance());
    EXPECT_FALSE(shake->Shaking());
    EXPECT_GT(widest, 1.0f);  // the crash shake's swing is units wide
    EXPECT_GE(moves, 5);      // and moves the camera frame after frame
    EXPECT_LE(frames, 60);    // over its half second, not more
    Frames(game, 10);
    EXPECT_NEAR(offset(), 0, 1e-3f);  // back to rest
    game.Quit();
}

TEST_F(CityCameraTest, TheCameraFadeFlashTintsTheCityCameraAndEndsOff) {
    host::HostOptions o = Options();
    o.wallClock = host::ParseIsoDateTime("2026-03-14T10:00:00+08:00");
    host::GameHost game(o);
    ASSERT_NO_FATAL_FAILURE(StartToTheMenuStage(game));
    CharacterCamera* cam = CharacterCamera::Current();
    ASSERT_NE(cam, nullptr);
    CameraCulling* flash = CameraCulling::Instance();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(&flash->gameObject(), &cam->gameObject());
    EXPECT_FALSE(flash->enabled());  // off between flashes
    ASSERT_TRUE(static_cast<bool>(PowerupHooks::cameraFlash));
    PowerupHooks::cameraFlash(engine::Color{1, 1, 1, 1}, 0.4f, 0.2f, 0.4f);
    EXPECT_EQ(cam->Camera()->imagePass, &flash->mat);
    float brightest = 0;
    int frames = 0;
    for (; frames < 5 * 60 && flash->enabled(); ++frames) {
        game.Frame();
        brightest = std::max(brightest, flash->TintValue());
    }
    EXPECT_GE(brightest, 1.0f);
    EXPECT_FALSE(flash->enabled());
    EXPECT_EQ(flash->TintValue(), 0);
    EXPECT_EQ(cam->Camera()->imagePass, nullptr);
    EXPECT_GT(frames, 50);  // about a second of flash
    game.Quit();
}

}  // namespace
