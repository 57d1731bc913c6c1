/*
 * Runs the kitchen screen around one normal plate, from choosing a dish through cooking and
 * uncovering to serving it. The stored plate is read through Kitchen::Status; CheckData takes that
 * reading to UpdateUIState, which draws it and records it in the static curPlateState, and button
 * handlers test that value before they act. Buttons bound in Awake and messages arriving in
 * handleMsg lead into the same few methods, so a change made elsewhere is drawn the same way as a
 * tap. Eating has an order: OnOpenPlate sets the greeting, EatStart derives the taste from it, and
 * ReadyEat serves the dish. After plate changes RefreshTutorial places the hint hand, which
 * depends on both the stored tutorial step and curPlateState, so the plate has to be up to date
 * first.
 */
#include "kitchen/screen/DinnerScreen.h"
#include "kitchen/screen/CharEating.h"
#include "kitchen/screen/KitchenBookScreens.h"
#include "kitchen/screen/LevelRewardPopup.h"

#include "ui/widgets/CharacterLevelHelper.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/AudioPlayer.h"
#include "core/XAudioPlayer.h"
#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "definitions/EconomyServices.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/ComponentRegistry.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "native/SorvoSdk.h"
#include "profile/CharacterStateServices.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/RewardServices.h"
#include "rewards/TipManager.h"
#include "run/Game.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/UIAnalytics.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainButtomButtonCtrl.h"
#include "ui/widgets/CharacterLevelHelper.h"

engine::Ref<DinnerScreen> DinnerScreen::instace_;
// The state the screen last drew, which can differ from the stored one. Close exists in this
// sense: after a meal the kitchen reports None, and CheckData keeps showing Close until LooseFocus
// or Hide turns it into None.
PlateState DinnerScreen::curPlateState = PlateState::None;
// While this is set, the eating messages are meant for the gold plate and handleMsg ignores
// DinnerOrdered for the normal one.
bool DinnerScreen::IsGoldCook = false;
bool DinnerScreen::recipeOrder = false;
bool DinnerScreen::IsfromLevelToshowTip = false;
// Seconds since start-up at the last super offer. As it begins at 0 and ShowSuperOffer needs more
// than 180 s to have passed, the first three minutes after a launch bring no offer either.
double DinnerScreen::showSuperOfferTime = 0;

namespace {

using kitchen::Kitchen;
using kitchen::Plate;

CharacterType CurrentCharacter() {
    return static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter());
}

// A reference that yields no object is skipped here and in SetText, so callers can pass optional
// parts of the screen without testing them.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (engine::Text* l = t.Get()) l->text = value;
}

// "1:02:03" from an hour on, else "02:03".
std::string Clock(int64_t seconds) {
    // A time already past reads as 00:00 instead of a negative one. At 3599 the result is 59:59
    // and at 3600 it is 1:00:00, since the hour part appears only when h is above zero.
    seconds = std::max<int64_t>(0, seconds);
    char buf[32];
    const auto h = static_cast<long long>(seconds / 3600);
    const auto m = static_cast<long long>((seconds / 60) % 60);
    const auto s = static_cast<long long>(seconds % 60);
    if (h > 0)
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", h, m, s);
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", m, s);
    return buf;
}

// The cook button's colour while the dish cannot be cooked.
constexpr engine::Color kDisabledCook{0.42f, 0.44f, 0.48f, 1};

// Decides between the good and the bad mood line after a meal. A normal taste counts as good; None
// and the remaining tastes count as bad, so eatTaste should be set before this is asked.
bool TasteIsGood(EatStatusType t) {
    return t == EatStatusType::TasteGood || t == EatStatusType::TasteVeryGood ||
           t == EatStatusType::TasteChewGood || t == EatStatusType::TasteNormal;
}

// Gives 0 while the game data is not there. Loops over the dishes then do nothing, and the
// picker's buttons return before they would take a remainder by zero.
int DishCount() {
    GlobalData* d = GlobalData::Instance();
    return d ? static_cast<int>(d->foodList.size()) : 0;
}

}  // namespace

void DinnerScreen::Reflect(engine::FieldList<DinnerScreen>& f) {
    ReflectBaseScreen(f);
    using D = DinnerScreen;
    f("topPanel", &D::topPanel)("plate", &D::plate)("cookingPanel", &D::cookingPanel)(
        "openPanel", &D::openPanel)("pickerPanel", &D::pickerPanel)("eatTip", &D::eatTip)(
        "PlateRedPoint", &D::PlateRedPoint)("RecipeRedPoint", &D::RecipeRedPoint)(
        "closeBtn", &D::closeBtn)("plateStateText", &D::plateStateText)(
        "foodNameText", &D::foodNameText)("timeText", &D::timeText)(
        "gemPriceText", &D::gemPriceText)("stockText", &D::stockText)("pickName", &D::pickName)(
        "pickInfo", &D::pickInfo)("pickNeeds", &D::pickNeeds)("pickPrice", &D::pickPrice)(
        "foodImg", &D::foodImg)("timeFill", &D::timeFill)("cookBtnImage", &D::cookBtnImage)(
        "cookBtnLabel", &D::cookBtnLabel)("levelHelper", &D::levelHelper)(
        "glodPlatectl", &D::glodPlatectl)("DinnerMissionTabel", &D::DinnerMissionTabel)(
        "foodDragger", &D::foodDragger)("dinerMood", &D::dinerMood)("dinerArea", &D::dinerArea)("TutorialMission", &D::TutorialMission)("ordersBtn", &D::ordersBtn)(
        "notEnoughtIngredientTip", &D::notEnoughtIngredientTip)(
        "notEnoughtIngredientTipNum", &D::notEnoughtIngredientTipNum)(
        "notEnoughtIngredientTipIcon", &D::notEnoughtIngredientTipIcon);
}

// ---------------------------------------------------------------- life

void DinnerScreen::Awake() {
    // The first screen to wake keeps the instance; a later one does not replace it. OnDestroy
    // clears the reference only for the screen that holds it, so destroying another one leaves it
    // intact.
    if (!instace_) instace_ = engine::Ref<DinnerScreen>(this);
    MsgFacade::registorMediator(this);
    // Awake may run again on the same object: the message registration above is repeated, but the
    // buttons are bound once.
    if (bound_) return;
    bound_ = true;
    BindButton("Plate/Cooking/GemBtn", "OnGemFinish", [this] { OnGemFinish(); });
    BindButton("Plate/Cooking/VideoBtn", "OnVideoFinish", [this] { OnVideoFinish(); });
    BindButton("Plate/Open/EatBtn", "ReadyEat", [this] { ReadyEat(); });
    BindButton("Picker/PrevBtn", "OnPrevDish", [this] { OnPrevDish(); });
    BindButton("Picker/NextBtn", "OnNextDish", [this] { OnNextDish(); });
    BindButton("Picker/CookBtn", "OnCookSelected", [this] { OnCookSelected(); });
    BindButton("CloseBtn", "OnClose", [this] { OnClose(); });
    BindButton("TutorialOrder/MakeBtn", "OnClickMakeFood", [this] { OnTutorialMakeFood(); });
    BindButton("LackBubble", "OnClickIngredientTip", [this] { OnClickIngredientTip(); });
    BindButton("LackBubble/VideoBtn", "OnClickLackIngredientVideo",
               [this] { OnClickLackIngredientVideo(); });
    BindButton("BookButtons/RecipeBtn", "OnOpenRecipe",
               [] { kitchen::OpenBookPopup("RecipePopup", true); });
    BindButton("BookButtons/BagBtn", "OnOpenBag",
               [] { kitchen::OpenBookPopup("BagPopup", false); });
    BindButton("BookButtons/LevelRoadBtn", "OnOpenLevelRoad",
               [] { kitchen::OpenLevelRoad(false); });
    BindButton("BookButtons/LevelRewardBtn", "OnOpenLevelReward",
               [] { kitchen::OpenBookPopup("LevelRewardPopup", false); });
    // Turns a gold plate method into a button handler. The plate is looked up at the tap, not at
    // binding, so the button does nothing when there is no gold plate and no stale pointer is
    // kept.
    auto gold = [this](void (DinnerGoldPlate::*op)()) {
        return [this, op] {
            if (DinnerGoldPlate* g = glodPlatectl.Get()) (g->*op)();
        };
    };
    BindButton("GoldPlate/Lock/UnlockBtn", "UnlockGlodPlate", gold(&DinnerGoldPlate::UnlockGlodPlate));
    BindButton("GoldPlate/Lock/Dialog/BuyBtn", "OnSubscribe", gold(&DinnerGoldPlate::OnSubscribe));
    BindButton("GoldPlate/Cooking/GoldGemBtn", "OnGemFinish", gold(&DinnerGoldPlate::OnGemFinish));
    BindButton("OrdersBtn", "OnOpenOrders", [this] {
        if (DinnerOrderCards* o = DinnerMissionTabel.Get()) o->IsOpen() ? o->Close() : o->Open();
    });
    BindButton("Orders/Cards/CloseBtn", "OnCloseOrders", [this] {
        if (DinnerOrderCards* o = DinnerMissionTabel.Get()) o->Close();
    });
    for (int slot = 0; slot < 2; ++slot) {
        // Slots count from 0 and the card objects from 1: slot 0 is bound under
        // Orders/Cards/Card1/ and slot 1 under Orders/Cards/Card2/. Each handler keeps its own
        // copy of the slot, as the loop variable is gone by the time of a tap.
        const std::string card = "Orders/Cards/Card" + std::to_string(slot + 1) + "/";
        auto orders = [this, slot](void (DinnerOrderCards::*op)(int)) {
            return [this, slot, op] {
                if (DinnerOrderCards* o = DinnerMissionTabel.Get()) (o->*op)(slot);
            };
        };
        BindButton(card + "MakeBtn", "OnClickMakeFood", orders(&DinnerOrderCards::OnClickMakeFood));
        BindButton(card + "BuyBtn", "OnClickBuyAndMake",
                   orders(&DinnerOrderCards::OnClickBuyAndMake));
        BindButton(card + "SkipBtn", "OnClickGemSkipWaiting",
                   orders(&DinnerOrderCards::OnClickGemSkipWaiting));
        BindButton(card + "RefreshBtn", "ShowRefreshTip", orders(&DinnerOrderCards::ShowRefreshTip));
        BindButton(card + "ShopBtn", "OnClickGoToShop", orders(&DinnerOrderCards::OnClickGoToShop));
    }
}

void DinnerScreen::FreshScreenCoins() {
    if (DinnerScreen* s = instace()) s->FreshCoin();
}

// Brings the parts around the normal plate up to date: the level reward's red point, the gold
// plate, which is shown only with purchases enabled, and the orders. Order cards still open when
// orders stop being available are closed; open ones are redrawn, and closed ones are left alone.
void DinnerScreen::RefreshSecondPlateAndOrders() {
    if (engine::Transform* t = transform().Find("BookButtons/LevelRewardBtn/RedPoint"))
        t->gameObject().SetActive(LevelRewardPopup::IsRewardDue());
    if (DinnerGoldPlate* g = glodPlatectl.Get()) {
        if (XGlobal::purchaseEnabled)
            g->Show();
        else
            g->Hide();
    }
    const bool orders = kitchen::DinnerOrders::Available();
    SetShown(ordersBtn, orders);
    if (DinnerOrderCards* o = DinnerMissionTabel.Get()) {
        if (!orders)
            o->Close();
        else if (o->IsOpen())
            o->RefreshMissinItemInfo();
    }
}

// Null while no character is seated, so callers test the result and skip the character's step; the
// plate's own logic goes on without it.
CharEatingCtl* DinnerScreen::Diner() {
    CharEatingManager* m = CharEatingManager::instance();
    return m != nullptr && m->shown() ? &m->curEatCtrl() : nullptr;
}

void DinnerScreen::ShowDiner() {
    CharEatingManager* m = CharEatingManager::Ensure();
    if (m == nullptr) return;
    // The mouth's transform comes from the drag handler, so the seat area and the place where food
    // is dropped refer to the same object. Without a handler the manager gets a null mouth.
    const FoodDragHandler* drag = foodDragger.Get();
    m->SetSeatArea(dinerArea.Get(), drag != nullptr ? drag->mouthRTrans.Get() : nullptr);
    // The character's sounds play only while the kitchen is the top screen, one at a time.
    m->curEatCtrl().playSound = [](std::string_view name) {
        const UIScreenController* c = UIScreenController::InstanceOrNull();
        if (c == nullptr || c->GetTopScreenName() != "DinnerScreen") return;
        XAudioPlayer& audio = XAudioPlayer::Instance();
        // Kept between calls, so the sound started last can be stopped before the next begins. The
        // name is stored as its own string because the view passed in need not outlive the call.
        static std::string last;
        if (!last.empty()) audio.stopSound(last);
        last = std::string(name);
        audio.playSound(name);
    };
    // The character gets the same roll that the screen passes to Greeting and Taste, so its own
    // steps work from the same number.
    m->curEatCtrl().roll = roll;
    m->ShowEatCharRoot();
}

void DinnerScreen::ShowMood(std::string_view key) {
    SetText(dinerMood, key.empty() ? std::string() : Localised(key));
}

void DinnerScreen::OnDestroy() {
    MsgFacade::removeMediator(this);
    if (instace_.Get() == this) instace_ = {};
}

void DinnerScreen::Init() {
    UIBaseScreen::Init();
}

// Prepares the whole screen on entry: seats the character, chooses the picker's dish, then draws
// the plate, the orders, the tutorial and the ingredient bubble. The dish is chosen before
// CheckData, because that call ends in RefreshPicker, which draws selectedFood.
void DinnerScreen::Show() {
    if (LocalDB::GetTutorialStep() == 2) LocalDB::UpdateTutorialStep(3);
    isCanClikIngredient = true;
    TipNotFly = false;
    UIBaseScreen::Show();
    engine::Time::SetTimeScale(1);
    SetShown(topPanel, true);
    ShowDiner();
    RefreshLevelBadge();
    LevelRewardPopup::StartLevelWatch(XGlobal::GetPlayerCurLevel());
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayMusic("Start_station_bg", 1.0f);
    if (curPlateState != PlateState::None) IsfromLevelToshowTip = false;
    SetShown(eatTip, false);
    // Start the picker on the first dish the player can cook now, else the first unlocked one.
    const int level = XGlobal::GetPlayerCurLevel();
    const kitchen::PlateStatus s = Kitchen::Status(Plate::Normal);
    // A remembered choice that no longer names a dish, or names a locked one, falls back to dish
    // 0. If the loop below finds nothing cookable, whatever stands here is what the picker shows.
    if (const Food* d = Kitchen::Dish(selectedFood);
        d == nullptr || !Kitchen::IsUnlocked(*d, level))
        selectedFood = 0;
    if (s.state == PlateState::None && Kitchen::IsTutorialGift(Plate::Normal,
                                                              Kitchen::TutorialDishIndex())) {
        // The tutorial cooks its own dish first.
        selectedFood = Kitchen::TutorialDishIndex();
    } else if (s.state == PlateState::None) {
        for (int i = 0; i < DishCount(); ++i) {
            const Food* d = Kitchen::Dish(i);
            if (d && Kitchen::IsUnlocked(*d, level) && Kitchen::Missing(*d).empty()) {
                selectedFood = i;
                break;
            }
        }
    }
    // CheckData comes before RefreshTutorial: it sets curPlateState, which the tutorial tests, and
    // it shows the picker on an empty plate, which the tutorial's card at step 4 has to hide again
    // afterwards.
    CheckData(true);
    RefreshSecondPlateAndOrders();
    RefreshTutorial();
    CheckShowIngerdientTip();
    // The bar accepts taps again once the screen is up.
    DelayInvoke::delayDo(
        [] {
            if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance()) bar->ClearMove();
        },
        0.4f, true);
}

// Redraws what a popup or another screen may have changed, but keeps selectedFood, so the player
// comes back to the dish left in the picker.
void DinnerScreen::GainFocus() {
    UIBaseScreen::GainFocus();
    CheckData(false);
    RefreshSecondPlateAndOrders();
    RefreshTutorial();
    CheckShowIngerdientTip();
}

void DinnerScreen::LooseFocus() {
    UIBaseScreen::LooseFocus();
    // Ends the view of an eaten dish. From here on CheckData finds None instead of Close and shows
    // the empty plate.
    if (curPlateState == PlateState::Close) curPlateState = PlateState::None;
    if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance()) bar->HideTutorialByStep(13);
    UIScreenController* c = UIScreenController::InstanceOrNull();
    // The top panel is hidden only when the recipe book is the current popup; without a screen
    // controller it stays visible.
    SetShown(topPanel, c == nullptr || c->GetCurrentPopupName() != "RecipePopup");
}

void DinnerScreen::Hide() {
    ShowRateOffer();
    SorvoSdk::Instance().CloseBanner();
    UIBaseScreen::Hide();
    if (curPlateState == PlateState::Close) curPlateState = PlateState::None;
    // The pending timer is stopped as well as the tip hidden; left running, it could cut short a
    // tip shown soon after the screen opens again.
    if (eatTipTimer_.IsRunning()) DelayInvoke::stopCoroutine(eatTipTimer_);
    SetShown(eatTip, false);
    if (FoodDragHandler* d = foodDragger.Get()) d->UpdateDragReady(false);
    if (DinnerGoldPlate* g = glodPlatectl.Get()) g->Hide();
    if (CharEatingManager* m = CharEatingManager::instance()) m->CloseEatCharRoot();
    CloseHand();
    // The kitchen's tutorial ends when the player leaves after the first meal; the menu then
    // lets the player start the next run.
    if (LocalDB::GetTutorialStep() == 12) LocalDB::UpdateTutorialStep(13);
}

void DinnerScreen::OnBack() {
    OnClose();
}

// Leaves by the bar's home button, or by pushing the front screen when there is no bar. The super
// offer is asked for after that change has been requested.
void DinnerScreen::OnClose() {
    IsfromLevelToshowTip = false;
    if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance())
        bar->OnClickButtonByIndex(MainButtomButtonCtrl::kHome);
    else if (UIScreenController* c = UIScreenController::InstanceOrNull())
        c->PushScreen("FrontUI");
    ShowSuperOffer();
}

void DinnerScreen::ShowRateOffer() {
    const int level = XGlobal::GetPlayerCurLevel();
    // Only these three levels ask for a rating, and the text below remembers each one: from "0" it
    // grows to "04", "048" and "04812". None of the marks 4, 8 and 12 occurs inside another or
    // where two of them join, so a plain substring search is enough; a level added here must keep
    // that true.
    if ((level != 4 && level != 8 && level != 12) || !LocalDB::CanShowRate()) return;
    // The levels the rating was offered at, as their decimal texts one after the other.
    const std::string shown = Self::PlayerPrefsSelfSelf::GetString("LevelShowLikeUs", "0");
    const std::string mark = std::to_string(level);
    if (shown != "0" && shown.find(mark) != std::string::npos) return;
    // Stored before the popup is pushed, so the level counts as asked even if no controller is
    // there to show it.
    Self::PlayerPrefsSelfSelf::SetString("LevelShowLikeUs", shown + mark);
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushRateUsPopup();
}

void DinnerScreen::ShowSuperOffer() {
    // From level 4, at most twice a launch (the count is reset at start-up) and never twice
    // within 180 s of real time.
    constexpr const char* kShows = "OncePlayShowSuperOfferNum";
    const double now = engine::Time::realtimeSinceStartup();
    const int shows = Self::PlayerPrefsSelfSelf::GetInt(kShows, 0);
    if (XGlobal::GetPlayerCurLevel() < 4 || shows > 1 || now - showSuperOfferTime <= 180) return;
    showSuperOfferTime = now;
    Self::PlayerPrefsSelfSelf::SetInt(kShows, shows + 1);
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup("SuperOfferPopup");
}

// Each frame it watches the level, looks after the ingredient bubble and, while the screen
// believes the plate is cooking, follows the stored plate. This is where the screen notices that a
// dish has finished by the clock, as no message is needed for it.
void DinnerScreen::Update() {
    if (!_isActive) return;
    LevelRewardPopup::WatchLevel(engine::Time::unscaledDeltaTime());
    // The bubble: looked for again every frame while hidden, drifting while shown.
    if (!IngredientTipShown()) {
        // Not while its tip, opened by tapping it, is up.
        const TipManager* tips = TipManager::instance();
        if (LocalDB::GetTutorialStep() >= 14 &&
            (tips == nullptr || !tips->IsShown(TipManager::TipMode::LackIngredient)))
            CheckShowIngerdientTip();
    } else {
        MoveIngredientBubble(engine::Time::unscaledDeltaTime());
    }
    if (curPlateState != PlateState::Cooking) return;
    // The time left comes from the device clock each frame (not from summed frame times), so a
    // paused or suspended game and a clock changed while the screen shows both read right.
    const kitchen::PlateStatus s = Kitchen::Status(Plate::Normal);
    if (s.state != PlateState::Cooking) {
        // The stored plate is no longer cooking. If it finished, FinishCooking uncovers the dish
        // and tells the other listeners; any other state, such as a plate emptied or opened
        // elsewhere, is simply drawn anew by CheckData.
        SpeedupCooking = 0;
        if (s.state == PlateState::CookFinish) {
            FinishCooking();
        } else {
            CheckData(false);
        }
        return;
    }
    remainCookSeconds = static_cast<float>(s.remainSeconds);
    SetText(timeText, Clock(s.remainSeconds));
    // The bar shows the part already done: with 200 s in all and 50 s left it stands at 0.75. A
    // total of 0 gives a full bar and avoids the division.
    if (engine::Image* fill = timeFill.Get())
        fill->fillAmount = totalCookSeconds > 0
                               ? 1.0f - remainCookSeconds / static_cast<float>(totalCookSeconds)
                               : 1.0f;
}

// ---------------------------------------------------------------- plate states

PlateState DinnerScreen::freshPlateState() {
    return Kitchen::Status(Plate::Normal).state;
}

// Reads the stored plate and draws it. The total, the time left and the skip price are stored
// first, because UpdateUIState writes the price to the button and Update divides by the total.
void DinnerScreen::CheckData(bool skipToLast) {
    const kitchen::PlateStatus s = Kitchen::Status(Plate::Normal);
    // A Close plate (a dish just eaten) shows as such until the screen loses focus.
    if (s.state == PlateState::None && curPlateState == PlateState::Close) {
        UpdateUIState(PlateState::Close, skipToLast);
        return;
    }
    totalCookSeconds = static_cast<int>(s.totalSeconds);
    remainCookSeconds = static_cast<float>(s.remainSeconds);
    // A negative price in the data counts as 0. When the plate holds no known dish, the price
    // keeps its former value, which is drawn only in the Cooking state.
    if (const Food* d = Kitchen::Dish(s.foodIdx)) SpeedupCooking = std::max(0, d->skipPriceNum);
    UpdateUIState(s.state, skipToLast);
}

void DinnerScreen::RefreshLevelBadge() {
    if (CharacterLevelHelper* badge = levelHelper.Get()) badge->UpdateState({1, 1, 1});
}

void DinnerScreen::ShowDishView(const kitchen::PlateStatus& s) {
    const Food* d = Kitchen::Dish(s.foodIdx);
    SetText(foodNameText, d ? DishName(s.foodIdx) : std::string());
    // The dish's picture once there is art; until then the plate's own panel.
    if (engine::Image* img = foodImg.Get()) img->SetEnabled(d != nullptr);
}

// Draws a given state and makes it the current one. The state is passed in and not taken from the
// store, since Close and a just finished plate are known to the caller; the dish and its remaining
// time are still read from the store.
void DinnerScreen::UpdateUIState(PlateState state, bool skipToLast) {
    const kitchen::PlateStatus s = Kitchen::Status(Plate::Normal);
    ShowDishView(s);
    SetPlateState(state, skipToLast);
    SetShown(PlateRedPoint, state == PlateState::CookFinish);
    if (state == PlateState::Cooking) {
        SetText(timeText, Clock(s.remainSeconds));
        SetText(gemPriceText, std::to_string(SpeedupCooking));
    }
    if (FoodDragHandler* drag = foodDragger.Get()) drag->UpdateDragReady(state == PlateState::Open);
    if (state == PlateState::None || state == PlateState::Cooking) ShowMood("");
    // An uncovered dish met again (a new session): the character greets it once more.
    if (state == PlateState::Open && curPlateState != PlateState::Open)
        ShowMood(orderFoodType == OrderStatusType::OrderBad ? "kitchen_greet_bad"
                                                            : "kitchen_greet_good");
    curPlateState = state;
    FreshCoin();  // what cooking or finishing now charged
    SetShown(RecipeRedPoint, LocalDB::IsHasAnyFoodToCook());
    RefreshPicker();
    RefreshStock();
    // A finished dish is uncovered at once.
    if (state == PlateState::CookFinish) OnOpenPlate();
}

fly_type DinnerScreen::ConvertSymbolTypeToFlyType(SymbolType symbolType) {
    // Symbols 1 to 22 in their order; each outfit flies its own picture.
    static constexpr fly_type kFly[22] = {
        fly_type::T_tabbu,   fly_type::T_tanxian,  fly_type::T_haidao,   fly_type::T_niuzai,
        fly_type::T_gongji,  fly_type::T_zuoluo,   fly_type::T_yuhang,   fly_type::T_shizi,
        fly_type::W_wufe,    fly_type::W_dianwan,  fly_type::W_shangban, fly_type::W_jiqi,
        fly_type::W_xiaochou, fly_type::W_xioafang, fly_type::W_feixing, fly_type::K_kitu,
        fly_type::K_tanxian, fly_type::K_guizu,    fly_type::K_nvzhuang, fly_type::K_niuzai,
        fly_type::K_haijun,  fly_type::K_shengdan};
    // The table starts at symbol 1, hence the minus one: symbol 1 takes the first entry and 22 the
    // last. Zero and values beyond 22 get the same picture as symbol 1. The order must follow the
    // symbol numbers.
    const int v = static_cast<int>(symbolType);
    return v >= 1 && v <= 22 ? kFly[v - 1] : fly_type::T_tabbu;
}

// Sends the symbol's picture from the dish to the bag button. Both ends are needed for the path,
// so nothing plays if either is absent.
void DinnerScreen::PlayGetSymbolRewardEffect(SymbolType symbolType) {
    const engine::Image* dish = foodImg.Get();
    engine::Transform* bag = transform().Find("BookButtons/BagBtn");
    if (dish == nullptr || bag == nullptr) return;
    CoinsAnimation::Play(ConvertSymbolTypeToFlyType(symbolType), dish->transform().position(),
                         bag->position(), 8, 0.03f, {}, false, {});
}

void DinnerScreen::SetPlateState(PlateState state, bool /*skipToLast*/) {
    // The plate's panels and state line switch at once: there is no clip to skip to its end.
    SetShown(cookingPanel, state == PlateState::Cooking);
    SetShown(openPanel, state == PlateState::Open);
    // An eaten dish shows the picker as well, so the next one can be chosen without leaving the
    // screen. In CookFinish none of the three panels shows, a moment that ends when OnOpenPlate
    // moves on to Open.
    SetShown(pickerPanel, state == PlateState::None || state == PlateState::Close);
    const char* key = "kitchen_plate_empty";
    switch (state) {
        case PlateState::Cooking:
            key = "kitchen_plate_cooking";
            break;
        case PlateState::CookFinish:
        case PlateState::Open:
            key = "kitchen_plate_ready";
            break;
        case PlateState::Close:
            key = "kitchen_plate_eaten";
            break;
        default:
            break;
    }
    SetText(plateStateText, Localised(key));
}

// Uncovers a finished dish. Nothing changes unless the kitchen accepts the opening, so a repeated
// call has no effect on the greeting or the taste.
void DinnerScreen::OnOpenPlate() {
    if (!Kitchen::Open(Plate::Normal)) return;
    // The character greets the dish it is about to get.
    orderFoodType = kitchen::Eating::Greeting(
        kitchen::Eating::EntryFor(Kitchen::Status(Plate::Normal).foodIdx, CurrentCharacter()),
        roll);
    // Clears the taste of the dish before. ReadyEat takes None as the sign that this dish has not
    // been tasted yet, and an old value would decide the mood for the wrong dish.
    eatTaste = EatStatusType::None;
    ShowMood(orderFoodType == OrderStatusType::OrderBad ? "kitchen_greet_bad" : "kitchen_greet_good");
    if (CharEatingCtl* diner = Diner()) diner->PlayerNextStep(orderFoodType);
    // Set before the two calls below: RefreshTutorial, reached through updateTutorialStep, looks
    // for Open at step 11, and UpdateUIState would otherwise greet again.
    curPlateState = PlateState::Open;
    updateTutorialStep(10);
    UpdateUIState(PlateState::Open, false);
}

// Ends the wait in the store first and then on screen, since opening the plate inside
// UpdateUIState needs the kitchen to hold a finished dish. Other listeners hear of it last, when
// the screen is already drawn.
void DinnerScreen::FinishCooking() {
    Kitchen::FinishCooking(Plate::Normal);
    UpdateUIState(PlateState::CookFinish, false);
    // Needed although OnOpenPlate has refreshed the tutorial: that refresh ran before the open
    // panel was shown, and the hand goes only to a button that is active. Now the serve button can
    // be found.
    RefreshTutorial();
    MsgFacade::sendMsg(MsgType::DinnerCookFinished, false);
}

// ---------------------------------------------------------------- buttons

void DinnerScreen::OnGemFinish() {
    if (curPlateState != PlateState::Cooking) return;
    const int price = SpeedupCooking;
    // The kitchen caps the price in the tutorial, charges it once and finishes the plate.
    if (!Kitchen::FinishNowWithGems(Plate::Normal, price)) {
        // Refused: nothing is assumed about the reason, and the screen goes back to what the store
        // holds.
        CheckData(false);
        return;
    }
    UpdateUIState(PlateState::CookFinish, false);
    RefreshTutorial();
    MsgFacade::sendMsg(MsgType::DinnerCookFinished, false);
}

void DinnerScreen::OnVideoFinish() {
    if (curPlateState != PlateState::Cooking) return;
    ui::TrackOnly("Video_NormalPlate_Click");
    if (!SorvoSdk::Instance().HasRewardAd(XGlobal::rewardVideoTag)) {
        // No video ready: the global controller's answer is the network tip; nothing changes.
        if (XGlobal* x = XGlobal::instance()) x->ShowRewardAd({});
        return;
    }
    // The video may outlast this screen, so the callback holds a Ref and tests it instead of
    // capturing this.
    engine::Ref<DinnerScreen> self(this);
    // The kitchen finishes the plate only if the video is watched while it still cooks.
    Kitchen::FinishNowWithVideo(Plate::Normal, [self] {
        ui::TrackOnly("Video_NormalPlate_Success");
        DinnerScreen* screen = self.Get();
        // While the callback was on its way, Update may already have seen the finished plate and
        // run FinishCooking. Testing for Cooking keeps the dish from being uncovered and announced
        // twice.
        if (screen != nullptr && screen->isActive() && curPlateState == PlateState::Cooking)
            screen->FinishCooking();
    });
}

// Works out how the current character likes the dish, from its entry, the earlier greeting and the
// roll. It needs an uncovered plate, so it has to run before serving. A result of None does not
// overwrite a taste already found.
void DinnerScreen::EatStart(Plate which) {
    const kitchen::PlateStatus s = Kitchen::Status(which);
    if (s.state != PlateState::Open) return;
    const EatStatusType taste = kitchen::Eating::Taste(
        kitchen::Eating::EntryFor(s.foodIdx, CurrentCharacter()), orderFoodType, roll);
    if (taste != EatStatusType::None) eatTaste = taste;
    if (CharEatingCtl* diner = Diner()) diner->PlayerNextStep(taste);
    ShowMood("kitchen_diner_waits");
}

void DinnerScreen::CheckShowIngerdientTip() {
    // Hidden first, so each early return below leaves no bubble on the screen.
    HideIngerdientTip();
    const auto slots = kitchen::LackTipRule::StoredSlots();
    if (!slots) return;
    // The stored time marks the end of a pause in asking; a watched video moves it two minutes
    // ahead. Whether there is something to ask for is then up to LackTipRule.
    const bool tipTime = engine::Wall().UtcNow() > PlayerInfo::Instance().ShowNeedIngredientTime();
    lackIngredients = kitchen::LackTipRule::For(*slots, tipTime);
    // Before tutorial step 14 the bubble keeps what it would ask for but stays hidden.
    if (!lackIngredients || LocalDB::GetTutorialStep() < 14) return;
    engine::GameObject* bubble = notEnoughtIngredientTip.Get();
    if (bubble == nullptr) return;
    auto* r = dynamic_cast<engine::RectTransform*>(&bubble->transform());
    // The place is remembered once, the first time the bubble is about to show and before
    // MoveIngredientBubble can shift it. Taking it later would make some point of its drift its
    // home.
    if (r != nullptr && !bubbleHomeKept_) {
        bubbleHome_ = r->anchoredPosition;
        bubbleHomeKept_ = true;
    }
    // At step 14, or after IngredientTipNotFly, the bubble is put back in its place; otherwise it
    // reappears where its drift left it.
    if (r != nullptr && (TipNotFly || LocalDB::GetTutorialStep() == 14))
        r->anchoredPosition = bubbleHome_;
    SetText(notEnoughtIngredientTipNum, lackIngredients->Label());
    if (engine::Image* icon = notEnoughtIngredientTipIcon.Get()) {
        // An ingredient without a picture shows its name only.
        GlobalData* d = GlobalData::Instance();
        const std::string sprite = d ? d->GetIngredientSprite(lackIngredients->type) : "";
        // The picture is looked up both with and without the .png ending, as either form may be
        // the one that exists.
        const bool pictured = !sprite.empty() &&
                              (engine::Resources::Exists("Sprites/" + sprite) ||
                               engine::Resources::Exists("Sprites/" + sprite + ".png"));
        icon->sprite = pictured ? sprite : std::string();
        icon->gameObject().SetActive(pictured);
    }
    if (engine::Transform* t = bubble->transform().Find("Name"))
        if (auto* name = t->gameObject().GetComponent<engine::Text>())
            name->text = kitchen::IngredientTitle(lackIngredients->type);
    bubble->SetActive(true);
}

bool DinnerScreen::IngredientTipShown() const {
    const engine::GameObject* g = notEnoughtIngredientTip.Get();
    return g != nullptr && g->activeSelf();
}

void DinnerScreen::HideIngerdientTip() {
    SetShown(notEnoughtIngredientTip, false);
}

// Stops the drift and brings the bubble home until the next Show clears the flag. If no home was
// kept, the bubble has not been shown and so has not drifted.
void DinnerScreen::IngredientTipNotFly() {
    TipNotFly = true;
    if (engine::GameObject* g = notEnoughtIngredientTip.Get())
        if (auto* r = dynamic_cast<engine::RectTransform*>(&g->transform()); r && bubbleHomeKept_)
            r->anchoredPosition = bubbleHome_;
}

// Moves the bubble 8 units a second along each axis for a direction of 1, so half a second shifts
// it by 4. It rests through step 14 and drifts from step 15 on.
void DinnerScreen::MoveIngredientBubble(float dt) {
    if (TipNotFly || LocalDB::GetTutorialStep() <= 14) return;
    engine::GameObject* g = notEnoughtIngredientTip.Get();
    auto* r = g ? dynamic_cast<engine::RectTransform*>(&g->transform()) : nullptr;
    if (r == nullptr) return;
    engine::Vector2 p = r->anchoredPosition;
    p.x += bubbleMovedir.x * dt * 8;
    p.y += bubbleMovedir.y * dt * 8;
    // Keeps the bubble 76 units inside the half width: a width of 1000 gives limits of 424 and
    // -424. The direction is set to point inward, not flipped, so a bubble that starts beyond a
    // limit heads back steadily instead of turning every frame.
    const float xEdge = img_screenwidth / 2 - 76;
    if (p.x > xEdge) bubbleMovedir.x = -1;
    if (p.x < -xEdge) bubbleMovedir.x = 1;
    if (p.y > img_screenheight / 2 - 76) bubbleMovedir.y = -1;
    if (p.y < 25) bubbleMovedir.y = 1;
    r->anchoredPosition = p;
}

void DinnerScreen::OnClickIngredientTip() {
    if (!isCanClikIngredient || !lackIngredients) return;
    TipManager::ShowTip(TipManager::TipMode::LackIngredient, lackIngredients->Offered(),
                        lackIngredients->type);
    // The bubble gives way to its tip. Update would look for it again in the next frame but holds
    // back while the tip is shown, so the two do not appear together.
    HideIngerdientTip();
}

void DinnerScreen::OnClickLackIngredientVideo() {
    if (!lackIngredients) return;
    ui::SendEvent("Video_Dinnerfood_Click");
    // A copy, because lackIngredients may be worked out anew while the video plays; the player
    // gets the ingredient and amount that were offered at the tap.
    const kitchen::LackTip tip = *lackIngredients;
    engine::Ref<DinnerScreen> self(this);
    if (XGlobal* x = XGlobal::instance())
        x->ShowRewardAd([self, tip] {
            LocalDB::UpdateIngredientCount(tip.type, tip.Offered());
            // No new request for two minutes after a reward. This and the stock are updated even
            // if the screen has gone; only the redraw needs it.
            PlayerInfo::Instance().ShowNeedIngredientTime(engine::Wall().UtcNow() +
                                                          std::chrono::minutes(2));
            if (DinnerScreen* screen = self.Get()) screen->ShowDinnerMissionInfo();
        });
}

void DinnerScreen::ShowDinnerMissionInfo() {
    RefreshStock();
    RefreshSecondPlateAndOrders();
    CheckShowIngerdientTip();
}

void DinnerScreen::FinishGoldCooking() {
    if (Kitchen::Status(Plate::Gold).state == PlateState::Cooking)
        Kitchen::FinishCooking(Plate::Gold);
}

// Serves the uncovered dish, whether from the button or from DinnerEatSuccess. The plate's status
// and the experience are read before Serve, which changes both; if serving is refused, the stored
// state is drawn again and no reward is shown.
void DinnerScreen::ReadyEat() {
    if (curPlateState != PlateState::Open) return;
    const kitchen::PlateStatus s = Kitchen::Status(Plate::Normal);
    // Served without an eat start first (the serve button): the bite is tasted now.
    if (eatTaste == EatStatusType::None) EatStart(Plate::Normal);
    const Food* d = Kitchen::Dish(s.foodIdx);
    const int expBefore = LocalDB::GetCharacterExp();
    if (d == nullptr || !Kitchen::Serve(Plate::Normal)) {
        CheckData(false);
        return;
    }
    // The tip shows what was really added to the store, not the dish's listed value: 120 before
    // and 150 after gives +30. A value that went down is shown as +0.
    const int gained = LocalDB::GetCharacterExp() - expBefore;
    ShowMood(TasteIsGood(eatTaste) ? "kitchen_taste_good" : "kitchen_taste_bad");
    if (CharEatingCtl* diner = Diner()) diner->PlayerEatingEnd();
    curPlateState = PlateState::Close;
    updateTutorialStep(11);
    // The badge takes the dish's experience: a level passed shows the level-up tip, whose
    // closing ends the kitchen's tutorial.
    RefreshLevelBadge();
    TipManager::ShowTip(
        TipManager::TipMode::Normal,
        Localised("kitchen_served") + " +" + std::to_string(std::max(0, gained)) + " EXP");
    UpdateUIState(PlateState::Close, false);
}

// Fills the tutorial's own card. Its texts are found by their paths below the card, and one that
// is absent is skipped.
void DinnerScreen::ShowDinnerTutorialMissionInfo() {
    const int idx = Kitchen::TutorialDishIndex();
    const Food* d = Kitchen::Dish(idx);
    engine::GameObject* card = TutorialMission.Get();
    if (d == nullptr || card == nullptr) return;
    auto text = [&](const char* path, const std::string& value) {
        if (engine::Transform* t = card->transform().Find(path))
            if (auto* l = t->gameObject().GetComponent<engine::Text>()) l->text = value;
    };
    text("Name", DishName(idx));
    text("Info", "+" + std::to_string(d->addExp) + " EXP");
    // What the dish needs and what the stock holds (the tutorial's dish is made without them).
    std::string needs;
    for (const FoodIngredient& n : Kitchen::Needs(*d)) {
        const Ingredient* ing = Kitchen::IngredientOf(n.ingredientType);
        if (!needs.empty()) needs += "   ";
        // Each entry reads as name, stock, slash, need: with 2 held and 3 needed it ends in 2/3.
        // An ingredient without a title key is shown by its enum name.
        needs += (ing && !ing->LanguageKey_Title.empty()
                      ? Localised(ing->LanguageKey_Title)
                      : std::string(engine::EnumName(n.ingredientType))) +
                 " " + std::to_string(LocalDB::GetIngredientCount(n.ingredientType)) + "/" +
                 std::to_string(n.needCount);
    }
    text("Needs", needs);
}

void DinnerScreen::OnTutorialMakeFood() {
    // Accepted only at step 4 and on a free plate. The step changes below, so a second tap cannot
    // start or charge the dish again.
    if (LocalDB::GetTutorialStep() != 4 || Kitchen::IsBusy(Plate::Normal)) return;
    const int idx = Kitchen::TutorialDishIndex();
    const Food* d = Kitchen::Dish(idx);
    if (d == nullptr) return;
    // The tutorial's order takes no ingredients; its coins are charged as far as they go.
    LocalDB::StartCookFood(idx);
    if (d->priceType == PriceType::coins) {
        PlayerInfo& p = PlayerInfo::Instance();
        const int coins = p.amountOfCoins();
        // The coins stop at 0: a price of 100 takes 250 down to 150 and 60 down to 0. A dish
        // priced in another currency costs nothing here.
        p.amountOfCoins(d->priceNum < coins ? coins - d->priceNum : 0);
    }
    // Step 10 has to be stored before the message goes out. handleMsg answers it with CheckData
    // and FinishCooking, so the tutorial's dish is ready without a wait, and uncovering it moves
    // the step from 10 to 11.
    LocalDB::UpdateTutorialStep(10);
    MsgFacade::sendMsg(MsgType::DinnerTutorialMissionMakeFood);
    SetShown(TutorialMission, false);
    RefreshTutorial();
}

void DinnerScreen::OnPrevDish() {
    const int n = DishCount();
    if (n == 0) return;
    // Adding n keeps the value from going negative: with 5 dishes, one step back from 0 gives 4.
    // Locked dishes are not skipped; RefreshPicker shows the level they need.
    selectedFood = (selectedFood - 1 + n) % n;
    RefreshPicker();
}

void DinnerScreen::OnNextDish() {
    const int n = DishCount();
    if (n == 0) return;
    selectedFood = (selectedFood + 1) % n;
    RefreshPicker();
}

// Tries to cook the dish in the picker and tells the player why when it cannot. The lock is tested
// before Cook so that a locked dish gets its own tip, and the other refusals follow from Cook's
// result.
void DinnerScreen::OnCookSelected() {
    const Food* d = Kitchen::Dish(selectedFood);
    if (d == nullptr) return;
    if (!Kitchen::IsUnlocked(*d, XGlobal::GetPlayerCurLevel())) {
        TipManager::ShowTip(TipManager::TipMode::Normal, Localised("kitchen_dish_locked"));
        return;
    }
    // The plate's own rule: a busy plate keeps its dish (the kitchen sends the eat-first tip).
    const kitchen::CookResult r = Kitchen::Cook(Plate::Normal, selectedFood);
    switch (r) {
        case kitchen::CookResult::Started:
            break;
        case kitchen::CookResult::MissingIngredients:
            TipManager::ShowTip(TipManager::TipMode::Normal,
                                Localised("kitchen_missing_ingredients"));
            return;
        case kitchen::CookResult::NotEnoughCurrency:
            TipManager::ShowTip(TipManager::TipMode::Normal,
                                Localised(d->priceType == PriceType::gems
                                              ? "kitchen_not_enough_gems"
                                              : "kitchen_not_enough_coins"));
            return;
        default:
            GlobalInit::Log("DinnerScreen: not cooked: " + std::string(kitchen::Name(r)));
            return;
    }
    // Stored ahead of the message: DinnerOrdered makes the screen read the plate again, and a dish
    // that turned out ready would be uncovered right there, which advances the tutorial only from
    // step 10.
    if (LocalDB::GetTutorialStep() == 3) LocalDB::UpdateTutorialStep(10);
    MsgFacade::sendMsg(MsgType::DinnerOrdered, selectedFood);
    RefreshTutorial();
}

void DinnerScreen::OnBuyGem() {
    // The tab is chosen before the popup is pushed, so it is already in place when the shop comes
    // up; OnBuyCoin keeps the same order.
    XGlobal::shopTabReadyShow = ShopTabType::Gem;
    if (Game* g = Game::Instance()) g->isMainScreenPushShop = false;
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup("ShopPopup");
    MsgFacade::sendMsg(MsgType::Inshopbyself, InShopType::SelfinGem);
}

void DinnerScreen::OnBuyCoin() {
    XGlobal::shopTabReadyShow = ShopTabType::Coin;
    if (Game* g = Game::Instance()) g->isMainScreenPushShop = false;
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup("ShopPopup");
    MsgFacade::sendMsg(MsgType::Inshopbyself, InShopType::SelfinCoin);
}

// ---------------------------------------------------------------- bus

void DinnerScreen::handleMsg(MsgType msgId, const std::any& /*body*/, const Action& /*a1*/,
                             const Action& /*a2*/) {
    switch (msgId) {
        case MsgType::DinnerOrdered:
            if (IsGoldCook) return;
            // Only an idle plate starts to count; a finished or uncovered one keeps its dish.
            if (curPlateState == PlateState::CookFinish || curPlateState == PlateState::Open)
                return;
            CheckData(false);
            break;
        case MsgType::DinnerMissionMakeFood:
        case MsgType::DinnerTutorialMissionMakeFood:
            // An order made through the cards or the tutorial does not wait: CheckData first picks
            // up the newly started dish, and if it is cooking it is finished at once.
            CheckData(false);
            if (curPlateState == PlateState::Cooking) FinishCooking();
            break;
        case MsgType::DinnerNeedEatingTip:
            ShowEatTip(3);
            break;
        case MsgType::DinnerEatStart: {
            EatStart(IsGoldCook ? Plate::Gold : Plate::Normal);
            // Taps on the ingredient bubble are ignored for three seconds from the start of a
            // bite, and the Ref lets the timer run out harmlessly if the screen is gone by then.
            isCanClikIngredient = false;
            engine::Ref<DinnerScreen> self(this);
            DelayInvoke::delayDo(
                [self] {
                    if (DinnerScreen* screen = self.Get()) screen->isCanClikIngredient = true;
                },
                3.0f, true);
            break;
        }
        case MsgType::DinnerEatSuccess:
            if (!IsGoldCook) {
                ReadyEat();
            } else {
                // The taste has to be found before the dish is served, because EatStart returns
                // early unless the plate is still Open. The verdict is then kept in good, ahead of
                // the serving and the reset of eatTaste below.
                if (eatTaste == EatStatusType::None) EatStart(Plate::Gold);
                const bool good = TasteIsGood(eatTaste);
                // The gold plate's own component does the serving when there is one. Without it
                // the dish is served here, and the gold mode ends only if the kitchen accepted
                // that.
                if (DinnerGoldPlate* g = glodPlatectl.Get())
                    g->EatSuccess();
                else if (Kitchen::Serve(Plate::Gold))
                    IsGoldCook = false;
                ShowMood(good ? "kitchen_taste_good" : "kitchen_taste_bad");
                if (CharEatingCtl* diner = Diner()) diner->PlayerEatingEnd();
                eatTaste = EatStatusType::None;
                FreshCoin();
                RefreshLevelBadge();
            }
            break;
        case MsgType::DinnerEatFailed:
            // The dish stays on the plate, so the failed bite's taste is dropped and the next
            // attempt is tasted anew.
            eatTaste = EatStatusType::None;
            if (CharEatingCtl* diner = Diner()) diner->PlayReset();
            ShowMood("");
            break;
        case MsgType::DinnerMissionGoldMakeFood:
            FinishGoldCooking();
            if (DinnerGoldPlate* g = glodPlatectl.Get()) g->CheckData();
            break;
        case MsgType::GameDataDownloadSuccess:
            RefreshTutorial();
            break;
        case MsgType::UpdateIngredientNums:  // granted elsewhere (a tip, the bag's buy)
            RefreshStock();
            break;
        default:
            break;
    }
}

void DinnerScreen::ShowEatTip(float seconds) {
    SetShown(eatTip, true);
    // A new request restarts the time: with 3 s each, a tip shown at 0 s and again at 2 s
    // disappears at 5 s, not at 3 s.
    if (eatTipTimer_.IsRunning()) DelayInvoke::stopCoroutine(eatTipTimer_);
    engine::Ref<DinnerScreen> self(this);
    eatTipTimer_ = DelayInvoke::delayDo(
        [self] {
            if (DinnerScreen* s = self.Get()) SetShown(s->eatTip, false);
        },
        seconds, true);
}

// ---------------------------------------------------------------- views

std::string DinnerScreen::Localised(std::string_view key) const {
    LanguageManager* lm = LanguageManager::Instance();
    return lm ? lm->GetLanguageStringByCountry("", key) : std::string(key);
}

// An index without a dish gives an empty text; a dish without a name key shows its plain name from
// the data.
std::string DinnerScreen::DishName(int foodIdx) const {
    const Food* d = Kitchen::Dish(foodIdx);
    if (d == nullptr) return {};
    return d->LanguageKey_Name.empty() ? d->name : Localised(d->LanguageKey_Name);
}

// Draws the dish at selectedFood with its time, experience, needs and price. It is called after
// each plate change too, since stock and plate both decide whether the cook button looks enabled.
void DinnerScreen::RefreshPicker() {
    const Food* d = Kitchen::Dish(selectedFood);
    if (d == nullptr) return;
    SetText(pickName, DishName(selectedFood));
    const bool unlocked = Kitchen::IsUnlocked(*d, XGlobal::GetPlayerCurLevel());
    std::string info = Clock(d->finishSecoinds) + "   +" + std::to_string(d->addExp) + " EXP";
    // For a locked dish the level it needs takes the place of time and experience.
    if (!unlocked) info = Localised("kitchen_unlock_level") + " " + std::to_string(d->unlockNum);
    SetText(pickInfo, info);
    std::string needs;
    for (const FoodIngredient& n : Kitchen::Needs(*d)) {
        const Ingredient* ing = Kitchen::IngredientOf(n.ingredientType);
        std::string name = ing && !ing->LanguageKey_Title.empty()
                               ? Localised(ing->LanguageKey_Title)
                               : std::string(engine::EnumName(n.ingredientType));
        if (!needs.empty()) needs += "   ";
        needs += name + " " + std::to_string(LocalDB::GetIngredientCount(n.ingredientType)) + "/" +
                 std::to_string(n.needCount);
    }
    SetText(pickNeeds, needs);
    SetText(pickPrice, std::to_string(d->priceNum));
    // The cook button looks disabled while the dish is locked or lacks ingredients; a tap on it
    // still says why.
    const bool cookable =
        Kitchen::CanCookNow(Plate::Normal, selectedFood, XGlobal::GetPlayerCurLevel());
    if (engine::Image* img = cookBtnImage.Get()) {
        // The button's own colour is kept before the first tint. Read later, it might be the
        // disabled grey, and the button could not get its real colour back.
        if (!cookColorKept_) {
            cookColor_ = img->color;
            cookColorKept_ = true;
        }
        img->color = cookable ? cookColor_ : kDisabledCook;
    }
    if (engine::Text* t = cookBtnLabel.Get()) t->color.a = cookable ? 1.0f : 0.55f;
    cookLooksEnabled_ = cookable;
}

void DinnerScreen::RefreshStock() {
    std::string stock;
    GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return;
    for (const Ingredient& ing : data->ingredientList) {
        if (!stock.empty()) stock += "  ";
        stock += (ing.LanguageKey_Title.empty() ? ing.name : Localised(ing.LanguageKey_Title)) +
                 " " + std::to_string(LocalDB::GetIngredientCount(ing.type));
    }
    SetText(stockText, stock);
}

// Moves on by one step only from exactly n, so calling it again, or outside the tutorial, does not
// advance anything. The hand is refreshed in either case.
void DinnerScreen::updateTutorialStep(int n) {
    if (LocalDB::GetTutorialStep() == n) LocalDB::UpdateTutorialStep(n + 1);
    RefreshTutorial();
}

// Makes the hint hand and the tutorial's card agree with the step and the plate. The bar is
// refreshed even while this screen is inactive; the rest is left for when it is shown.
void DinnerScreen::RefreshTutorial() {
    if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance()) bar->RefreshToturailStep();
    if (!_isActive) return;
    int step = LocalDB::GetTutorialStep();
    // The tutorial follows the plate: a dish already cooking (cooked before the kitchen's
    // tutorial began, or the step not stored) counts as the tutorial's cooking, an uncovered
    // one as its uncovering, so the masks never wait for what cannot happen.
    const PlateState plateNow = Kitchen::Status(Plate::Normal).state;
    if ((step == 3 || step == 4) && Kitchen::IsBusy(Plate::Normal)) {
        LocalDB::UpdateTutorialStep(10);
        step = 10;
    }
    // Follows the correction above, so both can apply in one pass: step 3 with a dish already
    // uncovered goes to 10 and then straight to 11.
    if (step == 10 && plateNow == PlateState::Open) {
        LocalDB::UpdateTutorialStep(11);
        step = 11;
    }
    // Where the kitchen's tutorial wants the next tap (cook, finish now, serve, go home), and
    // the side the arrow points from, chosen so it covers none of the screen's text: the cook
    // button sits between the dish's lines and the tab bar, and the close button between the
    // top bar and the stock line, so they are pointed at from their right; the plate's buttons
    // have free room below their panels.
    const char* target = nullptr;
    const char* dir = "Dir_up";
    // Step 4: the tutorial's own order card in the picker's place.
    const bool tutorialCard = step == 4 && curPlateState == PlateState::None;
    // Set on every refresh, so the card also goes away once the step has passed or a dish is on
    // the plate.
    SetShown(TutorialMission, tutorialCard);
    if (tutorialCard) {
        SetShown(pickerPanel, false);
        ShowDinnerTutorialMissionInfo();
    }
    if (step == 3 && curPlateState == PlateState::None) {
        // The recipe book, where the tutorial's dish is put on the order; pointed at from above,
        // where the seated character leaves room (the picker's lines lie below it).
        target = "BookButtons/RecipeBtn";
        dir = "Dir_down";
    } else if (tutorialCard) {
        // From its left, beside the card's own lines.
        target = "TutorialOrder/MakeBtn";
        dir = "Dir_right";
    } else if (step == 10 && curPlateState == PlateState::Cooking) {
        target = "Plate/Cooking/GemBtn";
    } else if (step == 11 && curPlateState == PlateState::Open) {
        target = "Plate/Open/EatBtn";
    } else if (step == 12 || step == 13) {  // 13: the level-up tip was closed here
        target = "CloseBtn";
        dir = "Dir_left";
    }
    engine::Transform* t = target ? transform().Find(target) : nullptr;
    // No step wants a tap, or its button is on a hidden panel. The hand is taken away, so it does
    // not point at something that cannot be tapped.
    if (t == nullptr || !t->gameObject().activeInHierarchy()) {
        CloseHand();
        return;
    }
    if (ScreenServices::showTutorialHand)
        ScreenServices::showTutorialHand(t->position(), dir, &t->gameObject());
    // Remembered so that CloseHand can name the object this screen pointed at.
    handTarget_ = engine::Ref<engine::GameObject>(&t->gameObject());
}

void DinnerScreen::CloseHand() {
    engine::GameObject* target = handTarget_.Get();
    if (target == nullptr) return;
    // Forgotten before the call, so closing a second time does nothing.
    handTarget_ = {};
    // Only the kitchen's own hand: one the bar placed since stays.
    if (ScreenServices::closeTutorialHand) ScreenServices::closeTutorialHand(target);
}

// ---------------------------------------------------------------- registration

namespace kitchen {

// Registers the kitchen's components by name and fills in the callbacks through which other layers
// reach this screen. Those that need the screen ask for the instance when called, so they may be
// set up before it exists and do nothing without it.
void RegisterKitchenScreenComponents() {
    engine::ComponentRegistry::Register<DinnerScreen>("DinnerScreen");
    RegisterKitchenBookComponents();
    engine::ComponentRegistry::Register<DinnerGoldPlate>("DinnerGoldPlate");
    engine::ComponentRegistry::Register<DinnerOrderCards>("DinnerOrderCards");
    engine::ComponentRegistry::Register<FoodDragHandler>("FoodDragHandler");
    EconomyServices::dinnerIsGoldCook = [] { return DinnerScreen::IsGoldCook; };
    // The missing-ingredient video tip of the tip layer refreshes the orders and seats the
    // bubble.
    RewardServices::showDinnerMissionInfo = [] {
        if (DinnerScreen* s = DinnerScreen::instace()) s->ShowDinnerMissionInfo();
    };
    RewardServices::ingredientTipNotFly = [] {
        if (DinnerScreen* s = DinnerScreen::instace()) s->IngredientTipNotFly();
    };
    // The recipe red points: some unlocked dish has its ingredients in the stock.
    CharacterStateServices::isHasAnyFoodToCook = [] {
        const int level = XGlobal::GetPlayerCurLevel();
        for (int i = 0; i < DishCount(); ++i) {
            const Food* d = Kitchen::Dish(i);
            // Stops at the first dish that is unlocked and has nothing missing. The price and the
            // state of the plate are not considered, so the red point can show while the cook
            // button is disabled.
            if (d && Kitchen::IsUnlocked(*d, level) && Kitchen::Missing(*d).empty()) return true;
        }
        return false;
    };
}

}  // namespace kitchen
