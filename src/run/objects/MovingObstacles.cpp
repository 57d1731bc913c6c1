/*
 * Turns the runner's distance to a track object's root into the local offset of that object's
 * moving part. For MovingO and its subclasses, Awake finds the part and switches stepping off,
 * OnActivate lists the mover in the shared activeMovings and switches stepping on, and Update
 * writes Distance() x Speed() through the virtuals. Subclasses wrap these base calls, and whether
 * their own code runs before or after the base matters, since the base rewrites the part's
 * position on activation and deactivation. ActivateAutoPilot walks the same list to freeze movers.
 * MovingFish stands apart, with its own state and a formula based on progress since activation.
 */
#include "run/objects/MovingObstacles.h"

#include <algorithm>
#include <random>

#include "character/Runner.h"
#include "core/AudioPlayer.h"
#include "core/GlobalInit.h"
#include "engine/Time.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"

namespace {
// Local position, relative to the root, where a deactivated mover's part is parked out of sight.
constexpr engine::Vector3 kBelowTrack{0, -200, 0};

// The pass sounds' own random source (pitch and volume): no other draw of the game moves it.
std::minstd_rand& PassSoundRandom() {
    // The fixed seed gives the same sequence at each launch; static keeps the state between calls.
    static std::minstd_rand generator(20170901u);
    return generator;
}

// Without an audio player the sound counts as on, so a train can still play its own source.
bool PassSoundOn() {
    AudioPlayer* audio = AudioPlayer::Instance();
    return audio == nullptr || audio->soundOn();
}
}  // namespace

// ---------------------------------------------------------------- MovingO

float MovingO::RunnerZ() {
    IRunner* runner = IRunner::Current();
    return runner != nullptr ? runner->RunnerTransform().position().z : 0;
}

float MovingO::RootZ() const {
    return transform().position().z;
}

// Only the first reason is reported: a train with neither child nor speed logs just the missing
// child.
void MovingO::LogStill(const std::string& why) {
    if (loggedStill_) return;
    loggedStill_ = true;
    GlobalInit::LogError("Mover " + gameObject().name() + ": " + why + "; it stays still");
}

void MovingO::Awake() {
    if (transform().childCount() == 0)
        LogStill("No train child");
    else
        child = transform().GetChild(0);
    Collider = GetComponent<engine::BoxCollider>();
    BaseO::Awake();
    SetEnabled(false);
}

void MovingO::OnActivate() {
    SetEnabled(true);
    // A second activation without a deactivation between must not list the mover twice.
    if (std::find(activeMovings.begin(), activeMovings.end(), this) == activeMovings.end())
        activeMovings.push_back(this);
    autoPilot = false;
    if (child != nullptr) child->SetLocalPosition({0, 0, Distance() * speed});
}

void MovingO::OnDeactivate() {
    std::erase(activeMovings, this);
    SetEnabled(false);
    if (child != nullptr) child->SetLocalPosition(kBelowTrack);
}

// The list holds raw pointers, so a mover destroyed while active has to leave it before
// ActivateAutoPilot walks it again.
void MovingO::OnDestroy() {
    std::erase(activeMovings, this);
    BaseO::OnDestroy();
}

// The part closes on the runner at 1 + speed units per unit run. With factor 1 and the root 100
// ahead, the part is 100 beyond the root, 200 from the runner; both reach the root together.
void MovingO::Update() {
    if (autoPilot) return;  // frozen where it stood
    position = {0, 0, Distance() * Speed()};
    if (child != nullptr) child->SetLocalPosition(position);
}

void MovingO::ActivateAutoPilot() {
    const float r = RunnerZ();
    for (MovingO* m : activeMovings) {
        // Measured to the near face of the box, or to the root without one. With the runner at
        // 1000, a box starting at 1150 is frozen (150 < 200), one starting at 1250 runs on.
        const float nearZ = m->Collider != nullptr ? m->Collider->bounds().min().z : m->RootZ();
        if (nearZ - r < autoPilotActivationDistance) m->autoPilot = true;
    }
}

// ---------------------------------------------------------------- MovingTrain

void MovingTrain::Reflect(engine::FieldList<MovingTrain>& f) {
    f("speed", &MovingTrain::speed)("offset", &MovingTrain::offset)("type", &MovingTrain::type)(
        "halfLengthOfEachSection", &MovingTrain::halfLengthOfEachSection)(
        "trainCount", &MovingTrain::trainCount)("willStop", &MovingTrain::willStop)(
        "distanceWhenStop", &MovingTrain::distanceWhenStop)("childFollow",
                                                            &MovingTrain::childFollow);
}

// Shifted so that zero falls where a stopping train must stand: with distanceWhenStop 100 and the
// root 400 ahead it returns 300.
float MovingTrain::Distance() const {
    return (RootZ() - RunnerZ()) - static_cast<float>(distanceWhenStop);
}

float MovingTrain::Speed() {
    // Within the last 500 units both factors of the offset shrink, so it falls with the square of
    // the distance. At speed 1 the offset is 500 at distance 500, 125 at 250 and 0 at 0.
    if (willStop) curSpeed = speed * std::clamp(Distance() / 500.0f, 0.0f, 1.0f);
    // std::clamp needs its upper bound not below its lower one, hence the max; a negative speed
    // ends as 0.
    curSpeed = std::clamp(curSpeed, 0.0f, std::max(speed, 0.0f));
    return curSpeed;
}

// Called from Awake and again at each activation, but the division below works in place and must
// happen once. fitted_ is set only after the box is found, so a missing box is looked for again
// next time.
void MovingTrain::FitCollider() {
    if (fitted_) return;
    if (Collider == nullptr) Collider = GetComponent<engine::BoxCollider>();
    if (Collider == nullptr || type != MovingTrainType::Along) return;
    fitted_ = true;
    const float length = static_cast<float>(halfLengthOfEachSection) * trainCount;
    if (!(length > 0)) {
        LogStill("a train of no length");
        return;
    }
    // speed + 1 of 0 or less would divide by zero or turn the box inside out.
    const float k = speed > 0 ? speed + 1 : 1;
    // The rear of a train of length L passes the runner L / (speed + 1) beyond the root, because
    // both move. At speed 1 a box 180 long becomes 90.
    Collider->size.z = Collider->size.z / k;
    // Sections of 30 with trainCount 3 give length 90, so at speed 1 the centre lies at 91 / 2 =
    // 45.5 beyond the root.
    Collider->center = {0, Collider->center.y, (length + 1) / k};
}

void MovingTrain::Awake() {
    MovingO::Awake();
    if (!(speed > 0)) LogStill("a train of no speed");
    FitCollider();
    curSpeed = speed;
    RangeTrainPassClip();
}

void MovingTrain::RangeTrainPassClip() {
    if (trainPassSource.Get() != nullptr) return;
    if (engine::AudioSource* s = GetComponent<engine::AudioSource>())
        trainPassSource = engine::Ref<engine::AudioSource>(s);
}

// Resuming touches the sound only after a pause was seen, so a stray resume event does not start
// it.
void MovingTrain::HandleOnPauseChange(bool paused) {
    engine::AudioSource* s = trainPassSource.Get();
    if (paused) {
        if (s != nullptr && s->isPlaying()) s->Pause();
        isPaused = true;
        return;
    }
    if (s != nullptr && isPaused) {
        RangeTrainPassClip();
        s->Stop();
        s->Play();  // from its start
    }
    isPaused = false;
}

void MovingTrain::OnActivate() {
    FitCollider();
    hasStopped = false;
    curSpeed = speed;
    // Only marks the sound as due; Update starts it.
    startSound = true;
    isPaused = false;
    // Binds once per run controller: the same one is left bound, a new one replaces the old. The
    // handler captures this, so OnDeactivate and OnDestroy both remove it.
    if (Game* g = Game::Instance(); g != nullptr && pauseSource_.Get() != g) {
        if (Game* old = pauseSource_.Get()) old->OnPauseChange.RemoveKey(this);
        pauseSource_ = engine::Ref<Game>(g);
        g->OnPauseChange.AddKeyed(this, [this](bool paused) { HandleOnPauseChange(paused); });
    }
    MovingO::OnActivate();
}

void MovingTrain::OnDestroy() {
    if (Game* g = pauseSource_.Get()) g->OnPauseChange.RemoveKey(this);
    pauseSource_.Reset();
    MovingO::OnDestroy();
}

void MovingTrain::OnDeactivate() {
    if (Game* g = pauseSource_.Get()) g->OnPauseChange.RemoveKey(this);
    pauseSource_.Reset();
    if (engine::AudioSource* s = trainPassSource.Get()) s->Stop();
    startSound = false;
    isPaused = false;
    // Must come before the follower is placed: the base parks the child below the track, and the
    // follower then copies that position and disappears with it.
    MovingO::OnDeactivate();
    if (engine::GameObject* f = childFollow.Get(); f != nullptr && child != nullptr)
        f->transform().SetLocalPosition(child->localPosition() + offset);
    hasStopped = false;
    curSpeed = speed;
}

void MovingTrain::Update() {
    if (startSound) {
        // Cleared even when the sound is off, so switching it on later does not start a late pass
        // sound.
        startSound = false;
        engine::AudioSource* s = trainPassSource.Get();
        if (s != nullptr && PassSoundOn()) {
            s->pitch = std::uniform_real_distribution<float>(0.8f, 1.1f)(PassSoundRandom());
            s->volume = std::uniform_real_distribution<float>(0.1f, 0.6f)(PassSoundRandom());
            s->Play();
        }
    }
    if (hasStopped) return;  // a stopped train no longer moves
    if (engine::AudioSource* s = trainPassSource.Get();
        s != nullptr && !PassSoundOn() && s->isPlaying())
        s->Stop();
    // Moves before testing for the stop. In the stopping frame the distance is 0 or less, Speed()
    // clamps to 0 and the offset becomes 0, so the train stands on its root even if the runner
    // overshot the mark.
    MovingO::Update();
    if (!autoPilot && willStop && RootZ() - RunnerZ() <= static_cast<float>(distanceWhenStop))
        hasStopped = true;
}

void MovingTrain::LateUpdate() {
    if (engine::GameObject* f = childFollow.Get(); f != nullptr && child != nullptr)
        f->transform().SetLocalPosition(child->localPosition() + offset);
}

// ---------------------------------------------------------------- MovingAnimal

void MovingAnimal::Reflect(engine::FieldList<MovingAnimal>& f) {
    f("speed", &MovingAnimal::speed)("runClip", &MovingAnimal::runClip);
}

void MovingAnimal::Awake() {
    MovingO::Awake();
    // The waiting place is the child's z as first set up, so it is read before an activation moves
    // the child.
    if (child != nullptr) originLPosZForChild = child->localPosition().z;
    if (!(speed > 0)) LogStill("an animal of no speed");
}

void MovingAnimal::OnActivate() {
    MovingO::OnActivate();
    // Has to follow the base call, which has just put the child at Distance() x speed.
    if (child != nullptr) child->SetLocalPosition({0, 0, originLPosZForChild});
    moveFirstUpdate = true;
}

void MovingAnimal::OnDeactivate() {
    MovingO::OnDeactivate();
    if (engine::Animation* a =
            child ? child->gameObject().GetComponent<engine::Animation>() : nullptr)
        a->Stop();
    // Undoes the base's parking below the track: an idle animal is left at its waiting place.
    if (child != nullptr) child->SetLocalPosition({0, 0, originLPosZForChild});
}

void MovingAnimal::Update() {
    if (!(speed > 0)) return;  // logged at creation: waits where it stands
    // With a waiting place of 120 and speed 2 it waits until the root is 60 ahead. There the
    // formula gives exactly 120, so the run starts without a jump.
    if (Distance() * Speed() > originLPosZForChild) return;  // waits at its place
    if (moveFirstUpdate) {
        moveFirstUpdate = false;
        if (engine::Animation* a =
                child ? child->gameObject().GetComponent<engine::Animation>() : nullptr;
            a != nullptr && !runClip.empty())
            a->Play(runClip);
    }
    MovingO::Update();
}

// ---------------------------------------------------------------- MovingOCrocodile

void MovingOCrocodile::Reflect(engine::FieldList<MovingOCrocodile>& f) {
    f("speed", &MovingOCrocodile::speed)("trigger", &MovingOCrocodile::trigger)(
        "anim", &MovingOCrocodile::anim)("runClip", &MovingOCrocodile::runClip)(
        "attackClip", &MovingOCrocodile::attackClip)("audioClip", &MovingOCrocodile::audioClip);
}

void MovingOCrocodile::Awake() {
    MovingO::Awake();
    // An animation already set is kept; otherwise the child's is used.
    if (!anim && child != nullptr)
        anim = engine::Ref<engine::Animation>(child->gameObject().GetComponent<engine::Animation>());
    firstPlayAttackClip = false;
}

void MovingOCrocodile::OnActivate() {
    MovingO::OnActivate();
    if (engine::Animation* a = anim.Get(); a != nullptr && !runClip.empty()) a->Play(runClip);
    firstPlayAttackClip = true;
}

void MovingOCrocodile::OnDeactivate() {
    MovingO::OnDeactivate();
    if (engine::Animation* a = anim.Get()) a->Stop();
}

void MovingOCrocodile::Update() {
    MovingO::Update();
    temp = Distance();
    // The flag is armed by OnActivate and dropped before anything plays, so a snap counts once
    // even without a clip or sound.
    if (temp < trigger && firstPlayAttackClip) {
        firstPlayAttackClip = false;
        ++snaps_;
        // The engine's clips have no layers: the snap cross-fades over the run.
        if (engine::Animation* a = anim.Get(); a != nullptr && !attackClip.empty())
            a->CrossFade(attackClip, 0.1f);
        if (AudioPlayer* p = AudioPlayer::Instance(); p != nullptr && !audioClip.empty())
            p->PlaySound(audioClip, true);
    }
}

// ---------------------------------------------------------------- MovingFish

void MovingFish::Reflect(engine::FieldList<MovingFish>& f) {
    f("Ani", &MovingFish::Ani)("animationClip", &MovingFish::animationClip)(
        "child", &MovingFish::child)("speedFish", &MovingFish::speedFish)(
        "aniSpeed", &MovingFish::aniSpeed);
}

void MovingFish::Awake() {
    if (!child && transform().childCount() > 0)
        child = engine::Ref<engine::Transform>(transform().GetChild(0));
    if (!Ani && child)
        Ani = engine::Ref<engine::Animation>(child->gameObject().GetComponent<engine::Animation>());
    BaseO::Awake();
    SetEnabled(false);
}

void MovingFish::OnActivate() {
    SetEnabled(true);
    factor = factor1 = factor2 = 0;
    const engine::Animation* a = Ani.Get();
    const engine::AnimationClip* clip =
        a != nullptr ? a->GetClip(animationClip) : nullptr;
    // A clip of 1 second at aniSpeed 1.4 gives 1.4, which at speedFish 200 starts the leap 280
    // beyond the root. A missing clip gives 0, and Update then leaves the fish alone.
    AniTime = (clip != nullptr ? clip->length() : 0) * aniSpeed;
    isActive = true;
    // Holds until Update first writes the formula's position; a fish that cannot move stays here.
    if (engine::Transform* c = child.Get()) c->SetLocalPosition({0, 0, 500});
    ActiveCharZ = MovingO::RunnerZ();
    DistanceChar = transform().position().z - ActiveCharZ;
    if (!logged_ && (AniTime <= 0 || !(speedFish > 0) || DistanceChar <= 0 || !child)) {
        logged_ = true;
        GlobalInit::LogError("MovingFish " + gameObject().name() +
                             ": no clip length, speed, distance or fish; it stays still");
    }
}

void MovingFish::OnDeactivate() {
    // Stepping is not switched off here: an Update that still runs sees the flag and holds the
    // clip at speed 0.
    isActive = false;
}

void MovingFish::Update() {
    engine::Animation* a = Ani.Get();
    engine::AnimationState* s = a != nullptr ? a->GetState(animationClip) : nullptr;
    const bool dying = GameStats::Instance().pausePowerups;
    if (!isActive || dying) {
        if (s != nullptr) s->speed = 0;
        return;
    }
    // A fish of no distance, clip or speed stays where it is (logged at activation).
    if (!(DistanceChar > 0) || !(AniTime > 0) || !(speedFish > 0)) return;
    // Activated at 1000 with the root at 1400, a runner at 1100 gives 0.25. The clamp keeps the
    // fish on the root once the runner has passed.
    const float progress = std::clamp((MovingO::RunnerZ() - ActiveCharZ) / DistanceChar, 0.0f, 1.0f);
    // Continuing with AniTime 1.4: factor is 1.05, so the fish is 210 beyond the root, and factor1
    // is 0.35.
    factor = AniTime + (0 - AniTime) * progress;
    factor1 = AniTime * progress;
    factor2 += engine::Time::deltaTime();
    if (s != nullptr) {
        // Clip time due divided by seconds since activation, an average rate: 0.35 due after 0.5
        // seconds gives 0.7. The test avoids dividing by zero when no time has passed yet.
        s->speed = factor2 > 0 ? factor1 / factor2 : 0;
        if (!a->IsPlaying(animationClip)) a->Play(animationClip);
    }
    if (engine::Transform* c = child.Get()) c->SetLocalPosition({0, 0, factor * speedFish});
}
