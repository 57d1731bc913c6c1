// Small components the scenes and templates carry, each doing one visual job on its own: spinning
// and pinning transforms, following and copying positions, driving particle systems from
// animation keyframes or the run speed, glows switched by performance level, a menu model turned
// by finger drag, a state-based clip set, device-dependent objects, a visibility reporter and
// markers. Also the editor-made data records they and their neighbours read.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CircleQueue.h"
#include "core/SoundManager.h"
#include "engine/Animation.h"
#include "engine/Enum.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Reflect.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/ui/EventSystem.h"

// What the scene behaviours need of the game above this library; the run and the global
// controller install them. Unset hooks mean: no run going, not an iPhoneX-type device.
struct SceneBehaviourHooks {
    // An empty std::function throws std::bad_function_call when called, so each of the three hooks
    // has to be tested before use. An empty one stands for the default answer, not for an error.
    static std::function<bool()> hasRunController;  // Game.Instance exists
    static std::function<float()> runSpeed;         // Game.currentSpeed
    static std::function<bool()> isIPhoneXDevice;   // XGlobal.curDeviceType is iPhoneX
};

class AutoRotate : public engine::Component {
public:
// The list is handed to ENGINE_NESTED_ENUM, which builds Axis from it, so a new axis is added
// here. The numbers are explicit, so reordering the entries does not change any value.
#define AUTO_ROTATE_AXIS(M) M(X, 0) M(Y, 1) M(Z, 2)
    ENGINE_NESTED_ENUM(Axis, AUTO_ROTATE_AXIS)
    void Awake() override;
    void Update() override;
    static void Reflect(engine::FieldList<AutoRotate>& f);

    Axis axis = Axis::Y;
    float angularSpeed = 100;  // degrees per second
    bool ignoreTimeScale = false;
    // A plain pointer, null until assigned. It owns nothing and, unlike the Ref fields of the
    // other components, cannot tell that its target was destroyed.
    engine::Transform* trans = nullptr;
};

class FixedAxisY : public engine::Component {
public:
    void Start() override;
    void Update() override;
    // The empty body offers no field to the reflection, so origiinRotate is run-time state and
    // does not come from scene data.
    static void Reflect(engine::FieldList<FixedAxisY>&) {}
    engine::Quaternion origiinRotate;
};

class FixedWorldPosAngleZero : public engine::Component {
public:
    void Update() override;
    static void Reflect(engine::FieldList<FixedWorldPosAngleZero>&) {}
};

class CopyTransform : public engine::Component {
public:
    // The copy is taken in LateUpdate, where AutoRotate and FixedAxisY work in Update. Moved to
    // Update, its result would depend on whether the source or the copy ran first.
    void LateUpdate() override;
    static void Reflect(engine::FieldList<CopyTransform>& f);
    engine::Ref<engine::Transform> transformToCopy;
};

class SyncPositionHelper : public engine::Component {
public:
    void Start() override;
    void LateUpdate() override;
    static void Reflect(engine::FieldList<SyncPositionHelper>& f);

    engine::Ref<engine::GameObject> fromObject;
    engine::Ref<engine::GameObject> toObject;
    engine::Ref<engine::Transform> fromTransform;
    engine::Ref<engine::Transform> toTransform;
};

class ParticleFollow : public engine::Component {
public:
    // Both switching on and switching off drop the smoothing rate, so a follower that is enabled
    // again starts from rest and is not flung by the speed it had before.
    void OnEnable() override { tweenVelocity = 0; }
    void OnDisable() override { tweenVelocity = 0; }
    void LateUpdate() override;
    static void Reflect(engine::FieldList<ParticleFollow>& f);

    engine::Ref<engine::Transform> Target;
    float TweenTime = 0.1f;  // smoothing time, seconds
    engine::Vector3 offset;
    // Smoothing rate that has to survive between frames, hence a field and not a local of
    // LateUpdate.
    float tweenVelocity = 0;
};

class SetParticleZVelo : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    static void Reflect(engine::FieldList<SetParticleZVelo>& f);

    float _speedMultiplier = 1;
    engine::ParticleSystem* _particleSystem = nullptr;
    bool _game = false;  // a run controller existed at creation
};

class PaticlesHelper : public engine::Component {
public:
    void Awake() override;
    void Play();
    void Stop();
    void SetEmission(const engine::AnimationCurve& curve);
    void SetEmission();
    static void Reflect(engine::FieldList<PaticlesHelper>&) {}

    // None of the three lists is reflected, so they begin empty and are filled at run time, not
    // from the editor.
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    std::vector<engine::MinMaxCurve> rates;
    std::vector<float> constants;
};

class KeyframeParticleSystems : public engine::Component, public engine::AnimationEventReceiver {
public:
    void Start() override;
    void DoKeyframeAnimation(int index);
    // AnimationSoundPlayer, the sound counterpart, answers true to an event it handled and false
    // to a functionName that is not its own.
    bool OnAnimationEvent(const engine::AnimationEvent& e) override;
    static void Reflect(engine::FieldList<KeyframeParticleSystems>& f);

    engine::Ref<engine::Animation> targetAnimation;
    std::vector<engine::Ref<engine::ParticleSystem>> targetParticleSystems;
    // The same record base the keyframe sounds use, with clip, KeyFrame and state as its reflected
    // fields. Changing it affects both.
    std::vector<KeyFrameBase> keyframes;
};

class AnimationEventDriver : public engine::Component, public engine::AnimationEventReceiver {
public:
    void PlayParticleSystem();
    bool OnAnimationEvent(const engine::AnimationEvent& e) override;
    static void Reflect(engine::FieldList<AnimationEventDriver>& f);
    engine::Ref<engine::ParticleSystem> ps;
};

class Glow : public engine::Component {
public:
    void Awake() override;
    void SetVisible(bool visible);
    static void Reflect(engine::FieldList<Glow>& f);

    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::Animation> anim;
};

class DragRotate : public engine::Component {
public:
// Macros ignore class scope, so this list needs a name other than AUTO_ROTATE_AXIS even though the
// entries match. The two Axis enums stay distinct types and do not convert into each other.
#define DRAG_ROTATE_AXIS(M) M(X, 0) M(Y, 1) M(Z, 2)
    ENGINE_NESTED_ENUM(Axis, DRAG_ROTATE_AXIS)
    void Start() override;
    void FixedUpdate() override;

    // The three drag handlers are plain methods, not overrides, so they run only when something is
    // connected to them or calls them.
    void DragBegin(engine::PointerEventData& data);
    void Drag(engine::PointerEventData& data);
    void DragEnd(engine::PointerEventData& data);
    void setDragRegionState(bool state);
    float AngularSpeed() const;
    // Takes radians per second, while AutoRotate::angularSpeed is in degrees. A turn of 100
    // degrees per second is about 1.745 here; passing 100 would ask for about 5730 degrees per
    // second.
    void SetAngularSpeed(float radiansPerSecond);
    void RotateToEulerAngle(float angle);
    static void Reflect(engine::FieldList<DragRotate>& f);

    Axis axis = Axis::Y;
    engine::Ref<engine::EventTrigger> androidDragRegion;
    engine::Ref<engine::EventTrigger> iPadDragRegion;
    float minAngularSpeed = 10;
    float dragSensitivity = 0.3f;
    bool manualRot = false;
    engine::Rigidbody* rigid = nullptr;
    float lastDragTime = 0;
    CircleQueue<float> lastAngularSpeeds{5};

private:
    engine::Vector3 AxisVector() const;
};

class AnimationCtrl : public engine::Component {
public:
#define ANIMATION_CTRL_STATE(X) X(none, 0) X(enter, 1) X(idle, 2) X(selected, 3) X(quit, 4)
    ENGINE_NESTED_ENUM(AniState, ANIMATION_CTRL_STATE)
    void Start() override;
    void PlayEnterAni();
    void PlayIdleAni();
    void PlaySelectAni();
    void PlayQuitAni();
    void SetState(AniState newstate);
    bool IsInAnimation() const {
        return isInAnimation;
    }
    static void Reflect(engine::FieldList<AnimationCtrl>& f);

    engine::Animation* _animation = nullptr;
    AniState state = AniState::none;
    // Declared with idle first, whereas AniState puts enter (1) before idle (2), so names and
    // states cannot be paired by position.
    std::string idleName, enterName, selectName, quitName;
    bool isInAnimation = false;
    // Read it with find: operator[] on a state that has no clip would insert an empty name for it.
    std::map<AniState, std::string> state2clip;

private:
    bool CanChange() const;
    engine::Routine Lock(float seconds);
};

class iPhoneXShowObj : public engine::Component {
public:
    // The state is refreshed on each enable and there is no per-frame check, so an object that
    // stays enabled keeps its old state until UpdateState is called.
    void OnEnable() override { UpdateState(); }
    void UpdateState();
    static void Reflect(engine::FieldList<iPhoneXShowObj>& f);
    bool iPhoneXShow = false;
};

class VisibleObject : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    static void Reflect(engine::FieldList<VisibleObject>&) {}
    engine::Event<bool> OnVisibleChange;  // isVisible

private:
    engine::Ref<engine::Renderer> watched_;
    // Value-initialised, so the tokens hold a defined value even before Awake has run.
    engine::Event<>::Token visibleToken_{}, invisibleToken_{};
};

class RenderQueueModifier : public engine::Component {
public:
#define RENDER_QUEUE_TYPE(X) X(FRONT, 0) X(BACK, 1)
    ENGINE_NESTED_ENUM(RenderType, RENDER_QUEUE_TYPE)
    void Start() override;
    static void Reflect(engine::FieldList<RenderQueueModifier>& f);

    int _lastQueue = 0;
    std::vector<engine::Renderer*> _renderers;
    engine::Ref<engine::Transform> m_target;
    RenderType m_type = RenderType::FRONT;
};

// Carries a number and has no lifecycle method, so it changes nothing by itself; whoever reads
// speed has to apply it.
class AnimationClipSpeed : public engine::Component {
public:
    static void Reflect(engine::FieldList<AnimationClipSpeed>& f);
    float speed = 1;
};

// Has neither state nor behaviour: its presence on an object is all it tells.
class FlagXObject : public engine::Component {
public:
    static void Reflect(engine::FieldList<FlagXObject>&) {}
};

class FlagObject : public engine::Component {
public:
    // The marker switches itself off, so look for its presence and not for enabled(), which is
    // false after Awake unless something turns it on again.
    void Awake() override { SetEnabled(false); }
    static void Reflect(engine::FieldList<FlagObject>&) {}
};

// ---- editor-made data records ----

class ICondition {
public:
    // Virtual so that deleting through an ICondition pointer also runs the derived destructor,
    // which for AllKeepsakeCollected frees the city string.
    virtual ~ICondition() = default;
    virtual bool IfMeet() const = 0;
};

class AllKeepsakeCollected : public ICondition {
public:
    bool IfMeet() const override { return false; }
    std::string city;
};

struct Keepsake {
    std::string sakeName, iconName, city, tip;
    // Shared, so copies of a Keepsake point at one condition object and do not clone it.
    std::shared_ptr<ICondition> condition;
    // A keepsake without a condition counts as not met; the && stops before the null pointer is
    // used.
    bool IfMeet() const { return condition && condition->IfMeet(); }
};

struct ClipData {
    float startValue = 0;
    std::string path;          // transform path
    std::string propertyName;  // animated property
    static void Reflect(engine::FieldList<ClipData>& f);
};

struct AnimationClipData {
    std::vector<ClipData> datas;
    static void Reflect(engine::FieldList<AnimationClipData>& f);
};

struct AnimationPair {
    std::string characterAnimationClip;
    std::string helmetAnimationClip;
    static void Reflect(engine::FieldList<AnimationPair>& f);
};

namespace core {
void RegisterSceneBehaviours();
}
