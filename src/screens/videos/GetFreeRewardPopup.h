// The free-reward popup ("GetFreeRewardPopup"): shows the one reward the free-reward manager
// prepared and, when the reward is to be paid here, credits it on "Get". A second "Get" of the
// same showing pays nothing.
#pragma once

#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "profile/FreeRewardManager.h"
#include "ui/framework/UIBaseScreen.h"

class GetFreeRewardPopup : public UIBaseScreen {
public:
    void Awake() override;
    void Show() override;
    void Hide() override;

    void GetBtnOnClick();
    void CloseBtnOnClick();
    // Kept empty on purpose: the popup shows no interstitial of its own.
    void ShowHLInterstitial() {}
    bool IsRewardShowing() const { return isRewardShowing; }

    static void Reflect(engine::FieldList<GetFreeRewardPopup>& f);

    engine::Ref<engine::GameObject> coinIcon, keyIcon;
    engine::Ref<engine::Text> amountOfItemLbl;
    engine::Ref<engine::GameObject> powerTip;
    engine::Ref<engine::GameObject> headstartIcon, scoreboosterIcon, voskIcon, snorvelIcon;
    engine::Ref<engine::Text> amountOfPowerLbl;
    engine::Ref<engine::GameObject> itemParent, powerParent;
    engine::Ref<engine::GameObject> closeBtn;

private:
    void ShowRewardPanel();
    bool isRewardShowing = false;
    FreeRewardPopupData popupData;
    bool bound_ = false;
};
