// The real game booted in the test's process, headless, on the scripted native layer, up to the
// main menu with the age gate passed; the test steps its frames itself.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessHostFixture.h"
#include "character/Runner.h"
#include "core/LoadScene.h"
#include "host/GameHost.h"
#include "host/PlayScript.h"
#include "native/NativeLayer.h"
#include "native/ScriptedNativeLayer.h"
#include "powerups/sections/MineCar.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "ui/framework/UIScreenController.h"

namespace hosttest {

class BootedGameTest : public HeadlessHostTest {
protected:
    using HeadlessHostTest::HeadlessHostTest;

    void SetUp() override {
        HeadlessHostTest::SetUp();
        // The device has a network unless a test says otherwise (the menu shows a no-network
        // tip over itself at its first show without one).
        layer->Answer("isNetworkConnected", true);
        native::SetNativeLayer(layer);
    }
    void TearDown() override {
        if (game) game->Quit();
        game.reset();
        native::ResetNativeLayer();
        HeadlessHostTest::TearDown();
    }

    // Starts the game with `overrides` as on a first start (the age gate still to pass); no
    // frame has run yet.
    void StartHostAtAgeGate() {
        host::HostOptions o = Options();
        o.overrides = overrides;
        o.wallClock = host::ParseIsoDateTime("2026-03-14T10:00:00+08:00");
        game = std::make_unique<host::GameHost>(o);
        LoadScene::finished = false;
        std::string error;
        ASSERT_TRUE(game->Start(error)) << error;
    }
    // The same with the age gate passed.
    void StartHost() {
        ASSERT_NO_FATAL_FAILURE(StartHostAtAgeGate());
        LocalDB::UpdateUserBornYear(2000);  // the age gate is passed: the menu shows
    }
    // Boots the city scene with `overrides` to the main menu; `runner` is the runner then.
    void BootToMenu() {
        ASSERT_NO_FATAL_FAILURE(StartHost());
        ASSERT_TRUE(FramesUntil(20, [] { return OnMenu(); }));
        runner = IRunner::Current();
        ASSERT_NE(runner, nullptr);
    }
    static bool OnMenu() {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        return LoadScene::finished && Game::Instance() != nullptr &&
               Game::Instance()->IsInTopMenu.Value() && c != nullptr &&
               c->GetTopScreenName() == "FrontUI";
    }
    // Whether the run controller's current state is `name` ("Running", "Die", ...).
    static bool InState(std::string_view name) {
        Game* g = Game::Instance();
        return g != nullptr && g->CurrentState() != nullptr &&
               g->CurrentState()->StateName() == name;
    }
    // Boots to the menu and starts a run: the runner is running when it returns.
    void StartRun() {
        BootToMenu();
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return InState("Running"); }));
    }
    // Steps frames until `done` or that many seconds of frames; whether it came.
    template <class F>
    bool FramesUntil(double seconds, F done) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            game->Frame();
        }
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            game->Frame();
    }
    // Plays script lines (pickups, hits, taps) in the booted game to their end, within that many
    // seconds of frames.
    void PlayLines(const std::string& text, double seconds = 30) {
        std::string error;
        auto script = host::ParseScript(text, error);
        ASSERT_TRUE(script) << error;
        host::PlayDriver driver(std::move(*script), nullptr);
        for (int i = 0;
             i < static_cast<int>(seconds * 60) && !driver.Finished() && !driver.Failed(); ++i) {
            driver.BeforeFrame();
            game->Frame();
        }
        ASSERT_FALSE(driver.Failed()) << driver.Error();
        ASSERT_TRUE(driver.Finished()) << "waits on " << driver.Pending();
    }
    // On a running run: picks up the mine cart, rides it for half a second and picks up its exit.
    void RideMineCartToItsExit() {
        Frames(10);
        ASSERT_NO_FATAL_FAILURE(PlayLines("pickup mineCar\n", 1));
        ASSERT_TRUE(FramesUntil(1, [] { return MineCar::InMinCar(); }));
        Frames(30);
        ASSERT_NO_FATAL_FAILURE(PlayLines("pickup mineCarExit\n", 1));
    }

    std::shared_ptr<native::ScriptedNativeLayer> layer =
        std::make_shared<native::ScriptedNativeLayer>();
    std::unique_ptr<host::GameHost> game;
    IRunner* runner = nullptr;
    std::vector<std::string> overrides;
};

// A game on a profile of its own, made new for each test and dropped after it.
class FreshProfileTest : public BootedGameTest {
protected:
    using BootedGameTest::BootedGameTest;

    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
    }
    void TearDown() override {
        BootedGameTest::TearDown();
        PlayerInfo::ReleaseInstanceForTests();
    }
    // From the booted menu: a run of a player past the tutorial, running when it returns.
    void StartPlayerRun() {
        PlayerInfo::Instance().tutorialCompleted(true);
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    }
};

// A new player's game whose menu opens nothing by itself (no sale, no subscription offer).
class QuietNewPlayerTest : public BootedGameTest {
protected:
    using BootedGameTest::BootedGameTest;

    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        overrides = {"menuSalePopups=false", "autoSubscribePopup=false"};
    }
    void TearDown() override {
        BootedGameTest::TearDown();
        PlayerInfo::ReleaseInstanceForTests();
    }
    // The popup on top, or none.
    static std::string Popup() {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        return c != nullptr ? c->GetCurrentPopupName() : "";
    }
};

}  // namespace hosttest
