#include "run/objects/TriggeredObjects.h"

#include <algorithm>

#include "character/OnTriggerObject.h"
#include "character/Runner.h"
#include "core/AudioPlayer.h"
#include "core/GlobalInit.h"
#include "core/Layers.h"
#include "core/SceneBehaviours.h"
#include "engine/Animation.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "run/Game.h"
#include "run/objects/MovingObstacles.h"

namespace {

template <class T>
void ReflectTrigger(engine::FieldList<T>& f) {
    f("onTrigger", &TriggerO::onTrigger)("anim", &TriggerO::anim)("idleClip", &TriggerO::idleClip)(
        "interval", &TriggerO::interval)("boxCollider", &TriggerO::boxCollider);
}

void PlayByName(const std::string& clip) {
    if (clip.empty()) return;
    if (AudioPlayer* a = AudioPlayer::Instance()) a->PlaySound(clip, true);
}

float RunnerZ() {
    IRunner* runner = IRunner::Current();
    return runner != nullptr ? runner->RunnerTransform().position().z : 0;
}

}  // namespace

// ---------------------------------------------------------------- TriggerO

bool TriggerO::IsRunnerCapsule(const engine::Collider& c) {
    // The capsule itself stays on the default layer (the runner's body on the character layer
    // ignores every other layer, obstacles included): the runner it belongs to is on it.
    const engine::GameObject& go = c.gameObject();
    if (go.name() != "ColliderPlayerCharacter") return false;
    const int character = Layers::Instance().Character;
    if (go.layer() == character) return true;
    const engine::Transform* parent = go.transform().parent();
    return parent != nullptr && parent->gameObject().layer() == character;
}

float TriggerO::LeadSpeed() {
    Game* game = Game::Instance();
    if (game == nullptr) return SpeedInfo{}.min;
    return game->currentLevelSpeed > 0 ? game->currentLevelSpeed : game->speed.min;
}

void TriggerO::LogOnce(const std::string& why) {
    if (logged_) return;
    logged_ = true;
    GlobalInit::LogError("Triggered object " + gameObject().name() + ": " + why);
}

bool TriggerO::HasClip(const std::string& name) const {
    return !name.empty() && anim && anim->GetClip(name) != nullptr;
}

void TriggerO::CheckClip(const std::string& clip) {
    if (!HasClip(clip))
        GlobalInit::Log("triggerClip is null Or " + gameObject().name() +
                        "'s animation has not triggerClip.");
}

void TriggerO::Awake() {
    if (onTrigger) {
        onTrigger->onEnter.AddKeyed(this, [this](engine::Collider& c) { TriggerOnEnter(c); });
        subscribed_ = true;
    } else {
        LogOnce("no trigger volume; it is never set off");
    }
    BaseO::Awake();
    OnDeactivate();
}

void TriggerO::OnDestroy() {
    if (subscribed_ && onTrigger) onTrigger->onEnter.RemoveKey(this);
    BaseO::OnDestroy();
}

void TriggerO::OnActivate() {
    if (onTrigger) {
        onTrigger->transform().SetLocalPosition({0, 0, -LeadSpeed() * interval});
        if (HasClip(idleClip)) {
            anim->SetEnabled(true);
            anim->Play(idleClip);
        }
    }
    // Switched off a moment after laying (the piece may be laid under the runner's feet) until
    // the trigger fires.
    StopRoutine(switchOff_);
    if (gameObject().activeInHierarchy()) switchOff_ = StartRoutine(SwitchOffLater());
}

void TriggerO::OnDeactivate() {
    if (onTrigger && anim) {
        anim->Stop();
        anim->SetEnabled(false);
    }
}

engine::Routine TriggerO::SwitchOffLater() {
    co_await engine::WaitForSeconds(0.1);
    SetColliderfalse();
}

void TriggerO::SetColliderfalse() {
    for (const auto& t : boxCollider)
        if (t)
            if (auto* box = t->gameObject().GetComponent<engine::BoxCollider>())
                box->SetEnabled(false);
}

void TriggerO::SetCollidertrue() {
    for (const auto& t : boxCollider)
        if (t)
            if (auto* box = t->gameObject().GetComponent<engine::BoxCollider>())
                box->SetEnabled(true);
}

// ---------------------------------------------------------------- TriggerOAnimation

void TriggerOAnimation::Reflect(engine::FieldList<TriggerOAnimation>& f) {
    ReflectTrigger(f);
    f("triggerClip", &TriggerOAnimation::triggerClip)("triggerAudio",
                                                       &TriggerOAnimation::triggerAudio)(
        "IsSharkTrigger", &TriggerOAnimation::IsSharkTrigger)(
        "particleFrame", &TriggerOAnimation::particleFrame)("triggerParticle",
                                                            &TriggerOAnimation::triggerParticle);
}

void TriggerOAnimation::OnActivate() {
    TriggerO::OnActivate();
    if (triggerParticle) triggerParticle->Stop();
}

void TriggerOAnimation::TriggerOnEnter(engine::Collider& collider) {
    const engine::GameObject& go = collider.gameObject();
    if (!go.CompareTag("Player")) return;
    SetCollidertrue();
    if (IsSharkTrigger) {
        if (go.name() != "Shark") return;
        CheckClip(triggerClip);
        if (anim && !anim->enabled()) anim->SetEnabled(true);
    } else {
        if (!IsRunnerCapsule(collider)) return;
        CheckClip(triggerClip);
    }
    if (!anim) return;
    anim->CrossFade(triggerClip, 0.2f);
    ++fired_;
    if (triggerParticle) {
        const engine::AnimationClip* clip = anim->GetClip(triggerClip);
        if (clip != nullptr && gameObject().activeInHierarchy())
            StartRoutine(CheckPlayParticle(clip->frameRate(), clip->length()));
    }
    PlayByName(triggerAudio.Clip);
}

engine::Routine TriggerOAnimation::CheckPlayParticle(float frameRate, float alltime) {
    const float startAt = particleFrame / (frameRate > 0 ? frameRate : 60);
    float t = 0;
    while (t < alltime) {
        t += engine::Time::deltaTime();
        if (t >= startAt && triggerParticle) triggerParticle->Play();
        co_await engine::NextFrame();
    }
    if (triggerParticle) triggerParticle->Stop();
}

// ---------------------------------------------------------------- TriggerOMoveOCrocodile

void TriggerOMoveOCrocodile::Reflect(engine::FieldList<TriggerOMoveOCrocodile>& f) {
    ReflectTrigger(f);
    f("transitionClip", &TriggerOMoveOCrocodile::transitionClip)(
        "triggerClip", &TriggerOMoveOCrocodile::triggerClip);
}

void TriggerOMoveOCrocodile::Awake() {
    TriggerO::Awake();
    if (transform().childCount() == 0) {
        LogOnce("no moving part; it stays still");
    } else {
        child = transform().GetChild(0);
        originLPosZForChild = child->localPosition().z;
    }
}

void TriggerOMoveOCrocodile::OnActivate() {
    TriggerO::OnActivate();
    if (child != nullptr) child->SetLocalPosition({0, 0, originLPosZForChild});
}

void TriggerOMoveOCrocodile::OnDeactivate() {
    TriggerO::OnDeactivate();
    SetEnabled(false);
}

void TriggerOMoveOCrocodile::TriggerOnEnter(engine::Collider& collider) {
    if (!IsRunnerCapsule(collider)) return;
    if (anim) {
        const engine::AnimationClip* transition =
            transitionClip.empty() ? nullptr : anim->GetClip(transitionClip);
        if (transition != nullptr) {
            anim->CrossFade(transitionClip, 0.1f);
            anim->CrossFadeQueued(triggerClip, 0.1f);
            delayTime = transition->length();
        } else {
            anim->CrossFade(triggerClip, 0.1f);
            delayTime = 0;
        }
    } else {
        delayTime = 0;
    }
    time = 0;
    moveFirstUpdate = true;
    SetEnabled(true);
}

void TriggerOMoveOCrocodile::Update() {
    if (time < delayTime) {
        time += engine::Time::deltaTime();
        return;
    }
    if (child == nullptr) {
        SetEnabled(false);
        return;
    }
    const float r = RunnerZ();
    if (moveFirstUpdate) {
        moveFirstUpdate = false;
        rootZ_ = transform().position().z;
        if (r >= rootZ_) {
            GlobalInit::LogError("Character has already exceeded this Object.");
            SetEnabled(false);
            return;
        }
        rate = originLPosZForChild / (rootZ_ - r);
    }
    // Closes in proportionally: at the root exactly when the runner is.
    child->SetLocalPosition({0, 0, std::max(0.0f, rootZ_ - r) * rate});
}

// ---------------------------------------------------------------- KickedInFly

void KickedInFly::Reflect(engine::FieldList<KickedInFly>& f) {
    f("kickedClip", &KickedInFly::kickedClip);
}

void KickedInFly::Awake() {
    originLPos = transform().localPosition();
    originLQuat = transform().localRotation();
    col = GetComponent<engine::Collider>();
    if (col == nullptr)
        GlobalInit::LogError("Kicked prop " + gameObject().name() +
                             ": no collider; the runner cannot kick it");
    BaseO::Awake();
}

void KickedInFly::OnActivate() {
    StopAllRoutines();
    SetEnabled(true);
    transform().SetLocalPosition(originLPos);
    transform().SetLocalRotation(originLQuat);
    if (col != nullptr) col->SetEnabled(true);
}

bool KickedInFly::BeTouched() {
    if (col != nullptr) col->SetEnabled(false);
    ++kicks_;
    PlayByName(kickedClip);
    if (gameObject().activeInHierarchy()) StartRoutine(BeKickedOff_C());
    return true;
}

engine::Routine KickedInFly::BeKickedOff_C() {
    if (auto* mover = GetComponent<MovingO>()) mover->SetEnabled(false);
    // The prop flies on along the track from where it was kicked, rising and drifting toward
    // the middle as it goes, and turning over.
    const engine::Vector3 p0 = transform().position();
    const engine::Quaternion q0 = transform().rotation();
    const engine::Quaternion q1 = q0 * engine::Quaternion::Euler({-30, 0, 90});
    float k = 0;
    while (k < 1) {
        const float along = kFlightLength * k;
        transform().SetPosition({p0.x + (0 - p0.x) * k, p0.y + 0.2f * k * along, p0.z + along});
        transform().SetRotation(engine::Slerp(q0, q1, k));
        k += engine::Time::deltaTime() / kFlightSeconds;
        co_await engine::NextFrame();
    }
}

// ---------------------------------------------------------------- Mirror

void Mirror::Awake() {
    children.clear();
    for (size_t i = 0; i < transform().childCount(); ++i) children.push_back(transform().GetChild(i));
    BaseO::Awake();
}

void Mirror::OnActivate() {
    side_ = 2 * engine::Random::Range(0, 2) - 1;
    const float s = static_cast<float>(side_);
    for (engine::Transform* c : children) {
        engine::Vector3 p = c->localPosition();
        p.x *= s;
        c->SetLocalPosition(p);
        if (c->gameObject().GetComponent<FlagXObject>() != nullptr) c->SetLocalScale({s, 1, 1});
    }
}
