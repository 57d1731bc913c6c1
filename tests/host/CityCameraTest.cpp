// The follow camera in the game's own scenes: the city scene's main camera carries it with its
// configs read from the scene, it holds the menu pose on the menu stage, follows the runner
// through a run and comes back to the menu pose after it.
#include <gtest/gtest.h>

#include <string>

#include "HeadlessHostFixture.h"
#include "character/Runner.h"
#include "character/Running.h"
#include "core/LoadScene.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "host/GameHost.h"
#include "native/NativeLayer.h"
#include "native/ScriptedNativeLayer.h"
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
    o.wallClock = host::ParseIsoDateTime("2026-03-14T10:00:00+08:00");
    host::GameHost game(o);
    LoadScene::finished = false;
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    for (int i = 0; i < 20 * 60 && !(LoadScene::finished && Game::Instance() != nullptr &&
                                     Game::Instance()->IsInTopMenu.Value());
         ++i)
        game.Frame();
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

    Game::Instance()->StartGame();
    for (int i = 0; i < 10 * 60 && Game::Instance()->CurrentState() != Running::Instance(); ++i)
        game.Frame();
    ASSERT_EQ(Game::Instance()->CurrentState(), Running::Instance());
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

}  // namespace
