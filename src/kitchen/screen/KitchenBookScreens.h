// The kitchen's book popups: the recipe book ("RecipePopup": one page per dish, cooking it on
// the plate, and the panel that buys what the recipe lacks, then cooks), the ingredient bag
// ("BagPopup": owned ingredients and symbols in a 24-cell grid, a cell's title and description
// on tap) and the player-level road ("LevelRoadPopup": what each level unlocks and its reward,
// claimed once). What they show is computed in kitchen::KitchenBook / kitchen::LevelRoad.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Routine.h"

#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "definitions/Goods.h"
#include "kitchen/KitchenBook.h"
#include "ui/framework/UIBaseScreen.h"

class RecipePopup : public UIBaseScreen {
public:
    void Awake() override;
    void Show() override;
    void Hide() override;

    void OnLeft();
    void OnRight();
    void OnCook(bool IsAuto);
    // Puts the page's dish on a dinner order (kitchen::DinnerOrders::PutOnOrder; not during the
    // kitchen's tutorial), then closes the book.
    void OnClickResetDinnerMission();
    void OnClose();
    void UpdateNums();
    // Turns to a dish (forward or backward as it lies from the shown one); UpdateFoodData shows a
    // dish's page at once.
    void UpdatePage(int foodIdx);
    void UpdateFoodData(int foodIdx);
    // The buy-missing panel: shows what is missing and its price in each currency.
    void ShowBuyPanel();
    void HideBuyPanel();
    void OnBuy();

    static void Reflect(engine::FieldList<RecipePopup>& f);

    // The home page ("Home"): a grid of every dish ("Home/Mask/GridGroup/Cell<i>"). The book
    // opens on it (and comes back to it once a level-up unlocked a new dish); a cell of an
    // unlocked dish turns to that dish's page, whose "RecipeHomeBtn" turns back. Where the book was
    // (home or a page) holds between openings.
    void RecipePopInit();
    void GoHomePage();
    void OnHomeCell(int idx);
    void DrawHomeCell(int idx);
    bool IsInHomePage = true;

    // Page turns: a page folds away (forward) or unfolds (backward) over TURN_PAGE_TIME; the
    // page's left and right buttons are inert until the turn has ended. A new turn ends the one
    // still running first. The home page turns forward away when a cell opens its dish and
    // unfolds again when the book goes back to it.
    static constexpr float TURN_PAGE_TIME = 0.25f;
    bool IsPageTurning() const { return turnEnd_ != nullptr; }
    void TurnPage(const std::string& page, bool turnNext, std::function<void()> completeAction);

    int curFoodIdx = 0;
    bool closing = false;
    engine::Ref<engine::Text> foodNameTxt, infoTxt, descriptionTxt, needsTxt, pageTxt, coinTxt,
        gemTxt, buyListTxt, buyPriceTxt;
    engine::Ref<engine::GameObject> leftBtn, rightBtn, lockObj, buyBtn, buyPanel;
    engine::Ref<engine::Image> cookBtnImage;

private:
    void EndTurn();
    void SetPageButtonsUsable(bool usable);
    std::function<void()> turnEnd_;  // what the running turn does when it ends
    engine::RoutineHandle turn_;
    bool bound_ = false;
};

class BagDinnerPopup : public UIBaseScreen {
public:
    void Awake() override;
    void Show() override;
    void Hide() override;

    void InitShowBag();
    void OnToggleTap_ingredientBag(bool ingredient);
    void OnCell(int cell);
    void OnClose();

    static void Reflect(engine::FieldList<BagDinnerPopup>& f);

    bool IsIngredient = true;
    bool closing = false;
    kitchen::BagGrid ingredientBag, symbolBag;
    engine::Ref<engine::GameObject> BagitemInfo, emptyTxtObj;
    engine::Ref<engine::Text> infoTitle, infoText, tabIngredientLabel, tabSymbolLabel;

private:
    const kitchen::BagGrid& Active() const { return IsIngredient ? ingredientBag : symbolBag; }
    int shownInfo_ = -1;
    bool bound_ = false;
};

class LevelRoadPopup : public UIBaseScreen {
public:
    static constexpr int kRows = 6;

    void Awake() override;
    void Show() override;

    // Pages of kRows levels; the page of the player's next level is shown first.
    void OnUp();
    void OnDown();
    void OnClaimReward(int row);
    void OnClose();
    void Refresh();

    static void Reflect(engine::FieldList<LevelRoadPopup>& f);

    // InitAllLevelInfoItem places the experience bar (kitchen::LevelRoad::Place over the whole
    // road, the rows' heights taken from the row template); MoveToCharLevelPostion shows the
    // road's one-time tutorial mask, whose hand points at the level-2 row's claim button once
    // the list has settled (1 s).
    void InitAllLevelInfoItem();
    void MoveToCharLevelPostion(float posValue);
    void HideTutrialMask();
    bool TutorialMaskShown() const;

    int firstRow = 0;
    // Opened by a level-up: closing it over the kitchen then goes to the main menu.
    bool isUnlockNewScrern = false;
    static inline bool openedByLevelUp = false;  // for the next show
    static inline engine::Ref<LevelRoadPopup> instance;
    engine::Ref<engine::Text> levelTxt;
    engine::Ref<engine::Image> levelExpSlider;
    engine::Ref<engine::GameObject> tutrialMask;

private:
    engine::GameObject* TutorialTarget();
    bool bound_ = false;
    int handShow_ = 0;  // counts shows: a hand delayed from an earlier show is dropped
};

namespace kitchen {
// Opens one of them from the kitchen; the recipe book from its button cooks on the first plate.
void OpenBookPopup(std::string_view name, bool recipeFromRecipeButton);
// Opens the level road the tip layer's way (mode LevelInfo: level up, last and current level).
void OpenLevelRoad(bool levelUp);
// A good's name as the kitchen's popups write it (coins, gems, an ingredient's title).
std::string GoodsName(const GoodsData& g);
std::string IngredientTitle(IngredientType t);
// A good's picture ("CoinIcon", "GemIcon", else the good's own sprite); empty when it has none.
std::string GoodsSprite(const GoodsData& g);
// Registers the recipe book, the bag, the level road and the level-reward popup.
void RegisterKitchenBookComponents();
}  // namespace kitchen
