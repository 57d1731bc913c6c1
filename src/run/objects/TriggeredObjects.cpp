/*
 * Runs the track props that react to the runner: activation puts a prop into its waiting state, a
 * trigger contact or a touch sets it off, and its motion then follows either the runner's z or a
 * clock. For the TriggerO family, activation places the volume ahead of the object and arms it,
 * and a contact reaches the subclass's TriggerOnEnter only while it is armed. Longer actions are
 * routines that advance frame by frame, and several are stopped through their handles when the
 * prop is laid again. Notable moments are reported through TrackProps::Notify together with the
 * runner's z.
 */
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
#include "run/track/TrackRandom.h"

namespace {

// A template because each field list is typed to its own class; T must derive from TriggerO, whose
// shared fields are registered here under the same names for every caller.
template <class T>
void ReflectTrigger(engine::FieldList<T>& f) {
    f("onTrigger", &TriggerO::onTrigger)("anim", &TriggerO::anim)("idleClip", &TriggerO::idleClip)(
        "interval", &TriggerO::interval)("boxCollider", &TriggerO::boxCollider);
}

void PlayByName(const std::string& clip) {
    if (clip.empty()) return;
    if (AudioPlayer* a = AudioPlayer::Instance()) a->PlaySound(clip, true);
}

}  // namespace

void TrackProps::Notify(std::string_view what, const engine::GameObject& object,
                        std::string_view clip) {
    // The notice is a temporary holding views of the caller's strings, so a listener that keeps it
    // beyond the call must copy the text.
    OnNotice.Invoke(TrackPropNotice{what, &object, clip, TriggerO::RunnerZ()});
}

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

float TriggerO::RunnerZ() {
    IRunner* runner = IRunner::Current();
    return runner != nullptr ? runner->RunnerTransform().position().z : 0;
}

// The result can still be 0 when the minimum itself is 0; OnActivate handles that by leaving the
// trigger unarmed.
float TriggerO::LeadSpeed() {
    Game* game = Game::Instance();
    if (game == nullptr) return SpeedInfo{}.min;
    return game->currentLevelSpeed > 0 ? game->currentLevelSpeed : game->speed.min;
}

// One flag serves all reasons, so after the first fault a different one on the same object is not
// logged.
void TriggerO::LogOnce(const std::string& why) {
    if (logged_) return;
    logged_ = true;
    GlobalInit::LogError("Triggered object " + gameObject().name() + ": " + why);
}

bool TriggerO::HasClip(const std::string& name) const {
    return !name.empty() && anim && anim->GetClip(name) != nullptr;
}

// Only reports; the caller carries on, and the message is repeated at each contact because it does
// not go through LogOnce.
void TriggerO::CheckClip(const std::string& clip) {
    if (!HasClip(clip))
        GlobalInit::Log("triggerClip is null Or " + gameObject().name() +
                        "'s animation has not triggerClip.");
}

void TriggerO::Awake() {
    if (onTrigger) {
        // Keyed by this object so that OnDestroy can remove exactly this handler. Contacts that
        // come while the object is not laid, or is laid without a lead, stop at the armed_ test.
        onTrigger->onEnter.AddKeyed(this, [this](engine::Collider& c) {
            if (armed_) TriggerOnEnter(c);
        });
        subscribed_ = true;
    } else {
        LogOnce("no trigger volume; it is never set off");
    }
    BaseO::Awake();
    // The call is virtual: a subclass's OnDeactivate runs here, before the rest of that subclass's
    // own Awake, so it must not rely on anything set up there.
    OnDeactivate();
}

void TriggerO::OnDestroy() {
    // The handler captures this object, so it has to leave the event before the object goes away.
    if (subscribed_ && onTrigger) onTrigger->onEnter.RemoveKey(this);
    BaseO::OnDestroy();
}

void TriggerO::OnActivate() {
    if (onTrigger) {
        // Speed times time gives distance: at speed 120 and interval 1.5 the lead is 180, and the
        // volume goes to local z -180, where the runner arrives 1.5 s before the object.
        const float lead = LeadSpeed() * interval;
        // No lead: the runner would reach the volume and the object together, too late for
        // anything to act; such a trigger is not armed and its object stays still.
        armed_ = lead > 0;
        if (!armed_) LogOnce("no lead (level speed or interval 0); it stays still");
        onTrigger->transform().SetLocalPosition({0, 0, -std::max(0.0f, lead)});
        // OnDeactivate left the animation disabled, so it is enabled before the idle clip is
        // played.
        if (HasClip(idleClip)) {
            anim->SetEnabled(true);
            anim->Play(idleClip);
        }
    }
    // Switched off a moment after laying (the piece may be laid under the runner's feet) until
    // the trigger fires.
    StopRoutine(switchOff_);
    // The handle is kept so that laying the object again soon stops the earlier countdown, which
    // would otherwise switch the boxes off too early for the new laying.
    if (gameObject().activeInHierarchy()) switchOff_ = StartRoutine(SwitchOffLater());
}

void TriggerO::OnDeactivate() {
    armed_ = false;
    if (onTrigger && anim) {
        anim->Stop();
        anim->SetEnabled(false);
    }
}

engine::Routine TriggerO::SwitchOffLater() {
    co_await engine::WaitForSeconds(0.1);
    SetColliderfalse();
}

// The list holds transforms rather than boxes; empty entries and objects without a box collider
// are passed over.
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
    // Clears an effect that an earlier pass may have left playing.
    if (triggerParticle) triggerParticle->Stop();
}

// Filters the contact, makes the listed boxes solid, then fades to the trigger clip and times the
// particles by that clip's own frame rate and length.
void TriggerOAnimation::TriggerOnEnter(engine::Collider& collider) {
    const engine::GameObject& go = collider.gameObject();
    if (!go.CompareTag("Player")) return;
    // Comes before the narrower tests below, so a collider tagged Player makes the boxes solid
    // even when it is not the one that starts the clip.
    SetCollidertrue();
    if (IsSharkTrigger) {
        if (go.name() != "Shark") return;
        CheckClip(triggerClip);
        // Activation enables the animation only when there is an idle clip to play; without one it
        // is still off from the last OnDeactivate.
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
        // A missing clip has no frame rate or length to time the particles by, so they are left
        // out while the sound below still plays.
        if (clip != nullptr && gameObject().activeInHierarchy())
            StartRoutine(CheckPlayParticle(clip->frameRate(), clip->length()));
    }
    PlayByName(triggerAudio.Clip);
}

engine::Routine TriggerOAnimation::CheckPlayParticle(float frameRate, float alltime) {
    // Converts a frame number to seconds: frame 15 at 30 frames per second is 0.5 s. A rate of 0
    // or less falls back to 60, which avoids dividing by zero.
    const float startAt = particleFrame / (frameRate > 0 ? frameRate : 60);
    float t = 0;
    while (t < alltime) {
        t += engine::Time::deltaTime();
        // Play is called on each frame from startAt until the clip's length has passed, and the
        // Stop after the loop ends the effect.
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
        // The child's z as built is the distance it has to cover; it is read once here, before any
        // lunge moves the child, and activation puts the child back to it.
        originLPosZForChild = child->localPosition().z;
    }
}

void TriggerOMoveOCrocodile::OnActivate() {
    TriggerO::OnActivate();
    if (child != nullptr) child->SetLocalPosition({0, 0, originLPosZForChild});
}

void TriggerOMoveOCrocodile::OnDeactivate() {
    TriggerO::OnDeactivate();
    // Update must not run until a contact enables the component again. TriggerO::Awake also comes
    // through here, so the object is created waiting.
    SetEnabled(false);
}

void TriggerOMoveOCrocodile::TriggerOnEnter(engine::Collider& collider) {
    if (!IsRunnerCapsule(collider)) return;
    if (anim) {
        // With a transition clip, the trigger clip is queued behind it and the movement is held
        // back for the transition's length; a 0.5 s transition gives a delayTime of 0.5. Without
        // one the movement starts at the next Update.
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
    // Leaves the rate to be worked out once the delay is over, from where the runner is by then
    // and not from where it touched the volume.
    moveFirstUpdate = true;
    SetEnabled(true);
}

// Works in three stages: count down the delay, fix the rate on the first frame after it, then
// place the child from the runner's z on every frame.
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
        // Keeps the divisor below above zero. A runner already at the root would make it zero or
        // negative, so the lunge is dropped and the child stays where it is.
        if (r >= rootZ_) {
            GlobalInit::LogError("Character has already exceeded this Object.");
            SetEnabled(false);
            return;
        }
        // Child distance per unit the runner still has to go. With the child at 60, the root at
        // 500 and the runner at 380 the rate is 60 / 120 = 0.5; at runner z 440 the child is at 60
        // * 0.5 = 30, and at 500 it is at 0.
        rate = originLPosZForChild / (rootZ_ - r);
        reached_ = false;
        TrackProps::Notify("lunge", gameObject(), triggerClip);
    }
    // Closes in proportionally: at the root exactly when the runner is.
    child->SetLocalPosition({0, 0, std::max(0.0f, rootZ_ - r) * rate});
    // Reports the arrival once. The component stays enabled afterwards, and the max above holds
    // the child at 0 until the object is deactivated.
    if (!reached_ && r >= rootZ_) {
        reached_ = true;
        TrackProps::Notify("lunge-end", gameObject());
    }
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
    // A flight from the previous laying may still be running and would go on writing positions
    // over the rest pose restored below.
    StopAllRoutines();
    SetEnabled(true);
    // The rest pose is taken at the first laying: a piece places its parts after creating
    // them, so the pose at creation is the template's, not the one on the piece.
    if (!restTaken_) {
        // Taken only once: at later activations the prop may lie wherever its last flight left it,
        // and that must not become the rest pose.
        restTaken_ = true;
        originLPos = transform().localPosition();
        originLQuat = transform().localRotation();
    }
    transform().SetLocalPosition(originLPos);
    transform().SetLocalRotation(originLQuat);
    if (col != nullptr) col->SetEnabled(true);
}

bool KickedInFly::BeTouched() {
    // Off until the next activation, so the prop cannot be touched again while it flies.
    if (col != nullptr) col->SetEnabled(false);
    ++kicks_;
    TrackProps::Notify("kick", gameObject(), kickedClip);
    PlayByName(kickedClip);
    // The kick is counted, reported and heard even when the object is inactive; only the flight
    // needs it active.
    if (gameObject().activeInHierarchy()) StartRoutine(BeKickedOff_C());
    return true;
}

engine::Routine KickedInFly::BeKickedOff_C() {
    // The loop below sets absolute positions from p0, so a mover on the same object is switched
    // off before the start pose is read.
    if (auto* mover = GetComponent<MovingO>()) mover->SetEnabled(false);
    // The prop flies on along the track from where it was kicked, rising and drifting toward
    // the middle as it goes, and turning over.
    const engine::Vector3 p0 = transform().position();
    const engine::Quaternion q0 = transform().rotation();
    const engine::Quaternion q1 = q0 * engine::Quaternion::Euler({-30, 0, 90});
    float k = 0;
    while (k < 1) {
        const float along = kFlightLength * k;
        // Height grows with the square of k, because along already contains it. At k 0.5 the prop
        // is 1000 further on, 0.2 * 0.5 * 1000 = 100 higher and halfway to x 0; near k 1 the rise
        // approaches 400.
        transform().SetPosition({p0.x + (0 - p0.x) * k, p0.y + 0.2f * k * along, p0.z + along});
        transform().SetRotation(engine::Slerp(q0, q1, k));
        // Advances by the share of the flight time this frame took, so the flight lasts about
        // kFlightSeconds at any frame rate. The last pose set is the one for the last k below 1.
        k += engine::Time::deltaTime() / kFlightSeconds;
        co_await engine::NextFrame();
    }
    TrackProps::Notify("landed", gameObject());
}

// ---------------------------------------------------------------- Mirror

void Mirror::Awake() {
    children.clear();
    // Direct children only, held as plain pointers and gathered once; children added or removed
    // later are not followed.
    for (size_t i = 0; i < transform().childCount(); ++i) children.push_back(transform().GetChild(i));
    BaseO::Awake();
}

void Mirror::OnActivate() {
    // Turns a draw of 0 or 1 into a sign: 2 * 0 - 1 = -1 and 2 * 1 - 1 = 1.
    side_ = 2 * TrackRandom::Range(0, 2) - 1;
    const float s = static_cast<float>(side_);
    for (engine::Transform* c : children) {
        engine::Vector3 p = c->localPosition();
        p.x *= s;
        c->SetLocalPosition(p);
        if (c->gameObject().GetComponent<FlagXObject>() != nullptr) c->SetLocalScale({s, 1, 1});
    }
}

// ---------------------------------------------------------------- TriggerFishMoveingAnimation

void TriggerFishMoveingAnimation::Reflect(engine::FieldList<TriggerFishMoveingAnimation>& f) {
    ReflectTrigger(f);
    f("triggerClip", &TriggerFishMoveingAnimation::triggerClip)(
        "triggerIdleClip", &TriggerFishMoveingAnimation::triggerIdleClip)(
        "triggerAudio", &TriggerFishMoveingAnimation::triggerAudio)(
        "movingCollider", &TriggerFishMoveingAnimation::movingCollider)(
        "movingTransform", &TriggerFishMoveingAnimation::movingTransform)(
        "movingStartParticle", &TriggerFishMoveingAnimation::movingStartParticle)(
        "movingEndParticle", &TriggerFishMoveingAnimation::movingEndParticle)(
        "startMoveingFrameRate", &TriggerFishMoveingAnimation::startMoveingFrameRate);
}

engine::Vector3 TriggerFishMoveingAnimation::MovingPosition(float objectZ, engine::Vector3 spot,
                                                             float startZ, float runnerZ) {
    // With the object at z 300, the spot at 200 and a start at 100, a runner at 150 gives ratio
    // 0.5 and z 300 - 100 * 0.5 = 250. x is the spot's from the start and y is 0. A spot at or
    // behind the start counts as ratio 1, which also avoids the division.
    const float d = spot.z - startZ;
    const float ratio = d > 0 ? std::clamp((runnerZ - startZ) / d, 0.0f, 1.0f) : 1.0f;
    return {spot.x, 0, objectZ + (spot.z - objectZ) * ratio};
}

void TriggerFishMoveingAnimation::ResetMovingPart() {
    // The routines are stopped before anything is hidden, since a running swim would keep moving
    // the part and could show the effects again. Stopping moving_ also lets the next contact start
    // a new swim.
    StopRoutine(moving_);
    StopRoutine(hideHit_);
    if (engine::Transform* t = movingTransform.Get()) t->gameObject().SetActive(false);
    if (engine::ParticleSystem* p = movingStartParticle.Get()) p->Stop();
    if (engine::ParticleSystem* p = movingEndParticle.Get()) {
        p->Stop();
        p->gameObject().SetActive(false);
    }
}

void TriggerFishMoveingAnimation::OnActivate() {
    SetEnabled(true);
    ResetMovingPart();
    TriggerO::OnActivate();
    // Follows the base activation on purpose: it fades over the idleClip that may just have been
    // started there.
    if (!triggerIdleClip.empty() && anim) anim->CrossFade(triggerIdleClip, 0.2f);
}

void TriggerFishMoveingAnimation::OnDeactivate() {
    // Also reached from Awake through the virtual call, so the moving part is hidden from creation
    // until its first swim.
    ResetMovingPart();
    TriggerO::OnDeactivate();
}

void TriggerFishMoveingAnimation::DeactiveParticle() { ResetMovingPart(); }

void TriggerFishMoveingAnimation::TriggerOnEnter(engine::Collider& collider) {
    if (!IsRunnerCapsule(collider)) return;
    if (moving_.IsRunning()) return;  // one swim per pass
    // The first listed clip plays at the contact and the second, if there is one, when the part
    // sets off. An empty list is logged, but the swim still starts.
    const std::string first = triggerClip.empty() ? std::string() : triggerClip.front();
    CheckClip(first);
    if (anim && !first.empty()) anim->CrossFade(first, 0.2f);
    if (!movingTransform || !movingCollider) {
        LogOnce("no moving part or no landing spot; it stays still");
    } else if (gameObject().activeInHierarchy()) {
        moving_ = StartRoutine(WaitAnimationStopMoving());
    }
    PlayByName(triggerAudio.Clip);
}

engine::Routine TriggerFishMoveingAnimation::WaitAnimationStopMoving() {
    // Until the clip's frame at which the fish leaves the water.
    const engine::AnimationClip* clip =
        anim && !triggerClip.empty() ? anim->GetClip(triggerClip.front()) : nullptr;
    // Without a clip a rate of 60 is assumed, so the default 20 frames make a wait of 20 / 60,
    // about 0.33 s.
    const float frameRate = clip != nullptr ? clip->frameRate() : 60;
    const float wait = startMoveingFrameRate / frameRate;
    for (float t = 0; t < wait;) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    if (triggerClip.size() >= 2 && anim) anim->CrossFade(triggerClip[1], 0.2f);
    // Looked up only after the wait, because either object may have gone in the meantime.
    engine::Transform* part = movingTransform.Get();
    engine::BoxCollider* spotCollider = movingCollider.Get();
    if (part == nullptr || spotCollider == nullptr) co_return;
    const float objectZ = transform().position().z;
    part->SetPosition(transform().position());
    part->gameObject().SetActive(true);
    if (engine::ParticleSystem* p = movingStartParticle.Get()) {
        p->gameObject().SetActive(true);
        p->Play();
    }
    // Measured after the wait and not at the contact, so the ratio starts at 0 when the part
    // appears; otherwise the part would begin some way along its path.
    const float startZ = RunnerZ();
    const engine::Vector3 spot = spotCollider->transform().position();
    // Past this test spot.z - startZ is above zero, which the division in the loop depends on.
    if (!(spot.z - startZ > 0)) {
        // The runner is at or past the landing spot already: no way to travel.
        LogOnce("set off with the runner past its landing spot; it stays still");
        part->SetPosition(transform().position());
        co_return;
    }
    TrackProps::Notify("fish-move", gameObject());
    bool hit = false, back = false;
    for (bool first = true;; first = false) {
        const float r = RunnerZ();
        const float ratio = (r - startZ) / (spot.z - startZ);
        if (!first && ratio >= 1) break;
        part->SetPosition(MovingPosition(objectZ, spot, startZ, r));
        // Fires once, slightly before the landing: with a start at 100 and the spot at 200, as
        // soon as the runner is past 195. The end effect is moved to the spot before it is shown,
        // and the start effect is put away.
        if (!hit && ratio > 0.95f) {
            hit = true;
            if (engine::ParticleSystem* p = movingEndParticle.Get()) {
                p->transform().SetPosition(spot);
                p->gameObject().SetActive(true);
                p->Play();
            }
            if (engine::ParticleSystem* p = movingStartParticle.Get()) {
                p->Stop();
                p->gameObject().SetActive(false);
            }
            // Runs on its own so that the effect can outlast the swim; the handle lets
            // ResetMovingPart cancel it.
            hideHit_ = StartRoutine(HideHitParticle());
            TrackProps::Notify("fish-hit", gameObject());
        }
        if (!back && r > spot.z) {
            back = true;
            part->SetPosition(transform().position());
            TrackProps::Notify("fish-back", gameObject());
        }
        co_await engine::NextFrame();
    }
    // The runner passed the spot between two frames: the part goes home all the same.
    if (!back) {
        part->SetPosition(transform().position());
        TrackProps::Notify("fish-back", gameObject());
    }
}

engine::Routine TriggerFishMoveingAnimation::HideHitParticle() {
    co_await engine::WaitForSeconds(0.3);
    if (engine::ParticleSystem* p = movingEndParticle.Get()) {
        p->Stop();
        p->gameObject().SetActive(false);
    }
}

// ---------------------------------------------------------------- AnimationColliderPlay

void AnimationColliderPlay::Reflect(engine::FieldList<AnimationColliderPlay>& f) {
    f("curAnimation", &AnimationColliderPlay::curAnimation)(
        "animationClips", &AnimationColliderPlay::animationClips)(
        "particleSystems", &AnimationColliderPlay::particleSystems)(
        "hide", &AnimationColliderPlay::hide)("hasTurnZ_180", &AnimationColliderPlay::hasTurnZ_180)(
        "hideObjects", &AnimationColliderPlay::hideObjects)(
        "interval", &AnimationColliderPlay::interval)(
        "boxCollider", &AnimationColliderPlay::boxCollider)(
        "clipInfo", &AnimationColliderPlay::clipInfo);
}

void AnimationColliderPlay::TakeCollider() {
    // A collider assigned in the data takes precedence; the object's own box is only the fallback.
    // Start and OnActivate both call this, so either may come first.
    if (!boxCollider)
        boxCollider = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
}

void AnimationColliderPlay::Start() {
    TakeCollider();
    if (!boxCollider && !logged_) {
        logged_ = true;
        GlobalInit::LogError("Clip sequence prop " + gameObject().name() +
                             ": no box collider; the runner cannot set it off");
    }
}

void AnimationColliderPlay::OnActivate() {
    TakeCollider();  // a piece may lay it before its first frame
    if (engine::BoxCollider* box = boxCollider.Get()) {
        box->SetEnabled(true);
        if (hide) {
            // The volume reaches `interval` seconds of running toward the runner, so the hidden
            // parts are up before the runner sees the prop.
            const float lead = std::max(0.0f, TriggerO::LeadSpeed() * interval);
            if (!(lead > 0) && !logged_) {
                logged_ = true;
                GlobalInit::LogError("Clip sequence prop " + gameObject().name() +
                                     ": no lead (level speed or interval 0); its box stays on it");
            }
            // Moves the box's centre in the object's own space and leaves its size alone. At speed
            // 100 and interval 1.5 that is z -150, or +150 for a prop turned half round, whose own
            // z axis points the other way.
            box->center.z = hasTurnZ_180 ? lead : -lead;
            // The centre is a plain field, so the collider has to be told after it is written.
            box->ShapeChanged();
        }
    }
    // Hidden by zero scale and not by deactivation, so the objects themselves remain active.
    if (hide)
        for (const auto& t : hideObjects)
            if (engine::Transform* h = t.Get()) h->SetLocalScale({0, 0, 0});
    if (engine::Animation* a = curAnimation.Get()) {
        for (const std::string& name : animationClips) {
            if (engine::AnimationState* st = a->GetState(name)) {
                // The matching speed of 1 is set in PlayAllAnimations; without it the clips would
                // stay frozen when the sequence starts.
                st->speed = 0;  // rests at its first frame
                a->Play(name);
            }
        }
    }
    for (const auto& ref : particleSystems)
        if (engine::ParticleSystem* p = ref.Get()) p->Stop();
}

void AnimationColliderPlay::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& go = other.gameObject();
    if (!go.CompareTag("Player") || go.name() != "ColliderPlayerCharacter") return;
    if (animationClips.empty() || !curAnimation) {
        if (!logged_) {
            logged_ = true;
            GlobalInit::LogError("Clip sequence prop " + gameObject().name() +
                                 ": no clips to play; it stays still");
        }
    } else if (gameObject().activeInHierarchy()) {
        // Entering the box again restarts the sequence from its first clip; two running at once
        // would fade against each other on the same animation.
        StopRoutine(sequence_);
        sequence_ = StartRoutine(PlayAllAnimations());
        ++sequences_;
    }
    // Outside the branches above, so the particles and the sound are started even when there are
    // no clips to play.
    for (const auto& ref : particleSystems)
        if (engine::ParticleSystem* p = ref.Get()) p->Play();
    PlayByName(clipInfo.Clip);
}

engine::Routine AnimationColliderPlay::PlayAllAnimations() {
    // Restores a scale of exactly 1 and not a remembered one, so objects listed here need to be
    // built at scale 1.
    if (hide)
        for (const auto& t : hideObjects)
            if (engine::Transform* h = t.Get()) h->SetLocalScale({1, 1, 1});
    engine::Animation* a = curAnimation.Get();
    if (a == nullptr) co_return;
    // Undoes the resting state for every clip before the first one fades in: each is stopped and
    // given normal speed.
    for (const std::string& name : animationClips) {
        a->Stop(name);
        if (engine::AnimationState* st = a->GetState(name)) st->speed = 1;
    }
    for (const std::string& name : animationClips) {
        // Fetched again for each clip, since the animation may have gone while the previous clip
        // was being waited out.
        engine::Animation* now = curAnimation.Get();
        if (now == nullptr) co_return;
        const engine::AnimationClip* clip = now->GetClip(name);
        if (clip == nullptr) {
            GlobalInit::Log("Clip sequence prop " + gameObject().name() + ": no clip " + name);
            continue;
        }
        now->CrossFade(name, 0.3f);
        TrackProps::Notify("clip", gameObject(), name);
        // Waits the clip's full length before the next fade begins: clips of 1 s and 0.5 s start
        // at about 0 and 1 s, and the sequence ends at about 1.5 s. A missing clip is logged and
        // takes no time.
        for (float t = 0; t < clip->length();) {
            co_await engine::NextFrame();
            t += engine::Time::deltaTime();
        }
    }
}
