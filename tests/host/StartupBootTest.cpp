// The whole start-up through the headless host with the game's own resources: the start-up
// sequence in its order (as the scripted native layer and the log record it), the loading
// screen to its hand-over with the city scene loaded, a second launch without first-launch
// work, and the start-up analytics reaching the analytics address.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"
#include "core/LoadScene.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/World.h"
#include "host/GameHost.h"
#include "native/NativeLayer.h"
#include "native/ScriptedNativeLayer.h"
#include "support/LoopbackServer.h"

namespace {

class StartupBootTest : public hosttest::HeadlessHostTest {
protected:
    StartupBootTest() : HeadlessHostTest("startup-boot-") {}
    void SetUp() override {
        HeadlessHostTest::SetUp();
        native::SetNativeLayer(layer);
    }
    void TearDown() override {
        native::ResetNativeLayer();
        HeadlessHostTest::TearDown();
    }
    host::HostOptions Options() {
        host::HostOptions o = HeadlessHostTest::Options();
        o.overrides = {"analyticsBaseUrl=" + server.BaseUrl(), "httpExitGraceSeconds=10"};
        // Every launch starts at the same moment of the device clock, so two launches of a test
        // fall on the same day wherever and whenever the test runs.
        o.wallClock = host::ParseIsoDateTime("2026-03-14T10:00:00+08:00");
        return o;
    }
    // One launch: runs until the loading screen has handed over (at most 20 s of frames).
    void Boot(host::GameHost& game) {
        LoadScene::finished = false;  // left over from an earlier launch in this process
        std::string error;
        ASSERT_TRUE(game.Start(error)) << error;
        for (int i = 0; i < 20 * 60 && !(LoadScene::finished && !game.world().Find("LoadScene"));
             ++i)
            game.Frame();
        for (int i = 0; i < 60; ++i)  // the outfit-upgrade check half a second later
            game.Frame();
    }
    size_t LineIndex(std::string_view line) const {
        for (size_t i = 0; i < log.lines.size(); ++i)
            if (log.lines[i].second == line) return i;
        return std::string::npos;
    }

    std::shared_ptr<native::ScriptedNativeLayer> layer =
        std::make_shared<native::ScriptedNativeLayer>();
    testsupport::LoopbackServer server;
    engine::LogCapture log;
};

TEST_F(StartupBootTest, TheGameBootsThroughTheLoadingScreenIntoTheCityScene) {
    host::GameHost game(Options());
    Boot(game);
    EXPECT_TRUE(LoadScene::finished);
    EXPECT_NE(game.world().GetSceneByName("Merge"), nullptr);
    EXPECT_NE(game.world().GetSceneByName("City_Station"), nullptr);
    EXPECT_EQ(game.world().Find("LoadScene"), nullptr);  // released at the hand-over
    EXPECT_NE(game.world().Find("AudioPlayer"), nullptr);
    EXPECT_NE(game.world().Find("Main Camera"), nullptr);

    // The order: the bridge first, the local store, the tables, the analytics, the language.
    std::vector<std::string> steps = {
        "Startup: SorvoSdk.Init",           "Startup: LocalDB.Init",
        "Startup: definition tables",       "Startup: GameAwakeTrackEvent",
        "Startup: resetcutomattributedata", "Startup: language",
        "LoadScene: every scene is loaded"};
    size_t previous = 0;
    for (const std::string& step : steps) {
        size_t at = LineIndex(step);
        ASSERT_NE(at, std::string::npos) << step;
        EXPECT_GE(at, previous) << step;
        previous = at;
    }
    EXPECT_TRUE(log.Contains("Startup: first launch of this installation"));
    EXPECT_TRUE(log.Contains("Startup: outfit-upgrade migration"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("locallanguage"), "Chinese(Simplified)");

    // The native layer saw the bridge start before the first frame's level report.
    std::vector<std::string> methods = layer->MethodNames();
    auto created = std::find(methods.begin(), methods.end(), "onCreate");
    auto level = std::find(methods.begin(), methods.end(), "UM_startLevel");
    ASSERT_NE(created, methods.end());
    ASSERT_NE(level, methods.end());
    EXPECT_LT(created, level);
    game.Quit();
    methods = layer->MethodNames();
    EXPECT_EQ(methods.back(), "UM_finishLevel");
}

TEST_F(StartupBootTest, ASecondLaunchDoesNoFirstLaunchWork) {
    {
        host::GameHost first(Options());
        Boot(first);
        first.Quit();
    }
    log.Clear();
    host::GameHost second(Options());
    Boot(second);
    EXPECT_TRUE(LoadScene::finished);
    EXPECT_FALSE(log.Contains("Startup: first launch of this installation"));
    EXPECT_FALSE(log.Contains("Startup: experience conversion"));
    EXPECT_FALSE(log.Contains("Startup: outfit-upgrade migration"));
    EXPECT_FALSE(log.Contains("no save file"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("OpenTimesOneDay"), 1);  // the same day again
    second.Quit();
}

TEST_F(StartupBootTest, TheStartUpAnalyticsReachTheAnalyticsAddress) {
    host::GameHost game(Options());
    Boot(game);
    testsupport::PumpUntil(game.world(), [&] { return server.Requests().size() >= 2; });
    game.Quit();
    std::vector<std::string> bodies;
    for (const auto& r : server.Requests())
        if (r.path == "/api/Dot/OnEventVer") bodies.push_back(r.body);
    auto sent = [&](std::string_view event) {
        return std::any_of(bodies.begin(), bodies.end(), [&](const std::string& b) {
            return b.find("event3=" + std::string(event) + "&") != std::string::npos;
        });
    };
    EXPECT_TRUE(sent("level_1"));
    EXPECT_TRUE(sent("AppDaily"));
}

TEST_F(StartupBootTest, NoAuthoredClipOrTextIsMissing) {
    host::GameHost game(Options());
    Boot(game);
    EXPECT_FALSE(log.Contains("no sound data for the clip"));
    EXPECT_FALSE(log.Contains("no text for the key"));
    game.Quit();
}

}  // namespace
