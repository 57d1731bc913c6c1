// What the three request hosts share: one persistent object each, found again rather than made
// twice; and, for the two hosts that answer at once, nothing for an empty address, while the back
// end is down or from an inactive host. Also the back-end client's clock-made device id.
#include "native/RequestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "NativeFixture.h"
#include "native/OzmiHttpHelper.h"
#include "native/OzmiHttpHelperNew.h"
#include "native/QuelmCloud.h"
#include "native/QuelmHttpHelper.h"

namespace {

// Runs one set of checks against several request host classes by hiding each class behind function
// objects. Case<Host>() fills a HostCase, the INSTANTIATE lines hand the cases to the fixtures,
// and a test body reaches its host through GetParam() alone. The QuelmCloud tests at the end stand
// apart: they set the system identifier, read the id through QuelmCloud::Instance(), and reset
// that instance where the answer has to come from the stored preference.
struct HostCase {
    const char* name;        // the class name, as the inactive-host log line gives it
    const char* objectName;  // the persistent object's name
    std::function<engine::Component*()> instance;
    std::function<engine::Component*(engine::GameObject&)> addTo;
    std::function<void(std::string, native::ReplyCallback)> makeRequest;
};

// The lambdas call Host::Instance() each time instead of storing a pointer, because gtest builds
// the parameters before the first test runs. All three lambdas must compile for every Host listed
// below, even where no test calls makeRequest.
template <class Host>
HostCase Case(const char* name) {
    return {name, Host::kObjectName.data(), [] { return Host::Instance(); },
            [](engine::GameObject& go) { return go.AddComponent<Host>(); },
            [](std::string url, native::ReplyCallback callback) {
                Host::Instance()->MakeRequest(std::move(url), std::move(callback), {});
            }};
}

class RequestHostTest : public nativetest::NativeTest,
                        public ::testing::WithParamInterface<HostCase> {};

TEST_P(RequestHostTest, LivesOnOnePersistentObjectOfItsName) {
    engine::Component* first = GetParam().instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetParam().instance(), first);
    EXPECT_EQ(first->gameObject().name(), GetParam().objectName);
    ASSERT_NE(first->gameObject().scene(), nullptr);
    EXPECT_TRUE(first->gameObject().scene()->persistent) << "kept across scene loads";
}

TEST_P(RequestHostTest, AHostAlreadyInTheSceneIsFoundInsteadOfMade) {
    // The object has a name of its own, so the host can only be found by its component, not by the
    // persistent object's name.
    engine::GameObject* go = world.CreateObject("PlacedByHand");
    engine::Component* placed = GetParam().addTo(*go);
    EXPECT_EQ(GetParam().instance(), placed);
}

// A subclass of its own lets these tests run for fewer hosts: gtest ties a TEST_P to the suite it
// names, so the tests of RequestHostTest are not repeated here.
class AnsweringHostTest : public RequestHostTest {};

TEST_P(AnsweringHostTest, AnEmptyAddressGetsNothingAtOnce) {
    bool called = false;
    // Starts with a value, so an empty reply afterwards can only have come from the callback.
    std::optional<std::string> reply = "unset";
    GetParam().makeRequest("", [&](const std::optional<std::string>& r) {
        called = true;
        reply = r;
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(reply, std::nullopt);
}

TEST_P(AnsweringHostTest, NothingIsSentWhileTheBackEndIsDown) {
    native::Hooks().serverCrashed = [] { return true; };
    bool called = false;
    // The flag becomes true only for a reply without a value; a reply with text and no reply at
    // all both leave it false. No frame is run, so the answer must come inside MakeRequest.
    GetParam().makeRequest("http://127.0.0.1:9/none",
                           [&](const std::optional<std::string>& r) { called = !r.has_value(); });
    EXPECT_TRUE(called);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_P(AnsweringHostTest, AnInactiveHostLogsByNameAndAnswersNothing) {
    // makeRequest looks the host up again, so Instance() must still return this inactive one; a
    // fresh, active host would not log the line expected below.
    GetParam().instance()->gameObject().SetActive(false);
    bool called = false;
    GetParam().makeRequest("http://127.0.0.1:9/none",
                           [&](const std::optional<std::string>& r) { called = !r.has_value(); });
    EXPECT_TRUE(called);
    EXPECT_TRUE(
        log.Contains(std::string(GetParam().name) + ".MakeRequest: the request host is inactive"));
}

// gtest appends this to the test name, so it must be unique within a suite and free of spaces and
// punctuation.
std::string CaseName(const ::testing::TestParamInfo<HostCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Hosts, RequestHostTest,
                         ::testing::Values(Case<OzmiHttpHelper>("OzmiHttpHelper"),
                                           Case<OzmiHttpHelperNew>("OzmiHttpHelperNew"),
                                           Case<QuelmHttpHelper>("QuelmHttpHelper")),
                         CaseName);

INSTANTIATE_TEST_SUITE_P(Hosts, AnsweringHostTest,
                         ::testing::Values(Case<OzmiHttpHelperNew>("OzmiHttpHelperNew"),
                                           Case<QuelmHttpHelper>("QuelmHttpHelper")),
                         CaseName);

using QuelmCloudTest = nativetest::NativeTest;

TEST_F(QuelmCloudTest, WithoutAnyIdTheDeviceIdIsMadeFromTheLocalClockAndKept) {
    // Two hours add 7200 seconds to the start time, which tells local time from UTC in the id.
    wall.SetOffset(std::chrono::hours(2));
    engine::SystemInfo info;
    info.deviceUniqueIdentifier = "";
    engine::SystemInfo::Set(info);
    std::string id = QuelmCloud::Instance().GetDeviceUid();
    // "uid", the local seconds, and nine random digits as the fraction.
    const std::string head = "uid" + std::to_string(nativetest::kStartUnixSeconds + 2 * 3600) + ".";
    ASSERT_EQ(id.size(), head.size() + 9) << id;
    EXPECT_EQ(id.substr(0, head.size()), head);
    EXPECT_EQ(id.find_first_not_of("0123456789", head.size()), std::string::npos) << id;
    EXPECT_EQ(engine::PlayerPrefs::GetString("UidDvC"), id);
    QuelmCloud::ResetInstance();
    EXPECT_EQ(QuelmCloud::Instance().GetDeviceUid(), id) << "read back from the preference";
}

TEST_F(QuelmCloudTest, TwoDevicesStartingInTheSameSecondGetDifferentIds) {
    engine::SystemInfo info;
    info.deviceUniqueIdentifier = "";
    engine::SystemInfo::Set(info);
    std::set<std::string> ids;
    for (int device = 0; device < 20; ++device) {
        // Both steps are needed: a key left behind would be read back, and a kept instance could
        // still hold the last id. The seconds are the same each round, so only the nine random
        // digits can differ.
        engine::PlayerPrefs::DeleteKey("UidDvC");  // a fresh device
        QuelmCloud::ResetInstance();
        ids.insert(QuelmCloud::Instance().GetDeviceUid());
    }
    EXPECT_EQ(ids.size(), 20u);
}

TEST_F(QuelmCloudTest, ADeviceIdentifierIsStoredLowerCased) {
    engine::SystemInfo info;
    info.deviceUniqueIdentifier = "AB-12-Cd";
    engine::SystemInfo::Set(info);
    EXPECT_EQ(QuelmCloud::Instance().GetDeviceUid(), "ab-12-cd");
    EXPECT_EQ(engine::PlayerPrefs::GetString("UidDvC"), "ab-12-cd");
}

}  // namespace
