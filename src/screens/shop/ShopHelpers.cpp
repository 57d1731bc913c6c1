/*
 * Fills price and balance labels, routes taps and swipes to the shop, and runs the catalogue
 * popup. The catalogue is read from InAppData: CoinScreen::Show walks its entries, finds the row
 * for each key and calls Init on the row's helper, which looks the product up again and writes the
 * price and amount. Template parts are optional throughout: a missing label, row or slot is
 * skipped. The open-shop button talks to the shop through XGlobal::shopTabReadyShow and a bus
 * message, not by calling it.
 */
#include "screens/shop/ShopHelpers.h"

#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "definitions/PurchaseHandler.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "screens/shop/ShopScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/widgets/CoinBoxSizer.h"

// ---------------------------------------------------------------- pack prices

void WritePackPrice(const engine::Transform& pack, int billingId) {
    engine::Transform* label = pack.Find("Price");
    // A pack without a "Price" child, or whose child has no Text, is left as it is.
    engine::Text* t = label != nullptr ? label->gameObject().GetComponent<engine::Text>() : nullptr;
    if (t != nullptr) t->text = LocalDB::GetShowPricebyBillingID(billingId, false, 0);
}

// ---------------------------------------------------------------- open-shop button

void OpenShop::Reflect(engine::FieldList<OpenShop>& f) {
    ReflectBasic(f);
    f("openShopType", &OpenShop::openShopType)("numTxt", &OpenShop::numTxt);
}

void OpenShop::Awake() {
    UIBasicButton::Awake();
    MsgFacade::registorMediator(this, this);
}

void OpenShop::OnDestroy() {
    // Undone in the reverse order of Awake: the bus lets go of the button before the base class
    // tears down.
    MsgFacade::removeMediator(this);
    UIBasicButton::OnDestroy();
}

void OpenShop::OnEnable() { UpdateNums(); }

void OpenShop::UpdateNums() {
    engine::Text* t = numTxt.Get();
    // Before the profile exists the counter keeps the text it has. A button for a page other than
    // coins or gems also leaves its text alone.
    if (t == nullptr || !PlayerInfo::HasInstance()) return;
    if (openShopType == ShopTabType::Coin)
        t->text = std::to_string(PlayerInfo::Instance().amountOfCoins());
    else if (openShopType == ShopTabType::Gem)
        t->text = std::to_string(PlayerInfo::Instance().amountOfKeys());
}

void OpenShop::handleMsg(MsgType msgId, const std::any&, const Action&, const Action&) {
    if (msgId == MsgType::UpdateNums) UpdateNums();
}

void OpenShop::OnOpenShop() {
    // Named before the push because ShopScreen::ChangeTab reads it while showing. The Inshopbyself
    // message goes out after the push, since ShopScreen registers for messages in its Awake and a
    // shop first made by the push could not hear an earlier one.
    XGlobal::shopTabReadyShow = openShopType;
    if (Game* g = Game::Instance()) g->isMainScreenPushShop = false;
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->PushPopup("ShopPopup");
    if (openShopType == ShopTabType::Coin)
        MsgFacade::sendMsg(MsgType::Inshopbyself, InShopType::SelfinCoin);
    else if (openShopType == ShopTabType::Gem)
        MsgFacade::sendMsg(MsgType::Inshopbyself, InShopType::SelfinGem);
}

// ---------------------------------------------------------------- the carousel's drag

void SliderSelectOfferlistinShop::OnDragStep(float dx) {
    // Small steps neither arm nor disarm, and a later large step replaces the direction. Steps of
    // -60, 20 and 50 end as Left; exactly 45 or -45 does nothing.
    if (dx < -45.0f) {
        m_Dir = SliderDirect::Right;
        IsSlider = true;
    } else if (dx > 45.0f) {
        m_Dir = SliderDirect::Left;
        IsSlider = true;
    }
}

void SliderSelectOfferlistinShop::OnEndDragStep() {
    if (IsSlider) SliderAction();
}

void SliderSelectOfferlistinShop::SliderAction() {
    // Disarmed before the shop is looked up, so a swipe is used up even without a shop and cannot
    // page again at the end of the next short drag.
    IsSlider = false;
    ShopScreen* shop = curScreen.Get();
    if (shop == nullptr) return;
    if (m_Dir == SliderDirect::Right) shop->OfferListChange(true);
    else if (m_Dir == SliderDirect::Left) shop->OfferListChange(false);
}

// ---------------------------------------------------------------- product buttons

void DiscountButton::Awake() {
    // Keeps the template's colour so that ShowNoDiscount can restore it; until this runs, the
    // stored colour is the white default.
    if (engine::Text* t = description.Get()) originalDescriptionColor = t->color;
}

void DiscountButton::Common(int productIndex) {
    const auto& data = InAppData::inAppData();
    const auto it = data.find(productIndex);
    // A product the catalogue does not know clears the price, so a reused button cannot keep the
    // price of its former product.
    if (engine::Text* t = price.Get()) t->text = it != data.end() ? it->second.price : "";
}

void DiscountButton::ShowNoDiscount(int productIndex, const std::string&) {
    if (engine::Text* t = description.Get()) t->color = originalDescriptionColor;
    Common(productIndex);
}

void CoinButtonHelper::Reflect(engine::FieldList<CoinButtonHelper>& f) {
    f("description", &CoinButtonHelper::description)("price", &CoinButtonHelper::price)(
        "amount", &CoinButtonHelper::amount);
}

void CoinButtonHelper::Init(int sendIndex) {
    inited = true;
    index = sendIndex;
    _Setup();
}

// The product's type decides which amount is read: amountOfCoins for Coin, amountOfKeys for other
// types. An index outside the catalogue leaves the count empty, and both price and amount are then
// blank.
void CoinButtonHelper::_Setup() {
    const auto& data = InAppData::inAppData();
    const auto it = data.find(index);
    std::string count;
    if (it != data.end())
        count = std::to_string(it->second.type == InAppData::DataType::Coin
                                   ? it->second.amountOfCoins
                                   : it->second.amountOfKeys);
    ShowNoDiscount(index, count);
    if (engine::Text* t = amount.Get()) t->text = count;
}

void ListTitleComponentHelper::Reflect(engine::FieldList<ListTitleComponentHelper>& f) {
    f("bigLabel", &ListTitleComponentHelper::bigLabel)("smallLabel",
                                                       &ListTitleComponentHelper::smallLabel);
}

void ListTitleComponentHelper::Setup(const std::string& text, const std::string& descripe) {
    if (engine::Text* t = bigLabel.Get()) t->text = text;
    if (engine::Text* t = smallLabel.Get()) t->text = descripe;
}

// ---------------------------------------------------------------- the coin screen

void CoinScreen::Reflect(engine::FieldList<CoinScreen>& f) {
    ReflectBaseScreen(f);
    f("listTitleComponent", &CoinScreen::listTitleComponent)("_parentDragPanel",
                                                              &CoinScreen::_parentDragPanel);
}

void CoinScreen::Awake() {
    // A repeated Awake must not bind the close button twice, or one tap would close two popups.
    if (bound_) return;
    bound_ = true;
    BindButton("Window/CloseBtn", "OnClickClose", [this] { OnClickClose(); });
}

void CoinScreen::PlaceDragPanel(bool outOfProportion) {
    engine::ScrollRect* scroll = _parentDragPanel.Get();
    if (!outOfProportion || scroll == nullptr) return;
    engine::Transform* parent = scroll->transform().parent();
    if (parent == nullptr) return;
    engine::Vector3 p = parent->localPosition();
    p.y = 0;
    parent->SetLocalPosition(p);
}

void CoinScreen::Init() {
    UIBaseScreen::Init();
    PlaceDragPanel(IsOutOfProportion());
    // The balance: the quick coin box with coins and gems, in the window's funds slot.
    if (engine::Transform* slot = transform().Find("Window/Funds");
        slot != nullptr && slot->Find("CoinBox") == nullptr) {
        engine::GameObject* box = engine::Instantiate("Prefabs/DynamicLoad/CoinboxQuick", slot);
        if (box == nullptr) {
            GlobalInit::LogError("[UI] coin box template missing");
        } else {
            // The lookup above searches for this name, so without the renaming a further Init
            // could add a second box to the slot.
            box->SetName("CoinBox");
            if (auto* sizer = box->GetComponent<CoinBoxSizer>())
                sizer->EnableElements(false, true, true);
        }
    }
}

engine::Transform* CoinScreen::Row(int key) const {
    engine::ScrollRect* scroll = _parentDragPanel.Get();
    engine::RectTransform* content = scroll != nullptr ? scroll->content.Get() : nullptr;
    return content != nullptr ? content->Find("Row" + std::to_string(key)) : nullptr;
}

void CoinScreen::Show() {
    UIBaseScreen::Show();
    if (ListTitleComponentHelper* title = listTitleComponent.Get()) {
        LanguageManager* lang = LanguageManager::Instance();
        auto text = [lang](const char* key) {
            // Without a language manager the title shows the raw key, for example
            // coin_screen_title.
            return lang != nullptr ? lang->GetLanguageStringByCountry("", key) : std::string(key);
        };
        title->Setup(text("coin_screen_title"), text("coin_screen_hint"));
    }
    for (const auto& [key, product] : InAppData::inAppData()) {
        // Rows are set up on every showing, so prices that reached the catalogue since the last
        // one appear. An entry without a row is passed over and the rest still fill.
        engine::Transform* row = Row(key);
        if (row == nullptr) continue;
        if (auto* helper = row->gameObject().GetComponent<CoinButtonHelper>()) helper->Init(key);
    }
    FreshCoin();
    // The shop's background stands behind the popups while the catalogue shows.
    if (UIScreenController* c = UIScreenController::InstanceOrNull();
        c != nullptr && c->GetTopScreenName() != kBackgroundScreen)
        c->PushScreen(kBackgroundScreen);
    StartRoutine(RefreshTable());
}

engine::Routine CoinScreen::RefreshTable() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
}

void CoinScreen::Hide() {
    UIBaseScreen::Hide();
    // Counterpart of the push in Show. Testing the top name on both sides keeps a repeated Show
    // from stacking a second background, and a Hide from removing a screen that is not the
    // background.
    if (UIScreenController* c = UIScreenController::InstanceOrNull();
        c != nullptr && c->GetTopScreenName() == kBackgroundScreen)
        c->BackToPrevScreen();
}

void CoinScreen::OnClickClose() {
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
}
