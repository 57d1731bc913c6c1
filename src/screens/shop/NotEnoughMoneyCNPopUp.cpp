/*
 * Offers twelve coin and gem packs when a currency runs short, and keeps the shown balance
 * current. One table drives both the buy bindings made in Awake and the prices written in Show. A
 * purchase goes out through XGlobal, and its result comes back as a message to handleMsg. The
 * popup is registered for messages from Awake to OnDestroy, so it also receives them while hidden.
 */
#include "screens/shop/NotEnoughMoneyCNPopUp.h"

#include <string>

#include "core/MsgFacade.h"
#include "core/MsgType.h"
#include "definitions/XGlobal.h"
#include "screens/shop/ShopHelpers.h"
#include "ui/framework/UIScreenController.h"

// Each path is paired with the id used for both its price and its billing, so a changed id moves
// the two together.
const NotEnoughMoneyCNPopUp::PackButton NotEnoughMoneyCNPopUp::kPacks[12] = {
    {"Window/Packs/Gem1", 1},   {"Window/Packs/Gem2", 2},   {"Window/Packs/Gem3", 3},
    {"Window/Packs/Gem4", 4},   {"Window/Packs/Gem5", 5},   {"Window/Packs/Gem6", 6},
    {"Window/Packs/Coin1", 7},  {"Window/Packs/Coin2", 8},  {"Window/Packs/Coin3", 9},
    {"Window/Packs/Coin4", 10}, {"Window/Packs/Coin5", 11}, {"Window/Packs/Coin6", 12},
};

void NotEnoughMoneyCNPopUp::Reflect(engine::FieldList<NotEnoughMoneyCNPopUp>& f) {
    ReflectBaseScreen(f);
    f("lackCoin", &NotEnoughMoneyCNPopUp::lackCoin)("lackGem", &NotEnoughMoneyCNPopUp::lackGem);
}

void NotEnoughMoneyCNPopUp::Awake() {
    if (bound_) return;
    bound_ = true;
    BindButton("Window/CloseBtn", "OnClickClose", [this] { OnClickClose(); });
    BindButton("Window/MoreOffersBtn", "OnClickMoreOffers", [this] { OnClickMoreOffers(); });
    for (const PackButton& pack : kPacks) {
        // Captured by value, so each button keeps its own id: Gem3 bills 3, Coin1 bills 7.
        const int id = pack.billingId;
        BindButton(pack.path, "OnBuyPack", [this, id] { OnBuyPack(id); });
    }
    MsgFacade::registorMediator(this, &gameObject());
}

void NotEnoughMoneyCNPopUp::OnDestroy() {
    // Undoes the registration from Awake, which holds a pointer to this object.
    MsgFacade::removeMediator(this);
}

void NotEnoughMoneyCNPopUp::Show() {
    UIBaseScreen::Show();
    if (engine::GameObject* g = lackCoin.Get()) g->SetActive(XGlobal::coinNotEnough);
    if (engine::GameObject* g = lackGem.Get()) g->SetActive(XGlobal::gemNotEnough);
    for (const PackButton& pack : kPacks)
        if (engine::Transform* t = transform().Find(pack.path)) WritePackPrice(*t, pack.billingId);
    FreshCoin();
}

void NotEnoughMoneyCNPopUp::OnClickClose() {
    if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
}

void NotEnoughMoneyCNPopUp::OnClickMoreOffers() {
    UIScreenController* c = UIScreenController::Instance();
    if (c == nullptr) return;
    // This popup is closed first, because ClosePopup names no target and should act before the
    // shop is pushed.
    c->ClosePopup();
    c->PushShopScreen();
}

void NotEnoughMoneyCNPopUp::OnBuyPack(int billingId) {
    XGlobal* global = XGlobal::instance();
    if (global == nullptr) return;
    // Nothing is credited or redrawn here; the balance changes on screen when UpdateNums or
    // PaySuccess arrives.
    global->DoBilling(billingId, false);
}

void NotEnoughMoneyCNPopUp::handleMsg(MsgType msgId, const std::any&, const Action&,
                                      const Action&) {
    // The economy has already credited a paid pack by the time its success is broadcast: the
    // popup shows the balance, and a repeated or foreign success changes nothing here.
    if (msgId == MsgType::UpdateNums || msgId == MsgType::PaySuccess) FreshCoin();
}
