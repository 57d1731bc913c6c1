/*
 * Times a short notice and carries a login popup from click to reward. In the notice, Show starts
 * a routine that closes it through the screen controller, and Hide starts another that delays the
 * real hide; the two handles let a later call cancel what an earlier showing left running. In the
 * login popup, the click starts a login whose callback grants the first-login reward and closes
 * the popup.
 */
#include "social/NetworkPopups.h"

#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "definitions/EconomyServices.h"
#include "ui/framework/UIScreenController.h"

// ---------------------------------------------------------------- NoNetworkPopup

void NoNetworkPopup::Reflect(engine::FieldList<NoNetworkPopup>& f) {
    ReflectBaseScreen(f);
    f("tween", &NoNetworkPopup::tween)("background", &NoNetworkPopup::background)(
        "duartion", &NoNetworkPopup::duartion);
}

void NoNetworkPopup::Show() {
    UIBaseScreen::Show();
    // A hide still waiting from the last showing would take this one away early.
    if (hiding_) StopRoutine(hiding_);
    hiding_ = {};
    if (closing_) StopRoutine(closing_);
    closing_ = StartRoutine(CloseLater(engine::Time::realtimeSinceStartup()));
}

engine::Routine NoNetworkPopup::CloseLater(double shownAt) {
    // Shown at 100.0 with a duartion of 1.5, the notice closes on the first frame at or after
    // 101.5.
    while (engine::Time::realtimeSinceStartup() < shownAt + duartion)
        co_await engine::NextFrame();
    // Cleared before ClosePopup: closing may lead back into Hide, which would otherwise stop this
    // routine while it is still running.
    closing_ = {};
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
}

void NoNetworkPopup::Hide() {
    if (closing_) StopRoutine(closing_);
    closing_ = {};
    // An inactive popup has nothing on screen to linger, so the base hide runs at once.
    if (!gameObject().activeInHierarchy()) {
        UIBaseScreen::Hide();
        return;
    }
    // The notice stays a moment after it is closed; real time, as a frozen game would hold a
    // wait in game time for ever.
    if (!hiding_) hiding_ = StartRoutine(HideLater());
}

engine::Routine NoNetworkPopup::HideLater() {
    co_await engine::WaitForSecondsRealtime(1.0);
    hiding_ = {};
    UIBaseScreen::Hide();
}

// ---------------------------------------------------------------- ConnectWithFacebookPopup

void ConnectWithFacebookPopup::Reflect(engine::FieldList<ConnectWithFacebookPopup>& f) {
    ReflectBaseScreen(f);
    f("fb_login", &ConnectWithFacebookPopup::fb_login);
}

void ConnectWithFacebookPopup::Awake() {
    if (bound_) return;
    bound_ = true;
    BindButton(fb_login.Get(), "OnFBBtn", [this] { OnFBBtn(); });
    BindButton("Window/CloseBtn", "OnClose", [this] { OnClose(); });
}

void ConnectWithFacebookPopup::Show() {
    // Shown as the controller leaves it, without the base show.
    gameObject().SetActive(true);
    _isActive = _hasFocus = true;
    // OnFBBtn switches the button off against a second click, so each showing has to switch it on
    // again.
    if (engine::Button* b = fb_login.Get()) b->interactable = true;
    XGlobal::firstconnectwithfbLoginPopshow = true;
}

void ConnectWithFacebookPopup::OnClose() {
    if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
}

void ConnectWithFacebookPopup::OnFBBtn() {
    if (engine::Button* b = fb_login.Get()) b->interactable = false;
    SorvoSdk::Instance().TrackEvent("Facebook_Login_Option_Click", "");
    OzmiCloud::Instance().Statistics("", "", "Facebook_Login_Option_Click", 0, 0);
    XGlobal* x = XGlobal::instance();
    if (x == nullptr) {
        OnClose();
        return;
    }
    // The login may finish after the popup is gone, so the callback holds a Ref and tests the
    // pointer before using the popup.
    engine::Ref<ConnectWithFacebookPopup> self(this);
    x->LoginFB([self] {
        ConnectWithFacebookPopup* p = self.Get();
        if (SorvoSdk::Instance().IsLogin() && !LocalDB::IsGetFirstFBloginReward()) {
            // The flag is set before the reward is claimed, so a later login finds it set and
            // grants nothing more.
            LocalDB::SetGetFirstFBloginReward();
            if (p != nullptr) p->GetFBLoginReward();
        }
        if (p != nullptr) p->OnClose();
    });
}

std::vector<GoodsData> ConnectWithFacebookPopup::FirstLoginReward() {
    return {{GoodsType::Money, GoodsId::Gem, 10}, {GoodsType::CardBag, GoodsId::CardBag2, 10}};
}

void ConnectWithFacebookPopup::GetFBLoginReward() {
    if (EconomyServices::showClaimReward)
        EconomyServices::showClaimReward(FirstLoginReward(), GoodsRewardPos::FbLoginReward,
                                         nullptr);
}
