// The achievement table read from its text asset, and an achievement cell's view.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "run/achievements/Achievements.h"

namespace {

// An entry is not one JSON value but two objects joined by a "-": the task on the left, the icon
// and reward on the right. The file is a JSON array of such strings, so dump() escapes the inner
// quotes and the loader has to split and parse each string again.
std::string Entry(const std::string& type, int goal, int reward, int amount) {
    return "{\"type\":\"" + type + "\",\"goal\":" + std::to_string(goal) + "}-{\"icon\":\"i\"," +
           "\"rewardType\":" + std::to_string(reward) + ",\"rewardAmount\":" +
           std::to_string(amount) + "}";
}

// The table is static, so it is reset on both sides: before, so that a test does not see rows of
// an earlier one, and after, so that it leaves none behind.
class AchievementsTest : public ::testing::Test {
protected:
    void SetUp() override { Achievements::ResetForTests(); }
    void TearDown() override { Achievements::ResetForTests(); }
};

TEST_F(AchievementsTest, AShortFileIsFilledWithDefaultsAndEntriesBeyondTwentyAreIgnored) {
    struct Case {
        int entries;
        int read;
    };
    // A short, an exact and a long list. With 3 entries, rows 3 to 19 must hold defaults; with 25,
    // the last five are dropped and the size stays 20.
    for (const Case c : {Case{3, 3}, Case{20, 20}, Case{25, 20}}) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < c.entries; ++i)
            list.push_back(Entry(i % 2 ? "Jump" : "Roll", 10 + i, 2, i + 1));
        ASSERT_TRUE(Achievements::LoadFromText(list.dump()));
        ASSERT_EQ(Achievements::achievementArray().size(), 20u);
        ASSERT_EQ(Achievements::achievementInfo().size(), 20u);
        for (int i = 0; i < 20; ++i) {
            const Task& t = Achievements::achievementArray()[static_cast<size_t>(i)];
            const AchievementInfo& a = Achievements::achievementInfo()[static_cast<size_t>(i)];
            SCOPED_TRACE(std::to_string(c.entries) + " entries, #" + std::to_string(i));
            // Goal and reward amount both depend on i, so a row shifted or read twice would show.
            // Reward number 2 stands for keys.
            if (i < c.read) {
                EXPECT_EQ(t.aim, 10 + i);
                EXPECT_EQ(a.rewardType, RewardType::keys);
                EXPECT_EQ(a.rewardAmount, i + 1);
            } else {
                EXPECT_EQ(t.type, TaskType::none);
                EXPECT_EQ(t.aim, 0);
                EXPECT_EQ(a.rewardType, RewardType::notset);
            }
        }
    }
}

TEST_F(AchievementsTest, AnEmptyOrMalformedFileKeepsTheTableAsItWas) {
    // Written by hand because Entry() always adds a reward part. The doubled escapes leave \" in
    // the text, a quote inside a JSON string.
    ASSERT_TRUE(Achievements::LoadFromText("[\"" + std::string("{\\\"type\\\":\\\"Jump\\\",\\\"goal\\\":5}") + "\"]"));
    EXPECT_EQ(Achievements::achievementArray()[0].aim, 5);
    // An empty array, no text, an object in place of the array, and text that is no JSON. The goal
    // of 5 loaded above tells a table that was kept from one that was cleared before the failure
    // was noticed.
    for (const char* text : {"[]", "", "{}", "not json"}) {
        EXPECT_FALSE(Achievements::LoadFromText(text)) << text;
        EXPECT_EQ(Achievements::achievementArray()[0].aim, 5) << text;
    }
    EXPECT_EQ(Achievements::achievementInfo()[0].rewardType, RewardType::notset)
        << "a text without \"-\" has no reward part";
}

TEST_F(AchievementsTest, TheIndexOfATypeIsItsFirstEntryOrMinusOne) {
    // Braces around plain strings give a JSON array. The library would make an object of them only
    // if every element were itself a pair starting with a string.
    nlohmann::json list = {Entry("Roll", 1, 1, 1), Entry("Jump", 2, 1, 1), Entry("Jump", 3, 1, 1)};
    ASSERT_TRUE(Achievements::LoadFromText(list.dump()));
    EXPECT_EQ(Achievements::getAchievementIndexInArray(TaskType::Roll), 0);
    EXPECT_EQ(Achievements::getAchievementIndexInArray(TaskType::Jump), 1);
    EXPECT_EQ(Achievements::getAchievementIndexInArray(TaskType::Magnets), -1);
}

TEST_F(AchievementsTest, TheGameAssetHoldsTwentyAchievementsWithARewardEach) {
    // Reads the asset from the source tree, so the test depends on the build defining that
    // directory. Missing rows are noticed too, as the loader fills them with type none and goal 0.
    std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "resources/Text/Task/Achievements.json");
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(Achievements::LoadFromText(text.str()));
    for (int i = 0; i < 20; ++i) {
        EXPECT_NE(Achievements::achievementArray()[static_cast<size_t>(i)].type, TaskType::none) << i;
        EXPECT_GT(Achievements::achievementArray()[static_cast<size_t>(i)].aim, 0) << i;
        EXPECT_GT(Achievements::achievementInfo()[static_cast<size_t>(i)].rewardAmount, 0) << i;
    }
}

TEST_F(AchievementsTest, SavedAndReadAgainTheTableIsTheSame) {
    nlohmann::json list = {Entry("Roll", 7, 1, 30), Entry("Score", 900, 2, 4)};
    ASSERT_TRUE(Achievements::LoadFromText(list.dump()));
    const auto dir = std::filesystem::temp_directory_path() /
                     ("achievements-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // SaveFile takes a base directory and adds the rest of the path itself, as the read below
    // shows.
    ASSERT_TRUE(Achievements::SaveFile(dir.string()));
    std::ifstream in(dir / "Resources/Text/Task/Achievements.txt");
    std::stringstream text;
    text << in.rdbuf();
    // Emptied between saving and loading, so that the values checked below can only come from the
    // file. A failed load would otherwise keep the old table and look like a success.
    Achievements::ResetForTests();
    ASSERT_TRUE(Achievements::LoadFromText(text.str()));
    EXPECT_EQ(Achievements::achievementArray()[1].type, TaskType::Score);
    EXPECT_EQ(Achievements::achievementArray()[1].aim, 900);
    EXPECT_EQ(Achievements::achievementInfo()[0].rewardAmount, 30);
    EXPECT_EQ(Achievements::achievementInfo()[1].rewardType, RewardType::keys);
    std::filesystem::remove_all(dir);
}

// Any progress above 0 fills at least 0.05 of the bar, so 1 of 1000 gives 0.05 and not 0.001,
// while 0 stays at 0. Payment outranks progress: a paid achievement at 3 of 10 is Claimed, though
// its bar still shows 0.3.
TEST(AchievementViewTest, TheStateTheBarAndTheTextFollowProgressAndPayment) {
    struct Case {
        int aim;
        int progress;
        bool paid;
        AchievementView::State state;
        float slider;
        std::string text;
    };
    using S = AchievementView::State;
    const Case cases[] = {
        {1000, 1, false, S::InProgress, 0.05f, "1/1000"},
        {1000, 0, false, S::InProgress, 0.f, "0/1000"},
        {1000, 500, false, S::InProgress, 0.5f, "500/1000"},
        {1000, 1000, false, S::Claimable, 1.f, "1000/1000"},
        {1000, 1000, true, S::Claimed, 1.f, "1000/1000"},
        {10, 3, true, S::Claimed, 0.3f, "3/10"},
    };
    for (const Case& c : cases) {
        const AchievementView v = AchievementView::Of(Task{TaskType::Jump, c.aim}, c.progress, c.paid);
        EXPECT_EQ(v.state, c.state) << c.text;
        EXPECT_FLOAT_EQ(v.slider, c.slider) << c.text;
        EXPECT_EQ(v.progressText, c.text);
        EXPECT_EQ(v.context, "Jump  " + std::to_string(c.aim));
    }
}

}  // namespace

#include "profile/PlayerInfo.h"
#include "run/TasksManager.h"
#include "run/achievements/AchievementProgress.h"

namespace {

class AchievementProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        Achievements::ResetForTests();
        PlayerInfo::ReleaseInstanceForTests();
        // The rows are chosen for their roles: two Jump rows with different goals that advance
        // together, a Roll row whose goal of 0 makes it unusable, and a Score row whose reward
        // number 7 matches no goods.
        nlohmann::json list = {Entry("Jump", 3, 2, 1), Entry("EarnCoin", 10, 1, 50),
                               Entry("Jump", 5, 2, 2), "{\"type\":\"Roll\",\"goal\":0}-{}",
                               Entry("Score", 100, 7, 1)};
        ASSERT_TRUE(Achievements::LoadFromText(list.dump()));
    }
    void TearDown() override {
        Achievements::ResetForTests();
        PlayerInfo::ReleaseInstanceForTests();
    }
    // The first three task numbers belong to the current task set, so achievement i is stored
    // under i + 3.
    static int Progress(int i) { return PlayerInfo::Instance().GetCurrentTaskProgress(i + 3); }
};

// The steps share one profile, so each expected list builds on the one before. Jump 1 and then 2
// bring both Jump rows to 3, which completes only the goal of 3; another 5 would make 8 and is
// held at 5. Only rows completed by that very event are returned, so row 0 is not reported twice.
// The Score step adds the largest int and still ends at 100.
TEST_F(AchievementProgressTest, EventsAdvanceTheAchievementsOfTheirKindWithinZeroAndTheGoal) {
    struct Step {
        MissionType event;
        int magnitude;
        std::vector<int> progress;  // of entries 0 (Jump 3), 1 (EarnCoin 10), 2 (Jump 5), 4 (Score 100)
        std::vector<int> reached;
    };
    const Step steps[] = {
        {MissionType::Jump, 1, {1, 0, 1, 0}, {}},
        {MissionType::Roll, 1, {1, 0, 1, 0}, {}},  // the Roll row has no goal: skipped
        {MissionType::EarnCoin, 4, {1, 4, 1, 0}, {}},
        {MissionType::Jump, 2, {3, 4, 3, 0}, {0}},
        {MissionType::Jump, 5, {3, 4, 5, 0}, {2}},  // kept at the goal
        {MissionType::EarnCoinTask, 9, {3, 4, 5, 0}, {}},  // no kind of that name
        {MissionType::Score, 2147483647, {3, 4, 5, 100}, {4}},
        {MissionType::EarnCoin, -999999, {3, 0, 5, 100}, {}},  // a reset returns it to 0
        {MissionType::None, 5, {3, 0, 5, 100}, {}},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(n++));
        EXPECT_EQ(AchievementProgress::Report(s.event, s.magnitude), s.reached);
        EXPECT_EQ((std::vector<int>{Progress(0), Progress(1), Progress(2), Progress(4)}), s.progress);
        // Row 3 is checked apart from the others, as it must stay at 0 in every step, also after
        // the Roll event of its own kind.
        EXPECT_EQ(Progress(3), 0);
    }
}

TEST_F(AchievementProgressTest, AClaimPaysAReachedAchievementOnceAndMarksItPaid) {
    PlayerInfo& p = PlayerInfo::Instance();
    const int gems = p.amountOfKeys();
    const int coins = p.amountOfCoins();
    EXPECT_FALSE(AchievementProgress::Claim(0)) << "not reached";
    // Three jumps complete row 0 but leave row 2 at 3 of 5, which gives the table below an
    // unreached row of the same kind.
    AchievementProgress::Report(MissionType::Jump, 3);
    AchievementProgress::Report(MissionType::EarnCoin, 10);
    AchievementProgress::Report(MissionType::Score, 100);
    struct Case {
        int index;
        bool paid;
        int gems;
        int coins;
    };
    // The gem and coin columns are totals since the start of the test, not the gain of one claim.
    // A refused claim therefore repeats the numbers above it, and the claims have to run in this
    // order.
    const Case cases[] = {
        {0, true, 1, 0},   // keys pay gems
        {0, false, 1, 0},  // once
        {1, true, 1, 50},  // coins pay coins
        {2, false, 1, 50}, // not reached
        {3, false, 1, 50}, // a skipped row
        {4, true, 1, 50},  // a kind with no goods: marked paid, nothing credited
        {25, false, 1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(AchievementProgress::Claim(c.index), c.paid);
        EXPECT_EQ(p.amountOfKeys() - gems, c.gems);
        EXPECT_EQ(p.amountOfCoins() - coins, c.coins);
    }
    EXPECT_TRUE(p.GetCurrentAchievementAward(0));
    // The paid mark is set even though row 4 credited nothing, so that row cannot be claimed
    // again.
    EXPECT_TRUE(p.GetCurrentAchievementAward(4));
    EXPECT_FALSE(p.GetCurrentAchievementAward(2));
}

TEST_F(AchievementProgressTest, AchievementKIsTaskNumberKPlusThreeWithItsReward) {
    AchievementProgress::Report(MissionType::Jump, 2);
    const auto info = TasksManager::Instance().GetTaskInfo(3);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->task.type, TaskType::Jump);
    EXPECT_EQ(info->progress, 2);
    EXPECT_FALSE(info->complete);
    ASSERT_TRUE(TasksManager::Instance().GetAchievementInfo(4));
    EXPECT_EQ(TasksManager::Instance().GetAchievementInfo(4)->rewardAmount, 50);
    // Valid numbers run from 3 to 22 for the twenty achievements: 2 still belongs to the task set
    // and 23 is one past the end. Both give an empty result.
    EXPECT_FALSE(TasksManager::Instance().GetAchievementInfo(2));
    EXPECT_FALSE(TasksManager::Instance().GetAchievementInfo(23));
    EXPECT_FALSE(TasksManager::Instance().GetTaskInfo(23));
    EXPECT_LE(TasksManager::Instance().GetTaskInfo().size(), 3u) << "only the set's tasks";
}

}  // namespace
