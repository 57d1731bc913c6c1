// The recipe book's page turns over frames in the booted game (the home page folding away and
// back, a page folding forward or unfolding backward, the page buttons inert meanwhile), the level
// road's card-bag rewards named and pictured in both languages, and the tip layer's LevelInfo
// mode opening and closing the road.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "definitions/GlobalData.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "kitchen/KitchenLevelRoad.h"
#include "kitchen/KitchenPlates.h"
#include "kitchen/screen/KitchenBookScreens.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerLevelCurve.h"
#include "rewards/TipManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainButtomButtonCtrl.h"

namespace {

// Drives the recipe book and the level road inside a booted game by object path: helpers look an
// object up, read its scale, text or button state, and fire its click event, while frames are
// stepped by hand so that a state halfway through a turn can be examined. The tests first bring
// the kitchen up at a chosen player level, then work on the popup that opens over it. Both
// prefixes end in a slash, so a child's path is simply appended.
const std::string kBook = "UIRoot/Popups/RecipePopup/";
const std::string kRoad = "UIRoot/Popups/LevelRoadPopup/";

class RecipeBookTurnHostTest : public hosttest::BootedGameTest {
protected:
    RecipeBookTurnHostTest() : BootedGameTest("recipe-turn-") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
    }
    void TearDown() override {
        BootedGameTest::TearDown();
        // The card-bag test ends with the language switched to Chinese, so the language is flagged
        // as stale here for whatever runs next in the process.
        LocalDB::locallanguagedirty = true;
        PlayerInfo::ReleaseInstanceForTests();
    }
    // Through the menu's kitchen button, or the bottom bar's kitchen tab.
    void OpenKitchenAtLevel(int level, bool byTab = false) {
        BootToMenu();
        LocalDB::UpdateTutorialStep(20);
        while (PlayerLevelCurve::GetPlayerCurLevel() < level) LocalDB::UpdateCharacterExp(5);
        // Experience is added in steps of 5 until the level is reached. This catches a step that
        // jumped past the level, or a player who already stood above it.
        ASSERT_EQ(PlayerLevelCurve::GetPlayerCurLevel(), level);
        if (byTab) {
            Frames(30);
            ASSERT_NE(MainButtomButtonCtrl::instance(), nullptr);
            MainButtomButtonCtrl::instance()->OnClickButtonByIndex(3);
            // The tab changes the screen over several frames, so the kitchen has to be waited for
            // before anything in it is looked up.
            ASSERT_TRUE(FramesUntil(3, [] {
                return UIScreenController::Instance()->GetTopScreenName() == "DinnerScreen";
            }));
            Frames(60);
        } else {
            PlayLines("after 0.5 tap DinnerBtn\non screen DinnerScreen none\nafter 0.5 none\n");
        }
        // Reaching a level can leave unlock tips over the kitchen, and another may show once one
        // is closed, so the check is repeated after each. The bound of five keeps a tip that will
        // not close from hanging the test.
        for (int i = 0; i < 5 && TipManager::instance() != nullptr &&
                        TipManager::instance()->IsShown(TipManager::TipMode::UnlockTip);
             ++i) {
            TipManager::CloseTip(TipManager::TipMode::UnlockTip);
            Frames(20);
        }
    }
    static engine::GameObject* At(const std::string& path) {
        return engine::World::Current().Find(path);
    }
    // A missing object counts as not shown, just like one that is inactive itself or sits under an
    // inactive parent.
    static bool Shown(const std::string& path) {
        engine::GameObject* go = At(path);
        return go != nullptr && go->activeInHierarchy();
    }
    // Of an object of the book, shown or hidden.
    static float ScaleX(const std::string& path) {
        RecipePopup* book = Book();
        // Searches from the book's own transform, with the prefix cut off: kBook + "Home" looks
        // for "Home". The path must therefore begin with kBook. Without a book or such a child the
        // result is -1, which no check for a scale above 0.05 or equal to 1 accepts.
        engine::Transform* t =
            book != nullptr ? book->transform().Find(path.substr(kBook.size())) : nullptr;
        return t != nullptr ? t->localScale().x : -1;
    }
    // False also when the object or its button is missing, so expecting false means something only
    // where the same path was found usable before, as the forward turn does with RightBtn.
    static bool Usable(const std::string& path) {
        engine::GameObject* go = At(path);
        auto* b = go != nullptr ? go->GetComponent<engine::Button>() : nullptr;
        return b != nullptr && b->interactable;
    }
    static std::string TextOf(const std::string& path) {
        engine::GameObject* go = At(path);
        auto* t = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
        // A marker distinct from an empty string, so a missing label is not mistaken for a blank
        // one.
        return t != nullptr ? t->text : "<none>";
    }
    // Fires the event directly instead of tapping through the input script, and does not look at
    // interactable itself. The return type must stay void because of the fatal assertions.
    static void Click(const std::string& path) {
        engine::GameObject* go = At(path);
        ASSERT_NE(go, nullptr) << path;
        auto* b = go->GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        b->onClick.Invoke();
    }
    static RecipePopup* Book() {
        engine::GameObject* go = At("UIRoot/Popups/RecipePopup");
        return go != nullptr ? go->GetComponent<RecipePopup>() : nullptr;
    }
};

// A quarter second is 15 frames of 1/60 s. Each turn is sampled after 6 frames, when it must be
// under way, and again after 20 in all, when it must be over; a longer turn needs larger frame
// counts here.
TEST_F(RecipeBookTurnHostTest, PagesTurnOverAQuarterSecondWithTheirButtonsInert) {
    OpenKitchenAtLevel(8);
    PlayLines("tap RecipeBtn\non screen RecipePopup none\nafter 0.3 none\n");
    RecipePopup* book = Book();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(Shown(kBook + "Home"));
    ASSERT_FALSE(Shown(kBook + "Page"));
    // The forward turn below leads to this dish, index 1; cell 0 opens index 0.
    ASSERT_TRUE(kitchen::Kitchen::IsUnlocked(*kitchen::Kitchen::Dish(1), 8));

    // A cell: the page is filled under the home page, which folds away and then hides.
    Click(kBook + "Home/Mask/GridGroup/Cell0");
    // The turn must count as begun within the click itself, before any frame has run.
    EXPECT_TRUE(book->IsPageTurning());
    EXPECT_TRUE(Shown(kBook + "Home"));
    EXPECT_TRUE(Shown(kBook + "Page"));
    Frames(6);  // 0.1 s
    EXPECT_GT(ScaleX(kBook + "Home"), 0.05f);
    EXPECT_LT(ScaleX(kBook + "Home"), 0.95f);
    Frames(14);
    EXPECT_FALSE(book->IsPageTurning());
    EXPECT_FALSE(Shown(kBook + "Home"));
    EXPECT_TRUE(Shown(kBook + "RecipeHomeBtn"));
    EXPECT_EQ(ScaleX(kBook + "Home"), 1.0f);  // ready to unfold again
    EXPECT_EQ(book->curFoodIdx, 0);
    // Kept to tell at which moment of a turn the page changes its dish.
    const std::string firstName = book->foodNameTxt.Get()->text;

    // Forward: the shown page folds away still showing its dish, then shows the next one.
    ASSERT_TRUE(Usable(kBook + "Page/RightBtn"));
    Click(kBook + "Page/RightBtn");
    EXPECT_TRUE(book->IsPageTurning());
    EXPECT_FALSE(Usable(kBook + "Page/RightBtn"));
    EXPECT_FALSE(Usable(kBook + "Page/LeftBtn"));
    Click(kBook + "Page/RightBtn");  // inert: no second turn
    Frames(6);
    const float midForward = ScaleX(kBook + "Page");
    EXPECT_GT(midForward, 0.05f);
    EXPECT_LT(midForward, 0.95f);
    EXPECT_EQ(book->foodNameTxt.Get()->text, firstName);
    // One scale between 0.05 and 0.95 would fit folding and unfolding alike; a second sample three
    // frames later gives the direction.
    Frames(3);
    EXPECT_LT(ScaleX(kBook + "Page"), midForward);  // folding, not unfolding
    Frames(11);
    EXPECT_FALSE(book->IsPageTurning());
    // One step from 0 to 1, although the button was clicked twice: the second click neither turned
    // a page nor was queued.
    EXPECT_EQ(book->curFoodIdx, 1);
    EXPECT_NE(book->foodNameTxt.Get()->text, firstName);
    EXPECT_EQ(ScaleX(kBook + "Page"), 1.0f);
    EXPECT_TRUE(Usable(kBook + "Page/LeftBtn"));

    // Backward: the earlier dish shows at once and its page unfolds.
    Click(kBook + "Page/LeftBtn");
    EXPECT_TRUE(book->IsPageTurning());
    EXPECT_EQ(book->curFoodIdx, 0);
    EXPECT_EQ(book->foodNameTxt.Get()->text, firstName);
    Frames(6);
    const float midBackward = ScaleX(kBook + "Page");
    EXPECT_GT(midBackward, 0.05f);
    EXPECT_LT(midBackward, 0.95f);
    Frames(3);
    EXPECT_GT(ScaleX(kBook + "Page"), midBackward);  // unfolding
    Frames(11);
    EXPECT_FALSE(book->IsPageTurning());
    EXPECT_EQ(ScaleX(kBook + "Page"), 1.0f);

    // Back home: the home page unfolds over the page, which hides once it has.
    Click(kBook + "RecipeHomeBtn");
    EXPECT_TRUE(book->IsPageTurning());
    EXPECT_TRUE(Shown(kBook + "Home"));
    EXPECT_TRUE(Shown(kBook + "Page"));
    Frames(6);
    // The hidden home page was left at full scale, so a value below 0.95 shows that it started
    // again from the folded state.
    EXPECT_LT(ScaleX(kBook + "Home"), 0.95f);
    Frames(14);
    EXPECT_FALSE(book->IsPageTurning());
    EXPECT_TRUE(Shown(kBook + "Home"));
    EXPECT_FALSE(Shown(kBook + "Page"));
}

TEST_F(RecipeBookTurnHostTest, CookingWaitsForTheTurnToEnd) {
    OpenKitchenAtLevel(8);
    // Coins and, further down, ingredients are provided in advance, so that only the running turn
    // can be what stops the first cooking click.
    PlayerInfo::Instance().amountOfCoins(100000);
    PlayLines("tap RecipeBtn\non screen RecipePopup none\nafter 0.3 none\n");
    RecipePopup* book = Book();
    ASSERT_NE(book, nullptr);
    Click(kBook + "Home/Mask/GridGroup/Cell0");
    Frames(20);
    const Food* dish = kitchen::Kitchen::Dish(1);
    ASSERT_NE(dish, nullptr);
    // Stocks what dish 1 needs, the dish that the coming forward turn leads to, not the one on the
    // page now.
    for (const FoodIngredient& n : kitchen::Kitchen::Needs(*dish))
        LocalDB::UpdateIngredientCount(n.ingredientType, n.needCount);
    Click(kBook + "Page/RightBtn");
    ASSERT_TRUE(book->IsPageTurning());
    Click(kBook + "Page/RecipeCookBtn");  // mid-turn: nothing is cooked
    // A negative index means that no dish is being cooked.
    EXPECT_LT(LocalDB::GetCurCookFoodIdx(), 0);
    Frames(20);
    // The same click with the same stock, now after the 15-frame turn has ended, starts dish 1.
    Click(kBook + "Page/RecipeCookBtn");
    Frames(5);
    EXPECT_EQ(LocalDB::GetCurCookFoodIdx(), 1);
}

// The goods a card bag reward names: its bag's title in each language, never its raw name.
TEST_F(RecipeBookTurnHostTest, ACardBagRewardIsNamedInEachLanguageAndPictured) {
    OpenKitchenAtLevel(2);
    const struct {
        const char* language;
        GoodsId bag;
        const char* name;
    } cases[] = {
        {"English", GoodsId::CardBag2, "Silver Card Bag"},
        {"Chinese(Simplified)", GoodsId::CardBag2, "白银卡包"},
        {"English", GoodsId::CardBag1, "Bronze Card Bag"},
        {"Chinese(Simplified)", GoodsId::CardBag3, "黄金卡包"},
    };
    for (const auto& c : cases) {
        LocalDB::UpdateLocalLanguage(c.language);
        EXPECT_EQ(kitchen::GoodsName({GoodsType::CardBag, c.bag, 1}), c.name) << c.language;
    }
    // The road's row of a level rewarding a card bag: its name and its picture.
    GlobalData* d = GlobalData::Instance();
    ASSERT_NE(d, nullptr);
    // Stays negative until the first level with this bag is found; the test below for a negative
    // value keeps later levels from replacing it.
    int bagLevel = -1;
    for (const LevelRewardData& r : d->levelRewardDataList)
        for (const LevelReward& g : r.rewardList)
            if (bagLevel < 0 && g.rewardType == GoodsType::CardBag && g.rewardId == GoodsId::CardBag2)
                bagLevel = r.levelIdx;
    ASSERT_GT(bagLevel, 0);
    // The road scrolls by position in this list, not by level number, so the level is turned into
    // its index.
    const std::vector<int> levels = kitchen::LevelRoad::Levels();
    int at = -1;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] == bagLevel) at = static_cast<int>(i);
    ASSERT_GE(at, 0);
    for (const char* language : {"English", "Chinese(Simplified)"}) {
        SCOPED_TRACE(language);
        LocalDB::UpdateLocalLanguage(language);
        kitchen::OpenLevelRoad(false);
        Frames(3);
        engine::GameObject* go = At("UIRoot/Popups/LevelRoadPopup");
        auto* road = go != nullptr ? go->GetComponent<LevelRoadPopup>() : nullptr;
        ASSERT_NE(road, nullptr);
        // Makes the wanted level the first visible row, which is why the paths below use Row0.
        // Refresh then fills the rows from the new position.
        road->firstRow = at;
        road->Refresh();
        const std::string reward = TextOf(kRoad + "Rows/Row0/Reward");
        // Looks for the raw identifier, written without a blank; the English title "Silver Card
        // Bag" does not match it.
        EXPECT_EQ(reward.find("CardBag"), std::string::npos) << reward;
        EXPECT_NE(reward.find(kitchen::GoodsName({GoodsType::CardBag, GoodsId::CardBag2, 1}) + " x1"),
                  std::string::npos)
            << reward;
        const LevelRewardData* rec = nullptr;
        for (const LevelRewardData& r : d->levelRewardDataList)
            if (r.levelIdx == bagLevel) rec = &r;
        ASSERT_NE(rec, nullptr);
        // Icons follow the order of the reward list, and only the first three rewards are checked.
        for (size_t k = 0; k < rec->rewardList.size() && k < 3; ++k) {
            const LevelReward& g = rec->rewardList[k];
            const std::string icon = kRoad + "Rows/Row0/RewardIcons/Icon" + std::to_string(k);
            EXPECT_TRUE(Shown(icon)) << icon;
            auto* img = At(icon) != nullptr ? At(icon)->GetComponent<engine::Image>() : nullptr;
            ASSERT_NE(img, nullptr);
            if (g.rewardType == GoodsType::CardBag) {
                EXPECT_EQ(img->sprite, d->GetCardBagTexture(CardBagType::CardBag2));
            }
        }
        // The road must be closed before the next pass opens it in the other language.
        road->OnClose();
        Frames(3);
        EXPECT_FALSE(Shown("UIRoot/Popups/LevelRoadPopup"));
    }
}

TEST_F(RecipeBookTurnHostTest, TheTipLayersLevelInfoModeOpensAndClosesTheRoad) {
    OpenKitchenAtLevel(3, true);
    ASSERT_NE(TipManager::instance(), nullptr);
    // From the kitchen's button: the road, reported shown by the tip layer.
    PlayLines("tap LevelRoadBtn\non screen LevelRoadPopup none\nafter 0.3 none\n");
    EXPECT_TRUE(TipManager::instance()->IsShown(TipManager::TipMode::LevelInfo));
    // Closing through the tip layer must take the popup down as well, even though the kitchen's
    // button opened it.
    TipManager::CloseTip(TipManager::TipMode::LevelInfo);
    Frames(3);
    EXPECT_FALSE(Shown("UIRoot/Popups/LevelRoadPopup"));
    EXPECT_FALSE(TipManager::instance()->IsShown(TipManager::TipMode::LevelInfo));
    // Opened by a level-up over the kitchen: its close button goes on to the main menu.
    TipManager::ShowTip(TipManager::TipMode::LevelInfo, true, 2, 3);
    Frames(3);
    ASSERT_TRUE(Shown("UIRoot/Popups/LevelRoadPopup"));
    auto* road = At("UIRoot/Popups/LevelRoadPopup")->GetComponent<LevelRoadPopup>();
    ASSERT_NE(road, nullptr);
    // The true passed to ShowTip arrives in this flag; the close button's way on to the main menu
    // is checked with it set.
    EXPECT_TRUE(road->isUnlockNewScrern);
    // The kitchen is still the top screen under the popup, so the change to FrontUI below comes
    // from the close button.
    ASSERT_EQ(UIScreenController::Instance()->GetTopScreenName(), "DinnerScreen");
    Click(kRoad + "RoadCloseBtn");
    ASSERT_TRUE(FramesUntil(3, [] {
        return UIScreenController::Instance()->GetTopScreenName() == "FrontUI";
    }));
    EXPECT_FALSE(Shown("UIRoot/Popups/LevelRoadPopup"));
    // Opened without a level-up, closing it leaves the kitchen up.
    Frames(60);
    MainButtomButtonCtrl::instance()->OnClickButtonByIndex(3);
    ASSERT_TRUE(FramesUntil(3, [] {
        return UIScreenController::Instance()->GetTopScreenName() == "DinnerScreen";
    }));
    Frames(60);
    TipManager::ShowTip(TipManager::TipMode::LevelInfo, false, 3, 3);
    Frames(3);
    ASSERT_TRUE(Shown("UIRoot/Popups/LevelRoadPopup"));
    Click(kRoad + "RoadCloseBtn");
    // Half a second instead of the usual 3 frames, giving an unwanted screen change time to show
    // before the kitchen is checked.
    Frames(30);
    EXPECT_FALSE(Shown("UIRoot/Popups/LevelRoadPopup"));
    EXPECT_EQ(UIScreenController::Instance()->GetTopScreenName(), "DinnerScreen");
}

}  // namespace
