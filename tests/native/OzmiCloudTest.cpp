// The game's own analytics and feedback posts, received by a loopback server: paths, fields and
// their order, the ids sent, failures and the time-out; the request host; the old ranking
// client's forms.
#include "native/OzmiCloud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../../bench/AllocationCount.h"
#include "NativeFixture.h"
#include "native/OzmiHttpHelper.h"
#include "support/LoopbackServer.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;
using nativetest::FormFields;

// No native layer is bound in SetUp, so app id and version go out as "0" unless a test calls
// NativeConfig.
class OzmiCloudTest : public nativetest::NativeTest {
protected:
    void SetUp() override {
        nativetest::NativeTest::SetUp();
        engine::Settings::Set("analyticsBaseUrl", server.BaseUrl());
        // The extra /rank in this base makes the path of a request show which of the two settings
        // it was built from.
        engine::Settings::Set("leaderBoardBaseUrl", server.BaseUrl() + "/rank");
        engine::PlayerPrefs::SetString("DeviceUid", "device-1");
    }
    // Runs frames until the server has `n` requests.
    std::vector<testsupport::LoopbackServer::Received> Received(size_t n = 1) {
        // The outcome of the wait is not passed on: on a time-out the caller gets fewer than n
        // requests, which is why the tests assert the size first.
        testsupport::PumpUntil(world, [&] { return server.Requests().size() >= n; });
        return server.Requests();
    }
    // The native layer answers GetConfig by id.
    void NativeConfig(std::map<int, std::string> answers) {
        // The map is copied into the responder, which outlives this call. An id missing from the
        // map answers with empty text, not with an error. A second call within a test replaces the
        // earlier answers.
        layer->Respond("getConfig", [answers](const native::NativeArgs& args) {
            auto it = answers.find(std::get<int32_t>(args.at(0)));
            return native::NativeResult::Ok(native::Text(it != answers.end() ? it->second : ""));
        });
        InitWithScriptedLayer();
    }
    testsupport::LoopbackServer server;
};

TEST_F(OzmiCloudTest, AnEventPostsExactlyItsFieldsInOrder) {
    OzmiCloud::Instance().Statistics("", "", "Main_DailyReward_Claim", 0, 0);
    auto got = Received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].path, "/api/Dot/OnEventVer");
    EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded");
    // The two empty event texts leave no field behind, while a count of zero is still sent. Both
    // zeros for appid and version come from the unbound native layer.
    EXPECT_EQ(FormFields(got[0].body), (Fields{{"appid", "0"},
                                               {"uid", "device-1"},
                                               {"event3", "Main_DailyReward_Claim"},
                                               {"version", "0"},
                                               {"num_count", "0"}}));
}

struct EventCase {
    const char* name;
    const char* event1;
    const char* event2;
    const char* event3;
    int number;
    Fields eventFields;  // between uid and version
    // The number as text, sign included: 250 arrives as "250" and -5 as "-5", with no clamping.
    const char* count;
};

class OzmiCloudEventFieldTest : public OzmiCloudTest,
                                public ::testing::WithParamInterface<EventCase> {};

// The texts are tried in the order event1, event2, event3, and the search stops at the first
// filled one: "a", "", "b" sends event1=a and drops the b.
TEST_P(OzmiCloudEventFieldTest, SendsOnlyTheFirstNonEmptyEventField) {
    const EventCase& c = GetParam();
    // The 7 in the fourth argument appears in none of the expected fields, which shows that this
    // value is not sent.
    OzmiCloud::Instance().Statistics(c.event1, c.event2, c.event3, 7, c.number);
    auto got = Received();
    ASSERT_EQ(got.size(), 1u);
    // The expected form is built around the row: app id and uid in front, the event field if there
    // is one, then version and count.
    Fields expected{{"appid", "0"}, {"uid", "device-1"}};
    expected.insert(expected.end(), c.eventFields.begin(), c.eventFields.end());
    expected.push_back({"version", "0"});
    expected.push_back({"num_count", c.count});
    EXPECT_EQ(FormFields(got[0].body), expected);
}

// With three empty texts the post still goes out, with four fields. The reserved characters must
// come back as one value, so an unescaped & or = would split the field and fail. The invalid byte
// FF turns into EF BF BD, the UTF-8 form of the replacement character.
INSTANTIATE_TEST_SUITE_P(
    Cases, OzmiCloudEventFieldTest,
    ::testing::Values(
        EventCase{"first_wins", "a", "", "b", 0, {{"event1", "a"}}, "0"},
        EventCase{"second", "", "x", "y", 0, {{"event2", "x"}}, "0"},
        EventCase{"none_still_sent", "", "", "", 0, {}, "0"},
        EventCase{"amount", "", "", "earn_gem", 250, {{"event3", "earn_gem"}}, "250"},
        EventCase{"negative_amount", "", "", "spend", -5, {{"event3", "spend"}}, "-5"},
        EventCase{"reserved_characters", "", "", "a&b=c d", 0, {{"event3", "a&b=c d"}}, "0"},
        EventCase{
            "invalid_utf8", "", "", "bad\xFFname", 0, {{"event3", "bad\xEF\xBF\xBDname"}}, "0"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(OzmiCloudTest, TheNativeIdsAreSentWhenTheNativeLayerHasThem) {
    NativeConfig({{1, "9001"}, {8, "314"}});
    OzmiCloud::Instance().Statistics("", "", "Start", 0, 1);
    auto got = Received();
    ASSERT_EQ(got.size(), 1u);
    // With one event field the positions are fixed: appid 0, uid 1, event 2, version 3, num_count
    // 4.
    Fields f = FormFields(got[0].body);
    EXPECT_EQ(f.at(0), (std::pair<std::string, std::string>{"appid", "9001"}));
    EXPECT_EQ(f.at(3), (std::pair<std::string, std::string>{"version", "314"}));
}

TEST_F(OzmiCloudTest, RepeatedEventsSendTheirOwnBodiesAndAskTheNativeIdsOnce) {
    NativeConfig({{1, "9001"}, {8, "314"}});
    // The longest body goes first, so anything left over from it in a reused buffer would show up
    // in the shorter ones that follow.
    OzmiCloud::Instance().Statistics("", "", "GemGet_in_game_run_with_a_long_name", 0, 1);
    OzmiCloud::Instance().Statistics("", "x", "", 0, 12345);
    OzmiCloud::Instance().Statistics("", "", "Gem", 0, -2);
    auto got = Received(3);
    ASSERT_EQ(got.size(), 3u);
    std::vector<Fields> bodies;
    // Decoded first and sorted afterwards, so that the comparison does not depend on which
    // transfer reached the server first.
    for (const auto& r : got)
        bodies.push_back(FormFields(r.body));
    // The transfers may end in any order; each body is whole and its own.
    std::sort(bodies.begin(), bodies.end());
    std::vector<Fields> expected{
        {{"appid", "9001"}, {"uid", "device-1"}, {"event2", "x"}, {"version", "314"},
         {"num_count", "12345"}},
        {{"appid", "9001"}, {"uid", "device-1"}, {"event3", "Gem"}, {"version", "314"},
         {"num_count", "-2"}},
        {{"appid", "9001"},
         {"uid", "device-1"},
         {"event3", "GemGet_in_game_run_with_a_long_name"},
         {"version", "314"},
         {"num_count", "1"}}};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(bodies, expected);
    // Three events that each asked for both values would make six calls.
    EXPECT_EQ(layer->CallCount("getConfig"), 2) << "the app id and the version, once each";
}

// The "0" used while no layer is bound must not be kept as the answer: after the binding, the same
// client has to ask again and send the real values.
TEST_F(OzmiCloudTest, AnEventSentBeforeTheNativeLayerIsBoundAsksAgainOnceItIs) {
    OzmiCloud::Instance().Statistics("", "", "early", 0, 0);
    NativeConfig({{1, "9001"}, {8, "314"}});
    OzmiCloud::Instance().Statistics("", "", "late", 0, 0);
    auto got = Received(2);
    ASSERT_EQ(got.size(), 2u);
    // The two posts may arrive in either order, so each is recognised by its event text at
    // position 2 before its ids are checked.
    for (const auto& r : got) {
        Fields f = FormFields(r.body);
        const bool late = f.at(2).second == "late";
        EXPECT_EQ(f.at(0).second, late ? "9001" : "0");
        EXPECT_EQ(f.at(3).second, late ? "314" : "0");
    }
}

TEST_F(OzmiCloudTest, AnEventWhileTheHostIsInactiveSendsNothing) {
    // An event sent while the helper's object is inactive is dropped, not queued: making the
    // object active again does not bring it back.
    OzmiHttpHelper::Instance()->gameObject().SetActive(false);
    OzmiCloud::Instance().Statistics("", "", "lost", 0, 0);
    OzmiHttpHelper::Instance()->gameObject().SetActive(true);
    OzmiCloud::Instance().Statistics("", "", "sent", 0, 0);
    auto got = Received(1);
    // The wait above ends at the first request. These frames let a late "lost" arrive as well, and
    // the list is then read again because got is a copy.
    Frames(5);
    got = server.Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(FormFields(got[0].body).at(2).second, "sent");
}

TEST_F(OzmiCloudTest, ASecondEventOfAKindAllocatesNothing) {
    // Unconfigured, as a run without an analytics server: the post ends at once.
    engine::Settings::Set("analyticsBaseUrl", "");
    // Long enough that a copy of the text has to allocate; a short id could fit inside the string
    // object and hide the copy from the counter.
    engine::PlayerPrefs::SetString("DeviceUid", "a-device-id-longer-than-a-short-text");
    // Reset once the settings are in place, so that the first event starts with no kept ids or
    // buffers and has to make them.
    OzmiCloud::ResetInstance();
    NativeConfig({{1, "com.example.a-long-application-id"}, {8, "31415926535897932"}});
    // The counter is read right before and right after the sends with no frame in between, so the
    // difference covers the Statistics calls and nothing else.
    const long long first = bench::allocations.load();
    OzmiCloud::Instance().Statistics("", "", "GemGet_in_game_run", 0, 1);
    const long long firstMade = bench::allocations.load() - first;
    const long long before = bench::allocations.load();
    // The same event three times over: a buffer that still had to grow, or was handed back after
    // each post, would show as a count above zero.
    for (int i = 0; i < 3; ++i)
        OzmiCloud::Instance().Statistics("", "", "GemGet_in_game_run", 0, 1);
    const long long made = bench::allocations.load() - before;
    EXPECT_EQ(layer->CallCount("getConfig"), 2);
#if GAME_COUNTS_ALLOCATIONS
    EXPECT_GT(firstMade, 0) << "the first event reads the ids and makes the buffers";
    EXPECT_EQ(made, 0) << "ids, body and request are all kept from the first event";
#else
    (void)firstMade;
    (void)made;
#endif
}

// Here the layer is bound but has no app id, which is a different case from an unbound layer,
// where events carry "0". The default is "2663", and the second call shows that a changed setting
// takes effect without a new instance.
TEST_F(OzmiCloudTest, AnEmptyNativeAppIdFallsBackToTheSetting) {
    NativeConfig({{8, "314"}});
    EXPECT_EQ(OzmiCloud::Instance().GetAppid(), "2663");
    engine::Settings::Set("analyticsFallbackAppId", "77");
    EXPECT_EQ(OzmiCloud::Instance().GetAppid(), "77");
}

// The address passed in does not reach the server: the email field arrives as a single space
// whatever the caller gives.
TEST_F(OzmiCloudTest, FeedbackPostsItsFieldsInOrderWithAOneSpaceEmail) {
    server.SetReply("{\"code\":0}");
    std::optional<std::string> reply;
    bool called = false;
    OzmiCloud::Instance().AddResponse("player@example.org", "Great game & fun", "Tabbo",
                                      [&](const std::optional<std::string>& r) {
                                          called = true;
                                          reply = r;
                                      });
    ASSERT_TRUE(testsupport::PumpUntil(world, [&] { return called; }));
    EXPECT_EQ(reply, "{\"code\":0}");
    auto got = server.Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, "/api/Response/addResponse");
    EXPECT_EQ(FormFields(got[0].body), (Fields{{"appid", "0"},
                                               {"uid", "device-1"},
                                               {"nickname", "Tabbo"},
                                               {"version", "0"},
                                               {"email", " "},
                                               {"response", "Great game & fun"}}));
}

TEST_F(OzmiCloudTest, AFailedFeedbackReachesTheListenerAsNothing) {
    server.SetReply("down", 503);
    // Filled in advance, so that nullopt at the end proves the listener was handed an empty answer
    // instead of the text "down".
    std::optional<std::string> reply = "unset";
    bool called = false;
    OzmiCloud::Instance().AddResponse("", "text", "name", [&](const auto& r) {
        called = true;
        reply = r;
    });
    ASSERT_TRUE(testsupport::PumpUntil(world, [&] { return called; }));
    EXPECT_EQ(reply, std::nullopt);
}

// The time-out runs on a clock the test moves by hand, so ten seconds pass without any real
// waiting.
TEST_F(OzmiCloudTest, AServerThatNeverAnswersEndsInTheTimeOutLikeAFailure) {
    testsupport::SilentServer silent;
    engine::Settings::Set("analyticsBaseUrl", silent.BaseUrl());
    engine::Settings::Set("httpTimeoutSeconds", 10);
    // Dropped after both settings have changed, so the new instance posts to the silent server.
    OzmiCloud::ResetInstance();
    std::optional<std::string> reply = "unset";
    bool called = false;
    OzmiCloud::Instance().AddResponse("", "text", "name", [&](const auto& r) {
        called = true;
        reply = r;
    });
    // The request has to be under way before the clock moves, otherwise the advance would not
    // count towards its time-out.
    Frames(5);
    // 9.5 seconds is still below the limit of 10, so the listener must not have run; one more
    // second makes 10.5 and ends the request.
    timeoutClock.Advance(9.5);
    Frames(1);
    EXPECT_FALSE(called);
    timeoutClock.Advance(1);
    Frames(2);
    EXPECT_TRUE(called);
    EXPECT_EQ(reply, std::nullopt);
}

TEST_F(OzmiCloudTest, TheDeviceIdNeverReachesTheLog) {
    engine::PlayerPrefs::SetString("DeviceUid", "secret-device-42");
    OzmiCloud::Instance().Statistics("", "", "Start", 0, 0);
    // Waits until the event has really arrived. Without this the log check could pass merely
    // because nothing had been sent yet.
    Received();
    Frames(3);
    EXPECT_FALSE(log.Contains("secret-device-42"));
}

struct UidCase {
    const char* name;
    // False means the key does not exist at all, which is a different case from a key that holds
    // an empty text.
    bool storedKey;
    const char* stored;
    const char* deviceId;
    const char* expected;  // "" for the clock-made id
};

class OzmiCloudUidTest : public OzmiCloudTest, public ::testing::WithParamInterface<UidCase> {};

TEST_P(OzmiCloudUidTest, UsesTheStoredIdElseTheDeviceElseTheClockAndStoresIt) {
    const UidCase& c = GetParam();
    // Removes the "device-1" stored by the fixture, which would otherwise be returned in every
    // case.
    engine::PlayerPrefs::DeleteKey("DeviceUid");
    if (c.storedKey) engine::PlayerPrefs::SetString("DeviceUid", c.stored);
    engine::SystemInfo info;
    info.deviceUniqueIdentifier = c.deviceId;
    engine::SystemInfo::Set(info);
    // Fixes the random part of the clock-made id, so that a failing run can be repeated.
    engine::Random::SetSeed(5);
    std::string uid = OzmiCloud::Instance().GetUid();
    if (*c.expected != '\0') {
        EXPECT_EQ(uid, c.expected);
    } else {
        // The clock-made id is a count of milliseconds as text: the start time times 1000 plus 1
        // to 998. A double holds whole numbers of this size exactly, so the bounds are sharp.
        double ms = std::stod(uid);
        double base = nativetest::kStartUnixSeconds * 1000.0;
        EXPECT_GE(ms, base + 1);
        EXPECT_LE(ms, base + 998);
    }
    EXPECT_EQ(engine::PlayerPrefs::GetString("DeviceUid"), uid);
    // With the device identifier reset, the second call can give the same id only by reading back
    // what the first one stored.
    engine::SystemInfo::Reset();
    EXPECT_EQ(OzmiCloud::Instance().GetUid(), uid) << "the next call returns the stored id";
}

// A stored "nil" or empty text counts as missing, just like an absent key, and a stored id wins
// over the device's. The clock is the last resort, used when the device has no identifier either.
INSTANTIATE_TEST_SUITE_P(
    Cases, OzmiCloudUidTest,
    ::testing::Values(UidCase{"stored", true, "abc", "dev", "abc"},
                      UidCase{"missing_key_device", false, "", "DEV-9", "DEV-9"},
                      UidCase{"placeholder_device", true, "nil", "DEV-9", "DEV-9"},
                      UidCase{"empty_device", true, "", "DEV-9", "DEV-9"},
                      UidCase{"placeholder_no_device", true, "nil", "", ""},
                      UidCase{"missing_key_no_device", false, "", "", ""}),
    [](const auto& p) { return std::string(p.param.name); });

struct Utf8Case {
    const char* name;
    std::string in;
    std::string out;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

// Valid text must come out byte for byte the same; what cannot be decoded becomes EF BF BD.
TEST_P(Utf8Test, MakesTheTextValidUtf8) {
    EXPECT_EQ(OzmiCloud::get_uft8(GetParam().in), GetParam().out);
}

// A sequence cut short gives one replacement: E4 B8 lacks its third byte. Where the second byte
// can't follow the first, each byte gets its own: three for the surrogate ED A0 80, two for the
// overlong C0 AF. The stray-byte literal is split because the b would otherwise be read as part of
// the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Test,
    ::testing::Values(
        Utf8Case{"ascii", "Main_DailyReward_Claim", "Main_DailyReward_Claim"},
        Utf8Case{"two_and_three_bytes", "caf\xC3\xA9 \xE4\xB8\xAD", "caf\xC3\xA9 \xE4\xB8\xAD"},
        Utf8Case{"four_bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        Utf8Case{"stray_byte",
                 "a\xFF"
                 "b",
                 "a\xEF\xBF\xBD"
                 "b"},
        Utf8Case{"cut_short", "a\xE4\xB8", "a\xEF\xBF\xBD"},
        Utf8Case{"encoded_surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        Utf8Case{"overlong", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"}, Utf8Case{"empty", "", ""}),
    [](const auto& p) { return std::string(p.param.name); });

using OzmiHttpHelperTest = OzmiCloudTest;

// Compared with the raw body, which shows that fields keep the order they were added in, b before
// a, without sorting.
TEST_F(OzmiHttpHelperTest, EmptyKeysAreLeftOutAndEmptyValuesSent) {
    engine::HttpForm form;
    form.Add("b", "2");
    form.Add("", "dropped");
    form.Add("a", "");
    OzmiHttpHelper::Instance()->MakeRequest(server.BaseUrl() + "/f", {}, form);
    auto got = Received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].body, "b=2&a=");
}

// The form decides the method: with no fields there is no body to post. The flag turns true only
// for a reply that has a value, so a failed request would not pass.
TEST_F(OzmiHttpHelperTest, AnEmptyFormSendsAGet) {
    bool called = false;
    OzmiHttpHelper::Instance()->MakeRequest(server.BaseUrl() + "/g",
                                            [&](const auto& r) { called = r.has_value(); }, {});
    ASSERT_TRUE(testsupport::PumpUntil(world, [&] { return called; }));
    EXPECT_EQ(server.Requests().at(0).method, "GET");
}

TEST_F(OzmiHttpHelperTest, LivesOnOnePersistentObjectNamedHttpHelper) {
    OzmiHttpHelper* a = OzmiHttpHelper::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(OzmiHttpHelper::Instance(), a);
    EXPECT_EQ(a->gameObject().name(), "HttpHelper");
}

// Counts an answer only when it has a value, so all three overlapping requests have to succeed; a
// helper that let a new request replace the running one would stop short of three.
TEST_F(OzmiHttpHelperTest, SeveralRequestsRunAtOnce) {
    int answers = 0;
    for (int i = 0; i < 3; ++i)
        OzmiHttpHelper::Instance()->MakeRequest(server.BaseUrl() + "/p" + std::to_string(i),
                                                [&](const auto& r) { answers += r ? 1 : 0; }, {});
    ASSERT_TRUE(testsupport::PumpUntil(world, [&] { return answers == 3; }));
}

// No request reads 0, a finished one 1 and a failed one 0.9, so a caller that waits for 1 would
// not see it on failure. The failed request needs no wait of its own, as "nowhere" is not a usable
// address.
TEST_F(OzmiHttpHelperTest, ProgressReadsNothingDoneOrFailed) {
    EXPECT_EQ(OzmiHttpHelper::GetProgress(nullptr), 0.0f);
    auto ok = engine::Http::Get(server.BaseUrl() + "/x");
    auto bad = engine::Http::Get("nowhere");
    ASSERT_TRUE(testsupport::PumpUntil(world, [&] { return ok->IsDone(); }));
    EXPECT_EQ(OzmiHttpHelper::GetProgress(ok), 1.0f);
    EXPECT_EQ(OzmiHttpHelper::GetProgress(bad), 0.9f);
}

// ---------------------------------------------------------------- the old ranking client

struct RankCase {
    const char* name;
    // Takes no listener: each row passes an empty callback, so these requests must also work when
    // nobody wants the answer.
    std::function<void(OzmiCloud&)> call;
    const char* path;
    Fields fields;
};

std::vector<RankCase> RankCases() {
    const auto id = std::pair<std::string, std::string>{"uid", "device-1"};
    // The name and time calls send the id as uuid, the score, list and info calls as uid.
    const auto uuid = std::pair<std::string, std::string>{"uuid", "device-1"};
    // "0", since these tests bind no native layer.
    const auto app = std::pair<std::string, std::string>{"appid", "0"};
    // One period at most is sent, month before week before day: "m", "w", "d" gives month=m, and
    // "", "2024-07", "d" gives week=2024-07. Here the time request carries two fields and so is a
    // form post, unlike the bare GET of the newer client. RegisterUser puts the nick into a fixed
    // JSON text, spaces included, with its quote escaped.
    return {
        {"register",
         [](OzmiCloud& c) { c.RegisterUser("Tab\"bo", {}); },
         "/rank/index/commit_info",
         {id,
          app,
          {"info",
           "{\"c\":\"NOTSET\", \"w\":\"201824\", \"g\":0, \"s\":0, \"b\":0, "
           "\"nick\":\"Tab\\\"bo\"}"}}},
        {"update_info",
         [](OzmiCloud& c) { c.UpdateUserInfo("{\"nick\":\"x\"}", {}); },
         "/rank/index/commit_info",
         {id, app, {"info", "{\"nick\":\"x\"}"}}},
        {"score_week",
         [](OzmiCloud& c) { c.SubmitScore("weekly", 1200, "", {}, "", "2024-07", "d"); },
         "/rank/index/commit",
         {id, app, {"tag", "weekly"}, {"score", "1200"}, {"week", "2024-07"}}},
        {"score_info_month",
         [](OzmiCloud& c) { c.SubmitScore("t", 5, "{}", {}, "m", "w", "d"); },
         "/rank/index/commit",
         {id, app, {"tag", "t"}, {"score", "5"}, {"info", "{}"}, {"month", "m"}}},
        {"list_day",
         [](OzmiCloud& c) { c.RequestLeaderBoardsData("t", 0, 49, {}, "", "", "d"); },
         "/rank/index/mobile_sv",
         {id, app, {"tag", "t"}, {"start", "0"}, {"end", "49"}, {"day", "d"}}},
        {"name", [](OzmiCloud& c) { c.RequestCloudName({}); }, "/rank/index/getname", {uuid, app}},
        {"time",
         [](OzmiCloud& c) { c.RequestServerSecTime({}); },
         "/rank/index/gettime",
         {uuid, app}},
        {"submit_name",
         [](OzmiCloud& c) { c.SubmitName("Kittri", {}); },
         "/rank/index/upname",
         {uuid, app, {"nick", "Kittri"}}},
    };
}

class OzmiCloudRankTest : public OzmiCloudTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(OzmiCloudRankTest, PostsItsFormToItsPath) {
    GetParam().call(OzmiCloud::Instance());
    auto got = Received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, GetParam().path);
    // Compares keys, values and order at once, so a field too many fails just like a missing one.
    EXPECT_EQ(FormFields(got[0].body), GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(Operations, OzmiCloudRankTest, ::testing::ValuesIn(RankCases()),
                         [](const auto& p) { return std::string(p.param.name); });

// The text is valid JSON and not empty; it is refused because it has no nick. The listener is
// called before the function returns, which is why the flag is checked before any frame runs.
TEST_F(OzmiCloudTest, UpdateUserInfoWithoutANickAnswersNothingAtOnce) {
    bool called = false;
    OzmiCloud::Instance().UpdateUserInfo("{\"name\":1}", [&](const auto& r) {
        called = true;
        EXPECT_FALSE(r.has_value());
    });
    EXPECT_TRUE(called);
    Frames(3);
    EXPECT_TRUE(server.Requests().empty());
}

// Both halves use the same client without a reset, so the base must follow the newly bound layer.
// A value that is not an address is passed over in favour of the leaderBoardBaseUrl setting,
// recognisable by its /rank.
TEST_F(OzmiCloudTest, TheRankingBaseComesFromTheNativeLayerWhenItIsAnAddress) {
    NativeConfig({{2, server.BaseUrl() + "/native"}});
    EXPECT_EQ(OzmiCloud::Instance().GetUrl(OzmiCloud::RequestCommand::PushScore),
              server.BaseUrl() + "/native/index/commit");
    NativeConfig({{2, "not-an-address"}});
    EXPECT_EQ(OzmiCloud::Instance().GetUrl(OzmiCloud::RequestCommand::PushScore),
              server.BaseUrl() + "/rank/index/commit");
}

TEST_F(OzmiCloudTest, GetUrlNewKnowsOnlyTheTwoLivePaths) {
    OzmiCloud& c = OzmiCloud::Instance();
    EXPECT_EQ(c.GetUrl_New(OzmiCloud::RequestCommand::Statistics),
              server.BaseUrl() + "/api/Dot/OnEventVer");
    EXPECT_EQ(c.GetUrl_New(OzmiCloud::RequestCommand::addResponse),
              server.BaseUrl() + "/api/Response/addResponse");
    // A command without a path here gives an empty optional, not an empty address, and leaves a
    // line in the log; callers have to check before they use the result.
    EXPECT_EQ(c.GetUrl_New(OzmiCloud::RequestCommand::PullList), std::nullopt);
    EXPECT_TRUE(log.Contains("command != RequestCommand.Statistics"));
}

}  // namespace
