/*
 * Draws the gold plate's panel from the status the kitchen keeps and passes the player's taps back
 * to it. CheckData reads that status and hands its state to UpdateUIState, which redraws the panel
 * and records the state in curPlateState. Update polls only while the recorded state is Cooking.
 * After a meal the panel holds Close on its own account until Hide clears it.
 */
#include "kitchen/screen/DinnerGoldPlate.h"
#include "kitchen/screen/CharEating.h"

#include <algorithm>
#include <cstdio>

#include "core/AudioPlayer.h"
#include "core/LanguageManager.h"
#include "definitions/XGlobal.h"
#include "profile/PlayerInfo.h"
#include "kitchen/KitchenEating.h"
#include "kitchen/KitchenGoldPlate.h"
#include "kitchen/screen/DinnerScreen.h"
#include "profile/LocalDB.h"
#include "ui/framework/UIScreenController.h"

engine::Ref<DinnerGoldPlate> DinnerGoldPlate::instance_;
PlateState DinnerGoldPlate::curPlateState = PlateState::None;

namespace {

using kitchen::Kitchen;
using kitchen::Plate;

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (engine::Text* l = t.Get()) l->text = value;
}

std::string Localised(std::string_view key) {
    LanguageManager* lm = LanguageManager::Instance();
    return lm ? lm->GetLanguageStringByCountry("", key) : std::string(key);
}

// Minutes are not folded into hours, so 3725 seconds reads "62:05"; a negative time reads "00:00".
std::string Clock(int64_t seconds) {
    seconds = std::max<int64_t>(0, seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return buf;
}

}  // namespace

void DinnerGoldPlate::Reflect(engine::FieldList<DinnerGoldPlate>& f) {
    using G = DinnerGoldPlate;
    f("LockPlate", &G::LockPlate)("finishDialog", &G::finishDialog)(
        "cookingPanel", &G::cookingPanel)("GemBuyPlateBtn", &G::GemBuyPlateBtn)(
        "stateText", &G::stateText)("timeText", &G::timeText)("priceText", &G::priceText)(
        "gemPriceText", &G::gemPriceText)("nameText", &G::nameText)("dragger", &G::dragger);
}

void DinnerGoldPlate::Awake() {
    if (!instance_) instance_ = engine::Ref<DinnerGoldPlate>(this);
    SetShown(finishDialog, false);
}

PlateState DinnerGoldPlate::freshPlateState() {
    return Kitchen::Status(Plate::Gold).state;
}

void DinnerGoldPlate::Show() {
    gameObject().SetActive(true);
    CheckData();
}

void DinnerGoldPlate::Hide() {
    // Forgetting Close lets the next Show follow the stored status again; otherwise CheckData
    // would keep showing the eaten plate while that status is None.
    if (curPlateState == PlateState::Close) curPlateState = PlateState::None;
    if (FoodDragHandler* d = dragger.Get()) d->UpdateDragReady(false);
    gameObject().SetActive(false);
}

void DinnerGoldPlate::CheckData() {
    const kitchen::PlateStatus s = Kitchen::Status(Plate::Gold);
    // A status of None would draw the empty plate as soon as the meal ends; while Close is still
    // recorded, the eaten text stays instead.
    if (s.state == PlateState::None && curPlateState == PlateState::Close) {
        UpdateUIState(PlateState::Close);
        return;
    }
    if (const Food* d = Kitchen::Dish(s.foodIdx)) SpeedupCooking = std::max(0, d->skipPriceNum);
    UpdateUIState(s.state);
}

void DinnerGoldPlate::UpdateUIState(PlateState state) {
    const bool unlocked = kitchen::GoldPlate::IsUnlocked();
    SetShown(LockPlate, !unlocked);
    // Only an unlocked plate shuts the dialog: a redraw of a locked one must leave it as the
    // player's tap put it.
    if (unlocked) SetShown(finishDialog, false);
    SetShown(cookingPanel, unlocked && state == PlateState::Cooking);
    SetText(priceText, std::to_string(kitchen::GoldPlate::kGemPrice));
    const kitchen::PlateStatus s = Kitchen::Status(Plate::Gold);
    const Food* d = Kitchen::Dish(s.foodIdx);
    SetText(nameText, d == nullptr ? std::string()
                                   : (d->LanguageKey_Name.empty() ? d->name
                                                                  : Localised(d->LanguageKey_Name)));
    const char* key = "kitchen_gold_locked";
    if (unlocked) {
        switch (state) {
            case PlateState::Cooking:
                key = "kitchen_plate_cooking";
                break;
            case PlateState::CookFinish:
            case PlateState::Open:
                key = "kitchen_gold_drag";
                break;
            case PlateState::Close:
                key = "kitchen_plate_eaten";
                break;
            default:
                key = "kitchen_plate_empty";
                break;
        }
    }
    SetText(stateText, Localised(key));
    if (state == PlateState::Cooking) {
        SetText(timeText, Clock(s.remainSeconds));
        SetText(gemPriceText, std::to_string(SpeedupCooking));
    }
    if (FoodDragHandler* drag = dragger.Get()) {
        drag->UpdateDragReady(state == PlateState::Open);
        drag->gameObject().SetActive(state == PlateState::Open);
    }
    // Recorded before the step below, whose nested call records Open; written after it, this line
    // would put CookFinish back.
    curPlateState = state;
    // A finished dish is uncovered during the same redraw: the nested call passes Open, so this
    // test fails there and the recursion ends one level down. Should Kitchen::Open refuse, the
    // panel stays at CookFinish with the dragger off.
    if (state == PlateState::CookFinish && Kitchen::Open(Plate::Gold)) {
        // Uncovered at once: the character greets the dish.
        if (DinnerScreen* screen = DinnerScreen::instace())
            screen->orderFoodType = kitchen::Eating::Greeting(
                kitchen::Eating::EntryFor(s.foodIdx, static_cast<CharacterType>(
                                                         PlayerInfo::Instance().currentCharacter())),
                screen->roll);
        // The greeting is stored on the screen first, since the diner is handed that same value;
        // without a screen or a diner the plate still opens.
        if (DinnerScreen* screen = DinnerScreen::instace())
            if (CharEatingCtl* diner = DinnerScreen::Diner())
                diner->PlayerNextStep(screen->orderFoodType);
        UpdateUIState(PlateState::Open);
    }
}

void DinnerGoldPlate::Update() {
    if (curPlateState != PlateState::Cooking) return;
    const kitchen::PlateStatus s = Kitchen::Status(Plate::Gold);
    // The stored status has moved on while the panel still counts down. The price is cleared first
    // because CheckData sets it again only if there is a dish.
    if (s.state != PlateState::Cooking) {
        SpeedupCooking = 0;
        if (s.state == PlateState::CookFinish) Kitchen::FinishCooking(Plate::Gold);
        CheckData();
        return;
    }
    SetText(timeText, Clock(s.remainSeconds));
}

void DinnerGoldPlate::UnlockGlodPlate() {
    if (!kitchen::GoldPlate::ForSale() || LocalDB::subscribed || kitchen::GoldPlate::IsUnlocked())
        return;
    engine::GameObject* dialog = finishDialog.Get();
    // A second tap on the locked plate closes the dialog again, and the buy button goes with it.
    const bool show = dialog != nullptr && !dialog->activeSelf();
    SetShown(finishDialog, show);
    SetShown(GemBuyPlateBtn, show);
}

void DinnerGoldPlate::OnSubscribe() {
    const kitchen::GoldPlateBuy r = kitchen::GoldPlate::Buy();
    if (r == kitchen::GoldPlateBuy::Bought) {
        DinnerScreen::FreshScreenCoins();
        SetShown(finishDialog, false);
    }
    CheckData();
}

void DinnerGoldPlate::OnGemFinish() {
    if (curPlateState != PlateState::Cooking) return;
    if (Kitchen::FinishNowWithGems(Plate::Gold, SpeedupCooking)) DinnerScreen::FreshScreenCoins();
    CheckData();
}

void DinnerGoldPlate::OnOrderDinner() {
    if (!kitchen::GoldPlate::IsUnlocked() || Kitchen::IsBusy(Plate::Gold)) return;
    // Both flags are set before the popup is pushed, so that they already hold when it opens.
    DinnerScreen::recipeOrder = false;
    DinnerScreen::IsGoldCook = true;
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup("RecipePopup");
}

void DinnerGoldPlate::EatSuccess() {
    // Nothing was served: the panel is redrawn from the status, without the eating sound.
    if (!Kitchen::Serve(Plate::Gold)) {
        CheckData();
        return;
    }
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound("sfx_ui_cook_eat", true);
    DinnerScreen::IsGoldCook = false;
    // Drawn directly, not through CheckData, which holds on to Close only once it has been
    // recorded here.
    UpdateUIState(PlateState::Close);
}
