// The weekly best: stored when a table accepts it, kept pending and resent when not.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ResultsFixture.h"
#include "engine/Time.h"
#include "screens/results/WeeklyBest.h"

namespace {

// Replaces the score service with one that records each submission and then answers as the test
// chooses: at once with `accept`, or later through the callbacks kept in pendingDone.
class WeeklyBestTest : public resultstest::ResultsTest {
public:
    void SetUp() override {
        ResultsTest::SetUp();
        // Read through the fixture at each call, so a test moves to another week just by assigning
        // `week`.
        ResultsServices::weekDate = [this] { return week; };
        ResultsServices::submitWeekScore = [this](std::string_view tag, int score,
                                                  std::string_view toWeek,
                                                  ResultsServices::SubmitDone done) {
            // Recorded as table tag and score, for example "1:500" for 500 points sent to the
            // normal table.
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

    // Year and week number in one string; the tests change it to close the week.
    std::string week = "202653";
    bool accept = true;
    bool answerNow = true;
    std::vector<std::string> submissions;
    std::vector<std::string> weeks;  // the week of each submission's table
    // Answers held back while answerNow is false; a test calls one to let the reply arrive late.
    std::vector<ResultsServices::SubmitDone> pendingDone;
};

TEST_F(WeeklyBestTest, AnAcceptedNewBestIsStoredAsTheWeeksBest) {
    EXPECT_TRUE(WeeklyBest::Check(500));
    EXPECT_EQ(submissions, (std::vector<std::string>{"1:500"}));
    EXPECT_EQ(WeekBest(), 500);
    EXPECT_EQ(AllTimeBest(), 500);
    EXPECT_EQ(WeeklyBest::Pending(WeeklyBest::Table::Normal), 0);
    // The mission for beating one's own highscore advances once per new best.
    EXPECT_EQ(TaskTotal(MissionType::BeatOwnHighscore), 1);
}

TEST_F(WeeklyBestTest, AResultEqualToTheBestIsNoNewBest) {
    WeeklyBest::Check(500);
    submissions.clear();
    // Only a strictly higher score is a new best, so a tie sends nothing and the mission total
    // stays at 1.
    EXPECT_FALSE(WeeklyBest::Check(500));
    EXPECT_TRUE(submissions.empty());
    EXPECT_EQ(TaskTotal(MissionType::BeatOwnHighscore), 1);
}

TEST_F(WeeklyBestTest, AFailedSubmissionStoresNothingAndIsResentUntilAccepted) {
    accept = false;
    // The return value says that the run was a new best, not that the table accepted it.
    EXPECT_TRUE(WeeklyBest::Check(800));
    EXPECT_EQ(WeekBest(), 0);       // the board never got it
    EXPECT_EQ(AllTimeBest(), 800);  // the player's own record
    EXPECT_EQ(WeeklyBest::Pending(WeeklyBest::Table::Normal), 800);
    // A lower run later is no new best against the pending one, and the pending one goes again.
    accept = true;
    // The 600 is measured against the pending 800, so it is not sent itself, but the same call
    // retries the 800, and this time it becomes the week's best.
    EXPECT_FALSE(WeeklyBest::Check(600));
    EXPECT_EQ(submissions, (std::vector<std::string>{"1:800", "1:800"}));
    EXPECT_EQ(WeekBest(), 800);
    EXPECT_EQ(AllTimeBest(), 800);
    EXPECT_EQ(WeeklyBest::Pending(WeeklyBest::Table::Normal), 0);
}

TEST_F(WeeklyBestTest, APendingScoreSurvivesARestart) {
    accept = false;
    WeeklyBest::Check(900);
    // Both stores are written out before the profile instance is dropped, so what follows works
    // from the saved state as after a new start.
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
    // The effective best includes the unanswered 300, so a second run of 300 would not count as
    // new, while the stored best waits for the answer.
    EXPECT_EQ(WeeklyBest::EffectiveWeekBest(), 300);
    pendingDone.front()(true);
    EXPECT_EQ(WeekBest(), 300);
}

TEST_F(WeeklyBestTest, APendingScoreOfAClosedWeekIsDroppedButTheAllTimeBestKeepsIt) {
    accept = false;
    WeeklyBest::Check(700);
    week = "202701";
    // Drops the record of the first attempt, so anything found below was sent by Resend.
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
        // The tables are answered independently: the refused normal one keeps its 400 pending and
        // the week's best at 0, while the VIP one clears its own pending score.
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
    // An empty hook stands for having no service to submit to; the new best is still recognised
    // and kept for a later resend.
    ResultsServices::submitWeekScore = {};
    EXPECT_TRUE(WeeklyBest::Check(250));
    EXPECT_EQ(WeekBest(), 0);
    EXPECT_EQ(WeeklyBest::Pending(WeeklyBest::Table::Normal), 250);
}

// The week of a pending score is its run's: the run is dated by the server's time as the game
// estimates it (the device clock while no server time is known).
class DatedWeeklyBestTest : public WeeklyBestTest {
public:
    void SetUp() override {
        WeeklyBestTest::SetUp();
        engine::SetWallClock(&wall);
        // One hour into the Monday, so the moment lies inside week 01 and not on its boundary.
        wall.SetUnixSeconds(kMonday + 3600);
        LocalDB::serverTime = 0;
        ResultsServices::weekDateAt = [](int64_t s) {
            // Whole weeks since kMonday, counted from 1: five days later still gives 1
            // (\"202601\"), seven days later gives 2 (\"202602\").
            const int64_t n = 1 + (s - kMonday) / (7 * 86400);
            return std::string("2026") + (n < 10 ? "0" : "") + std::to_string(n);
        };
        ResultsServices::weekKnown = [this] { return known; };
        week = "201901";  // what the back end's date names while no week is known
        known = false;
    }
    void TearDown() override {
        // The clock is a member of this fixture, so the engine must let go of it before the
        // fixture is destroyed.
        engine::SetWallClock(nullptr);
        LocalDB::serverTime = 0;
        WeeklyBestTest::TearDown();
    }
    static constexpr int64_t kMonday = 1'767'571'200;  // 2026-01-05, the start of week 01 here
    engine::ManualWallClock wall;
    bool known = false;
};

TEST_F(DatedWeeklyBestTest, AScoreEarnedWithNoWeekKnownGoesToItsRunsWeekOrIsDroppedWhenClosed) {
    struct Case {
        const char* what;
        std::string knownWeek;  // the week the server names later
        // The weeks of all submissions in order, beginning with the refused one made by Check.
        std::vector<std::string> sentTo;
        int weekBest;  // after the resend
    };
    const std::vector<Case> cases = {
        {"the same week", "202601", {"202601", "202601"}, 700},
        {"a later week: its board is closed", "202602", {"202601"}, 0},
        {"a week before the run's (a device clock ahead)", "202552", {"202601", "202552"}, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the pending score and its week left by the previous case, so each case starts
        // with nothing owed.
        Self::PlayerPrefsSelfSelf::DeleteAll();
        submissions.clear();
        weeks.clear();
        known = false;
        week = "201901";
        accept = false;
        ASSERT_TRUE(WeeklyBest::Check(700));
        // The week comes from the run's own date, not from the \"201901\" that weekDate names at
        // this point.
        EXPECT_EQ(WeeklyBest::PendingWeek(WeeklyBest::Table::Normal), "202601");
        EXPECT_EQ(WeeklyBest::EffectiveWeekBest(), 700) << "a run of this week";
        // The real week becomes known; the next results resend the pending score.
        known = true;
        week = c.knownWeek;
        accept = true;
        // Compares the run's week 202601 with the known one: equal, it is sent again; known week
        // later, it is dropped unsent; known week earlier, it goes to the known week's table,
        // 202552.
        WeeklyBest::Resend();
        EXPECT_EQ(weeks, c.sentTo);
        EXPECT_EQ(WeekBest(), c.weekBest);
        // Accepted or dropped, the score must not stay behind to be sent again.
        EXPECT_EQ(WeeklyBest::Pending(WeeklyBest::Table::Normal), 0);
        EXPECT_EQ(AllTimeBest(), 700);
    }
}

TEST_F(DatedWeeklyBestTest, APendingScoreOfAnEarlierRunOfTheWeekCountsUntilTheWeekTurns) {
    accept = false;
    WeeklyBest::Check(400);
    wall.Advance(std::chrono::seconds(5 * 86400));  // Saturday: the same week
    EXPECT_EQ(WeeklyBest::EffectiveWeekBest(), 400);
    EXPECT_FALSE(WeeklyBest::Check(300)) << "below this week's best";
    // Seven days in all since the run, so the clock now reads week 02 and the pending 400 no
    // longer stands in the way of a 300.
    wall.Advance(std::chrono::seconds(2 * 86400));  // the next Monday
    EXPECT_EQ(WeeklyBest::EffectiveWeekBest(), 0) << "last week's run";
    EXPECT_TRUE(WeeklyBest::Check(300));
    // The newer run takes the only pending place of this table, although its score is lower than
    // the 400 from the closed week.
    EXPECT_EQ(WeeklyBest::Pending(WeeklyBest::Table::Normal), 300) << "this week's run waits now";
    EXPECT_EQ(WeeklyBest::PendingWeek(WeeklyBest::Table::Normal), "202602");
}

TEST_F(DatedWeeklyBestTest, AScoreKeptWithoutADateKeepsItsWeekAndThePlaceholderIsThisWeek) {
    using Self::PlayerPrefsSelfSelf;
    known = true;
    week = "202603";
    struct Case {
        std::string storedWeek, storedAt, readWeek;
    };
    // Without a date the stored week stands, even a past one; only the placeholder \"201901\"
    // reads as the current 202603. A date that cannot be parsed falls back to the stored week as
    // well.
    for (const Case& c : {Case{"202603", "", "202603"}, Case{"202601", "", "202601"},
                          Case{"201901", "", "202603"}, Case{"202602", "tomorrow", "202602"}}) {
        SCOPED_TRACE(c.storedWeek + " " + c.storedAt);
        // Writes the preference keys directly, to build stored states that Check would not leave
        // by itself, so the key names here must match those WeeklyBest reads.
        PlayerPrefsSelfSelf::SetInt("PendingWeekBestNormal", 900);
        PlayerPrefsSelfSelf::SetString("PendingWeekBestNormalWeek", c.storedWeek);
        if (c.storedAt.empty())
            PlayerPrefsSelfSelf::DeleteKey("PendingWeekBestNormalAt");
        else
            PlayerPrefsSelfSelf::SetString("PendingWeekBestNormalAt", c.storedAt);
        EXPECT_EQ(WeeklyBest::PendingWeek(WeeklyBest::Table::Normal), c.readWeek);
    }
    // Only the last case holds an unreadable date, and falling back to the stored week must leave
    // a trace in the log.
    EXPECT_TRUE(log.Contains("pending score's date cannot be read"));
}

}  // namespace
