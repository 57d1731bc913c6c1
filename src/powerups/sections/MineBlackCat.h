// A scripted scene along the mine-cart ride: when the runner's body enters its trigger, a
// close-up camera switches on, a character sequence and an explosion sequence play clip by
// clip, particles and a sound start, an optional black cat runs off ahead and comes back, and
// at the end of the explosion the runner's mine-cart speed-up starts. Each pool activation
// restores the scene.
//
// A ride sees the scene once: a second contact, or a second such object on the same ride, does
// nothing (the speed-up would otherwise start again and again).
#pragma once

#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/ParticleSystem.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "run/track/TrackObject.h"

// An animation component and the clips it plays in order.
struct AnimationAndClips {
    engine::Ref<engine::Animation> curAnimation;
    std::vector<std::string> clips;
    static void Reflect(engine::FieldList<AnimationAndClips>& f);
};

class MineBlackCatController : public BaseO {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnActivate() override;
    void OnDeactivate() override {}

    // The runner's body: tag "Player" and the object name "ColliderPlayerCharacter".
    static bool IsRunnerBody(const engine::Collider& other);
    // The trigger's local z with `hide`: the distance covered in `interval` s, ahead of the
    // object (behind it in local terms, unless it is turned by 180°).
    static float HiddenTriggerZ(float levelSpeed, float interval, bool turned);
    // How far the cat runs in `seconds`: twice the level speed, so it stays ahead.
    static float CatOffset(float levelSpeed, float seconds);

    void TriggerOnEnter(engine::Collider& other);
    // Scenes started since creation, and the ride that last started one (tests read them).
    int Played() const { return played_; }
    bool Playing() const { return playing_ > 0; }

    static void Reflect(engine::FieldList<MineBlackCatController>& f);

    engine::Ref<engine::Camera> cameraBC;
    AnimationAndClips charAni;
    AnimationAndClips boomAni;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    bool hide = false;
    bool hasTurnZ_180 = false;
    float interval = 1.5f;
    engine::Ref<engine::BoxCollider> boxCollider;
    AudioClipInfo clipInfo;
    bool IsBalckCat = false;
    engine::Ref<engine::Transform> blackCatTrans;
    float hideBlackCatTime = 4;
    engine::Vector3 blackOriPos;
    engine::Ref<engine::GameObject> boomCopy;
    engine::Ref<engine::ParticleSystem> boomCopyEffect;

private:
    engine::Routine Sequence(bool character);
    engine::Routine CatRun();
    void Subscribe();
    engine::Ref<engine::Component> relay_;
    int played_ = 0;
    int playing_ = 0;
    bool subscribed_ = false;
};
