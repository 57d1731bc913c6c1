// The main menu's messages, its tutorial hand over the start button, the side list and the
// offer and follow buttons.
#include <string>

#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "engine/Settings.h"
#include "profile/LocalDB.h"
#include "social/SettingsPopup.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainScreen.h"
#include "ui/menu/MenuSideList.h"
#include "ui/menu/MenuSlider.h"
#include "ui/widgets/CharacterLevelHelper.h"

namespace {

// Billing ids the menu listens for.
constexpr int kBuySubscribe = 13;
constexpr int kBuyNewYearChar = 14;

void Push(std::string_view name) {
    if (UIScreenController* c = UIScreenController::Instance()) c->PushPopup(name);
}

bool HandStep() {
    const int step = LocalDB::GetTutorialStep();
    return step == 0 || step == 13;
}

}  // namespace

void MainScreen::BindMenuRest() {
    BindButton("Mid/GroundL/MainBtn", "OnMainBtn_show", [this] { OnMainBtn_show(true); });
    BindButton("Mid/GroundR/SliderArrow", "MenuSlider.Show", [this] {
        // The slider is looked up at each tap, so a template without the node or the component
        // leaves the arrow inert.
        if (engine::Transform* t = transform().Find("Mid/GroundR"))
            if (auto* slider = t->gameObject().GetComponent<MenuSlider>()) slider->Show();
    });
    BindButton("Offers/FollowBtn", "OnClickFBFollow", [this] { OnClickFBFollow(); });
    BindButton("Offers/SpecialOfferBtn", "OnSpecialoffer", [this] { OnSpecialoffer(); });
    BindButton("Offers/SuperOfferBtn", "OnClickSuperOffer", [this] { OnClickSuperOffer(); });
    BindButton("Offers/DiscountBtn", "OnClickDiscount", [this] { OnClickDiscount(); });
}

// ---------------------------------------------------------------- messages

void MainScreen::handleMsg(MsgType msgId, const std::any& body, const Action&, const Action&) {
    // The pointer form of any_cast gives null for a body that holds no int, so a payment message
    // without a billing id is dropped instead of throwing.
    const int* billing = std::any_cast<int>(&body);
    switch (msgId) {
        case MsgType::PaySuccess:
            if (billing == nullptr) return;
            if (*billing == kBuySubscribe) {
                if (engine::GameObject* b = subscribeBtn.Get()) b->SetActive(false);
            } else if (*billing == kBuyNewYearChar && _isActive && _hasFocus) {
                // The refresh runs only while the menu is active and has focus; behind a popup it
                // is left to the next regained focus.
                GainFocus();
            }
            return;
        case MsgType::PayFailed:
            // After a failed subscription the button follows the stored flag: visible while not
            // subscribed, hidden otherwise.
            if (billing != nullptr && *billing == kBuySubscribe)
                if (engine::GameObject* b = subscribeBtn.Get()) b->SetActive(!LocalDB::subscribed);
            return;
        case MsgType::GameDataDownloadSuccess:
            RefreshMainScreenToturailStep();
            return;
        default:
            // The gift bubble (FriendReward) belongs to the bubbles; other messages are not
            // the menu's.
            return;
    }
}

// ---------------------------------------------------------------- tutorial hand

engine::Routine MainScreen::TutorialRefreshAfter() {
    co_await engine::WaitForSeconds(0.5);
    // The handle is cleared before going on, so CloseShowToturialTip stops this routine only while
    // it still waits. With the 0.1 s wait that follows, the hand comes about 0.6 s after the
    // start.
    tutorialRefreshCor_ = {};
    ShowToturialTip();
}

void MainScreen::ShowToturialTip() {
    StopShowToturialTipCor();
    showToturialTipCor = StartRoutine(ShowToturialTipAfter());
}

engine::Routine MainScreen::ShowToturialTipAfter() {
    co_await engine::WaitForSeconds(0.1);
    showToturialTipCor = {};
    DelayShowToturialTip();
}

void MainScreen::StopShowToturialTipCor() {
    if (showToturialTipCor) StopRoutine(showToturialTipCor);
    showToturialTipCor = {};
}

void MainScreen::DelayShowToturialTip() {
    // The top bar's level badge, where the template has one.
    if (auto* badge = gameObject().GetComponentInChildren<CharacterLevelHelper>(false))
        badge->UpdateState({1, 1, 1});
    // Read at the moment of showing: a player past the tutorial (a later step stored meanwhile)
    // gets no hand.
    if (needHideToturialTip || !HandStep()) {
        // The hand may be up from an earlier call, so this path closes it instead of just leaving.
        CloseStartHand();
        return;
    }
    engine::Transform* go = transform().Find("GoBtn");
    if (go == nullptr || !go->gameObject().activeInHierarchy()) return;
    if (ScreenServices::showTutorialHand)
        ScreenServices::showTutorialHand(go->position(), "Dir_up", &go->gameObject());
    startHandShown_ = true;
}

void MainScreen::CloseShowToturialTip() {
    // The flag outlasts this call, and DelayShowToturialTip shows no hand while it is set. Both
    // waits are cancelled before the hand closes, so neither can bring it back.
    needHideToturialTip = true;
    StopShowToturialTipCor();
    if (tutorialRefreshCor_) StopRoutine(tutorialRefreshCor_);
    tutorialRefreshCor_ = {};
    CloseStartHand();
}

void MainScreen::LevelTipHideShowBanner() {
    // LocalDB's answer for "A" goes straight to the banner, so this call can show it as well as
    // hide it.
    const bool show = LocalDB::IsShowBannerInMain("A");
    if (XGlobal* x = XGlobal::instance()) x->ShowBanner(show);
}

void MainScreen::HandlePopups() {
    if (UIScreenController* c = UIScreenController::Instance()) c->RequeueDelayedPopups();
}

// ---------------------------------------------------------------- side list

void MainScreen::OnMainBtn_show(bool isClick) {
    auto play = [](const engine::Ref<engine::Animation>& a, const char* clip) {
        if (engine::Animation* anim = a.Get())
            if (anim->GetState(clip) != nullptr) anim->Play(clip);
    };
    // IsShow_MainBtns tells the next action, MainBtn_Animator_state the present state. From their
    // initial values (false, true) a first tap collapses the list and a second expands it. With 2
    // rewards waiting, a call with false expands whatever the flag says; with none it toggles like
    // a tap.
    if (IsShow_MainBtns || (!isClick && XGlobal::missionRewardNoGettedCount > 0)) {
        IsShow_MainBtns = false;
        // The clips play only on a change of state, so expanding an already expanded list replays
        // nothing.
        if (!MainBtn_Animator_state) {
            play(MainBtn_Animator, "FrontUI_MainBtn_Up2Down");
            play(MainBtnaGroup_Animator, "FrontUI_MainList_On");
        }
        MainBtn_Animator_state = true;
        SlideSideList(true);
    } else {
        IsShow_MainBtns = true;
        if (MainBtn_Animator_state) {
            play(MainBtn_Animator, "FrontUI_MainBtn_Down2Up");
            play(MainBtnaGroup_Animator, "FrontUI_MainList_Off");
        }
        MainBtn_Animator_state = false;
        SlideSideList(false);
    }
}

void MainScreen::SlideSideList(bool open) {
    // The list's buttons move on the list's object (the object the list's clips play on).
    engine::Animation* group = MainBtnaGroup_Animator.Get();
    auto* list = group != nullptr ? group->gameObject().GetComponent<MenuSideList>() : nullptr;
    // The list keeps its own open state; a call for the state it is already in starts no slide.
    if (list != nullptr && list->open() != open) list->Slide(open);
}

// ---------------------------------------------------------------- offers and follow

void MainScreen::OnSpecialoffer() {
    Push("SpecialOfferPopup");
}

void MainScreen::OnClickSuperOffer() {
    Push("SuperOfferPopup");
}

void MainScreen::OnClickDiscount() {
    Push("DiscountOfferPopup");
}

void MainScreen::OnClickFBFollow() {
    const std::string url = engine::Settings::GetString("socialPageUrl", "");
    // With no page set, the tap ends at the log line and the OnPageOpened listeners are not
    // called.
    if (url.empty()) {
        GlobalInit::LogError("MainScreen: the page setting socialPageUrl is empty");
        return;
    }
    SettingsPopup::OnPageOpened.Invoke(url);
}
