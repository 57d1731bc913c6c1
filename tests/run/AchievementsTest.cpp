// The achievement table read from its text asset, and an achievement cell's view.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "run/achievements/Achievements.h"

namespace {

std::string Entry(const std::string& type, int goal, int reward, int amount) {
    return "{\"type\":\"" + type + "\",\"goal\":" + std::to_string(goal) + "}-{\"icon\":\"i\"," +
           "\"rewardType\":" + std::to_string(reward) + ",\"rewardAmount\":" +
           std::to_string(amount) + "}";
}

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
    ASSERT_TRUE(Achievements::LoadFromText("[\"" + std::string("{\\\"type\\\":\\\"Jump\\\",\\\"goal\\\":5}") + "\"]"));
    EXPECT_EQ(Achievements::achievementArray()[0].aim, 5);
    for (const char* text : {"[]", "", "{}", "not json"}) {
        EXPECT_FALSE(Achievements::LoadFromText(text)) << text;
        EXPECT_EQ(Achievements::achievementArray()[0].aim, 5) << text;
    }
    EXPECT_EQ(Achievements::achievementInfo()[0].rewardType, RewardType::notset)
        << "a text without \"-\" has no reward part";
}

TEST_F(AchievementsTest, TheIndexOfATypeIsItsFirstEntryOrMinusOne) {
    nlohmann::json list = {Entry("Roll", 1, 1, 1), Entry("Jump", 2, 1, 1), Entry("Jump", 3, 1, 1)};
    ASSERT_TRUE(Achievements::LoadFromText(list.dump()));
    EXPECT_EQ(Achievements::getAchievementIndexInArray(TaskType::Roll), 0);
    EXPECT_EQ(Achievements::getAchievementIndexInArray(TaskType::Jump), 1);
    EXPECT_EQ(Achievements::getAchievementIndexInArray(TaskType::Magnets), -1);
}

TEST_F(AchievementsTest, TheGameAssetHoldsTwentyAchievementsWithARewardEach) {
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
    ASSERT_TRUE(Achievements::SaveFile(dir.string()));
    std::ifstream in(dir / "Resources/Text/Task/Achievements.txt");
    std::stringstream text;
    text << in.rdbuf();
    Achievements::ResetForTests();
    ASSERT_TRUE(Achievements::LoadFromText(text.str()));
    EXPECT_EQ(Achievements::achievementArray()[1].type, TaskType::Score);
    EXPECT_EQ(Achievements::achievementArray()[1].aim, 900);
    EXPECT_EQ(Achievements::achievementInfo()[0].rewardAmount, 30);
    EXPECT_EQ(Achievements::achievementInfo()[1].rewardType, RewardType::keys);
    std::filesystem::remove_all(dir);
}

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
