// Ingredient baskets: where the track places them (every place before the tutorial is done,
// then at most one per FoodBasketShowTime seconds of run time), which ingredient one gives, and
// that a basket counts once into the run's catch, however often it is touched, while the
// kitchen stock waits for the results' count-up.
#include <string>
#include <vector>

#include "core/EffectManager.h"
#include "core/GameLogic.h"
#include "core/ReleaseManager.h"
#include "definitions/GlobalData.h"
#include "engine/Template.h"
#include "powerups/PowerupsFixture.h"
#include "powerups/pickups/FoodBasketPickUp.h"
#include "powerups/pickups/GetPoolEntity.h"
#include "profile/LocalDB.h"
#include "profile/PlayerLevelCurve.h"
#include "run/track/TrackObject.h"

namespace {

int RunCatch() {
    int n = 0;
    for (const auto& e : engine::EnumValues<IngredientType>())
        n += LocalDB::GetOnceRunPickIngredient(e.value);
    return n;
}

int Stock() {
    int n = 0;
    for (const auto& e : engine::EnumValues<IngredientType>())
        n += LocalDB::GetIngredientCount(e.value);
    return n;
}

TEST(FoodBasketPlaces, BasketsAreAtLeastTheShowTimeApartAfterTheTutorial) {
    struct Step {
        float runTime;
        bool placed;
    };
    // After the tutorial, with the default 20 s: nothing in the first 20 s of a run, then one
    // basket, the next no sooner than 20 s after it.
    const std::vector<Step> steps = {{0, false},    {5, false},  {19, false}, {20, false},
                                     {20.5f, true}, {21, false}, {30, false}, {40.5f, false},
                                     {40.6f, true}, {41, false}, {61, true},  {61.5f, false}};
    float last = 0;
    for (const Step& s : steps)
        EXPECT_EQ(Game::BasketPlaceDue(true, s.runTime, 20, last), s.placed) << s.runTime;
    EXPECT_FLOAT_EQ(last, 61);
    // During the tutorial every place is filled and the spacing is not touched.
    float tutorialLast = 0;
    for (const Step& s : steps)
        EXPECT_TRUE(Game::BasketPlaceDue(false, s.runTime, 20, tutorialLast)) << s.runTime;
    EXPECT_FLOAT_EQ(tutorialLast, 0);
}

TEST(FoodBasketDraw, ChooseWalksTheWeightsInOrder) {
    struct Case {
        std::vector<float> weights;
        float random;
        int index;
    };
    const Case cases[] = {
        {{1, 1, 2}, 0, 0},     {{1, 1, 2}, 0.25f, 1}, {{1, 1, 2}, 0.5f, 2},
        {{1, 1, 2}, 1, 2},     {{0, 0, 0}, 0.3f, 2},  {{0, 3, 0}, 0, 1},
        {{0, 3, 0}, 0.99f, 1}, {{-5, 1}, 0, 1},       {{}, 0.5f, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Game::Choose(c.weights, c.random), c.index)
            << c.weights.size() << " weights at " << c.random;
}

class FoodBasketTest : public poweruptest::PowerupsTest {
protected:
    void SetUp() override {
        powerups::RegisterPowerupsComponents();  // the cache's templates name the pickups
        PowerupsTest::SetUp();
        data = GlobalData::Instance();
        ASSERT_NE(data, nullptr);
        savedTiers = data->foodsBasketProbability;
        const int level = PlayerLevelCurve::GetPlayerCurLevel();
        // Three tiers: one below the player's level, two at it, one above.
        data->foodsBasketProbability = {
            Tier(level - 1, IngredientType::Meat),
            Tier(level, IngredientType::Egg),
            Tier(level, IngredientType::Dairy),
            Tier(level + 1, IngredientType::Seafood),
        };
        TrackPickup::OnCollected.AddKeyed(
            this, [this](TrackPickup& p) { collected.emplace_back(p.PickupName()); });
    }
    void TearDown() override {
        TrackPickup::OnCollected.RemoveKey(this);
        data->foodsBasketProbability = savedTiers;
        PowerupsTest::TearDown();
    }
    void BuildScene() override {
        PowerupsTest::BuildScene();
        world.CreateObject("ReleaseManager")->AddComponent<ReleaseManager>();
    }
    static FoodsBasketProbability Tier(int level, IngredientType type) {
        FoodsBasketProbability t;
        t.unlockLevel = level;
        t.ingredientsProbability = {{type, 1}};
        return t;
    }

    GlobalData* data = nullptr;
    std::vector<FoodsBasketProbability> savedTiers;
    std::vector<std::string> collected;
};

TEST_F(FoodBasketTest, ABasketGivesTheFirstTierOfTheHighestUnlockedLevel) {
    ToRunning();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(game->GetCurSelectType(), IngredientType::Egg);
    // A table with no tier for the player: Cereal, never a crash.
    data->foodsBasketProbability = {
        Tier(PlayerLevelCurve::GetPlayerCurLevel() + 1, IngredientType::Seafood)};
    EXPECT_EQ(game->GetCurSelectType(), IngredientType::Cereal);
    data->foodsBasketProbability = {{0, {}}};
    EXPECT_EQ(game->GetCurSelectType(), IngredientType::Cereal);
}

TEST_F(FoodBasketTest, ABasketCountsOnceIntoTheRunsCatchAndLeavesTheStockAlone) {
    ToRunning();
    const int stock = Stock();
    ASSERT_EQ(RunCatch(), 0) << "a run starts with an empty catch";
    auto* basket = PlacePickup<FoodBasketPickUp>("basket");
    basket->NotifyPickup(particles);
    basket->NotifyPickup(particles);  // a second contact in the same frame
    Frames(1);
    basket->NotifyPickup(particles);  // touched again later
    EXPECT_EQ(collected, std::vector<std::string>{"basket"});
    EXPECT_EQ(game->onceRunPickFoodNum, 1);
    EXPECT_EQ(LocalDB::GetOnceRunPickIngredient(IngredientType::Egg), 1);
    EXPECT_EQ(RunCatch(), 1);
    EXPECT_EQ(Stock(), stock) << "only the results' count-up credits the stock";
    EXPECT_FALSE(basket->Visible());
    EXPECT_EQ(SoundCount(FoodBasketPickUp::kPickSound), 1);
    EXPECT_EQ(SoundCount("sfx_game_getpack"), 1);
    // The tutorial's basket gives Cereal whatever the player's level.
    auto* tutorial = PlacePickup<FoodBasketPickUp>("tutorial basket");
    tutorial->isTurialBasket = true;
    tutorial->NotifyPickup(particles);
    EXPECT_EQ(LocalDB::GetOnceRunPickIngredient(IngredientType::Cereal), 1);
    EXPECT_EQ(game->onceRunPickFoodNum, 2);
    // The next run starts with nothing caught.
    game->StartNewRun(false);
    Frames(3);
    EXPECT_EQ(game->onceRunPickFoodNum, 0);
    EXPECT_EQ(RunCatch(), 0);
    EXPECT_EQ(Stock(), stock);
}

TEST_F(FoodBasketTest, ABasketTakenInAFlightOrBeforeARevivePaysOnceThroughIt) {
    ToRunning();
    Frames(30);
    auto* basket = PlacePickup<FoodBasketPickUp>("basket");
    game->StartFlypack();
    Frames(2);
    ASSERT_TRUE(game->IsInFlypackMode());
    basket->NotifyPickup(particles);
    Frames(5);
    basket->NotifyPickup(particles);
    EXPECT_EQ(game->onceRunPickFoodNum, 1);
    // A crash and a revive: the run goes on with its catch, the taken basket stays taken.
    runner->RaiseCriticalHit(CriticalHitType::Train);
    Frames(200);
    revive->SendRevive();
    Frames(70);
    ASSERT_FALSE(game->isDead);
    basket->NotifyPickup(particles);
    EXPECT_EQ(game->onceRunPickFoodNum, 1);
    EXPECT_EQ(RunCatch(), 1);
    EXPECT_EQ(collected.size(), 1u);
}

TEST_F(FoodBasketTest, ABasketPlaceTakesABasketFromThePoolOnlyWhenOneIsDue) {
    ToRunning();
    LocalDB::UpdateTutorialStep(5);  // past the tutorial: the spacing applies
    ASSERT_TRUE(PlayerInfo::Instance().tutorialCompleted());
    engine::GameObject* spot = engine::Instantiate("Track/Pickups/BasketSpot");
    ASSERT_NE(spot, nullptr);
    auto* place = spot->GetComponent<GetPoolEntity>();
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(place->curType, PickUPEntityType::pickup_basket);
    TrackObject* t = spot->GetComponent<TrackObject>();
    EffectManager& cache = GameLogic::Release()->Effect();
    const std::string path = GameNode::Pickup_Basket_effect();
    // Early in the run: the place stays empty.
    t->Activate();
    EXPECT_EQ(place->tempPickup(), nullptr);
    t->Deactivate();
    // After the show time: a basket, shown and collectable; recycling returns it.
    Frames(21 * 60);
    t->Activate();
    ASSERT_NE(place->tempPickup(), nullptr);
    EXPECT_EQ(place->tempPickup()->PickupName(), "basket");
    EXPECT_TRUE(place->tempPickup()->canPickup);
    const size_t idle = cache.IdleCount(path);
    t->Deactivate();
    EXPECT_EQ(cache.IdleCount(path), idle + 1);
    // Laid again at once: within the show time of the last basket, nothing.
    t->Activate();
    EXPECT_EQ(place->tempPickup(), nullptr);
    t->Deactivate();
    engine::Destroy(spot);
}

TEST_F(FoodBasketTest, TheTutorialPiecesOwnBasketShowsWhenLaidAndGivesCereal) {
    ToRunning();
    engine::GameObject* go = engine::Instantiate("Track/Pickups/TutorialBasket");
    ASSERT_NE(go, nullptr);
    auto* basket = go->GetComponent<FoodBasketPickUp>();
    ASSERT_NE(basket, nullptr);
    EXPECT_TRUE(basket->isTurialBasket);
    EXPECT_FALSE(basket->Visible()) << "hidden until its piece lays it";
    TrackObject* t = go->GetComponent<TrackObject>();
    for (int laying = 0; laying < 2; ++laying) {
        t->Activate();
        EXPECT_TRUE(basket->Visible()) << laying;
        EXPECT_TRUE(basket->canPickup) << laying;
        basket->NotifyPickup(particles);
        EXPECT_FALSE(basket->Visible());
        EXPECT_TRUE(go->activeSelf()) << "it stays on its piece";
        t->Deactivate();
        Frames(1);
    }
    EXPECT_EQ(LocalDB::GetOnceRunPickIngredient(IngredientType::Cereal), 2);
    EXPECT_EQ(LocalDB::GetOnceRunPickIngredient(IngredientType::Egg), 0);
    EXPECT_EQ(game->onceRunPickFoodNum, 2);
    engine::Destroy(go);
}

}  // namespace
