// Each failure of the test back end against each reader of a reply, as one table: every one
// ends as no answer (nothing stored, nothing credited, the callback once), and a request that
// is never answered ends with the HTTP time-out. Then a seeded mutation of the good replies,
// which no reader may crash on.
#include <gtest/gtest.h>

#include <random>

#include "OnlineFixture.h"
#include "definitions/XGlobal.h"
#include "online/BackendReply.h"
#include "online/MailReply.h"
#include "online/QuelmCloudRequests.h"
#include "online/QuelmPlayer.h"
#include "online/QuelmUserTable.h"
#include "online/WeekDate.h"

namespace {

using onlinetest::OnlineTest;
using Fault = onlinetest::TestBackend::Fault;

// The table is built when the tests are registered, before a fixture exists. Both functions
// therefore receive the controller as an argument and must not capture one.
struct Handler {
    const char* name;
    // Sends the request; `ended` is called once when its reader has run.
    std::function<void(XGlobal&, std::function<void()> ended)> send;
    // The reader's state is as before the request (no answer).
    std::function<bool(XGlobal&)> unchanged;
};

// ServerTime stores this before its request and compares with it afterwards, so a bad reply that
// set another time would show.
const int64_t kKnownTime = 1'767'787'200;

// An entry has to call `ended` exactly once, on failure too, because the test waits for the first
// call and then counts them. What `unchanged` looks at must hold a known value before the request:
// some entries set it themselves, while Login, Mail and WeeklyScore rely on how the fixture
// starts.
std::vector<Handler> Handlers() {
    return {
        {"Login",
         [](XGlobal&, std::function<void()> ended) {
             QuelmCloudRequests::UserLoginAES(
                 [ended](const std::optional<std::string>& r) {
                     // The reply goes to the reader unchecked, so a missing answer is the reader's
                     // own case to handle.
                     QuelmUserTable::CreateMyselfUserTable(r);
                     ended();
                 },
                 PlatFormType::none, "", 1);
         },
         [](XGlobal&) { return LocalDB::uniqueCloudUid.empty(); }},
        {"RowReadBack",
         [](XGlobal& x, std::function<void()> ended) {
             x.myselfPlayer = std::make_shared<QuelmPlayer>(std::make_shared<QuelmUserTable>("u1"),
                                                            0, true, false);
             x.myselfPlayer->userTable->name = "before";
             QuelmCloudRequests::RequestAllJsonDataAES(
                 [ended](const std::optional<std::string>& r) {
                     // The controller is looked up again when the reply comes instead of being
                     // captured. `ended` stays outside the condition, so the count is right even
                     // without a controller.
                     if (XGlobal* g = XGlobal::instance())
                         g->myselfPlayer->userTable->UpdateUserData(r);
                     ended();
                 },
                 1, "u1", "d", "AURun", 1);
         },
         [](XGlobal& x) { return x.myselfPlayer->userTable->name == "before"; }},
        {"Mail",
         [](XGlobal& x, std::function<void()> ended) { x.RequestMailData(std::move(ended)); },
         [](XGlobal& x) { return x.mailDataList.empty(); }},
        {"ServerTime",
         [](XGlobal&, std::function<void()> ended) {
             LocalDB::UpdateServerTime(kKnownTime);
             ProfileServices::requestServerSecTime([ended](const std::string& reply) {
                 LocalDB::OnServerTimeReply(reply);
                 ended();
             });
         },
         [](XGlobal&) { return LocalDB::serverTime == kKnownTime; }},
        {"WeeklyScore",
         [](XGlobal& x, std::function<void()> ended) {
             // A known server time, whatever ran before in this process: the submission is
             // stamped at once (one request) and the week is named; the week's first read of
             // the best score (which clears a past week's) is made before the reply can change it.
             LocalDB::UpdateServerTime(kKnownTime);
             LocalDB::getAppStartServiceTime = true;
             online::WeekDate::SetRankTag();
             (void)PlayerInfo::Instance().WeekhighestScore();
             x.SubmitWeekHighScore(500, [ended](const std::optional<std::string>& r) {
                 // The score is stored only behind the status check, so a refused reply leaves the
                 // week's best at 0. A reply with status 1 and unreadable data still passes and
                 // stores 500.
                 if (online::ReadSuccess(r, "weekly score"))
                     PlayerInfo::Instance().WeekhighestScore(500);
                 ended();
             });
         },
         [](XGlobal&) { return PlayerInfo::Instance().WeekhighestScore() == 0; }},
        {"UploadCompletion",
         [](XGlobal& x, std::function<void()> ended) {
             x.myselfPlayer = std::make_shared<QuelmPlayer>(std::make_shared<QuelmUserTable>("u1"),
                                                            0, true, false);
             // Raised beforehand and lowered only by the upload's completion, so a flag still up
             // afterwards means that the completion did not run.
             XGlobal::QuelmPlayerLanguageCodeIsChange = true;
             x.myselfPlayer->SaveUserLanguageCode(
                 "de", [] { XGlobal::QuelmPlayerLanguageCodeIsChange = false; });
             // The completion of a failed upload never runs: watch the transfer end instead.
             QuelmCloudRequests::RequestServerSecTime(
                 [ended](const std::optional<std::string>&) { ended(); });
         },
         [](XGlobal&) { return XGlobal::QuelmPlayerLanguageCodeIsChange; }},
    };
}

struct FaultCase {
    Handler handler;
    Fault fault;
    const char* faultName;
};

// Crosses 6 handlers with 8 faults into 48 cases; a new handler or fault joins every combination
// by itself. Each case holds its own copy of the handler, so nothing refers to the temporary list.
std::vector<FaultCase> Cases() {
    const std::pair<Fault, const char*> faults[] = {
        {Fault::NoAnswer, "NoAnswer"},           {Fault::Hang, "TimeOut"},
        {Fault::ErrorStatus, "ErrorStatus"},     {Fault::EmptyBody, "EmptyBody"},
        {Fault::MalformedJson, "MalformedJson"}, {Fault::WrongStatus, "WrongStatus"},
        {Fault::WrongTypes, "WrongTypes"},       {Fault::HugeNumbers, "HugeNumbers"},
    };
    std::vector<FaultCase> cases;
    for (const Handler& h : Handlers())
        for (const auto& [fault, name] : faults)
            cases.push_back({h, fault, name});
    return cases;
}

class ReplyFaultTest : public OnlineTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ReplyFaultTest, EndsAsNoAnswer) {
    const FaultCase& c = GetParam();
    // No path is given, unlike in the redeem tests, so the fault is not tied to one request;
    // UploadCompletion sends two.
    backend->FailWith(c.fault);
    LocalDB::signing = true;  // the local store's own server-time refresh stays out of the way
    // The callback refers to this local, so the test must not return while a transfer could still
    // call it; the wait for zero active transfers below serves that too.
    int ended = 0;
    c.handler.send(*global, [&] { ++ended; });
    if (c.fault == Fault::Hang) {
        // The request has to reach the back end before the time-out clock moves. The three frames
        // in between show that the request stays open, so the end that follows is due to the
        // clock.
        ASSERT_TRUE(Pump([&] { return !backend->Requests().empty(); }));
        Frames(3);
        EXPECT_EQ(ended, 0) << "nothing ends by itself";
        timeoutClock.Advance(onlinetest::kTimeoutSeconds + 1);
    }
    ASSERT_TRUE(Pump([&] { return ended > 0; }));
    // The first wait stops at the first call. Draining the transfers and running two more frames
    // gives a wrong second call the chance to appear before the count is compared.
    Pump([] { return engine::Http::ActiveCount() == 0; });
    Frames(2);
    EXPECT_EQ(ended, 1) << "the reader ran once";
    // An upload and a score submission read only the status: status 1 completes them, whatever
    // "data" holds.
    const std::string name = c.handler.name;
    // With WrongTypes the status is still 1, so WeeklyScore stores its 500 and UploadCompletion
    // lowers its flag. `unchanged` is then false, which is the expected !true; in the other 46
    // cases it must be true.
    const bool uploadAccepted =
        (name == "UploadCompletion" || name == "WeeklyScore") && c.fault == Fault::WrongTypes;
    EXPECT_EQ(c.handler.unchanged(*global), !uploadAccepted);
    EXPECT_EQ(bus->Count(MsgType::FriendReward), 0);
    EXPECT_TRUE(claims.empty()) << "no goods are credited from a bad reply";
}

// Gives names such as "Login_TimeOut". GoogleTest wants them unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(All, ReplyFaultTest, ::testing::ValuesIn(Cases()), [](const auto& p) {
    return std::string(p.param.handler.name) + "_" + p.param.faultName;
});

// Seeded byte mutations of good replies; the readers log and go on.
class ReplyMutationTest : public OnlineTest {
protected:
    // Applies one to four edits to a copy. The generator is taken by reference so that its
    // sequence runs on from call to call; a copy would repeat the same edits.
    static std::string Mutate(std::string s, std::mt19937& rng) {
        const int edits = 1 + static_cast<int>(rng() % 4);
        // JSON punctuation, digits and the letters of true, false and null, so that many edits
        // stay close to valid JSON and get past the parser's first bytes.
        static const std::string alphabet = "{}[]\":,0123456789-eE.truefalsn \\x";
        // Erasing can use up a short text, and the remainder by a size of zero would be undefined,
        // hence the check before each edit.
        for (int i = 0; i < edits && !s.empty(); ++i) {
            const size_t at = rng() % s.size();
            switch (rng() % 3) {
                case 0:
                    s[at] = alphabet[rng() % alphabet.size()];
                    break;
                case 1:
                    // Removes one to three bytes. Near the end `erase` cuts the count to what is
                    // left, and `at` is always below the size, so it cannot throw.
                    s.erase(at, 1 + rng() % 3);
                    break;
                default:
                    s.insert(at, 1, alphabet[rng() % alphabet.size()]);
                    break;
            }
        }
        return s;
    }
};

TEST_F(ReplyMutationTest, NoReaderCrashesOnAMutatedGoodReply) {
    // The two mails cover both forms of "goods": a list with one entry, and false for none.
    const std::string mail =
        R"({"status":1,"data":{"m1":{"efrom":"WeekRankReward","rank":"2","stime":"2026-01-05 08:30",)"
        R"("emails":{"eTitle":"T","eContent":"C"},"goods":[{"goods_type":"1","goods_id":"2",)"
        R"("goods_num":"30"}]},"m2":{"efrom":"a","goods":false}}})";
    const std::string row =
        R"({"status":1,"data":{"u1":{"playerName":"Mira","playerLvl":"7","friendList":"abcdef,ghijkl",)"
        R"("subscription":"yes","characterindex":"2","score":"12"}}})";
    const std::string login = R"({"status":1,"data":"u1"})";
    // "goods" is itself JSON inside a text, so an edit can break the outer object, the inner list
    // or the escaping between them.
    const std::string gift =
        R"({"mType":0,"mID":"g1","avatarUrl":"x","goods":"[{\"goods_type\":\"1\",\"goods_id\":\"1\",\"goods_num\":\"5\"}]"})";
    // The standard fixes the output of mt19937 for a seed, and the edits use plain remainders
    // instead of library distributions, so a failing round comes back on each run. Adding or
    // moving a Mutate call changes all the rounds after it.
    std::mt19937 rng(20261231);
    int listedGoods = 0;
    for (int i = 0; i < 1500; ++i) {
        online::MailReply m = online::ReadMailReply(Mutate(mail, rng));
        for (const MailData& d : m.mails)
            if (d.goodsList) {
                // An edit can turn "30" into "0", "-30" or a far longer number. Whatever the
                // reader still lists must lie between 1 and the maximum.
                for (const GoodsData& g : *d.goodsList) {
                    ++listedGoods;
                    EXPECT_GE(g.goodsNum, 1);
                    EXPECT_LE(g.goodsNum, mail::kMaxGoodsNum);
                }
            }
        QuelmUserTable t("u1");
        t.UpdateUserData(Mutate(row, rng));
        // Lowered in each round so that the login reader starts from the same state whatever the
        // rounds before have left.
        XGlobal::serverCrashed = false;
        QuelmUserTable::CreateMyselfUserTable(Mutate(login, rng));
        if (std::optional<FriendsGift> g = mail::ReadFriendGift(Mutate(gift, rng))) {
            for (const GoodsData& goods : g->goods) {
                EXPECT_TRUE(goods.goodsNum >= 1 && goods.goodsNum <= mail::kMaxGoodsNum);
            }
        }
        // The result is ignored on purpose: any outcome will do as long as the call returns.
        online::ReadServerSeconds(Mutate("1767787200", rng));
    }
    // Without this the range checks above could pass by never running, for instance if each
    // mutated mail were rejected whole.
    EXPECT_GT(listedGoods, 0) << "the mutations leave some replies readable";
}

TEST_F(OnlineTest, SubscriptionStoredAsOneOrYesReadsTheSame) {
    for (const char* stored : {"1", "yes"}) {
        QuelmUserTable t("u1");
        t.SetUserData("u1", engine::Json{{"subscription", stored}});
        EXPECT_EQ(t.subscribe, 1) << stored;
    }
    for (const char* stored : {"0", "no", ""}) {
        QuelmUserTable t("u1");
        // Starts subscribed, so a 0 afterwards proves that the value was written and not just left
        // at its default.
        t.subscribe = 1;
        t.SetUserData("u1", engine::Json{{"subscription", stored}});
        EXPECT_EQ(t.subscribe, 0) << stored;
    }
}

TEST_F(OnlineTest, ARowKeepsFieldsWhoseMembersDoNotRead) {
    QuelmUserTable t("u1");
    t.playerLevel = 4;
    t.friendList = std::vector<std::string>{"friend1"};
    // Text that is no number, the text "false" for the list and an index beyond a 32-bit int leave
    // their fields alone: 4, "friend1" and 0. The name differs, since the number 5 is converted to
    // the text "5". One bad member does not stop the others from being read.
    t.SetUserData("u1", engine::Json{{"playerLvl", "seven"},
                                     {"friendList", "false"},
                                     {"characterindex", "99999999999"},
                                     {"playerName", 5}});
    EXPECT_EQ(t.playerLevel, 4);
    EXPECT_EQ(t.friendList, std::vector<std::string>{"friend1"});
    EXPECT_EQ(t.characterindex, 0);
    EXPECT_EQ(t.name, "5");
    // The counterpart to the kept list: a readable text replaces the old friends instead of adding
    // to them, and FriendListText joins them back into the same text.
    t.SetUserData("u1", engine::Json{{"friendList", "abcdef,ghijkl"}});
    EXPECT_EQ(t.friendList, (std::vector<std::string>{"abcdef", "ghijkl"}));
    EXPECT_EQ(t.FriendListText(), "abcdef,ghijkl");
}

TEST_F(OnlineTest, RankListRowsKeepTheReplysOrder) {
    // "zed" stands before "amy" so that a container sorted by key would be caught. Of the four
    // members, the one with an empty id and the one that is a number are dropped, which leaves two
    // rows.
    auto rows = QuelmUserTable::NewSetUserTableListByUserData(std::string(
        R"({"status":1,"data":{"zed":{"playerName":"Z"},"":{"playerName":"no id"},"n":3,)"
        R"("amy":{"playerName":"A","playerLvl":"4"}}})"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->uid, "zed");
    EXPECT_EQ(rows[1]->name, "A");
    EXPECT_EQ(rows[1]->playerLevel, 4);
    // A list under "data" has no keys to take the ids from, so it gives no rows even though its
    // entry has a name.
    EXPECT_TRUE(QuelmUserTable::NewSetUserTableListByUserData(
                    std::string(R"({"status":1,"data":[{"playerName":"x"}]})"))
                    .empty());
    EXPECT_TRUE(QuelmUserTable::NewSetUserTableListByUserData(std::nullopt).empty());
}

}  // namespace
