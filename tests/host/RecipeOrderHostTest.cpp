// The recipe book's order button in the booted game: from the kitchen's book, a dish that is
// not one of the two dinner orders is put on one of them (the other order keeps its dish) and
// the book closes; during the kitchen's tutorial the button is not offered.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/World.h"
#include "kitchen/KitchenOrders.h"
#include "kitchen/KitchenPlates.h"
#include "kitchen/screen/KitchenBookScreens.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerLevelCurve.h"
#include "rewards/TipManager.h"
#include "ui/framework/UIScreenController.h"

namespace {

using kitchen::DinnerOrders;
using kitchen::Kitchen;

class RecipeOrderHostTest : public hosttest::BootedGameTest {
protected:
    RecipeOrderHostTest() : BootedGameTest("recipe-order-") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
    }
    void OpenBook() {
        PlayLines("after 0.5 tap DinnerBtn\non screen DinnerScreen none\nafter 0.5 none\n");
        for (int i = 0; i < 5 && TipManager::instance() != nullptr &&
                        TipManager::instance()->IsShown(TipManager::TipMode::UnlockTip);
             ++i) {
            TipManager::CloseTip(TipManager::TipMode::UnlockTip);
            Frames(20);
        }
        PlayLines("tap RecipeBtn\non screen RecipePopup none\nafter 0.3 none\n");
        // The book opens on its home page (in the kitchen's tutorial on the tutorial dish's
        // page at once); its first dish's cell turns to that dish's page.
        if (Shown("UIRoot/Popups/RecipePopup/Home"))
            PlayLines("tap UIRoot/Popups/RecipePopup/Home/Mask/GridGroup/Cell0\nafter 0.3 none\n");
    }
    static RecipePopup* Book() {
        engine::GameObject* go = engine::World::Current().Find("UIRoot/Popups/RecipePopup");
        return go ? go->GetComponent<RecipePopup>() : nullptr;
    }
    static bool Shown(const char* path) {
        engine::GameObject* go = engine::World::Current().Find(path);
        return go != nullptr && go->activeInHierarchy();
    }
};

TEST_F(RecipeOrderHostTest, TheBooksDishGoesOnAnOrderAndTheBookCloses) {
    BootToMenu();
    LocalDB::UpdateTutorialStep(20);
    while (PlayerLevelCurve::GetPlayerCurLevel() < 6) LocalDB::UpdateCharacterExp(5);
    OpenBook();
    RecipePopup* book = Book();
    ASSERT_NE(book, nullptr);
    DinnerOrders::EnsureInitialised();  // the two orders have their first dishes
    const int left = DinnerOrders::GetCurItemFood(0), right = DinnerOrders::GetCurItemFood(1);
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    // A dish the player has unlocked that neither order names.
    int dish = -1;
    for (int i = 0; i < static_cast<int>(GlobalData::Instance()->foodList.size()); ++i) {
        const Food* d = Kitchen::Dish(i);
        if (d && Kitchen::IsUnlocked(*d, XGlobal::GetPlayerCurLevel()) && i != left && i != right) {
            dish = i;
            break;
        }
    }
    ASSERT_GE(dish, 0);
    book->UpdatePage(dish);
    ASSERT_TRUE(Shown("UIRoot/Popups/RecipePopup/Page/OrderBtn"));
    PlayLines("tap UIRoot/Popups/RecipePopup/Page/OrderBtn\nafter 1.5 none\n");
    const int nowLeft = DinnerOrders::GetCurItemFood(0), nowRight = DinnerOrders::GetCurItemFood(1);
    EXPECT_TRUE((nowLeft == dish && nowRight == right) || (nowRight == dish && nowLeft == left))
        << nowLeft << " " << nowRight;
    EXPECT_NE(UIScreenController::Instance()->GetCurrentPopupName(), "RecipePopup");
}

TEST_F(RecipeOrderHostTest, InTheKitchensTutorialTheButtonPutsTheTutorialsDishOnItsOwnOrder) {
    BootToMenu();
    LocalDB::UpdateTutorialStep(3);
    OpenBook();
    RecipePopup* book = Book();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->curFoodIdx, Kitchen::TutorialDishIndex());
    ASSERT_TRUE(Shown("UIRoot/Popups/RecipePopup/Page/OrderBtn"));
    PlayLines("tap UIRoot/Popups/RecipePopup/Page/OrderBtn\nafter 1.5 none\n");
    EXPECT_EQ(LocalDB::GetTutorialStep(), 4);
    EXPECT_EQ(DinnerOrders::GetCurItemFood(0), -1) << "the dinner orders are not given yet";
    EXPECT_EQ(DinnerOrders::GetCurItemFood(1), -1);
    EXPECT_TRUE(Shown("UIRoot/Screens/DinnerScreen/TutorialOrder"));
    EXPECT_FALSE(Shown("UIRoot/Screens/DinnerScreen/Picker"));
}

TEST_F(RecipeOrderHostTest, LaterInTheKitchensTutorialTheBookOffersNoOrderButton) {
    BootToMenu();
    LocalDB::UpdateTutorialStep(11);
    OpenBook();
    ASSERT_NE(Book(), nullptr);
    EXPECT_TRUE(Shown("UIRoot/Popups/RecipePopup/Page"));
    EXPECT_FALSE(Shown("UIRoot/Popups/RecipePopup/Page/OrderBtn"));
}

}  // namespace
