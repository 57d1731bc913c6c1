// The top-run client: its request table (queueing before the registration, replay, the 30 s
// sweep), the registration reply, the medal check of a past week, and the record's info text.
#include <gtest/gtest.h>

#include <limits>

#include "OnlineFixture.h"
#include "core/RealTimeTracker.h"
#include "online/DateManager.h"
#include "online/TopRunManager.h"
#include "online/TopRunReplyProbe.h"
#include "profile/PlayerInfo.h"

namespace {

using Command = TopRunManager::Command;

// Every test gets a new manager that talks to a loopback ranking server, with the current week
// fixed at 202602. ServerSees moves transfers only, so a test can look at the state between a
// request's arrival and the handling of its reply; Pump is what lets the manager act on it.
class TopRunTest : public onlinetest::OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        engine::Settings::Set("leaderBoardBaseUrl", ranking.BaseUrl());
        OzmiCloud::ResetInstance();
        manager = TopRunManager::Instance();
        ASSERT_NE(manager, nullptr);
        manager->Init();
        DateManager::Reset();
        DateManager::RankWeekString = "202602";
    }
    void TearDown() override {
        // Transfers end before the manager that started them goes, and while the server, a member
        // of the fixture, still exists.
        engine::Http::AbortAll();
        OzmiCloud::ResetInstance();
        DateManager::Reset();
        OnlineTest::TearDown();
    }
    // Moves the transfers until the ranking server has seen `n` requests, without running the
    // game (no reply is read yet).
    bool ServerSees(size_t n) {
        for (int i = 0; i < 500 && ranking.Requests().size() < n; ++i) {
            engine::Http::WaitForActivity(20);
            engine::Http::Poll();
        }
        return ranking.Requests().size() >= n;
    }
    bool Settled() {
        return Pump([&] { return engine::Http::ActiveCount() == 0; });
    }

    testsupport::LoopbackServer ranking;
    TopRunManager* manager = nullptr;
};

TEST_F(TopRunTest, RequestsBeforeTheRegistrationWaitAndAreReplayedAfterIt) {
    manager->PushScore(120, "", "202602", "", nullptr);
    manager->PushScore(340, "", "202602", "", nullptr);  // overwrites the same record
    ASSERT_EQ(manager->requestDataForWeb.size(), 1u);
    // This refers into the manager's own table, so it must not be used once Register below changes
    // that table.
    const TopRunManager::RequestData& queued = manager->requestDataForWeb[0];
    EXPECT_TRUE(queued.waiting);
    EXPECT_EQ(queued.score, 340);
    EXPECT_EQ(queued.start, 0);
    EXPECT_EQ(queued.end, 20);
    EXPECT_TRUE(ranking.Requests().empty());

    ranking.SetReply(R"({"status":1})");
    manager->Register("Mira", nullptr);
    ASSERT_TRUE(ServerSees(1));
    EXPECT_NE(ranking.Requests()[0].path.find("/index/commit_info"), std::string::npos);
    ASSERT_TRUE(Pump([&] { return manager->FindRequesetData(Command::Register) == nullptr; }));
    EXPECT_TRUE(manager->hasRegister);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NetRegister"), 1);
    EXPECT_EQ(manager->FindRequesetData(Command::Register), nullptr);
    // The next frame replays the waiting push.
    Frames(1);
    // The registration's path, /index/commit_info, contains /index/commit too, so only the score
    // in the body tells the push apart. It must be 340, the value that replaced 120.
    ASSERT_TRUE(Pump([&] {
        for (const auto& r : ranking.Requests())
            if (r.path.find("/index/commit") != std::string::npos &&
                r.body.find("340") != std::string::npos)
                return true;
        return false;
    }));
}

TEST_F(TopRunTest, ARefusedRegistrationDropsTheQueue) {
    manager->UpdateUserName("Kit", nullptr);
    manager->PullList("score", 0, 19, "", "202602", "", nullptr);
    ranking.SetReply(R"({"status":2})");
    manager->Register("Kit", nullptr);
    ASSERT_TRUE(ServerSees(1));
    ASSERT_TRUE(Pump([&] { return manager->FindRequesetData(Command::Register) == nullptr; }));
    EXPECT_FALSE(manager->hasRegister);
    EXPECT_TRUE(manager->requestDataForWeb.empty());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NetRegister", -1), 0);
}

TEST_F(TopRunTest, ASentRequestIsDroppedOnceMoreThanThirtySecondsHavePassed) {
    manager->hasRegister = true;
    ranking.SetReply("[]");
    manager->UpdateUserName("Kit", nullptr);
    ASSERT_EQ(manager->requestDataForWeb.size(), 1u);
    // Copied, because the entry is gone after the second Step. Step takes a point in time, not a
    // frame's length, hence the sums.
    const float sent = manager->requestDataForWeb[0].time;
    manager->Step(sent + 30.0f);
    EXPECT_EQ(manager->requestDataForWeb.size(), 1u) << "exactly 30 s: still waiting";
    manager->Step(sent + 30.05f);
    EXPECT_TRUE(manager->requestDataForWeb.empty());
    EXPECT_FALSE(manager->isActive);
}

TEST_F(TopRunTest, AReplyAfterTheDropNeverReachesTheListener) {
    manager->hasRegister = true;
    int calls = 0;
    manager->GetServerTime([&](const std::optional<std::string>&) { ++calls; });
    // The entry is dropped before the test has moved any transfer. The request still reaches the
    // server afterwards, so dropping does not cancel it; the reply just finds no listener to call.
    manager->Step(manager->requestDataForWeb[0].time + 31);
    ASSERT_TRUE(ServerSees(1));
    Settled();
    Frames(3);
    EXPECT_EQ(calls, 0);
}

// The first list's info names week 202601 while the current one is 202602, which sets off a second
// request for the past week. Its reply puts the player at place 4, a silver place, so the server's
// silver count of 2 becomes 3. Afterwards the record carries week 202602 and the weekly best of
// 900 is back at 0.
TEST_F(TopRunTest, APastWeeksRankAddsItsMedalAndStartsTheWeekAfresh) {
    manager->hasRegister = true;
    TopRunData& d = Player().TopRunData();
    d.fields["country"] = "DE";
    Player().ResetWeeklyHighestScore(900);
    ASSERT_EQ(Player().weeklyHighestScore(), 900);
    const std::string info =
        R"({\"c\":\"DE\",\"w\":\"202601\",\"g\":0,\"s\":2,\"b\":0,\"nick\":\"Mira\"})";
    ranking.SetReply(R"([{"i":")" + info + R"(","r":1}])");
    manager->PullList("score", 0, 19, "", "202602", "", nullptr);
    ASSERT_TRUE(ServerSees(1));
    // Swapped after the server has seen the first request and before the game runs, so the second
    // request gets place 4. Had place 1 of the first reply been counted, gold would have risen
    // instead.
    ranking.SetReply(R"([{"i":")" + info + R"(","r":4}])");
    ASSERT_TRUE(Pump([&] { return ranking.Requests().size() >= 2; }));
    EXPECT_NE(ranking.Requests()[1].body.find("week=202601"), std::string::npos)
        << "one request for the past week";
    ASSERT_TRUE(Pump([&] { return !manager->updateMadal; }));
    EXPECT_EQ(TopRunInfo::Medals(d, "hasSliverMedal"), 3);
    EXPECT_EQ(TopRunInfo::Medals(d, "hasGoldMedal"), 0);
    EXPECT_EQ(TopRunInfo::WeekString(d), "202602");
    EXPECT_EQ(Player().weeklyHighestScore(), 0);
}

TEST_F(TopRunTest, TheCurrentWeekNeedsNoMedalCheck) {
    manager->hasRegister = true;
    ranking.SetReply(
        R"([{"i":"{\"c\":\"DE\",\"w\":\"202602\",\"g\":0,\"s\":0,\"b\":0,\"nick\":\"x\"}"}])");
    manager->PullList("score", 0, 19, "", "202602", "", nullptr);
    ASSERT_TRUE(ServerSees(1));
    // The info's week equals the current one, so the pull must stay the only request. The extra
    // frames give a wrong second one time to show.
    Settled();
    Frames(2);
    EXPECT_EQ(ranking.Requests().size(), 1u);
    EXPECT_FALSE(manager->updateMadal);
}

TEST_F(TopRunTest, TheInfoTextHasItsOrderAndTheNameAtMostTwelveCharacters) {
    TopRunData d;
    d.fields["playerName"] = "ABCDEFGHIJKLM";
    // Compared as text because the order of the keys counts. Only the name was set, so the other
    // values are the defaults; its 13 letters lose the last one.
    EXPECT_EQ(TopRunInfo::ToUserInfo(d),
              R"({"c":"NOTSET","w":"201824","g":0,"s":0,"b":0,"nick":"ABCDEFGHIJKL"})");
    d.fields["playerName"] = "ABCDEFGHIJKL";
    TopRunInfo::CheckDorsam(d);
    EXPECT_EQ(TopRunInfo::PlayerName(d), "ABCDEFGHIJKL");
}

TEST_F(TopRunTest, AnInfoObjectFillsTheRecordOnlyWhenEveryValueReads) {
    TopRunData d;
    d.fields["playerName"] = "Tabbo";
    const engine::Json good = engine::Json::parse(
        R"({"c":"DE","w":"202601","g":4294967298,"nick":"Wuffel-the-long-dog"})");
    EXPECT_TRUE(TopRunInfo::PopulateFromJson(d, good));
    EXPECT_EQ(TopRunInfo::Country(d), "DE");
    EXPECT_EQ(TopRunInfo::WeekString(d), "202601");
    EXPECT_EQ(TopRunInfo::Medals(d, "hasGoldMedal"), 2) << "the low 32 bits";
    EXPECT_EQ(TopRunInfo::Medals(d, "hasSliverMedal"), 0) << "a missing key keeps its value";
    EXPECT_EQ(TopRunInfo::PlayerName(d), "Wuffel-the-l");

    // The three objects hold a valid country before the bad value, so a record filled key by key
    // would already show FR.
    for (const char* bad : {R"({"c":"FR","g":"three"})", R"({"c":"FR","nick":7})",
                            R"({"c":"FR","s":1.5})", R"(["c","FR"])"}) {
        EXPECT_FALSE(TopRunInfo::PopulateFromJson(d, engine::Json::parse(bad))) << bad;
        EXPECT_EQ(TopRunInfo::Country(d), "DE") << bad << ": nothing half-filled";
    }
}

// A digit d is the character 32 + d, lowest digit first: 95 * 95 + 3 has the digits 3, 0 and 1,
// thus '#', ' ' and '!'. The sign is dropped, so -96 gives 1 and 1. GetLast4 takes the first four
// characters, which are the lowest digits, and fills up with '!'; the largest int loses its fifth,
// ':'.
TEST_F(TopRunTest, NumbersBecomeBase95DigitsAndFourCharacters) {
    struct Case {
        int number;
        std::vector<char> digits;
        std::string four;
    };
    const Case cases[] = {
        {0, {' '}, " !!!"},
        {94, {'~'}, "~!!!"},
        {95, {' ', '!'}, " !!!"},
        {95 * 95 + 3, {'#', ' ', '!'}, "# !!"},
        {-96, {'!', '!'}, "!!!!"},
        {std::numeric_limits<int>::max(), {'"', '?', 'd', 'B', ':'}, "\"?dB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TopRunInfo::_10ChangeTo95(c.number), c.digits) << c.number;
        EXPECT_EQ(TopRunInfo::GetLast4(TopRunInfo::_10ChangeTo95(c.number)), c.four) << c.number;
    }
    EXPECT_EQ(TopRunInfo::_10ChangeTo95(std::numeric_limits<int>::min()).size(), 5u);
}

TEST_F(TopRunTest, TheWeekComesFromTheRankingsServerTimeAndReleasesTheWaitingPush) {
    // SetUp filled in a week; it has to be empty here, or the wait below would end before the
    // server's answer is read.
    DateManager::RankWeekString.clear();
    DateManager::AddServerTimeCallBack("PushScore", nullptr);
    ranking.SetReply("1767787200");  // Wednesday 2026-01-07 12:00 UTC
    DateManager::SetRankWeekString(777, true);
    ASSERT_TRUE(ServerSees(1));
    EXPECT_NE(ranking.Requests()[0].path.find("/index/gettime"), std::string::npos);
    ASSERT_TRUE(Pump([] { return !DateManager::RankWeekString.empty(); }));
    // Week 2 runs from Monday 5 to Sunday 11 January and is written without a leading zero. At
    // noon 12 hours remain of the day, and 4.5 days, or 108 hours, to the week's end.
    EXPECT_EQ(DateManager::RankWeekString, "20262");
    EXPECT_DOUBLE_EQ(DateManager::deltaTime, 12 * 3600);
    EXPECT_TRUE(DateManager::serverTimeCallback.empty());
    const TopRunManager::RequestData* push = manager->FindRequesetData(Command::PushScore);
    ASSERT_NE(push, nullptr) << "queued until the registration";
    EXPECT_EQ(push->score, 777);
    EXPECT_EQ(push->week, "20262");
    EXPECT_FALSE(DateManager::CheckForNewCalc()) << "the day is still on";
    EXPECT_EQ(DateManager::TopRunRemainTimeToString().substr(0, 3), "108");
}

TEST_F(TopRunTest, AServerTimeThatIsNoNumberKeepsTheWeekAndTheWaitingCallbacks) {
    std::vector<std::string> shown;
    DateManager::showConnectError = [&](const std::string& t) { shown.push_back(t); };
    DateManager::AddServerTimeCallBack("PullList", nullptr);
    // The listener is called directly: a text that is no number and a missing reply end the same
    // way. The callback stays in the list, so it is still there when a valid time comes.
    DateManager::GetServerTimeListener(std::string("later"));
    DateManager::GetServerTimeListener(std::nullopt);
    EXPECT_EQ(shown, (std::vector<std::string>{"Connect Error.", "Connect Error."}));
    EXPECT_EQ(DateManager::RankWeekString, "202602");
    EXPECT_EQ(DateManager::serverTimeCallback.size(), 1u);
}

}  // namespace

// The past week's medal check adds this week's medal to the count the server kept; a count at
// the largest int stays there rather than wrapping round to a negative number.
TEST_F(TopRunTest, APastWeeksMedalCountGrowsByOneAndStaysAtTheLargestInt) {
    // The ranks try each medal twice: 2 and 1 give gold, 7 and 10 silver, 15 and 20 bronze. A
    // count of 2147483646 still grows by one to the limit, while 2147483647 stays.
    const struct {
        int rank;
        const char* server;  // the info's count key
        const char* field;   // the record's
        const char* count;   // the server's count, as JSON
        int expected;
    } cases[] = {
        {2, "g", "hasGoldMedal", "4", 5},
        {7, "s", "hasSliverMedal", "0", 1},
        {15, "b", "hasBronzeMedal", "2147483646", 2147483647},
        {1, "g", "hasGoldMedal", "2147483647", 2147483647},
        {10, "s", "hasSliverMedal", "2147483647", 2147483647},
        {20, "b", "hasBronzeMedal", "2147483647", 2147483647},
    };
    for (const auto& c : cases) {
        TopRunData& d = Player().TopRunData();
        d.fields = engine::Json::object();
        // Puts the manager in the state of having asked for the past week, so the reply below is
        // taken as that week's result.
        manager->updateMadal = true;
        const std::string info = std::string(R"({\"c\":\"DE\",\"w\":\"202601\",\")") + c.server +
                                 R"(\":)" + c.count + R"(,\"nick\":\"Mira\"})";
        const std::string reply =
            R"([{"i":")" + info + R"(","r":)" + std::to_string(c.rank) + "}]";
        TopRunReplyProbe::Deliver(*manager, TopRunReplyProbe::Reply::LeaderBoards, reply);
        EXPECT_EQ(TopRunInfo::Medals(d, c.field), c.expected) << c.field << " from " << c.count;
        EXPECT_FALSE(manager->updateMadal) << c.field;
        // Ends transfers that handling the reply may have started, before the next case begins.
        engine::Http::AbortAll();
    }
}
