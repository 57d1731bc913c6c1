// The missing-ingredient bubble: the richer of the two orders first, an order only once its
// wait is over and when exactly one ingredient is short by two or more, the shortfall shown
// capped at five; the slots read from the stored order keys on the device clock.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "definitions/EconomyFixture.h"
#include "definitions/GlobalData.h"
#include "kitchen/KitchenLackTip.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"

using kitchen::LackTipRule;
using kitchen::OrderSlot;

namespace {

Food Dish(FoodType type, int exp, std::vector<FoodIngredient> recipe, int seconds = 600) {
    Food f;
    f.type = type;
    f.addExp = exp;
    f.finishSecoinds = seconds;
    f.foodIngredientList = std::move(recipe);
    return f;
}

class KitchenLackTipTest : public econtest::EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        GlobalData* data = GlobalData::Instance();
        ASSERT_NE(data, nullptr);
        data->foodList = {
            Dish(FoodType::MSpaghetti, 10,
                 {{IngredientType::Cereal, 2}, {IngredientType::Meat, 2}}),
            Dish(FoodType::SheepPie, 25, {{IngredientType::Meat, 7}}),
            Dish(FoodType::Sushi, 25, {{IngredientType::Seafood, 3}}),
        };
        LocalDB::UpdateTutorialStep(20);
    }
    static void Stock(IngredientType t, int n) {
        LocalDB::UpdateIngredientCount(t, n - LocalDB::GetIngredientCount(t));
    }
};

TEST_F(KitchenLackTipTest, TheRicherOrderIsAskedForFirstAndOnlyOneShortIngredientQualifies) {
    struct Case {
        const char* name;
        int cereal, meat, seafood;
        OrderSlot a, b;
        bool tipTime;
        int slot;  // -1: no bubble
        IngredientType type;
        int missing;
        const char* label;
    };
    const Case cases[] = {
        // The pie (25 exp) beats the spaghetti: seven meat short, offered as five.
        {"richer first", 10, 0, 0, {0, 0}, {1, 0}, true, 1, IngredientType::Meat, 7, "x5"},
        {"order of the slots does not matter",
         10,
         0,
         0,
         {1, 0},
         {0, 0},
         true,
         0,
         IngredientType::Meat,
         7,
         "x5"},
        // The pie still waits: the spaghetti is tried, two meat short.
        {"a waiting order is passed",
         10,
         0,
         0,
         {0, 0},
         {1, 30},
         true,
         0,
         IngredientType::Meat,
         2,
         "x2"},
        // The spaghetti lacks one unit only, the pie waits.
        {"one unit is not enough",
         10,
         1,
         0,
         {0, 0},
         {1, 30},
         true,
         -1,
         IngredientType::None,
         0,
         ""},
        // Two kinds short on the spaghetti, the pie waits.
        {"two short kinds", 0, 0, 0, {0, 0}, {1, 30}, true, -1, IngredientType::None, 0, ""},
        {"not before the tip time",
         10,
         0,
         0,
         {0, 0},
         {1, 0},
         false,
         -1,
         IngredientType::None,
         0,
         ""},
        // A tie in experience: the second slot first.
        {"tie: the second slot",
         10,
         0,
         0,
         {1, 0},
         {2, 0},
         true,
         1,
         IngredientType::Seafood,
         3,
         "x3"},
        {"nothing short", 10, 10, 10, {0, 0}, {1, 0}, true, -1, IngredientType::None, 0, ""},
        {"no dishes", 10, 0, 0, {-1, 0}, {9, 0}, true, -1, IngredientType::None, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stock(IngredientType::Cereal, c.cereal);
        Stock(IngredientType::Meat, c.meat);
        Stock(IngredientType::Seafood, c.seafood);
        const auto tip = LackTipRule::For({c.a, c.b}, c.tipTime);
        if (c.slot < 0) {
            EXPECT_FALSE(tip.has_value());
            continue;
        }
        ASSERT_TRUE(tip.has_value());
        EXPECT_EQ(tip->slot, c.slot);
        EXPECT_EQ(tip->type, c.type);
        EXPECT_EQ(tip->missing, c.missing);
        EXPECT_EQ(tip->Label(), c.label);
    }
}

TEST_F(KitchenLackTipTest, TheSlotsComeFromTheStoredOrdersOnTheDeviceClock) {
    using Self::PlayerPrefsSelfSelf;
    EXPECT_FALSE(LackTipRule::StoredSlots().has_value()) << "no orders yet";
    PlayerPrefsSelfSelf::SetString("DinnerMissionItem1", "SheepPie");
    EXPECT_FALSE(LackTipRule::StoredSlots().has_value()) << "one order only";
    PlayerPrefsSelfSelf::SetString("DinnerMissionItem2", "Sushi");
    LocalDB::SetFinishDinnerMissionTime("DinnerMissionItem1");    // made just now
    LocalDB::ResetFinishDinnerMissionTime("DinnerMissionItem2");  // any wait is over
    wall.Advance(std::chrono::seconds(100));
    auto slots = LackTipRule::StoredSlots();
    ASSERT_TRUE(slots.has_value());
    EXPECT_EQ((*slots)[0].foodIdx, 1);
    EXPECT_EQ((*slots)[0].waitSeconds, 500);
    EXPECT_EQ((*slots)[1].foodIdx, 2);
    EXPECT_LE((*slots)[1].waitSeconds, 0);
    PlayerPrefsSelfSelf::SetString("DinnerMissionItem2", "NoSuchDish");
    EXPECT_FALSE(LackTipRule::StoredSlots().has_value());
    PlayerPrefsSelfSelf::SetString("DinnerMissionItem2", "Sushi");
    LocalDB::UpdateTutorialStep(9);
    EXPECT_FALSE(LackTipRule::StoredSlots().has_value()) << "before the kitchen's order step";
}

TEST_F(KitchenLackTipTest, AStoredTimeFarOutsideTheClocksRangeLeavesAtMostTheDishsWait) {
    using Self::PlayerPrefsSelfSelf;
    // A dish whose wait is near the top of its range, so that no sum with a stamp can hide.
    GlobalData::Instance()->foodList[2].finishSecoinds = 2000000000;
    PlayerPrefsSelfSelf::SetString("DinnerMissionItem1", "SheepPie");
    PlayerPrefsSelfSelf::SetString("DinnerMissionItem2", "Sushi");
    const int64_t now = LocalDB::GetCurTimeSeconds();
    struct Case {
        const char* stored;
        int64_t sheepPieWait, sushiWait;
    };
    const Case cases[] = {
        {"9223372036854775807", 600, 2000000000},  // after now: the whole wait
        {"-9223372036854775808", 600 - now, 2000000000 - now},  // damaged: made at 1970
        {"-1", 600 - now, 2000000000 - now},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefsSelfSelf::SetString("DinnerMissionItem1Time", c.stored);
        PlayerPrefsSelfSelf::SetString("DinnerMissionItem2Time", c.stored);
        const auto slots = LackTipRule::StoredSlots();
        ASSERT_TRUE(slots.has_value());
        EXPECT_EQ((*slots)[0].waitSeconds, c.sheepPieWait);
        EXPECT_EQ((*slots)[1].waitSeconds, c.sushiWait);
    }
}

}  // namespace
