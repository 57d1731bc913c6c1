/*
 * Shows a currency shortfall and routes its buttons to popup closing, a revive refusal or a video
 * offer. Awake binds the buttons once; Show then copies the manager's popup data and fixes the buy
 * button's behaviour for that showing. The click and reward handlers read that copy until Hide
 * drops it, so whatever they need from it must be read before the notice closes. The ad listener
 * follows enabling and disabling, not Show and Hide.
 */
#include "screens/shop/NotEnoughCurencyPopup.h"

#include "core/LanguageManager.h"
#include "engine/ui/Selectable.h"
#include "native/SorvoSdkListener.h"
#include "profile/FreeRewardManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/run/SaveMeManager.h"

void NotEnoughCurencyPopup::Reflect(engine::FieldList<NotEnoughCurencyPopup>& f) {
    ReflectBaseScreen(f);
    f("popupTitle", &NotEnoughCurencyPopup::popupTitle)(
        "popupDescription", &NotEnoughCurencyPopup::popupDescription)(
        "freeLbl", &NotEnoughCurencyPopup::freeLbl)("buy", &NotEnoughCurencyPopup::buy);
}

void NotEnoughCurencyPopup::Awake() {
    if (bound_) return;
    bound_ = true;
    // The buy button runs the one operation chosen when the notice shows.
    engine::GameObject* go = buy.Get();
    // An unset buy reference falls back to the button's path in the window.
    if (go == nullptr)
        if (engine::Transform* t = transform().Find("Window/BuyBtn")) go = &t->gameObject();
    auto* button = go != nullptr ? go->GetComponent<engine::Button>() : nullptr;
    // The flag is read at click time, so this single binding serves both cases although Show sets
    // buyInRun_ later.
    BindButton(button, "OnBuy", [this] { buyInRun_ ? OnBuyClicked() : OnOkClicked(); });
    BindButton("Window/CancelBtn", "OnCancelClicked", [this] { OnCancelClicked(); });
    BindButton("Window/FreeBtn", "OnFreeViewClick", [this] { OnFreeViewClick(); });
}

void NotEnoughCurencyPopup::OnEnable() {
    // Never registered twice: the key replaces an earlier registration.
    SorvoSdkListener::OnAdEvent.RemoveKey(this);
    SorvoSdkListener::OnAdEvent.AddKeyed(
        this, [this](SorvoSdk::AdEventType event, int rewardId, std::string tag, int adType) {
            OnFreeReward(event, rewardId, tag, adType);
        });
}

// The keyed handler captures this, so it must be gone before the object is; otherwise an ad event
// would call into a dead notice.
void NotEnoughCurencyPopup::OnDisable() {
    SorvoSdkListener::OnAdEvent.RemoveKey(this);
}

bool NotEnoughCurencyPopup::PurchaseFromRun() {
    UIScreenController* c = UIScreenController::InstanceOrNull();
    // Both conditions are needed: the purchase flag alone does not count while another screen is
    // on top.
    return c != nullptr && c->GetTopScreenName() == "IngameUI" &&
           SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME;
}

void NotEnoughCurencyPopup::Show() {
    UIBaseScreen::Show();
    InAppManager* manager = InAppManager::instance();
    const InAppManagerPopupData* data = manager != nullptr ? manager->GetPopupData() : nullptr;
    if (data != nullptr) {
        _popupData = *data;
        if (engine::Text* t = popupTitle.Get()) t->text = data->popupTitle;
        if (engine::Text* t = popupDescription.Get()) t->text = data->popupDescription;
        if (engine::Text* t = freeLbl.Get()) {
            LanguageManager* lang = LanguageManager::Instance();
            const char* key = data->isCoins ? "Free Coins" : "Free Gems";
            // Without a language manager the English key itself becomes the label.
            t->text = lang != nullptr ? lang->GetLanguageStringByCountry("", key) : key;
        }
    }
    // Set outside the data check, so a showing without data still gets a fresh choice instead of
    // the previous one.
    buyInRun_ = PurchaseFromRun();
}

void NotEnoughCurencyPopup::Hide() {
    UIBaseScreen::Hide();
    _popupData.reset();
}

void NotEnoughCurencyPopup::OnBuyClicked() {
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
}

void NotEnoughCurencyPopup::OnOkClicked() {
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c == nullptr) return;
    // Read before closing: a hidden notice forgets its data.
    const bool alsoTheOrigin = _popupData.has_value() && _popupData->lastIsPopup;
    c->ClosePopup();
    if (alsoTheOrigin) c->ClosePopup();
}

void NotEnoughCurencyPopup::OnCancelClicked() {
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c == nullptr) return;
    c->ClosePopup();
    // Asked again from the live state after the notice has closed, rather than taken from
    // buyInRun_; outside a run the cancel ends here with one popup closed.
    if (!PurchaseFromRun()) return;
    SaveMeManager::SkipReviveIfPurchaseFailed();
    c->ClosePopup();
}

void NotEnoughCurencyPopup::OnFreeReward(SorvoSdk::AdEventType event, int rewardId,
                                         const std::string&, int) {
    if (event != SorvoSdk::AdEventType::RewardAdShowFinished || rewardId != kFreeRewardId) return;
    FreeRewardManager* manager = FreeRewardManager::Instance();
    if (manager == nullptr) return;
    // Missing data counts as gems, so the reward type becomes viewkeys.
    const bool coins = _popupData.has_value() && _popupData->isCoins;
    // The callback captures nothing and looks the controller up when it runs, so it does not
    // depend on this notice still existing.
    manager->SetFreeRewardType(coins ? RewardType::viewcoins : RewardType::viewkeys, [] {
        if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
    });
}

void NotEnoughCurencyPopup::OnFreeViewClick() {
    // The video offer for the missing currency, over this notice; the paying code has set the
    // shortage flags it reads.
    if (UIScreenController* c = UIScreenController::InstanceOrNull())
        c->PushPopup("NotEnoughMoneyPopUp");
}
