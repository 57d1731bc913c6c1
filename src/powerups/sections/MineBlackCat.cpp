/*
 * Runs a trigger scene for the mine-cart ride. A relay on the box collider's object forwards
 * contacts to TriggerOnEnter, which lets the runner's body start one scene per ride and launches
 * two Sequence routines side by side, one for the character and one for the explosion. The
 * character's second clip can launch CatRun, and the end of the explosion raises the runner's
 * speed-up event. MineCar's rideNumber and sceneRide are shared by all these objects and decide
 * whether a ride has had its scene. OnActivate puts camera, cat, explosion copy and trigger back
 * for the next use.
 */
#include "powerups/sections/MineBlackCat.h"

#include "character/Runner.h"
#include "character/OnTriggerObject.h"
#include "core/AudioPlayer.h"
#include "core/GlobalInit.h"
#include "engine/Time.h"
#include "powerups/sections/MineCar.h"
#include "run/Game.h"

void AnimationAndClips::Reflect(engine::FieldList<AnimationAndClips>& f) {
    f("curAnimation", &AnimationAndClips::curAnimation)("clips", &AnimationAndClips::clips);
}

void MineBlackCatController::Reflect(engine::FieldList<MineBlackCatController>& f) {
    f("cameraBC", &MineBlackCatController::cameraBC)("charAni", &MineBlackCatController::charAni)(
        "boomAni", &MineBlackCatController::boomAni)(
        "particleSystems", &MineBlackCatController::particleSystems)(
        "hide", &MineBlackCatController::hide)("hasTurnZ_180", &MineBlackCatController::hasTurnZ_180)(
        "interval", &MineBlackCatController::interval)(
        "boxCollider", &MineBlackCatController::boxCollider)(
        "clipInfo", &MineBlackCatController::clipInfo)(
        "IsBalckCat", &MineBlackCatController::IsBalckCat)(
        "blackCatTrans", &MineBlackCatController::blackCatTrans)(
        "hideBlackCatTime", &MineBlackCatController::hideBlackCatTime)(
        "boomCopy", &MineBlackCatController::boomCopy)(
        "boomCopyEffect", &MineBlackCatController::boomCopyEffect);
}

// Both the tag and the name must match, so another collider that merely carries the "Player" tag
// starts nothing.
bool MineBlackCatController::IsRunnerBody(const engine::Collider& other) {
    const engine::GameObject& o = other.gameObject();
    return o.tag() == "Player" && o.name() == "ColliderPlayerCharacter";
}

// At level speed 110 and the default interval of 1.5 s the lead is 165, giving -165, or +165 for a
// turned object.
float MineBlackCatController::HiddenTriggerZ(float levelSpeed, float interval, bool turned) {
    const float lead = levelSpeed * interval;
    return turned ? lead : -lead;
}

// CatRun passes one frame's time and sums the results, so a change of level speed counts from that
// frame on. At speed 110 a 0.02 s frame adds 4.4 units.
float MineBlackCatController::CatOffset(float levelSpeed, float elapsed) {
    return levelSpeed * 2 * elapsed;
}

namespace {

// Without a game the speed is 0: a hidden trigger's centre goes to z 0 and the cat stays in place.
float LevelSpeed() {
    Game* g = Game::Instance();
    return g != nullptr ? g->currentLevelSpeed : 0;
}

}  // namespace

void MineBlackCatController::Awake() {
    BaseO::Awake();
    if (!boxCollider) boxCollider = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
    Subscribe();
    // The close-up waits for the runner.
    if (engine::Camera* cam = cameraBC.Get()) cam->SetEnabled(false);
}

void MineBlackCatController::Start() {
    BaseO::Start();
    if (!boxCollider) boxCollider = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
    // Repeats Awake's attempt for a box that was not there yet; subscribed_ makes a second success
    // a no-op.
    Subscribe();
    if (IsBalckCat) {
        // The cat's resting place, which OnActivate and CatRun both restore.
        if (engine::Transform* cat = blackCatTrans.Get()) blackOriPos = cat->localPosition();
    }
}

void MineBlackCatController::Subscribe() {
    // With no box, subscribed_ stays false so that a later call can still succeed.
    if (subscribed_ || !boxCollider) return;
    // The trigger's contacts come through a relay on its object: this behaviour itself has no
    // per-frame calls.
    engine::GameObject& go = boxCollider->gameObject();
    OnTriggerObject* relay = go.GetComponent<OnTriggerObject>();
    if (relay == nullptr) relay = go.AddComponent<OnTriggerObject>();
    relay->onEnter.AddKeyed(this, [this](engine::Collider& c) { TriggerOnEnter(c); });
    relay_ = engine::Ref<engine::Component>(relay);
    subscribed_ = true;
}

void MineBlackCatController::OnDestroy() {
    // The handler captures this object by raw pointer, so it has to leave the relay before the
    // object goes.
    if (auto* relay = dynamic_cast<OnTriggerObject*>(relay_.Get())) relay->onEnter.RemoveKey(this);
    BaseO::OnDestroy();
}

void MineBlackCatController::OnActivate() {
    if (engine::Camera* cam = cameraBC.Get()) cam->SetEnabled(false);
    if (IsBalckCat) {
        if (engine::Transform* cat = blackCatTrans.Get()) {
            cat->SetLocalPosition(blackOriPos);
            cat->SetLocalRotation(engine::Quaternion::AngleAxis(180, engine::Vector3::Up()));
        }
        if (engine::Animation* a = boomAni.curAnimation.Get()) a->gameObject().SetActive(true);
        if (engine::GameObject* copy = boomCopy.Get()) copy->SetActive(false);
        if (engine::ParticleSystem* e = boomCopyEffect.Get()) e->Stop();
    }
    if (engine::BoxCollider* box = boxCollider.Get()) {
        // The physics files a still trigger under the track cells it covered when it was
        // placed; a new centre is filed again by switching the box off and on.
        box->SetEnabled(false);
        // Uses the level speed at the moment of activation; a later change of speed does not move
        // the trigger. Without `hide` the centre keeps its own z.
        if (hide) box->center.z = HiddenTriggerZ(LevelSpeed(), interval, hasTurnZ_180);
        // Also re-arms a box that the cat's part of the previous scene switched off.
        box->SetEnabled(true);
    }
}

void MineBlackCatController::TriggerOnEnter(engine::Collider& other) {
    if (!IsRunnerBody(other)) return;
    // Once per ride: the ride's number says whether this ride already had its scene.
    MineCar& car = MineCar::Instance();
    // Ride number 0 means no ride has begun, and then the once-per-ride rule does not apply. With
    // both numbers at 3, ride 3 has had its scene and the contact is dropped.
    if (car.sceneRide == car.rideNumber && car.rideNumber != 0) return;
    // Tested before the ride is claimed, so a contact on an inactive object does not use up the
    // ride's scene.
    if (!gameObject().activeInHierarchy()) return;
    car.sceneRide = car.rideNumber;
    ++played_;
    if (engine::Camera* cam = cameraBC.Get()) cam->SetEnabled(true);
    StartRoutine(Sequence(true));
    StartRoutine(Sequence(false));
    for (const auto& p : particleSystems)
        if (engine::ParticleSystem* ps = p.Get()) ps->Play();
    if (!clipInfo.Clip.empty())
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound(clipInfo.Clip, true);
}

engine::Routine MineBlackCatController::Sequence(bool character) {
    // Both sequences count themselves here, so Playing() holds until the longer one has ended;
    // CatRun is not counted.
    ++playing_;
    co_await engine::NextFrame();
    AnimationAndClips& seq = character ? charAni : boomAni;
    for (size_t i = 0; i < seq.clips.size(); ++i) {
        const std::string& clip = seq.clips[i];
        engine::Animation* anim = seq.curAnimation.Get();
        float length = 0;
        if (anim != nullptr) {
            anim->CrossFade(clip, 0.2f);
            // A missing animation or clip leaves the length at 0, so the wait below is skipped and
            // the next clip follows in the same frame.
            if (const engine::AnimationClip* c = anim->GetClip(clip)) length = c->length();
        }
        // From the second clip on, the normal view returns and the cat turns round to run. A
        // character list with fewer than two clips never gets here, so its cat does not run.
        if (character && IsBalckCat && i == 1) {
            if (engine::Camera* cam = cameraBC.Get()) cam->SetEnabled(false);
            if (engine::BoxCollider* box = boxCollider.Get()) box->SetEnabled(false);
            if (engine::Transform* cat = blackCatTrans.Get())
                cat->SetLocalRotation(engine::Quaternion::Identity());
            StartRoutine(CatRun());
        }
        float summed = 0;
        // The clip ends on the first frame at or past its length, and the excess is not carried
        // over: a 1 s clip with 0.3 s frames takes 1.2 s.
        while (summed < length) {
            co_await engine::NextFrame();
            summed += engine::Time::deltaTime();
        }
    }
    // Reached even with an empty clip list, so the speed-up then comes one frame after the
    // sequence starts.
    if (!character) {
        if (engine::GameObject* copy = boomCopy.Get()) copy->SetActive(true);
        if (engine::ParticleSystem* e = boomCopyEffect.Get()) e->Play();
        // The runner's mine-cart speed-up (Character::NotifyOnMineCarSpeedUpStart on the
        // runner's own object; any registered runner raises the same event).
        if (IRunner* r = IRunner::Current()) r->events.OnMineCarSpeedUpEndlessStart.Invoke();
        if (engine::Animation* a = boomAni.curAnimation.Get()) a->gameObject().SetActive(false);
    }
    // A single-clip character sequence never hands the view back: the close-up ends with it.
    if (character)
        if (engine::Camera* cam = cameraBC.Get()) cam->SetEnabled(false);
    --playing_;
}

engine::Routine MineBlackCatController::CatRun() {
    float elapsed = 0;
    float offset = 0;
    engine::Transform* cat = nullptr;
    // Moves first and waits after, so a time of 0 goes straight to the restore below. At a steady
    // speed of 110 the default 4 s carry the cat about 880 units.
    while (elapsed < hideBlackCatTime) {
        const float dt = engine::Time::deltaTime();
        elapsed += dt;
        offset += CatOffset(LevelSpeed(), dt);
        // Fetched again after each wait, because the cat may have gone in between.
        cat = blackCatTrans.Get();
        if (cat != nullptr) cat->SetLocalPosition(blackOriPos + engine::Vector3(0, 0, offset));
        co_await engine::NextFrame();
    }
    cat = blackCatTrans.Get();
    if (cat != nullptr) {
        cat->SetLocalPosition(blackOriPos);
        cat->SetLocalRotation(engine::Quaternion::AngleAxis(180, engine::Vector3::Up()));
    }
}
