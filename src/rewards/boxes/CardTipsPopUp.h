// The box tips popup ("CardTipsPopup"): opened by a tap on a box slot that is not ready. It
// shows what the box may hold and the action that fits the slot's state: start the countdown,
// open at once with gems while another box counts down, finish a counting box with gems or a
// video, or open a ready box; a subscriber may queue a waiting box behind the counting one (it
// starts by itself), others are offered the subscription. Every opening goes to the symbol-box
// popup.
//
// Opened over the full shop (a symbol box of the shop's box row) it shows the shop layout
// instead: no slot panel, only the buy button with the box's price (coins or gems, from the
// box-bag table) or, for a box priced 0, the video button; either opens the box at once.
#pragma once

#include "definitions/Goods.h"
#include <string>

#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "profile/SharedEnums.h"
#include "ui/framework/UIBaseScreen.h"

class XGlobal;

class CardTipsPopUp : public UIBaseScreen {
public:
    void Awake() override;
    void Update() override;
    void Show() override;
    void Hide() override;

    static void SetClickCardType(CardBagType type) { curCardBagType = type; }
    static void SetClickCardIndex(int index) { openCardIndex = index; }

    // Draws the panels of slot `openCardIndex`.
    void FreshUI();
    void OnClickOpenCard();
    void OnClickVideoBtn_byOpening();
    void OnClickOpeningCD();
    void OnClickUseMoney();
    void OnClickQueue();
    void OnClickShowVip();
    void OnClickClose();
    // The shop layout: every slot panel hidden, the buy button (price not 0) or the video
    // button (price 0).
    void FreshUIFromShop(int price, PriceType priceType);
    void OnClickBuyShop();
    void OnClickVideoBuy();
    // A rewarded video that ends the slot's wait, without counting toward the daily video skips.
    void OnClickVideoBtn();
    // Opens a box of `type` (after the network check).
    static void OpenBox(CardBagType type);
    // One more video skip today.
    static void AddNormalboxtimes();
    static std::string PriceIcon(XGlobal& x, PriceType priceType);

    static void Reflect(engine::FieldList<CardTipsPopUp>& f);
    static CardTipsPopUp* instance() { return instance_.Get(); }

    static inline int openCardIndex = 0;
    static inline CardBagType curCardBagType = CardBagType::BoxBagNormal;

    engine::Ref<engine::GameObject> unlockObj, Opening, Other, openobj, videoObj, gemObj, BoxImage;
    engine::Ref<engine::GameObject> vipObj, queueObj, label_vip, label_novip;
    engine::Ref<engine::Text> waitTime, coinRangeText, allSymbolRangeText, purpleSymbolRangeText,
        goldSymbolRangeText, openingcdprice, title, bagPrice;
    engine::Ref<engine::GameObject> ShopBuy, videoBuy, panel_1;
    engine::Ref<engine::Image> ShopBuySprite;
    int curBagPrice = 0;
    PriceType curBuyPriceType = PriceType::coins;
    bool IsInshop = false;
    BoxOpenState curBoxOpenstate = BoxOpenState::NO_Card;
    int openingcdpriceval = 1;
    int otheropenprice = 20;

private:
    void Close();
    void OpenSlotNow();
    void GemSkip(int price, bool counting);
    void ShowBoxPicture();
    static void BuyFailed();
    engine::Text* unlockboxTime_ = nullptr;
    engine::Text* other_gem_pay_ = nullptr;
    bool bound_ = false;
    static engine::Ref<CardTipsPopUp> instance_;
};
