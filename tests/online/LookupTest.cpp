// The two public look-ups (country and public address) against the loopback services: the
// address each asks, what reaches the listener, the failures that leave it uncalled, the
// server-down state that does not apply to them, and the local store's country check on top.
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "definitions/XGlobal.h"
#include "online/QuelmCloudRequests.h"
#include "profile/LocalDB.h"

namespace {

using onlinetest::OnlineTest;
using Fault = onlinetest::TestBackend::Fault;
using Q = QuelmCloudRequests;

class LookupTest : public OnlineTest {
protected:
    // The base set-up comes first, because the addresses written to the settings are asked from
    // the back end.
    void SetUp() override {
        OnlineTest::SetUp();
        engine::Settings::Set("geoIpServiceUrl", backend->GeoIpBase());
        engine::Settings::Set("ipAddressLookupUrl", backend->IpEchoUrl());
        backend->SetPublicAddress("203.0.113.9", "BR");
    }
    void TearDown() override {
        // The flag is static and one test sets it, so it is cleared even when that test ends
        // early.
        XGlobal::serverCrashed = false;
        OnlineTest::TearDown();
    }
    // Runs `lookup` on the global controller until its transfer has ended.
    void Run(engine::Routine lookup) {
        // The arrival is awaited before the end of the transfers. No transfer is active until the
        // routine has started one, so waiting only for a count of 0 could succeed at once. The
        // last two frames let the routine go on and call its listener.
        const size_t before = backend->Requests().size();
        global->StartRoutine(std::move(lookup));
        ASSERT_TRUE(Pump([&] { return backend->Requests().size() > before; }));
        ASSERT_TRUE(Pump([] { return engine::Http::ActiveCount() == 0; }));
        Frames(2);
    }
};

TEST_F(LookupTest, TheCountryLookUpAsksForTheOwnOrTheGivenAddress) {
    onlinetest::Replies replies;
    // Without an address the path ends after /geo/json/ and the service answers for the caller,
    // here BR. A given address is appended to the path and gets its own answer, here US.
    Run(Q::RequestCountryCode("", replies.Listener()));
    Run(Q::RequestCountryCode("192.0.2.1", replies.Listener()));
    ASSERT_EQ(replies.got.size(), 2u);
    // A missing reply is turned into an empty text, so the search fails as a check instead of the
    // access throwing.
    EXPECT_NE(replies.got[0].value_or("").find(R"("countryCode":"BR")"), std::string::npos);
    EXPECT_NE(replies.got[1].value_or("").find(R"("countryCode":"US")"), std::string::npos);
    const auto requests = backend->Requests();
    EXPECT_EQ(requests[0].path, "/geo/json/");
    EXPECT_EQ(requests[1].path, "/geo/json/192.0.2.1");
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_TRUE(log.Contains("RequestCountryCode success:\n"));
    EXPECT_FALSE(log.Contains("203.0.113.9")) << "the reply names the player's address";
}

TEST_F(LookupTest, TheAddressLookUpHandsOnThePlainTextAndLogsOnlyItsSize) {
    onlinetest::Replies replies;
    Run(Q::RequestIpAddress(replies.Listener()));
    ASSERT_EQ(replies.got.size(), 1u);
    // The listener gets an optional, so this comparison needs a present value as well as the right
    // text.
    EXPECT_EQ(replies.got[0], "203.0.113.9");
    EXPECT_EQ(backend->Requests().at(0).path, "/echo");
    EXPECT_TRUE(log.Contains("ipStr: an address of 11 characters"));
    EXPECT_TRUE(log.Contains("RequestIpAddress success:\n"));
    EXPECT_FALSE(log.Contains("203.0.113.9"));
}

TEST_F(LookupTest, AnEmptyAnswerStillReachesTheListenerButNamesNoAddress) {
    backend->FailWith(Fault::EmptyBody, "/echo");
    onlinetest::Replies replies;
    Run(Q::RequestIpAddress(replies.Listener()));
    ASSERT_EQ(replies.got.size(), 1u);
    // An empty body is a successful transfer, so the listener gets a present but empty text and
    // not the nullopt of a request that was never sent.
    EXPECT_EQ(replies.got[0], "");
    EXPECT_FALSE(log.Contains("ipStr: "));
}

struct LookupFault {
    const char* name;
    Fault fault;
};

class LookupFaultTest : public LookupTest, public ::testing::WithParamInterface<LookupFault> {};

// A transfer that fails (no answer, an error status, or no answer before the time-out) only
// logs: the listener is never called, so the caller's state stays as it was.
TEST_P(LookupFaultTest, AFailedLookUpLogsAndLeavesTheListenerUncalled) {
    backend->FailWith(GetParam().fault);
    int called = 0;
    // Both look-ups share this counter, so a single call from either of them is enough to fail the
    // test.
    auto count = [&](const std::optional<std::string>&) { ++called; };
    global->StartRoutine(Q::RequestCountryCode("", count));
    global->StartRoutine(Q::RequestIpAddress(count));
    // Both requests must have arrived before the time-out clock moves below, so that both are
    // running when their time is up.
    ASSERT_TRUE(Pump([&] { return backend->Requests().size() == 2; }));
    // The frames show that running the game on does not end a hanging transfer; both stay active
    // until the separate time-out clock passes the limit.
    if (GetParam().fault == Fault::Hang) {
        Frames(3);
        EXPECT_EQ(engine::Http::ActiveCount(), 2u) << "nothing ends by itself";
        timeoutClock.Advance(onlinetest::kTimeoutSeconds + 1);
    }
    ASSERT_TRUE(Pump([] { return engine::Http::ActiveCount() == 0; }));
    Frames(2);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(log.Contains("RequestCountryCode error:\n"));
    EXPECT_TRUE(log.Contains("RequestIpAddress error:\n"));
}

INSTANTIATE_TEST_SUITE_P(All, LookupFaultTest,
                         ::testing::Values(LookupFault{"NoAnswer", Fault::NoAnswer},
                                           LookupFault{"ErrorStatus", Fault::ErrorStatus},
                                           LookupFault{"TimeOut", Fault::Hang}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LookupTest, WithoutAnAddressSettingTheLookUpFailsWithoutCallingTheListener) {
    engine::Settings::Set("ipAddressLookupUrl", "");
    int called = 0;
    global->StartRoutine(Q::RequestIpAddress([&](const auto&) { ++called; }));
    // No request arrives in this case, so Run cannot be used, as it waits for one. The error in
    // the log is the sign that the routine has ended.
    ASSERT_TRUE(Pump([&] { return log.Contains("RequestIpAddress error:\n"); }));
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(backend->Requests().empty());
}

TEST_F(LookupTest, WhileTheServerIsDownTheCountryLookUpStillGoesOut) {
    XGlobal::serverCrashed = true;
    onlinetest::Replies serverTime;
    // The listener is called inside this call, before any frame has run, so a caller must be ready
    // for its answer before the call returns.
    Q::RequestServerSecTime(serverTime.Listener());
    ASSERT_EQ(serverTime.got.size(), 1u);
    EXPECT_EQ(serverTime.got[0], std::nullopt) << "the back end answers nothing at once";
    onlinetest::Replies country;
    Run(Q::RequestCountryCode("", country.Listener()));
    EXPECT_EQ(country.got.size(), 1u);
    // The single path proves that the server-time request never left, while the country look-up
    // was not held back by the same flag.
    EXPECT_EQ(backend->Paths(), std::vector<std::string>{"/geo/json/"});
}

TEST_F(LookupTest, TheCountryCheckStoresTheCodeAndIgnoresAReplyThatDoesNotRead) {
    LocalDB::countryCode = "";
    LocalDB::CheckCountryCode();
    ASSERT_TRUE(Pump([&] { return !backend->Requests().empty(); }));
    // The arrival of the request is not enough, since the code is stored only when the reply has
    // been handled; the wait is therefore on the value itself.
    ASSERT_TRUE(Pump([&] { return LocalDB::countryCode == "BR"; }));

    // The good code from the first check stays in place, so a reply that cleared or overwrote it
    // would show in each round.
    for (Fault bad : {Fault::MalformedJson, Fault::WrongTypes, Fault::EmptyBody}) {
        backend->FailWith(bad);
        // Requests add up over the rounds, so the count is taken again before each check to
        // recognise the new one.
        const size_t before = backend->Requests().size();
        LocalDB::CheckCountryCode();
        ASSERT_TRUE(Pump([&] { return backend->Requests().size() > before; }));
        ASSERT_TRUE(Pump([] { return engine::Http::ActiveCount() == 0; }));
        Frames(2);
        EXPECT_EQ(LocalDB::countryCode, "BR") << static_cast<int>(bad);
    }
}

TEST_F(LookupTest, WithoutAGeoServiceTheCountryCheckSendsNothing) {
    engine::Settings::Set("geoIpServiceUrl", "");
    LocalDB::countryCode = "";
    LocalDB::CheckCountryCode();
    // Nothing is expected to happen, so there is nothing to wait for; a few frames give a request
    // the chance to leave if one had been started.
    Frames(3);
    EXPECT_TRUE(backend->Requests().empty());
    EXPECT_EQ(LocalDB::countryCode, "");
    // A missing service is not treated as a failed look-up, so the check must leave no error in
    // the log.
    EXPECT_FALSE(log.Contains("RequestCountryCode error"));
}

}  // namespace
