// Track objects the runner sets off as it comes near.
//
// TriggerO listens to a trigger volume of its own (a relay, OnTriggerObject) that it puts
// `interval` seconds of running ahead of itself at activation, whatever the level speed, and
// switches its listed solid boxes off 0.1 s after activation, until a subclass fires:
//   TriggerOAnimation       plays a clip (a barrier drops into its lane, an animal rears up);
//   TriggerOMoveOCrocodile  an animal lunging at the runner, reaching its root with it;
//   TriggerFishMoveingAnimation  a fish whose moving part swims at the runner and lands on a
//                           marked spot as the runner reaches it.
// AnimationColliderPlay plays a sequence of clips each time the runner's capsule enters its box.
// KickedInFly is a prop the runner kicks off the track: the touch neither hurts nor slows it.
// Mirror flips a piece's layout across the middle lane at random on each activation.
//
// Data faults (no trigger volume, no clip, no moving part, no collider) are logged once and the
// object stays as it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "character/OnTriggerObject.h"
#include "core/ITouchByCharacter.h"
#include "engine/Animation.h"
#include "engine/Event.h"
#include "engine/ParticleSystem.h"
#include "core/SoundManager.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "run/track/TrackObject.h"

namespace engine {
class BoxCollider;
class Collider;
class Transform;
}  // namespace engine

// What a staged track object does as the runner meets it, for the run's report and tests:
// `what` ("kick", "landed", "lunge", "lunge-end", "fish-move", "fish-hit", "fish-back", "clip",
// "animation-on"), the object, a clip name where one is played, and the runner's z.
struct TrackPropNotice {
    std::string_view what;
    const engine::GameObject* object = nullptr;
    std::string_view clip;
    float runnerZ = 0;
};

struct TrackProps {
    static inline engine::Event<const TrackPropNotice&> OnNotice;
    static void Notify(std::string_view what, const engine::GameObject& object,
                       std::string_view clip = {});
};

class TriggerO : public BaseO {
public:
    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    virtual void TriggerOnEnter(engine::Collider&) {}

    void SetColliderfalse();
    void SetCollidertrue();

    // The runner's trigger capsule: named "ColliderPlayerCharacter", on the character layer or
    // directly under an object on it.
    static bool IsRunnerCapsule(const engine::Collider& c);
    // The level speed the trigger volume is placed by: the current one, else the minimum.
    static float LeadSpeed();
    // The runner's z (0 without a runner).
    static float RunnerZ();

    engine::Ref<OnTriggerObject> onTrigger;
    engine::Ref<engine::Animation> anim;
    std::string idleClip;
    float interval = 1;  // seconds of running between the volume and the object
    std::vector<engine::Ref<engine::Transform>> boxCollider;

    // Logs a data fault of this object, once.
    void LogOnce(const std::string& why);

protected:
    bool HasClip(const std::string& name) const;
    // "triggerClip is null Or <name>'s animation has not triggerClip."
    void CheckClip(const std::string& clip);

private:
    engine::Routine SwitchOffLater();
    engine::RoutineHandle switchOff_;
    bool subscribed_ = false;
    bool armed_ = false;  // laid with a volume ahead of it
    bool logged_ = false;
};

class TriggerOAnimation : public TriggerO {
public:
    void OnActivate() override;
    void TriggerOnEnter(engine::Collider& collider) override;

    static void Reflect(engine::FieldList<TriggerOAnimation>& f);

    // Times the trigger clip was started since creation.
    int Fired() const { return fired_; }

    std::string triggerClip;
    AudioClipInfo triggerAudio;
    bool IsSharkTrigger = false;
    float particleFrame = 0;
    engine::Ref<engine::ParticleSystem> triggerParticle;

private:
    engine::Routine CheckPlayParticle(float frameRate, float alltime);
    int fired_ = 0;
};

class TriggerOMoveOCrocodile : public TriggerO {
public:
    void Awake() override;
    void Start() override {}  // stays as its activation and trigger leave it
    void Update() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void TriggerOnEnter(engine::Collider& collider) override;

    static void Reflect(engine::FieldList<TriggerOMoveOCrocodile>& f);

    std::string transitionClip;
    std::string triggerClip;
    engine::Transform* child = nullptr;
    float originLPosZForChild = 0;
    float delayTime = 0;
    float time = 0;
    float rate = 0;
    bool moveFirstUpdate = true;

private:
    float rootZ_ = 0;
    bool reached_ = false;
};

class TriggerFishMoveingAnimation : public TriggerO {
public:
    void OnActivate() override;
    void OnDeactivate() override;
    void TriggerOnEnter(engine::Collider& collider) override;
    // The track piece calls it when it clears its obstacles.
    void DeactiveParticle();

    static void Reflect(engine::FieldList<TriggerFishMoveingAnimation>& f);

    // Where the moving part is along its way for a runner at `runnerZ` that set it off at
    // `startZ`: x and z of the spot at ratio 1, from the object's z at ratio 0 (clamped).
    static engine::Vector3 MovingPosition(float objectZ, engine::Vector3 spot, float startZ,
                                          float runnerZ);
    bool IsMoving() const { return moving_.IsRunning(); }

    std::vector<std::string> triggerClip;
    std::string triggerIdleClip;
    AudioClipInfo triggerAudio;
    engine::Ref<engine::BoxCollider> movingCollider;
    engine::Ref<engine::Transform> movingTransform;
    engine::Ref<engine::ParticleSystem> movingStartParticle;
    engine::Ref<engine::ParticleSystem> movingEndParticle;
    float startMoveingFrameRate = 20;

private:
    engine::Routine WaitAnimationStopMoving();
    engine::Routine HideHitParticle();
    void ResetMovingPart();
    engine::RoutineHandle moving_;
    engine::RoutineHandle hideHit_;
};

class AnimationColliderPlay : public BaseO {
public:
    void Start() override;  // stays enabled: each contact starts another sequence
    void OnActivate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Reflect(engine::FieldList<AnimationColliderPlay>& f);

    // Sequences started since creation.
    int Sequences() const { return sequences_; }

    engine::Ref<engine::Animation> curAnimation;
    std::vector<std::string> animationClips;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    bool hide = false;
    bool hasTurnZ_180 = false;
    std::vector<engine::Ref<engine::Transform>> hideObjects;
    float interval = 1.5f;
    engine::Ref<engine::BoxCollider> boxCollider;
    AudioClipInfo clipInfo;

private:
    engine::Routine PlayAllAnimations();
    void TakeCollider();
    engine::RoutineHandle sequence_;
    int sequences_ = 0;
    bool logged_ = false;
};

class KickedInFly : public BaseO, public ITouchByCharacter {
public:
    void Awake() override;
    void OnActivate() override;
    bool BeTouched() override;

    static void Reflect(engine::FieldList<KickedInFly>& f);

    // Kicks since creation (each plays the sound once).
    int Kicks() const { return kicks_; }

    std::string kickedClip;
    engine::Vector3 originLPos;
    engine::Quaternion originLQuat;
    engine::Collider* col = nullptr;

    // How far along the track the prop flies, and in how many seconds.
    static constexpr float kFlightLength = 2000;
    static constexpr float kFlightSeconds = 1.6f;

private:
    engine::Routine BeKickedOff_C();
    int kicks_ = 0;
    bool restTaken_ = false;
};

class Mirror : public BaseO {
public:
    void Awake() override;
    void OnActivate() override;

    static void Reflect(engine::FieldList<Mirror>&) {}

    // The side of the last activation's draw: -1 flipped, +1 kept.
    int LastSide() const { return side_; }

    std::vector<engine::Transform*> children;

private:
    int side_ = 1;
};
