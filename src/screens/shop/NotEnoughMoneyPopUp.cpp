/*
 * Turns a tap on a video button into one grant of coins or gems. StartVideo numbers the request
 * and gives the ad service a callback carrying that number; VideoFinished checks it, grants,
 * broadcasts the new balance and starts the icons. videoRequest_ and videoAnswered_ together hold
 * the state of the video in progress. The ad and landing callbacks hold an engine::Ref and test
 * it, because the popup may be gone when they run.
 */
#include "screens/shop/NotEnoughMoneyPopUp.h"

#include <vector>

#include "core/MsgFacade.h"
#include "core/MsgType.h"
#include "definitions/EconomyServices.h"
#include "definitions/Goods.h"
#include "definitions/XGlobal.h"
#include "ui/framework/UIScreenController.h"
#include "ui/widgets/CoinsAnimation.h"

engine::Ref<NotEnoughMoneyPopUp> NotEnoughMoneyPopUp::instance_;

void NotEnoughMoneyPopUp::Reflect(engine::FieldList<NotEnoughMoneyPopUp>& f) {
    ReflectBaseScreen(f);
    f("lackCoinPanel", &NotEnoughMoneyPopUp::lackCoinPanel)(
        "lackGemPanel", &NotEnoughMoneyPopUp::lackGemPanel)(
        "lackCoinTxt", &NotEnoughMoneyPopUp::lackCoinTxt)("lackGemTxt",
                                                          &NotEnoughMoneyPopUp::lackGemTxt)(
        "flyTarget", &NotEnoughMoneyPopUp::flyTarget);
}

NotEnoughMoneyPopUp& NotEnoughMoneyPopUp::Instance() {
    if (NotEnoughMoneyPopUp* p = instance_.Get()) return *p;
    // Never attached to an object and never shown; kept for the whole process.
    static NotEnoughMoneyPopUp* detached = new NotEnoughMoneyPopUp();
    return *detached;
}

void NotEnoughMoneyPopUp::SetInfo(int) {}

void NotEnoughMoneyPopUp::Awake() {
    // A later notice leaves the slot alone while the first one lives, so Instance() does not
    // switch objects midway.
    if (instance_.Get() == nullptr) instance_ = engine::Ref<NotEnoughMoneyPopUp>(this);
    if (bound_) return;
    bound_ = true;
    BindButton("Window/LackCoin/VideoBtn", "OnClickVideoCoins", [this] { OnClickVideoCoins(); });
    BindButton("Window/LackGem/VideoBtn", "OnClickVideoGems", [this] { OnClickVideoGems(); });
    BindButton("Window/BuyBtn", "OnClickBuy", [this] { OnClickBuy(); });
    BindButton("Window/CloseBtn", "OnClickClose", [this] { OnClickClose(); });
}

void NotEnoughMoneyPopUp::OnDestroy() {
    // A second notice being destroyed must not unregister the first.
    if (instance_.Get() == this) instance_ = nullptr;
}

void NotEnoughMoneyPopUp::Show() {
    UIBaseScreen::Show();
    if (engine::GameObject* g = lackCoinPanel.Get()) g->SetActive(XGlobal::coinNotEnough);
    if (engine::GameObject* g = lackGemPanel.Get()) g->SetActive(XGlobal::gemNotEnough);
    FreshCoin();
}

void NotEnoughMoneyPopUp::OnClickVideoCoins() {
    StartVideo(true);
}

void NotEnoughMoneyPopUp::OnClickVideoGems() {
    StartVideo(false);
}

void NotEnoughMoneyPopUp::StartVideo(bool coins) {
    XGlobal* global = XGlobal::instance();
    if (global == nullptr) return;
    // A new tap supersedes a video that never answered (closed or failed). Without a video
    // ready the controller shows its network-error tip and never answers.
    const int request = ++videoRequest_;
    // The flag starts out true, so a success arriving before the first tap is refused although its
    // request 0 would equal the initial videoRequest_.
    videoAnswered_ = false;
    global->ShowRewardAd([request, coins, ref = engine::Ref<NotEnoughMoneyPopUp>(this)] {
        if (NotEnoughMoneyPopUp* self = ref.Get()) self->VideoFinished(request, coins);
    });
}

void NotEnoughMoneyPopUp::CloseIfHead() {
    UIScreenController* c = UIScreenController::InstanceOrNull();
    // Another popup may have opened above the notice, and ClosePopup would then close that one
    // instead.
    if (c != nullptr && c->GetCurrentPopupName() == gameObject().name()) c->ClosePopup();
}

void NotEnoughMoneyPopUp::VideoFinished(int request, bool coins) {
    // With taps numbered 1 and 2, an answer for 1 fails the first test, the first answer for 2
    // passes both, and a second answer for 2 stops at videoAnswered_.
    if (request != videoRequest_ || videoAnswered_) return;
    // Set before the grant and the message, so a repeated answer raised from inside them is
    // already refused.
    videoAnswered_ = true;
    const std::vector<GoodsData> goods = {
        coins ? GoodsData{GoodsType::Money, GoodsId::Coin, kVideoCoins}
              : GoodsData{GoodsType::Money, GoodsId::Gem, kVideoGems}};
    XGlobal::ClaimGoodsReward(goods, GoodsRewardPos::None, false);
    MsgFacade::sendMsg(MsgType::UpdateNums);
    FreshCoin();
    // Taken before the coin branch closes the notice; without a flyTarget the icons start and end
    // at the same point.
    const engine::Vector3 from = transform().position();
    const engine::Vector3 to = flyTarget.Get() != nullptr ? flyTarget.Get()->position() : from;
    if (coins) {
        // The coins close the notice first; nothing follows their flight.
        CloseIfHead();
        CoinsAnimation::Play_f(fly_type::Coin, from, to, kFlyingIcons, kIconSpacing, nullptr,
                               false, nullptr);
        return;
    }
    // The gems close the notice when their icons have landed (at once without a flight).
    engine::Ref<NotEnoughMoneyPopUp> self(this);
    auto landed = [self] {
        if (NotEnoughMoneyPopUp* p = self.Get()) p->CloseIfHead();
    };
    if (CoinsAnimation::Instance() == nullptr) return landed();
    CoinsAnimation::Play_f(fly_type::Gem, from, to, kFlyingIcons, kIconSpacing, nullptr, false,
                           landed);
}

void NotEnoughMoneyPopUp::OnClickBuy() {
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c == nullptr) return;
    c->ClosePopup();
    if (EconomyServices::clearMainScreenPushShop) EconomyServices::clearMainScreenPushShop();
    c->PushPopup("ShopPopup");
}

void NotEnoughMoneyPopUp::OnClickClose() {
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
}
