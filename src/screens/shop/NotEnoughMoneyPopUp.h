// The video-or-shop notice ("NotEnoughMoneyPopUp"): the coin panel offers 1000 coins and the gem
// panel 5 gems for a rewarded video, shown by the shortage flags the paying code set before the
// request; the buy button leaves for the shop. A watched video grants once through the
// economy's grant and flies 8 icons to `flyTarget`: the coin grant closes the notice before its
// icons fly, the gem grant when its icons have landed. Without a video ready the reward videos'
// network-error tip shows and the notice stays open.
//
// The purchase-era notice's free button opens it (NotEnoughCurencyPopup::OnFreeViewClick).
#pragma once

#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "ui/framework/UIBaseScreen.h"

class NotEnoughMoneyPopUp : public UIBaseScreen {
public:
    static constexpr int kVideoCoins = 1000;
    static constexpr int kVideoGems = 5;
    static constexpr int kFlyingIcons = 8;
    static constexpr float kIconSpacing = 0.03f;  // seconds between two icons

    // The first notice made registers itself; without one, a detached object that is never
    // shown (the paying code may hand it the missing amount at any time).
    static NotEnoughMoneyPopUp& Instance();
    // The missing amount, which the notice does not show.
    void SetInfo(int num);

    void Awake() override;
    void OnDestroy() override;
    void Show() override;

    void OnClickVideoCoins();
    void OnClickVideoGems();
    // Closes the notice and asks for the shop (served as the shop notice).
    void OnClickBuy();
    void OnClickClose();

    // The video's success for request `request`; a repeated or superseded answer grants nothing.
    void VideoFinished(int request, bool coins);
    int VideoRequest() const { return videoRequest_; }

    static void Reflect(engine::FieldList<NotEnoughMoneyPopUp>& f);

    engine::Ref<engine::GameObject> lackCoinPanel;
    engine::Ref<engine::GameObject> lackGemPanel;
    engine::Ref<engine::Text> lackCoinTxt;
    engine::Ref<engine::Text> lackGemTxt;
    engine::Ref<engine::Transform> flyTarget;

private:
    void StartVideo(bool coins);
    void CloseIfHead();

    int videoRequest_ = 0;
    bool videoAnswered_ = true;
    bool bound_ = false;
    static engine::Ref<NotEnoughMoneyPopUp> instance_;
};
