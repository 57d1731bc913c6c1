// The video-only fast-go banner in the assembled game: when the remote switch turns the full
// run-start offer off, a run's start brings the banner instead, for a player of level 5 with a
// best of 30,000 while a video is ready (and for no one short of that); it shows half the best
// score, leaves after five seconds, and its button plays the video whose reward starts the dash
// once. Its show and click are reported to the native layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "BootedGameFixture.h"
#include "SlideSampling.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "native/ScriptedNativeLayer.h"
#include "powerups/pickups/HeadstartOffer.h"
#include "powerups/pickups/RunStartHeadstart.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"

namespace {

constexpr const char* kBanner = "UIRoot/Screens/IngameUI/Panel/Slidein/FastGoBanner/Window";

bool Shown(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go != nullptr && go->activeInHierarchy();
}

class FastGoBannerHostTest : public hosttest::BootedGameTest {
protected:
    // Native events named `name` reported so far.
    int Tracked(const std::string& name) const {
        int n = 0;
        for (const auto& call : layer->Calls()) {
            if (call.method != "trackEvent" || call.args.empty()) continue;
            const auto* text = std::get_if<std::optional<std::string>>(&call.args[0]);
            if (text != nullptr && *text == name) ++n;
        }
        return n;
    }
    FastGoBannerHostTest() : BootedGameTest("fastgo-banner-") {
        overrides = {"clearTrack=true", "menuSalePopups=false", "autoSubscribePopup=false"};
    }
    void SetUp() override {
        PlayerInfo::ReleaseInstanceForTests();
        BootedGameTest::SetUp();
    }
    void TearDown() override {
        XGlobal::HeadFlyTagConfig = savedTag_;
        RunStartHeadstart::Instance().ResetForTests();  // the next boot's first run is new
        BootedGameTest::TearDown();
        PlayerInfo::ReleaseInstanceForTests();
    }
    // A run starts for a player of `level`-ish experience and `best`, the full offer switched
    // off remotely; gives the banner once its run has begun.
    SliderPowerUpNew* RunStarts(bool seasoned, int best, bool video) {
        RunStartHeadstart::Instance().ResetForTests();
        LocalDB::UpdateTutorialStep(30);
        LocalDB::UpdateCharacterExp(seasoned ? 1000000 : 0);
        PlayerInfo::Instance().highestScore(best);
        layer->Answer("hasRewardAd", video);
        // The remote switch turns the full offer off (the game reads it again now and then).
        layer->Respond("getRemoteConfigString", [](const native::NativeArgs& args) {
            const auto* key =
                args.empty() ? nullptr : std::get_if<std::optional<std::string>>(&args[0]);
            const bool tag = key != nullptr && *key == std::string("HeadFly_tag_config");
            return native::NativeResult::Ok(native::NativeValue(
                std::optional<std::string>(tag ? std::string("0") : std::string())));
        });
        savedTag_ = XGlobal::HeadFlyTagConfig;
        XGlobal::HeadFlyTagConfig = 0;
        Game::Instance()->StartGame();
        // The panel decides at the display's first step in the run.
        SlideinPowerupHelper* offer = SlideinPowerupHelper::Instance();
        const int seen = offer != nullptr ? offer->runStartsSeen : 0;
        FramesUntil(120, [&] {
            offer = SlideinPowerupHelper::Instance();
            return offer != nullptr && offer->runStartsSeen > seen;
        });
        EXPECT_NE(offer, nullptr);
        if (offer == nullptr || offer->runStartsSeen == seen) return nullptr;
        return offer->fastGoBanner.Get();
    }
    int savedTag_ = 1;
};

struct WhoCase {
    const char* name;
    bool seasoned;  // level 5 or more
    int best;
    bool video;
    bool shown;
};

class FastGoBannerWhoTest : public FastGoBannerHostTest,
                            public ::testing::WithParamInterface<WhoCase> {};

TEST_P(FastGoBannerWhoTest, TheBannerComesForTheSeasonedPlayerWithAVideoOnly) {
    const WhoCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    SliderPowerUpNew* banner = RunStarts(c.seasoned, c.best, c.video);
    ASSERT_NE(banner, nullptr);
    SlideinPowerupHelper* offer = SlideinPowerupHelper::Instance();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->IsOpen) << "the full offer is switched off";
    EXPECT_EQ(banner->IsOpen, c.shown);
    EXPECT_EQ(Shown(kBanner), c.shown);
    EXPECT_EQ(Tracked("Video_HeadFly_Show"), c.shown ? 1 : 0);
    if (c.shown) {
        ASSERT_NE(banner->scoreTxt.Get(), nullptr);
        EXPECT_EQ(banner->scoreTxt->text, SlideinPowerupHelper::HalfBestScoreText(c.best));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Players, FastGoBannerWhoTest,
    ::testing::Values(WhoCase{"Seasoned", true, 30000, true, true},
                      WhoCase{"OnePointShort", true, 29999, true, false},
                      WhoCase{"BelowLevelFive", false, 40000, true, false},
                      WhoCase{"NoVideo", true, 40000, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(FastGoBannerHostTest, TheBannerLeavesAfterFiveSeconds) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    SliderPowerUpNew* banner = RunStarts(true, 60000, true);
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->IsOpen);
    EXPECT_EQ(banner->scoreTxt->text, "+30k");
    const float left = SliderPowerUpNew::kStaySeconds - banner->shownSeconds;
    Frames(static_cast<int>(left * 60) - 6);
    EXPECT_TRUE(banner->IsOpen);
    EXPECT_TRUE(Shown(kBanner));
    Frames(12);
    EXPECT_FALSE(banner->IsOpen);
    // It slides out, and a tap on it meanwhile plays no video; then it is put away.
    const int videos = layer->CallCount("showRewardAd");
    engine::UiDriver::Click(std::string(kBanner) + "/FastGoBtn");
    EXPECT_EQ(layer->CallCount("showRewardAd"), videos);
    Frames(static_cast<int>(SliderPowerUpNew::kExitSeconds * 60) + 2);
    EXPECT_FALSE(Shown(kBanner));
    EXPECT_FALSE(engine::UiDriver::Click(std::string(kBanner) + "/FastGoBtn"));
}

// The banner's rectangle slides in from beyond the left edge at its opening and back out at its
// close, sampled frame by frame; its clips run on real time, so a paused run does not hold it.
TEST_F(FastGoBannerHostTest, TheBannerSlidesInAndOutOnRealTime) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    SliderPowerUpNew* banner = RunStarts(true, 60000, true);
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->IsOpen);
    auto* rect = dynamic_cast<engine::RectTransform*>(&banner->banner->transform());
    ASSERT_NE(rect, nullptr);
    // Replays the opening so its first frame is seen.
    banner->ShowPowerUp();
    auto sample = [&](int frames) {
        return hosttest::SampleAnchoredX(*rect, frames, [&] { Frames(1); });
    };
    Game::Instance()->TriggerPause(true);
    const std::vector<float> in = sample(30);
    EXPECT_LT(in.front(), -300);
    EXPECT_TRUE(hosttest::PassesTheMiddle(in));
    EXPECT_NEAR(in.back(), 20, 0.5f);
    Game::Instance()->TriggerPause(false);
    banner->HidePowerUp();
    const std::vector<float> out = sample(15);
    EXPECT_NEAR(out.front(), 20, 0.5f);
    EXPECT_TRUE(hosttest::PassesTheMiddle(out));
    EXPECT_TRUE(Shown(kBanner)) << "still sliding out";
    Frames(10);
    EXPECT_FALSE(Shown(kBanner));
}

TEST_F(FastGoBannerHostTest, ItsVideoStartsTheDashOnce) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    SliderPowerUpNew* banner = RunStarts(true, 40000, true);
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->IsOpen);
    int dashes = 0;
    RunStartHeadstart::Instance().onGranted.AddKeyed(this, [&](bool fastGo) {
        if (fastGo) ++dashes;
    });
    const int videos = layer->CallCount("showRewardAd");
    Frames(30);  // slid in: a finger can reach its button
    ASSERT_TRUE(engine::UiDriver::Click(std::string(kBanner) + "/FastGoBtn"));
    EXPECT_EQ(layer->CallCount("showRewardAd"), videos + 1);
    EXPECT_EQ(Tracked("Video_HeadFly_Click"), 1);
    EXPECT_FALSE(banner->IsOpen);
    EXPECT_EQ(dashes, 0) << "not before the video's reward";
    native::ScriptedNativeLayer::Post("onReceiveReward", "0|100|" + XGlobal::rewardVideoTag);
    native::ScriptedNativeLayer::Post("onReceiveReward", "0|100|" + XGlobal::rewardVideoTag);
    Frames(3);
    EXPECT_EQ(dashes, 1);
    EXPECT_EQ(Game::gameHeadflyType, 2);
    EXPECT_EQ(Tracked("Video_HeadFly_Start_Successs"), 1);
    RunStartHeadstart::Instance().onGranted.RemoveKey(this);
}

}  // namespace
