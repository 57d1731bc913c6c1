/*
 * Drives three kitchen popups: a recipe book that cooks dishes or puts them on order, a bag with
 * an ingredient tab and a symbol tab, and a level road whose rewards can be claimed. Each popup
 * binds its buttons once in Awake and redraws itself from the player's data in Show; the button
 * handlers then call into the kitchen code and redraw what changed. The book shares its chosen
 * dish through XGlobal::curSelectFoodIdx, and its page turns must be ended through EndTurn before
 * its state changes. The level road is opened and closed through hooks given to RewardServices, so
 * RegisterKitchenBookComponents has to run before the popups are used.
 */
#include "kitchen/screen/KitchenBookScreens.h"
#include "kitchen/KitchenOrders.h"
#include "ui/framework/ScreenServices.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <optional>

#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "core/DelayInvoke.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Tween.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/ComponentRegistry.h"
#include "engine/Enum.h"
#include "engine/Resources.h"
#include "kitchen/KitchenLevelRoad.h"
#include "kitchen/KitchenPlates.h"
#include "kitchen/screen/DinnerScreen.h"
#include "kitchen/screen/LevelRewardPopup.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/RewardServices.h"
#include "rewards/TipManager.h"
#include "ui/character/CharacterScreen.h"
#include "ui/menu/MainButtomButtonCtrl.h"
#include "ui/framework/UIScreenController.h"

namespace {

using kitchen::Kitchen;
using kitchen::Plate;

// Falls back to the key itself when there is no language manager, so a label then shows its key
// instead of staying blank.
std::string Localised(std::string_view key) {
    LanguageManager* lm = LanguageManager::Instance();
    return lm ? lm->GetLanguageStringByCountry("", key) : std::string(key);
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (engine::Text* l = t.Get()) l->text = value;
}

// The path is relative to the popup's own transform, with slashes between levels, as in
// "Page/OrderBtn". Callers have to expect null: a popup whose layout lacks the path is tolerated,
// and ChildText and ChildShown then do nothing.
engine::GameObject* Child(const engine::Component& c, const std::string& path) {
    engine::Transform* t = c.gameObject().transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

void ChildText(const engine::Component& c, const std::string& path, const std::string& value) {
    if (engine::GameObject* g = Child(c, path))
        if (auto* t = g->GetComponent<engine::Text>()) t->text = value;
}

void ChildShown(const engine::Component& c, const std::string& path, bool shown) {
    if (engine::GameObject* g = Child(c, path)) g->SetActive(shown);
}

// Zero without GlobalData, which callers use as their sign to leave the page as it is.
int DishCount() {
    GlobalData* d = GlobalData::Instance();
    return d ? static_cast<int>(d->foodList.size()) : 0;
}

std::string DishName(const Food& d) {
    return d.LanguageKey_Name.empty() ? d.name : Localised(d.LanguageKey_Name);
}

// Tries the names in order: the enum's name if the kind has no Ingredient entry, then the
// localised title, then the plain Title, and last the entry's own name.
std::string IngredientName(IngredientType t) {
    const Ingredient* ing = Kitchen::IngredientOf(t);
    if (ing == nullptr) return std::string(engine::EnumName(t));
    if (!ing->LanguageKey_Title.empty()) return Localised(ing->LanguageKey_Title);
    return ing->Title.empty() ? ing->name : ing->Title;
}

// Negative times count as zero, and minutes are not carried into hours: 125 gives "02:05", 3725
// gives "62:05" and -5 gives "00:00".
std::string Clock(int seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", std::max(0, seconds) / 60,
                  std::max(0, seconds) % 60);
    return buf;
}

// Stand for pictures in both the recipe grid and the bag. Users take the index modulo the array's
// size, so with six colours tile 7 gets the same colour as tile 1.
constexpr std::array<engine::Color, 6> kTileColours{{{0.85f, 0.62f, 0.25f, 1},
                                                     {0.75f, 0.3f, 0.28f, 1},
                                                     {0.35f, 0.65f, 0.3f, 1},
                                                     {0.4f, 0.55f, 0.8f, 1},
                                                     {0.25f, 0.6f, 0.65f, 1},
                                                     {0.7f, 0.5f, 0.75f, 1}}};

// The first symbol of the type in the list wins. With no data or no match the enum's own name is
// shown.
std::string SymbolTitle(const GlobalData* d, SymbolType type) {
    if (d != nullptr)
        for (const Symbol& s : d->symbolList)
            if (s.type == type) {
                if (!s.LanguageKey_Title.empty()) return Localised(s.LanguageKey_Title);
                return s.Title.empty() ? s.name : s.Title;
            }
    return std::string(engine::EnumName(type));
}

void ClosePopup() {
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
}

// The price in each currency: "12 coins + 3 gems".
std::string PriceText(const std::vector<PriceInfo>& price) {
    // The separator goes in only once something has been written, so a single price has no plus
    // sign. An empty list reads as free rather than as an empty text.
    std::string s;
    for (const PriceInfo& p : price) {
        if (!s.empty()) s += " + ";
        s += std::to_string(p.priceNum);
        s += ' ';
        s += Localised(p.priceType == PriceType::gems ? "recipe_gems" : "recipe_coins");
    }
    return s.empty() ? Localised("kitchen_free") : s;
}

// Joins the goods with two spaces, each as its name, " x" and its number. Unlike PriceText, an
// empty list gives an empty text, which clears the label of a row without a reward.
std::string GoodsText(const std::vector<GoodsData>& goods) {
    std::string s;
    for (const GoodsData& g : goods) {
        if (!s.empty()) s += "  ";
        s += kitchen::GoodsName(g);
        s += " x";
        s += std::to_string(g.goodsNum);
    }
    return s;
}

}  // namespace

// ================================================================ the recipe book

void RecipePopup::Reflect(engine::FieldList<RecipePopup>& f) {
    ReflectBaseScreen(f);
    using R = RecipePopup;
    f("foodNameTxt", &R::foodNameTxt)("infoTxt", &R::infoTxt)("descriptionTxt", &R::descriptionTxt)(
        "needsTxt", &R::needsTxt)("pageTxt", &R::pageTxt)("coinTxt", &R::coinTxt)(
        "gemTxt", &R::gemTxt)("buyListTxt", &R::buyListTxt)("buyPriceTxt", &R::buyPriceTxt)(
        "leftBtn", &R::leftBtn)("rightBtn", &R::rightBtn)("lockObj", &R::lockObj)(
        "buyBtn", &R::buyBtn)("buyPanel", &R::buyPanel)("cookBtnImage", &R::cookBtnImage);
}

void RecipePopup::Awake() {
    // A repeated Awake must not bind the buttons a second time.
    if (bound_) return;
    bound_ = true;
    BindButton("Page/LeftBtn", "OnLeft", [this] { OnLeft(); });
    BindButton("Page/RightBtn", "OnRight", [this] { OnRight(); });
    BindButton("Page/RecipeCookBtn", "OnCook", [this] { OnCook(false); });
    BindButton("Page/BuyMissingBtn", "ShowBuyPanel", [this] { ShowBuyPanel(); });
    BindButton("BuyPanel/BuyMissingPayBtn", "OnBuy", [this] { OnBuy(); });
    BindButton("BuyPanel/CloseBtn", "HideBuyPanel", [this] { HideBuyPanel(); });
    BindButton("RecipeCloseBtn", "OnClose", [this] { OnClose(); });
    BindButton("Page/OrderBtn", "OnClickResetDinnerMission", [this] { OnClickResetDinnerMission(); });
    BindButton("RecipeHomeBtn", "GoHomePage", [this] { GoHomePage(); });
    // Cells are bound for the dishes known when Awake first runs, so the food list has to be
    // loaded by then. The index is captured by value because each cell's handler runs long after
    // the loop has ended.
    for (int i = 0; i < DishCount(); ++i)
        BindButton("Home/Mask/GridGroup/Cell" + std::to_string(i), "OnClick",
                   [this, i] { OnHomeCell(i); });
}

// Brings the whole book in line with IsInHomePage: which of the two pages shows, whether the home
// button shows, and every cell of the grid. Callers set the flag first and then call this; it
// starts no page turn itself.
void RecipePopup::RecipePopInit() {
    ChildShown(*this, "Home", IsInHomePage);
    ChildShown(*this, "Page", !IsInHomePage);
    ChildShown(*this, "RecipeHomeBtn", !IsInHomePage);
    engine::Transform* grid = transform().Find("Home/Mask/GridGroup");
    if (grid == nullptr) return;
    const int n = DishCount();
    // Goes over the cells the layout has, not over the dishes, so that cells beyond the last dish
    // are hidden. With 12 cells and 9 dishes, cells 9 to 11 are switched off.
    for (int i = 0; i < static_cast<int>(grid->children().size()); ++i) {
        if (i < n) {
            DrawHomeCell(i);
        } else {
            ChildShown(*this, "Home/Mask/GridGroup/Cell" + std::to_string(i), false);
        }
    }
    // Scrolled to the row of the first locked dish; the grid scrolls by hand only once the
    // kitchen's tutorial has passed the book.
    GlobalData* d = GlobalData::Instance();
    auto* content = dynamic_cast<engine::RectTransform*>(grid);
    if (d == nullptr || content == nullptr) return;
    float step = 0;
    if (auto* layout = grid->gameObject().GetComponent<engine::GridLayoutGroup>())
        step = layout->cellSize.y + layout->spacing.y;
    const int k = kitchen::FirstLockedPlace(d->foodList, XGlobal::GetPlayerCurLevel());
    // A row's step is the cell height plus the gap. With cells 200 high, a gap of 20 and two rows
    // to scroll, the content sits at 440. Without a grid layout the step stays 0 and the grid
    // starts at its top.
    content->anchoredPosition.y = kitchen::HomeGridScrollRows(k) * step;
    if (engine::Transform* mask = transform().Find("Home/Mask"))
        if (auto* scroll = mask->gameObject().GetComponent<engine::ScrollRect>())
            scroll->vertical = LocalDB::GetTutorialStep() > 10;
}

// Draws one grid cell from its dish. The cell is switched on again first, since RecipePopInit may
// have hidden it while there were fewer dishes. A missing dish is logged and leaves the cell
// untouched.
void RecipePopup::DrawHomeCell(int idx) {
    const std::string cell = "Home/Mask/GridGroup/Cell" + std::to_string(idx);
    const Food* dish = Kitchen::Dish(idx);
    if (dish == nullptr) {
        GlobalInit::Log("Null Food Data");
        return;
    }
    ChildShown(*this, cell, true);
    const bool unlocked = Kitchen::IsUnlocked(*dish, XGlobal::GetPlayerCurLevel());
    ChildText(*this, cell + "/Icon/Name", DishName(*dish));
    if (engine::GameObject* icon = Child(*this, cell + "/Icon"))
        if (auto* img = icon->GetComponent<engine::Image>())
            img->color = kTileColours[static_cast<size_t>(idx) % kTileColours.size()];
    ChildShown(*this, cell + "/Lock", !unlocked);
    if (!unlocked) {
        std::string tip = Localised("CodeText_FoodUnlockTip");
        // The localised tip carries "{0}" where the level goes, and its three characters are
        // replaced by the number: a tip "Level {0}" with unlockNum 7 becomes "Level 7". A text
        // without the marker is shown unchanged.
        if (const size_t at = tip.find("{0}"); at != std::string::npos)
            tip.replace(at, 3, std::to_string(dish->unlockNum));
        ChildText(*this, cell + "/Lock/Text", tip);
    }
    if (engine::GameObject* g = Child(*this, cell))
        if (auto* b = g->GetComponent<engine::Button>()) b->interactable = unlocked;
    // The red point: the dish is one of the two dinner orders.
    bool ordered = true;
    // Both order slots must have been stored before a point is shown. If slot 0 holds this dish
    // but slot 1 has no key, the loop stops with isOrder true and ordered false, and the point
    // stays hidden.
    bool isOrder = false;
    for (int slot = 0; slot < 2; ++slot) {
        if (!Self::PlayerPrefsSelfSelf::HasKey(kitchen::DinnerOrders::SlotKey(slot))) {
            ordered = false;
            break;
        }
        isOrder = isOrder || kitchen::DinnerOrders::GetCurItemFood(slot) == idx;
    }
    ChildShown(*this, cell + "/RedPoint", ordered && isOrder);
}

void RecipePopup::GoHomePage() {
    if (IsInHomePage) return;
    // Ended before the flag changes, because the running turn's completion reads IsInHomePage: a
    // fold begun by OnHomeCell has to finish with the dish page as the current one.
    EndTurn();
    IsInHomePage = true;
    // Hides the dish page because the flag is now true, so the page is shown again right after
    // this call to lie under the unfolding home page.
    RecipePopInit();
    // The home page unfolds over the page, which stays under it until the turn has ended.
    ChildShown(*this, "Page", true);
    TurnPage("Home", false, [this] { ChildShown(*this, "Page", !IsInHomePage); });
}

// Blocks taps on the arrows during a turn without hiding them; whether they are visible is decided
// by UpdateFoodData.
void RecipePopup::SetPageButtonsUsable(bool usable) {
    for (const engine::Ref<engine::GameObject>* b : {&leftBtn, &rightBtn})
        if (engine::GameObject* g = b->Get())
            if (auto* button = g->GetComponent<engine::Button>()) button->interactable = usable;
}

// Animates one page and runs completeAction when the turn ends, whether by the timer or because
// EndTurn cuts it short. If the page is missing or the popup is not active there is nothing to
// animate, and the action runs at once, so callers can leave their final state to it.
void RecipePopup::TurnPage(const std::string& page, bool turnNext,
                           std::function<void()> completeAction) {
    // One turn at a time: the earlier turn's completion has to run before its stored action is
    // replaced below, or it would be lost.
    EndTurn();
    engine::GameObject* g = Child(*this, page);
    if (g == nullptr || !gameObject().activeInHierarchy()) {
        if (completeAction) completeAction();
        return;
    }
    auto* tween = g->GetComponent<engine::TweenScale>();
    if (tween == nullptr) tween = g->AddComponent<engine::TweenScale>();
    // Folded is a page squeezed to a line down its middle: forward folds the page away,
    // backward unfolds it.
    const engine::Vector3 open = engine::Vector3::One();
    // Only the width goes to zero, so the page narrows while keeping its full height.
    const engine::Vector3 folded{0, 1, 1};
    tween->from = turnNext ? open : folded;
    tween->to = turnNext ? folded : open;
    tween->duration = TURN_PAGE_TIME;
    tween->style = engine::TweenStyle::Once;
    tween->ignoreTimeScale = true;
    tween->SetEnabled(true);
    tween->ResetToBeginning();
    SetPageButtonsUsable(false);
    // Holds the tween by reference because the page may be gone when the turn ends. The scale goes
    // back to one after a fold too; otherwise the page would still have no width the next time it
    // is shown.
    turnEnd_ = [tweenRef = engine::Ref<engine::TweenScale>(tween),
                completeAction = std::move(completeAction)] {
        if (engine::TweenScale* t = tweenRef.Get()) {
            t->SetEnabled(false);
            // Restored before the completion action, which may then hide the page or fill it with
            // another dish.
            t->transform().SetLocalScale(engine::Vector3::One());
        }
        if (completeAction) completeAction();
    };
    // The delay lasts as long as the tween. It keeps a Ref to the book and not a bare pointer, so
    // a book destroyed in the meantime is skipped; the completion actions, which capture the bare
    // pointer, are then not run from here either.
    turn_ = DelayInvoke::delayDo(
        [ref = engine::Ref<RecipePopup>(this)] {
            if (RecipePopup* book = ref.Get()) {
                // This call is the delayed one itself, so its handle is dropped first and EndTurn
                // has no running call left to stop.
                book->turn_ = {};
                book->EndTurn();
            }
        },
        TURN_PAGE_TIME, true);
}

// Finishes the turn at once, whether its time is up or a caller needs the final state now. Without
// a turn under way it does nothing, so it can be called before any change of state.
void RecipePopup::EndTurn() {
    if (!turnEnd_) return;
    DelayInvoke::stopCoroutine(turn_);
    turn_ = {};
    // Moved out and cleared before it is called, so an action that itself reaches EndTurn finds no
    // turn pending and cannot run itself again.
    const std::function<void()> end = std::move(turnEnd_);
    turnEnd_ = nullptr;
    end();
    SetPageButtonsUsable(true);
}

// Opens a dish from the grid. The lock is tested again here, although DrawHomeCell already makes a
// locked cell's button unusable, because the level decides and not the last drawing.
void RecipePopup::OnHomeCell(int idx) {
    const Food* dish = Kitchen::Dish(idx);
    if (!IsInHomePage || dish == nullptr ||
        !Kitchen::IsUnlocked(*dish, XGlobal::GetPlayerCurLevel()))
        return;
    // Lets an unfinished unfolding of the home page complete while IsInHomePage is still true.
    EndTurn();
    IsInHomePage = false;
    XGlobal::curSelectFoodIdx = idx;
    // The dish's page is filled under the home page, which folds away; then it hides.
    UpdateFoodData(idx);
    ChildShown(*this, "Page", true);
    // When the fold ends, RecipePopInit sees IsInHomePage false: it hides the home page, whose
    // scale is by then back to one, and shows the home button.
    TurnPage("Home", true, [this] { RecipePopInit(); });
}

void RecipePopup::OnClickResetDinnerMission() {
    // In the kitchen's tutorial (step 3) the dish goes on the tutorial's own order card (step
    // 4); otherwise, outside the tutorial, on one of the two dinner orders. Then the book closes.
    if (LocalDB::GetTutorialStep() == 3) {
        LocalDB::UpdateTutorialStep(4);
        if (engine::Transform* t = transform().Find("Page/OrderBtn");
            t != nullptr && ScreenServices::closeTutorialHand)
            ScreenServices::closeTutorialHand(&t->gameObject());
    } else if (kitchen::DinnerOrders::Available()) {
        kitchen::DinnerOrders::EnsureInitialised();
        // The index is the one UpdateFoodData last stored, which is the dish on the open page. The
        // dinner screen's cards are redrawn afterwards because they do not learn of the new order
        // from this call.
        kitchen::DinnerOrders::PutOnOrder(XGlobal::curSelectFoodIdx);
        if (DinnerScreen* screen = DinnerScreen::instace()) {
            if (DinnerOrderCards* cards = screen->DinnerMissionTabel.Get()) cards->RefreshMissinItemInfo();
        }
    }
    OnClose();
}

// Prepares the book on each opening: balances, then the choice between home page and dish page,
// then the drawing. The tutorial step is read once at the start, so all the decisions below work
// from the same value.
void RecipePopup::Show() {
    UIBaseScreen::Show();
    // Hide clears it as well. While it is set, the cook, buy and close buttons do nothing.
    closing = false;
    SetShown(buyPanel, false);
    UpdateNums();
    const int step = LocalDB::GetTutorialStep();
    // The kitchen's tutorial turns to its dish's page at once.
    if (step == 3) IsInHomePage = false;
    // A dish newly unlocked by a level-up brings the home page back once.
    if (step > 10 && LocalDB::IsHaveNewFoodToHomePageMenuShow()) {
        LocalDB::SetNewFoodToHomePageMenuShow(false);
        IsInHomePage = true;
    }
    RecipePopInit();
    // Fills the dish page even when the home page is in front, and brings curFoodIdx into range:
    // an index of -1 becomes 0.
    UpdateFoodData(curFoodIdx);
    if (step == 3) {
        // The kitchen's tutorial: the tutorial's dish, and the hand on putting it on its order.
        UpdateFoodData(Kitchen::TutorialDishIndex());
        engine::Transform* t = transform().Find("Page/OrderBtn");
        if (t != nullptr && t->gameObject().activeInHierarchy() && ScreenServices::showTutorialHand)
            ScreenServices::showTutorialHand(t->position(), "Dir_left", &t->gameObject());
    }
}

void RecipePopup::Hide() {
    // The turn ends before the base class hides the popup and before the flag goes back to the
    // home page, so its completion still works on the page it was started for.
    EndTurn();
    UIBaseScreen::Hide();
    closing = false;
    IsInHomePage = true;  // closing turns the book back to its home page
}

// Balances below zero are shown as 0. The gem label takes its number from amountOfKeys.
void RecipePopup::UpdateNums() {
    PlayerInfo& p = PlayerInfo::Instance();
    SetText(coinTxt, std::to_string(std::max(0, p.amountOfCoins())));
    SetText(gemTxt, std::to_string(std::max(0, p.amountOfKeys())));
}

// Only the first dish stops the way back; no unlock test is made, unlike in OnRight.
void RecipePopup::OnLeft() {
    if (IsPageTurning()) return;
    if (curFoodIdx > 0) UpdatePage(curFoodIdx - 1);
}

void RecipePopup::OnRight() {
    if (IsPageTurning()) return;
    // A missing next dish and a locked one both leave the page where it is, which matches the
    // arrow that UpdateFoodData hides in those cases.
    const Food* next = Kitchen::Dish(curFoodIdx + 1);
    if (next && Kitchen::IsUnlocked(*next, XGlobal::GetPlayerCurLevel()))
        UpdatePage(curFoodIdx + 1);
}

// Turns to the given dish, brought into range first: with 5 dishes, a request for 7 goes to 4. The
// direction decides when the texts change, since the page that moves must show the right dish
// throughout the turn.
void RecipePopup::UpdatePage(int foodIdx) {
    const int n = DishCount();
    if (n == 0) return;
    const int target = std::clamp(foodIdx, 0, n - 1);
    XGlobal::curSelectFoodIdx = target;
    const int from = curFoodIdx;
    if (target > from) {
        // Forward: the shown page folds away, then shows the next dish.
        curFoodIdx = target;
        TurnPage("Page", true, [this, target] { UpdateFoodData(target); });
    } else if (target < from) {
        // Backward: the earlier dish's page unfolds.
        UpdateFoodData(target);
        TurnPage("Page", false, {});
    } else {
        UpdateFoodData(target);
    }
}

// Redraws the dish page and makes the dish the current one, both here and in XGlobal. It relies on
// Kitchen::Dish having an entry for each index below the food list's size, since the result is
// used without a null test. With no dishes it returns and changes nothing.
void RecipePopup::UpdateFoodData(int foodIdx) {
    const int n = DishCount();
    if (n == 0) return;
    curFoodIdx = std::clamp(foodIdx, 0, n - 1);
    XGlobal::curSelectFoodIdx = curFoodIdx;
    const Food& d = *Kitchen::Dish(curFoodIdx);
    const int level = XGlobal::GetPlayerCurLevel();
    const bool unlocked = Kitchen::IsUnlocked(d, level);
    SetText(foodNameTxt, DishName(d));
    std::string info = "EXP +" + std::to_string(d.addExp);
    info += "   " + Localised("recipe_price") + " " + std::to_string(d.priceNum) + " " +
            Localised(d.priceType == PriceType::gems ? "recipe_gems" : "recipe_coins");
    info += "   " + Clock(d.finishSecoinds);
    SetText(infoTxt, info);
    SetText(descriptionTxt, d.LanguageKey.empty() ? d.description : Localised(d.LanguageKey));
    // One line for each row of the recipe, with line breaks between rows and none after the last.
    std::string needs;
    for (const kitchen::RecipeRow& r : kitchen::RecipeRows(d)) {
        if (!needs.empty()) needs += "\n";
        needs += IngredientName(r.type) + "  " + r.Text();
    }
    SetText(needsTxt, needs);
    // Counted from one for the reader: index 0 of 12 dishes shows "1/12".
    SetText(pageTxt, std::to_string(curFoodIdx + 1) + "/" + std::to_string(n));
    SetShown(leftBtn, curFoodIdx > 0);
    const Food* next = Kitchen::Dish(curFoodIdx + 1);
    SetShown(rightBtn, next && Kitchen::IsUnlocked(*next, level));
    SetShown(lockObj, !unlocked);
    // An unlocked dish can be ordered when dinner orders are available, or in tutorial step 3,
    // where OnClickResetDinnerMission takes its own branch.
    ChildShown(*this, "Page/OrderBtn",
               unlocked && (kitchen::DinnerOrders::Available() || LocalDB::GetTutorialStep() == 3));
    if (!unlocked) {
        std::string lock = Localised("kitchen_unlock_level") + " " + std::to_string(d.unlockNum);
        ChildText(*this, "Page/Lock/Text", lock);
    }
    // Offered only for an unlocked dish that lacks something; with all ingredients at hand the
    // cook button is enough.
    SetShown(buyBtn, unlocked && !Kitchen::Missing(d).empty());
    // The colour is only a hint, green for a dish that can be cooked now and grey otherwise. The
    // button still reacts when grey, and OnCook then tells the player what is wrong or offers the
    // missing ingredients.
    if (engine::Image* img = cookBtnImage.Get())
        img->color = Kitchen::CanCookNow(Plate::Normal, curFoodIdx, level)
                         ? engine::Color{0.3f, 0.7f, 0.35f, 1}
                         : engine::Color{0.42f, 0.44f, 0.48f, 1};
}

// Tries to cook the shown dish and acts on the result. Missing ingredients open the buy panel, a
// lack of currency gives a tip, and any other refusal is only logged; in all of these cases the
// book stays open.
void RecipePopup::OnCook(bool IsAuto) {
    (void)IsAuto;
    const Food* d = Kitchen::Dish(curFoodIdx);
    if (d == nullptr || closing || IsPageTurning()) return;
    if (!Kitchen::IsUnlocked(*d, XGlobal::GetPlayerCurLevel())) {
        TipManager::ShowTip(TipManager::TipMode::Normal, Localised("kitchen_dish_locked"));
        return;
    }
    const Plate plate = DinnerScreen::IsGoldCook ? Plate::Gold : Plate::Normal;
    const kitchen::CookResult r = Kitchen::Cook(plate, curFoodIdx);
    if (r == kitchen::CookResult::MissingIngredients) {
        ShowBuyPanel();
        return;
    }
    if (r != kitchen::CookResult::Started) {
        if (r == kitchen::CookResult::NotEnoughCurrency)
            TipManager::ShowTip(
                TipManager::TipMode::Normal,
                Localised(d->priceType == PriceType::gems ? "kitchen_not_enough_gems"
                                                          : "kitchen_not_enough_coins"));
        GlobalInit::Log("RecipePopup: not cooked: " + std::string(kitchen::Name(r)));
        return;
    }
    // Cooking during step 3 takes the tutorial straight to step 10, past the step 4 that ordering
    // the dish leads to. OnBuy does the same.
    if (LocalDB::GetTutorialStep() == 3) LocalDB::UpdateTutorialStep(10);
    UpdateNums();
    // Set before the popup is asked to close, so a second tap cannot cook or close again.
    closing = true;
    // Copied to a local so that the message sent after closing does not read the popup's own
    // state.
    const int cooked = curFoodIdx;
    ClosePopup();
    MsgFacade::sendMsg(MsgType::DinnerOrdered, cooked);
}

// Lists what the shown dish lacks, one kind to a line as "name xN", with the price of the whole
// list below. The list is worked out afresh at each opening, and nothing is bought until OnBuy.
void RecipePopup::ShowBuyPanel() {
    const Food* d = Kitchen::Dish(curFoodIdx);
    if (d == nullptr) return;
    const kitchen::MissingPurchase buy = kitchen::PriceOfMissing(*d);
    std::string list;
    for (const FoodIngredient& m : buy.missing) {
        if (!list.empty()) list += "\n";
        list += IngredientName(m.ingredientType) + " x" + std::to_string(m.needCount);
    }
    SetText(buyListTxt, list);
    SetText(buyPriceTxt, PriceText(buy.price));
    SetShown(buyPanel, true);
}

// Also refreshes the balances, because OnBuy comes through here after money has been spent.
void RecipePopup::HideBuyPanel() {
    UpdateNums();
    SetShown(buyPanel, false);
}

// Buys and cooks in one call, BuyMissingAndCook, and reacts to how far it got. The price is not
// passed on from the panel; only the plate and the dish are.
void RecipePopup::OnBuy() {
    if (curFoodIdx < 0 || closing) return;
    const Plate plate = DinnerScreen::IsGoldCook ? Plate::Gold : Plate::Normal;
    const kitchen::BuyMissingResult r = kitchen::BuyMissingAndCook(plate, curFoodIdx);
    switch (r) {
        case kitchen::BuyMissingResult::BoughtAndCooked: {
            if (LocalDB::GetTutorialStep() == 3) LocalDB::UpdateTutorialStep(10);
            HideBuyPanel();
            closing = true;
            const int cooked = curFoodIdx;
            ClosePopup();
            MsgFacade::sendMsg(MsgType::DinnerOrdered, cooked);
            return;
        }
        // The ingredients are now owned but the dish is not cooking, so the book stays open and
        // the page is redrawn with its new needs, buy button and cook colour.
        case kitchen::BuyMissingResult::BoughtNotCooked:
            HideBuyPanel();
            UpdateFoodData(curFoodIdx);
            return;
        // The buy panel stays open behind the tip, still showing the list and its price.
        case kitchen::BuyMissingResult::NotEnoughCurrency:
            TipManager::ShowTip(TipManager::TipMode::Normal, Localised("recipe_not_enough"));
            return;
        default:
            return;
    }
}

// The flag lets one tap through; further ones are ignored until Show or Hide clears it.
void RecipePopup::OnClose() {
    if (closing) return;
    closing = true;
    ClosePopup();
}

// ================================================================ the bag

void BagDinnerPopup::Reflect(engine::FieldList<BagDinnerPopup>& f) {
    ReflectBaseScreen(f);
    using B = BagDinnerPopup;
    f("BagitemInfo", &B::BagitemInfo)("emptyTxtObj", &B::emptyTxtObj)("infoTitle", &B::infoTitle)(
        "infoText", &B::infoText)("tabIngredientLabel", &B::tabIngredientLabel)("tabSymbolLabel",
                                                                                &B::tabSymbolLabel);
}

void BagDinnerPopup::Awake() {
    if (bound_) return;
    bound_ = true;
    BindButton("IngredientTab", "OnToggleTap_ingredientBag",
               [this] { OnToggleTap_ingredientBag(true); });
    BindButton("SymbolTab", "OnToggleTap_symbolBag", [this] { OnToggleTap_ingredientBag(false); });
    BindButton("BagCloseBtn", "OnClose", [this] { OnClose(); });
    // Binds a button for every one of the kBagCells cells, filled or not; OnCell sorts out the
    // empty ones.
    for (int i = 0; i < kitchen::kBagCells; ++i)
        BindButton("Grid/Cell" + std::to_string(i), "OnCell", [this, i] { OnCell(i); });
}

void BagDinnerPopup::Show() {
    UIBaseScreen::Show();
    closing = false;
    InitShowBag();
}

void BagDinnerPopup::Hide() {
    UIBaseScreen::Hide();
    closing = false;
}

// Serves both tabs: true for ingredients, false for symbols. Choosing the open tab again simply
// rebuilds it.
void BagDinnerPopup::OnToggleTap_ingredientBag(bool ingredient) {
    IsIngredient = ingredient;
    InitShowBag();
}

// Refills the grid of the chosen tab and draws it into the cells, which both tabs share. Every
// cell is therefore written, empty ones included, or counts and names from the other tab would
// remain.
void BagDinnerPopup::InitShowBag() {
    if (IsIngredient)
        ingredientBag.ShowIngredientItem();
    else
        symbolBag.ShowSymbolItem();
    // The info box belonged to a cell of the former contents, so it is closed; -1 means that no
    // cell's info is open.
    shownInfo_ = -1;
    SetShown(BagitemInfo, false);
    GlobalData* d = GlobalData::Instance();
    const auto& cells = Active().Cells();
    for (int i = 0; i < kitchen::kBagCells; ++i) {
        const std::string cell = "Grid/Cell" + std::to_string(i);
        const auto& item = cells[static_cast<size_t>(i)];
        ChildShown(*this, cell + "/Icon", item.has_value());
        // Stays empty for an empty cell, which clears the count drawn there before.
        std::string count;
        if (item && IsIngredient) kitchen::BagGrid::ModifyIngredientCount(count, item->ingredient);
        if (item && !IsIngredient) kitchen::BagGrid::ModifySymbolCount(count, item->symbol);
        ChildText(*this, cell + "/Count", count);
        // The kinds have no pictures: a tile in the kind's colour with its name.
        std::string name;
        int kind = 0;
        if (item) {
            kind =
                IsIngredient ? static_cast<int>(item->ingredient) : static_cast<int>(item->symbol);
            name = IsIngredient ? IngredientName(item->ingredient) : SymbolTitle(d, item->symbol);
        }
        ChildText(*this, cell + "/Icon/Name", name);
        if (engine::GameObject* g = Child(*this, cell + "/Icon"))
            if (auto* img = g->GetComponent<engine::Image>())
                img->color = kTileColours[static_cast<size_t>(kind) % kTileColours.size()];
    }
    SetShown(emptyTxtObj, Active().Filled() == 0);
    // The open tab's label is yellow and the other one white.
    if (engine::Text* t = tabIngredientLabel.Get())
        t->color = IsIngredient ? engine::Color{1, 0.85f, 0.3f, 1} : engine::Color{1, 1, 1, 1};
    if (engine::Text* t = tabSymbolLabel.Get())
        t->color = IsIngredient ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0.85f, 0.3f, 1};
}

// Opens the info box for a cell. Tapping the same cell again, or an empty one, closes it. The
// index comes from the binding in Awake and so lies between 0 and kBagCells - 1.
void BagDinnerPopup::OnCell(int cell) {
    const auto& item = Active().Cells()[static_cast<size_t>(cell)];
    if (!item || shownInfo_ == cell) {
        shownInfo_ = -1;
        SetShown(BagitemInfo, false);
        return;
    }
    shownInfo_ = cell;
    std::string title, text;
    GlobalData* d = GlobalData::Instance();
    // An item holds either kind, and an ingredient of None marks it as a symbol, so the tab need
    // not be asked here.
    if (item->ingredient != IngredientType::None) {
        if (const Ingredient* ing = Kitchen::IngredientOf(item->ingredient)) {
            title = ing->LanguageKey_Title.empty() ? ing->Title : Localised(ing->LanguageKey_Title);
            text = ing->LanguageKey_Descripe.empty() ? ing->Descripe
                                                     : Localised(ing->LanguageKey_Descripe);
            if (title.empty()) title = ing->name;
        }
    } else if (d != nullptr) {
        // Stops at the first symbol of the type. If none matches, the box opens with empty texts,
        // which at least removes those of the cell shown before.
        for (const Symbol& s : d->symbolList) {
            if (s.type != item->symbol) continue;
            title = s.LanguageKey_Title.empty() ? s.Title : Localised(s.LanguageKey_Title);
            text = s.LanguageKey_Descripe.empty() ? s.Descripe : Localised(s.LanguageKey_Descripe);
            if (title.empty()) title = s.name;
            break;
        }
    }
    SetText(infoTitle, title);
    SetText(infoText, text);
    SetShown(BagitemInfo, true);
}

void BagDinnerPopup::OnClose() {
    // Besides the flag, a popup that is no longer active is ignored, so it does not ask the
    // controller to close something else.
    if (closing || !gameObject().activeInHierarchy()) return;
    closing = true;
    ClosePopup();
}

// ================================================================ the level road

void LevelRoadPopup::Reflect(engine::FieldList<LevelRoadPopup>& f) {
    ReflectBaseScreen(f);
    f("levelTxt", &LevelRoadPopup::levelTxt)("levelExpSlider", &LevelRoadPopup::levelExpSlider)(
        "tutrialMask", &LevelRoadPopup::tutrialMask);
}

void LevelRoadPopup::Awake() {
    // Set before the bound_ test so that a repeated Awake still renews it; the levelRoadShown hook
    // finds the popup through it.
    instance = engine::Ref<LevelRoadPopup>(this);
    if (bound_) return;
    bound_ = true;
    BindButton("UpBtn", "OnUp", [this] { OnUp(); });
    BindButton("DownBtn", "OnDown", [this] { OnDown(); });
    BindButton("RoadCloseBtn", "OnClose", [this] { OnClose(); });
    for (int i = 0; i < kRows; ++i)
        BindButton("Rows/Row" + std::to_string(i) + "/RoadClaimBtn", "OnClaimReward",
                   [this, i] { OnClaimReward(i); });
}

void LevelRoadPopup::Show() {
    UIBaseScreen::Show();
    // The static flag is set by the hook that opens the road. It is copied into the popup for
    // OnClose and cleared, so it counts for one opening only.
    isUnlockNewScrern = openedByLevelUp;
    openedByLevelUp = false;
    // The page holding the lowest level not yet reached (the road is listed highest first).
    const std::vector<int> levels = kitchen::LevelRoad::Levels();
    const int cur = XGlobal::GetPlayerCurLevel();
    // The last match wins, and since the list runs downwards that is the lowest level above the
    // player's. With levels 10, 8, 6, 4, 2 and the player at 5, at becomes 2 (level 6). If no
    // level is higher it stays 0, the top of the road.
    int at = 0;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] > cur) at = static_cast<int>(i);
    // Puts that level about mid-page, then keeps the page within the list. In the same example,
    // were kRows 3, firstRow would be 2 - 1 = 1, within the limit of 5 - 3 = 2. A road shorter
    // than a page starts at 0.
    firstRow = std::max(0, at - kRows / 2);
    firstRow = std::min(firstRow, std::max(0, static_cast<int>(levels.size()) - kRows));
    Refresh();
    InitAllLevelInfoItem();
    MoveToCharLevelPostion(static_cast<float>(firstRow));
}

void LevelRoadPopup::MoveToCharLevelPostion(float /*posValue*/) {
    // The road turns pages instead of scrolling (Show picks the page): what is left of the
    // move is the first visit's tutorial mask and, a second later, its hand.
    SetShown(tutrialMask, false);
    const int cur = XGlobal::GetPlayerCurLevel();
    const int step = LocalDB::GetTutorialStep();
    if (kitchen::LevelRoad::ShowsTutorialMask(cur, step)) {
        SetShown(tutrialMask, true);
        kitchen::LevelRoad::MarkTutorialMaskShown();
        // The number identifies this showing. If it is 1 and HideTutrialMask raises the counter to
        // 2 within the second, the delayed call finds 1 against 2 and shows no hand.
        const int show = ++handShow_;
        DelayInvoke::delayDo(
            [ref = engine::Ref<LevelRoadPopup>(this), show] {
                LevelRoadPopup* road = ref.Get();
                if (road == nullptr || road->handShow_ != show || !road->TutorialMaskShown())
                    return;
                // Looked up when the second has passed and not before, because the player may have
                // turned the page and the row may now be elsewhere or out of view.
                engine::GameObject* target = road->TutorialTarget();
                if (target != nullptr && ScreenServices::showTutorialHand)
                    ScreenServices::showTutorialHand(target->transform().position(), "Dir_left",
                                                     target);
            },
            1.0f, false);
    }
}

bool LevelRoadPopup::TutorialMaskShown() const {
    const engine::GameObject* m = tutrialMask.Get();
    return m != nullptr && m->activeSelf();
}

// Finds the claim button of the tutorial's level among the rows on the page; row i shows
// levels[firstRow + i]. Null means that the level is not on this page.
engine::GameObject* LevelRoadPopup::TutorialTarget() {
    const std::vector<int> levels = kitchen::LevelRoad::Levels();
    for (int i = 0; i < kRows; ++i) {
        const int at = firstRow + i;
        if (at < static_cast<int>(levels.size()) &&
            levels[static_cast<size_t>(at)] == kitchen::LevelRoad::kTutorialLevel)
            return Child(*this, "Rows/Row" + std::to_string(i) + "/RoadClaimBtn");
    }
    return nullptr;
}

void LevelRoadPopup::HideTutrialMask() {
    // Cancels a hand still waiting for its second. Without this it could appear after the mask has
    // gone.
    ++handShow_;
    if (engine::GameObject* target = TutorialTarget(); ScreenServices::closeTutorialHand)
        ScreenServices::closeTutorialHand(target);
    SetShown(tutrialMask, false);
}

// Sets how full the experience bar is. Show calls it but Refresh does not, so turning pages leaves
// the bar alone.
void LevelRoadPopup::InitAllLevelInfoItem() {
    engine::Image* bar = levelExpSlider.Get();
    if (bar == nullptr) return;
    const std::vector<int> levels = kitchen::LevelRoad::Levels();
    float rowHeight = 1;
    if (engine::GameObject* row = Child(*this, "Rows/Row0"))
        if (auto* r = dynamic_cast<engine::RectTransform*>(&row->transform()))
            rowHeight = std::max(1.0f, r->sizeDelta.y);
    // All rows share one layout, so the height of the first stands for every level; it is at least
    // 1, also when the row cannot be found.
    const std::vector<float> heights(levels.size(), rowHeight);
    const kitchen::LevelRoad::Placement p = kitchen::LevelRoad::Place(
        levels, heights, XGlobal::GetPlayerCurLevel(), LocalDB::GetCharacterExp(),
        &XGlobal::CalcExpAllLevl, &kitchen::LevelRoad::IsClaimed);
    // Place can ask for the bar to be left as it is; otherwise its value is kept between 0 and 1.
    if (!p.keepBar) bar->fillAmount = std::clamp(p.bar, 0.0f, 1.0f);
}

// Goes back a whole page, or to the top when fewer than kRows rows are left above.
void LevelRoadPopup::OnUp() {
    firstRow = std::max(0, firstRow - kRows);
    Refresh();
}

void LevelRoadPopup::OnDown() {
    const int n = static_cast<int>(kitchen::LevelRoad::Levels().size());
    // Moves on only if at least one row lies beyond this page. The last page may then be partly
    // filled, and Refresh hides its unused rows.
    if (firstRow + kRows < n) firstRow += kRows;
    Refresh();
}

// Redraws every row of the page from the level list and the player's level. It changes no
// progress, so it can be called after any paging or claim.
void LevelRoadPopup::Refresh() {
    const std::vector<int> levels = kitchen::LevelRoad::Levels();
    const int cur = XGlobal::GetPlayerCurLevel();
    SetText(levelTxt, Localised("road_your_level") + " " + std::to_string(cur));
    for (int i = 0; i < kRows; ++i) {
        const std::string base = "Rows/Row" + std::to_string(i);
        const int at = firstRow + i;
        // Past the end of the road the row is hidden, and the loop goes on so that the rows after
        // it are hidden as well.
        if (at >= static_cast<int>(levels.size())) {
            ChildShown(*this, base, false);
            continue;
        }
        ChildShown(*this, base, true);
        const kitchen::RoadRow row = kitchen::LevelRoad::Row(levels[static_cast<size_t>(at)], cur);
        ChildText(*this, base + "/Level",
                  Localised("road_level") + " " + std::to_string(row.level));
        ChildText(*this, base + "/Multiplier", row.Multiplier());
        // Dishes, ingredients and a new city run together in one list with commas between them,
        // whichever of the three the level has.
        std::string unlocks;
        for (const Food* f : row.dishes) {
            if (!unlocks.empty()) unlocks += ", ";
            unlocks += DishName(*f);
        }
        for (const Ingredient* ing : row.ingredients) {
            if (!unlocks.empty()) unlocks += ", ";
            unlocks += IngredientName(ing->type);
        }
        if (row.city != nullptr) {
            if (!unlocks.empty()) unlocks += ", ";
            unlocks += Localised("road_new_city");
        }
        ChildText(*this, base + "/Unlocks", unlocks);
        ChildText(*this, base + "/Reward", GoodsText(row.reward));
        // A row has three icon places. Further goods appear only in the reward text, and goods
        // without a picture leave their place hidden.
        for (size_t k = 0; k < 3; ++k) {
            const std::string icon = base + "/RewardIcons/Icon" + std::to_string(k);
            const std::string sprite =
                k < row.reward.size() ? kitchen::GoodsSprite(row.reward[k]) : std::string();
            ChildShown(*this, icon, !sprite.empty());
            if (engine::GameObject* g = Child(*this, icon))
                if (auto* img = g->GetComponent<engine::Image>()) img->sprite = sprite;
        }
        // A taken reward keeps its button (greyed, "Claimed"): a second claim is refused.
        ChildShown(*this, base + "/RoadClaimBtn", !row.reward.empty() && row.reached);
        ChildText(*this, base + "/RoadClaimBtn/Label",
                  Localised(row.claimed ? "road_claimed" : "road_claim"));
        if (engine::GameObject* b = Child(*this, base + "/RoadClaimBtn"))
            if (auto* img = b->GetComponent<engine::Image>())
                img->color = row.claimed ? engine::Color{0.45f, 0.47f, 0.5f, 1}
                                         : engine::Color{0.25f, 0.72f, 0.35f, 1};
        // Marks a reward that can be taken now, whereas the button also stays visible once it has
        // been taken.
        ChildShown(*this, base + "/Highlight", row.claimable);
        ChildShown(*this, base + "/Locked", !row.reached);
        if (engine::GameObject* g = Child(*this, base))
            if (auto* img = g->GetComponent<engine::Image>())
                img->color = row.reached ? engine::Color{0.16f, 0.3f, 0.5f, 0.95f}
                                         : engine::Color{0.22f, 0.22f, 0.26f, 0.95f};
    }
}

// Claims the reward of a row on the page. The row is turned into a level through firstRow, and
// LevelRoad::Claim decides whether it is granted; the button's look plays no part in that.
void LevelRoadPopup::OnClaimReward(int rowIdx) {
    const std::vector<int> levels = kitchen::LevelRoad::Levels();
    const int at = firstRow + rowIdx;
    if (at < 0 || at >= static_cast<int>(levels.size())) return;
    const int level = levels[static_cast<size_t>(at)];
    const int cur = XGlobal::GetPlayerCurLevel();
    const kitchen::ClaimResult r = kitchen::LevelRoad::Claim(level, cur);
    GlobalInit::Log("LevelRoadPopup: claim " + std::to_string(level) + ": " + kitchen::Name(r));
    if (r == kitchen::ClaimResult::Granted) {
        // The player has done what the mask and hand were asking for, so both go before the reward
        // is displayed.
        HideTutrialMask();
        MsgFacade::sendMsg(MsgType::UpdateNums, 1);
        MsgFacade::sendMsg(MsgType::UpdateIngredientNums);
        // Credited above: the claim display only shows it.
        std::vector<GoodsData> goods = kitchen::LevelRoad::Row(level, cur).reward;
        TipManager::ShowTip(TipManager::TipMode::ClaimReward, goods, GoodsRewardPos::LevelReward,
                            false, {}, true, false);
        Self::PlayerPrefsSelfSelf::Save();  // the taken mark outlives a crash
    } else if (r == kitchen::ClaimResult::AlreadyClaimed) {
        TipManager::ShowTip(TipManager::TipMode::Normal, Localised("road_already_claimed"));
    }
    // Redrawn whatever the result, so the row's button and highlight agree with what Claim
    // recorded.
    Refresh();
}

void LevelRoadPopup::OnClose() {
    if (TutorialMaskShown()) HideTutrialMask();  // no hand left over the screen below
    // Closed the tip layer's way; over the kitchen the orders are redrawn (the road may have
    // granted ingredients), or, when a level-up opened it, the bottom bar goes to the menu; over
    // the character screen its level badge is refreshed.
    UIScreenController* c = UIScreenController::InstanceOrNull();
    // Stays empty when another screen is on top, and then nothing is redrawn after closing. The
    // actions look their screens up when they run, since a screen may be gone by that time.
    std::function<void()> after;
    if (c != nullptr && c->GetTopScreenName() == "CharacterScreen") {
        after = [] {
            if (CharacterScreen* screen = CharacterScreen::instance())
                screen->RefreshCharacterLevelHelper();
        };
    } else if (c != nullptr && c->GetTopScreenName() == "DinnerScreen") {
        if (isUnlockNewScrern) {
            after = [] {
                if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance())
                    bar->OnClickButtonByIndex(2);
            };
        } else {
            after = [] {
                if (DinnerScreen* screen = DinnerScreen::instace())
                    if (DinnerOrderCards* cards = screen->DinnerMissionTabel.Get()) cards->RefreshMissinItemInfo();
            };
        }
    }
    TipManager::CloseTip(TipManager::TipMode::LevelInfo, nullptr, std::move(after));
    if (gameObject().activeInHierarchy()) ClosePopup();  // the tip layer could not close it
}

namespace kitchen {

// Gives code outside this file the ingredient names used in the book, with the same fallbacks.
std::string IngredientTitle(IngredientType t) {
    return IngredientName(t);
}

// Names goods for the player. Coins and gems come first, then ingredients, then card bags by their
// title, and whatever is left shows its enum name.
std::string GoodsName(const GoodsData& g) {
    const char* key = g.goodsId == GoodsId::Coin  ? "recipe_coins"
                      : g.goodsId == GoodsId::Gem ? "recipe_gems"
                                                  : nullptr;
    // Goods and ingredients are separate enums joined by their spelling, so an ingredient's
    // GoodsId must be spelled like its IngredientType. If no such name exists, the lookup gives
    // nothing and the later cases apply.
    const auto ingredient = g.goodsType == GoodsType::Ingredient
                                ? engine::EnumParse<IngredientType>(engine::EnumName(g.goodsId))
                                : std::nullopt;
    if (key != nullptr) return Localised(key);
    if (ingredient) return IngredientName(*ingredient);
    // A card bag or box is named by its bag's title ("bag_cardbag2_name").
    if (g.goodsType == GoodsType::CardBag) {
        std::string bag = "bag_";
        for (const char ch : engine::EnumName(g.goodsId))
            bag += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        bag += "_name";
        LanguageManager* lm = LanguageManager::Instance();
        // The table is searched directly on the next line, so it has to be loaded by now.
        if (lm != nullptr && !lm->tableLoaded()) lm->LoadTable();
        // Asked before translating, so that a bag without a title falls back to its enum name and
        // not to a raw key.
        if (lm != nullptr && lm->languageLocalDict.contains(bag)) return Localised(bag);
        // Shared by all calls: only the first missing title is logged, as rows are redrawn often
        // and would repeat it.
        static bool logged = false;
        if (!logged) GlobalInit::Log("GoodsName: no title for " + bag);
        logged = true;
    }
    return std::string(engine::EnumName(g.goodsId));
}

// Gives the name of a picture that is known to exist, or an empty text, on which Refresh hides the
// icon. The returned name has neither the "Sprites/" folder nor an added extension, even if the
// file was found by its ".png" name.
std::string GoodsSprite(const GoodsData& g) {
    std::string sprite = g.goodsId == GoodsId::Coin  ? "CoinIcon"
                         : g.goodsId == GoodsId::Gem ? "GemIcon"
                                                     : std::string();
    if (sprite.empty())
        if (XGlobal* x = XGlobal::instance()) sprite = x->GetGoodsSprite(g.goodsType, g.goodsId);
    // Pictures are found with or without their file's extension.
    const bool found = !sprite.empty() && (engine::Resources::Exists("Sprites/" + sprite) ||
                                           engine::Resources::Exists("Sprites/" + sprite + ".png"));
    return found ? sprite : std::string();
}

// Opens a popup by its registered name. For the recipe book the dinner screen's shared flags are
// set before the push, and gold cooking is switched off, so OnCook and OnBuy start with the normal
// plate.
void OpenBookPopup(std::string_view name, bool recipeFromRecipeButton) {
    if (name == "RecipePopup") {
        DinnerScreen::recipeOrder = recipeFromRecipeButton;
        DinnerScreen::IsGoldCook = false;
    }
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup(name);
}

// Goes through the tip layer instead of pushing the popup itself, so that opening and closing take
// the same route. The player's level is passed twice, and the hook registered below ignores both
// numbers.
void OpenLevelRoad(bool levelUp) {
    const int cur = XGlobal::GetPlayerCurLevel();
    TipManager::ShowTip(TipManager::TipMode::LevelInfo, levelUp, cur, cur);
}

// Installs the road's hooks and registers the popups under the names used to push them. It has to
// run before a popup is opened by name or the tip layer asks for the road.
void RegisterKitchenBookComponents() {
    // The tip layer's mode LevelInfo is this level road.
    RewardServices::showLevelRoad = [](bool levelUp, int, int) {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        // Tells the caller that the road could not be shown, and leaves the level-up flag unset
        // for a later opening.
        if (c == nullptr) return false;
        // Set before the push, because Show reads and clears it.
        LevelRoadPopup::openedByLevelUp = levelUp;
        c->PushPopup("LevelRoadPopup");
        return true;
    };
    RewardServices::hideLevelRoad = [] {
        if (UIScreenController* c = UIScreenController::InstanceOrNull())
            c->ClosePopupNamed("LevelRoadPopup");
    };
    RewardServices::levelRoadShown = [] {
        // A road that was never created and one that is hidden both count as not shown.
        const LevelRoadPopup* road = LevelRoadPopup::instance.Get();
        return road != nullptr && road->gameObject().activeInHierarchy();
    };
    engine::ComponentRegistry::Register<RecipePopup>("RecipePopup");
    engine::ComponentRegistry::Register<BagDinnerPopup>("BagDinnerPopup");
    engine::ComponentRegistry::Register<LevelRoadPopup>("LevelRoadPopup");
    RegisterLevelRewardComponents();
}

}  // namespace kitchen
