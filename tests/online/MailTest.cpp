// The mail: the reply reader's rules, the read-state keys, overlapping fetches and a fetch from
// the test back end.
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "definitions/XGlobal.h"
#include "online/MailReply.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace {

using online::ReadMailReply;
using onlinetest::OnlineTest;

// Splices data in as raw JSON, so a case can send an object, a list or a broken value inside an
// envelope that still says status 1.
std::string Reply(const std::string& data) {
    return R"({"status":1,"data":)" + data + "}";
}

const char* kGoods = R"([{"goods_type":"1","goods_id":"2","goods_num":"30"}])";

// Empty goods leave the key out, while the text "false" writes goods:false: the reader does not
// list the first mail and lists the second without goods. extra is pasted in after the last field,
// so it has to bring its own leading comma.
std::string Mail(const std::string& from, const std::string& goods, const std::string& extra = "") {
    return R"({"efrom":")" + from + R"(","emails":{"eTitle":"Hi","eContent":"Body"})" +
           (goods.empty() ? "" : R"(,"goods":)" + goods) + extra + "}";
}

class MailReaderTest : public OnlineTest {};

TEST_F(MailReaderTest, ListsMailsInOrderWithTheirGoodsDatesAndKinds) {
    // m2 is written before m1 so that keeping the reply's order can be told from sorting by id.
    online::MailReply r = ReadMailReply(
        Reply(R"({"m2":)" +
              Mail("WeekRankReward_1", kGoods,
                   R"(,"rank":"3","stime":"2026-01-05 08:30:59","etime":"2026/1/12")") +
              R"(,"m1":)" + Mail("admin", "false") + "}"));
    EXPECT_EQ(r.failure, false);
    ASSERT_EQ(r.mails.size(), 2u);
    const MailData& a = r.mails[0];
    EXPECT_EQ(a.mailId, "m2");
    EXPECT_EQ(a.mailtype, MailType::WeekRankReward);
    EXPECT_EQ(a.mailTitle, "Hi");
    EXPECT_EQ(a.mailContent, "Body");
    EXPECT_EQ(a.rank, "3");
    EXPECT_EQ(a.mailStartTime, "2026-01-05 08:30") << "seconds are dropped";
    // A date with slashes and no time ends up in the same form as the other one: the month is
    // padded and midnight filled in, so 2026/1/12 gives 2026-01-12 00:00.
    EXPECT_EQ(a.mailEndTime, "2026-01-12 00:00");
    ASSERT_TRUE(a.goodsList);
    ASSERT_EQ(a.goodsList->size(), 1u);
    EXPECT_EQ((*a.goodsList)[0].goodsType, GoodsType::Money);
    EXPECT_EQ((*a.goodsList)[0].goodsId, GoodsId::Gem);
    EXPECT_EQ((*a.goodsList)[0].goodsNum, 30);
    EXPECT_EQ(r.mails[1].mailId, "m1");
    EXPECT_FALSE(r.mails[1].goodsList) << "goods false: listed without goods";
}

struct MailCase {
    const char* name;
    std::string data;
    std::vector<std::string> listed;
};

class MailRuleTest : public MailReaderTest, public ::testing::WithParamInterface<MailCase> {};

TEST_P(MailRuleTest, ListsWhatTheRulesKeep) {
    online::MailReply r = ReadMailReply(Reply(GetParam().data));
    std::vector<std::string> ids;
    for (const MailData& m : r.mails)
        ids.push_back(m.mailId);
    EXPECT_EQ(ids, GetParam().listed);
}

// Some faults pass over one mail and others end the reading. An empty name or a value that is no
// object is skipped, so "ok" after them is still listed. A missing sender, an unreadable date or a
// bad good stops the reading but keeps the mails already read: with b lacking efrom, a stays and
// the well-formed c is lost. The huge count is beyond a 32-bit int's 2147483647. Case names become
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rules, MailRuleTest,
    ::testing::Values(
        MailCase{"Empty", "{}", {}}, MailCase{"DataNotAnObject", "[1,2]", {}},
        MailCase{"WithoutGoodsNotListed", R"({"a":)" + Mail("x", "") + "}", {}},
        MailCase{"EventMailNotListed", R"({"a":)" + Mail("Event_7", kGoods) + "}", {}},
        MailCase{"NoSenderEndsTheReading",
                 R"({"a":)" + Mail("x", kGoods) + R"(,"b":{"goods":false},"c":)" +
                     Mail("y", kGoods) + "}",
                 {"a"}},
        MailCase{"BadDateEndsTheReading",
                 R"({"a":)" + Mail("x", kGoods, R"(,"stime":"soon")") + "}",
                 {}},
        MailCase{"BadGoodsEndsTheReading",
                 R"({"a":)" + Mail("x", kGoods) + R"(,"b":)" +
                     Mail("x", R"([{"goods_type":"1","goods_id":"2"}])") + "}",
                 {"a"}},
        MailCase{
            "NegativeCountEndsTheReading",
            R"({"a":)" + Mail("x", R"([{"goods_type":"1","goods_id":"1","goods_num":"-5"}])") + "}",
            {}},
        MailCase{"HugeCountEndsTheReading",
                 R"({"a":)" +
                     Mail("x", R"([{"goods_type":"1","goods_id":"1","goods_num":"99999999999"}])") +
                     "}",
                 {}},
        MailCase{"EmptyNameOrNonObjectSkipped",
                 R"({"":)" + Mail("x", kGoods) + R"(,"n":5,"ok":)" + Mail("x", kGoods) + "}",
                 {"ok"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Unlike a bad count, an id out of range does not cost the mail: 50 and 0 both come back as
// GoodsId::FirstNone and the good stays in the list.
TEST_F(MailReaderTest, AnIdOutsideTheGoodsRangeBecomesZero) {
    for (const char* id : {"50", "0"}) {
        online::MailReply r =
            ReadMailReply(Reply(R"({"a":)" +
                                Mail("x", std::string(R"([{"goods_type":"4","goods_id":")") + id +
                                              R"(","goods_num":"1"}])") +
                                "}"));
        ASSERT_EQ(r.mails.size(), 1u);
        EXPECT_EQ((*r.mails[0].goodsList)[0].goodsId, GoodsId::FirstNone) << id;
    }
}

TEST_F(MailReaderTest, AnEventMailIsStoredUnread) {
    // Stored as read first, so a 0 found afterwards was written by the reader; the default of -1
    // would show a key that had been removed.
    Self::PlayerPrefsSelfSelf::SetInt(*mail::ReadStateKey("e1"), 1);
    ReadMailReply(Reply(R"({"e1":)" + Mail("Event_x", kGoods) + "}"));
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt(*mail::ReadStateKey("e1"), -1), 0);
}

TEST_F(MailReaderTest, WhatIsNoEnvelopeLeavesTheFailureFlagAlone) {
    // failure has three states: empty when the text is no envelope, true when the status is 0 or
    // the data is absent, false when the data is there, even with no mail in it.
    EXPECT_EQ(ReadMailReply(std::nullopt).failure, std::nullopt);
    EXPECT_EQ(ReadMailReply(std::string("")).failure, std::nullopt);
    EXPECT_EQ(ReadMailReply(std::string("<html>")).failure, std::nullopt);
    EXPECT_EQ(ReadMailReply(std::string(R"({"status":0})")).failure, true);
    EXPECT_EQ(ReadMailReply(std::string(R"({"status":1})")).failure, true);
    EXPECT_EQ(ReadMailReply(std::string(R"({"status":1,"data":{}})")).failure, false);
}

TEST_F(MailReaderTest, ReadStateKeysArePrefixedAndCannotNameAnotherKey) {
    EXPECT_EQ(mail::ReadStateKey("m-12"), "MailRead_m-12");
    EXPECT_EQ(mail::ReadStateKey("UniqueCUid"), "MailRead_UniqueCUid");
    // In these ids a character other than a letter, a digit or '-' becomes '_' and its two hex
    // digits. Escaping '_' itself is what keeps ids apart: "a_20b" turns into a_5f20b, while "a b"
    // turns into a_20b.
    EXPECT_EQ(mail::ReadStateKey("a b/_"), "MailRead_a_20b_2f_5f");
    EXPECT_NE(mail::ReadStateKey("a_20b"), mail::ReadStateKey("a b")) << "distinct ids stay apart";
    EXPECT_EQ(mail::ReadStateKey(""), std::nullopt);
    EXPECT_EQ(mail::ReadStateKey(std::string(65, 'x')), std::nullopt);
    // A mail named like a stored key leaves that key alone.
    Self::PlayerPrefsSelfSelf::SetInt("ServerUrlTag", 0);
    // Marking this mail read writes MailRead_ServerUrlTag, so the 0 under the bare name survives
    // while IsHasRead still sees the mark.
    MailData m;
    m.mailId = "ServerUrlTag";
    m.updateReadState(true);
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("ServerUrlTag", -1), 0);
    EXPECT_TRUE(m.IsHasRead());
}

TEST_F(OnlineTest, TheMailComesFromTheBackEndAndOverlappingFetchesListEachMailOnce) {
    LocalDB::uniqueCloudUid = "u9";
    backend->AddMail("u9", "m1", nlohmann::ordered_json::parse(Mail("admin", kGoods)));
    backend->AddMail("u9", "m2", nlohmann::ordered_json::parse(Mail("admin", "false")));
    int callbacks = 0;
    global->RequestMailData([&] { ++callbacks; });
    EXPECT_TRUE(XGlobal::IsMailLoading);
    global->RequestMailData(nullptr);  // the menu shows again before the reply
    // Both replies must be in before the list is checked; otherwise a second copy of each mail
    // could still be on its way and a size of 2 would prove nothing.
    ASSERT_TRUE(AwaitRequests("/api/Email/getMultiEmailInfo", 2));
    Pump([] { return !XGlobal::IsMailLoading; });
    EXPECT_FALSE(XGlobal::IsMailLoading);
    ASSERT_EQ(global->mailDataList.size(), 2u);
    EXPECT_EQ(global->mailDataList[0].mailId, "m1");
    EXPECT_EQ(global->mailDataList[1].mailId, "m2");
    EXPECT_EQ(bus->Count(MsgType::RequestMailDataCallBack), 1);
    EXPECT_TRUE(global->CheckHasUnreadMail());
    EXPECT_EQ(callbacks, 0) << "only the latest request's reply counts";
}

TEST_F(OnlineTest, AFailedMailFetchStillAnnouncesAnEmptyList) {
    // With no answer there is no envelope, so the load-failure flag stays false; the callback and
    // the message still come once, and whoever waits for the fetch is not left hanging.
    backend->FailWith(onlinetest::TestBackend::Fault::NoAnswer);
    int callbacks = 0;
    global->RequestMailData([&] { ++callbacks; });
    ASSERT_TRUE(Pump([&] { return callbacks == 1; }));
    EXPECT_TRUE(global->mailDataList.empty());
    EXPECT_FALSE(XGlobal::IsMailLoadFailure);
    EXPECT_EQ(bus->Count(MsgType::RequestMailDataCallBack), 1);
}

TEST_F(MailReaderTest, NoticesAndActivitiesReadInOrderAndStopAtAnIncompleteEntry) {
    // n0 has no big_title and ends the reading, so the complete n9 after it is not returned.
    auto notices = online::ReadNoticeReply(
        Reply(R"({"n2":{"big_title":"Up","content":"c","saedate":" 2026-01-05 - 2026-01-09 "},)"
              R"("n1":{"big_title":"Down","content":"d","saedate":""},"n0":{"content":"x"},)"
              R"("n9":{"big_title":"late","content":"e","saedate":""}})"));
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].noticeId, "n2");
    EXPECT_EQ(notices[0].startDate, "2026 00:00") << "split at the first '-'";
    EXPECT_EQ(notices[1].startDate, "");
    auto activities = online::ReadActivityReply(
        Reply(R"({"a1":{"atitle":"T","position":"1","cgid":"25","imgurl":"u","saedate":"x-y",)"
              R"("goods":[{"goods_type":"1","goods_id":"1","goods_num":"9"}]},)"
              R"("a2":{"atitle":"T","position":"1","cgid":"26","imgurl":"u","saedate":"",)"
              R"("goods":[{"goods_type":"1","goods_id":"1","goods_num":"0"}]}})"));
    ASSERT_EQ(activities.size(), 1u) << "an out-of-bounds count drops the entry";
    EXPECT_EQ(activities[0].startDate, "x");
    EXPECT_EQ(activities[0].endDate, "y");
    ASSERT_EQ(activities[0].goodsList.size(), 1u);
    // The lookup searches the controller's own list, so the parsed entries are put there by hand.
    // 25 is the cgid of a1, and 26 belonged to the dropped a2.
    global->activityDataList = activities;
    EXPECT_NE(global->GetActivityDataByBillingId(25), nullptr);
    EXPECT_EQ(global->GetActivityDataByBillingId(26), nullptr);
}

TEST_F(OnlineTest, NoticesComeFromTheBackEndAndTheCallbackRunsAlsoOnFailure) {
    int done = 0;
    online::RequestNoticeData(*global, [&] { ++done; });
    ASSERT_TRUE(Pump([&] { return done == 1; }));
    EXPECT_EQ(backend->Requests().at(0).path, "/api/Notice/getNotInfo");
    // Set only once the notice reply is in, so the first request succeeds and the activity fetch
    // alone meets the malformed JSON.
    backend->FailWith(onlinetest::TestBackend::Fault::MalformedJson);
    online::RequestActivityData(*global, [&] { ++done; });
    ASSERT_TRUE(Pump([&] { return done == 2; }));
    EXPECT_TRUE(global->activityDataList.empty());
}

}  // namespace
