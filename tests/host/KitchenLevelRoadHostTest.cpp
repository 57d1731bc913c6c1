// The level road's experience bar and one-time tutorial mask, the dinner order cards' slide when
// an order is made, and the level-reward popup a level-up in the kitchen opens, in the booted
// game; and the road's placement rule on its own, by table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "kitchen/KitchenBook.h"
#include "kitchen/KitchenLevelRoad.h"
#include "kitchen/KitchenOrders.h"
#include "kitchen/KitchenPlates.h"
#include "kitchen/screen/DinnerOrderCards.h"
#include "kitchen/screen/DinnerScreen.h"
#include "kitchen/screen/KitchenBookScreens.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerLevelCurve.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/TipManager.h"
#include "run/Game.h"
#include "ui/framework/UIScreenController.h"
#include "ui/widgets/CoinsAnimation.h"

namespace {

using kitchen::LevelRoad;

// Level L's experience total in the placement examples: 100 per level.
int Total(int level) {
    return level * 100;
}
bool NoneClaimed(int) {
    return false;
}
bool AllClaimed(int) {
    return true;
}

TEST(LevelRoadPlacement, BarAndScrollFollowThePlayersRow) {
    // Five rows of 100, levels 10, 8, 6, 4, 2 from the top: D = 600.
    const std::vector<int> levels{10, 8, 6, 4, 2};
    const std::vector<float> heights(5, 100.0f);
    struct Case {
        const char* name;
        int level, exp;
        bool (*claimed)(int);
        bool keepBar;
        float bar, scroll;
    } cases[] = {
        {"level 1: the bar keeps its value, list at the bottom", 1, 100, NoneClaimed, true, 0, 0},
        {"level 0 as well", 0, 0, NoneClaimed, true, 0, 0},
        {"at the top level: both full", 10, 1000, NoneClaimed, false, 1, 1},
        {"above it too", 12, 1200, NoneClaimed, false, 1, 1},
        // Level 5: reached row 3 (level 4), next level 6, k = 2; base 1 - 300/600, top
        // 1 - 200/600; half way from 400 to 600 experience.
        {"between two rows: by the experience", 5, 500, NoneClaimed, false,
         0.5f + (4.0f / 6 - 0.5f) * 0.5f, 1 - 400.0f / 600},
        {"the reached level's reward taken: one row higher", 5, 500, AllClaimed, false,
         0.5f + (4.0f / 6 - 0.5f) * 0.5f, 1 - 300.0f / 600},
        // Level 3: reached row 4 (level 2), k = 3, the same number as the level: the base.
        {"the row position equal to the level: the base", 3, 350, NoneClaimed, false,
         1 - 400.0f / 600, 1 - 500.0f / 600},
        // Level 2 at its own total: reached row 4, k = 3, no experience past it: the base.
        {"level 2: the list at the bottom whatever the rewards", 2, 200, AllClaimed, false,
         1 - 400.0f / 600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelRoad::Placement p =
            LevelRoad::Place(levels, heights, c.level, c.exp, &Total, c.claimed);
        EXPECT_EQ(p.keepBar, c.keepBar);
        if (!c.keepBar) {
            EXPECT_NEAR(p.bar, c.bar, 1e-5f);
        }
        EXPECT_NEAR(p.scroll, c.scroll, 1e-5f);
    }
}

TEST(LevelRoadPlacement, NoListedLevelReachedStandsAtTheBaseWithoutDividingByZero) {
    // The lowest listed level is above the player's (3 < 4): 0/0 in the experience fraction.
    const LevelRoad::Placement p =
        LevelRoad::Place({8, 4}, {100, 100}, 3, 250, &Total, &NoneClaimed);
    EXPECT_FALSE(p.keepBar);
    EXPECT_NEAR(p.bar, 1 - 100.0f / 300, 1e-5f);
}

TEST(OrderCardSlide, OutThenInOverTheirTimes) {
    struct Case {
        float elapsed;
        bool outward;
        float fraction;
    } cases[] = {{0, true, 0},     {0.3f, true, 0.5f}, {0.6f, true, 1},  {0.9f, true, 1},
                 {0, false, 0},    {0.5f, false, 0.5f}, {1, false, 1}, {-1, false, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(DinnerOrderCards::SlideFraction(c.elapsed, c.outward), c.fraction, 1e-6f)
            << c.elapsed << (c.outward ? " out" : " in");
}

class KitchenLevelRoadHostTest : public hosttest::BootedGameTest {
protected:
    KitchenLevelRoadHostTest() : BootedGameTest("kitchen-road-") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
    }
    void BootPastTutorial(int level) {
        BootToMenu();
        LocalDB::UpdateTutorialStep(20);
        for (const char* key : {"UnlockWestInfo", "UnlockVeniceInfo", "UnlockRelicInfo"})
            Self::PlayerPrefsSelfSelf::SetInt(key, 1);
        while (PlayerLevelCurve::GetPlayerCurLevel() < level) LocalDB::UpdateCharacterExp(5);
        ASSERT_EQ(PlayerLevelCurve::GetPlayerCurLevel(), level);
    }
    void CloseLevelUpTips() {
        for (int i = 0; i < 5 && TipManager::instance() != nullptr &&
                        TipManager::instance()->IsShown(TipManager::TipMode::UnlockTip);
             ++i) {
            TipManager::CloseTip(TipManager::TipMode::UnlockTip);
            Frames(20);
        }
    }
    void OpenKitchen() {
        PlayLines("after 0.5 tap DinnerBtn\non screen DinnerScreen none\nafter 0.5 none\n");
        CloseLevelUpTips();
    }
    static engine::GameObject* At(const std::string& path) {
        return engine::World::Current().Find(path);
    }
    static bool ShownAt(const std::string& path) {
        engine::GameObject* go = At(path);
        return go != nullptr && go->activeInHierarchy();
    }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* go = At(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    static UIScreenController* Screens() { return UIScreenController::Instance(); }
};

TEST_F(KitchenLevelRoadHostTest, TheRoadsBarStandsAtThePlayersPlaceAndItsTutorialShowsOnce) {
    BootPastTutorial(2);
    ASSERT_EQ(LocalDB::GetLastLevelRewardClaimedLevel(), 1);
    OpenKitchen();
    PlayLines("tap LevelRoadBtn\non screen LevelRoadPopup none\nafter 1.3 none\n");
    const std::string road = "UIRoot/Popups/LevelRoadPopup/";
    // Level 2, nothing claimed: the one-time mask, stored, and the hand on level 2's claim.
    EXPECT_TRUE(ShownAt(road + "TutorialMask"));
    EXPECT_TRUE(Self::PlayerPrefsSelfSelf::HasKey("TutorialStepLevelInfo"));
    ASSERT_NE(TipManager::instance(), nullptr);
    EXPECT_TRUE(TipManager::instance()->IsShown(TipManager::TipMode::TutorialHandTip));
    auto* fill = At(road + "ExpBar/Fill") ? At(road + "ExpBar/Fill")->GetComponent<engine::Image>()
                                          : nullptr;
    ASSERT_NE(fill, nullptr);
    const std::vector<int> levels = LevelRoad::Levels();
    auto* row0 = dynamic_cast<engine::RectTransform*>(&At(road + "Rows/Row0")->transform());
    ASSERT_NE(row0, nullptr);
    const LevelRoad::Placement p = LevelRoad::Place(
        levels, std::vector<float>(levels.size(), row0->sizeDelta.y), 2, LocalDB::GetCharacterExp(),
        &XGlobal::CalcExpAllLevl, &LevelRoad::IsClaimed);
    EXPECT_NEAR(fill->fillAmount, p.bar, 1e-3f);
    EXPECT_GT(fill->fillAmount, 0.0f);
    EXPECT_LT(fill->fillAmount, 0.5f);  // level 2 is near the bottom of a long road
    // Claiming level 2's reward closes the mask and the hand.
    int row = -1;
    for (int i = 0; i < LevelRoadPopup::kRows; ++i) {
        engine::GameObject* lv = At(road + "Rows/Row" + std::to_string(i) + "/Level");
        auto* t = lv ? lv->GetComponent<engine::Text>() : nullptr;
        if (t != nullptr && t->text.ends_with(" 2")) row = i;
    }
    ASSERT_GE(row, 0);
    PlayLines("tap " + road + "Rows/Row" + std::to_string(row) + "/RoadClaimBtn\nafter 0.5 none\n");
    EXPECT_TRUE(LevelRoad::IsClaimed(2));
    EXPECT_FALSE(ShownAt(road + "TutorialMask"));
    EXPECT_FALSE(TipManager::instance()->IsShown(TipManager::TipMode::TutorialHandTip));
    Frames(120);
    PlayLines("tap ClaimBtn\nafter 1 none\n");  // the claim display
    // Shown once: opened again, no mask (the mark and the claim both hold it back).
    Screens()->CloseAllPopups();
    Frames(10);
    Self::PlayerPrefsSelfSelf::DeleteKey("NEWGETLEVELREWARD2");
    LocalDB::UpdateLastLevelRewardClaimedLevel(1);
    PlayLines("tap LevelRoadBtn\non screen LevelRoadPopup none\nafter 1.3 none\n");
    EXPECT_FALSE(ShownAt(road + "TutorialMask"));
}

TEST_F(KitchenLevelRoadHostTest, AMadeOrdersCardSlidesOutAndBackWithItsNextDish) {
    BootPastTutorial(6);
    PlayerInfo::Instance().amountOfCoins(100000);
    OpenKitchen();
    kitchen::DinnerOrders::EnsureInitialised();
    const kitchen::OrderCard before = kitchen::DinnerOrders::Card(0);
    const Food* dish = kitchen::Kitchen::Dish(before.foodIdx);
    ASSERT_NE(dish, nullptr);
    for (const FoodIngredient& n : kitchen::Kitchen::Needs(*dish))
        LocalDB::UpdateIngredientCount(n.ingredientType, n.needCount);
    PlayLines("tap OrdersBtn\nafter 0.5 none\n");
    DinnerOrderCards* cards = DinnerScreen::instace()->DinnerMissionTabel.Get();
    ASSERT_NE(cards, nullptr);
    ASSERT_TRUE(cards->IsOpen());
    const std::string cardName = "UIRoot/Screens/DinnerScreen/Orders/Cards/Card1/Name";
    const std::string shownBefore = TextAt(cardName);
    PlayLines("tap UIRoot/Screens/DinnerScreen/Orders/Cards/Card1/MakeBtn\nafter 0.3 none\n");
    ASSERT_NE(kitchen::DinnerOrders::Card(0).foodIdx, -1);
    EXPECT_TRUE(cards->InTweenTime(0));
    EXPECT_FALSE(cards->InTweenTime(1));
    // Half way out to the left, still showing the order just made.
    EXPECT_LT(cards->SlideOffset(0), -100.0f);
    EXPECT_GT(cards->SlideOffset(0), -DinnerOrderCards::kSlideDistance);
    EXPECT_EQ(TextAt(cardName), shownBefore);
    EXPECT_EQ(cards->SlideOffset(1), 0.0f);
    // Out, then coming back in with the next dish's card (waiting for its time).
    Frames(36);
    EXPECT_TRUE(cards->InTweenTime(0));
    EXPECT_LT(cards->SlideOffset(0), -1.0f);
    EXPECT_TRUE(ShownAt("UIRoot/Screens/DinnerScreen/Orders/Cards/Card1/Wait"));
    Frames(72);
    EXPECT_FALSE(cards->InTweenTime(0));
    EXPECT_EQ(cards->SlideOffset(0), 0.0f);
}

// A card short of ingredients shows the shop button beside its buy-and-make; the button opens
// the shop, which goes to its ingredient bags.
TEST_F(KitchenLevelRoadHostTest, AnOrderShortOfIngredientsTakesThePlayerToTheShopsBags) {
    BootPastTutorial(6);
    OpenKitchen();
    kitchen::DinnerOrders::EnsureInitialised();
    const Food* dish = kitchen::Kitchen::Dish(kitchen::DinnerOrders::Card(0).foodIdx);
    ASSERT_NE(dish, nullptr);
    for (const FoodIngredient& n : kitchen::Kitchen::Needs(*dish))
        LocalDB::UpdateIngredientCount(n.ingredientType,
                                       -LocalDB::GetIngredientCount(n.ingredientType));
    PlayLines("tap OrdersBtn\nafter 0.5 none\n");
    const std::string card = "UIRoot/Screens/DinnerScreen/Orders/Cards/Card1/";
    ASSERT_FALSE(kitchen::DinnerOrders::Card(0).waiting);
    EXPECT_TRUE(ShownAt(card + "BuyBtn"));
    EXPECT_FALSE(ShownAt(card + "MakeBtn"));
    ASSERT_TRUE(ShownAt(card + "ShopBtn"));
    XGlobal::ingredientNotEnough = false;
    PlayLines("tap " + card + "ShopBtn\nafter 0.5 none\n");
    // The shop request is served by the not-enough popup first; its offers button opens the
    // shop, which takes the shortage and goes to the bags with it.
    ASSERT_EQ(Screens()->GetCurrentPopupName(), "NotEnoughMoneyCNPopUp");
    EXPECT_TRUE(XGlobal::ingredientNotEnough);
    EXPECT_FALSE(Game::Instance()->isMainScreenPushShop);
    PlayLines("tap UIRoot/Popups/NotEnoughMoneyCNPopUp/Window/MoreOffersBtn\nafter 0.5 none\n");
    EXPECT_EQ(Screens()->GetCurrentPopupName(), "ShopPopup");
    EXPECT_FALSE(XGlobal::ingredientNotEnough);

    // With the stock for the dish, the card offers the make button and no shop button.
    for (int i = 0; i < 4 && !Screens()->GetCurrentPopupName().empty(); ++i) {
        Screens()->ClosePopup();
        Frames(30);
    }
    for (const FoodIngredient& n : kitchen::Kitchen::Needs(*dish))
        LocalDB::UpdateIngredientCount(n.ingredientType, n.needCount);
    DinnerScreen::instace()->DinnerMissionTabel->RefreshMissinItemInfo();
    EXPECT_TRUE(ShownAt(card + "MakeBtn"));
    EXPECT_FALSE(ShownAt(card + "ShopBtn"));
}

TEST_F(KitchenLevelRoadHostTest, ALevelUpInTheKitchenOpensTheRewardPopupOncePerLevel) {
    // Below level 4, where leaving the kitchen offers the rating and the super offer.
    BootPastTutorial(2);
    OpenKitchen();
    // No level-up yet: the kitchen stays as it is.
    Frames(180);
    EXPECT_EQ(Screens()->GetCurrentPopupName(), "");
    auto raise = [this](int level) {
        while (PlayerLevelCurve::GetPlayerCurLevel() < level) LocalDB::UpdateCharacterExp(5);
        CloseLevelUpTips();
    };
    raise(3);
    Frames(60);
    EXPECT_EQ(Screens()->GetCurrentPopupName(), "");  // not before the kitchen is quiet
    Frames(90);
    EXPECT_EQ(Screens()->GetCurrentPopupName(), "LevelRewardPopup");
    PlayLines("tap UIRoot/Popups/LevelRewardPopup/Window/CloseBtn\n"
              "on screen DinnerScreen none\nafter 3 none\n");
    EXPECT_EQ(Screens()->GetCurrentPopupName(), "");
    // Leaving the kitchen and coming back at the same level does not open it again.
    PlayLines("tap HomeBtn\non screen FrontUI none\nafter 1 tap DinnerBtn\n"
              "on screen DinnerScreen none\nafter 3 none\n");
    EXPECT_EQ(Screens()->GetCurrentPopupName(), "");
    raise(4);
    Frames(180);
    EXPECT_EQ(Screens()->GetCurrentPopupName(), "LevelRewardPopup");
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("LevelRewardPopupLevel", 0), 4);
}

}  // namespace

namespace {

TEST(RecipeHomeGrid, ScrollsToTheRowOfTheFirstLockedDish) {
    struct Case {
        int k;
        float rows;
    } cases[] = {{1, 0}, {8, 0}, {9, 0}, {14, 0}, {15, 0.5f}, {18, 1.5f}, {33, 6.5f}};
    for (const Case& c : cases)
        EXPECT_EQ(kitchen::HomeGridScrollRows(c.k), c.rows) << "k " << c.k;
}

TEST_F(KitchenLevelRoadHostTest, TheRecipeBookOpensOnItsGridOfDishes) {
    BootPastTutorial(6);
    OpenKitchen();
    kitchen::DinnerOrders::EnsureInitialised();
    PlayLines("tap RecipeBtn\non screen RecipePopup none\nafter 0.5 none\n");
    const std::string book = "UIRoot/Popups/RecipePopup/";
    const std::string grid = book + "Home/Mask/GridGroup/Cell";
    EXPECT_TRUE(ShownAt(book + "Home"));
    EXPECT_FALSE(ShownAt(book + "Page"));
    GlobalData* d = GlobalData::Instance();
    ASSERT_NE(d, nullptr);
    int locked = -1, unlocked = -1;
    for (int i = 0; i < static_cast<int>(d->foodList.size()); ++i) {
        SCOPED_TRACE(i);
        const bool open = kitchen::Kitchen::IsUnlocked(d->foodList[static_cast<size_t>(i)], 6);
        EXPECT_TRUE(ShownAt(grid + std::to_string(i)));
        EXPECT_EQ(ShownAt(grid + std::to_string(i) + "/Lock"), !open);
        const bool order = kitchen::DinnerOrders::GetCurItemFood(0) == i ||
                           kitchen::DinnerOrders::GetCurItemFood(1) == i;
        EXPECT_EQ(ShownAt(grid + std::to_string(i) + "/RedPoint"), order);
        if (!open && locked < 0) locked = i;
        if (open && i > 0) unlocked = i;
    }
    ASSERT_GE(locked, 0);
    ASSERT_GT(unlocked, 0);
    const std::string lockText = TextAt(grid + std::to_string(locked) + "/Lock/Text");
    EXPECT_NE(lockText.find(std::to_string(d->foodList[static_cast<size_t>(locked)].unlockNum)),
              std::string::npos)
        << lockText;
    EXPECT_EQ(lockText.find("{0}"), std::string::npos);
    // A locked dish's cell does nothing; an unlocked one turns to its page.
    PlayLines("tap " + grid + std::to_string(locked) + "\nafter 0.3 none\n");
    EXPECT_TRUE(ShownAt(book + "Home"));
    const std::string cellName = TextAt(grid + std::to_string(unlocked) + "/Icon/Name");
    PlayLines("tap " + grid + std::to_string(unlocked) + "\nafter 0.3 none\n");
    EXPECT_FALSE(ShownAt(book + "Home"));
    EXPECT_TRUE(ShownAt(book + "Page"));
    EXPECT_EQ(XGlobal::curSelectFoodIdx, unlocked);
    EXPECT_EQ(TextAt(book + "Page/Name"), cellName);
    // Back to the grid.
    PlayLines("tap " + book + "RecipeHomeBtn\nafter 0.3 none\n");
    EXPECT_TRUE(ShownAt(book + "Home"));
    EXPECT_FALSE(ShownAt(book + "RecipeHomeBtn"));
}

TEST_F(KitchenLevelRoadHostTest, ANewlyUnlockedDishBringsTheHomePageBackOnce) {
    BootPastTutorial(3);
    OpenKitchen();
    PlayLines("tap RecipeBtn\non screen RecipePopup none\nafter 0.5 none\n"
              "tap UIRoot/Popups/RecipePopup/Home/Mask/GridGroup/Cell0\nafter 0.3 none\n");
    engine::GameObject* bookObject = At("UIRoot/Popups/RecipePopup");
    ASSERT_NE(bookObject, nullptr);
    auto* book = bookObject->GetComponent<RecipePopup>();
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(book->IsInHomePage);
    // Closed on a page, then a level-up that unlocks a dish: the book opens on its home page
    // again, and the mark is used up.
    PlayLines("tap RecipeCloseBtn\non screen DinnerScreen none\nafter 1.5 none\n");
    int dishLevel = 0;
    for (const Food& f : GlobalData::Instance()->foodList)
        if (f.unlockType == PriceType::playerLevel && f.unlockNum > 3 &&
            (dishLevel == 0 || f.unlockNum < dishLevel))
            dishLevel = f.unlockNum;
    ASSERT_GT(dishLevel, 3);
    while (PlayerLevelCurve::GetPlayerCurLevel() < dishLevel) LocalDB::UpdateCharacterExp(5);
    EXPECT_TRUE(LocalDB::IsHaveNewFoodToHomePageMenuShow());
    book->IsInHomePage = false;  // as if it had stayed on the page
    PlayLines("tap RecipeBtn\non screen RecipePopup none\nafter 0.5 none\n");
    EXPECT_TRUE(book->IsInHomePage);
    EXPECT_TRUE(ShownAt("UIRoot/Popups/RecipePopup/Home"));
    EXPECT_FALSE(LocalDB::IsHaveNewFoodToHomePageMenuShow());
}

// Every symbol flies the picture of its own outfit (the flight kind of the same name); values
// outside the symbols fly the first outfit's.
TEST(KitchenSymbolFlight, EachSymbolFliesItsOwnOutfitsPicture) {
    for (int v = 1; v <= 22; ++v) {
        const auto symbol = static_cast<SymbolType>(v);
        SCOPED_TRACE(v);
        EXPECT_EQ(engine::EnumName(DinnerScreen::ConvertSymbolTypeToFlyType(symbol)),
                  engine::EnumName(symbol));
    }
    for (int v : {0, 23, -1})
        EXPECT_EQ(DinnerScreen::ConvertSymbolTypeToFlyType(static_cast<SymbolType>(v)),
                  fly_type::T_tabbu);
}

TEST_F(KitchenLevelRoadHostTest, AGrantedSymbolFliesFromTheDishToTheBagAndLands) {
    BootPastTutorial(2);
    OpenKitchen();
    DinnerScreen* screen = DinnerScreen::instace();
    CoinsAnimation* flights = CoinsAnimation::Instance();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(flights, nullptr);
    const int before = flights->FlightsRunning();
    screen->PlayGetSymbolRewardEffect(SymbolType::W_wufe);
    EXPECT_EQ(flights->FlightsRunning(), before + 1);
    Frames(4 * 60);
    EXPECT_EQ(flights->FlightsRunning(), before) << "the icons landed";
}

}  // namespace
