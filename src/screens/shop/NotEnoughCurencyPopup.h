// The purchase-era shortfall notice ("NotEnoughCurencyPopup"), driven by the in-app manager's
// popup data: the purchase that found too few coins or gems (a board kind in the board popup)
// sets it and asks for this notice.
//
// Shown, it writes the data's title and description and the free button's label ("Free Coins"
// or "Free Gems", localised); without data the texts stay as they were. The buy button closes
// the notice (and, outside a run, the popup the purchase came from when the data says so). The
// cancel button closes it; when the purchase was started from the run's revive offer, the offer
// is declined and closed too. While enabled it listens for the rewarded-video placement 6: its
// finish asks the free-reward popup for viewed coins or gems, which closes this notice.
// The free button opens the video-or-shop notice for the missing currency.
#pragma once

#include <optional>
#include <string>

#include "definitions/PurchaseHandler.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "native/SorvoSdk.h"
#include "ui/framework/UIBaseScreen.h"

class NotEnoughCurencyPopup : public UIBaseScreen {
public:
    static constexpr int kFreeRewardId = 6;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Show() override;
    void Hide() override;

    // The buy button's one listener, chosen when the notice shows.
    void OnBuyClicked();
    void OnOkClicked();
    void OnCancelClicked();
    void OnFreeReward(SorvoSdk::AdEventType event, int rewardId, const std::string& tag,
                      int adType);
    void OnFreeViewClick();

    bool buyGoesBackToRun() const { return buyInRun_; }
    const std::optional<InAppManagerPopupData>& popupData() const { return _popupData; }

    static void Reflect(engine::FieldList<NotEnoughCurencyPopup>& f);

    engine::Ref<engine::Text> popupTitle;
    engine::Ref<engine::Text> popupDescription;
    engine::Ref<engine::Text> freeLbl;
    engine::Ref<engine::GameObject> buy;

private:
    static bool PurchaseFromRun();

    std::optional<InAppManagerPopupData> _popupData;
    bool buyInRun_ = false;
    bool bound_ = false;
};
