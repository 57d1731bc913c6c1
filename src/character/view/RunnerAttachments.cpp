/*
 * Hangs the power-up and vehicle models on the runner's figure and drives the effects object that
 * goes with them. Start builds in a fixed order: effects, attachments, placement on the figure,
 * then event subscriptions and global hooks. After that, power-up calls show and hide the objects,
 * while Update notices a change of figure and moves everything to the new anchors. The hooks reach
 * the component through a static instance; the subscriptions capture it directly, so OnDestroy has
 * to remove them.
 */
#include "character/view/RunnerAttachments.h"

#include <algorithm>

#include "character/Character.h"
#include "character/CharacterAudio.h"
#include "character/CharacterHooks.h"
#include "character/model/CharacterCustomization.h"
#include "character/model/ChangeCharModel.h"
#include "character/model/CharacterModel.h"
#include "character/view/CharacterRenderingEffects.h"
#include "character/view/RunnerAnchors.h"
#include "character/view/RunnerFigure.h"
#include "core/myTween.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "run/CharacterCamera.h"
#include "run/Game.h"
#include "run/RunHooks.h"

namespace {

// Each attachment's model (under the attachment folder) and the anchors it sits at, one object
// per anchor.
struct AttachmentModel {
    // Selects the slot in attachments_, so the order of the table's rows does not matter.
    RunnerAttachmentKind kind;
    std::string_view model;
    // An empty second name means a single anchor; MakeAttachments also reads it to decide how the
    // object is named.
    std::array<std::string_view, 2> anchors;
};

// Both magnet kinds use the same model and the same hand but get separate objects, so each is
// shown and hidden on its own.
constexpr std::array<AttachmentModel, RunnerAttachments::kKinds> kModels = {{
    {RunnerAttachmentKind::Jetpack, "Jetpack", {runner_anchors::kJetpack, {}}},
    {RunnerAttachmentKind::CoinMagnet, "CoinMagnet", {runner_anchors::kRightHand, {}}},
    {RunnerAttachmentKind::SuperShoes,
     "SuperShoe",
     {runner_anchors::kLeftFoot, runner_anchors::kRightFoot}},
    {RunnerAttachmentKind::Board, "Board", {runner_anchors::kBoard, {}}},
    {RunnerAttachmentKind::MineCar, "MineCar", {runner_anchors::kMineCar, {}}},
    {RunnerAttachmentKind::MineCoinMagnet, "CoinMagnet", {runner_anchors::kRightHand, {}}},
    {RunnerAttachmentKind::Raft, "Raft", {runner_anchors::kRaft, {}}},
}};

}  // namespace

void RunnerAttachments::Reflect(engine::FieldList<RunnerAttachments>& f) {
    f("effectsTemplate", &RunnerAttachments::effectsTemplate)("attachmentFolder",
                                                              &RunnerAttachments::attachmentFolder)(
        "effectInitRot", &RunnerAttachments::effectInitRot)("effectInitScale",
                                                            &RunnerAttachments::effectInitScale)(
        "headStartSeconds", &RunnerAttachments::headStartSeconds);
}

engine::AnimationCurve RunnerAttachments::StraightCurve() {
    // With every tangent at 1 the curve is a straight line and returns its input between 0 and 1.
    engine::AnimationCurve c;
    c.AddKey({0, 0, 1, 1});
    c.AddKey({1, 1, 1, 1});
    return c;
}

RunnerAttachments* RunnerAttachments::Instance() {
    return instance_.Get();
}

void RunnerAttachments::Start() {
    // Set before the hooks are installed, because they find the component through Instance().
    instance_ = this;
    RunnerFigure* figure = GetComponent<RunnerFigure>();
    model_ = figure != nullptr ? figure->model() : nullptr;
    if (model_.Get() == nullptr)
        engine::Debug::LogWarning(
            "RunnerAttachments: the runner has no model; no attachments, effects without anchors");
    engine::GameObject* made = engine::Instantiate(effectsTemplate);
    CharacterRenderingEffects* fx =
        made != nullptr ? made->GetComponent<CharacterRenderingEffects>() : nullptr;
    // Not fatal: the attachments still work, and each use of the effects in this class tests for
    // null.
    if (fx == nullptr) {
        engine::Debug::LogError("RunnerAttachments: the effects object '" + effectsTemplate +
                                "' is missing or has no CharacterRenderingEffects; no effects");
    } else {
        made->SetName("CharacterRenderingEffects");
        effects_ = fx;
        // Has to come before PlaceOnFigure, which re-targets the clouds through the model stored
        // by this call.
        fx->Initialize(model_.Get());
    }
    MakeAttachments();
    PlaceOnFigure();
    Subscribe();
    InstallHooks();
}

void RunnerAttachments::MakeAttachments() {
    if (model_.Get() == nullptr) return;
    for (const AttachmentModel& m : kModels) {
        auto& objects = attachments_[static_cast<int>(m.kind)];
        const std::string path = attachmentFolder + "/" + std::string(m.model);
        for (std::string_view anchor : m.anchors) {
            if (anchor.empty()) continue;
            engine::GameObject* made = engine::Instantiate(path, &model_->transform());
            if (made == nullptr) {
                engine::Debug::LogError("RunnerAttachments: no attachment model '" + path +
                                        "'; the runner shows none");
                // Leaves only the anchor loop. A kind whose first object cannot be made stays
                // empty, so Show does nothing for it and Shown returns false, while the remaining
                // kinds are still built.
                break;
            }
            // A kind with two anchors gets the anchor as a suffix, so the left shoe's name ends in
            // "_LeftFoot"; a kind with one anchor carries the kind's name alone.
            made->SetName(std::string(engine::EnumName(m.kind)) +
                          (m.anchors[1].empty() ? "" : "_" + std::string(anchor)));
            made->SetActive(false);
            objects.emplace_back(made);
        }
    }
    MakeBoomJetpack();
}

void RunnerAttachments::MakeBoomJetpack() {
    // The pack that flies off when a flight ends: a second jet pack, without its flame, loose
    // in the scene so that it falls behind the runner; made once and reused by every burst.
    CharacterModel* m = model_.Get();
    const auto& worn = attachments_[static_cast<int>(RunnerAttachmentKind::Jetpack)];
    // Needs the worn pack's slot filled, so this runs after the loop in MakeAttachments.
    if (m == nullptr || worn.empty()) return;
    engine::GameObject* made = engine::Instantiate(attachmentFolder + "/Jetpack");
    if (made == nullptr) return;  // logged with the worn pack's template
    made->SetName("BoomJetpack");
    if (engine::Transform* flame = made->transform().Find("FlameAt"))
        flame->gameObject().SetActive(false);
    made->SetActive(false);
    m->boomFlypack = made;
    m->animFlypack = worn.front();
    // Captures nothing and looks the component up at call time, so a model that outlives this
    // component finds no instance and does nothing.
    m->playBoomAt = [](engine::Vector3 at) {
        RunnerAttachments* a = Instance();
        CharacterRenderingEffects* fx = a != nullptr ? a->effects() : nullptr;
        engine::ParticleSystem* boom = fx != nullptr ? fx->flyBoom.Get() : nullptr;
        if (boom == nullptr) return;
        boom->transform().SetPosition(at);
        fx->PlayFlyBoomEffect(true);
    };
    if (auto* custom = m->GetComponent<CharacterCustomization>()) custom->SetBoomJetpack(made);
}

void RunnerAttachments::PlaceOnFigure() {
    CharacterModel* m = model_.Get();
    if (m == nullptr) return;
    // Recorded before the placing, so a figure that lacks the anchors is not tried again on every
    // Update.
    placedOn_ = m->currentModelName();
    for (const AttachmentModel& am : kModels) {
        auto& objects = attachments_[static_cast<int>(am.kind)];
        // The second bound keeps the index inside the two anchor names.
        for (size_t i = 0; i < objects.size() && i < am.anchors.size(); ++i) {
            engine::GameObject* o = objects[i].Get();
            if (o == nullptr) continue;
            engine::Transform* anchor = runner_anchors::Find(m, am.anchors[i]);
            // Without the anchor (an unknown figure) it waits hidden under the model.
            o->transform().SetParent(anchor != nullptr ? anchor : &m->transform(), false);
            // Reparenting with false keeps the local values, so they are reset to seat the object
            // on the pivot without an offset, turn or scale left over from before.
            o->transform().SetLocalPosition(engine::Vector3::Zero());
            o->transform().SetLocalRotation(engine::Quaternion::Identity());
            o->transform().SetLocalScale({1, 1, 1});
        }
    }
    if (CharacterRenderingEffects* fx = effects_.Get()) {
        // The effects follow the figure shown now: its model part hands them its anchors.
        engine::Transform* set = m->transform().Find(m->currentModelName());
        if (ChangeCharModel* part =
                set != nullptr ? set->gameObject().GetComponentInChildren<ChangeCharModel>(true)
                               : nullptr)
            part->SetEffectPos();
        fx->SetWaterPos(runner_anchors::Find(m, runner_anchors::kHead),
                        runner_anchors::Find(m, runner_anchors::kBoard));
        fx->resetParticleFollowPositioin();
    }
}

void RunnerAttachments::Subscribe() {
    Character* c = GetComponent<Character>();
    // Kept so that OnDestroy can compare it with the current runner and unsubscribe from the same
    // one.
    runner_ = c != nullptr ? static_cast<IRunner*>(c) : IRunner::Current();
    if (runner_ != nullptr) {
        // Each handler is keyed by this component, which lets OnDestroy remove it without holding
        // a separate token.
        RunnerEvents& e = runner_->events;
        e.OnJump.AddKeyed(this, [this] {
            // The hook may be unset, so it is tested before it is called.
            if (CharacterHooks::superShoesActive && CharacterHooks::superShoesActive())
                if (CharacterRenderingEffects* fx = effects_.Get()) fx->PlaySuperShoesJumpEffect();
        });
        e.OnSpeedUpEndlessStart.AddKeyed(this, [this] {
            if (CharacterRenderingEffects* fx = effects_.Get()) fx->SetSpeedupEndlessActive();
        });
        e.OnSpeedUpEndlessStartStop.AddKeyed(this, [this] {
            if (CharacterRenderingEffects* fx = effects_.Get()) fx->StartSpeedUpEndlessStop();
        });
    }
    if (Game* g = Game::Instance()) {
        g->OnTurboHeadstartInput.AddKeyed(this, [this] {
            // Restarted, not stacked: two head starts at once would both write the clouds'
            // rotation and scale.
            StopRoutine(headStart_);
            headStart_ = StartRoutine(HeadStart());
        });
        // Ends a flight still in progress when the run is left; with no pack shown it only resets
        // and hides the clouds.
        g->IsInGame.OnChange.AddKeyed(this, [this](bool inGame) {
            if (!inGame) FlypackOnStop();
        });
        g->IsInTopMenu.OnChange.AddKeyed(this, [this](bool onMenu) {
            // Only entering the menu clears the runner; leaving it changes nothing.
            if (!onMenu) return;
            HideAllPowerups();
            StopSpeedUpEffectWhenDie();
            if (CharacterRenderingEffects* fx = effects_.Get()) {
                fx->PlayXuanYunEffect(false);
                fx->PlayZhaoHuoEffect(false);
                fx->PlayXiaHuaEffect(false);
            }
        });
    }
}

// These callbacks are global and capture nothing. Each looks up the instance when it is called, so
// a call without one has no effect.
void RunnerAttachments::InstallHooks() {
    CharacterHooks::dizzyEffect = [](bool on) {
        if (RunnerAttachments* a = Instance()) a->PlayXuanYunEffect(on);
    };
    CharacterHooks::fireEffect = [](bool on) {
        RunnerAttachments* a = Instance();
        if (CharacterRenderingEffects* fx = a != nullptr ? a->effects() : nullptr)
            fx->PlayZhaoHuoEffect(on);
    };
    CharacterHooks::stopSpeedUpEffect = [] {
        if (RunnerAttachments* a = Instance()) a->StopSpeedUpEffectWhenDie();
    };
    // The runner shows the lines of a faster section with its own event (above); the hook's
    // "hide" is the section's ramp ending, which takes them off at once.
    CharacterHooks::speedLines = [](bool show) {
        RunnerAttachments* a = Instance();
        CharacterRenderingEffects* fx = a != nullptr ? a->effects() : nullptr;
        if (fx != nullptr && !show) fx->SetSpeedupEndlessDeactive();
    };
}

void RunnerAttachments::OnDestroy() {
    // The stored pointer is compared before it is read through, so a runner that is no longer the
    // current one is left untouched.
    if (runner_ != nullptr && IRunner::Current() == runner_) {
        RunnerEvents& e = runner_->events;
        e.OnJump.RemoveKey(this);
        e.OnSpeedUpEndlessStart.RemoveKey(this);
        e.OnSpeedUpEndlessStartStop.RemoveKey(this);
    }
    runner_ = nullptr;
    if (Game* g = Game::AwakeInstance()) {
        g->OnTurboHeadstartInput.RemoveKey(this);
        g->IsInGame.OnChange.RemoveKey(this);
        g->IsInTopMenu.OnChange.RemoveKey(this);
    }
    // Only the registered instance clears the hooks; an older component destroyed late would
    // otherwise cut off the one that has replaced it.
    if (instance_.Get() == this) {
        instance_ = nullptr;
        CharacterHooks::dizzyEffect = {};
        CharacterHooks::fireEffect = {};
        CharacterHooks::stopSpeedUpEffect = {};
        CharacterHooks::speedLines = {};
    }
}

// The name test also covers a model that had no figure name at Start: placedOn_ is then empty, and
// the first real name triggers the placing.
void RunnerAttachments::Update() {
    // The player picked another character: everything moves to the new figure.
    if (CharacterModel* m = model_.Get(); m != nullptr && m->currentModelName() != placedOn_)
        PlaceOnFigure();
}

// ---------------------------------------------------------------- attachments

void RunnerAttachments::Show(RunnerAttachmentKind kind, bool on) {
    for (auto& o : attachments_[static_cast<int>(kind)])
        if (engine::GameObject* go = o.Get()) go->SetActive(on);
}

// Every object of the kind must be active, so one shoe alone does not count. The emptiness test is
// needed because all_of over no objects is true and would report a kind that was never made as
// shown.
bool RunnerAttachments::Shown(RunnerAttachmentKind kind) const {
    const auto& objects = attachments_[static_cast<int>(kind)];
    return !objects.empty() && std::all_of(objects.begin(), objects.end(), [](const auto& o) {
        return o.Get() != nullptr && o.Get()->activeSelf();
    });
}

void RunnerAttachments::OnSwitchToFlypack() {
    Show(RunnerAttachmentKind::Jetpack, true);
    if (CharacterRenderingEffects* fx = effects_.Get()) {
        // FlypackOnStop and HideAllPowerups switch this object off, so it has to come on again
        // with each flight.
        if (engine::GameObject* clouds = fx->FlypackParticles()) clouds->SetActive(true);
        fx->SetStartParticlesActive();
        fx->resetParticleFollowPositioin();
    }
}

// Without a burst of its own, the fly-off uses the model's boomFlight.
void RunnerAttachments::FlypackOnStop(const BoomFlight* burst) {
    CharacterModel* m = model_.Get();
    // Tested before the worn pack is hidden at the end of this method, since the fly-off starts
    // only from a pack that is showing. A second stop therefore finds it hidden and starts no
    // second burst.
    if (m != nullptr && Shown(RunnerAttachmentKind::Jetpack) &&
        m->gameObject().activeInHierarchy())
        m->WaitBoomFlyPack(burst != nullptr ? *burst : m->boomFlight);
    if (CharacterRenderingEffects* fx = effects_.Get()) {
        if (engine::GameObject* clouds = fx->FlypackParticles()) {
            // Takes back the stretch from the head start, so the next flight does not begin with
            // elongated clouds.
            clouds->transform().SetLocalScale(effectInitScale);
            clouds->SetActive(false);
        }
    }
    Show(RunnerAttachmentKind::Jetpack, false);
}

void RunnerAttachments::OnHidTurboHeadstartButtons() {
    if (CharacterRenderingEffects* fx = effects_.Get()) fx->SetEndParticlesActive();
}

// Call before the head start's updates: they offset the rotation and scale captured here, and
// without this call they work from the values the fields already hold.
void RunnerAttachments::SpringJumpOnFlyAheadStart() {
    CharacterRenderingEffects* fx = effects_.Get();
    engine::GameObject* clouds = fx != nullptr ? fx->FlypackParticles() : nullptr;
    if (clouds == nullptr) return;
    effectInitRot = clouds->transform().eulerAngles();
    effectInitScale = clouds->transform().localScale();
}

void RunnerAttachments::FlypackOnFlyAheadUpdate(float ratio) {
    CharacterRenderingEffects* fx = effects_.Get();
    engine::GameObject* clouds = fx != nullptr ? fx->FlypackParticles() : nullptr;
    if (clouds == nullptr) return;
    // The clamp keeps the offset between 0 and 1 even where the curve overshoots.
    const float v = std::clamp(jetpackParticleOffsetCurve.Evaluate(ratio), 0.0f, 1.0f);
    // Offsets apply to the captured values, not the current ones, so frames do not add up. With v
    // at 0.5 and an initial scale of 1, 1, 1, the x angle drops by 0.5 and the z scale becomes 2.
    clouds->transform().SetEulerAngles(effectInitRot - engine::Vector3(v, 0, 0));
    clouds->transform().SetLocalScale(effectInitScale + engine::Vector3(0, 0, 2 * v));
}

void RunnerAttachments::OnSwitchToSuperShoes() {
    Show(RunnerAttachmentKind::SuperShoes, true);
}

void RunnerAttachments::SuperShoesOnStop() {
    Show(RunnerAttachmentKind::SuperShoes, false);
}

void RunnerAttachments::CoinMagnetStart(bool inMineCar) {
    Show(inMineCar ? RunnerAttachmentKind::MineCoinMagnet : RunnerAttachmentKind::CoinMagnet, true);
    if (CharacterRenderingEffects* fx = effects_.Get()) {
        if (inMineCar)
            fx->PlayMineMagnetEffect(true);
        else
            fx->PlayMagnetEffect(true);
    }
}

// Which magnet was started is not remembered, so both kinds are hidden.
void RunnerAttachments::CoinMagnetStop() {
    Show(RunnerAttachmentKind::CoinMagnet, false);
    Show(RunnerAttachmentKind::MineCoinMagnet, false);
    // The power-up's end takes both glows off, each with its end burst.
    if (CharacterRenderingEffects* fx = effects_.Get()) {
        fx->PlayMagnetEffect(false);
        fx->PlayMineMagnetEffect(false);
    }
}

void RunnerAttachments::HideAllPowerups() {
    // Ends a pack still flying off, which hiding the worn attachments below would not touch.
    if (CharacterModel* m = model_.Get()) m->StopBoomFly();
    // Relies on the kinds' values running from 0 to kKinds - 1 without gaps.
    for (int k = 0; k < kKinds; ++k)
        Show(static_cast<RunnerAttachmentKind>(k), false);
    if (CharacterRenderingEffects* fx = effects_.Get()) {
        fx->PlayFlyBoomEffect(false);
        if (engine::GameObject* clouds = fx->FlypackParticles()) clouds->SetActive(false);
        // The glows are hidden directly, because PlayMagnetEffect(false) would set off the end
        // bursts.
        if (ParticleFollow* glow = fx->coinMagnet.Get()) glow->gameObject().SetActive(false);
        if (ParticleFollow* glow = fx->coinMineMagnet.Get()) glow->gameObject().SetActive(false);
    }
}

// ---------------------------------------------------------------- effects

void RunnerAttachments::PlayXuanYunEffect(bool on) {
    // The menu's reset calls the effects object directly and so bypasses this test; stars already
    // showing still go off there.
    if (CharacterAudio::OutfitHasNoDizzy()) return;  // neither on nor off
    if (CharacterRenderingEffects* fx = effects_.Get()) fx->PlayXuanYunEffect(on);
}

void RunnerAttachments::StopSpeedUpEffectWhenDie() {
    // The camera carries a speed-line system of its own, apart from the one on the effects object,
    // so both are switched off.
    if (CharacterCamera* camera = CharacterCamera::Instance())
        if (engine::ParticleSystem* lines = camera->speedUpEndlessParticle.Get())
            lines->gameObject().SetActive(false);
    if (CharacterRenderingEffects* fx = effects_.Get()) fx->SetSpeedupEndlessDeactive();
}

engine::Routine RunnerAttachments::HeadStart() {
    // The headstart's burst: for its second the clouds stretch and the camera shakes, each
    // frame restarting the shake.
    co_await myTween::To(headStartSeconds, [this](float t) {
        // Returns early when there are no clouds, so the camera still shakes for the full time
        // without them.
        FlypackOnFlyAheadUpdate(t);
        if (RunHooks::cameraShake) RunHooks::cameraShake();
    });
}
