// The kitchen's recipe book, its buy-missing panel and the level road, played in the built
// game: a reached level's reward claimed once (a second claim refused, checked in the save),
// then a dish cooked from the book with the reward's coins, or its missing ingredients bought
// with gems and the dish cooked with coins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/PrefStore.h"
#include "host/HeadlessHostFixture.h"

namespace {

class KitchenBookPlayTest : public hosttest::HeadlessHostTest {
protected:
    KitchenBookPlayTest() : HeadlessHostTest("kitchen-book-") {}

    static std::string Script(const char* name) {
        return (std::filesystem::path(GAME_SOURCE_DIR) / "tests/play" / name).string();
    }
    // A player of level 3 past the tutorial with a little stock: the level road's reward of
    // level 3 (600 coins, 5 dairy) claimed once.
    void PlayerWithLevelReward(int cereal, int meat) {
        const auto age = data.parent_path() / (data.filename().string() + "-age.txt");
        std::ofstream(age) << "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\n";
        ASSERT_EQ(Run("--input-script " + age.string()), 0);
        std::filesystem::remove(age);
        {
            engine::PrefStore store(data / "prefs.sqlite");
            ASSERT_TRUE(store.IsOpen());
            for (const auto& [k, v] : {std::pair<const char*, int>{"TutorialStep", 20},
                                       {"PExp", 22},
                                       {"IngredtCereal", cereal},
                                       {"IngredtMeat", meat}})
                store.SetInt(k, v);
            ASSERT_TRUE(store.Save());
        }
        const auto lines = RunForReport(kArgs + Script("kitchen_level_road.txt"), "road");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back()["event"], "exit");
        coins = lines.back()["coins"].get<int>();
        gems = lines.back()["gems"].get<int>();
    }
    int Pref(const char* key, int fallback = -1) {
        engine::PrefStore store(data / "prefs.sqlite");
        EXPECT_TRUE(store.IsOpen());
        return store.GetInt(key, fallback);
    }
    bool HasPref(const char* key) {
        engine::PrefStore store(data / "prefs.sqlite");
        return store.HasKey(key);
    }
    const std::string kArgs =
        "--set clearTrack=true --wall-clock 2026-03-14T09:40:00Z --input-script ";
    int coins = -1, gems = -1;
};

TEST_F(KitchenBookPlayTest, TheLevelRoadGrantsAReachedLevelsRewardOnceAndRefusesASecondClaim) {
    ASSERT_NO_FATAL_FAILURE(PlayerWithLevelReward(0, 0));
    // Level 3's reward once: a second grant would give 1200 coins and 10 dairy.
    EXPECT_EQ(coins, 600);
    EXPECT_EQ(gems, 5);  // a new player's
    EXPECT_EQ(Pref("IngredtDairy"), 5);
    EXPECT_EQ(Pref("NEWGETLEVELREWARD3"), 1);
    EXPECT_EQ(Pref("LvReward"), 3);
    EXPECT_FALSE(HasPref("NEWGETLEVELREWARD2"));
    // Shown again: the taken reward still refuses.
    const auto tap = data.parent_path() / (data.filename().string() + "-again.txt");
    std::ofstream(tap) << "on screen FrontUI none\nafter 1 tap DinnerBtn\n"
                          "on screen DinnerScreen none\nafter 1 tap LevelRoadBtn\n"
                          "on screen LevelRoadPopup none\n"
                          "after 1 tap UIRoot/Popups/LevelRoadPopup/Rows/Row4/RoadClaimBtn\n"
                          "after 1 none\n";
    const auto again = RunForReport(kArgs + tap.string(), "again");
    std::filesystem::remove(tap);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.back()["coins"], 600);
    EXPECT_EQ(Pref("IngredtDairy"), 5);
}

TEST_F(KitchenBookPlayTest, ADishIsCookedFromTheRecipeBook) {
    ASSERT_NO_FATAL_FAILURE(PlayerWithLevelReward(5, 4));
    const auto lines = RunForReport(kArgs + Script("kitchen_recipe_book.txt"), "recipe");
    ASSERT_FALSE(lines.empty());
    bool book = false;
    for (const auto& l : lines)
        if (l.value("event", "") == "screen" && l.value("name", "") == "RecipePopup") book = true;
    EXPECT_TRUE(book);
    EXPECT_EQ(Pref("CCFoodId"), 0);  // the book opens on the first dish: 2 cereal, 1 meat
    EXPECT_EQ(Pref("IngredtCereal"), 3);
    EXPECT_EQ(Pref("IngredtMeat"), 3);
    EXPECT_EQ(lines.back()["coins"], coins - 150);
    EXPECT_EQ(lines.back()["gems"], gems);
}

TEST_F(KitchenBookPlayTest, TheMissingIngredientsAreBoughtWithGemsAndTheDishCookedWithCoins) {
    ASSERT_NO_FATAL_FAILURE(PlayerWithLevelReward(1, 0));
    const auto lines = RunForReport(kArgs + Script("kitchen_buy_missing.txt"), "buy");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Pref("CCFoodId"), 0);
    // One cereal and one meat bought (a gem each), then both taken by the cooking.
    EXPECT_EQ(Pref("IngredtCereal"), 0);
    EXPECT_EQ(Pref("IngredtMeat"), 0);
    EXPECT_EQ(lines.back()["gems"], gems - 2);
    EXPECT_EQ(lines.back()["coins"], coins - 150);
}

}  // namespace
