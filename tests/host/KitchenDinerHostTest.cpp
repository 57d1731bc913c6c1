// The kitchen's seated character in the booted game: the kitchen shows the current character's
// 3-D figure in its outfit at its own seat, drawn by the diner camera into the screen's "Diner"
// area over the backdrop that paints the kitchen's wall; an uncovered dish is greeted with the
// dining clip of the greeting, the mouth target sits over the figure's mouth as drawn, a dish
// dragged there is eaten with the bite's clip (one dropped elsewhere sends the figure back to
// its waits), and leaving the kitchen turns the stage off.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BootedGameFixture.h"
#include "character/model/CharacterModel.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "kitchen/KitchenEating.h"
#include "kitchen/KitchenPlates.h"
#include "kitchen/screen/CharEating.h"
#include "kitchen/screen/DinnerScreen.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "rewards/TipManager.h"
#include "ui/framework/UIScreenController.h"

namespace {

using kitchen::Kitchen;
using kitchen::Plate;

constexpr const char* kDiner = "UIRoot/Screens/DinnerScreen/Diner";
constexpr const char* kMouth = "UIRoot/Screens/DinnerScreen/Diner/Head/Mouth";

struct DinerCase {
    const char* name;
    CharacterType character;
    int theme;
    const char* dropOn;  // the dish's drop: the mouth eats it
    bool eaten;
};

class KitchenDinerHostTest : public hosttest::BootedGameTest,
                             public ::testing::WithParamInterface<DinerCase> {
protected:
    KitchenDinerHostTest() : BootedGameTest("kitchen-diner-") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
    }
    void TearDown() override {
        DinnerScreen::curPlateState = PlateState::None;
        DinnerScreen::IsGoldCook = false;
        BootedGameTest::TearDown();
    }
    static engine::RectTransform* RectAt(const char* path) {
        engine::GameObject* go = engine::World::Current().Find(path);
        return go ? dynamic_cast<engine::RectTransform*>(&go->transform()) : nullptr;
    }
};

TEST_P(KitchenDinerHostTest, TheSeatedFigureGreetsTheDishAndEatsItFromTheMouth) {
    const DinerCase& c = GetParam();
    BootToMenu();
    LocalDB::UpdateTutorialStep(20);
    PlayerInfo::Instance().currentCharacter(static_cast<int>(c.character));
    PlayerInfo::Instance().currentThemeIndex(c.theme);
    // A dish finished on the first plate: it is uncovered when the kitchen shows.
    LocalDB::StartCookFood(0);
    Kitchen::FinishCooking(Plate::Normal);
    PlayLines("after 0.5 tap DinnerBtn\non screen DinnerScreen none\nafter 0.3 none\n");

    CharEatingManager* stage = CharEatingManager::instance();
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(stage->shown());
    CharacterModel* model = stage->model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->currentModelName(),
              CharacterModel::ModelNameOf(static_cast<int>(c.character)));
    EXPECT_EQ(model->currentThemeIndex(), c.theme);
    ASSERT_NE(stage->Seat(c.character), nullptr);
    EXPECT_EQ(model->transform().parent(), &stage->Seat(c.character)->transform())
        << "the figure sits on its own character's seat";
    EXPECT_TRUE(model->gameObject().activeInHierarchy());

    // The cameras: the wall over the whole screen, the figure into the diner's area.
    ASSERT_NE(stage->dinerCamera(), nullptr);
    ASSERT_NE(stage->backdropCamera(), nullptr);
    EXPECT_TRUE(stage->dinerCamera()->isActiveAndEnabled());
    EXPECT_TRUE(stage->backdropCamera()->isActiveAndEnabled());
    EXPECT_GT(stage->backdropCamera()->depth, 0) << "over the menu's scene";
    EXPECT_GT(stage->dinerCamera()->depth, stage->backdropCamera()->depth);
    engine::RectTransform* area = RectAt(kDiner);
    ASSERT_NE(area, nullptr);
    const engine::Rect a = area->screenRect();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const engine::Rect v = stage->dinerCamera()->rect;
    EXPECT_NEAR(v.x * w, a.x, 1);
    EXPECT_NEAR(v.y * h, a.y, 1);
    EXPECT_NEAR(v.width * w, a.width, 1);
    EXPECT_NEAR(v.height * h, a.height, 1);

    // The greeting of the uncovered dish plays on the figure.
    ASSERT_EQ(Kitchen::Status(Plate::Normal).state, PlateState::Open);
    DinnerScreen* screen = DinnerScreen::instace();
    ASSERT_NE(screen, nullptr);
    engine::Animation* anim = model->GetAnimation();
    ASSERT_NE(anim, nullptr);
    CharEatingCtl& diner = stage->curEatCtrl();
    const std::string greeting = kitchen::DiningClips::Order(screen->orderFoodType);
    EXPECT_EQ(diner.clip(), greeting);
    EXPECT_TRUE(anim->IsPlaying(greeting)) << "the figure itself plays it";

    // The mouth target lies over the figure's mouth as the diner camera draws it, inside the
    // diner's area.
    engine::RectTransform* mouth = RectAt(kMouth);
    ASSERT_NE(mouth, nullptr);
    engine::UiSystem::UpdateLayout();  // as the window does every frame it draws
    const engine::Rect m = mouth->screenRect();
    EXPECT_NEAR(m.x + m.width / 2, diner.inter.x, 2);
    EXPECT_NEAR(m.y + m.height / 2, diner.inter.y, 2);
    EXPECT_TRUE(a.Contains(diner.inter)) << diner.inter.x << "," << diner.inter.y;

    PlayLines(std::string("drag UIRoot/Screens/DinnerScreen/Plate/Dish/Food ") + c.dropOn +
              "\nafter 0.1 none\n");
    if (c.eaten) {
        EXPECT_EQ(Kitchen::Status(Plate::Normal).state, PlateState::None);
        const std::string bite = kitchen::DiningClips::Eating(screen->eatTaste);
        EXPECT_EQ(diner.clip(), bite);
        EXPECT_TRUE(anim->IsPlaying(bite));
        EXPECT_EQ(diner.DineStep, 2);
    } else {
        EXPECT_EQ(Kitchen::Status(Plate::Normal).state, PlateState::Open);
        EXPECT_EQ(diner.DineStep, 0);
        EXPECT_EQ(diner.clip().rfind("Dine_Wait", 0), 0u) << diner.clip();
    }
    // After the bite the figure waits again.
    Frames(150);
    EXPECT_EQ(diner.clip().rfind("Dine_Wait", 0), 0u) << diner.clip();
    EXPECT_TRUE(anim->IsPlaying(diner.clip()));

    // Leaving the kitchen (past the level-up tip the dish's experience brought) turns the
    // stage and its cameras off.
    for (int i = 0; i < 5 && TipManager::instance() != nullptr &&
                    TipManager::instance()->IsShown(TipManager::TipMode::UnlockTip);
         ++i) {
        TipManager::CloseTip(TipManager::TipMode::UnlockTip);
        Frames(20);
    }
    PlayLines("tap CloseBtn\non screen FrontUI none\nafter 0.2 none\n");
    EXPECT_FALSE(stage->shown());
    EXPECT_FALSE(stage->dinerCamera()->enabled());
    EXPECT_FALSE(stage->backdropCamera()->enabled());
    EXPECT_FALSE(model->gameObject().activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Characters, KitchenDinerHostTest,
    ::testing::Values(DinerCase{"TabboEats", CharacterType::Tabbo, 0, kMouth, true},
                      DinerCase{"WuffelEats", CharacterType::Wuffel, 0, kMouth, true},
                      DinerCase{"KittriInAnOutfitEats", CharacterType::Kittri, 1, kMouth, true},
                      DinerCase{"DroppedOnTheTitle", CharacterType::Tabbo, 0,
                                "UIRoot/Screens/DinnerScreen/Title", false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
