// The weekly best: stored when a table accepts it, kept pending and resent when not.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ResultsFixture.h"
#include "screens/results/WeeklyBest.h"

namespace {

class WeeklyBestTest : public resultstest::ResultsTest {
public:
    void SetUp() override {
        ResultsTest::SetUp();
        ResultsServices::weekDate = [this] { return week; };
        ResultsServices::submitWeekScore = [this](std::string_view tag, int score,
                                                  std::string_view toWeek,
                                                  ResultsServices::SubmitDone done) {
            submissions.push_back(std::string(tag) + ":" + std::to_string(score));
            weeks.emplace_back(toWeek);
            if (answerNow)
                done(accept);
            else
                pendingDone.push_back(std::move(done));
        };
    }
    int WeekBest() { return PlayerInfo::Instance().WeekhighestScore(); }
    int AllTimeBest() { return PlayerInfo::Instance().highestScore(); }

    std::string week = "202653";
    bool accept = true;
    bool answerNow = true;
    std::vector<std::string> submissions;
    std::vector<std::string> weeks;  // the week of each submission's table
    std::vector<ResultsServices::SubmitDone> pendingDone;
};

TEST_F(WeeklyBestTest, AnAcceptedNewBestIsStoredAsTheWeeksBest) {
    EXPECT_TRUE(WeeklyBest::Check(500));
    EXPECT_EQ(submissions, (std::vector<std::string>{"1:500"}));
    EXPECT_EQ(WeekBest(), 500);
    EXPECT_EQ(AllTimeBest(), 500);
    EXPECT_EQ(WeeklyBest::Pending(WeeklyBest::Table::Normal), 0);
    EXPECT_EQ(TaskTotal(MissionType::BeatOwnHighscore), 1);
}

TEST_F(WeeklyBestTest, AResultEqualToTheBestIsNoNewBest) {
    WeeklyBest::Check(500);
    submissions.clear();
    EXPECT_FALSE(WeeklyBest::Check(500));
    EXPECT_TRUE(submissions.empty());
    EXPECT_EQ(TaskTotal(MissionType::BeatOwnHighscore), 1);
}

TEST_F(WeeklyBestTest, AFailedSubmissionStoresNothingAndIsResentUntilAccepted) {
    accept = false;
    EXPECT_TRUE(WeeklyBest::Check(800));
    EXPECT_EQ(WeekBest(), 0);       // the board never got it
    EXPECT_EQ(AllTimeBest(), 800);  // the player's own record
    EXPECT_EQ(WeeklyBest::Pending(WeeklyBest::Table::Normal), 800);
    // A lower run later is no new best against the pending one, and the pending one goes again.
    accept = true;
    EXPECT_FALSE(WeeklyBest::Check(600));
    EXPECT_EQ(submissions, (std::vector<std::string>{"1:800", "1:800"}));
    EXPECT_EQ(WeekBest(), 800);
    EXPECT_EQ(AllTimeBest(), 800);
    EXPECT_EQ(WeeklyBest::Pending(WeeklyBest::Table::Normal), 0);
}

TEST_F(WeeklyBestTest, APendingScoreSurvivesARestart) {
    accept = false;
    WeeklyBest::Check(900);
    Self::PlayerPrefsSelfSelf::Save();
    PlayerInfo::Instance().SaveIfDirty();
    PlayerInfo::ReleaseInstanceForTests();
    accept = true;
    WeeklyBest::Resend();
    EXPECT_EQ(WeekBest(), 900);
}

TEST_F(WeeklyBestTest, AnAnswerThatNeverComesLeavesTheBestsAlone) {
    answerNow = false;
    EXPECT_TRUE(WeeklyBest::Check(300));
    EXPECT_EQ(WeekBest(), 0);
    EXPECT_EQ(WeeklyBest::EffectiveWeekBest(), 300);
    pendingDone.front()(true);
    EXPECT_EQ(WeekBest(), 300);
}

TEST_F(WeeklyBestTest, APendingScoreOfAClosedWeekIsDroppedButTheAllTimeBestKeepsIt) {
    accept = false;
    WeeklyBest::Check(700);
    week = "202701";
    submissions.clear();
    WeeklyBest::Resend();
    EXPECT_TRUE(submissions.empty());
    EXPECT_EQ(WeeklyBest::Pending(WeeklyBest::Table::Normal), 0);
    EXPECT_EQ(AllTimeBest(), 700);
}

TEST_F(WeeklyBestTest, ASubscriberSubmitsToBothTablesAndOnlyTheNormalOneSetsTheBest) {
    LocalDB::subscribed = true;
    ResultsServices::submitWeekScore = [this](std::string_view tag, int score, std::string_view,
                                              ResultsServices::SubmitDone done) {
        submissions.push_back(std::string(tag) + ":" + std::to_string(score));
        done(tag == XGlobal::XReadOnly::VIP_GLOBAL_RANK_TAG);  // only the VIP table answers
    };
    WeeklyBest::Check(400);
    EXPECT_EQ(submissions, (std::vector<std::string>{"1:400", "2:400"}));
    EXPECT_EQ(WeekBest(), 0);
    EXPECT_EQ(WeeklyBest::Pending(WeeklyBest::Table::Normal), 400);
    EXPECT_EQ(WeeklyBest::Pending(WeeklyBest::Table::Vip), 0);
    LocalDB::subscribed = false;
}

TEST_F(WeeklyBestTest, OfflineTheScoreStaysPending) {
    ResultsServices::submitWeekScore = {};
    EXPECT_TRUE(WeeklyBest::Check(250));
    EXPECT_EQ(WeekBest(), 0);
    EXPECT_EQ(WeeklyBest::Pending(WeeklyBest::Table::Normal), 250);
}

}  // namespace
