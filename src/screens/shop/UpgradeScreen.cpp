/*
 * Runs a shop list whose rows sell upgrades for coins. Showing the screen sets up the rows from
 * the kind stored in them; a row passes that kind to its buy button and its price display. A paid
 * tap goes to PurchaseHandler, which reports back through a success or a failure callback, and
 * success makes the display read price and owned amount from the profile again. While shown, the
 * screen is also registered with PurchaseHandler under its own pointer, so the registration in
 * Show must stay paired with the removals in Hide and OnDestroy. The background screen at the end
 * is independent of the list.
 */
#include "screens/shop/UpgradeScreen.h"

#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "definitions/PurchaseHandler.h"
#include "definitions/Upgrades.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Selectable.h"
#include "native/SorvoSdk.h"
#include "profile/PlayerInfo.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Shows `key` (with `value` for its placeholder) through the label's own localisation.
void ShowKey(engine::Text* label, const std::string& key, const std::string& value) {
    // Callers pass the result of Get() straight in, so a row built without this label ends here.
    if (label == nullptr) return;
    if (auto* local = label->gameObject().GetComponent<LanguageLocal>()) {
        local->languageKey = key;
        local->ReplaceText(key, value);
    } else {
        // With no LanguageLocal on the label the key is dropped and the bare value shown, so an
        // empty value leaves the label blank.
        label->text = value;
    }
}

}  // namespace

// ---------------------------------------------------------------- buy button

void BuyButtonIngame::Reflect(engine::FieldList<BuyButtonIngame>& f) {
    ReflectBasic(f);
    f("buyButton", &BuyButtonIngame::buyButton)("freeButton", &BuyButtonIngame::freeButton)(
        "_type", &BuyButtonIngame::_type)("inbuy", &BuyButtonIngame::inbuy);
}

void BuyButtonIngame::OnClick() {
    if (_purchaseInProgress) return;
    if (!inbuy) return FreeRewardClick();
    // Set before the request goes out: if the handler reports back from inside PurchaseUpgrade,
    // the callback's reset comes last and the button is usable again. Set afterwards, the guard
    // would stay on.
    _purchaseInProgress = true;
    PurchaseButton request;
    request.PurchaseSuccessful = [this] { PurchaseSuccessful(); };
    request.PurchaseFailure = [this] { PurchaseFailure(); };
    PurchaseHandler::Instance().PurchaseUpgrade(_type, request);
}

// The purchase guard is not touched here, so it does not hold back repeated taps. The counter goes
// up before the SDK is asked and therefore counts requests, not videos seen.
void BuyButtonIngame::FreeRewardClick() {
    ++videosAsked;
    SorvoSdk::Instance().ShowRewardAd(kFreeRewardId);
}

// The display is looked up on the button's own game object; if it sits elsewhere, the row relies
// on the screen's purchase listener for its refresh.
void BuyButtonIngame::PurchaseSuccessful() {
    _purchaseInProgress = false;
    // The row's display hears of the purchase: its price moves to the next step, or "Max".
    if (auto* updater = GetComponent<PurchaseUpdater>()) updater->UpgradePurchased(_type);
}

// Nothing was bought, so price and amount stay as they are and just the next tap is let through.
void BuyButtonIngame::PurchaseFailure() { _purchaseInProgress = false; }

// ---------------------------------------------------------------- purchase display

void PurchaseUpdater::Reflect(engine::FieldList<PurchaseUpdater>& f) {
    f("price", &PurchaseUpdater::price)("haveAmount", &PurchaseUpdater::haveAmount)(
        "buyButtonTitle", &PurchaseUpdater::buyButtonTitle)("coin", &PurchaseUpdater::coin)(
        "buyButton", &PurchaseUpdater::buyButton)("buyButtonBackground",
                                                  &PurchaseUpdater::buyButtonBackground);
}

// These kinds show a level in the "have" line, while those of IsCounted show an owned number. The
// two sets must not overlap, because Refresh tests IsCounted first.
bool PurchaseUpdater::IsPermanent(PropType type) {
    return type == PropType::flypack || type == PropType::supershoes ||
           type == PropType::coinmagnet || type == PropType::letters ||
           type == PropType::doubleMultiplier;
}

bool PurchaseUpdater::IsCounted(PropType type) {
    return type == PropType::helmet || type == PropType::headstart500 ||
           type == PropType::headstart2000 || type == PropType::scorebooster;
}

// Answers -1 when there is no entry, no step at this level, a step not priced in coins, or a
// negative price. A price of 0 is a real price and is returned as such, which is why Refresh tests
// for less than 0.
int PurchaseUpdater::NextPrice(PropType type) {
    const Upgrade* upgrade = Upgrades::Get(type);
    if (upgrade == nullptr) return -1;
    // The same step the purchase charges: the ladder at the current level for a kind with
    // tiers, its first step otherwise.
    const int level = upgrade->numberOfTiers == 0
                          ? 0
                          : PlayerInfo::Instance().GetCurrentTier(type, CharacterType::None, -1);
    const Price* step = upgrade->getPrice(level);
    if (step == nullptr || step->priceType != PriceType::coins || step->priceNum < 0) return -1;
    return step->priceNum;
}

// Each widget is optional and checked by itself, so a row without a coin icon still gets its title
// and its button switched off.
void PurchaseUpdater::ShowMax() {
    if (engine::GameObject* c = coin.Get()) c->SetActive(false);
    if (engine::Text* t = price.Get()) t->text.clear();
    ShowKey(buyButtonTitle.Get(), "upgrade_max", "");
    if (engine::GameObject* b = buyButton.Get()) {
        if (auto* button = b->GetComponent<engine::Button>()) button->interactable = false;
        if (auto* graphic = b->GetComponent<engine::Image>()) graphic->raycastTarget = false;
    }
}

// Example: a next price of 300 shows the coin, "300" and the buy title, while -1 goes to ShowMax.
// The "have" line below is written in both cases.
void PurchaseUpdater::Refresh(PropType type) {
    const int next = NextPrice(type);
    if (next < 0) {
        ShowMax();
    } else {
        if (engine::GameObject* c = coin.Get()) c->SetActive(true);
        if (engine::Text* t = price.Get()) t->text = std::to_string(next);
        ShowKey(buyButtonTitle.Get(), "upgrade_buy", "");
    }
    // A kind in neither set, such as chest, keeps whatever its "have" line already shows.
    if (IsCounted(type))
        ShowKey(haveAmount.Get(), "upgrade_you_have",
                std::to_string(PlayerInfo::Instance().GetUpgradeAmount(type)));
    else if (IsPermanent(type))
        ShowKey(haveAmount.Get(), "upgrade_level",
                std::to_string(PlayerInfo::Instance().GetCurrentTier(type, CharacterType::None, -1)));
}

void PurchaseUpdater::UpgradePurchased(PropType type) {
    GlobalInit::Log("Purchased powerup: " + std::string(engine::EnumName(type)));
    // A permanent power-up turns into "Max" only at its ladder's end: the ladder has ten
    // levels, and the levels before the last stay for sale.
    if (IsPermanent(type) || IsCounted(type)) Refresh(type);
}

// ---------------------------------------------------------------- row

void UpgradeHelper::Reflect(engine::FieldList<UpgradeHelper>& f) {
    f("titleLabel", &UpgradeHelper::titleLabel)("priceLabel", &UpgradeHelper::priceLabel)(
        "amountLabel", &UpgradeHelper::amountLabel)("button", &UpgradeHelper::button)(
        "updater", &UpgradeHelper::updater)("_type", &UpgradeHelper::_type);
}

// Runs again for the same row on each list refresh, so it must stay repeatable. The kind is stored
// first because Refresh at the end reads it from _type.
void UpgradeHelper::Setup(PropType type) {
    _type = type;
    _hasInited = true;
    if (BuyButtonIngame* b = button.Get()) b->initBuyButton(type);
    const Upgrade* upgrade = Upgrades::Get(type);
    if (engine::Text* t = titleLabel.Get()) {
        // The row stays in the list without a title. NextPrice also finds no entry and returns -1,
        // so the refresh below shows it as "Max".
        if (upgrade == nullptr) {
            GlobalInit::LogError("[UI] no upgrade entry for the row " +
                                 std::string(engine::EnumName(type)));
            t->text.clear();
        } else {
            // The upgrade's name serves as a localisation key here, not as finished text.
            ShowKey(t, upgrade->name, "");
        }
    }
    Refresh();
}

void UpgradeHelper::Refresh() {
    if (PurchaseUpdater* u = updater.Get()) u->Refresh(_type);
}

// ---------------------------------------------------------------- screen

void UpgradeScreen::Awake() {
    // Keeps a repeated Awake from binding the close button a second time.
    if (bound_) return;
    bound_ = true;
    BindButton("Window/CloseBtn", "OnClickClose", [this] { OnClickClose(); });
}

void UpgradeScreen::Init() {
    UIBaseScreen::Init();
    // The balance shows in the quick coin box, placed in the window's funds slot.
    if (engine::Transform* slot = transform().Find("Window/Funds");
        slot != nullptr && slot->Find("CoinBox") == nullptr) {
        // The name given to the new box is what the Find above looks for, so a later Init finds it
        // and adds no second one.
        if (engine::GameObject* box = engine::Instantiate("Prefabs/DynamicLoad/CoinboxQuick", slot))
            box->SetName("CoinBox");
        else
            GlobalInit::LogError("[UI] coin box template missing");
    }
}

// Compares the kind stored in the helper, not the object's name. Children without a helper are
// passed over, and if two rows share a kind the first in child order is returned.
UpgradeHelper* UpgradeScreen::Row(PropType type) const {
    engine::Transform* list = transform().Find("Window/List");
    if (list == nullptr) return nullptr;
    for (size_t i = 0; i < list->childCount(); ++i) {
        auto* helper = list->GetChild(i)->gameObject().GetComponent<UpgradeHelper>();
        if (helper != nullptr && helper->_type == type) return helper;
    }
    return nullptr;
}

// Calls Setup rather than Refresh, so titles and the buttons' kinds are written again along with
// the prices. Each row keeps the kind it already holds.
void UpgradeScreen::RefreshRows() {
    engine::Transform* list = transform().Find("Window/List");
    if (list == nullptr) return;
    for (size_t i = 0; i < list->childCount(); ++i)
        if (auto* helper = list->GetChild(i)->gameObject().GetComponent<UpgradeHelper>())
            helper->Setup(helper->_type);
}

void UpgradeScreen::Show() {
    UIBaseScreen::Show();
    // Levels and amounts may have changed while the screen was hidden and not listening, so the
    // rows are brought up to date before it registers.
    RefreshRows();
    // Any upgrade bought while the list shows (also from elsewhere) refreshes every row.
    PurchaseHandler::Instance().AddOnUpgradePurchase(this, [this] { RefreshRows(); });
}

void UpgradeScreen::Hide() {
    // Removed before the base class hides the screen, so a purchase reported from then on no
    // longer touches the rows.
    PurchaseHandler::Instance().RemoveOnUpgradePurchase(this);
    UIBaseScreen::Hide();
}

void UpgradeScreen::OnDestroy() {
    // Covers a screen destroyed without a Hide before it. The registered callback holds a plain
    // pointer to this screen and must not outlive it.
    PurchaseHandler::Instance().RemoveOnUpgradePurchase(this);
    UIBaseScreen::OnDestroy();
}

void UpgradeScreen::OnClickClose() {
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
}

// ---------------------------------------------------------------- background screen

void ShopBackgroundScreen::Reflect(engine::FieldList<ShopBackgroundScreen>& f) {
    ReflectBaseScreen(f);
    f("background", &ShopBackgroundScreen::background);
}

void ShopBackgroundScreen::Show() {
    UIBaseScreen::Show();
    ShowBackground();
}

// The two background methods are public, so the picture can also be switched while the screen
// itself stays shown.
void ShopBackgroundScreen::Hide() {
    UIBaseScreen::Hide();
    HideBackground();
}

void ShopBackgroundScreen::ShowBackground() {
    if (engine::GameObject* b = background.Get()) b->SetActive(true);
}

void ShopBackgroundScreen::HideBackground() {
    if (engine::GameObject* b = background.Get()) b->SetActive(false);
}
