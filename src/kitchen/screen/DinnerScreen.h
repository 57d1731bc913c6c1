// The kitchen screen ("DinnerScreen"): the first cooking plate and its states, the countdown of
// a cooking dish in real time, finishing it now for gems or a rewarded video, uncovering it and
// serving it to the current character, and a dish picker that cooks the chosen dish on the
// plate. Every change goes through kitchen::Kitchen, so the stored keys stay the one truth and
// the plate reads the same after a restart.
//
// Plate states as shown: None (the dish picker is offered), Cooking (the time left, the finish
// buttons), CookFinish (passes to Open at once), Open (the serve button), Close (the dish was
// eaten; None again when the screen loses focus or hides).
//
// A cook request on a busy plate is refused by the kitchen with the bus message
// DinnerNeedEatingTip, which shows the eat-first tip for 3 s.
//
// The eating character: uncovering the dish gives the character's greeting, eating it the
// taste (kitchen::Eating), then the dish is served; the dish is fed by dragging it to the
// character's mouth (FoodDragHandler) or with the serve button. The second (gold) plate is
// DinnerGoldPlate, the two dinner orders DinnerOrderCards (behind the orders button).
#pragma once

#include <optional>
#include <string>

#include "core/MsgMediator.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "kitchen/KitchenEating.h"
#include "kitchen/KitchenLackTip.h"
#include "kitchen/KitchenPlates.h"
#include "kitchen/screen/DinnerGoldPlate.h"
#include "kitchen/screen/DinnerOrderCards.h"
#include "kitchen/screen/FoodDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/UIBaseScreen.h"
#include "ui/widgets/CharacterLevelHelper.h"
#include "ui/widgets/CoinsAnimation.h"

class CharEatingCtl;

class DinnerScreen : public UIBaseScreen, public MsgMediator {
public:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Init() override;
    void Show() override;
    void GainFocus() override;
    void LooseFocus() override;
    void Hide() override;
    void OnBack() override;

    void handleMsg(MsgType msgId, const std::any& body, const Action& action1,
                   const Action& action2) override;

    // ---- buttons ----
    void OnGemFinish();
    void OnVideoFinish();
    void OnOpenPlate();
    void ReadyEat();  // the current character eats the uncovered dish: taste, then serve
    void OnClose();
    void OnPrevDish();
    void OnNextDish();
    void OnCookSelected();  // cooks the picked dish on the plate
    void OnBuyGem();
    void OnBuyCoin();

    // Reads the plate's state from the stored keys and the device clock, and shows it.
    void CheckData(bool skipToLast);
    void UpdateUIState(PlateState state, bool skipToLast);
    // The plate's look for the state (its panels and state line).
    void SetPlateState(PlateState state, bool skipToLast);
    void FinishCooking();
    void ShowEatTip(float seconds);

    // The current character starts eating the plate's uncovered dish: its taste (the dish's
    // entry for the character, else drawn on the side of the greeting).
    void EatStart(kitchen::Plate which);
    // The missing-ingredient bubble for the two dinner orders (kitchen::LackTipRule); the
    // bubble itself comes with the orders' view, this keeps what it would ask for.
    void CheckShowIngerdientTip();
    // The bubble's video, watched: the stock gains the units offered, the next bubble waits
    // two minutes and the orders refresh.
    void OnClickLackIngredientVideo();
    // A tap on the bubble (while taps are allowed): the missing-ingredient tip, and the bubble
    // hides until the next check finds it again.
    void OnClickIngredientTip();
    // The bubble stops flying and sits at its place.
    void IngredientTipNotFly();
    // The orders redrawn after the stock changed: the stock line, the second plate and the
    // order cards, and the bubble checked again.
    void ShowDinnerMissionInfo();
    void HideIngerdientTip();
    // Whether the bubble shows, and where.
    bool IngredientTipShown() const;
    // A dish ordered for the second plate finished at once (the order's make-now).
    void FinishGoldCooking();

    // The plate's state without touching the view.
    static PlateState freshPlateState();
    // A granted symbol's icons fly from the dish to the bag button (8 of them, 0.03 s apart).
    void PlayGetSymbolRewardEffect(SymbolType symbolType);
    // The flight picture of a symbol (the character outfit's own); the first one for a value
    // outside the symbols.
    static fly_type ConvertSymbolTypeToFlyType(SymbolType symbolType);
    // The seated character's dining steps (CharEatingManager), null while it is not shown.
    static CharEatingCtl* Diner();

    static DinnerScreen* instace() { return instace_.Get(); }
    static void Reflect(engine::FieldList<DinnerScreen>& f);

    // ---- shared state ----
    static PlateState curPlateState;
    static bool IsGoldCook;
    static bool recipeOrder;
    static bool IsfromLevelToshowTip;

    // ---- per screen ----
    int SpeedupCooking = 0;  // gems that finish the dish now: the dish's skip price
    int totalCookSeconds = 0;
    float remainCookSeconds = 0;
    int selectedFood = 0;  // the dish the picker shows (index in GlobalData::foodList)
    // How the character greeted the uncovered dish, and the taste of its last bite (None: none
    // yet, or the taste shown stays).
    OrderStatusType orderFoodType = OrderStatusType::OrderGood;
    EatStatusType eatTaste = EatStatusType::None;
    // The roll of the greeting and taste draws; empty: the game's random source.
    kitchen::Roll roll;
    // What the bubble asks for; none while it is hidden.
    std::optional<kitchen::LackTip> lackIngredients;
    // The bubble: taps ignored for 3 s once the character starts eating; from tutorial step 15
    // it drifts over the kitchen (bubbleMovedir, units per second over 8) inside a box
    // img_screenwidth wide and img_screenheight high, unless told to sit (TipNotFly).
    bool isCanClikIngredient = true;
    bool TipNotFly = false;
    float img_screenwidth = 600;
    float img_screenheight = 1000;
    engine::Vector2 bubbleMovedir{1, 1};

    // ---- editor-set ----
    engine::Ref<engine::GameObject> topPanel, plate, cookingPanel, openPanel, pickerPanel, eatTip,
        PlateRedPoint, RecipeRedPoint, closeBtn;
    engine::Ref<engine::Text> plateStateText, foodNameText, timeText, gemPriceText, stockText,
        pickName, pickInfo, pickNeeds, pickPrice;
    engine::Ref<engine::Image> foodImg, timeFill, cookBtnImage;
    engine::Ref<engine::Text> cookBtnLabel;
    engine::Ref<CharacterLevelHelper> levelHelper;  // the top bar's level badge
    engine::Ref<DinnerGoldPlate> glodPlatectl;
    engine::Ref<DinnerOrderCards> DinnerMissionTabel;
    engine::Ref<FoodDragHandler> foodDragger;  // the first plate's dish
    engine::Ref<engine::Text> dinerMood;       // how the character took the dish
    engine::Ref<engine::RectTransform> dinerArea;  // where the seated character is drawn
    // The kitchen tutorial's own order card (step 4): its button makes the tutorial's dish at
    // once, without ingredients, charging its coins as far as they go.
    engine::Ref<engine::GameObject> TutorialMission;
    void OnTutorialMakeFood();
    engine::Ref<engine::GameObject> ordersBtn;
    engine::Ref<engine::GameObject> notEnoughtIngredientTip;  // the missing-ingredient bubble
    engine::Ref<engine::Text> notEnoughtIngredientTipNum;
    engine::Ref<engine::Image> notEnoughtIngredientTipIcon;

    // On hiding at level 4, 8 or 12: the rating popup, once per level ("LevelShowLikeUs" keeps
    // the levels it was offered at).
    void ShowRateOffer();
    // On closing: the super offer (see the definition for its pacing).
    void ShowSuperOffer();
    // Real time (engine::Time::realtimeSinceStartup) of the last super offer from here.
    static double showSuperOfferTime;

    // The shown screen's coin and gem counts, after something was paid.
    static void FreshScreenCoins();

    // False while the cook button shows the picked dish cannot be cooked (locked, or short of
    // ingredients).
    bool CookLooksEnabled() const { return cookLooksEnabled_; }

private:
    void RefreshPicker();
    void RefreshStock();
    // The bar's tutorial view and the kitchen's own hand: on the cook button, the finish
    // button, the serve button and, once the dish is eaten, the close button.
    void RefreshTutorial();
    void CloseHand();
    void updateTutorialStep(int n);
    std::string DishName(int foodIdx) const;
    std::string Localised(std::string_view key) const;
    void ShowDishView(const kitchen::PlateStatus& s);
    void RefreshLevelBadge();
    void RefreshSecondPlateAndOrders();
    void ShowMood(std::string_view key);
    void ShowDiner();
    void ShowDinnerTutorialMissionInfo();

    void MoveIngredientBubble(float dt);
    engine::Vector2 bubbleHome_{};  // the bubble's place in the template (where it sits)
    bool bubbleHomeKept_ = false;
    engine::RoutineHandle eatTipTimer_;
    engine::Color cookColor_{};
    bool cookColorKept_ = false;
    bool cookLooksEnabled_ = true;
    engine::Ref<engine::GameObject> handTarget_;  // the control the kitchen's hand points at
    bool bound_ = false;
    static engine::Ref<DinnerScreen> instace_;
};

namespace kitchen {
// Registers the kitchen's screen types and the hooks they install.
void RegisterKitchenScreenComponents();
}  // namespace kitchen
