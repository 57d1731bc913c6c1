/*
 * Shows one prepared reward and settles it once, through either "Get" or the close button. Showing
 * the popup takes the reward data from the free-reward manager into popupData, fills the panel
 * from it and arms isRewardShowing. Both button handlers test that flag first and clear it at
 * once, so whichever tap comes first ends the showing. Hiding the popup clears the flag and the
 * data, so whatever a handler needs after closing has to be read beforehand.
 */
#include "screens/videos/GetFreeRewardPopup.h"

#include <string>

#include "native/SorvoSdk.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "ui/framework/UIScreenController.h"

void GetFreeRewardPopup::Reflect(engine::FieldList<GetFreeRewardPopup>& f) {
    ReflectBaseScreen(f);
    using P = GetFreeRewardPopup;
    f("coinIcon", &P::coinIcon)("keyIcon", &P::keyIcon)("amountOfItemLbl", &P::amountOfItemLbl)(
        "powerTip", &P::powerTip)("headstartIcon", &P::headstartIcon)(
        "scoreboosterIcon", &P::scoreboosterIcon)("voskIcon", &P::voskIcon)(
        "snorvelIcon", &P::snorvelIcon)("amountOfPowerLbl", &P::amountOfPowerLbl)(
        "itemParent", &P::itemParent)("powerParent", &P::powerParent)("closeBtn", &P::closeBtn);
}

void GetFreeRewardPopup::Awake() {
    if (bound_) return;
    bound_ = true;
    BindButton("Window/GetBtn", "GetBtnOnClick", [this] { GetBtnOnClick(); });
    BindButton("Window/CloseBtn", "CloseBtnOnClick", [this] { CloseBtnOnClick(); });
}

namespace {

// An unset reference is skipped, so a layout that lacks one of the icons still shows the rest.
void Set(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* x = t.Get()) x->text = s;
}

void CloseTop() {
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
}

}  // namespace

void GetFreeRewardPopup::Show() {
    UIBaseScreen::Show();
    ShowRewardPanel();
}

void GetFreeRewardPopup::ShowRewardPanel() {
    // Arms both buttons; until this runs, their handlers return at once.
    isRewardShowing = true;
    FreeRewardManager* m = FreeRewardManager::Instance();
    // Without a manager the popup falls back to default data instead of keeping the last showing's
    // reward.
    popupData = m != nullptr ? m->GetRewardPopupData() : FreeRewardPopupData{};
    Set(closeBtn, popupData.useCloseBtn);
    // A num of 3 reads "X3".
    std::string amount(1, 'X');
    amount.append(std::to_string(popupData.num));
    using R = RewardType;
    const R t = popupData.rewardType;
    // Coins and keys share the item panel, and within this group whatever is not a coin type is a
    // key type. A new reward type needs a place in one of the two groups, or both panels stay as
    // they were.
    if (t == R::coins || t == R::viewcoins || t == R::doublecoins || t == R::keys ||
        t == R::viewkeys) {
        const bool coins = t == R::coins || t == R::viewcoins || t == R::doublecoins;
        Set(itemParent, true);
        Set(powerParent, false);
        Set(coinIcon, coins);
        Set(keyIcon, !coins);
        SetText(amountOfItemLbl, amount);
    } else if (t == R::headstart2000 || t == R::scorebooster || t == R::voskSymbol ||
               t == R::snorvelSymbol) {
        Set(powerParent, true);
        Set(itemParent, false);
        // Each of the four icons is set on every showing, so the one lit for an earlier reward
        // goes dark again.
        Set(headstartIcon, t == R::headstart2000);
        Set(scoreboosterIcon, t == R::scorebooster);
        Set(voskIcon, t == R::voskSymbol);
        Set(snorvelIcon, t == R::snorvelSymbol);
        SetText(amountOfPowerLbl, amount);
        Set(powerTip, true);
    }
}

void GetFreeRewardPopup::GetBtnOnClick() {
    if (!isRewardShowing) return;
    // One payment per showing: a second tap before the popup has closed pays nothing.
    isRewardShowing = false;
    using R = RewardType;
    const R t = popupData.rewardType;
    // A reward tied to a run start pays boosters here, and only while the network is connected;
    // isGetBtnPressed is raised either way.
    if (popupData.payReward && popupData.startGame) {
        UIScreenController::isGetBtnPressed = true;
        if (SorvoSdk::Instance().IsNetworkConnected()) {
            if (t == R::headstart2000)
                PlayerInfo::Instance().IncreaseUpgradeAmount(PropType::headstart2000,
                                                             popupData.num);
            if (t == R::scorebooster)
                PlayerInfo::Instance().IncreaseUpgradeAmount(PropType::scorebooster,
                                                             popupData.num);
        }
    } else if (popupData.payReward) {
        PlayerInfo& p = PlayerInfo::Instance();
        // The overload with an argument stores the new total, so the current amount is read first:
        // 200 coins and a num of 50 store 250.
        if (t == R::coins || t == R::viewcoins) p.amountOfCoins(p.amountOfCoins() + popupData.num);
        if (t == R::keys || t == R::viewkeys) p.amountOfKeys(p.amountOfKeys() + popupData.num);
    }
    // The callback runs even when nothing is paid here. It is called through a copy, since a
    // callback that hides the popup resets popupData and with it the stored function, and it runs
    // before the close for the same reason.
    if (Action cb = popupData.getCallback) cb();
    CloseTop();
}

void GetFreeRewardPopup::CloseBtnOnClick() {
    if (!isRewardShowing) return;
    isRewardShowing = false;
    // Copied out before closing, because Hide resets popupData and startGame with it.
    const bool start = popupData.startGame;
    CloseTop();
    if (start)
        if (Game* g = Game::Instance()) {
            // Cleared before StartGame, so the run begins without a lottery score addition.
            g->scoreLotteryAdd = 0;
            g->StartGame();
        }
}

// Also covers a popup closed by something other than its two buttons: a tap arriving afterwards
// finds the flag down and neither pays nor starts a run.
void GetFreeRewardPopup::Hide() {
    isRewardShowing = false;
    popupData = FreeRewardPopupData{};
    UIBaseScreen::Hide();
}
