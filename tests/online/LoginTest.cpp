// The login once per run of the app and what follows it, the server time into the local store,
// the weekly score submission and the uploads of the own record, against the test back end.
#include <gtest/gtest.h>

#include <algorithm>

#include "OnlineFixture.h"
#include "definitions/XGlobal.h"
#include "online/BackendReply.h"
#include "online/QuelmCloudRequests.h"
#include "online/QuelmPlayer.h"
#include "online/RankQueries.h"
#include "profile/PlayerInfo.h"

namespace {

using onlinetest::OnlineTest;
using Fault = onlinetest::TestBackend::Fault;

constexpr const char* kLogin = "/Gameuser/myid";
constexpr const char* kUpload = "/Gameappdata/hcommit";
constexpr const char* kReadBack = "/Gameappdata/hgetall";
constexpr const char* kMail = "/api/Email/getMultiEmailInfo";

class LoginTest : public OnlineTest {
protected:
    // The paths the back end saw, without the local store's own server-time requests.
    std::vector<std::string> LoginPaths() const {
        // The local store may ask for the time between the login's own requests, which would upset
        // the exact counts and positions checked on this list.
        std::vector<std::string> out;
        for (const std::string& p : backend->Paths())
            if (p != "/api/index/gettime") out.push_back(p);
        return out;
    }
    // Logs in and runs the game on until the first mail request has been answered.
    void FirstLogin() {
        // The two time steps follow the game's delays: 1.1 seconds let the login leave, and 2.6
        // more let the mail request leave once the record has been read back.
        global->LoginQuelmCloud();
        Advance(1.1);
        ASSERT_TRUE(AwaitRequests(kReadBack));
        Advance(2.6);
        ASSERT_TRUE(AwaitRequests(kMail));
    }
};

TEST_F(LoginTest, AFirstLoginMakesTheRecordUploadsItsRowReadsItBackAndFetchesTheMail) {
    backend->SeedUser(onlinetest::kDevice, "u500", "AURun",
                      {{"playerName", "Mira"}, {"playerLvl", "7"}, {"subscription", "yes"}});
    // The character is chosen before the login, because the upload that follows the login carries
    // it. The seeded row has no characterindex, so the 2 found later can only come from this
    // device.
    Player().currentCharacter(2);
    global->LoginQuelmCloud();
    global->LoginQuelmCloud();  // within the 5 s window: no second login
    // The two steps stand on either side of the one-second delay: nothing has left at 0.9 seconds,
    // and the login has left at 1.1.
    Advance(0.9);
    EXPECT_EQ(Seen(kLogin), 0u) << "the request leaves a second after the call";
    Advance(0.2);
    ASSERT_TRUE(AwaitRequests(kReadBack));
    ASSERT_NE(global->myselfPlayer, nullptr);
    EXPECT_TRUE(global->userSigned);
    EXPECT_EQ(LocalDB::uniqueCloudUid, "u500");
    EXPECT_EQ(engine::PlayerPrefs::GetString("UniqueCUid"), "u500");
    const QuelmPlayer& me = *global->myselfPlayer;
    EXPECT_TRUE(me.isMe);
    EXPECT_EQ(me.uid(), "u500");
    // The seeded row holds texts, so these checks also cover the conversion: "7" becomes level 7
    // and "yes" becomes a subscription.
    EXPECT_EQ(me.name(), "Mira") << "the row read back";
    EXPECT_EQ(me.playerLevel(), 7);
    EXPECT_TRUE(me.isSubscribe());
    EXPECT_EQ(me.characterindex(), 2);
    EXPECT_EQ(backend->Data("AURun").at("u500").value("characterindex", ""), "2");

    EXPECT_EQ(Seen(kMail), 0u);
    Advance(2.6);
    ASSERT_TRUE(AwaitRequests(kMail));
    // The upload and the read-back leave in the same frame; they may arrive in either order.
    std::vector<std::string> paths = LoginPaths();
    ASSERT_EQ(paths.size(), 4u);
    // Only positions 1 and 2 are sorted, as the end of the range is exclusive. The login must
    // still be first and the mail last, and hcommit sorts before hgetall.
    std::sort(paths.begin() + 1, paths.begin() + 3);
    EXPECT_EQ(paths, (std::vector<std::string>{kLogin, kUpload, kReadBack, kMail}));
    EXPECT_EQ(backend->Requests().back().Field("uid"), "u500");

    // Signed: the main menu showing again logs in no more.
    global->userSigning = false;
    global->LoginQuelmCloud();
    Advance(1.5);
    EXPECT_EQ(Seen(kLogin), 1u);
}

TEST_F(LoginTest, AChangedLanguageIsUploadedFirstAndTheFlagClearsOnSuccess) {
    // The flag and the language have to be set before the login, since the upload under test
    // belongs to what follows the first reply.
    XGlobal::QuelmPlayerLanguageCodeIsChange = true;
    LocalDB::LanguageCode = "zh";
    FirstLogin();
    std::vector<std::string> uploads;
    // The body of each upload is gathered from the back end's record, so the comparison below also
    // proves that there were exactly two.
    for (const auto& r : backend->Requests())
        if (r.path == kUpload) uploads.push_back(r.inner->value("json", ""));
    // Sorting makes the comparison independent of the order of arrival; the text with
    // characterindex comes before the one with language.
    std::sort(uploads.begin(), uploads.end());
    EXPECT_EQ(uploads,
              (std::vector<std::string>{R"({"characterindex":"0"})", R"({"language":"zh"})"}));
    EXPECT_EQ(backend->Data("AURun").at(LocalDB::uniqueCloudUid).value("language", ""), "zh");
    EXPECT_FALSE(XGlobal::QuelmPlayerLanguageCodeIsChange);
}

TEST_F(LoginTest, ALaterLoginReplyOnlyRefreshesTheUserId) {
    FirstLogin();
    const std::string first = global->myselfPlayer->uid();
    // Both flags block a login, so both are cleared to let a second request out while the record
    // of the first login still exists.
    global->userSigned = false;
    global->userSigning = false;
    global->LoginQuelmCloud();
    Advance(1.1);
    ASSERT_TRUE(AwaitRequests(kLogin, 2));
    EXPECT_TRUE(global->userSigned);
    EXPECT_EQ(global->myselfPlayer->uid(), first);
    EXPECT_EQ(Seen(kReadBack), 1u) << "no second record, no second read-back";
}

// One row of the fault table. The two flags are separate because a reply that arrives but does not
// read can take the server down without changing the base address.
struct LoginFault {
    const char* name;
    Fault fault;
    bool crashed;  // the server-down state follows
    bool flipped;  // the base tag flips (a null or empty reply)
};

class LoginFaultTest : public LoginTest, public ::testing::WithParamInterface<LoginFault> {};

TEST_P(LoginFaultTest, ABadReplyMakesNoRecordAndMayTakeTheServerDown) {
    const LoginFault& c = GetParam();
    backend->FailWith(c.fault, kLogin);
    global->LoginQuelmCloud();
    Advance(1.1);
    // A hanging request ends only when the time-out clock moves, and that clock is separate from
    // the game time. The request must have arrived first, or the clock would move before there was
    // a transfer to time out.
    if (c.fault == Fault::Hang) {
        ASSERT_TRUE(Pump([&] { return Seen(kLogin) == 1; }));
        timeoutClock.Advance(onlinetest::kTimeoutSeconds + 1);
    }
    ASSERT_TRUE(AwaitRequests(kLogin));
    EXPECT_EQ(global->myselfPlayer, nullptr);
    EXPECT_FALSE(global->userSigned);
    EXPECT_EQ(XGlobal::serverCrashed, c.crashed);
    // The tag starts at 0, so 1 means that the base address was switched once.
    EXPECT_EQ(QuelmCloudRequests::UrlTag(), c.flipped ? 1 : 0);
    EXPECT_EQ(LocalDB::uniqueCloudUid, "");

    // After the window a new login may start; while the server is down nothing leaves.
    backend->ClearFaults();
    // With the 1.1 seconds above this makes 5.1 since the first call, just past the 5-second
    // window in which a repeated login is ignored.
    Advance(4.0);
    global->LoginQuelmCloud();
    Advance(1.1);
    Pump([] { return engine::Http::ActiveCount() == 0; });
    // With the server down the count stays at the one failed request. Otherwise the second login
    // leaves, and with the faults cleared it makes the record.
    EXPECT_EQ(Seen(kLogin), c.crashed ? 1u : 2u);
    EXPECT_EQ(global->myselfPlayer != nullptr, !c.crashed);
    EXPECT_EQ(QuelmCloudRequests::UrlTag(), c.flipped ? 1 : 0)
        << "a login that never left does not flip the base again";
}

// Transfers without a usable body take the server down and flip the base. Malformed JSON and huge
// numbers take it down without a flip. A refusal or wrong types do neither, so the player may
// simply try again. The names become part of the test names and may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, LoginFaultTest,
    ::testing::Values(LoginFault{"NoAnswer", Fault::NoAnswer, true, true},
                      LoginFault{"TimeOut", Fault::Hang, true, true},
                      LoginFault{"ErrorStatus", Fault::ErrorStatus, true, true},
                      LoginFault{"EmptyBody", Fault::EmptyBody, true, true},
                      LoginFault{"MalformedJson", Fault::MalformedJson, true, false},
                      LoginFault{"Refused", Fault::WrongStatus, false, false},
                      LoginFault{"WrongTypes", Fault::WrongTypes, false, false},
                      LoginFault{"HugeNumbers", Fault::HugeNumbers, true, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LoginTest, StatusMinusOneTakesTheServerDown) {
    // The back end's own failure answer.
    EXPECT_EQ(QuelmUserTable::CreateMyselfUserTable(std::string(R"({"status":-1})")), nullptr);
    // The reply is handed in directly, so the state can only come from the status in it and not
    // from a failed transfer.
    EXPECT_TRUE(XGlobal::serverCrashed);
}

TEST_F(LoginTest, TheServerTimeGoesIntoTheLocalStoreAndSetsTheWeek) {
    // Wednesday 2026-01-07 12:00 UTC.
    backend->SetServerTime(1'767'787'200);
    LocalDB::signing = false;
    LocalDB::RequestTimeServer(0);
    Advance(0.2);
    ASSERT_TRUE(AwaitRequests("/api/index/gettime"));
    Frames(1);
    EXPECT_EQ(LocalDB::serverTime, 1'767'787'200);
    EXPECT_TRUE(LocalDB::getAppStartServiceTime);
    // 7 January lies in the second calendar week of 2026. The week date is the year followed by
    // the week in two digits, hence 202602 and not 20262.
    EXPECT_EQ(LocalDB::GetWeekTimes(), 2);
    EXPECT_EQ(global->GetWeekDate(), "202602");
}

TEST_F(LoginTest, AServerTimeThatIsNoNumberChangesNothing) {
    // A known time is set first, so that a bad reply which wrote 0 or a partial number would show.
    LocalDB::UpdateServerTime(1'767'787'200);
    for (Fault f :
         {Fault::MalformedJson, Fault::HugeNumbers, Fault::EmptyBody, Fault::ErrorStatus}) {
        backend->FailWith(f);
        // The flag is cleared in each round, so a request is not held back by what the failed one
        // before it left.
        LocalDB::signing = false;
        LocalDB::RequestTimeServer(0);
        Advance(0.2);
        Pump([] { return engine::Http::ActiveCount() == 0; });
        Frames(1);
        EXPECT_EQ(LocalDB::serverTime, 1'767'787'200);
    }
}

TEST_F(LoginTest, AWeeklyBestGoesToTheNormalTableAndForASubscriberAlsoToTheVipTable) {
    FirstLogin();
    LocalDB::UpdateServerTime(1'767'787'200);
    // The week's table is chosen from the server time, so the time has to be set before this call;
    // the scores are then looked up under 202602.
    global->GetWeekStart_SetRankTag();
    // The round without a subscription must come first. A row written to the second table by a
    // subscriber would still be there and spoil the check that it is absent. The later score of
    // 900 also beats the 700 already stored.
    for (bool subscribed : {false, true}) {
        LocalDB::subscribed = subscribed;
        onlinetest::Replies replies;
        const int score = subscribed ? 900 : 700;
        global->SubmitWeekHighScore(score, replies.Listener());
        ASSERT_TRUE(Pump([&] { return !replies.got.empty(); }));
        // The listener may be called while a second submission is still under way, so the tables
        // are read only after the transfers have ended.
        Pump([] { return engine::Http::ActiveCount() == 0; });
        EXPECT_TRUE(online::ReadSuccess(replies.got[0], "score"));
        EXPECT_EQ(backend->Table("1", "202602").at(LocalDB::uniqueCloudUid), score);
        // The count is 0 or 1 and is compared with the flag itself: no row without a subscription,
        // one row with it.
        EXPECT_EQ(backend->Table("2", "202602").count(LocalDB::uniqueCloudUid), subscribed);
    }
    const auto last = backend->Requests().back();
    EXPECT_EQ(last.inner->value("rank_type", ""), "week");
    EXPECT_TRUE(last.tokenOk);
}

TEST_F(LoginTest, UploadsOfTheRecordCompleteOnlyOnStatusOne) {
    FirstLogin();
    QuelmPlayer& me = *global->myselfPlayer;
    // One counter serves all the callbacks of this test, so it reaches 2 after the two good
    // uploads and has to stay there.
    int done = 0;
    me.SaveUserName("Kit", [&] { ++done; });
    me.SubUserRunInfo([&] { ++done; }, 61, 120, 3, 1, -1, 0, 2);
    ASSERT_TRUE(Pump([&] { return done == 2; }));
    EXPECT_EQ(backend->Data("AURun").at(me.uid()).value("playerName", ""), "Kit");
    // The dumped text is compared whole, so the order of the fields counts too, and so does the
    // fact that numbers are sent as texts. The arguments follow the callback in the same order,
    // from 61 as runtime to 2 as doublescoretimes.
    EXPECT_EQ(backend->Data("AURun2663").at(me.uid()).dump(),
              R"({"version":"1.0.7","runtime":"61","getcoin":"120","curlevel":"3",)"
              R"("revivetimes":"1","headfly":"-1","doublecoinstimes":"0","doublescoretimes":"2"})");
    // The three faults cover a reply that refuses, a transfer that gets no answer and a reply that
    // does not parse. None may be reported to the caller as done.
    for (Fault f : {Fault::WrongStatus, Fault::NoAnswer, Fault::MalformedJson}) {
        backend->FailWith(f);
        me.SaveUserLevel(9, [&] { ++done; });
        Pump([] { return engine::Http::ActiveCount() == 0; });
        Pump([] { return engine::Http::ActiveCount() == 0; });
    }
    EXPECT_EQ(done, 2);
}

TEST_F(LoginTest, WithoutARowOnlyTheRunRecordIsSent) {
    // No login takes place here; the player is built with a null row. The getters must fall back
    // to fixed values: level 1, score 0 and rank -1.
    QuelmPlayer none(nullptr, 3, false, false);
    EXPECT_EQ(none.playerLevel(), 1);
    EXPECT_EQ(none.score(), 0);
    EXPECT_EQ(none.rankIdx(), -1);
    EXPECT_FALSE(none.isSubscribe());
    // The callbacks are null as well, so neither the calls that give up nor the one that sends may
    // depend on having one.
    none.SaveAllUserInfo(nullptr);
    none.SaveUserLevel(2, nullptr);
    none.SaveUserName("x", nullptr);
    none.SubUserRunInfo(nullptr, 1, 2, 3, 4, 5, 6, 7);
    ASSERT_TRUE(AwaitRequests(kUpload));
    // One request in total shows that the three calls needing the row sent nothing, while the run
    // record does not depend on it.
    EXPECT_EQ(backend->Requests().size(), 1u);
    EXPECT_TRUE(log.Contains("UserTable is NULL"));
}

TEST_F(LoginTest, AnExceptionReportCarriesTheTypeAndTheFunctionsOnly) {
    FirstLogin();
    // The message holds a player's name and a file path, and the trace holds object paths. The
    // upload replaces the message with the exception type and cuts each trace line before " on ",
    // so "Update of Spinner on /Stage/Box" becomes "Update of Spinner".
    global->UploadCatchedException(ExceptionID::Intro2, "player Mira at /home/mira/save.dat",
                                   "Update of Spinner on /Stage/Box\nStart of Game on /Game",
                                   "std::runtime_error");
    // The first upload is the login's own, so the report is the second.
    ASSERT_TRUE(AwaitRequests(kUpload, 2));
    const auto r = backend->Requests().back();
    EXPECT_EQ(r.inner->value("rk", ""), "AECatch");
    EXPECT_EQ(r.inner->value("expire", ""), "15552000");
    // In a raw string the \n stays a backslash and a letter, which is how JSON writes the line
    // break between the two functions.
    EXPECT_EQ(
        r.inner->value("json", ""),
        R"({"id":"Intro2","msg":"std::runtime_error","stackTrace":"Update of Spinner\nStart of Game"})");
    EXPECT_TRUE(r.tokenOk);
}

}  // namespace

namespace {

TEST_F(LoginTest, WithoutAnAddressTheGamePlaysOfflineWithoutTheServerDownState) {
    engine::Settings::Set("backendUrlA", "");
    global->LoginQuelmCloud();
    // This is longer than the one-second delay, so a login that was only waiting would have left
    // by now.
    Advance(1.5);
    // The signing flag must not stay set, or it would go on blocking later logins although no
    // reply can come to clear it.
    EXPECT_FALSE(global->userSigning);
    EXPECT_FALSE(XGlobal::serverCrashed);
    EXPECT_EQ(QuelmCloudRequests::UrlTag(), 0);
    EXPECT_TRUE(backend->Requests().empty());
    EXPECT_FALSE(log.Contains("server crashed"));
}

TEST_F(LoginTest, TheOwnRankAndScoreComeFromTheWeeklyTable) {
    FirstLogin();
    LocalDB::UpdateServerTime(1'767'787'200);
    global->GetWeekStart_SetRankTag();
    Player().WeekhighestScore();  // the profile notices the new week and starts it at 0
    onlinetest::Replies submitted;
    global->SubmitWeekHighScore(640, submitted.Listener());
    ASSERT_TRUE(Pump([&] { return !submitted.got.empty(); }));
    std::vector<int> got;
    // The three answers may come in any order, so they are collected in one list and sorted. That
    // leaves -1 for the table without a row, 1 for the rank and 640 for the score.
    online::RequestMyselfRankIdx("1", [&](int v) { got.push_back(v); });
    online::RequestMyselfRankScore("1", [&](int v) { got.push_back(v); });
    online::RequestMyselfRankIdx("2", [&](int v) { got.push_back(v); });  // not ranked there
    ASSERT_TRUE(Pump([&] { return got.size() == 3; }));
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<int>{-1, 1, 640}));
    // Nothing in this test writes these two values directly; the submission and the look-ups have
    // to leave them in the record and in the profile.
    EXPECT_EQ(global->myselfPlayer->score(), 640);
    EXPECT_EQ(Player().WeekhighestScore(), 640);
}

}  // namespace
