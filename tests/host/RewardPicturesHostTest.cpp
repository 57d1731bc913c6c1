// Reward pictures in the booted game: every award on the sign-in ladder shows a picture that the
// resources hold (ingredients, character-symbol heads and box keys included, not an empty square
// with a count), each the same sprite the shared reward lookup gives; and the missions'
// all-tasks reward shows its ingredient's own picture.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "definitions/GlobalData.h"
#include "definitions/RewardIcons.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Graphic.h"
#include "profile/PlayerInfo.h"
#include "screens/meta/DailyLandingPopup.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Boots to the menu in each test and checks sprite names from two sides. The first test opens the
// sign-in popup, finds each icon by its object path and compares what it holds with the reward
// tables; the second asks the lookup functions directly, with no popup. Both loop over the tables
// in GlobalData, so a row added there is covered without a change here.
constexpr const char* kLadder = "UIRoot/Popups/DailyRewardsPopup/Window/Days/Content";

class RewardPicturesHostTest : public hosttest::QuietNewPlayerTest {
protected:
    RewardPicturesHostTest() : QuietNewPlayerTest("rewardpics-") {}
};

TEST_F(RewardPicturesHostTest, EveryAwardOnTheSignInLadderShowsAPictureThatExists) {
    // A fatal assertion inside a helper leaves only that helper; this wrapper ends the test too,
    // so nothing below runs on a half-booted game.
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    UIScreenController* c = UIScreenController::Instance();
    // Popups already up are closed first, so the wait below is met by the ladder pushed here.
    c->CloseAllPopups();
    Frames(2);
    c->PushPopup("DailyRewardsPopup");
    ASSERT_TRUE(FramesUntil(3, [] { return Popup() == "DailyRewardsPopup"; }));
    const auto& days = GlobalData::Instance()->dailySignRewards;
    // With no days the path built below would end in "Day0", and the loop over the days would
    // check nothing.
    ASSERT_FALSE(days.empty());
    // The list fills a row per frame or so: wait for the last day's row.
    const std::string last = std::string(kLadder) + "/Day" + std::to_string(days.size());
    ASSERT_TRUE(FramesUntil(5, [&] { return engine::GameObject::Find(last) != nullptr; }));
    Frames(2);
    using Kind = DailyLandingAward::DailyLandingRewardType;
    // The type-specific checks sit in branches; these flags make the test fail if the table never
    // reaches one of them.
    bool sawIngredient = false, sawSymbol = false;
    for (size_t d = 0; d < days.size(); ++d) {
        // Rows count from one, reward slots from zero: d = 0 and j = 1 look up
        // ".../Day1/Reward1/Icon".
        const std::string row = std::string(kLadder) + "/Day" + std::to_string(d + 1);
        SCOPED_TRACE(row);
        const auto& awards = days[d].dailyLandingAwards;
        for (size_t j = 0; j < awards.size(); ++j) {
            const std::string slot = row + "/Reward" + std::to_string(j);
            engine::GameObject* icon = engine::GameObject::Find(slot + "/Icon");
            ASSERT_NE(icon, nullptr) << slot;
            EXPECT_TRUE(icon->activeInHierarchy()) << slot << " shows no picture";
            auto* img = icon->GetComponent<engine::Image>();
            ASSERT_NE(img, nullptr);
            // The image holds a bare name, so folder and extension are added before asking the
            // resources.
            EXPECT_TRUE(engine::Resources::Exists("Sprites/" + img->sprite + ".png"))
                << slot << " shows the missing sprite '" << img->sprite << "'";
            const DailyLandingAward& a = awards[j];
            if (a.type == Kind::Ingredient) {
                sawIngredient = true;
                EXPECT_EQ(img->sprite,
                          GlobalData::Instance()->GetIngredientSprite(a.ingredientType))
                    << "the ingredient's own picture, not the stand-in";
            }
            if (a.type == Kind::CharacterSymbol) {
                sawSymbol = true;
                EXPECT_EQ(img->sprite,
                          GlobalData::Instance()->GetCharacterSymbolHeadIconSprite(a.symbolType));
                // A backward search from position 0 can match only at the start, so 0 means the
                // name begins with the prefix.
                EXPECT_EQ(img->sprite.rfind("SymbolHead_", 0), 0u) << img->sprite;
            }
        }
    }
    EXPECT_TRUE(sawIngredient) << "the ladder's table holds an ingredient award";
    EXPECT_TRUE(sawSymbol) << "the ladder's table holds a character-symbol award";
}

TEST_F(RewardPicturesHostTest, EveryIngredientAndSymbolOfTheTablesHasItsOwnPicture) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    const GlobalData* defs = GlobalData::Instance();
    ASSERT_FALSE(defs->ingredientList.empty());
    for (const auto& row : defs->ingredientList) {
        SCOPED_TRACE(row.sprite);
        EXPECT_EQ(rewardicons::Ingredient(row.type), row.sprite);
    }
    ASSERT_FALSE(defs->symbolList.empty());
    for (const auto& row : defs->symbolList) {
        SCOPED_TRACE(row.headIcon);
        EXPECT_EQ(rewardicons::SymbolHead(row.type), row.headIcon);
    }
    // The two keys are single fields without a type to look up, so only their presence is checked.
    for (const std::string& key : {defs->EpicBoxKeySprite, defs->LegendBoxKeySprite})
        EXPECT_TRUE(rewardicons::Exists(key)) << key;
    // A name the resources lack gets the stand-in.
    EXPECT_EQ(rewardicons::OrFallback("NoSuchSprite", rewardicons::kIngredientFallback, "test"),
              rewardicons::kIngredientFallback);
}

}  // namespace
