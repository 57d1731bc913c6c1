// The run's food baskets into symbol boxes and its ingredients into the kitchen's stock.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ResultsFixture.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "screens/results/FoodBasketAward.h"

namespace {

using Self::PlayerPrefsSelfSelf;

struct PlanCase {
    std::string name;
    int preFood, runFood, tutorialStep, boxesReceived;
    int boxes, foodRemain;
};

class BoxPlans : public ::testing::TestWithParam<PlanCase> {};

TEST_P(BoxPlans, FillOneBoxPerNeedAndCarryTheRest) {
    const PlanCase& c = GetParam();
    const FoodBasketPlan p =
        FoodBasketAward::Plan(c.preFood, c.runFood, c.tutorialStep, c.boxesReceived);
    EXPECT_EQ(p.Boxes(), c.boxes);
    EXPECT_EQ(p.foodRemainNum, c.foodRemain);
}

INSTANTIATE_TEST_SUITE_P(
    Results, BoxPlans,
    ::testing::Values(
        // A new player: 2 carried over and 5 baskets make 7 food: two boxes of 3, 1 left.
        PlanCase{"NewPlayerTwoBoxes", 2, 5, 20, 0, 2, 1},
        // 3 boxes received, 15 food: a box for 3, a box for 10, 2 left.
        PlanCase{"CheapThenDear", 0, 15, 20, 3, 2, 2},
        // Past the cheap boxes: 10 food a box.
        PlanCase{"DearBoxes", 4, 21, 20, 4, 2, 5},
        // A tutorial player with fewer than 3 food is raised to 3: one box.
        PlanCase{"TutorialRaisedToThree", 0, 1, 15, 0, 1, 0},
        PlanCase{"NoFood", 0, 0, 20, 4, 0, 0}),
    [](const ::testing::TestParamInfo<PlanCase>& p) { return p.param.name; });

class FoodBasketAwardTest : public resultstest::ResultsTest {
public:
    void SetUp() override {
        ResultsTest::SetUp();
        LocalDB::UpdateTutorialStep(20);
    }
    void FillSlots(int n) {
        for (int i = 0; i < n; ++i)
            PlayerInfo::Instance().AddBox(0);
    }
    int Boxes() {
        int n = 0;
        for (int i = 0; i < 4; ++i)
            n += PlayerInfo::Instance().GetBoxState(i) != BoxOpenState::NO_Card;
        return n;
    }
};

TEST_F(FoodBasketAwardTest, BasketsBecomeBoxesAndCarryTheRestOnce) {
    PlayerPrefsSelfSelf::SetInt("FoodBasketPickNum", 2);
    FoodBasketAward award;
    const FoodBasketOutcome out = award.Apply(7, 5);
    EXPECT_EQ(out.boxesAdded, 2);
    EXPECT_EQ(Boxes(), 2);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("FoodBasketPickNum", 0), 1);
    // A repeated activation for the same run awards nothing more.
    award.Apply(7, 5);
    EXPECT_EQ(Boxes(), 2);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("FoodBasketPickNum", 0), 1);
}

TEST_F(FoodBasketAwardTest, ABoxEarnedWithEverySlotFullKeepsItsFoodUntilASlotIsFree) {
    FillSlots(4);
    // Filling the slots counts four boxes placed; the case is a player whose next boxes still
    // take the first boxes' 3 food each.
    PlayerPrefsSelfSelf::SetInt("GetFirstBoxTimes", 0);
    PlayerInfo::Instance().GameoverBoxType(2);
    PlayerPrefsSelfSelf::SetInt("FoodBasketPickNum", 1);
    FoodBasketAward award;
    const FoodBasketOutcome out = award.Apply(1, 6);  // 7 food: two boxes of 3, 1 left
    EXPECT_EQ(out.boxesAdded, 0);
    EXPECT_EQ(out.boxesRefused, 2);
    EXPECT_TRUE(out.boxKinds.empty());
    // Nothing earned is lost: the food of both boxes is carried with the rest, and the kind
    // waits for the boxes to be given.
    EXPECT_EQ(out.foodKept, 7);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("FoodBasketPickNum", 0), 7);
    EXPECT_EQ(PlayerInfo::Instance().GameoverBoxType(), 2);
    // A slot freed (a box opened): the next results give the boxes the food was kept for.
    PlayerInfo::Instance().SetBoxState(0, BoxOpenState::NO_Card);
    PlayerInfo::Instance().SetBoxState(1, BoxOpenState::NO_Card);
    FoodBasketAward next;
    const FoodBasketOutcome later = next.Apply(2, 0);
    EXPECT_EQ(later.boxesAdded, 2);
    EXPECT_EQ(later.boxesRefused, 0);
    EXPECT_EQ(later.boxKinds, (std::vector<int>{0, 1}));      // kind 2 then kind 3 (purple)
    EXPECT_EQ(PlayerInfo::Instance().GameoverBoxType(), 0);  // stored as 0 above 3
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("FoodBasketPickNum", 0), 1);
}

TEST_F(FoodBasketAwardTest, TheLastFreeSlotTakesOneBoxOfTwoAndKeepsTheOthersFood) {
    FillSlots(3);
    PlayerPrefsSelfSelf::SetInt("GetFirstBoxTimes", 3);  // the next box is the last cheap one
    FoodBasketAward award;
    // 15 food: a box of 3, a box of 10, 2 left; the one free slot takes the first.
    const FoodBasketOutcome out = award.Apply(1, 15);
    EXPECT_EQ(out.boxesAdded, 1);
    EXPECT_EQ(out.boxesRefused, 1);
    EXPECT_EQ(out.foodKept, 12);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("FoodBasketPickNum", 0), 12);
}

TEST_F(FoodBasketAwardTest, IngredientsOfTheRunGoIntoTheStockOnce) {
    LocalDB::UpdateOnceRunPickIngredient(IngredientType::Meat, 3);
    LocalDB::UpdateOnceRunPickIngredient(IngredientType::Egg, 2);
    const int meat = LocalDB::GetIngredientCount(IngredientType::Meat);
    EXPECT_TRUE(FoodBasketAward::RunHasBasketFood());
    FoodBasketAward award;
    award.Apply(3, 0);
    award.Apply(3, 0);
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Meat), meat + 3);
    EXPECT_EQ(award.Apply(3, 0).ingredients.size(), 2u);
}

TEST_F(FoodBasketAwardTest, BeforeTheBoxPhaseOnlyIngredientsAreCredited) {
    LocalDB::UpdateTutorialStep(12);
    LocalDB::UpdateOnceRunPickIngredient(IngredientType::Cereal, 4);
    const int cereal = LocalDB::GetIngredientCount(IngredientType::Cereal);
    FoodBasketAward award;
    award.Apply(1, 9);
    EXPECT_EQ(Boxes(), 0);
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Cereal), cereal + 4);
    EXPECT_EQ(LocalDB::GetTutorialStep(), 12);
}

TEST_F(FoodBasketAwardTest, TheBoxPhaseMovesAnEarlyTutorialOnToStep14) {
    LocalDB::UpdateTutorialStep(13);
    FoodBasketAward award;
    award.Apply(1, 3);
    EXPECT_EQ(LocalDB::GetTutorialStep(), 14);
}

}  // namespace
