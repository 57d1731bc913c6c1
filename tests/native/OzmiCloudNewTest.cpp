// The second cloud client and the second event tracker, present though no flow starts them:
// request paths with their URL-encoded query strings, form fields in order, the answers while
// the back end is down, the player's own ranking row, and the tracker's event form.
#include "native/OzmiCloudNew.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NativeFixture.h"
#include "engine/Json.h"
#include "native/OzmiTrackEvent.h"
#include "native/QuelmCloud.h"
#include "support/LoopbackServer.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;
using nativetest::FormFields;

// Each test gets its own loopback server, whose address reaches the client as the native layer's
// config answer. What the tests compare is therefore the request as it arrived over HTTP, not the
// client's idea of it.
class OzmiCloudNewTest : public nativetest::NativeTest {
protected:
    void SetUp() override {
        nativetest::NativeTest::SetUp();
        // This stored id is what the rows below expect under uid or uuid, and what the log must
        // not contain.
        engine::PlayerPrefs::SetString("UidDvC", "dvc-1");
        std::string base = server.BaseUrl() + "/cloud";
        // The answers go by config id: 1 is the app id, 2 the cloud base and 8 the version the
        // tracker sends; other ids answer with empty text. The base is captured by value because
        // the responder is called long after SetUp has returned.
        layer->Respond("getConfig", [base](const native::NativeArgs& args) {
            int id = std::get<int32_t>(args.at(0));
            return native::NativeResult::Ok(native::Text(id == 1   ? "app 7&x"
                                                         : id == 2 ? base
                                                         : id == 8 ? "42"
                                                                   : ""));
        });
        // The responder is in place before the layer is bound, so a config read made during the
        // binding would get these answers too.
        InitWithScriptedLayer();
    }
    // Runs frames until n requests have arrived, then returns a copy of the list. The result of
    // the wait is dropped, so after a time-out the list is short and the caller must check its
    // size before indexing.
    std::vector<testsupport::LoopbackServer::Received> Received(size_t n = 1) {
        testsupport::PumpUntil(world, [&] { return server.Requests().size() >= n; });
        return server.Requests();
    }
    testsupport::LoopbackServer server;
};

// One client call together with the whole request it must produce. The success test and the
// back-end-down test share these rows.
struct RequestCase {
    const char* name;
    // Takes the listener as an argument, so each test can hand its own to the same call.
    std::function<void(OzmiCloudNew&, native::ReplyCallback)> call;
    const char* method;
    const char* path;
    // Compared as received, still URL-encoded; an empty text means that the request must carry no
    // query.
    const char* query;
    // A vector of pairs rather than a map, so that comparing it also checks the order of the
    // fields and would show a repeated key.
    Fields fields;
    const char* logPrefix;
};

std::vector<RequestCase> RequestCases() {
    // The same id travels under two keys: the two name calls (getname, upname) send it as uuid,
    // the other forms as uid.
    const std::pair<std::string, std::string> uid{"uid", "dvc-1"}, uuid{"uuid", "dvc-1"},
        app{"appid", "app 7&x"};
    // The space in the app id becomes %20 and the ampersand %26. Rows with this query leave appid
    // out of the form; the index paths have no query, and those that post put appid in the form.
    const char* q = "appid=app%207%26x";
    using C = OzmiCloudNew;
    using R = native::ReplyCallback;
    // At most one period is sent, the first non-empty of month, week and day: "mo", "wk", "" gives
    // month=mo, and "", "wk", "dy" gives week=wk. An empty info is left out too. The time request
    // has no fields and goes out as a GET. RegisterUser wraps the nick in JSON, so the quote in it
    // must arrive escaped.
    return {
        {"server_time",
         [](C& c, R l) { c.RequestServerSecTime(l); },
         "GET",
         "/cloud/index/gettime",
         "",
         {},
         "RequestSecTime: "},
        {"cloud_name",
         [](C& c, R l) { c.RequestCloudName(l); },
         "POST",
         "/cloud/index/getname",
         "",
         {uuid, app},
         "RequestCloudName: "},
        {"list_week",
         [](C& c, R l) { c.RequestLeaderBoardsData("w", 1, 20, l, "", "wk", "dy"); },
         "POST",
         "/cloud/index/mobile_sv",
         "",
         {uid, app, {"tag", "w"}, {"start", "1"}, {"end", "20"}, {"week", "wk"}},
         "RequestLeaderBoardsData: "},
        {"score_month",
         [](C& c, R l) { c.SubmitScore("t", 99, "{}", l, "mo", "wk", ""); },
         "POST",
         "/cloud/index/commit",
         "",
         {uid, app, {"tag", "t"}, {"score", "99"}, {"info", "{}"}, {"month", "mo"}},
         "SubmitScore: "},
        {"score_no_period",
         [](C& c, R l) { c.SubmitScore("t", 1, "", l); },
         "POST",
         "/cloud/index/commit",
         "",
         {uid, app, {"tag", "t"}, {"score", "1"}},
         "SubmitScore: "},
        {"submit_name",
         [](C& c, R l) { c.SubmitName("Wuffel", l); },
         "POST",
         "/cloud/index/upname",
         "",
         {uuid, app, {"nick", "Wuffel"}},
         "SubmitName: "},
        {"register",
         [](C& c, R l) { c.RegisterUser("Wu\"ffel", l); },
         "POST",
         "/cloud/index/commit_info",
         "",
         {uid, app, {"info", "{\"nick\":\"Wu\\\"ffel\"}"}},
         "RegisterUser: "},
        {"update_info",
         [](C& c, R l) { c.UpdateUserInfo("{\"nick\":\"n\"}", l); },
         "POST",
         "/cloud/index/commit_info",
         "",
         {uid, app, {"info", "{\"nick\":\"n\"}"}},
         "UpdateUserInfo: "},
        {"cd_key",
         [](C& c, R l) { c.VerifyCDKey("GIFT-1", l); },
         "POST",
         "/cloud/Redcode/authRedCode",
         q,
         {uid, {"redcode", "GIFT-1"}},
         "VerifyCDKey: "},
        {"mail",
         [](C& c, R l) { c.RequestMail(3, l); },
         "POST",
         "/cloud/Email/getEmailInfo",
         q,
         {uid, {"lid", "3"}},
         "RequestMail: "},
        {"multi_mail",
         [](C& c, R l) { c.RequestMultiLangMail(4, l); },
         "POST",
         "/cloud/Email/getMultiEmailInfo",
         q,
         {uid, {"lid", "4"}},
         "RequestMultiLangMail: "},
        {"delete_mail",
         [](C& c, R l) { c.DeleteMail("m1", l); },
         "POST",
         "/cloud/Email/delEmailInfo",
         q,
         {uid, {"id", "m1"}},
         "DeleteMail: "},
        {"delete_multi_mail",
         [](C& c, R l) { c.DeleteMultiLangMail("m2", l); },
         "POST",
         "/cloud/Email/delMultiEmailInfo",
         q,
         {uid, {"id", "m2"}},
         "DeleteMultiLangMail: "},
        {"notice",
         [](C& c, R l) { c.RequestNotice(1, l); },
         "POST",
         "/cloud/Notice/getNotInfo",
         q,
         {uid, {"lid", "1"}},
         "RequestNotice: "},
        {"activity",
         [](C& c, R l) { c.RequestActivity(2, l); },
         "POST",
         "/cloud/Active/getActiveInfo",
         q,
         {uid, {"lid", "2"}},
         "RequestActivity: "},
        {"multi_activity",
         [](C& c, R l) { c.RequestMultiLangActivity(5, l); },
         "POST",
         "/cloud/Active/getMultiActiveInfo",
         q,
         {uid, {"lid", "5"}},
         "RequestMultiLangActivity: "},
    };
}

class OzmiCloudNewRequestTest : public OzmiCloudNewTest,
                                public ::testing::WithParamInterface<RequestCase> {};

TEST_P(OzmiCloudNewRequestTest, SendsItsFormToItsPathAndHandsOnTheReply) {
    const RequestCase& c = GetParam();
    // Set before the call, so the server cannot answer with anything else.
    server.SetReply("reply-body");
    std::optional<std::string> reply;
    // Kept apart from the reply, since an empty optional is also a valid answer and could not show
    // whether the listener ran.
    bool called = false;
    c.call(OzmiCloudNew::Instance(), [&](const std::optional<std::string>& r) {
        called = true;
        reply = r;
    });
    ASSERT_TRUE(testsupport::PumpUntil(world, [&] { return called; }));
    EXPECT_EQ(reply, "reply-body");
    auto got = server.Requests();
    // Exactly one request: a repeated send would fail here, and an empty list stops the test
    // before got[0] is read.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, c.method);
    EXPECT_EQ(got[0].path, c.path);
    EXPECT_EQ(got[0].query, c.query);
    EXPECT_EQ(FormFields(got[0].body), c.fields);
    // The prefix proves that the call did write to the log, which gives the check for the missing
    // id its meaning.
    EXPECT_TRUE(log.Contains(c.logPrefix));
    EXPECT_FALSE(log.Contains("dvc-1")) << "the device id stays out of the log";
}

TEST_P(OzmiCloudNewRequestTest, AnswersNothingAtOnceWhileTheBackEndIsDown) {
    // The hook is set before the call because the client has to see the back end as down while it
    // handles the call.
    native::Hooks().serverCrashed = [] { return true; };
    bool called = false;
    GetParam().call(OzmiCloudNew::Instance(), [&](const std::optional<std::string>& r) {
        called = true;
        EXPECT_FALSE(r.has_value());
    });
    // Checked before any frame has run, so the listener must have been called inside the request
    // call itself.
    EXPECT_TRUE(called);
    // A request that must not exist cannot be waited for; a few frames give a wrongly started one
    // time to reach the server.
    Frames(3);
    EXPECT_TRUE(server.Requests().empty());
}

// Names each test after its row. GoogleTest needs these names to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Operations, OzmiCloudNewRequestTest, ::testing::ValuesIn(RequestCases()),
                         [](const auto& p) { return std::string(p.param.name); });

// Empty text has no nick to send, so the listener gets an empty optional within the call, just as
// when the back end is down.
TEST_F(OzmiCloudNewTest, UpdateUserInfoWithoutANickSendsNothing) {
    bool called = false;
    OzmiCloudNew::Instance().UpdateUserInfo("", [&](const auto& r) {
        called = true;
        EXPECT_FALSE(r.has_value());
    });
    EXPECT_TRUE(called);
    Frames(3);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(OzmiCloudNewTest, AFailedRequestReachesTheListenerAsNothing) {
    server.SetReply("no", 500);
    // Starts with a value, so the final nullopt can come from nowhere but the listener. The
    // server's error body "no" must not be handed on.
    std::optional<std::string> reply = "unset";
    bool called = false;
    OzmiCloudNew::Instance().RequestNotice(1, [&](const auto& r) {
        called = true;
        reply = r;
    });
    ASSERT_TRUE(testsupport::PumpUntil(world, [&] { return called; }));
    EXPECT_EQ(reply, std::nullopt);
}

struct RowsCase {
    const char* name;
    const char* reply;
    // True when the reply is a list whose first row has a u other than the player's id; in the
    // other cases the reply must come back unchanged.
    bool ownRowAdded;
};

class OzmiCloudNewRowsTest : public OzmiCloudNewTest,
                             public ::testing::WithParamInterface<RowsCase> {};

TEST_P(OzmiCloudNewRowsTest, PutsAPlaceholderRowFirstWhenTheListStartsWithSomeoneElse) {
    server.SetReply(GetParam().reply);
    std::optional<std::string> reply;
    bool called = false;
    OzmiCloudNew::Instance().RequestLeaderBoardsData("w", 0, 9, [&](const auto& r) {
        called = true;
        reply = r;
    });
    ASSERT_TRUE(testsupport::PumpUntil(world, [&] { return called; }));
    ASSERT_TRUE(reply.has_value());
    if (!GetParam().ownRowAdded) {
        // Compared as text, not as parsed JSON, so even a changed space would fail. This also
        // covers the reply that cannot be parsed.
        EXPECT_EQ(*reply, GetParam().reply);
        return;
    }
    engine::Json rows = engine::Json::parse(*reply);
    engine::Json original = engine::Json::parse(GetParam().reply);
    // One row more than the server sent: the list of one becomes two, with the added row at index
    // 0.
    ASSERT_EQ(rows.size(), original.size() + 1);
    EXPECT_EQ(rows[0]["r"], -1);
    EXPECT_EQ(rows[0]["u"], "dvc-1");
    EXPECT_EQ(rows[0]["s"], -1);
    // The value of i is JSON held in a string, so it has to be parsed a second time before the
    // nick can be read.
    EXPECT_EQ(engine::Json::parse(rows[0]["i"].get<std::string>())["nick"], "YourName");
    EXPECT_EQ(rows[1], original[0]);
}

// Only the first case gains a row, since its u is "other" and the player is "dvc-1". An object, an
// empty list and plain text have no first row to compare; the plain text holds the player's id and
// still passes through untouched.
INSTANTIATE_TEST_SUITE_P(
    Replies, OzmiCloudNewRowsTest,
    ::testing::Values(RowsCase{"someone_else_first", "[{\"u\":\"other\",\"s\":50,\"r\":1}]", true},
                      RowsCase{"own_row_first", "[{\"u\":\"dvc-1\",\"s\":50}]", false},
                      RowsCase{"status_reply", "{\"status\":-1}", false},
                      RowsCase{"empty_list", "[]", false},
                      RowsCase{"not_json", "oops dvc-1", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(OzmiCloudNewTest, GetUidFallsBackToTheDeviceAndNeverLogsIt) {
    // The text "nil" counts as no stored id, so the lookup moves on to the device identifier.
    engine::PlayerPrefs::SetString("UidDvC", "nil");
    // An instance made earlier could still hold the old id, so it is dropped once the stored value
    // has changed.
    QuelmCloud::ResetInstance();
    engine::SystemInfo info;
    info.deviceUniqueIdentifier = "hardware-id-55";
    engine::SystemInfo::Set(info);
    std::string seen;
    // Records the id handed to the hook, which must be the same one that GetUid returns. It is
    // installed first because the hook runs during that call.
    native::Hooks().updateDeviceCloudUid = [&](const std::string& id) { seen = id; };
    EXPECT_EQ(OzmiCloudNew::Instance().GetUid(), "hardware-id-55");
    EXPECT_EQ(seen, "hardware-id-55");
    EXPECT_TRUE(log.Contains("device id: "));
    EXPECT_FALSE(log.Contains("hardware-id-55"));
}

TEST_F(OzmiCloudNewTest, TheBaseAndAppIdAreReadOnceFromTheNativeLayer) {
    OzmiCloudNew& c = OzmiCloudNew::Instance();
    c.GetUrl(OzmiCloudNew::RequestCommand::GetMail);
    c.GetUrl(OzmiCloudNew::RequestCommand::GetNotice);
    EXPECT_EQ(c.LeaderBoardUrl, server.BaseUrl() + "/cloud");
    EXPECT_EQ(c.appid, "app 7&x");
    // Each address needs both the base and the app id for its query. Two addresses without keeping
    // the values would make four reads; two reads mean one for each value.
    EXPECT_EQ(layer->CallCount("getConfig"), 2);
}

// The lookups return routines, so they go through StartGlobal instead of starting by themselves
// like the other requests.
TEST_F(OzmiCloudNewTest, TheLookupsHandOnTheReplyOnlyOnSuccess) {
    engine::Settings::Set("ipAddressLookupUrl", server.BaseUrl() + "/ip");
    engine::Settings::Set("countryLookupUrl", server.BaseUrl() + "/geo/");
    server.SetReply("203.0.113.9");
    std::optional<std::string> ip;
    engine::Routines::StartGlobal(
        OzmiCloudNew::Instance().RequestIpAddress([&](const auto& r) { ip = r; }));
    ASSERT_TRUE(testsupport::PumpUntil(world, [&] { return ip.has_value(); }));
    EXPECT_EQ(ip, "203.0.113.9");
    EXPECT_FALSE(log.Contains("203.0.113.9")) << "the address is personal data";

    server.SetReply("{\"countryCode\":\"DE\"}");
    std::optional<std::string> country;
    engine::Routines::StartGlobal(OzmiCloudNew::Instance().RequestCountryCode(
        "203.0.113.9", [&](const auto& r) { country = r; }));
    ASSERT_TRUE(testsupport::PumpUntil(world, [&] { return country.has_value(); }));
    EXPECT_EQ(server.Requests().back().path, "/geo/203.0.113.9");

    server.SetReply("down", 500);
    bool called = false;
    engine::Routines::StartGlobal(
        OzmiCloudNew::Instance().RequestIpAddress([&](const auto&) { called = true; }));
    // The server counts the request before it answers: wait for the failure itself.
    ASSERT_TRUE(testsupport::PumpUntil(
        world, [&] { return log.Contains("RequestIpAddress error:\n") || called; }));
    // Unlike the form requests, which hand an empty optional to the listener on failure, a failed
    // lookup leaves its listener uncalled and writes to the log.
    EXPECT_FALSE(called);
    // The first address lookup, the country lookup and the failed address lookup: a retry after
    // the 500 would make it four.
    EXPECT_EQ(server.Requests().size(), 3u);
}

// ---------------------------------------------------------------- the second event tracker

class OzmiTrackEventTest : public OzmiCloudNewTest {
protected:
    void SetUp() override {
        OzmiCloudNewTest::SetUp();
        engine::Settings::Set("trackEventServerUrl", server.BaseUrl() + "/track");
        // Comes after the setting, so that the next Instance() starts with this test's server
        // address.
        OzmiTrackEvent::ResetInstance();
    }
};

// This tracker sends every non-empty event text, here event1 and event3, and passes the byte FF
// through as it is. OzmiCloud's Statistics differs on both points: it sends one event text and
// replaces invalid bytes.
TEST_F(OzmiTrackEventTest, PostsEveryNonEmptyEventFieldUnchangedWithThePurchaseFlag) {
    OzmiTrackEvent::Instance().OnEvent("u-1", "a", "", "c\xFF",
                                       OzmiTrackEvent::PurchaseType::RecordYes, 3);
    auto got = Received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, "/track/api/Dot/OnEventVer");
    EXPECT_EQ(FormFields(got[0].body), (Fields{{"appid", "app 7&x"},
                                               {"uid", "u-1"},
                                               {"event1", "a"},
                                               {"event3", "c\xFF"},
                                               {"version", "42"},
                                               {"pubchase", "1"},
                                               {"num_count", "3"}}));
    EXPECT_TRUE(testsupport::PumpUntil(world, [&] {
        return log.Contains("OzmiTrackEvent.OnEvent: ");
    })) << "the reply is only logged";
}

// All three event texts are filled, so the empty uid is the one reason left for sending nothing.
TEST_F(OzmiTrackEventTest, AnEmptyUidSendsNothing) {
    OzmiTrackEvent::Instance().OnEvent("", "a", "b", "c", OzmiTrackEvent::PurchaseType::RecordNo,
                                       0);
    Frames(3);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(OzmiTrackEventTest, TheOtherPathsAreKnownButUnused) {
    OzmiTrackEvent& t = OzmiTrackEvent::Instance();
    using C = OzmiTrackEvent::RequestCommand;
    std::string base = server.BaseUrl() + "/track";
    EXPECT_EQ(t.GetUrl(C::StartLevel), base + "/api/Dot/StartLevelVer");
    EXPECT_EQ(t.GetUrl(C::LevelSuccess), base + "/api/Dot/LevelSuccessVer");
    EXPECT_EQ(t.GetUrl(C::LevelFailed), base + "/api/Dot/LevelFailedVer");
    EXPECT_EQ(t.GetUrl(C::LevelRestart), base + "/api/Dot/LevelRestartVer");
    EXPECT_EQ(t.GetUrl(C::LevelPropCount), base + "/api/Dot/LevelPopCountVer");
}

}  // namespace
