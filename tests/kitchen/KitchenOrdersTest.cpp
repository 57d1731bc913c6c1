// The dinner orders and the gold plate: an order made cooks its dish at once on the first free
// plate (the gold plate only once bought), is paid in the dish's own currency or, buying what
// the stock lacks, as one price list all or nothing; the slot's wait is read from the stored
// time and survives a restart; the dish choice favours the newest levels and avoids recent
// dishes; the gold plate is bought once for its gems.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "definitions/EconomyFixture.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/PrefStore.h"
#include "kitchen/KitchenGoldPlate.h"
#include "kitchen/KitchenOrders.h"
#include "kitchen/KitchenPlates.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "support/CaseName.h"

using kitchen::DinnerOrders;
using kitchen::GoldPlate;
using kitchen::GoldPlateBuy;
using kitchen::Kitchen;
using kitchen::OrderResult;
using kitchen::Plate;
using Self::PlayerPrefsSelfSelf;

namespace {

// The name comes from the enum, the same text that Order stores in a slot. The skip price is in
// gems whatever currency the dish itself costs, and a dish left at unlockNum 0 is open from the
// start.
Food Dish(FoodType type, int seconds, PriceType priceType, int price,
          std::vector<FoodIngredient> recipe, int unlockNum = 0, int skip = 2) {
    Food f;
    f.name = std::string(engine::EnumName(type));
    f.type = type;
    f.finishSecoinds = seconds;
    f.priceType = priceType;
    f.priceNum = price;
    f.unlockNum = unlockNum;
    f.skipPriceType = PriceType::gems;
    f.skipPriceNum = skip;
    f.foodIngredientList = std::move(recipe);
    return f;
}

class OrdersTest : public econtest::EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // The orders' state is static and outlives a test, so it is cleared here and again in
        // TearDown.
        DinnerOrders::ResetForTests();
        // The pick among the candidates is fixed to the first one, which makes the next dish
        // predictable from the order of foodList.
        DinnerOrders::SetPick([](int) { return 0; });
        GlobalData* data = GlobalData::Instance();
        ASSERT_NE(data, nullptr);
        // The positions in this list are the dish indexes the tests expect: 0 is MSpaghetti, 1
        // SheepPie, 2 Sushi. Their recipes share no ingredient, so the stock of one can be changed
        // without touching the others.
        data->foodList = {
            Dish(FoodType::MSpaghetti, 100, PriceType::coins, 30, {{IngredientType::Cereal, 2}}),
            Dish(FoodType::SheepPie, 600, PriceType::gems, 4, {{IngredientType::Meat, 2}}),
            Dish(FoodType::Sushi, 300, PriceType::coins, 20, {{IngredientType::Seafood, 2}}),
        };
        Ingredient meat;
        meat.type = IngredientType::Meat;
        meat.priceType = PriceType::gems;
        meat.priceNum = 3;
        data->ingredientList = {meat};
        // The gold plate cannot be bought too early in the tutorial (step 11 is refused below), so
        // the tests start at a later step.
        LocalDB::UpdateTutorialStep(20);
        // This flag is static too. Left true by an earlier test, it would unlock the gold plate
        // and change which plate an order goes to.
        LocalDB::subscribed = false;
        SetBalances(100, 10);
        Stock(IngredientType::Cereal, 10);
        Stock(IngredientType::Meat, 10);
    }
    void TearDown() override {
        DinnerOrders::ResetForTests();
        EconomyTest::TearDown();
    }
    void Stock(IngredientType t, int n) {
        // UpdateIngredientCount adds to the count, so the difference is passed to reach exactly n:
        // going from 10 to 0 passes -10.
        LocalDB::UpdateIngredientCount(t, n - LocalDB::GetIngredientCount(t));
    }
    // Puts a dish straight into the slot's stored text, past the dish choice and its history. The
    // slot's time is left as it was, so a test that needs a certain wait must write that as well.
    void Order(int slot, FoodType type) {
        PlayerPrefsSelfSelf::SetString(DinnerOrders::SlotKey(slot), engine::EnumName(type));
    }
    // Simulates a new process on the same file. The save must come before the store is dropped,
    // and the preferences must let go of the old store before the assignment destroys it, or they
    // would hold a dangling pointer. Static state survives the swap, so it is reset by hand at the
    // end.
    void Restart() {
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::SetStore(nullptr);
        store = std::make_unique<engine::PrefStore>(folder / "prefs.db");
        engine::PlayerPrefs::SetStore(store.get());
        PlayerPrefsSelfSelf::TutorialStepDirty = true;
        DinnerOrders::ResetForTests();
    }
    // Moves the fixture's wall clock, so long waits pass without sleeping.
    void Advance(int s) { wall.Advance(std::chrono::seconds(s)); }
};

TEST_F(OrdersTest, AMadeOrderIsReadyAtOnceAndItsSlotWaitsAcrossARestart) {
    Order(0, FoodType::MSpaghetti);
    Order(1, FoodType::Sushi);
    // Starts as the other plate, so the check after Make proves that the plate was written.
    Plate on = Plate::Gold;
    ASSERT_EQ(DinnerOrders::Make(0, false, &on), OrderResult::Made);
    EXPECT_EQ(on, Plate::Normal);
    EXPECT_EQ(Kitchen::Status(Plate::Normal).state, PlateState::CookFinish);
    EXPECT_EQ(Kitchen::Status(Plate::Normal).foodIdx, 0);
    // 100 coins less the price of 30, and 10 cereal less the 2 in the recipe.
    EXPECT_EQ(Player().amountOfCoins(), 70);
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Cereal), 8);
    EXPECT_EQ(bus->Count(MsgType::DinnerMissionMakeFood), 1);
    // The slot's next dish (the first candidate: the pick is 0) waits its own cook time.
    const kitchen::OrderCard next = DinnerOrders::Card(0);
    // MSpaghetti was just made and Sushi is on the other card, which leaves SheepPie. The wait is
    // therefore its 600 seconds and not the 100 of the dish just cooked.
    ASSERT_EQ(next.foodIdx, 1);
    EXPECT_TRUE(next.waiting);
    EXPECT_EQ(next.waitSeconds, 600);
    EXPECT_EQ(DinnerOrders::Make(0), OrderResult::Waiting);

    Advance(200);
    Restart();
    kitchen::OrderCard after = DinnerOrders::Card(0);
    EXPECT_EQ(after.foodIdx, 1);
    EXPECT_TRUE(after.waiting);
    // 600 - 200 = 400: what is stored is a start time, not a countdown, so the restart costs
    // nothing. After 400 more the wait is exactly used up, and that boundary already counts as
    // over.
    EXPECT_EQ(after.waitSeconds, 400);
    Advance(400);
    after = DinnerOrders::Card(0);
    EXPECT_FALSE(after.waiting);
    EXPECT_EQ(after.waitSeconds, 0);
}

TEST_F(OrdersTest, ASlotTimeFarOutsideTheClocksRangeWaitsNoLongerThanTheDish) {
    struct Case {
        const char* time;
        int cook;  // the dish's cook time
        bool waiting;
        int64_t wait;
    };
    // The extreme texts are the two ends of the signed 64-bit range, where a plain subtraction
    // from the clock would overflow. The last case has a cook time close to the largest int, so
    // the full wait must come through without being cut or wrapping.
    const Case cases[] = {
        {"-9223372036854775808", 100, false, 0},  // damaged: as if made at 1970
        {"-1", 100, false, 0},
        {"9223372036854775807", 100, true, 100},  // after now: the dish's own cook time
        {"9223372036854775807", 2000000000, true, 2000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.time) + " " + std::to_string(c.cook));
        GlobalData::Instance()->foodList[0].finishSecoinds = c.cook;
        // Each slot has its own time key, so both are tried with the same damaged value.
        for (int slot = 0; slot < 2; ++slot) {
            Order(slot, FoodType::MSpaghetti);
            PlayerPrefsSelfSelf::SetString(DinnerOrders::SlotKey(slot) + "Time", c.time);
            const kitchen::OrderCard card = DinnerOrders::Card(slot);
            EXPECT_EQ(card.foodIdx, 0);
            EXPECT_EQ(card.waiting, c.waiting);
            EXPECT_EQ(card.waitSeconds, c.wait);
        }
    }
}

TEST_F(OrdersTest, ASecondOrderGoesOnTheGoldPlateOnlyOnceItIsBought) {
    Order(0, FoodType::MSpaghetti);
    Order(1, FoodType::SheepPie);
    // The dish is finished at once but stays on the plate until it is eaten, so the normal plate
    // is occupied from here on.
    ASSERT_EQ(DinnerOrders::Make(0), OrderResult::Made);
    // The first plate holds a dish to eat, the gold plate is locked: nothing is charged.
    EXPECT_EQ(DinnerOrders::Make(1), OrderResult::PlateBusy);
    EXPECT_EQ(bus->Count(MsgType::DinnerNeedEatingTip), 1);
    EXPECT_EQ(Player().amountOfKeys(), 10);
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Meat), 10);

    // 54 gems are the plate's 50 plus the SheepPie's 4, so both purchases must end at exactly 0.
    // The 70 coins must not move.
    SetBalances(70, 54);
    ASSERT_EQ(GoldPlate::Buy(), GoldPlateBuy::Bought);
    Plate on = Plate::Normal;
    ASSERT_EQ(DinnerOrders::Make(1, false, &on), OrderResult::Made);
    EXPECT_EQ(on, Plate::Gold);
    // The dish's price is in gems and is charged in gems.
    EXPECT_EQ(Player().amountOfKeys(), 0);
    EXPECT_EQ(Player().amountOfCoins(), 70);
    EXPECT_EQ(Kitchen::Status(Plate::Gold).state, PlateState::CookFinish);
    // An order on the gold plate is announced with a message of its own, apart from the one sent
    // for the normal plate.
    EXPECT_EQ(bus->Count(MsgType::DinnerMissionGoldMakeFood), 1);
}

// One starting balance with the expected outcome. A refused case must end with the balances it
// began with.
struct BuyMissingCase {
    const char* name;
    int coins, gems;
    OrderResult result;
    int coinsAfter, gemsAfter, meatAfter;
};

class OrderBuyingMissingTest : public OrdersTest,
                               public ::testing::WithParamInterface<BuyMissingCase> {};

// A coin dish short of 2 meat at 3 gems each: 30 coins and 6 gems, both or neither.
TEST_P(OrderBuyingMissingTest, IsChargedInEachCurrencyAllOrNothing) {
    const BuyMissingCase& c = GetParam();
    // The coin dish now needs meat, which is sold for gems, so one order needs both currencies at
    // the same time.
    GlobalData::Instance()->foodList[0].foodIngredientList = {{IngredientType::Meat, 2}};
    Stock(IngredientType::Meat, 0);
    Order(0, FoodType::MSpaghetti);
    Order(1, FoodType::Sushi);
    SetBalances(c.coins, c.gems);
    // Without leave to buy, the order is refused and must charge nothing, as the purchase on the
    // next line starts from the same balances.
    EXPECT_EQ(DinnerOrders::Make(0), OrderResult::MissingIngredients);
    EXPECT_EQ(DinnerOrders::Make(0, true), c.result);
    EXPECT_EQ(Player().amountOfCoins(), c.coinsAfter);
    EXPECT_EQ(Player().amountOfKeys(), c.gemsAfter);
    // Zero in the successful case too: the 2 pieces bought go into the dish and never stay in
    // stock.
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Meat), c.meatAfter);
    EXPECT_EQ(Kitchen::IsBusy(Plate::Normal), c.result == OrderResult::Made);
}

// The first case holds exactly the price, and the other two are one unit short in a single
// currency. The currency that would have sufficed must stay untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderBuyingMissingTest,
    ::testing::Values(BuyMissingCase{"BothHeld", 30, 6, OrderResult::Made, 0, 0, 0},
                      BuyMissingCase{"GemsShort", 30, 5, OrderResult::NotEnoughCurrency, 30, 5, 0},
                      BuyMissingCase{"CoinsShort", 29, 6, OrderResult::NotEnoughCurrency, 29, 6,
                                     0}),
    [](const auto& p) { return testsupport::CaseName(p.param.name); });

TEST_F(OrdersTest, SkippingTheWaitChargesTheSkipPriceOnceAndEndsTheWait) {
    Order(0, FoodType::MSpaghetti);
    Order(1, FoodType::Sushi);
    ASSERT_EQ(DinnerOrders::Make(0), OrderResult::Made);
    // The wait belongs to the dish that followed the one made. Every dish in the list has the same
    // skip price of 2, so the amounts below do not depend on which one was picked.
    ASSERT_TRUE(DinnerOrders::Card(0).waiting);
    SetBalances(70, 1);  // the skip price is 2 gems
    EXPECT_FALSE(DinnerOrders::SkipWaitWithGems(0));
    EXPECT_TRUE(DinnerOrders::Card(0).waiting);
    EXPECT_EQ(Player().amountOfKeys(), 1);
    SetBalances(70, 5);
    EXPECT_TRUE(DinnerOrders::SkipWaitWithGems(0));
    EXPECT_EQ(Player().amountOfKeys(), 3);
    EXPECT_FALSE(DinnerOrders::Card(0).waiting);
    // With no wait running the call returns false before charging, so a repeated tap costs
    // nothing: 5 - 2 = 3 and it stays 3.
    EXPECT_FALSE(DinnerOrders::SkipWaitWithGems(0));  // nothing left to skip
    EXPECT_EQ(Player().amountOfKeys(), 3);
}

TEST_F(OrdersTest, TheFirstDishesComeOnceAndAStoredDishStays) {
    // Only slot 1 is filled beforehand. Initialising must keep its Sushi and give slot 0 a dish
    // that differs from it.
    Order(1, FoodType::Sushi);
    DinnerOrders::EnsureInitialised();
    EXPECT_EQ(DinnerOrders::GetCurItemFood(1), 2);
    EXPECT_GE(DinnerOrders::GetCurItemFood(0), 0);
    EXPECT_NE(DinnerOrders::GetCurItemFood(0), 2);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("InitDinnerMission", 0), 1);
    // A slot naming no dish (bad data) gets a new one rather than an empty card.
    PlayerPrefsSelfSelf::SetString(DinnerOrders::SlotKey(0), "NoSuchDish");
    // The flag checked above is already 1 here, so mending a slot with an unknown name must not
    // depend on it being the first start.
    DinnerOrders::EnsureInitialised();
    EXPECT_GE(DinnerOrders::GetCurItemFood(0), 0);
}

TEST_F(OrdersTest, WhenTheNewestLevelsWereAllGivenTheOtherCardsDishIsAvoided) {
    // Three levels of one dish each: the newest, then the one before, then (both given lately)
    // the newest level's dish again, the history becoming the other card's dish and that one.
    GlobalData* data = GlobalData::Instance();
    data->foodList[1].unlockNum = 1;
    data->foodList[2].unlockNum = 2;
    // Experience is added in small portions until level 2 is reached. The limit of 200 rounds
    // keeps a changed level table from looping forever, and the assertion after it reports that
    // case.
    for (int i = 0; i < 200 && XGlobal::GetPlayerCurLevel() < 2; ++i)
        LocalDB::UpdateCharacterExp(50);
    ASSERT_GE(XGlobal::GetPlayerCurLevel(), 2);
    Order(1, FoodType::MSpaghetti);
    // Each call also records its dish in the history, so the same call gives a different answer
    // next time: first 2 from level 2, then 1 from level 1.
    EXPECT_EQ(DinnerOrders::GetDinnerMission(0, false), 2);
    EXPECT_EQ(DinnerOrders::GetDinnerMission(0, false), 1);
    EXPECT_EQ(DinnerOrders::UsingFoods(), (std::vector<int>{2, 1}));
    EXPECT_EQ(DinnerOrders::GetDinnerMission(0, false), 2);
    // The history starts over instead of growing: the earlier {2, 1} is gone, and 0, the dish on
    // the other card, goes in ahead of the new 2.
    EXPECT_EQ(DinnerOrders::UsingFoods(), (std::vector<int>{0, 2}));
}

TEST_F(OrdersTest, NewDishesComeFromTheNewestLevelThenTheOneBefore) {
    GlobalData* data = GlobalData::Instance();
    data->foodList[0].unlockNum = 0;
    data->foodList[1].unlockNum = 1;
    data->foodList[2].unlockNum = 2;
    // Appended at the end so that indexes 0 to 2 keep their dishes. Lasagna becomes index 3 and is
    // the second dish of level 2.
    data->foodList.push_back(
        Dish(FoodType::Lasagna, 50, PriceType::coins, 1, {{IngredientType::Cereal, 1}}, 2));
    for (int i = 0; i < 200 && XGlobal::GetPlayerCurLevel() < 2; ++i)
        LocalDB::UpdateCharacterExp(50);
    ASSERT_GE(XGlobal::GetPlayerCurLevel(), 2);
    Order(1, FoodType::MSpaghetti);
    // Level 2 offers 2 and 3, and the fixed pick takes the first. With 2 in the history only 3 is
    // left there, and after that the choice drops to level 1.
    EXPECT_EQ(DinnerOrders::GetDinnerMission(0, false), 2);
    EXPECT_EQ(DinnerOrders::GetDinnerMission(0, false), 3);
    EXPECT_EQ(DinnerOrders::GetDinnerMission(0, false), 1);  // the newest level is used up
}

TEST_F(OrdersTest, ARefreshPrefersADishTheStockCanCookNow) {
    Stock(IngredientType::Cereal, 0);  // MSpaghetti cannot be cooked; SheepPie can
    Order(1, FoodType::Sushi);
    // With the pick fixed to 0, a choice that ignored the stock would give MSpaghetti, index 0.
    // The answer 1 shows that the dishes that can be cooked are preferred. A refresh keeps its
    // dishes in a history of its own.
    EXPECT_EQ(DinnerOrders::GetDinnerMission(0, true), 1);
    EXPECT_EQ(DinnerOrders::UsingRefreshFoods(), (std::vector<int>{1}));
}

struct GoldBuyCase {
    const char* name;
    int gems, step;
    GoldPlateBuy result;
    int gemsAfter;
};

class GoldPlateBuyTest : public OrdersTest, public ::testing::WithParamInterface<GoldBuyCase> {};

TEST_P(GoldPlateBuyTest, IsPaidOnceAndKeptAcrossARestart) {
    const GoldBuyCase& c = GetParam();
    LocalDB::UpdateTutorialStep(c.step);
    SetBalances(0, c.gems);
    // Holding enough gems does not unlock the plate: this is checked before the purchase, in the
    // case with 80 gems too.
    EXPECT_FALSE(GoldPlate::IsUnlocked());
    EXPECT_EQ(GoldPlate::Buy(), c.result);
    EXPECT_EQ(Player().amountOfKeys(), c.gemsAfter);
    const bool bought = c.result == GoldPlateBuy::Bought;
    // The restart comes before the checks so that they read what was saved and not what was left
    // in memory.
    Restart();
    EXPECT_EQ(GoldPlate::IsBought(), bought);
    EXPECT_EQ(GoldPlate::IsUnlocked(), bought);
    if (bought) {
        // No gems are left at this point, so the answer also shows that ownership is checked
        // before the balance.
        EXPECT_EQ(GoldPlate::Buy(), GoldPlateBuy::AlreadyOwned);
    }
}

// 50 and 49 are the two sides of the price. The last case has more than enough gems, so its
// refusal can only come from the tutorial step.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoldPlateBuyTest,
    ::testing::Values(GoldBuyCase{"Exactly50", 50, 20, GoldPlateBuy::Bought, 0},
                      GoldBuyCase{"Only49", 49, 20, GoldPlateBuy::NotEnoughGems, 49},
                      GoldBuyCase{"BeforeTheFirstMeal", 80, 11, GoldPlateBuy::TooEarly, 80}),
    [](const auto& p) { return testsupport::CaseName(p.param.name); });

TEST_F(OrdersTest, ASubscriptionOrACookingDishUnlocksTheGoldPlate) {
    EXPECT_FALSE(GoldPlate::IsUnlocked());
    LocalDB::subscribed = true;
    EXPECT_TRUE(GoldPlate::IsUnlocked());
    ASSERT_EQ(Kitchen::Cook(Plate::Gold, 0), kitchen::CookResult::Started);
    LocalDB::subscribed = false;  // the subscription ends while the dish cooks
    // A plate that holds a dish stays unlocked without a purchase or a subscription, otherwise the
    // player would lose access to a dish already paid for.
    EXPECT_TRUE(GoldPlate::IsUnlocked());
}

}  // namespace

namespace {

// Left is slot 0 and right is slot 1. The experience values and the cookable flags are set apart
// from each other so that each rule can be seen alone.
struct PutCase {
    const char* name;
    int leftExp, rightExp;
    bool leftCookable, rightCookable;
    int replaced;  // the slot that gets the book's dish
};

TEST_F(OrdersTest, TheBooksDishReplacesTheOrderTheRulesPickAndKeepsItsTime) {
    // An order that cannot be cooked now is replaced before one that can. If both are alike in
    // that, the one worth more experience goes, and a tie goes to the right. The last two cases
    // give the cookable order the higher experience, so they fail if experience were compared
    // first.
    const PutCase cases[] = {
        {"BothCookableRightWorthAsMuch", 5, 5, true, true, 1},
        {"BothCookableLeftWorthMore", 9, 5, true, true, 0},
        {"NeitherCookableRightWorthMore", 5, 9, false, false, 1},
        {"NeitherCookableLeftWorthMore", 9, 5, false, false, 0},
        {"OnlyLeftCookable", 9, 5, true, false, 1},
        {"OnlyRightCookable", 5, 9, false, true, 0},
    };
    for (const PutCase& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalData* data = GlobalData::Instance();
        // Dishes 0 and 1 are put in slots 0 and 1, so a slot's number is also its dish index. This
        // is why 1 - replaced below serves as both the other slot and its dish.
        data->foodList[0].addExp = c.leftExp;
        data->foodList[1].addExp = c.rightExp;
        Order(0, FoodType::MSpaghetti);
        Order(1, FoodType::SheepPie);
        // So old a time means that neither order is waiting, which would make it count as not
        // cookable. It also serves as a mark to show that the new dish takes over the slot's time.
        for (int slot : {0, 1})
            PlayerPrefsSelfSelf::SetString(DinnerOrders::SlotKey(slot) + "Time", "123");
        Stock(IngredientType::Cereal, c.leftCookable ? 10 : 0);
        Stock(IngredientType::Meat, c.rightCookable ? 10 : 0);
        EXPECT_EQ(DinnerOrders::PutOnOrder(2), c.replaced);
        EXPECT_EQ(DinnerOrders::GetCurItemFood(c.replaced), 2);
        EXPECT_EQ(DinnerOrders::GetCurItemFood(1 - c.replaced), 1 - c.replaced) << "the other stays";
        EXPECT_EQ(PlayerPrefsSelfSelf::GetString(DinnerOrders::SlotKey(c.replaced) + "Time", ""),
                  "123");
    }
}

TEST_F(OrdersTest, ADishThatIsAlreadyAnOrderOrUnknownReplacesNothing) {
    // 0 and 1 are already on the cards, while 7 and -1 lie outside the list of three. The orders
    // are written again for each dish so that one failure does not spoil the next round.
    for (int dish : {0, 1, 7, -1}) {
        SCOPED_TRACE(dish);
        Order(0, FoodType::MSpaghetti);
        Order(1, FoodType::SheepPie);
        EXPECT_EQ(DinnerOrders::PutOnOrder(dish), -1);
        EXPECT_EQ(DinnerOrders::GetCurItemFood(0), 0);
        EXPECT_EQ(DinnerOrders::GetCurItemFood(1), 1);
    }
}

// A waiting order is not cookable: with the left waiting and both stocked, the right order
// (the only one cookable) keeps its dish and the left is replaced.
TEST_F(OrdersTest, AnOrderStillWaitingCountsAsNotCookable) {
    Order(0, FoodType::MSpaghetti);
    Order(1, FoodType::SheepPie);
    // The current time as the start gives the left order its full wait of 100 seconds.
    PlayerPrefsSelfSelf::SetString(DinnerOrders::SlotKey(0) + "Time",
                                   std::to_string(LocalDB::GetCurTimeSeconds()));
    ASSERT_TRUE(DinnerOrders::Card(0).waiting);
    // Neither dish is given experience here, so they tie. Were the wait ignored, both would be
    // cookable and the tie would replace the right order, giving 1 instead of 0.
    EXPECT_EQ(DinnerOrders::PutOnOrder(2), 0);
}

}  // namespace
