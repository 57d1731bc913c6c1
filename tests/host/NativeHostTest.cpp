// The headless host with the native services: the bridge binds the desktop stand-in, its
// callbacks arrive during the host's frames, and "--set analyticsBaseUrl=..." sends the game's
// analytics to that address; events posted just before quitting still leave.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"
#include "host/GameHost.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "native/SorvoSdkListener.h"
#include "support/LoopbackServer.h"

namespace {

class NativeHostTest : public hosttest::HeadlessHostTest {
protected:
    NativeHostTest() : HeadlessHostTest("native-host-") {}
    host::HostOptions Options() {
        host::HostOptions o = HeadlessHostTest::Options();
        o.overrides = {"analyticsBaseUrl=" + server.BaseUrl(), "desktopRewardedVideo=true",
                       "httpExitGraceSeconds=10"};
        return o;
    }
    testsupport::LoopbackServer server;
};

TEST_F(NativeHostTest, TheHeadlessHostRunsWithTheDesktopStandIn) {
    host::GameHost game(Options());
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    EXPECT_TRUE(SorvoSdk::Instance().HasNativeLayer());
    EXPECT_TRUE(SorvoSdk::Instance().IsNetworkConnected());
    EXPECT_TRUE(SorvoSdk::Instance().HasRewardAd());
    std::vector<std::string> events;
    int key = 0;
    SorvoSdkListener::OnAdEvent.AddKeyed(
        &key, [&](SorvoSdk::AdEventType t, int id, const std::string&, int) {
            events.push_back(std::string(engine::EnumName(t)) + " " + std::to_string(id));
        });
    for (int i = 0; i < 5; ++i)
        game.Frame();
    SorvoSdk::Instance().ShowRewardAd("revive", 4);
    for (int i = 0; i < 60; ++i)
        game.Frame();
    SorvoSdkListener::OnAdEvent.RemoveKey(&key);
    EXPECT_EQ(events, (std::vector<std::string>{"RewardAdShowStart -1", "RewardAdShowFinished 4",
                                                "RewardAdClosed -1"}));
    game.Quit();
}

TEST_F(NativeHostTest, AnalyticsGoToTheBaseAddressSetOnTheCommandLine) {
    host::GameHost game(Options());
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    for (int i = 0; i < 3; ++i)
        game.Frame();
    OzmiCloud::Instance().Statistics("", "", "HostQuitEvent", 0, 2);
    game.Quit();  // sent in the last frame: the quit lets it leave
    bool found = false;
    for (const auto& r : server.Requests())
        found = found || (r.path == "/api/Dot/OnEventVer" &&
                          r.body.find("event3=HostQuitEvent") != std::string::npos);
    EXPECT_TRUE(found);
}

}  // namespace
