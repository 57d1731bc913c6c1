// The desktop stand-in for the native layer: the settings that let a desktop player watch a
// rewarded video or complete a purchase, whose callbacks arrive a moment later on the frame
// clock, and nothing at all when they are off.
#include "native/DesktopNativeLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NativeFixture.h"
#include "native/Base64.h"
#include "native/SorvoSdkListener.h"

namespace {

// Runs the bridge on top of the desktop layer and records what reaches the listener's static
// events as short text lines. A test writes its settings, calls Start to bind the layer and
// subscribe, makes a request, and then steps frames to let the delayed callbacks arrive. Comparing
// the recorded list checks the kind, order and arguments of the events together. The second half
// of the code covers the encoding of parameters and the Base64 functions beneath it.
class DesktopNativeLayerTest : public nativetest::NativeTest {
protected:
    void SetUp() override {
        nativetest::NativeTest::SetUp();
        // Replaces the scripted layer that the base SetUp has just set. It has to happen before
        // Init, which is where the bridge binds its layer.
        native::SetNativeLayer(std::make_shared<native::DesktopNativeLayer>());
    }
    void TearDown() override {
        // The handlers added in Start capture this fixture, while the event lists are static and
        // outlive it. Left in place, they would be called on a destroyed object by a later test.
        SorvoSdkListener::ClearEvents();
        nativetest::NativeTest::TearDown();
    }
    // Binds the stand-in with the settings given and records the ad and payment events.
    void Start() {
        Sdk().Init();
        ASSERT_TRUE(Sdk().HasNativeLayer());
        SorvoSdkListener::OnAdEvent.Add(
            [this](SorvoSdk::AdEventType t, int id, const std::string& tag, int kind) {
                // One line per event: type, id, tag, kind, as in "RewardAdShowFinished 5 revive
                // 2".
                events.push_back(std::string(engine::EnumName(t)) + " " + std::to_string(id) + " " +
                                 tag + " " + std::to_string(kind));
            });
        SorvoSdkListener::OnPaymentEvent.Add([this](SorvoSdk::PaymentResult r, int id) {
            events.push_back(std::string(engine::EnumName(r)) + " " + std::to_string(id));
        });
    }
    std::vector<std::string> events;
};

TEST_F(DesktopNativeLayerTest, ARewardedVideoIsWatchedToTheEndAMomentLater) {
    engine::Settings::Set("desktopRewardedVideo", true);
    Start();
    EXPECT_TRUE(Sdk().HasRewardAd());
    EXPECT_TRUE(Sdk().HasRewardAd("revive"));
    Frames(1);
    Sdk().ShowRewardAd("revive", 5);
    // At 60 frames a second 29 frames are 0.48 s; the two further frames below make 0.52 s and
    // cross the delay.
    Frames(29);  // just under the default half second
    EXPECT_TRUE(events.empty());
    Frames(2);
    // Only the finished event carries the id given to ShowRewardAd; the start and close events
    // report -1.
    EXPECT_EQ(events, (std::vector<std::string>{"RewardAdShowStart -1 revive 2",
                                                "RewardAdShowFinished 5 revive 2",
                                                "RewardAdClosed -1 revive 2"}));
}

TEST_F(DesktopNativeLayerTest, AnUntaggedVideoReportsTheDefaultTag) {
    engine::Settings::Set("desktopRewardedVideo", true);
    Start();
    Sdk().ShowRewardAd(8);
    Frames(40);
    EXPECT_EQ(events, (std::vector<std::string>{"RewardAdShowStart -1 Default 2",
                                                "RewardAdShowFinished 8 Default 2",
                                                "RewardAdClosed -1 Default 2"}));
}

TEST_F(DesktopNativeLayerTest, WithoutTheSettingNoVideoIsReadyAndNoneIsShown) {
    Start();
    EXPECT_FALSE(Sdk().HasRewardAd());
    Sdk().ShowRewardAd("revive", 5);
    // Two seconds, four times the default delay, so a late callback would have shown up. The empty
    // message queue below also rules out one that is still waiting.
    Frames(120);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(native::NativeMessages::PendingCount(), 0u);
}

TEST_F(DesktopNativeLayerTest, TheCallbackDelayIsASetting) {
    engine::Settings::Set("desktopRewardedVideo", true);
    engine::Settings::Set("desktopCallbackDelaySeconds", 2.0);
    Start();
    Frames(1);
    Sdk().ShowRewardAd(1);
    Frames(110);  // 110/60 s
    EXPECT_TRUE(events.empty());
    // 122 frames in all are 2.03 s, just past the two seconds set above.
    Frames(12);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(DesktopNativeLayerTest, TheRemoteConfigurationAnswersTheKeysOfItsSetting) {
    // Pairs are separated by ';' and split at '='. A key with an empty value gives the same answer
    // as an unknown key.
    engine::Settings::Set("desktopRemoteConfig", "HeadFly_tag_config=0;ad_tag_config=2;Empty=");
    Start();
    const struct {
        const char* key;
        const char* answer;
    } kKeys[] = {
        {"HeadFly_tag_config", "0"}, {"ad_tag_config", "2"}, {"Empty", ""},
        {"HeadFly", ""},  // a prefix of a key is not the key
        {"Unknown", ""},
    };
    for (const auto& k : kKeys)
        EXPECT_EQ(Sdk().GetRemoteConfigString(k.key), k.answer) << k.key;
    // Changed after Start on purpose: the new value takes effect without binding the layer again.
    engine::Settings::Set("desktopRemoteConfig", "");
    EXPECT_EQ(Sdk().GetRemoteConfigString("HeadFly_tag_config"), "");
}

struct PurchaseCase {
    const char* name;
    const char* setting;
    bool valid;
    const char* result;  // the payment event, or "" for none
};

class DesktopPurchaseTest : public DesktopNativeLayerTest,
                            public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(DesktopPurchaseTest, APaymentIsAnsweredAsTheSettingSays) {
    const PurchaseCase& c = GetParam();
    engine::Settings::Set("desktopPurchaseResult", c.setting);
    Start();
    // 40 frames are 0.67 s, enough for the start-up report to arrive before the checks.
    Frames(40);
    EXPECT_EQ(Sdk().IsPaymentValid(), c.valid);
    EXPECT_EQ(Sdk().IsPayEnabled(), c.valid) << "the payment system reports itself at start-up";
    std::vector<std::string> expected;
    // The start-up report belongs to no purchase, so its id is -1.
    if (c.valid) expected.push_back("PaymentSystemValid -1");
    EXPECT_EQ(events, expected);
    // Drops the start-up report, so that the second comparison sees only the answer to Pay.
    events.clear();
    Sdk().Pay(12);
    Frames(40);
    expected.clear();
    if (*c.result != '\0') expected.push_back(c.result);
    EXPECT_EQ(events, expected);
}

// "fail" and "cancel" still count as a valid payment system: they decide how a purchase ends, not
// whether one is possible. An unknown word such as "maybe" behaves like the empty setting, with no
// start-up report and no answer to Pay.
INSTANTIATE_TEST_SUITE_P(Settings, DesktopPurchaseTest,
                         ::testing::Values(PurchaseCase{"success", "success", true, "Success 12"},
                                           PurchaseCase{"fail", "fail", true, "Failed 12"},
                                           PurchaseCase{"cancel", "cancel", true, "Cancel 12"},
                                           PurchaseCase{"off", "", false, ""},
                                           PurchaseCase{"unknown", "maybe", false, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

namespace {

class DesktopEncodeTest : public nativetest::NativeTest {
protected:
    void SetUp() override {
        nativetest::NativeTest::SetUp();
        native::SetNativeLayer(std::make_shared<native::DesktopNativeLayer>());
        Sdk().Init();
    }
};

TEST_F(DesktopEncodeTest, EncodeParamsIsBase64OfTheTextThroughTheBridgesUrlForm) {
    // "{\"a\":\"?>\"}" has both "+" and "/" in its Base64 and needs padding.
    const std::string text = "{\"a\":\"?>~\"}";
    const std::string standard = native::Base64Encode(text);
    // The text is 11 bytes, three full groups and two bytes over, so its Base64 ends in one '='.
    // The check keeps the comparison below from passing on a text that needs no padding.
    ASSERT_NE(standard.find('='), std::string::npos);
    EXPECT_EQ(Sdk().EncodeParams(text), SorvoSdk::UrlEncode(standard));
}

struct Base64Case {
    const char* name;
    // A std::string rather than a char pointer, since a case may contain a zero byte.
    std::string bytes;
    std::string encoded;
};

class Base64Test : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64Test, EncodesAndDecodesTheStandardForm) {
    EXPECT_EQ(native::Base64Encode(GetParam().bytes), GetParam().encoded);
    EXPECT_EQ(native::Base64Decode(GetParam().encoded), GetParam().bytes);
}

// HighBytes gives its length of 4 explicitly because the literal has a zero byte in the middle and
// would otherwise end after two bytes. Its first three bytes, ff fe 00, become "//4A", and the
// single 7f left over becomes "fw==".
INSTANTIATE_TEST_SUITE_P(
    Cases, Base64Test,
    ::testing::Values(Base64Case{"Empty", "", ""}, Base64Case{"One", "f", "Zg=="},
                      Base64Case{"Two", "fo", "Zm8="}, Base64Case{"Three", "foo", "Zm9v"},
                      Base64Case{"Six", "foobar", "Zm9vYmFy"},
                      Base64Case{"HighBytes", std::string("\xff\xfe\x00\x7f", 4), "//4Afw=="},
                      Base64Case{"Utf8", "K\xc3\xa4tzchen", "S8OkdHpjaGVu"}),
    [](const ::testing::TestParamInfo<Base64Case>& p) { return std::string(p.param.name); });

TEST(Base64DecodeTest, RefusesWhatIsNotPaddedStandardBase64) {
    // The cases cover absent or short padding, a lone digit that holds just 6 bits ("Z==="),
    // padding before the end, a character outside the alphabet, and '-' from the URL-safe
    // alphabet.
    for (const char* bad : {"Zg", "Zg=", "Zm9", "Z===", "Zg==Zg==", "Zm9v!A==", "Zm-v", "=Zm9"})
        EXPECT_EQ(native::Base64Decode(bad), std::nullopt) << bad;
}

}  // namespace
