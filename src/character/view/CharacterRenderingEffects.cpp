/*
 * Switches the runner's particle effects on and off, points them at anchors on the figure shown,
 * and fades the speed lines. Initialize has to run before the fades mean anything: it stores the
 * model and captures the trail time and start colours that the fades scale. Most switches go
 * through small helpers that accept null, so an effect left unset is skipped. The speed lines run
 * on two step routines, one raising their share from the section's start time, the other lowering
 * it from the end time and then hiding them.
 */
#include "character/view/CharacterRenderingEffects.h"

#include <cmath>

#include "character/Runner.h"
#include "character/model/CharacterModel.h"
#include "character/view/RunnerAnchors.h"
#include "engine/Animator.h"
#include "engine/Time.h"
#include "run/Game.h"
#include "run/SpeedChangeConfig.h"

namespace {

// A null anchor is stored as well, so a figure without that anchor clears the target instead of
// leaving the effect tied to the previous one.
void SetTarget(ParticleFollow* follow, engine::Transform* anchor) {
    if (follow != nullptr) follow->Target = anchor;
}

// Switching on also enables the follower component, because SetSpeedupDeactive disables it and
// showing the object alone would not undo that. Switching off leaves the component's own flag as
// it is.
void Activate(ParticleFollow* follow, bool on) {
    if (follow == nullptr) return;
    follow->gameObject().SetActive(on);
    if (on) follow->SetEnabled(true);
}

// Folds a missing follower and a missing particle system into one null, so callers test a single
// result.
engine::ParticleSystem* ParticlesOf(ParticleFollow* follow) {
    return follow != nullptr ? follow->gameObject().GetComponent<engine::ParticleSystem>()
                             : nullptr;
}

}  // namespace

void SpeedLineTrail::Reflect(engine::FieldList<SpeedLineTrail>& f) {
    f("time", &SpeedLineTrail::time);
}

void CharacterRenderingEffects::Reflect(engine::FieldList<CharacterRenderingEffects>& f) {
    f("flypackParticles", &CharacterRenderingEffects::flypackParticles)(
        "flypackParticleStart", &CharacterRenderingEffects::flypackParticleStart)(
        "flypackParticleIng", &CharacterRenderingEffects::flypackParticleIng)(
        "flypackParticleEnd", &CharacterRenderingEffects::flypackParticleEnd)(
        "xuanyun", &CharacterRenderingEffects::xuanyun)("zhaohuo",
                                                        &CharacterRenderingEffects::zhaohuo)(
        "xiahua", &CharacterRenderingEffects::xiahua)("coinMagnet",
                                                      &CharacterRenderingEffects::coinMagnet)(
        "coinMagnetOverEffect", &CharacterRenderingEffects::coinMagnetOverEffect)(
        "coinMineMagnet", &CharacterRenderingEffects::coinMineMagnet)(
        "coinMineMagnetOverEffect", &CharacterRenderingEffects::coinMineMagnetOverEffect)(
        "speedup", &CharacterRenderingEffects::speedup)("speedupFollow",
                                                        &CharacterRenderingEffects::speedupFollow)(
        "speedUpEndless", &CharacterRenderingEffects::speedUpEndless)(
        "flyBoom", &CharacterRenderingEffects::flyBoom)(
        "SuperShoesJumpEffect", &CharacterRenderingEffects::SuperShoesJumpEffect)(
        "tuPaoPao", &CharacterRenderingEffects::tuPaoPao)(
        "sharkWaterRun", &CharacterRenderingEffects::sharkWaterRun)(
        "sharkWaterLanding", &CharacterRenderingEffects::sharkWaterLanding);
}

void CharacterRenderingEffects::Awake() {
    // Nothing to do per frame: the fades are step routines.
    SetEnabled(false);
    // The fades and the jump puff ask for the game again when this is null, so an effects object
    // that wakes before the game still works.
    game_ = Game::AwakeInstance();
}

// Call once per effects object: a second call would read the trail time and alphas that the first
// one set to 0 and store those as the originals. A null model is accepted and leaves the targets
// and the lines' parent null.
void CharacterRenderingEffects::Initialize(CharacterModel* characterModel) {
    characterModel_ = characterModel;
    engine::Transform* model = characterModel != nullptr ? &characterModel->transform() : nullptr;
    engine::Transform* clouds =
        runner_anchors::Find(characterModel, runner_anchors::kFlypackClouds);
    SetTarget(flypackParticleStart.Get(), clouds);
    SetTarget(flypackParticleIng.Get(), clouds);
    SetTarget(flypackParticleEnd.Get(), clouds);
    SetTarget(speedupFollow.Get(), model);
    SetupSpeedUpEndless(model);
}

void CharacterRenderingEffects::SetupSpeedUpEndless(engine::Transform* parent) {
    engine::GameObject* lines = speedUpEndless.Get();
    if (lines == nullptr) return;
    if (auto* trail = lines->GetComponentInChildren<SpeedLineTrail>(true)) {
        speedUpEndlessTrailRenderer = trail;
        trailRendererOriTime = trail->time;
        trail->time = 0;
    }
    speedUpEndlessParticles.clear();
    lines->GetComponentsInChildren<engine::ParticleSystem>(speedUpEndlessParticles, true);
    // Kept index for index with the particle list; ApplySpeedLineShare reads both with one index
    // and relies on equal sizes.
    speedUpEndlessParticleOriColors.assign(speedUpEndlessParticles.size(), engine::Color{});
    for (size_t i = 0; i < speedUpEndlessParticles.size(); ++i) {
        // A reference, so the order matters: the template's colour is copied out first, then the
        // alpha is zeroed on the particle system itself.
        engine::Color& c = speedUpEndlessParticles[i]->startColor;
        speedUpEndlessParticleOriColors[i] = c;
        c.a = 0;
    }
    // The lines sit at the model's origin and move with it; they stay hidden until
    // SetSpeedupEndlessActive.
    lines->transform().SetParent(parent, false);
    lines->transform().SetLocalPosition(engine::Vector3::Zero());
    lines->SetActive(false);
}

// ---------------------------------------------------------------- jet pack

void CharacterRenderingEffects::SetStartParticlesActive() {
    Activate(flypackParticleIng.Get(), true);
    if (ParticleFollow* start = flypackParticleStart.Get()) start->gameObject().SetActive(false);
    // Hidden and stopped, so an end burst still running from the previous flight is cut off when a
    // new one starts.
    if (ParticleFollow* end = flypackParticleEnd.Get()) {
        end->gameObject().SetActive(false);
        if (engine::ParticleSystem* p = ParticlesOf(end)) p->Stop();
    }
}

void CharacterRenderingEffects::SetEndParticlesActive() {
    if (ParticleFollow* end = flypackParticleEnd.Get()) {
        Activate(end, true);
        if (engine::ParticleSystem* p = ParticlesOf(end)) p->Play();
        // Layer 0 at time 0 rewinds the clip, so every flight's end shows it from the first frame.
        if (auto* animator = end->gameObject().GetComponent<engine::Animator>())
            animator->Play("FX_fly_end", 0, 0);
    }
    if (ParticleFollow* start = flypackParticleStart.Get()) start->gameObject().SetActive(false);
    if (ParticleFollow* ing = flypackParticleIng.Get()) ing->gameObject().SetActive(false);
}

// Anchors found earlier belong to the figure shown at that time, so this has to be called again
// after the figure changes.
void CharacterRenderingEffects::resetParticleFollowPositioin() {
    engine::Transform* clouds =
        runner_anchors::Find(characterModel_, runner_anchors::kFlypackClouds);
    SetTarget(flypackParticleStart.Get(), clouds);
    SetTarget(flypackParticleIng.Get(), clouds);
    SetTarget(flypackParticleEnd.Get(), clouds);
    SetTarget(speedupFollow.Get(),
              characterModel_ != nullptr ? &characterModel_->transform() : nullptr);
}

// ---------------------------------------------------------------- anchors

void CharacterRenderingEffects::SetMagnetPos(engine::Transform* anchor) {
    // The glow and its end burst share one anchor, so the burst goes off where the glow was.
    SetTarget(coinMagnet.Get(), anchor);
    SetTarget(coinMagnetOverEffect.Get(), anchor);
}

void CharacterRenderingEffects::SetMineMagnetPos(engine::Transform* anchor) {
    SetTarget(coinMineMagnet.Get(), anchor);
    SetTarget(coinMineMagnetOverEffect.Get(), anchor);
}

void CharacterRenderingEffects::SetXuanYunPos(engine::Transform* anchor) {
    SetTarget(xuanyun.Get(), anchor);
}

void CharacterRenderingEffects::SetFirePos(engine::Transform* anchor) {
    SetTarget(zhaohuo.Get(), anchor);
}

void CharacterRenderingEffects::SetXiaHuaPos(engine::Transform* anchor) {
    SetTarget(xiahua.Get(), anchor);
    PlayXiaHuaEffect(false);
}

void CharacterRenderingEffects::SetFlyBoomPos(engine::Transform* anchor) {
    // The explosion has no follower: it is placed once in world coordinates and does not track the
    // anchor. Without an anchor it keeps its old place but is still switched off.
    if (engine::ParticleSystem* boom = flyBoom.Get(); boom != nullptr && anchor != nullptr)
        boom->transform().SetPosition(anchor->position());
    PlayFlyBoomEffect(false);
}

// ---------------------------------------------------------------- switches

void CharacterRenderingEffects::PlayBurst(ParticleFollow* glow, ParticleFollow* burst, bool on) {
    // Switching on leaves the burst alone, so the burst of a magnet that has just ended can play
    // out beside the new glow.
    if (on) {
        if (glow != nullptr) glow->gameObject().SetActive(true);
        return;
    }
    // The burst plays even if the glow was not showing; a caller that wants silence hides the glow
    // object directly, as HideAllPowerups does.
    if (glow != nullptr) glow->gameObject().SetActive(false);
    if (burst != nullptr) {
        burst->gameObject().SetActive(true);
        // The burst object stays active afterwards, so from the second end on it is Play that
        // starts it again; activation alone would change nothing.
        if (engine::ParticleSystem* p = ParticlesOf(burst)) p->Play();
    }
}

void CharacterRenderingEffects::PlayMagnetEffect(bool on) {
    PlayBurst(coinMagnet.Get(), coinMagnetOverEffect.Get(), on);
}

void CharacterRenderingEffects::PlayMineMagnetEffect(bool on) {
    PlayBurst(coinMineMagnet.Get(), coinMineMagnetOverEffect.Get(), on);
}

void CharacterRenderingEffects::PlayXuanYunEffect(bool on) {
    if (ParticleFollow* stars = xuanyun.Get()) stars->gameObject().SetActive(on);
}

namespace {

// The common on/off switch for an effect with one follower. The object is activated before Play,
// because a particle system on an inactive object has nothing to show.
void PlayFollowed(ParticleFollow* follow, bool on) {
    if (follow == nullptr) return;
    engine::ParticleSystem* p = ParticlesOf(follow);
    if (on) {
        Activate(follow, true);
        if (p != nullptr) p->Play();
    } else {
        follow->gameObject().SetActive(false);
        if (p != nullptr) p->Stop();
    }
}

}  // namespace

// The bubbles go to the head, the spray and the splash to the feet. RunnerAttachments passes the
// board anchor as the feet.
void CharacterRenderingEffects::SetWaterPos(engine::Transform* head, engine::Transform* feet) {
    SetTarget(tuPaoPao.Get(), head);
    SetTarget(sharkWaterRun.Get(), feet);
    SetTarget(sharkWaterLanding.Get(), feet);
}

void CharacterRenderingEffects::PlayTuPaoPao(bool on) {
    PlayFollowed(tuPaoPao.Get(), on);
}

void CharacterRenderingEffects::PlaySharkWater(int index, bool on) {
    // Index 0 is the spray and 1 the splash; any other index gives null, which PlayFollowed
    // ignores.
    ParticleFollow* f = index == 0 ? sharkWaterRun.Get() : index == 1 ? sharkWaterLanding.Get()
                                                                       : nullptr;
    // Playing what plays already keeps it going (the spray is asked every towed frame).
    if (on && f != nullptr && f->gameObject().activeSelf()) {
        // An object that is still shown but whose particles have run out falls through and is
        // played again.
        if (engine::ParticleSystem* p = ParticlesOf(f); p != nullptr && p->isPlaying()) return;
    }
    if (!on && f != nullptr && !f->gameObject().activeSelf()) return;
    PlayFollowed(f, on);
}

namespace {

// Reads only the object's own flag, so the answer stays true after the particles have run out or
// while a parent is hidden.
bool FollowedShown(const ParticleFollow* f) {
    return f != nullptr && f->gameObject().activeSelf();
}

}  // namespace

bool CharacterRenderingEffects::TuPaoPaoShown() const {
    return FollowedShown(tuPaoPao.Get());
}

bool CharacterRenderingEffects::SharkWaterShown(int index) const {
    return FollowedShown(index == 0 ? sharkWaterRun.Get() : sharkWaterLanding.Get());
}

void CharacterRenderingEffects::PlayZhaoHuoEffect(bool on) {
    PlayFollowed(zhaohuo.Get(), on);
}

void CharacterRenderingEffects::PlayXiaHuaEffect(bool on) {
    PlayFollowed(xiahua.Get(), on);
}

// Only toggles and plays; move the explosion first, or it goes off wherever it was last put.
void CharacterRenderingEffects::PlayFlyBoomEffect(bool on) {
    engine::ParticleSystem* boom = flyBoom.Get();
    if (boom == nullptr) return;
    boom->gameObject().SetActive(on);
    if (on)
        boom->Play();
    else
        boom->Stop();
}

void CharacterRenderingEffects::SetSpeedupActive() {
    if (engine::GameObject* s = speedup.Get()) s->SetActive(true);
    Activate(speedupFollow.Get(), true);
}

void CharacterRenderingEffects::SetSpeedupDeactive() {
    if (ParticleFollow* follow = speedupFollow.Get()) follow->gameObject().SetActive(false);
    if (engine::GameObject* s = speedup.Get()) s->SetActive(false);
    if (ParticleFollow* follow = speedupFollow.Get()) follow->SetEnabled(false);
}

// The speedup object's flag stands for the whole effect, since both switches change it together
// with the follower.
bool CharacterRenderingEffects::SpeedupShown() const {
    const engine::GameObject* s = speedup.Get();
    return s != nullptr && s->activeSelf();
}

// ---------------------------------------------------------------- speed lines

float CharacterRenderingEffects::FadeProgress(float now, float since, float duration) {
    // The negated comparison also catches a duration that is not a number, which `duration <= 0`
    // would let through to the division.
    if (!(duration > 0)) return 1;  // a fade of no length is over at once
    // Not clamped: with since 10 and duration 4, now 12 gives 0.5 and now 15 gives 1.25.
    const float t = (now - since) / duration;
    // A start time of infinity would give minus infinity here, and the fades' `while (t < 1)`
    // would never end; such values count as done.
    return std::isfinite(t) ? t : 1;
}

// Scales the stored originals, not the current values, so calls on successive frames do not
// compound. With an original trail time of 0.5 and alpha 0.8, a share of 0.25 gives 0.125 seconds
// and alpha 0.2.
void CharacterRenderingEffects::ApplySpeedLineShare(float share) {
    if (SpeedLineTrail* trail = speedUpEndlessTrailRenderer.Get())
        trail->time = trailRendererOriTime * share;
    // The first effect keeps the alpha 0 of the set-up.
    for (size_t i = 1; i < speedUpEndlessParticles.size(); ++i) {
        const engine::Color& ori = speedUpEndlessParticleOriColors[i];
        speedUpEndlessParticles[i]->startColor = {ori.r, ori.g, ori.b, share * ori.a};
    }
}

void CharacterRenderingEffects::SetSpeedupEndlessActive() {
    // A fade-out still running would hide the lines at its end, although a new section has just
    // shown them.
    StopRoutine(fadeOut_);
    fadeOut_ = {};
    engine::GameObject* lines = speedUpEndless.Get();
    if (lines == nullptr) return;
    lines->SetActive(true);
    for (engine::ParticleSystem* p : speedUpEndlessParticles)
        if (!p->isPlaying()) p->Play(false);
    StartRoutine(StarChangeAlpha());
}

// Progress counts from the game's StartChangeTime, not from the routine's own start, so a routine
// that begins late joins the fade at the point the section has reached.
engine::Routine CharacterRenderingEffects::StarChangeAlpha() {
    const auto progress = [this] {
        Game* g = game_ != nullptr ? game_ : Game::AwakeInstance();
        SpeedChangeConfig* config = g != nullptr ? g->speedConfig.Get() : nullptr;
        if (config == nullptr) return 1.0f;  // no section: nothing to fade by
        return FadeProgress(static_cast<float>(engine::Time::time()), g->StartChangeTime,
                            config->changeDuration);
    };
    float t = progress();
    while (t < 1) {
        // Sampled again inside the loop, so the last pass still applies a progress of 1 or more;
        // testing the fresh value first would end the fade just short.
        t = progress();
        Game* g = game_ != nullptr ? game_ : Game::AwakeInstance();
        SpeedChangeConfig* config = g != nullptr ? g->speedConfig.Get() : nullptr;
        // The factor changes how fast the share grows: at progress 0.5, a particleShowSpeed of 2
        // already gives the full share of 1.
        ApplySpeedLineShare(t * (config != nullptr ? config->particleShowSpeed : 1));
        co_await engine::NextFrame();
    }
}

void CharacterRenderingEffects::StartSpeedUpEndlessStop() {
    // Keeps two fade-outs from writing the trail and the alphas in the same frame.
    StopRoutine(fadeOut_);
    fadeOut_ = StartRoutine(StopChangeAlpha());
}

engine::Routine CharacterRenderingEffects::StopChangeAlpha() {
    const auto progress = [this] {
        Game* g = game_ != nullptr ? game_ : Game::AwakeInstance();
        SpeedChangeConfig* config = g != nullptr ? g->speedConfig.Get() : nullptr;
        // Without a config the loop is skipped and the lines go off at once.
        if (config == nullptr) return 1.0f;
        return FadeProgress(static_cast<float>(engine::Time::time()), g->EndChangeTime,
                            config->endDuration);
    };
    float t = progress();
    while (t < 1) {
        t = progress();
        Game* g = game_ != nullptr ? game_ : Game::AwakeInstance();
        SpeedChangeConfig* config = g != nullptr ? g->speedConfig.Get() : nullptr;
        // Counts down from the originals: progress 0.25 with a factor of 1 leaves a share of 0.75.
        ApplySpeedLineShare(1 - t * (config != nullptr ? config->particleHideSpeed : 1));
        co_await engine::NextFrame();
    }
    // Cleared before the lines are hidden, so SpeedLinesFadingOut no longer reports a fade that is
    // over.
    fadeOut_ = {};
    SetSpeedupEndlessDeactive();
}

void CharacterRenderingEffects::SetSpeedupEndlessDeactive() {
    for (engine::ParticleSystem* p : speedUpEndlessParticles)
        if (p->isPlaying()) p->Stop(false);
    if (engine::GameObject* lines = speedUpEndless.Get();
        lines != nullptr && lines->activeInHierarchy())
        lines->SetActive(false);
}

// ---------------------------------------------------------------- super shoes

void CharacterRenderingEffects::PlaySuperShoesJumpEffect() {
    engine::ParticleSystem* puff = SuperShoesJumpEffect.Get();
    IRunner* runner = IRunner::Current();
    if (puff == nullptr || runner == nullptr) return;
    Game* g = game_ != nullptr ? game_ : Game::AwakeInstance();
    // Eight frames of travel at the current speed: speed 10 and a frame of 0.02 seconds put the
    // puff 1.6 ahead on z. Without a game it appears at the runner itself.
    const float ahead = g != nullptr ? g->currentSpeed * engine::Time::deltaTime() * 8 : 0;
    puff->transform().SetPosition(runner->RunnerTransform().position() +
                                  engine::Vector3(0, 0, ahead));
    puff->gameObject().SetActive(true);
    puff->Play();
}
