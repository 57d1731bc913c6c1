// Track objects the runner sets off as it comes near.
//
// TriggerO listens to a trigger volume of its own (a relay, OnTriggerObject) that it puts
// `interval` seconds of running ahead of itself at activation, whatever the level speed, and
// switches its listed solid boxes off 0.1 s after activation, until a subclass fires:
//   TriggerOAnimation       plays a clip (a barrier drops into its lane, an animal rears up);
//   TriggerOMoveOCrocodile  an animal lunging at the runner, reaching its root with it.
// KickedInFly is a prop the runner kicks off the track: the touch neither hurts nor slows it.
// Mirror flips a piece's layout across the middle lane at random on each activation.
//
// Data faults (no trigger volume, no clip, no moving part, no collider) are logged once and the
// object stays as it is.
#pragma once

#include <string>
#include <vector>

#include "character/OnTriggerObject.h"
#include "core/ITouchByCharacter.h"
#include "engine/Animation.h"
#include "engine/ParticleSystem.h"
#include "core/SoundManager.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "run/track/TrackObject.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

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

    engine::Ref<OnTriggerObject> onTrigger;
    engine::Ref<engine::Animation> anim;
    std::string idleClip;
    float interval = 1;  // seconds of running between the volume and the object
    std::vector<engine::Ref<engine::Transform>> boxCollider;

protected:
    // Logs a data fault of this object, once.
    void LogOnce(const std::string& why);
    bool HasClip(const std::string& name) const;
    // "triggerClip is null Or <name>'s animation has not triggerClip."
    void CheckClip(const std::string& clip);

private:
    engine::Routine SwitchOffLater();
    engine::RoutineHandle switchOff_;
    bool subscribed_ = false;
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
