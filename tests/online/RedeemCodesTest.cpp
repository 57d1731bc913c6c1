// Redeem codes against the loopback back end: the answer's rules, one check at a time, the
// wait mask around it, the time-out, and goods credited once whenever an accepted answer comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlineFixture.h"
#include "core/MsgFacade.h"
#include "definitions/EconomyServices.h"
#include "definitions/XGlobal.h"
#include "online/RedeemCodes.h"

namespace {

using online::RedeemCodes;
using onlinetest::OnlineTest;
using onlinetest::TestBackend;

constexpr const char* kPath = "/api/Redcode/authRedCode";
// The number members are text here, as the quotes show, and this one entry ends up as the journal
// line "claim CDK Coin 500".
constexpr const char* kCoins500 = R"([{"goods_type":"1","goods_id":"1","goods_num":"500"}])";

// Every message of the bus and every hand-over to the claim display, in one order.
class Journal : public MsgMediator {
public:
    // Other messages of the bus leave no line, so the tests can compare the whole journal exactly
    // without knowing what else is sent.
    void handleMsg(MsgType msgId, const std::any&, const Action&, const Action&) override {
        if (msgId == MsgType::ShowWaitMask) lines.push_back("show mask");
        if (msgId == MsgType::HideWaitMask) lines.push_back("hide mask");
    }
    // Three writers share this list: the mediator, the claim display hook and the completion from
    // Verify. One comparison of the whole vector therefore checks order, count and absence
    // together.
    std::vector<std::string> lines;
};

class RedeemCodesTest : public OnlineTest {
protected:
    // The base set-up comes first because the code is added to its back end at the end.
    // RedeemCodes is used through static calls, so what it remembers outlives a fixture and is
    // reset both here and in TearDown.
    void SetUp() override {
        OnlineTest::SetUp();
        RedeemCodes::ResetForTests();
        LocalDB::uniqueCloudUid = "u7";
        MsgFacade::registorMediator(&journal);
        // Writes one line for each goods entry, made of position, goods id and number; an empty
        // list would leave no trace. The hook captures this fixture, so TearDown has to clear it.
        EconomyServices::showClaimReward = [this](const std::vector<GoodsData>& goods,
                                                  GoodsRewardPos pos, Action) {
            for (const GoodsData& g : goods)
                journal.lines.push_back("claim " + std::string(engine::EnumName(pos)) + " " +
                                        std::string(engine::EnumName(g.goodsId)) + " " +
                                        std::to_string(g.goodsNum));
        };
        backend->AddRedeemCode("GIFT500", nlohmann::ordered_json::parse(kCoins500));
    }
    // The mediator and the claim hook both point into this fixture's journal and must go before
    // the fixture does. The crash flag is static and would otherwise carry over from the test that
    // raises it.
    void TearDown() override {
        MsgFacade::removeMediator(&journal);
        EconomyServices::showClaimReward = {};
        XGlobal::serverCrashed = false;
        RedeemCodes::ResetForTests();
        OnlineTest::TearDown();
    }
    // Sends `code`; its completion writes "done NAME" into the journal.
    void Verify(const std::string& code, const std::string& name) {
        // The name is captured by value because the completion can run long after this function
        // has returned. A code dropped because another check is running never writes its line.
        RedeemCodes::VerifyCDKey(code, [this, name] { journal.lines.push_back("done " + name); });
    }
    // Waits until the running check has ended.
    bool AwaitEnd() {
        // Watches the check and not the transfer: after a time-out the check is over while its
        // request may still be open. The tests with a late answer therefore wait for the count of
        // active transfers instead.
        return Pump([] { return !RedeemCodes::cdKeyRequesting(); });
    }
    Journal journal;
};

using Lines = std::vector<std::string>;

TEST_F(RedeemCodesTest, AnAcceptedCodeHandsItsGoodsToTheClaimDisplayOnceThenTheMaskGoes) {
    Verify("GIFT500", "first");
    // The check counts as running as soon as the call returns, before any frame is pumped; that is
    // what lets a second code be turned away.
    EXPECT_TRUE(RedeemCodes::cdKeyRequesting());
    ASSERT_TRUE(AwaitEnd());
    EXPECT_EQ(journal.lines, (Lines{"show mask", "claim CDK Coin 500", "done first", "hide mask"}));
    ASSERT_EQ(backend->Requests().size(), 1u);
    EXPECT_EQ(backend->Requests()[0].Field("uid"), "u7");
    EXPECT_EQ(backend->Requests()[0].Field("redcode"), "GIFT500");
    EXPECT_EQ(backend->RedeemedBy("GIFT500"), "u7");
}

// The unknown code needs no fault, since it was never added to the back end. The other rows send a
// good code and spoil the answer.
struct RefusalCase {
    const char* name;
    const char* code;
    TestBackend::Fault fault;
};

class RedeemRefusalTest : public RedeemCodesTest,
                          public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RedeemRefusalTest, ARefusedOrUnreadAnswerGivesNothingAndEndsTheCheck) {
    backend->FailWith(GetParam().fault, kPath);
    Verify(GetParam().code, "one");
    ASSERT_TRUE(AwaitEnd());
    // The completion runs for a refusal too, so it tells that the check has ended, not that it
    // succeeded. The missing claim line is the only difference from an accepted code.
    EXPECT_EQ(journal.lines, (Lines{"show mask", "done one", "hide mask"}));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RedeemRefusalTest,
    ::testing::Values(RefusalCase{"unknown_code", "NOPE", TestBackend::Fault::None},
                      RefusalCase{"status_one", "GIFT500", TestBackend::Fault::WrongStatus},
                      RefusalCase{"empty_body", "GIFT500", TestBackend::Fault::EmptyBody},
                      RefusalCase{"cut_off", "GIFT500", TestBackend::Fault::MalformedJson},
                      RefusalCase{"error_page", "GIFT500", TestBackend::Fault::ErrorStatus},
                      RefusalCase{"no_answer", "GIFT500", TestBackend::Fault::NoAnswer}),
    [](const auto& p) { return std::string(p.param.name); });

struct AnswerCase {
    const char* name;
    const char* reply;
    // An empty vector and no value differ: the first is an accepted answer without goods, the
    // second a refusal.
    std::optional<std::vector<int>> coins;  // the goods' counts; none: a refusal
};

// Needs no online fixture, because the reader is called directly on a text.
class RedeemAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(RedeemAnswerTest, ReadsOnlyStatus200AndKeepsTheEntriesThatRead) {
    const auto goods = RedeemCodes::ReadAnswer(std::string(GetParam().reply));
    // Must be an ASSERT: past it both sides hold a value or neither does, so the early return
    // makes both dereferences below valid.
    ASSERT_EQ(goods.has_value(), GetParam().coins.has_value());
    if (!goods) return;
    std::vector<int> counts;
    for (const GoodsData& g : *goods)
        counts.push_back(g.goodsNum);
    EXPECT_EQ(counts, *GetParam().coins);
}

// In "bad_entry_left_out" the first entry has only a type and is skipped, which leaves {9} and not
// a refusal. The status must be the number 200: the text "200" is refused, and so is 1, even with
// readable goods beside it.
INSTANTIATE_TEST_SUITE_P(
    Replies, RedeemAnswerTest,
    ::testing::Values(
        AnswerCase{"accepted_empty", R"({"status":200,"data":[]})", std::vector<int>{}},
        AnswerCase{"two_entries",
                   R"({"status":200,"data":[{"goods_type":"1","goods_id":"1","goods_num":"5"},)"
                   R"({"goods_type":"1","goods_id":"2","goods_num":"7"}]})",
                   std::vector<int>{5, 7}},
        AnswerCase{"bad_entry_left_out",
                   R"({"status":200,"data":[{"goods_type":"1"},)"
                   R"({"goods_type":"1","goods_id":"1","goods_num":"9"}]})",
                   std::vector<int>{9}},
        AnswerCase{"data_not_a_list", R"({"status":200,"data":{"a":1}})", std::vector<int>{}},
        AnswerCase{"no_data", R"({"status":200})", std::vector<int>{}},
        AnswerCase{"status_one_refused",
                   R"({"status":1,"data":[{"goods_type":"1","goods_id":"1","goods_num":"5"}]})",
                   std::nullopt},
        AnswerCase{"used", R"({"status":202,"data":"used"})", std::nullopt},
        AnswerCase{"status_as_text", R"({"status":"200","data":[]})", std::nullopt},
        AnswerCase{"no_status", R"({"data":[]})", std::nullopt},
        AnswerCase{"not_an_object", R"([200])", std::nullopt},
        AnswerCase{"empty", "", std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RedeemCodesTest, ACodeUsedAlreadyGivesNothingTheSecondTime) {
    Verify("GIFT500", "first");
    ASSERT_TRUE(AwaitEnd());
    Verify("GIFT500", "second");
    ASSERT_TRUE(AwaitEnd());
    EXPECT_EQ(journal.lines, (Lines{"show mask", "claim CDK Coin 500", "done first", "hide mask",
                                    "show mask", "done second", "hide mask"}));
}

TEST_F(RedeemCodesTest, ACodeCreditedInThisStartIsNotCreditedAgainWhenTheBackEndForgetsIt) {
    Verify("GIFT500", "first");
    ASSERT_TRUE(AwaitEnd());
    // The back end would now accept the code again, so only the record kept by RedeemCodes stops a
    // second claim. The second check still runs its full course of mask, completion and mask.
    backend->AddRedeemCode("GIFT500", nlohmann::ordered_json::parse(kCoins500));  // unused again
    Verify("GIFT500", "second");
    ASSERT_TRUE(AwaitEnd());
    EXPECT_EQ(journal.lines, (Lines{"show mask", "claim CDK Coin 500", "done first", "hide mask",
                                    "show mask", "done second", "hide mask"}));
}

TEST_F(RedeemCodesTest, ASecondCodeWhileACheckRunsIsDroppedAndTheFirstEndsOnce) {
    Verify("GIFT500", "first");
    // Sent before any frame has passed, so the first check is surely still running. It leaves no
    // mask, no completion and no request.
    Verify("NOPE", "second");
    ASSERT_TRUE(AwaitEnd());
    // Goes past the full time-out after the check has ended; a timer left running would add a
    // second "done first" or "hide mask".
    Advance(RedeemCodes::kTimeOutSeconds + 1);  // the first check's time-out has nothing to end
    EXPECT_EQ(journal.lines, (Lines{"show mask", "claim CDK Coin 500", "done first", "hide mask"}));
    EXPECT_EQ(backend->Requests().size(), 1u);
}

TEST_F(RedeemCodesTest, TheTimeOutEndsTheCheckAndALateSuccessStillCreditsItsGoodsOnce) {
    backend->FailWith(TestBackend::Fault::Late, kPath);
    Verify("GIFT500", "first");
    // The back end must have the request before the clock moves, so that the time-out strikes a
    // check whose answer is really outstanding.
    ASSERT_TRUE(Pump([&] { return Seen(kPath) == 1; }));
    Advance(RedeemCodes::kTimeOutSeconds - 1);
    EXPECT_TRUE(RedeemCodes::cdKeyRequesting()) << "the check waits its 15 seconds";
    // 14 seconds have passed and 1.5 more make 15.5, just over the limit of 15.
    Advance(1.5);
    EXPECT_FALSE(RedeemCodes::cdKeyRequesting());
    EXPECT_EQ(journal.lines, (Lines{"show mask", "done first", "hide mask"}));

    backend->Release();
    // The check is already over, so its flag cannot show when the late answer is in. The transfer
    // count can, and the half second after it gives the answer's handling time to run.
    ASSERT_TRUE(Pump([] { return engine::Http::ActiveCount() == 0; }));
    Advance(0.5);
    EXPECT_EQ(journal.lines, (Lines{"show mask", "done first", "hide mask", "claim CDK Coin 500"}))
        << "the late success is credited, and the ended check is not ended again";
}

TEST_F(RedeemCodesTest, ALateRefusalAfterTheTimeOutChangesNothing) {
    backend->FailWith(TestBackend::Fault::Late, kPath);
    Verify("NOPE", "first");
    ASSERT_TRUE(Pump([&] { return Seen(kPath) == 1; }));
    Advance(RedeemCodes::kTimeOutSeconds + 0.5);
    backend->Release();
    ASSERT_TRUE(Pump([] { return engine::Http::ActiveCount() == 0; }));
    Advance(0.5);
    EXPECT_EQ(journal.lines, (Lines{"show mask", "done first", "hide mask"}));
}

TEST_F(RedeemCodesTest, WithTheBackEndFoundDownTheCheckEndsAtOnceInsteadOfWaitingOutTheTimeOut) {
    XGlobal::serverCrashed = true;
    Verify("GIFT500", "first");
    // 0.3 seconds is far below the 15 of the time-out, so an end seen here cannot come from it.
    // The request list checked below shows that nothing was sent either.
    Advance(0.3);
    EXPECT_FALSE(RedeemCodes::cdKeyRequesting());
    EXPECT_EQ(journal.lines, (Lines{"show mask", "done first", "hide mask"}));
    EXPECT_TRUE(backend->Requests().empty());
}

}  // namespace
