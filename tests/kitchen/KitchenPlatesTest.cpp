// The kitchen's plates: the stored keys' first-start reading, a cook-wait-uncover-serve cycle on
// the device clock across a restart and with the clock set back and forward, busy plates that
// refuse a second dish, cooking paid once and all or nothing (also a price in two currencies),
// and finishing now for gems or a video.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "definitions/EconomyFixture.h"
#include "definitions/GlobalData.h"
#include "kitchen/KitchenPlates.h"
#include "native/ScriptedNativeLayer.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "support/CaseName.h"

using kitchen::CookResult;
using kitchen::Kitchen;
using kitchen::Plate;
using Self::PlayerPrefsSelfSelf;

namespace {

Food Dish(FoodType type, int seconds, int coins, std::vector<FoodIngredient> recipe, int exp = 10) {
    Food f;
    f.name = std::string(engine::EnumName(type));
    f.type = type;
    f.finishSecoinds = seconds;
    f.priceType = PriceType::coins;
    f.priceNum = coins;
    f.addExp = exp;
    f.foodIngredientList = std::move(recipe);
    return f;
}

Ingredient IngredientPriced(IngredientType type, PriceType priceType, int price) {
    Ingredient i;
    i.name = std::string(engine::EnumName(type));
    i.type = type;
    i.priceType = priceType;
    i.priceNum = price;
    return i;
}

class KitchenTest : public econtest::EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        GlobalData* data = GlobalData::Instance();
        ASSERT_NE(data, nullptr);
        data->foodList = {
            Dish(FoodType::MSpaghetti, 100, 30,
                 {{IngredientType::Cereal, 2}, {IngredientType::Meat, 1}}, 10),
            Dish(FoodType::SheepPie, 60, 0, {{IngredientType::Meat, 2}, {IngredientType::Meat, 3}},
                 25),
            Dish(FoodType::Sushi, 300, 20, {{IngredientType::Seafood, 2}}, 40),
        };
        data->ingredientList = {
            IngredientPriced(IngredientType::Cereal, PriceType::coins, 5),
            IngredientPriced(IngredientType::Meat, PriceType::gems, 3),
            IngredientPriced(IngredientType::Seafood, PriceType::gems, 4),
        };
        LocalDB::UpdateTutorialStep(20);  // past the kitchen's tutorial
        SetBalances(100, 10);
        Stock(IngredientType::Cereal, 5);
        Stock(IngredientType::Meat, 4);
    }
    void Stock(IngredientType t, int n) {
        LocalDB::UpdateIngredientCount(t, n - LocalDB::GetIngredientCount(t));
    }
    int Have(IngredientType t) const { return LocalDB::GetIngredientCount(t); }
    void Advance(int seconds) { wall.Advance(std::chrono::seconds(seconds)); }
    // A restart: the preferences are saved and read back from their file by a new store.
    void Restart() {
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::SetStore(nullptr);
        store = std::make_unique<engine::PrefStore>(folder / "prefs.db");
        engine::PlayerPrefs::SetStore(store.get());
        PlayerPrefsSelfSelf::TutorialStepDirty = true;
    }
    PlateState State(Plate p) const { return Kitchen::Status(p).state; }
};

TEST_F(KitchenTest, AFirstStartReadsEmptyPlatesAndTheStoredDefaults) {
    EXPECT_EQ(LocalDB::GetCurCookFoodIdx(), -1);
    EXPECT_EQ(LocalDB::GetCurCookFoodIdx_Glod(), -1);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("FoodCTime", "0"), "0");
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("FoodCTime_Glod", "0"), "0");
    EXPECT_FALSE(LocalDB::GetPlateOpend());
    EXPECT_FALSE(LocalDB::GetPlateOpend_Glod());
    EXPECT_EQ(LocalDB::GetCharacterExp(), 0);
    EXPECT_FALSE(LocalDB::IsHaveNewFoodToHomePageMenuShow());
    for (Plate p : {Plate::Normal, Plate::Gold}) {
        const kitchen::PlateStatus s = Kitchen::Status(p);
        EXPECT_EQ(s.state, PlateState::None);
        EXPECT_EQ(s.foodIdx, -1);
        EXPECT_FALSE(Kitchen::IsBusy(p));
    }
}

TEST_F(KitchenTest, ACookedDishCountsDownInRealTimeAcrossARestartAndIsServed) {
    ASSERT_EQ(Kitchen::Cook(Plate::Normal, 0), CookResult::Started);
    EXPECT_EQ(Player().amountOfCoins(), 70);
    EXPECT_EQ(Have(IngredientType::Cereal), 3);
    EXPECT_EQ(Have(IngredientType::Meat), 3);
    kitchen::PlateStatus s = Kitchen::Status(Plate::Normal);
    EXPECT_EQ(s.state, PlateState::Cooking);
    EXPECT_EQ(s.foodIdx, 0);
    EXPECT_EQ(s.totalSeconds, 100);
    EXPECT_EQ(s.remainSeconds, 100);

    Advance(40);
    Restart();
    s = Kitchen::Status(Plate::Normal);
    EXPECT_EQ(s.state, PlateState::Cooking);
    EXPECT_EQ(s.remainSeconds, 60);
    EXPECT_FALSE(Kitchen::Open(Plate::Normal));  // still cooking
    EXPECT_FALSE(Kitchen::Serve(Plate::Normal));

    Advance(60);
    EXPECT_EQ(State(Plate::Normal), PlateState::CookFinish);
    EXPECT_FALSE(Kitchen::Serve(Plate::Normal));  // covered yet
    ASSERT_TRUE(Kitchen::Open(Plate::Normal));
    Restart();
    EXPECT_EQ(State(Plate::Normal), PlateState::Open);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("PlateOp", 0), 1);
    ASSERT_TRUE(Kitchen::Serve(Plate::Normal));
    EXPECT_EQ(LocalDB::GetCharacterExp(), 10);
    EXPECT_EQ(State(Plate::Normal), PlateState::None);
    EXPECT_FALSE(Kitchen::Serve(Plate::Normal));  // served once
    EXPECT_EQ(LocalDB::GetCharacterExp(), 10);
}

TEST_F(KitchenTest, AClockSetBackRestartsTheCountAndOneSetForwardCountsAsTimePassed) {
    ASSERT_EQ(Kitchen::Cook(Plate::Normal, 0), CookResult::Started);
    Advance(30);
    wall.SetUnixSeconds(econtest::kNoon - 3600);  // an hour before the dish went on
    kitchen::PlateStatus s = Kitchen::Status(Plate::Normal);
    EXPECT_EQ(s.state, PlateState::Cooking);
    EXPECT_EQ(s.remainSeconds, 100);  // never more than the cook time, never negative
    EXPECT_TRUE(log.Contains("counts from now"));
    Advance(99);
    EXPECT_EQ(Kitchen::Status(Plate::Normal).remainSeconds, 1);
    Advance(1);
    EXPECT_EQ(State(Plate::Normal), PlateState::CookFinish);

    // The gold plate: set forward past the cook time, the dish is done.
    ASSERT_EQ(Kitchen::Cook(Plate::Gold, 2), CookResult::MissingIngredients);
    Stock(IngredientType::Seafood, 2);
    ASSERT_EQ(Kitchen::Cook(Plate::Gold, 2), CookResult::Started);
    wall.SetUnixSeconds(econtest::kNoon + 86400);
    EXPECT_EQ(State(Plate::Gold), PlateState::CookFinish);
}

struct BusyCase {
    const char* name;
    int waitSeconds;  // after cooking
    bool open;        // uncovered
    PlateState state;
};

class KitchenBusyTest : public KitchenTest, public ::testing::WithParamInterface<BusyCase> {};

// A plate that cooks, waits to be uncovered or waits to be eaten keeps its dish: a second
// request is refused with the eat-first tip and charges nothing.
TEST_P(KitchenBusyTest, ASecondDishOnABusyPlateIsRefusedAndChargesNothing) {
    const BusyCase& c = GetParam();
    ASSERT_EQ(Kitchen::Cook(Plate::Normal, 0), CookResult::Started);
    Advance(c.waitSeconds);
    if (c.open) {
        ASSERT_TRUE(Kitchen::Open(Plate::Normal));
    }
    ASSERT_EQ(State(Plate::Normal), c.state);
    const int coins = Player().amountOfCoins();
    const int cereal = Have(IngredientType::Cereal), meat = Have(IngredientType::Meat);
    const std::string start = PlayerPrefsSelfSelf::GetString("FoodCTime", "");
    EXPECT_EQ(Kitchen::Cook(Plate::Normal, 0), CookResult::PlateBusy);
    EXPECT_EQ(Kitchen::CookBuyingMissing(Plate::Normal, 2), CookResult::PlateBusy);
    EXPECT_EQ(bus->Count(MsgType::DinnerNeedEatingTip), 2);
    EXPECT_EQ(Player().amountOfCoins(), coins);
    EXPECT_EQ(Player().amountOfKeys(), 10);
    EXPECT_EQ(Have(IngredientType::Cereal), cereal);
    EXPECT_EQ(Have(IngredientType::Meat), meat);
    EXPECT_EQ(LocalDB::GetCurCookFoodIdx(), 0);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("FoodCTime", ""), start);
    EXPECT_EQ(State(Plate::Normal), c.state);
    // The other plate is free.
    EXPECT_EQ(Kitchen::Cook(Plate::Gold, 0), CookResult::Started);
}

INSTANTIATE_TEST_SUITE_P(States, KitchenBusyTest,
                         ::testing::Values(BusyCase{"cooking", 10, false, PlateState::Cooking},
                                           BusyCase{"finished", 100, false, PlateState::CookFinish},
                                           BusyCase{"open", 200, true, PlateState::Open}),
                         [](const auto& p) { return testsupport::CaseName(p.param.name); });

TEST_F(KitchenTest, CookingIsAllOrNothing) {
    // Ingredients short: no coins taken.
    Stock(IngredientType::Cereal, 1);
    EXPECT_EQ(Kitchen::Cook(Plate::Normal, 0), CookResult::MissingIngredients);
    EXPECT_EQ(Player().amountOfCoins(), 100);
    EXPECT_EQ(Have(IngredientType::Cereal), 1);
    // Coins short: no ingredients taken.
    Stock(IngredientType::Cereal, 5);
    SetBalances(29, 10);
    EXPECT_EQ(Kitchen::Cook(Plate::Normal, 0), CookResult::NotEnoughCurrency);
    EXPECT_EQ(Have(IngredientType::Cereal), 5);
    EXPECT_EQ(Have(IngredientType::Meat), 4);
    EXPECT_EQ(Player().amountOfCoins(), 29);
    EXPECT_EQ(State(Plate::Normal), PlateState::None);
    // Two lines of one kind need their sum: 2 + 3 meat with 4 in stock is short.
    EXPECT_EQ(Kitchen::Cook(Plate::Normal, 1), CookResult::MissingIngredients);
    EXPECT_EQ(Have(IngredientType::Meat), 4);
    Stock(IngredientType::Meat, 5);
    EXPECT_EQ(Kitchen::Cook(Plate::Normal, 1), CookResult::Started);
    EXPECT_EQ(Have(IngredientType::Meat), 0);
    // No such dish.
    EXPECT_EQ(Kitchen::Cook(Plate::Gold, 3), CookResult::NoDish);
    EXPECT_EQ(Kitchen::Cook(Plate::Gold, -1), CookResult::NoDish);
}

TEST_F(KitchenTest, ADamagedDishIndexReadsAsAnEmptyPlate) {
    for (int idx : {-5, 3, 999}) {
        SCOPED_TRACE(idx);
        LocalDB::UpdateCurCookFoodIdx(idx);
        LocalDB::UpdatePlateOpened(true);
        EXPECT_EQ(State(Plate::Normal), PlateState::None);
        EXPECT_FALSE(Kitchen::Serve(Plate::Normal));
        EXPECT_EQ(LocalDB::GetCharacterExp(), 0);
    }
    LocalDB::UpdatePlateOpened(false);
    EXPECT_EQ(Kitchen::Cook(Plate::Normal, 0), CookResult::Started);
}

TEST_F(KitchenTest, AStoredStartFarOutsideTheClocksRangeReadsAsADoneOrRestartedDish) {
    struct Case {
        const char* start;
        PlateState state;
        int64_t remain;
    };
    const Case cases[] = {
        {"-9223372036854775808", PlateState::CookFinish, 0},  // damaged: as if put on at 1970
        {"-1", PlateState::CookFinish, 0},
        {"9223372036854775807", PlateState::Cooking, 100},  // after now: counts from now
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        for (Plate p : {Plate::Normal, Plate::Gold}) {
            LocalDB::UpdatePlateOpened(false);
            LocalDB::UpdatePlateOpened_Glod(false);
            if (p == Plate::Normal) {
                LocalDB::UpdateCurCookFoodIdx(0);
                PlayerPrefsSelfSelf::SetString("FoodCTime", c.start);
            } else {
                LocalDB::UpdateCurCookFoodIdx_Glod(0);
                PlayerPrefsSelfSelf::SetString("FoodCTime_Glod", c.start);
            }
            const kitchen::PlateStatus s = Kitchen::Status(p);
            EXPECT_EQ(s.state, c.state);
            EXPECT_EQ(s.remainSeconds, c.remain);
        }
    }
}

// The missing ingredients are bought with the cooking: the dish's coins and the ingredients'
// gems are one price, charged in each currency, or not at all.
TEST_F(KitchenTest, CookingWithMissingIngredientsChargesEachCurrencyOnce) {
    Stock(IngredientType::Seafood, 0);
    SetBalances(100, 7);  // 2 seafood at 4 gems: 8
    EXPECT_EQ(Kitchen::CookBuyingMissing(Plate::Normal, 2), CookResult::NotEnoughCurrency);
    EXPECT_EQ(Player().amountOfCoins(), 100);
    EXPECT_EQ(Player().amountOfKeys(), 7);
    EXPECT_EQ(State(Plate::Normal), PlateState::None);

    SetBalances(100, 8);
    Stock(IngredientType::Seafood, 1);  // 1 missing: 4 gems
    ASSERT_EQ(Kitchen::CookBuyingMissing(Plate::Normal, 2), CookResult::Started);
    EXPECT_EQ(Player().amountOfCoins(), 80);
    EXPECT_EQ(Player().amountOfKeys(), 4);
    EXPECT_EQ(Have(IngredientType::Seafood), 0);
    EXPECT_EQ(State(Plate::Normal), PlateState::Cooking);

    // Nothing missing: only the dish's price.
    ASSERT_EQ(Kitchen::CookBuyingMissing(Plate::Gold, 0), CookResult::Started);
    EXPECT_EQ(Player().amountOfCoins(), 50);
    EXPECT_EQ(Player().amountOfKeys(), 4);
    EXPECT_EQ(Have(IngredientType::Cereal), 3);
}

TEST_F(KitchenTest, ADishPricedInMoneyIsNotCooked) {
    GlobalData::Instance()->foodList[0].priceType = PriceType::money;
    EXPECT_EQ(Kitchen::Cook(Plate::Normal, 0), CookResult::UnsupportedPrice);
    EXPECT_EQ(Have(IngredientType::Cereal), 5);
    EXPECT_EQ(State(Plate::Normal), PlateState::None);
}

// Who pays what for a cooking: the price in full or nothing, except the kitchen tutorial's own
// dish (the first of the list here), which a new player must always be able to cook: it is given
// the ingredients and the price the player lacks, once, on the first plate.
struct PayCase {
    const char* name;
    int step, coins, cereal, meat;
    Plate plate;
    int dish;
    CookResult result;
    int coinsAfter, cerealAfter, meatAfter;
};

TEST_F(KitchenTest, ADishIsPaidInFullOrRefusedAndOnlyTheTutorialsDishIsGivenWhatItLacks) {
    const PayCase cases[] = {
        // The price is 30: one coin short is refused, nothing charged or taken.
        {"OneCoinShort", 20, 29, 5, 4, Plate::Normal, 0, CookResult::NotEnoughCurrency, 29, 5, 4},
        {"ExactlyThePrice", 20, 30, 5, 4, Plate::Normal, 0, CookResult::Started, 0, 3, 3},
        {"OneCoinShortLaterInTheTutorial", 11, 29, 5, 4, Plate::Normal, 0,
         CookResult::NotEnoughCurrency, 29, 5, 4},
        {"ShortInTheTutorialButNotItsDish", 3, 100, 5, 4, Plate::Normal, 1,
         CookResult::MissingIngredients, 100, 5, 4},
        // The tutorial's dish: the coins it lacks are not taken, the ingredients it lacks go
        // straight into the pot.
        {"TutorialDishCoinsShort", 3, 12, 5, 4, Plate::Normal, 0, CookResult::Started, 12, 3, 3},
        {"TutorialDishPaidWhenAffordable", 3, 100, 5, 4, Plate::Normal, 0, CookResult::Started,
         70, 3, 3},
        {"TutorialDishNoIngredients", 2, 0, 0, 0, Plate::Normal, 0, CookResult::Started, 0, 0, 0},
        {"TutorialDishOneCerealShort", 3, 0, 1, 4, Plate::Normal, 0, CookResult::Started, 0, 0, 3},
        // Once the tutorial has cooked its dish, or on the gold plate, the rule is the usual.
        {"TutorialDishAlreadyCooked", 10, 12, 5, 4, Plate::Normal, 0,
         CookResult::NotEnoughCurrency, 12, 5, 4},
        {"TutorialDishOnTheGoldPlate", 3, 100, 0, 0, Plate::Gold, 0,
         CookResult::MissingIngredients, 100, 0, 0},
        {"BeforeTheKitchensTutorial", 1, 100, 0, 0, Plate::Normal, 0,
         CookResult::MissingIngredients, 100, 0, 0},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.name);
        LocalDB::UpdateCurCookFoodIdx(-1);  // both plates empty
        LocalDB::UpdateCurCookFoodIdx_Glod(-1);
        LocalDB::UpdateTutorialStep(c.step);
        SetBalances(c.coins, 0);
        Stock(IngredientType::Cereal, c.cereal);
        Stock(IngredientType::Meat, c.meat);
        EXPECT_EQ(Kitchen::Cook(c.plate, c.dish), c.result);
        EXPECT_EQ(Player().amountOfCoins(), c.coinsAfter);
        EXPECT_EQ(Have(IngredientType::Cereal), c.cerealAfter);
        EXPECT_EQ(Have(IngredientType::Meat), c.meatAfter);
        EXPECT_EQ(State(c.plate) == PlateState::Cooking, c.result == CookResult::Started);
    }
}

TEST_F(KitchenTest, TheTutorialsDishIsTheTutorialOrdersDish) {
    GlobalData* data = GlobalData::Instance();
    data->dinnerMissions = {};
    EXPECT_EQ(Kitchen::TutorialDishIndex(), 0);  // no tutorial order: the first dish
    DinnerMission m;
    m.missionType = DinnerMissionType::Tutorial;
    m.foodType = FoodType::Sushi;
    data->dinnerMissions = {m};
    EXPECT_EQ(Kitchen::TutorialDishIndex(), 2);
    LocalDB::UpdateTutorialStep(3);
    Stock(IngredientType::Seafood, 0);
    SetBalances(0, 0);
    EXPECT_TRUE(Kitchen::CanCookNow(Plate::Normal, 2, 1));
    EXPECT_FALSE(Kitchen::IsTutorialGift(Plate::Normal, 0));
    ASSERT_EQ(Kitchen::Cook(Plate::Normal, 2), CookResult::Started);
    EXPECT_EQ(Have(IngredientType::Seafood), 0);
}

TEST_F(KitchenTest, FinishingNowWithGemsLastsAcrossARestart) {
    EXPECT_FALSE(Kitchen::FinishNowWithGems(Plate::Normal, 5));  // nothing cooks
    ASSERT_EQ(Kitchen::Cook(Plate::Normal, 0), CookResult::Started);
    EXPECT_FALSE(Kitchen::FinishNowWithGems(Plate::Normal, 11));  // 10 gems held
    EXPECT_EQ(Player().amountOfKeys(), 10);
    EXPECT_EQ(State(Plate::Normal), PlateState::Cooking);
    ASSERT_TRUE(Kitchen::FinishNowWithGems(Plate::Normal, 4));
    EXPECT_EQ(Player().amountOfKeys(), 6);
    EXPECT_EQ(LocalDB::GetGemCookTimesInDay(), 1);
    EXPECT_EQ(TaskTotal(MissionType::CookFoodFast), 1);
    Restart();
    EXPECT_EQ(State(Plate::Normal), PlateState::CookFinish);
    EXPECT_FALSE(Kitchen::FinishNowWithGems(Plate::Normal, 4));  // finished: not charged again
    EXPECT_EQ(Player().amountOfKeys(), 6);

    // The gold plate: a price below 1 is free; its finishes are not counted as gem cooks.
    ASSERT_EQ(Kitchen::Cook(Plate::Gold, 0), CookResult::Started);
    ASSERT_TRUE(Kitchen::FinishNowWithGems(Plate::Gold, -3));
    EXPECT_EQ(Player().amountOfKeys(), 6);
    EXPECT_EQ(LocalDB::GetGemCookTimesInDay(), 1);
    EXPECT_EQ(State(Plate::Gold), PlateState::CookFinish);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("FoodCTime_Glod", ""), "0");
}

class KitchenVideoTest : public KitchenTest {
protected:
    void SetUp() override {
        KitchenTest::SetUp();
        layer->Answer("hasRewardAd", true);
    }
    void Post(const std::string& text) {
        native::ScriptedNativeLayer::Post("onReceiveReward", text);
        Deliver();
    }
};

TEST_F(KitchenVideoTest, AWatchedVideoFinishesTheCookingAndAFailedOneDoesNot) {
    EXPECT_FALSE(Kitchen::FinishNowWithVideo(Plate::Normal));
    EXPECT_EQ(layer->CallCount("showRewardAd"), 0);
    ASSERT_EQ(Kitchen::Cook(Plate::Normal, 0), CookResult::Started);
    ASSERT_TRUE(Kitchen::FinishNowWithVideo(Plate::Normal));
    Post("1|100|reward");  // not watched to the end
    EXPECT_EQ(State(Plate::Normal), PlateState::Cooking);
    ASSERT_TRUE(Kitchen::FinishNowWithVideo(Plate::Normal));
    Post("0|100|reward");
    EXPECT_EQ(State(Plate::Normal), PlateState::CookFinish);
    EXPECT_EQ(TaskTotal(MissionType::CookFoodFast), 1);
    EXPECT_EQ(Player().amountOfKeys(), 10);  // no gems
}

TEST_F(KitchenVideoTest, AVideoEndingAfterTheDishWasDoneChangesNothing) {
    ASSERT_EQ(Kitchen::Cook(Plate::Gold, 0), CookResult::Started);
    ASSERT_TRUE(Kitchen::FinishNowWithVideo(Plate::Gold));
    Advance(100);  // done on its own meanwhile, uncovered and served
    ASSERT_TRUE(Kitchen::Open(Plate::Gold));
    ASSERT_TRUE(Kitchen::Serve(Plate::Gold));
    ASSERT_EQ(Kitchen::Cook(Plate::Gold, 2), CookResult::MissingIngredients);
    Post("0|100|reward");
    EXPECT_EQ(State(Plate::Gold), PlateState::None);
    EXPECT_EQ(TaskTotal(MissionType::CookFoodFast), 0);
}

struct UnlockCase {
    const char* name;
    PriceType type;
    int unlockNum;
    int level;
    bool unlocked;
};

class KitchenUnlockTest : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(KitchenUnlockTest, DishesUnlockFreeOrFromTheirLevel) {
    const UnlockCase& c = GetParam();
    Food f;
    f.unlockType = c.type;
    f.unlockNum = c.unlockNum;
    EXPECT_EQ(Kitchen::IsUnlocked(f, c.level), c.unlocked);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, KitchenUnlockTest,
    ::testing::Values(UnlockCase{"free", PriceType::free, 9, 1, true},
                      UnlockCase{"level_below", PriceType::playerLevel, 5, 4, false},
                      UnlockCase{"level_reached", PriceType::playerLevel, 5, 5, true},
                      UnlockCase{"level_above", PriceType::playerLevel, 5, 9, true},
                      UnlockCase{"coins_never", PriceType::coins, 0, 50, false},
                      UnlockCase{"gems_never", PriceType::gems, 0, 50, false}),
    [](const auto& p) { return testsupport::CaseName(p.param.name); });

}  // namespace
