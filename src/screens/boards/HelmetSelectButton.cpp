/*
 * Shows one board kind as owned, for sale or offered for a video, and answers a tap to match.
 * UpdateSelectState caches the kind, its price and its state, and both the tap and the purchase
 * work from that cache, so it has to run again after a change of kind or ownership. A purchase
 * goes to PurchaseHandler with two callbacks that lead back to this button. The row's
 * HelmetThemeButton is told its colours, index and state from outside.
 */
#include "screens/boards/HelmetSelectButton.h"

#include "definitions/HelmetManager.h"
#include "definitions/PurchaseHandler.h"
#include "native/SorvoSdk.h"
#include "ui/framework/UIScreenController.h"

void HelmetSelectButton::ShowVideo(int rewardId) {
    ++videosAsked;
    SorvoSdk::Instance().ShowRewardAd(rewardId);
}

void HelmetSelectButton::Reflect(engine::FieldList<HelmetSelectButton>& f) {
    f("buy", &HelmetSelectButton::buy)("select", &HelmetSelectButton::select)(
        "free", &HelmetSelectButton::free)("buycoinSprite", &HelmetSelectButton::buycoinSprite)(
        "buykeySprite", &HelmetSelectButton::buykeySprite)("buypriceSprite",
                                                           &HelmetSelectButton::buypriceSprite);
}

// Each object is switched by its own comparison with the new state, so no two of them are turned
// on together.
void HelmetSelectButton::SetState(State s) {
    activeState = s;
    if (engine::GameObject* o = buy.Get()) o->SetActive(s == State::buy);
    if (engine::GameObject* o = select.Get()) o->SetActive(s == State::select);
    if (engine::GameObject* o = free.Get()) o->SetActive(s == State::freeView);
}

void HelmetSelectButton::UpdateSelectState(Helmets::HelmType helmType) {
    if (!isInited) return;
    helmunlocked = HelmetManager::Instance().isHelmetUnlocked(helmType);
    const Helmets::Helm* row = Helmets::Get(helmType);
    // A kind without a table row gets a default Helm, so no price or unlock type of the previous
    // kind is left behind.
    currentHelm = row != nullptr ? *row : Helmets::Helm{};
    currentHelmtype = helmType;
    unlocktype = currentHelm.unlockType;
    price = currentHelm.price;
    if (helmunlocked) return SetState(State::select);
    SetState(helmType == Helmets::HelmType::snowhelm ? State::freeView : State::buy);
    // An unlock type other than coins or keys turns both icons off.
    if (engine::GameObject* c = buycoinSprite.Get())
        c->SetActive(unlocktype == Helmets::UnlockType::coins);
    if (engine::GameObject* k = buykeySprite.Get())
        k->SetActive(unlocktype == Helmets::UnlockType::keys);
    if (engine::Text* t = buypriceSprite.Get()) t->text = std::to_string(price);
}

void HelmetSelectButton::OnClick() {
    if (!isInited) return;
    if (activeState == State::freeView) {
        ShowVideo(9);
    } else if (activeState == State::buy) {
        PurchaseHelmetTheme();
    }
}

void HelmetSelectButton::PurchaseHelmetTheme() {
    if (_purchaseInProgress) return;
    // Set before the request goes out, because the handler can call back before it returns; set
    // afterwards, it would overwrite the reset and block later purchases.
    _purchaseInProgress = true;
    PurchaseButton request;
    request.PurchaseSuccessful = [ref = engine::Ref<HelmetSelectButton>(this)] {
        if (HelmetSelectButton* b = ref.Get()) b->PurchaseHelmetSuccess();
    };
    request.PurchaseFailure = [ref = engine::Ref<HelmetSelectButton>(this)] {
        if (HelmetSelectButton* b = ref.Get()) b->PurchaseHelmetFailure();
    };
    PurchaseHandler::Instance().PurchaseHelmetTheme(currentHelmtype, request);
}

void HelmetSelectButton::PurchaseHelmetSuccess() {
    _purchaseInProgress = false;
    if (UIScreenController* c = UIScreenController::InstanceOrNull())
        c->ShowUnlockAnimationForHelmet(currentHelmtype);
}

void HelmetThemeButton::Reflect(engine::FieldList<HelmetThemeButton>& f) {
    f("_background", &HelmetThemeButton::_background)("_icon", &HelmetThemeButton::_icon)(
        "selectedSprite", &HelmetThemeButton::selectedSprite)("ownedSprite",
                                                              &HelmetThemeButton::ownedSprite);
}

void HelmetThemeButton::InitButton(engine::Color icon, engine::Color background, int index) {
    if (engine::Image* i = _icon.Get()) i->color = icon;
    if (engine::Image* b = _background.Get()) b->color = background;
    _index = index;
}

void HelmetThemeButton::SetButtonState(int state) {
    // State 0 turns both marks off, and a shown kind that is owned carries only the selected mark.
    if (engine::GameObject* s = selectedSprite.Get()) s->SetActive(state == 2);
    if (engine::GameObject* o = ownedSprite.Get()) o->SetActive(state == 1);
}
