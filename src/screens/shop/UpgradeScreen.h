// The power-up upgrade list ("UpgradeScreen", opened from the shop's coin panel): one row per
// consumable (boards, head starts, score booster) and per permanent power-up (jet pack, sneakers,
// magnet, double multiplier). A row shows the kind's name, what the player has (the owned count
// or the upgrade level) and the price of the next purchase; its buy button buys it for coins
// through PurchaseHandler::PurchaseUpgrade, which takes the price once and grants the kind.
// Beside it: the screen that only switches a background picture (ShopBackgroundScreen).
#pragma once

#include <array>
#include <string>

#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "profile/SharedEnums.h"
#include "ui/framework/UIBaseScreen.h"
#include "ui/framework/UIButtons.h"

class PurchaseUpdater;

// The buy button of one upgrade. Paid form (`inbuy`): a tap buys the next level or one more of
// the kind for coins; free form: a tap starts the rewarded video with reward id 8 and buys
// nothing. A tap while a purchase runs does nothing; either report clears the guard.
class BuyButtonIngame : public UIBasicButton {
public:
    static constexpr int kFreeRewardId = 8;

    void OnClick() override;
    void FreeRewardClick();
    void PurchaseSuccessful();
    void PurchaseFailure();
    void initBuyButton(PropType type) { _type = type; }
    void Reload(bool) {}
    static void Reflect(engine::FieldList<BuyButtonIngame>& f);

    PropType type() const { return _type; }
    bool purchaseInProgress() const { return _purchaseInProgress; }
    int videosAsked = 0;  // free-form taps that started a video

    engine::Ref<engine::GameObject> buyButton, freeButton;
    PropType _type = PropType::helmet;
    bool inbuy = true;

private:
    bool _purchaseInProgress = false;
};

// The purchase display of a row: its price, coin icon, "have" line and buy button's title.
class PurchaseUpdater : public engine::Component {
public:
    // A purchase of `type` went through: a permanent power-up at its last level turns the
    // button into "Max" (no price, no coin, no touch); a consumable shows the owned count.
    void UpgradePurchased(PropType type);
    // Writes the price of the next purchase of `type` (or "Max" past the ladder's end) and the
    // owned count; used when the row is shown.
    void Refresh(PropType type);
    static void Reflect(engine::FieldList<PurchaseUpdater>& f);

    static bool IsPermanent(PropType type);
    static bool IsCounted(PropType type);
    // The coins the next purchase of `type` costs; -1 when there is nothing left to buy.
    static int NextPrice(PropType type);

    engine::Ref<engine::Text> price, haveAmount, buyButtonTitle;
    engine::Ref<engine::GameObject> coin, buyButton;
    engine::Ref<engine::Image> buyButtonBackground;

private:
    void ShowMax();
};

// One row: the kind's icon, title, price and amount, and its buy button.
class UpgradeHelper : public engine::Component {
public:
    void Setup(PropType type);
    void Refresh();
    static void Reflect(engine::FieldList<UpgradeHelper>& f);

    engine::Ref<engine::Text> titleLabel, priceLabel, amountLabel;
    engine::Ref<BuyButtonIngame> button;
    engine::Ref<PurchaseUpdater> updater;
    PropType _type = PropType::helmet;
    bool _hasInited = false;
};

class UpgradeScreen : public UIBaseScreen {
public:
    static constexpr std::array<PropType, 4> powerupSingleUse{
        PropType::helmet, PropType::chest, PropType::scorebooster, PropType::headstart2000};
    static constexpr std::array<PropType, 4> powerupPermanent{
        PropType::flypack, PropType::supershoes, PropType::coinmagnet, PropType::doubleMultiplier};

    void Awake() override;
    void Init() override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;
    void OnClickClose();
    // The row of `type` under "Window/List", by its kind's name; null when the template has none.
    UpgradeHelper* Row(PropType type) const;
    static void Reflect(engine::FieldList<UpgradeScreen>& f) { ReflectBaseScreen(f); }

private:
    void RefreshRows();
    bool bound_ = false;
};

// A screen whose only content is a background picture, shown with the screen.
class ShopBackgroundScreen : public UIBaseScreen {
public:
    void Show() override;
    void Hide() override;
    void ShowBackground();
    void HideBackground();
    static void Reflect(engine::FieldList<ShopBackgroundScreen>& f);

    engine::Ref<engine::GameObject> background;
};
