// Feeding on the real kitchen template: the uncovered dish dragged to the character's mouth is
// eaten (the plate served, the character's eat task), dropped anywhere else it goes back to
// its plate uneaten; a dish that still cooks cannot be fed, nor one while another dish is
// being dragged.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "kitchen/KitchenPlates.h"
#include "kitchen/screen/DinnerScreen.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "ui/ScreensFixture.h"
#include "ui/menu/MainButtomButtonCtrl.h"
#include "ui/widgets/CharacterLevelHelper.h"

namespace {

using kitchen::Kitchen;
using kitchen::Plate;

// Full paths from the root, as the lookups and the drag below use them; Tap takes its path without
// the root.
constexpr const char* kFood = "UIRoot/Screens/DinnerScreen/Plate/Dish/Food";
constexpr const char* kMouth = "UIRoot/Screens/DinnerScreen/Diner/Head/Mouth";
constexpr const char* kTitle = "UIRoot/Screens/DinnerScreen/Title";

struct FeedCase {
    const char* name;
    bool cooked;        // the dish finished and uncovered before the drag
    bool otherDragged;  // another dish is being dragged already
    const char* dropOn;
    bool eaten;
};

class DinnerFeedingTest : public uitest::ScreensTest,
                          public ::testing::WithParamInterface<FeedCase> {
protected:
    // The manual clock goes in before the base set-up, so that times read while the profile loads
    // come from it too.
    void SetUp() override {
        engine::SetWallClock(&wall);
        uitest::ScreensTest::SetUp();
        kitchen::RegisterKitchenScreenComponents();
        // At step 18 the tutorial locks no tab and puts no mask over the menu, so the kitchen tab
        // can be tapped.
        LocalDB::UpdateTutorialStep(18);
        CharacterLevelHelper::lastLevel = 0;
        ToMenu();
        ASSERT_TRUE(WaitFor("FrontUI"));
        Frames(30);
    }
    void TearDown() override {
        // These flags are static and outlive the test; one case leaves otherFoodFeed true on
        // purpose, which would block the feeding in the next.
        XGlobal::otherFoodFeed = false;
        uitest::ScreensTest::TearDown();
        // The clock is a member of this fixture, so it is taken out before the fixture goes, and
        // after the base tear-down, which may still read it.
        engine::SetWallClock(nullptr);
        DinnerScreen::curPlateState = PlateState::None;
        DinnerScreen::IsGoldCook = false;
    }
    engine::Vector2 Center(const char* path) {
        engine::Vector2 at;
        // An ASSERT cannot be used in a function that returns a value; a bad path is recorded as a
        // failure and the test goes on.
        EXPECT_TRUE(engine::UiDriver::CenterOf(path, at)) << path;
        return at;
    }
    engine::ManualWallClock wall{engine::SystemTimePoint{std::chrono::seconds(1'800'000'000)}};
};

TEST_P(DinnerFeedingTest, OnlyAnUncoveredDishDroppedOnTheMouthIsEaten) {
    const FeedCase& c = GetParam();
    LocalDB::StartCookFood(0);
    // The time passes before the kitchen is opened, so the screen finds the dish finished and
    // uncovers it on arrival. The state check below confirms that five hours were enough.
    if (c.cooked) wall.Advance(std::chrono::hours(5));
    ASSERT_TRUE(Tap("BottomBar/Tabs/DinnerBtn"));
    Frames(30);
    const PlateState before = c.cooked ? PlateState::Open : PlateState::Cooking;
    ASSERT_EQ(Kitchen::Status(Plate::Normal).state, before);
    const int exp = LocalDB::GetCharacterExp();
    XGlobal::otherFoodFeed = c.otherDragged;
    engine::GameObject* foodObject = engine::World::Current().Find(kFood);
    ASSERT_NE(foodObject, nullptr);
    auto* food = dynamic_cast<engine::RectTransform*>(&foodObject->transform());
    ASSERT_NE(food, nullptr);
    const engine::Vector2 rest = food->anchoredPosition;
    // Drag takes an offset, not a target, hence the difference of the two centres.
    ASSERT_TRUE(engine::UiDriver::Drag(kFood, Center(c.dropOn) - Center(kFood), 6));
    Frames(2);
    // Checked for an eaten dish too: the same object shows the next one, so it must return to its
    // exact place.
    EXPECT_EQ(food->anchoredPosition.x, rest.x) << "the dish is back at its place";
    EXPECT_EQ(food->anchoredPosition.y, rest.y);
    // Eating empties the plate; a refused drop leaves it as it was, Open or still Cooking.
    EXPECT_EQ(Kitchen::Status(Plate::Normal).state, c.eaten ? PlateState::None : before);
    if (c.eaten) {
        EXPECT_GT(LocalDB::GetCharacterExp(), exp);
    } else {
        EXPECT_EQ(LocalDB::GetCharacterExp(), exp);
    }
    // With another dish in hand the flag must still be true afterwards, as clearing it would
    // release a hold this drag did not take. In the other cases it must be false again.
    EXPECT_EQ(XGlobal::otherFoodFeed, c.otherDragged) << "a drag of this dish ends its own hold";
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DinnerFeedingTest,
    ::testing::Values(FeedCase{"OnTheMouth", true, false, kMouth, true},
                      FeedCase{"Elsewhere", true, false, kTitle, false},
                      FeedCase{"WhileAnotherIsDragged", true, true, kMouth, false},
                      FeedCase{"StillCooking", false, false, kMouth, false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
