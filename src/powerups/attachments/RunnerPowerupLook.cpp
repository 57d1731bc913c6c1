#include "powerups/attachments/RunnerPowerupLook.h"

#include "character/CharacterHooks.h"
#include "character/view/CharacterRenderingEffects.h"
#include "character/view/RunnerAttachments.h"
#include "powerups/attachments/TimedPowerups.h"
#include "powerups/sections/Flypack.h"
#include "powerups/sections/SpeedUp.h"

RunnerAttachments* RunnerPowerupLook::View() const {
    RunnerAttachments* own = GetComponent<RunnerAttachments>();
    return own != nullptr ? own : RunnerAttachments::Instance();
}

void RunnerPowerupLook::Start() {
    SuperShoes& shoes = SuperShoes::Instance();
    shoes.OnSwitchToSuperShoes.AddKeyed(this, [this] {
        if (RunnerAttachments* v = View()) v->OnSwitchToSuperShoes();
    });
    shoes.SuperShoesOnStop.AddKeyed(this, [this] {
        if (RunnerAttachments* v = View()) v->SuperShoesOnStop();
    });
    SubscribeFlight();
}

void RunnerPowerupLook::SubscribeFlight() {
    Flypack* f = Flypack::Instance();
    if (f == nullptr || f == flight_.Get()) return;
    flight_ = f;
    f->OnStart.AddKeyed(this, [this] {
        if (RunnerAttachments* v = View()) v->OnSwitchToFlypack();
    });
    f->OnFlyAheadStart.AddKeyed(this, [this] {
        if (RunnerAttachments* v = View()) v->SpringJumpOnFlyAheadStart();
    });
    f->OnFlyAheadUpdate.AddKeyed(this, [this](float ratio) {
        if (RunnerAttachments* v = View()) v->FlypackOnFlyAheadUpdate(ratio);
    });
    f->OnHidTurboHeadstartButtons.AddKeyed(this, [this] {
        if (RunnerAttachments* v = View()) v->OnHidTurboHeadstartButtons();
    });
    f->OnStop.AddKeyed(this, [this] {
        RunnerAttachments* v = View();
        Flypack* flight = flight_.Get();
        if (v == nullptr) return;
        if (flight == nullptr) {
            v->FlypackOnStop();
            return;
        }
        // The burst's settings are copied into a member kept from flight to flight, so that
        // the curve's keys are only allocated the first time.
        burst_.downCurve = flight->boomFlyDownCurve;
        burst_.time = flight->boomFlyTime;
        burst_.zRatio = flight->boomFlyZ_Ratio;
        v->FlypackOnStop(&burst_);
    });
}

void RunnerPowerupLook::Update() {
    SubscribeFlight();  // the flight state of a scene loaded later
    // A speed-up stretch cut short (a fatal hit, a pad or rope met inside it) raises no stop:
    // its effect goes with the stretch.
    if (RunnerAttachments* v = View()) {
        SpeedUp* s = SpeedUp::Instance();
        CharacterRenderingEffects* fx = v->effects();
        if (fx != nullptr && fx->SpeedupShown() && (s == nullptr || !s->isActive))
            fx->SetSpeedupDeactive();
    }
    // A new figure on the runner: the magnet's arm layer moves to its clips.
    if (RunnerAttachments* v = View()) {
        CharacterModel* m = v->model();
        engine::Animation* a = m != nullptr ? m->GetAnimation() : nullptr;
        if (a != armFigure_.Get()) {
            armFigure_ = a;
            CoinMagnet::Instance().ReSetCoinMagnet(a, m->shoulderTransform.Get());
        }
    }
    const bool active = CoinMagnet::Instance().IsActive;
    if (active == magnetShown_) return;
    magnetShown_ = active;
    RunnerAttachments* v = View();
    if (v == nullptr) return;
    if (active)
        v->CoinMagnetStart(CharacterHooks::mineCarRiding && CharacterHooks::mineCarRiding());
    else
        v->CoinMagnetStop();
}

void RunnerPowerupLook::OnDestroy() {
    SuperShoes& shoes = SuperShoes::Instance();
    shoes.OnSwitchToSuperShoes.RemoveKey(this);
    shoes.SuperShoesOnStop.RemoveKey(this);
    if (Flypack* f = flight_.Get()) {
        f->OnStart.RemoveKey(this);
        f->OnFlyAheadStart.RemoveKey(this);
        f->OnFlyAheadUpdate.RemoveKey(this);
        f->OnHidTurboHeadstartButtons.RemoveKey(this);
        f->OnStop.RemoveKey(this);
    }
}
