#include "powerups/pickups/SprintVideoTip.h"

#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "powerups/pickups/HeadstartOffer.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/Game.h"

void CheckFastGoVideoPopUp::Reflect(engine::FieldList<CheckFastGoVideoPopUp>& f) {
    f("showVideoToggle", &CheckFastGoVideoPopUp::showVideoToggle)(
        "fastGoPowerupButton", &CheckFastGoVideoPopUp::fastGoPowerupButton);
}

void CheckFastGoVideoPopUp::Awake() {
    if (bound_) return;
    bound_ = true;
    engine::Ref<CheckFastGoVideoPopUp> self(this);
    auto bind = [this](const char* path, auto op) {
        if (engine::Transform* t = transform().Find(path))
            if (auto* b = t->gameObject().GetComponent<engine::Button>()) b->onClick.AddListener(op);
    };
    bind("Window/VideoBtn", [self] {
        if (CheckFastGoVideoPopUp* t = self.Get()) t->OnClickVideo();
    });
    bind("Window/CloseBtn", [self] {
        if (CheckFastGoVideoPopUp* t = self.Get()) t->OnCloseSprintTip();
    });
}

void CheckFastGoVideoPopUp::Open() {
    if (Game* g = Game::Instance()) g->TriggerPause(true);
    gameObject().SetActive(true);
}

bool CheckFastGoVideoPopUp::IsOpen() const {
    return gameObject().activeSelf();
}

void CheckFastGoVideoPopUp::StoreToggle() {
    const engine::Toggle* t = showVideoToggle.Get();
    Self::PlayerPrefsSelfSelf::SetInt("CheckVideoFastGo", t != nullptr && t->isOn() ? 1 : 0);
}

void CheckFastGoVideoPopUp::OnClickVideo() {
    if (!IsOpen()) return;
    StoreToggle();
    XGlobal* x = XGlobal::instance();
    if (x == nullptr) return;
    // A new tap supersedes a video that never answered (closed or failed); without a video
    // the request shows the network-error tip and the tip stays.
    const int request = ++videoRequest_;
    videoAnswered_ = false;
    x->ShowRewardAd([request, ref = engine::Ref<CheckFastGoVideoPopUp>(this)] {
        if (CheckFastGoVideoPopUp* self = ref.Get()) self->AnswerVideo(request);
    });
}

void CheckFastGoVideoPopUp::AnswerVideo(int request) {
    if (request != videoRequest_ || videoAnswered_) return;
    videoAnswered_ = true;
    if (!IsOpen()) return;  // put away meanwhile: the run went on without the dash
    if (SlideinPowerupHelper* h = fastGoPowerupButton.Get()) h->FastGoBuyCheckVideo();
    else Hide();
}

void CheckFastGoVideoPopUp::OnCloseSprintTip() {
    if (!IsOpen()) return;
    StoreToggle();
    Hide();
    // Put away without the video, the run goes on rather than staying paused.
    if (Game* g = Game::Instance()) g->TriggerPause(false);
}

void CheckFastGoVideoPopUp::Hide() {
    gameObject().SetActive(false);
}
