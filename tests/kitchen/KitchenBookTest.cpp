// The recipe book's ingredient rows, the price of a recipe's missing units in each of its own
// currencies (charged once, all or nothing, then the dish cooked only when its own price is
// paid too), and the bag's grid of owned kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definitions/EconomyFixture.h"
#include "definitions/GlobalData.h"
#include "kitchen/KitchenBook.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"

using kitchen::BagGrid;
using kitchen::BagItem;
using kitchen::BuyMissingResult;
using kitchen::Plate;

namespace {

// The tests put small recipe and price tables into GlobalData, set stock through LocalDB and
// balances through the economy fixture, then check both the recipe book's answers and the money,
// stock and plate left behind. That state is stored outside the objects under test, so a case has
// to set what it relies on before it calls the kitchen. The bag tests feed a BagGrid either a list
// of owned kinds or the stored stock and look at which cell each kind lands in.
Food Dish(FoodType type, int coins, std::vector<FoodIngredient> recipe) {
    Food f;
    f.type = type;
    f.finishSecoinds = 60;
    // Dishes made here cost coins, charged apart from their missing ingredients.
    f.priceType = PriceType::coins;
    f.priceNum = coins;
    f.foodIngredientList = std::move(recipe);
    return f;
}

// The price is for one unit: two missing cereal at 5 make 10 coins.
Ingredient Priced(IngredientType type, PriceType priceType, int price) {
    Ingredient i;
    i.type = type;
    i.priceType = priceType;
    i.priceNum = price;
    return i;
}

class KitchenBookTest : public econtest::EconomyTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, before the shared data is asked for and changed.
        EconomyTest::SetUp();
        GlobalData* data = GlobalData::Instance();
        // A fatal failure in SetUp also keeps the test body from running, so the tests can use the
        // instance without checking it again.
        ASSERT_NE(data, nullptr);
        // Tests pick dishes by their index in this list: 0 is the pie, 1 the spaghetti.
        data->foodList = {
            Dish(FoodType::SheepPie, 20, {{IngredientType::Meat, 4}}),
            Dish(FoodType::MSpaghetti, 30,
                 {{IngredientType::Cereal, 3},
                  {IngredientType::Meat, 2},
                  {IngredientType::Seafood, 1}}),
        };
        // Meat is priced in gems and the other two in coins, so the spaghetti needs both
        // currencies. Meat's index, 1, is used by the test that changes its price type.
        data->ingredientList = {
            Priced(IngredientType::Cereal, PriceType::coins, 5),
            Priced(IngredientType::Meat, PriceType::gems, 3),
            Priced(IngredientType::Seafood, PriceType::coins, 7),
        };
        LocalDB::UpdateTutorialStep(20);
    }
    static void Stock(IngredientType t, int n) {
        // The update takes a change, not a total, so the difference is passed: going from 9 to 1
        // sends -8.
        LocalDB::UpdateIngredientCount(t, n - LocalDB::GetIngredientCount(t));
    }
};

TEST_F(KitchenBookTest, ARecipeRowReadsTheStockInBrownOrRedOverTheNeed) {
    struct Case {
        const char* name;
        int meat;
        const char* text;
    };
    // The need is 4 meat. Red is for a stock below it; exactly 4 already counts as enough and is
    // brown.
    const Case cases[] = {
        {"short", 1, "<color=#ff3401>1</color>/4"},
        {"exactly", 4, "<color=#865E42FF>4</color>/4"},
        {"more", 9, "<color=#865E42FF>9</color>/4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stock(IngredientType::Meat, c.meat);
        const auto rows = kitchen::RecipeRows(GlobalData::Instance()->foodList[0]);
        // The pie has one ingredient and so one row; stopping here keeps rows[0] from being read
        // on an empty list.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Text(), c.text);
    }
}

TEST_F(KitchenBookTest, MissingUnitsArePricedInEachOfTheirOwnCurrencies) {
    Stock(IngredientType::Cereal, 1);   // 2 short: 10 coins
    Stock(IngredientType::Meat, 0);     // 2 short: 6 gems
    Stock(IngredientType::Seafood, 0);  // 1 short: 7 coins
    const auto buy = kitchen::PriceOfMissing(GlobalData::Instance()->foodList[1]);
    EXPECT_TRUE(buy.Chargeable);
    EXPECT_EQ(buy.Amount(PriceType::coins), 17);
    EXPECT_EQ(buy.Amount(PriceType::gems), 6);
    // Three ingredients are short but there are two entries, because cereal and seafood add up in
    // coins: 10 + 7 = 17.
    EXPECT_EQ(buy.price.size(), 2u);
}

TEST_F(KitchenBookTest, BuyingTheMissingUnitsChargesEveryCurrencyOnceOrNothing) {
    struct Case {
        const char* name;
        int coins, gems;
        BuyMissingResult result;
        int coinsAfter, gemsAfter;
        int cereal, meat, seafood;  // stock after
        PlateState plate;
    };
    // Short: 2 cereal (10 coins), 2 meat (6 gems), 1 seafood (7 coins); the dish costs 30 coins.
    const Case cases[] = {
        {"all paid, then cooked", 100, 10, BuyMissingResult::BoughtAndCooked, 100 - 17 - 30, 4, 0,
         0, 0, PlateState::Cooking},
        {"gems short: nothing", 100, 5, BuyMissingResult::NotEnoughCurrency, 100, 5, 1, 0, 0,
         PlateState::None},
        {"coins short: nothing", 16, 10, BuyMissingResult::NotEnoughCurrency, 16, 10, 1, 0, 0,
         PlateState::None},
        {"bought, the dish unaffordable", 20, 6, BuyMissingResult::BoughtNotCooked, 3, 0, 3, 2, 1,
         PlateState::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves a dish cooking on this plate; the later ones expect an empty
        // plate, so it is cleared before each.
        Self::PlayerPrefsSelfSelf::SetInt("CCFoodId", -1);
        Stock(IngredientType::Cereal, 1);
        Stock(IngredientType::Meat, 0);
        Stock(IngredientType::Seafood, 0);
        // The previous case may have spent money, so both balances are set again.
        SetBalances(c.coins, c.gems);
        EXPECT_EQ(kitchen::BuyMissingAndCook(Plate::Normal, 1), c.result);
        EXPECT_EQ(Player().amountOfCoins(), c.coinsAfter);
        // The gem balance is the one read through amountOfKeys.
        EXPECT_EQ(Player().amountOfKeys(), c.gemsAfter);
        EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Cereal), c.cereal);
        EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Meat), c.meat);
        EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Seafood), c.seafood);
        EXPECT_EQ(kitchen::Kitchen::Status(Plate::Normal).state, c.plate);
    }
}

TEST_F(KitchenBookTest, AnIngredientPricedInMoneyBuysNothing) {
    // The change lasts for this test only, as SetUp fills the list again for the next.
    GlobalData::Instance()->ingredientList[1].priceType = PriceType::money;
    Stock(IngredientType::Meat, 0);
    // Both balances are ample, so a refusal can only come from the price type and not from a lack
    // of coins or gems.
    SetBalances(100, 100);
    EXPECT_EQ(kitchen::BuyMissingAndCook(Plate::Normal, 0), BuyMissingResult::UnsupportedPrice);
    EXPECT_EQ(Player().amountOfCoins(), 100);
    EXPECT_EQ(Player().amountOfKeys(), 100);
    EXPECT_EQ(LocalDB::GetIngredientCount(IngredientType::Meat), 0);
}

BagItem Ing(IngredientType t, int n) {
    return {t, SymbolType::None, n};
}

std::vector<IngredientType> Order(const BagGrid& g) {
    std::vector<IngredientType> out;
    // Empty cells are skipped, so this list looks the same with or without a hole; tests that care
    // about holes look at Cells() directly.
    for (const auto& c : g.Cells())
        if (c) out.push_back(c->ingredient);
    return out;
}

TEST(BagGridTest, OwnedKindsKeepTheirPlaceAndAKindOwnedAgainComesLast) {
    using I = IngredientType;
    BagGrid g;
    g.Refresh({Ing(I::Cereal, 2), Ing(I::Meat, 1), Ing(I::Seafood, 3)});
    EXPECT_EQ(Order(g), (std::vector<I>{I::Cereal, I::Meat, I::Seafood}));
    // A count of 0 means the kind is no longer owned, and it loses its cell.
    g.Refresh({Ing(I::Cereal, 0), Ing(I::Meat, 1), Ing(I::Seafood, 3)});
    EXPECT_EQ(Order(g), (std::vector<I>{I::Meat, I::Seafood}));
    // Cereal is first in the list passed in, yet it goes last: the order comes from what the grid
    // already held, not from the list.
    g.Refresh({Ing(I::Cereal, 5), Ing(I::Meat, 1), Ing(I::Seafood, 4)});
    EXPECT_EQ(Order(g), (std::vector<I>{I::Meat, I::Seafood, I::Cereal}));
    // Seafood began in cell 2 and is now in cell 1, so the cells closed up behind the dropped
    // cereal. Its count still follows the list, from 3 to 4.
    ASSERT_TRUE(g.Cells()[1].has_value());
    EXPECT_EQ(g.Cells()[1]->count, 4);
}

TEST(BagGridTest, KindsPastTheTwentyFourthGetNoCell) {
    BagGrid g;
    std::vector<BagItem> owned;
    for (int i = 1; i <= 30; ++i)
        owned.push_back({IngredientType::None, static_cast<SymbolType>(i), 1});
    // Cells are given in list order: the item with i = 1 takes cell 0 and i = 24 takes cell 23,
    // while 25 to 30 are left out.
    g.Refresh(owned);
    EXPECT_EQ(g.Filled(), kitchen::kBagCells);
    EXPECT_EQ(g.Cells()[23]->symbol, static_cast<SymbolType>(24));
}

}  // namespace

namespace {

// The single-kind operations read the stored stock: a cleared kind leaves a hole that the
// next added kind fills until Tidy packs the grid; the count text is the stock in decimal.
TEST_F(KitchenBookTest, BagKindOperationsReadTheStockAndTidyClosesHoles) {
    using I = IngredientType;
    Stock(I::Cereal, 2);
    Stock(I::Meat, 1);
    Stock(I::Seafood, 0);
    BagGrid g;
    // The grid is filled from the stored stock, so seafood at 0 gets no cell.
    g.ShowIngredientItem();
    EXPECT_EQ(Order(g), (std::vector<I>{I::Cereal, I::Meat}));
    // Only the cell is emptied; the stored stock of cereal is still 2.
    g.ClearIngredientItem(I::Cereal);
    EXPECT_FALSE(g.Cells()[0].has_value()) << "a hole until tidied";
    Stock(I::Seafood, 7);
    // Seafood goes into the hole at cell 0, ahead of meat in cell 1, with the count read from
    // stock.
    g.AddIngredientItem(I::Seafood);
    ASSERT_TRUE(g.Cells()[0].has_value());
    EXPECT_EQ(g.Cells()[0]->ingredient, I::Seafood);
    EXPECT_EQ(g.Cells()[0]->count, 7);
    g.ClearIngredientItem(I::Seafood);
    g.Tidy();
    EXPECT_EQ(Order(g), (std::vector<I>{I::Meat}));
    // The order alone would also pass with meat still in cell 1, so the first cell is checked
    // itself.
    EXPECT_TRUE(g.Cells()[0].has_value());
    Stock(I::Meat, 12);
    g.AddIngredientItem(I::Meat);  // the kind's own cell, its count updated
    EXPECT_EQ(g.Filled(), 1);
    EXPECT_EQ(g.Cells()[0]->count, 12);
    std::string text = "old";
    // The old text is replaced, not added to.
    BagGrid::ModifyIngredientCount(text, I::Meat);
    EXPECT_EQ(text, "12");
}

}  // namespace
