// The results screen's back-end steps as the online library installs them: the weekly best goes
// to the week's tables and is stored only on a status-1 reply; any failure keeps it pending for
// the next results; the run record goes up on the own record.
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "definitions/XGlobal.h"
#include "online/QuelmPlayer.h"
#include "profile/PlayerInfo.h"
#include "screens/results/ResultsServices.h"
#include "screens/results/WeeklyBest.h"

namespace {

using onlinetest::OnlineTest;
using Fault = onlinetest::TestBackend::Fault;
using Table = WeeklyBest::Table;

constexpr const char* kScore = "/Gameappdata/setRankList";
constexpr const char* kReadBack = "/Gameappdata/hgetall";
constexpr const char* kWeek = "202602";  // the week of Wednesday 2026-01-07

class ResultsLinkTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        LocalDB::subscribed = false;
        global->LoginQuelmCloud();
        Advance(1.1);
        ASSERT_TRUE(AwaitRequests(kReadBack));
        ASSERT_NE(global->myselfPlayer, nullptr);
        LocalDB::UpdateServerTime(1'767'787'200);
        global->GetWeekStart_SetRankTag();
        Player().WeekhighestScore();  // the profile starts the new week at 0
    }
    void TearDown() override {
        LocalDB::subscribed = false;
        OnlineTest::TearDown();
    }
    // One results activation's weekly step, run until its submissions are answered.
    bool CheckAndWait(int result) {
        const size_t before = Seen(kScore);
        const bool newBest = WeeklyBest::Check(result);
        const size_t sent = LocalDB::subscribed ? 2 : 1;
        if (WeeklyBest::Pending(Table::Normal) > 0 || newBest) {
            EXPECT_TRUE(AwaitRequests(kScore, before + sent));
        }
        Pump([] { return engine::Http::ActiveCount() == 0; });
        return newBest;
    }
    int Board(const char* tag) {
        const auto t = backend->Table(tag, kWeek);
        auto it = t.find(LocalDB::uniqueCloudUid);
        return it == t.end() ? 0 : static_cast<int>(it->second);
    }
};

TEST_F(ResultsLinkTest, TheWeekDateIsTheServersWeek) {
    ASSERT_TRUE(ResultsServices::weekDate);
    EXPECT_EQ(ResultsServices::weekDate(), kWeek);
}

TEST_F(ResultsLinkTest, AnAcceptedBestIsOnTheBoardAndStoredForTheWeek) {
    LocalDB::subscribed = true;
    EXPECT_TRUE(CheckAndWait(640));
    EXPECT_EQ(Board("1"), 640);
    EXPECT_EQ(Board("2"), 640);
    EXPECT_EQ(Player().WeekhighestScore(), 640);
    EXPECT_EQ(WeeklyBest::Pending(Table::Normal), 0);
    EXPECT_EQ(WeeklyBest::Pending(Table::Vip), 0);
    const auto r = backend->Requests();
    for (const auto& req : r) {
        if (req.path != kScore) continue;
        EXPECT_TRUE(req.tokenOk);
        EXPECT_EQ(req.inner->value("date", ""), kWeek);
        EXPECT_EQ(req.inner->value("score", ""), "640");
    }
}

// Each way a submission can fail keeps the best pending, stores no week best, and the next
// results resend it; once the board takes it, it is stored.
TEST_F(ResultsLinkTest, AFailedSubmissionIsKeptPendingAndResentAtTheNextResults) {
    int best = 500;
    for (Fault f : {Fault::NoAnswer, Fault::ErrorStatus, Fault::EmptyBody, Fault::MalformedJson,
                    Fault::WrongStatus}) {
        SCOPED_TRACE(static_cast<int>(f));
        best += 10;
        backend->FailWith(f, kScore);
        EXPECT_TRUE(CheckAndWait(best));
        EXPECT_EQ(WeeklyBest::Pending(Table::Normal), best);
        EXPECT_EQ(Player().WeekhighestScore(), 0) << "the board never got it";
        EXPECT_EQ(Player().highestScore(), best) << "the player's own record";
        backend->ClearFaults();
    }
    EXPECT_EQ(Board("1"), 0);
    // A lower run: no new best against the pending one, which goes again and is taken.
    EXPECT_FALSE(CheckAndWait(100));
    EXPECT_EQ(Board("1"), best);
    EXPECT_EQ(Player().WeekhighestScore(), best);
    EXPECT_EQ(WeeklyBest::Pending(Table::Normal), 0);
}

TEST_F(ResultsLinkTest, TheRunRecordGoesUpOnTheOwnRecordOnly) {
    ResultsServices::RunRecord rec;
    rec.seconds = 59;
    rec.coins = 37;
    rec.level = 2;
    rec.revives = 1;
    rec.headflyType = -1;
    ResultsServices::uploadRunRecord(rec);
    ASSERT_TRUE(AwaitRequests("/Gameappdata/hcommit", 2));
    const auto runs = backend->Data("AURun2663");
    ASSERT_EQ(runs.count(LocalDB::uniqueCloudUid), 1u);
    const auto& row = runs.at(LocalDB::uniqueCloudUid);
    EXPECT_EQ(row.value("runtime", ""), "59");
    EXPECT_EQ(row.value("getcoin", ""), "37");
    EXPECT_EQ(row.value("revivetimes", ""), "1");
    // Without the own record nothing is sent.
    global->myselfPlayer.reset();
    const size_t before = backend->Requests().size();
    ResultsServices::uploadRunRecord(rec);
    Pump([] { return engine::Http::ActiveCount() == 0; });
    EXPECT_EQ(backend->Requests().size(), before);
}

}  // namespace
