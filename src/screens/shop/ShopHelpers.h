// Small pieces around the shop: the drag handler that pages the shop's offer carousel, and the
// coin screen ("CoinScreen", opened from the shop's coin panel), which lists the fixed coin and
// gem catalogue (InAppData) with each product's price and amount. The catalogue's rows show
// prices only: buying goes through the shop's own packs.
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "core/MsgMediator.h"
#include "definitions/ShopTabType.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/UIBaseScreen.h"
#include "ui/framework/UIButtons.h"

class ShopScreen;

// Writes the store's price of billing item `billingId` into the pack button's "Price" label;
// the label stays empty while the store knows no price for the item.
void WritePackPrice(const engine::Transform& pack, int billingId);

// A button that opens the shop on one currency's page, with that currency's balance beside it
// (`numTxt`, optional). A tap asks for "ShopPopup" (served by the not-enough notice) after
// naming the page it wants, then tells the shop the player came by himself for coins or gems;
// other pages send nothing. The counter follows the bus message UpdateNums.
class OpenShop : public UIBasicButton, public MsgMediator {
public:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnClick() override { OnOpenShop(); }
    void OnOpenShop();
    void UpdateNums();
    void handleMsg(MsgType msgId, const std::any& body, const Action& action1,
                   const Action& action2) override;
    static void Reflect(engine::FieldList<OpenShop>& f);

    ShopTabType openShopType = ShopTabType::Gem;
    engine::Ref<engine::Text> numTxt;
};

// Pages the carousel once per swipe: a drag step beyond 45 units either way arms it with that
// step's direction (a swipe to the left shows the next page), the end of the drag pages.
class SliderSelectOfferlistinShop : public engine::Component,
                                    public engine::IDragHandler,
                                    public engine::IEndDragHandler {
public:
#define SLIDER_DIRECT(X) X(Right, 0) X(Left, 1) X(None, 2)
    ENGINE_NESTED_ENUM(SliderDirect, SLIDER_DIRECT)
#undef SLIDER_DIRECT

    void OnDrag(engine::PointerEventData& e) override { OnDragStep(e.delta.x); }
    void OnEndDrag(engine::PointerEventData&) override { OnEndDragStep(); }
    void OnDragStep(float dx);
    void OnEndDragStep();
    void SliderAction();

    static void Reflect(engine::FieldList<SliderSelectOfferlistinShop>&) {}

    engine::Ref<ShopScreen> curScreen;
    bool IsSlider = false;
    SliderDirect m_Dir = SliderDirect::None;
};

// A product button: its price text follows the catalogue's entry.
class DiscountButton : public engine::Component {
public:
    void Awake() override;
    virtual void ShowNoDiscount(int productIndex, const std::string& backupDescription);
    void Common(int productIndex);

    engine::Ref<engine::Text> description, price;
    engine::Color originalDescriptionColor{1, 1, 1, 1};
};

// One row of the coin screen: product `index` of the catalogue, with its amount.
class CoinButtonHelper : public DiscountButton {
public:
    void Init(int sendIndex);
    void _Setup();
    void OnClick() {}

    static void Reflect(engine::FieldList<CoinButtonHelper>& f);

    engine::Ref<engine::Text> amount;
    int index = 0;
    bool inited = false;
    bool scheduleSetup = true;
};

// A list's title and subtitle.
class ListTitleComponentHelper : public engine::Component {
public:
    void Setup(const std::string& text, const std::string& descripe);
    static void Reflect(engine::FieldList<ListTitleComponentHelper>& f);
    engine::Ref<engine::Text> bigLabel, smallLabel;
};

// The catalogue popup. Its rows lie in the scroll view `_parentDragPanel`, one per catalogue
// entry, by child name "Row<key>" of the scroll's content; the balance shows in the quick coin
// box (coins and gems) in the window's "Funds" slot; the list title names the catalogue. While
// it shows, the shop's background screen ("ShopBackgroundScreen") stands behind the popups in
// place of the menu, and closing the catalogue (by its button or the back key) brings the
// screen below back.
class CoinScreen : public UIBaseScreen {
public:
    static constexpr const char* kBackgroundScreen = "ShopBackgroundScreen";

    void Awake() override;
    void Init() override;
    void Show() override;
    void Hide() override;
    void OnClickClose();
    // The layout step of the first opening: a screen out of proportion puts the scroll view's
    // parent at local y 0 (x and z kept); otherwise nothing moves.
    void PlaceDragPanel(bool outOfProportion);
    // The row of catalogue entry `key`; null when the template has none.
    engine::Transform* Row(int key) const;
    // The table's refresh after a show: it waits two frames and ends (the rows are set up by
    // Show itself).
    engine::Routine RefreshTable();
    // Kept empty on purpose: the catalogue rows carry their own earners.
    void RefreshCurrencyEarners() {}

    static void Reflect(engine::FieldList<CoinScreen>& f);

    engine::Ref<ListTitleComponentHelper> listTitleComponent;
    engine::Ref<engine::ScrollRect> _parentDragPanel;

private:
    bool bound_ = false;
};
