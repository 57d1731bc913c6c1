// The desktop's placeholder ads: banners at their positions until closed, an interstitial that
// posts the callbacks a phone posts and closes with its button, toasts for two seconds of real
// time, and nothing while the placeholders are switched off or the bridge is not initialised.
#include "native/SorvoEditorAd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NativeFixture.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "native/DesktopNativeLayer.h"
#include "native/SorvoSdkListener.h"

namespace {

// Drives the placeholder ads through the Sdk() calls a game makes and checks what they show. SetUp
// installs the desktop layer; Start() then initialises the bridge and subscribes to OnAdEvent, so
// a test calls it before it shows anything. Callbacks collect in events as text, while the shown
// state is read straight from the SorvoEditorAd instance. The initialized flag and the event lists
// are static and outlive a test, which is why the fixture resets them.
class SorvoEditorAdTest : public nativetest::NativeTest {
protected:
    void SetUp() override {
        nativetest::NativeTest::SetUp();
        SorvoEditorAd::initialized = false;
        native::SetNativeLayer(std::make_shared<native::DesktopNativeLayer>());
    }
    // The handler added in Start() captures this, so the events must be cleared before the fixture
    // is destroyed. The base class is torn down last, mirroring SetUp.
    void TearDown() override {
        SorvoSdkListener::ClearEvents();
        SorvoEditorAd::initialized = false;
        engine::Screen::Reset();
        nativetest::NativeTest::TearDown();
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void Start() {
        Sdk().Init();
        ASSERT_TRUE(Sdk().HasNativeLayer());
        SorvoSdkListener::OnAdEvent.Add(
            [this](SorvoSdk::AdEventType t, int, const std::string& tag, int kind) {
                // The event's id is left out: a FullAdShown for "home" of kind 1 becomes
                // "FullAdShown home 1".
                events.push_back(std::string(engine::EnumName(t)) + " " + tag + " " +
                                 std::to_string(kind));
            });
    }
    SorvoEditorAd* Ads() { return SorvoEditorAd::Instance(); }
    std::vector<std::string> events;
};

TEST_F(SorvoEditorAdTest, InitMarksThePlaceholdersInitialised) {
    EXPECT_FALSE(SorvoEditorAd::initialized);
    Start();
    EXPECT_TRUE(SorvoEditorAd::initialized);
}

TEST_F(SorvoEditorAdTest, ABannerShowsAtItsPositionUntilClosed) {
    Start();
    Sdk().ShowBanner(4);  // middle bottom
    ASSERT_NE(Ads(), nullptr);
    EXPECT_TRUE(Ads()->bannerShown());
    EXPECT_EQ(Ads()->bannerPosition(), 4);
    engine::GameObject* banner = engine::GameObject::Find("SorvoEditorAd/Banner");
    ASSERT_NE(banner, nullptr);
    auto* rt = dynamic_cast<engine::RectTransform*>(&banner->transform());
    ASSERT_NE(rt, nullptr);
    // Position 4 anchors the banner halfway across and at height 0. Heights count from the bottom,
    // so its centre must lie in the lowest quarter of the screen.
    EXPECT_EQ(rt->anchorMin, (engine::Vector2{0.5f, 0}));
    Frames(1);
    engine::Vector2 centre;
    ASSERT_TRUE(engine::UiDriver::CenterOf("SorvoEditorAd/Banner", centre));
    EXPECT_NEAR(centre.x, engine::Screen::width() / 2.0f, 1);
    EXPECT_LT(centre.y, engine::Screen::height() / 4.0f) << "at the bottom";

    Sdk().CloseBanner();
    EXPECT_FALSE(Ads()->bannerShown());
    Sdk().ShowBanner("menu", 6, 0);  // right top, through the tagged form
    EXPECT_TRUE(Ads()->bannerShown());
    EXPECT_EQ(Ads()->bannerPosition(), 6);
}

TEST_F(SorvoEditorAdTest, AnInterstitialPostsItsShowAndCloseAndClosesWithItsButton) {
    Start();
    Sdk().ShowAd("home");
    ASSERT_NE(Ads(), nullptr);
    EXPECT_TRUE(Ads()->interstitialShown());
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"FullAdShown home 1"}));
    // It covers the game: a tap lands on it, and its button closes it.
    EXPECT_TRUE(engine::UiDriver::Click("SorvoEditorAd/Interstitial/Close"));
    // The close callback is posted like the show callback, so it needs a frame to arrive.
    Frames(1);
    EXPECT_FALSE(Ads()->interstitialShown());
    EXPECT_EQ(events, (std::vector<std::string>{"FullAdShown home 1", "FullAdClosed home 1"}));
}

TEST_F(SorvoEditorAdTest, AToastShowsForTwoSecondsOfRealTime) {
    Start();
    Sdk().Toast("Purchase restored");
    ASSERT_NE(Ads(), nullptr);
    EXPECT_TRUE(Ads()->toastShown());
    EXPECT_EQ(Ads()->toastText(), "Purchase restored");
    world.SetTimeScale(0);  // a paused game does not hold the notice
    // One frame of 1.9 s stays under the two seconds; a further 0.2 s makes 2.1 s and passes them.
    Frames(1, 1.9);
    EXPECT_TRUE(Ads()->toastShown());
    Frames(1, 0.2);
    EXPECT_FALSE(Ads()->toastShown());
}

TEST_F(SorvoEditorAdTest, SwitchedOffNothingIsMade) {
    engine::Settings::Set("desktopPlaceholderAds", false);
    Start();
    Sdk().ShowBanner(3);
    Sdk().ShowAd("home");
    Sdk().Toast("hello");
    // Gives any posted callback time to arrive, so the empty event list means that none was
    // posted.
    Frames(2);
    // Instance() only looks the object up here; it does not make one when there is none.
    EXPECT_EQ(SorvoEditorAd::Instance(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("SorvoEditorAd"), nullptr);
    EXPECT_TRUE(events.empty());
}

TEST_F(SorvoEditorAdTest, OneObjectServesEveryPlaceholderAndSurvivesSceneLoads) {
    Start();
    Sdk().ShowBanner(3);
    Sdk().Toast("a");
    SorvoEditorAd* first = Ads();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Ads(), first);
    ASSERT_NE(first->gameObject().scene(), nullptr);
    EXPECT_TRUE(first->gameObject().scene()->persistent);
}

}  // namespace
