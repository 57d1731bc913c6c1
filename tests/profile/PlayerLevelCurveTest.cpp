// The player level curve: rates, one-level and total experience, the level of an experience
// total on both curves, and the progress bar value.
#include "profile/PlayerLevelCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/PrefStore.h"
#include "engine/TempFolder.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace {

using P = PlayerLevelCurve;

struct Case {
    int input;
    int expected;
};

TEST(PlayerLevelCurveTest, RatesFollowTheLevelBands) {
    const Case current[] = {{-5, 1},  {2, 1},   {3, 3},     {10, 3},    {11, 5},  {30, 5},
                            {31, 7},  {50, 7},  {51, 10},   {70, 10},   {71, 15}, {90, 15},
                            {91, 20}, {99, 20}, {100, 300}, {5000, 300}};
    for (const auto& c : current)
        EXPECT_EQ(P::GetLevelRateByLevel(c.input), c.expected) << c.input;
    const Case older[] = {{2, 1},  {3, 2},  {10, 2}, {11, 3}, {31, 4},
                          {51, 5}, {71, 6}, {91, 7}, {99, 7}, {100, 100}};
    for (const auto& c : older)
        EXPECT_EQ(P::GetOlderLeveRateByLevel(c.input), c.expected) << c.input;
}

TEST(PlayerLevelCurveTest, OneLevelAndTotalExperienceMatchTheWorkedValues) {
    const Case one[] = {{0, 0}, {1, 0}, {2, 3}, {3, 12}, {11, 60}, {100, 300 * 101}};
    for (const auto& c : one)
        EXPECT_EQ(P::CalcExpOneLevel(c.input), c.expected) << c.input;
    const Case total[] = {{-1, 0}, {1, 0}, {2, 3}, {3, 15}, {4, 30}};
    for (const auto& c : total)
        EXPECT_EQ(P::CalcExpAllLevl(c.input), c.expected) << c.input;
    const Case olderTotal[] = {{1, 0}, {2, 3}, {3, 11}, {4, 21}};
    for (const auto& c : olderTotal)
        EXPECT_EQ(P::CalcOlderExpAllLevel(c.input), c.expected) << c.input;
    // The total is the sum of the one-level experiences.
    for (int level = 2; level < 120; ++level)
        EXPECT_EQ(P::CalcExpAllLevl(level),
                  P::CalcExpAllLevl(level - 1) + P::CalcExpOneLevel(level));
}

TEST(PlayerLevelCurveTest, TheLevelOfAnExperienceTotalIsOneBelowTheCalculatedOne) {
    const Case current[] = {{-7, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 2}, {14, 2}, {15, 3}, {1000, 19}};
    for (const auto& c : current)
        EXPECT_EQ(P::CalcLevelByExp(c.input) - 1, c.expected) << c.input;
    EXPECT_EQ(P::CalcOlderLevelByExp(1000) - 1, 25);
    EXPECT_EQ(P::CalcOlderLevelByExp(11) - 1, 3);
    EXPECT_EQ(P::CalcOlderLevelByExp(10) - 1, 2);
    // Every level starts exactly at its total experience.
    for (int level = 2; level < 150; ++level) {
        EXPECT_EQ(P::CalcLevelByExp(P::CalcExpAllLevl(level)) - 1, level);
        EXPECT_EQ(P::CalcLevelByExp(P::CalcExpAllLevl(level) - 1) - 1, level - 1);
    }
}

TEST(PlayerLevelCurveTest, HugeExperienceNeitherOverflowsNorHangs) {
    int level = P::CalcLevelByExp(std::numeric_limits<int>::max()) - 1;
    EXPECT_GT(level, 100);
    EXPECT_LE(P::CalcExpAllLevl(level), std::numeric_limits<int>::max());
    EXPECT_EQ(P::CalcExpAllLevl(1'000'000), std::numeric_limits<int>::max());  // capped
}

TEST(PlayerLevelCurveTest, TheUnusedFormulaHelpersGiveTheirTableValues) {
    EXPECT_EQ(P::CalcExpOneLevel(2, 1, 3, 4, 5), 0);
    EXPECT_EQ(P::CalcExpOneLevel(2, 3, 3, 4, 5), 5 * 2 * (3 * 3 + 4));
    const Case maxLevels[] = {{1, 30}, {2, 50}, {3, 70}, {4, 80}, {5, 90}, {6, 100}, {0, 100}};
    for (const auto& c : maxLevels)
        EXPECT_EQ(P::GetMaxLevelByLevelRate(c.input), c.expected) << c.input;
    EXPECT_EQ(P::GetLevelRateMaxExp(2, 3, 1, 5), 3 * 2 * (70 + 5));
}

// ---- from the stored experience ----

class StoredLevelTest : public ::testing::Test {
protected:
    StoredLevelTest() {
        engine::PlayerPrefs::SetStore(store.get());
        Self::PlayerPrefsSelfSelf::TutorialStepDirty = true;
    }
    ~StoredLevelTest() override { engine::PlayerPrefs::SetStore(nullptr); }
    void Exp(int exp) { Self::PlayerPrefsSelfSelf::SetInt("PExp", exp); }

    engine::testing::TempFolder folder;
    std::unique_ptr<engine::PrefStore> store =
        std::make_unique<engine::PrefStore>(folder / "prefs.db");
};

TEST_F(StoredLevelTest, ANewPlayerIsLevelOneAtTheStartOfTheBar) {
    EXPECT_EQ(P::GetPlayerCurLevel(), 1);
    EXPECT_EQ(P::GetOlderPlayerLevel(), 1);
    EXPECT_FLOAT_EQ(P::GetPlayerCurLevelUpPercent(1), 0.0f);
    EXPECT_FLOAT_EQ(P::GetPlayerCurLevelUpPercent(), 0.0f);
    EXPECT_EQ(P::GetPlayerScoreBooster(), 1);
    EXPECT_FLOAT_EQ(P::GetPlayerCoinBooster(), 2.0f);
}

TEST_F(StoredLevelTest, TheBarShowsTheProgressTowardsTheNextLevel) {
    Exp(9);
    EXPECT_EQ(P::GetPlayerCurLevel(), 2);
    EXPECT_FLOAT_EQ(P::GetPlayerCurLevelUpPercent(2), 0.5f);  // (9 - 3) / 12
    EXPECT_FLOAT_EQ(P::GetPlayerCurLevelUpPercent(), 0.5f);
    Exp(1000);
    EXPECT_EQ(P::GetPlayerCurLevel(), 19);
    EXPECT_EQ(P::GetOlderPlayerLevel(), 25);
    EXPECT_EQ(P::GetPlayerScoreBooster(), 19);
}

TEST_F(StoredLevelTest, BelowLevelOneTheBarIsEmpty) {
    EXPECT_FLOAT_EQ(P::GetPlayerCurLevelUpPercent(-1), 0.0f);
}

}  // namespace
