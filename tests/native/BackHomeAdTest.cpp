// The back-home interstitial: a pause arms it unless the game itself opened something
// full-screen within the last two seconds; the resume shows it when nothing was opened since the
// pause and the game stayed away longer than the minimum. Driven by a hand-set wall clock and
// the application's pause and focus calls, which reach the bridge through its listener.
#include <gtest/gtest.h>

#include "NativeFixture.h"
#include "native/SorvoSdkListener.h"

namespace {

struct BackHomeCase {
    const char* name;
    bool enabled;
    bool adRemoved;
    int64_t stampBeforePauseMs;  // a rewarded video shown this long before the pause; -1: none
    int64_t awayMs;              // from the pause to the focus regained
    int minPauseMs;
    bool stampWhileAway;  // the game opened something itself while in the background
    bool armedAtPause;
    bool shown;
    bool armedAfterResume;
};

constexpr BackHomeCase kCases[] = {
    // A video pauses the game 300 ms after it was opened: returning from it shows nothing.
    {"video_activity", true, false, 300, 10'000, 1000, false, false, false, false},
    {"home_then_quick_return", true, false, 5000, 10'000, 30'000, false, true, false, false},
    {"home_then_long_away", true, false, 5000, 40'000, 30'000, false, true, true, false},
    {"no_stamp_ever", true, false, -1, 1500, 1000, false, true, true, false},
    {"exactly_at_the_stamp_window", true, false, 2000, 10'000, 1000, false, false, false, false},
    {"just_past_the_stamp_window", true, false, 2001, 10'000, 1000, false, true, true, false},
    {"away_exactly_the_minimum", true, false, 5000, 30'000, 30'000, false, true, false, false},
    {"away_just_past_the_minimum", true, false, 5000, 30'001, 30'000, false, true, true, false},
    {"ads_removed", true, true, 5000, 60'000, 1000, false, true, false, false},
    {"stamp_while_away", true, false, 5000, 60'000, 1000, true, true, false, true},
    {"feature_off", false, false, 5000, 60'000, 1000, false, false, false, false},
};

class BackHomeAdTest : public nativetest::NativeTest,
                       public ::testing::WithParamInterface<BackHomeCase> {
protected:
    // Runs the case from a minute after start-up to the regained focus.
    void RunScenario() {
        const BackHomeCase& c = GetParam();
        Sdk().enableBackHomeAd(c.enabled, "lockscreen", c.minPauseMs);
        Sdk().EnableRemoveAd(c.adRemoved);
        AdvanceWallMs(60'000);
        if (c.stampBeforePauseMs >= 0) {
            Sdk().ShowRewardAd("revive", 1);
            AdvanceWallMs(c.stampBeforePauseMs);
        }
        world.SendApplicationPause(true);
        armedAtPause = Sdk().canShowBackHomeAd;
        pauseTime = Sdk().pauseTime;
        AdvanceWallMs(c.awayMs / 2);
        if (c.stampWhileAway) Sdk().Pay(3);
        AdvanceWallMs(c.awayMs - c.awayMs / 2);
        world.SendApplicationPause(false);
        world.SendApplicationFocus(true);
    }
    bool armedAtPause = false;
    double pauseTime = -1;
};

TEST_P(BackHomeAdTest, ShowsTheInterstitialOnlyAfterARealTimeAway) {
    const BackHomeCase& c = GetParam();
    InitWithScriptedLayer();
    RunScenario();
    EXPECT_EQ(armedAtPause, c.armedAtPause);
    EXPECT_EQ(Sdk().canShowBackHomeAd, c.armedAfterResume);
    EXPECT_EQ(layer->CallCount("onPause"), 1);
    EXPECT_EQ(layer->CallCount("onResume"), 1);
    EXPECT_EQ(layer->CallCount("showFullAd"), c.shown ? 1 : 0);
    if (c.shown) {
        EXPECT_EQ(native::Describe(layer->LastCall("showFullAd")->args.at(0)),
                  "Text \"lockscreen\"");
        EXPECT_EQ(Sdk().BACK_HOME_AD_TIME, SorvoSdk::GetCurrentTimeInMills()) << "it stamps";
    }
    if (!c.enabled) {
        EXPECT_EQ(pauseTime, 0.0) << "the pause time is not updated while the feature is off";
    }
}

TEST_P(BackHomeAdTest, RunsTheSameTimingWithoutANativeLayer) {
    const BackHomeCase& c = GetParam();
    native::SetNativeLayer(nullptr);
    Sdk().Init();
    ASSERT_FALSE(Sdk().HasNativeLayer());
    RunScenario();
    EXPECT_EQ(armedAtPause, c.armedAtPause);
    EXPECT_EQ(Sdk().canShowBackHomeAd, c.armedAfterResume);
    // Without the native layer a shown interstitial is visible only as its stamp.
    bool stampedAtResume = Sdk().BACK_HOME_AD_TIME == SorvoSdk::GetCurrentTimeInMills();
    EXPECT_EQ(stampedAtResume, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, BackHomeAdTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

using BackHomeAdStateTest = nativetest::NativeTest;

TEST_F(BackHomeAdStateTest, TheFirstPauseAfterSwitchingOnAlwaysArms) {
    InitWithScriptedLayer();
    Sdk().enableBackHomeAd(true, "custom", 1000);
    Sdk().OnPause();
    EXPECT_TRUE(Sdk().canShowBackHomeAd);
    EXPECT_EQ(Sdk().BACK_HOME_AD_TIME, 0.0);
    EXPECT_EQ(Sdk().pauseTime, SorvoSdk::GetCurrentTimeInMills());
}

TEST_F(BackHomeAdStateTest, ArmedStaysArmedAcrossAStampedResumeUntilTheNextPauseDecides) {
    InitWithScriptedLayer();
    Sdk().enableBackHomeAd(true, "custom", 1000);
    AdvanceWallMs(10'000);
    Sdk().OnPause();
    AdvanceWallMs(500);
    Sdk().Rate();  // the game opens the store while in the background
    Sdk().OnResume();
    EXPECT_TRUE(Sdk().canShowBackHomeAd);
    AdvanceWallMs(500);
    Sdk().OnPause();  // within two seconds of the stamp
    EXPECT_FALSE(Sdk().canShowBackHomeAd);
    AdvanceWallMs(5000);
    Sdk().OnResume();
    EXPECT_EQ(layer->CallCount("showFullAd"), 0);
}

TEST_F(BackHomeAdStateTest, SwitchingOffIgnoresAnArmedResume) {
    InitWithScriptedLayer();
    Sdk().enableBackHomeAd(true, "custom", 1000);
    Sdk().OnPause();
    ASSERT_TRUE(Sdk().canShowBackHomeAd);
    Sdk().enableBackHomeAd(false, "custom", 1000);
    AdvanceWallMs(60'000);
    Sdk().OnResume();
    EXPECT_EQ(layer->CallCount("showFullAd"), 0);
}

}  // namespace
