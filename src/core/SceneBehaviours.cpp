/*
 * Runs the small behaviours placed on scene objects: turning, pinning and copying transforms,
 * steering particles, showing glows, spinning by drag and switching clips. They work largely on
 * their own: Awake or Start looks up the components needed, and the per-frame methods or animation
 * events then act on them. The run and device state comes in through the SceneBehaviourHooks
 * functions. The Reflect methods list the fields by name, and RegisterSceneBehaviours enters the
 * component types in the registry.
 */
#include "core/SceneBehaviours.h"

#include <cmath>
#include <string_view>

#include "core/DeviceInfo.h"
#include "core/GlobalInit.h"
#include "core/Globals.h"
#include "core/SmoothDamp.h"
#include "core/myTween.h"
#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/World.h"

using engine::Quaternion;
using engine::Vector3;

// Calling an empty std::function throws, so the users below test a hook before they call it. An
// unset hook reads as no run and no such device.
std::function<bool()> SceneBehaviourHooks::hasRunController;
std::function<float()> SceneBehaviourHooks::runSpeed;
std::function<bool()> SceneBehaviourHooks::isIPhoneXDevice;

namespace {
Vector3 AxisOf(int axis) {
    // 0 is x, 1 is y, and any other value gives z.
    return axis == 0 ? Vector3::Right() : axis == 1 ? Vector3::Up() : Vector3::Forward();
}
// The rotation a fraction k of the way from a to b (the shorter way round).
Quaternion Blend(Quaternion a, Quaternion b, float k) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation. When the dot product is negative, b is
    // mixed in with its sign turned; otherwise the blend would go the long way round.
    float s = dot < 0 ? -1.0f : 1.0f;
    Quaternion q{a.x + (s * b.x - a.x) * k, a.y + (s * b.y - a.y) * k, a.z + (s * b.z - a.z) * k,
                 a.w + (s * b.w - a.w) * k};
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A straight mix of two unit quaternions is shorter than 1 between the ends, so it is scaled
    // back to unit length. If it has no length at all, the target is returned.
    return n > 0 ? Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : b;
}
}  // namespace

// ---- AutoRotate ----

void AutoRotate::Awake() {
    trans = &transform();
}

void AutoRotate::Update() {
    if (trans == nullptr) return;
    // The unscaled delta keeps the object turning while the game's time scale is 0.
    float step = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    // About the object's own axis: the turn is applied on the local side of its rotation.
    Quaternion turn = Quaternion::AngleAxis(step * angularSpeed, AxisOf(static_cast<int>(axis)));
    trans->SetLocalRotation(trans->localRotation() * turn);
}

// Only the settings are listed; trans is run-time state that Awake fills.
void AutoRotate::Reflect(engine::FieldList<AutoRotate>& f) {
    f("axis", &AutoRotate::axis)("angularSpeed", &AutoRotate::angularSpeed)(
        "ignoreTimeScale", &AutoRotate::ignoreTimeScale);
}

// ---- pinned rotations, copies ----

void FixedAxisY::Start() {
    // The whole world rotation is remembered here, not just the part about y, and Update writes it
    // back so that a turning parent does not carry the object along.
    origiinRotate = transform().rotation();
}
void FixedAxisY::Update() {
    transform().SetRotation(origiinRotate);
}
void FixedWorldPosAngleZero::Update() {
    transform().SetRotation(Quaternion::Identity());
}

// Done in LateUpdate, after the Update calls, so that the source's movement of this frame is
// copied. The values are local: the two objects match in the world only if their parents do.
void CopyTransform::LateUpdate() {
    if (!transformToCopy) return;
    transform().SetLocalPosition(transformToCopy->localPosition());
    transform().SetLocalRotation(transformToCopy->localRotation());
}

void CopyTransform::Reflect(engine::FieldList<CopyTransform>& f) {
    f("transformToCopy", &CopyTransform::transformToCopy);
}

void SyncPositionHelper::Start() {
    // After a failed Start the two transform references stay empty, and LateUpdate tests them as
    // well, which also covers an object destroyed later.
    if (!fromObject || !toObject) {
        GlobalInit::LogError("SyncPositionHelper: Both from and to must be set. Disabling self");
        SetEnabled(false);
        return;
    }
    fromTransform = engine::Ref<engine::Transform>(&fromObject->transform());
    toTransform = engine::Ref<engine::Transform>(&toObject->transform());
}

void SyncPositionHelper::LateUpdate() {
    if (!fromTransform || !toTransform) return;
    Vector3 to = toTransform->position();
    // Only x follows the source; y and z keep the target's own values.
    toTransform->SetPosition({fromTransform->position().x, to.y, to.z});
}

void SyncPositionHelper::Reflect(engine::FieldList<SyncPositionHelper>& f) {
    f("fromObject", &SyncPositionHelper::fromObject)("toObject", &SyncPositionHelper::toObject);
}

// x is eased towards the target, while y and z jump to it with their offsets added. The x of the
// offset plays no part.
void ParticleFollow::LateUpdate() {
    if (!Target) return;
    Vector3 own = transform().position();
    Vector3 target = Target->position();
    float x = SmoothDampStep(own.x, target.x, tweenVelocity, TweenTime, engine::Time::deltaTime());
    // A result that is not finite would stay in the position and the velocity for good, so the
    // object holds its x for this frame and the easing starts again from rest.
    if (!std::isfinite(x)) {
        tweenVelocity = 0;
        x = own.x;
    }
    transform().SetPosition({x, target.y + offset.y, target.z + offset.z});
}

void ParticleFollow::Reflect(engine::FieldList<ParticleFollow>& f) {
    f("Target", &ParticleFollow::Target)("TweenTime", &ParticleFollow::TweenTime)(
        "offset", &ParticleFollow::offset);
}

// ---- particles ----

void SetParticleZVelo::Awake() {
    _particleSystem = GetComponent<engine::ParticleSystem>();
    _game = SceneBehaviourHooks::hasRunController && SceneBehaviourHooks::hasRunController();
}

void SetParticleZVelo::Update() {
    // Stands before the early returns, so the rotation is reset even when there is no particle
    // system or no run.
    transform().SetRotation(Quaternion::Identity());
    if (_particleSystem == nullptr || !SceneBehaviourHooks::runSpeed) return;
    // _game latches: once a run controller has been seen, the hook is not asked again and the
    // start speed follows the run speed every frame.
    if (!_game &&
        !(SceneBehaviourHooks::hasRunController && SceneBehaviourHooks::hasRunController()))
        return;
    _game = true;
    _particleSystem->startSpeed = _speedMultiplier * SceneBehaviourHooks::runSpeed();
}

void SetParticleZVelo::Reflect(engine::FieldList<SetParticleZVelo>& f) {
    f("_speedMultiplier", &SetParticleZVelo::_speedMultiplier);
}

// The three lists are filled together and share one index, so they must keep the same length and
// order. They hold the rates as they were before any SetEmission call.
void PaticlesHelper::Awake() {
    std::vector<engine::ParticleSystem*> found;
    gameObject().GetComponentsInChildren(found);
    for (engine::ParticleSystem* ps : found) {
        particles.emplace_back(ps);
        rates.push_back(ps->emission.rateOverTime);
        constants.push_back(ps->emission.rateOverTime.constant);
    }
}

void PaticlesHelper::Play() {
    for (auto& p : particles)
        if (p) p->Play();
}

void PaticlesHelper::Stop() {
    for (auto& p : particles)
        if (p) p->Stop();
}

// The multiplier comes from the copy taken in Awake, not from the live system, so repeated calls
// do not build on each other.
void PaticlesHelper::SetEmission(const engine::AnimationCurve& curve) {
    for (size_t i = 0; i < particles.size(); ++i) {
        rates[i].mode = engine::ParticleSystemCurveMode::Curve;
        if (particles[i])
            particles[i]->emission.rateOverTime =
                engine::MinMaxCurve(rates[i].curveMultiplier, curve);
    }
}

// Undoes the curve version by putting back the constant rate recorded in Awake.
void PaticlesHelper::SetEmission() {
    for (size_t i = 0; i < particles.size(); ++i) {
        rates[i].mode = engine::ParticleSystemCurveMode::Constant;
        if (particles[i]) particles[i]->emission.rateOverTime = engine::MinMaxCurve(constants[i]);
    }
}

void KeyframeParticleSystems::Start() {
    if (!targetAnimation) return;
    for (size_t i = 0; i < keyframes.size(); ++i) {
        const KeyFrameBase& k = keyframes[i];
        const engine::AnimationClip* clip = targetAnimation->GetClip(k.clip);
        if (clip == nullptr) continue;  // a keyframe of a clip the animation lacks gets no event
        float frames = clip->length() * clip->frameRate();
        engine::AnimationEvent e;
        e.messageOptions = engine::SendMessageOptions::RequireReceiver;
        // The keyframe's share of the clip's frames: a 2 second clip at 30 frames a second has 60,
        // so keyframe 15 gives 0.25. A clip without frames gives 0 instead of a division by zero.
        e.time = frames > 0 ? static_cast<float>(k.KeyFrame) / frames : 0;
        // The event carries the index, not the state, so the order of keyframes must not change
        // after Start. The function name has to equal the one OnAnimationEvent compares with.
        e.intParameter = static_cast<int>(i);
        e.functionName = "DoKeyframeAnimation";
        Globals::TryAddAnimationEvent(targetAnimation.Get(), k.clip, e);
    }
}

void KeyframeParticleSystems::DoKeyframeAnimation(int index) {
    // The index comes back through an animation event, so it is checked against the list before
    // use.
    if (index < 0 || static_cast<size_t>(index) >= keyframes.size()) {
        GlobalInit::LogError("KeyframeParticleSystems: no keyframe " + std::to_string(index));
        return;
    }
    bool on = keyframes[static_cast<size_t>(index)].state;
    for (auto& p : targetParticleSystems)
        if (p) p->emission.enabled = on;
}

bool KeyframeParticleSystems::OnAnimationEvent(const engine::AnimationEvent& e) {
    // Any other event is reported as not handled.
    if (e.functionName != "DoKeyframeAnimation") return false;
    DoKeyframeAnimation(e.intParameter);
    return true;
}

void KeyframeParticleSystems::Reflect(engine::FieldList<KeyframeParticleSystems>& f) {
    f("targetAnimation", &KeyframeParticleSystems::targetAnimation)(
        "targetParticleSystems", &KeyframeParticleSystems::targetParticleSystems)(
        "keyframes", &KeyframeParticleSystems::keyframes);
}

void AnimationEventDriver::PlayParticleSystem() {
    if (ps) ps->Play();
}

bool AnimationEventDriver::OnAnimationEvent(const engine::AnimationEvent& e) {
    if (e.functionName != "PlayParticleSystem") return false;
    PlayParticleSystem();
    return true;
}

void AnimationEventDriver::Reflect(engine::FieldList<AnimationEventDriver>& f) {
    f("ps", &AnimationEventDriver::ps);
}

// ---- Glow ----

void Glow::Awake() {
    engine::Transform* p = transform().parent();
    engine::Transform* g = p != nullptr ? p->parent() : nullptr;
    // The search is case-sensitive and matches any name containing the word; the caller tries the
    // parent and the grandparent.
    auto underCoin = [](engine::Transform* t) {
        return t != nullptr && t->gameObject().name().find("coin") != std::string_view::npos;
    };
    bool low = DeviceInfo::Instance().performanceLevel == DeviceInfo::PerformanceLevel::Low;
    if (low && (underCoin(p) || underCoin(g))) {
        // A weak device keeps no glow on coins: the children go, and the renderer with them.
        std::vector<engine::Transform*> kids = transform().children();
        // The renderer is looked up before the children are destroyed, since it may sit on one of
        // them.
        engine::MeshRenderer* mr = meshRenderer ? meshRenderer.Get() : nullptr;
        if (mr == nullptr) mr = GetComponentInChildren<engine::MeshRenderer>(true);
        for (engine::Transform* c : kids)
            engine::Destroy(&c->gameObject());
        // A renderer outside the glow's own object and its descendants belongs to something else
        // and is left alone.
        if (mr != nullptr && &mr->gameObject() != &gameObject() &&
            !mr->transform().IsChildOf(&transform()))
            mr = nullptr;
        if (mr != nullptr) {
            mr->SetEnabled(false);
            SetEnabled(false);
            engine::Destroy(mr);
        }
        // With the reference empty, a later SetVisible can no longer enable a renderer or this
        // component; it only plays or stops the animation, if one remains.
        meshRenderer = {};
        // Only an animation on the glow's own object is still usable.
        engine::Animation* a = GetComponent<engine::Animation>();
        anim = a != nullptr ? engine::Ref<engine::Animation>(a) : engine::Ref<engine::Animation>();
        return;
    }
    // A renderer already set is kept. The animation below works the other way: one found on the
    // object or its children replaces the one set, which stays only if none is found.
    if (!meshRenderer) {
        if (auto* mr = GetComponentInChildren<engine::MeshRenderer>(true))
            meshRenderer = engine::Ref<engine::MeshRenderer>(mr);
    }
    if (auto* a = GetComponentInChildren<engine::Animation>(true))
        anim = engine::Ref<engine::Animation>(a);
}

void Glow::SetVisible(bool visible) {
    if (anim) {
        if (visible)
            anim->Play();
        else
            anim->Stop();
    }
    if (meshRenderer) {
        meshRenderer->SetEnabled(visible);
        SetEnabled(visible);
    }
}

void Glow::Reflect(engine::FieldList<Glow>& f) {
    f("meshRenderer", &Glow::meshRenderer)("anim", &Glow::anim);
}

// ---- DragRotate ----

Vector3 DragRotate::AxisVector() const {
    return AxisOf(static_cast<int>(axis));
}

// Gravity is switched off and the centre of mass put at the object's origin, so the body spins
// about its pivot and does not swing or fall. The drag region, if there is one, feeds the three
// drag methods.
void DragRotate::Start() {
    rigid = GetComponent<engine::Rigidbody>();
    if (rigid != nullptr) {
        rigid->useGravity = false;
        rigid->centerOfMass = Vector3::Zero();
    }
    if (androidDragRegion) {
        using T = engine::EventTriggerType;
        androidDragRegion->AddListener(T::BeginDrag, [this](auto& d) { DragBegin(d); });
        androidDragRegion->AddListener(T::Drag, [this](auto& d) { Drag(d); });
        androidDragRegion->AddListener(T::EndDrag, [this](auto& d) { DragEnd(d); });
    }
}

void DragRotate::FixedUpdate() {
    // During a drag or a commanded turn the rotation is set directly, so the minimum spin must not
    // interfere.
    if (manualRot || rigid == nullptr) return;
    Vector3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles({0, e.y, 0});
    float v = Vector3::Dot(rigid->angularVelocity, AxisVector());
    // Keeps the body from coming to rest without changing its direction. With a minimum of 1, a
    // speed of 0.3 becomes 1, -0.3 becomes -1, exactly 0 becomes 1, and 2.5 is left as it is.
    if (v >= 0 && v < minAngularSpeed)
        rigid->angularVelocity = AxisVector() * minAngularSpeed;
    else if (v > -minAngularSpeed && v <= 0)
        rigid->angularVelocity = AxisVector() * -minAngularSpeed;
}

void DragRotate::DragBegin(engine::PointerEventData& data) {
    // A pointer with an id above 0, such as a second finger, ends the drag instead of starting
    // another.
    if (data.pointerId > 0) {
        DragEnd(data);
        return;
    }
    manualRot = true;
    // The old spin is stopped so that physics does not turn the object against the finger.
    if (rigid != nullptr) rigid->angularVelocity = Vector3::Zero();
    lastDragTime = static_cast<float>(engine::Time::time());
}

void DragRotate::Drag(engine::PointerEventData& data) {
    if (data.pointerId > 0) {
        DragEnd(data);
        return;
    }
    float d = 0;
    Vector3 e = transform().localEulerAngles();
    if (axis == Axis::Y) {
        d = data.delta.x * dragSensitivity;
        transform().SetLocalEulerAngles({0, e.y - d, 0});
    } else if (axis == Axis::X) {
        d = data.delta.y * dragSensitivity;
        transform().SetLocalEulerAngles({e.x - d, 0, 0});
    } else {
        return;  // no drag about z
    }
    auto now = static_cast<float>(engine::Time::time());
    float passed = now - lastDragTime;
    // The speed is a division by the time passed, so a step under a millisecond turns the object
    // but gives no sample. The sign is negative because d is subtracted from the angle: 6 degrees
    // in 0.02 seconds is stored as -300.
    if (passed >= 0.001f) {
        lastAngularSpeeds.Push(-d / passed);
        lastDragTime = now;
    }
}

void DragRotate::DragEnd(engine::PointerEventData& /*data*/) {
    manualRot = false;
    float sum = 0;
    int n = 0;
    for (int i = 0; i < lastAngularSpeeds.Count(); ++i) {
        float v = lastAngularSpeeds[i];
        // One value that is not finite would spoil the whole average, so it is passed over and not
        // counted.
        if (!std::isfinite(v)) continue;
        sum += v;
        ++n;
    }
    float average = n > 0 ? sum / static_cast<float>(n) : 0;
    // Converts degrees per second to the radians per second of the rigid body: -300 becomes about
    // -5.24. Without samples the speed is 0, and the next FixedUpdate raises it to the minimum.
    SetAngularSpeed(average * 2 * engine::kPi / 360);
}

void DragRotate::setDragRegionState(bool state) {
    if (androidDragRegion) androidDragRegion->gameObject().SetActive(state);
}

float DragRotate::AngularSpeed() const {
    return rigid != nullptr ? Vector3::Dot(rigid->angularVelocity, AxisVector()) : 0;
}

void DragRotate::SetAngularSpeed(float value) {
    // Cleared before the value is checked, so even a rejected value gives control back to
    // FixedUpdate.
    manualRot = false;
    if (!std::isfinite(value)) return;
    if (rigid != nullptr) rigid->angularVelocity = AxisVector() * value;
}

void DragRotate::RotateToEulerAngle(float angle) {
    // Stays set after the half-second turn, so the object rests at the angle until a drag ends or
    // SetAngularSpeed is called.
    manualRot = true;
    if (rigid != nullptr) rigid->angularVelocity = Vector3::Zero();
    Quaternion from = transform().localRotation();
    Quaternion to = Quaternion::Euler(AxisVector() * angle);
    engine::Transform* t = &transform();
    // The lambda runs after this method has returned, so it holds copies of the two rotations.
    StartRoutine(myTween::To(0.5f, 0, 1,
                             [t, from, to](float k) { t->SetLocalRotation(Blend(from, to, k)); }));
}

void DragRotate::Reflect(engine::FieldList<DragRotate>& f) {
    f("axis", &DragRotate::axis)("androidDragRegion", &DragRotate::androidDragRegion)(
        "iPadDragRegion", &DragRotate::iPadDragRegion)(
        "minAngularSpeed", &DragRotate::minAngularSpeed)("dragSensitivity",
                                                         &DragRotate::dragSensitivity);
}

// ---- AnimationCtrl ----

void AnimationCtrl::Start() {
    // Until Start has run the clip map is empty, and SetState only records the state.
    _animation = GetComponent<engine::Animation>();
    state2clip[AniState::enter] = enterName;
    state2clip[AniState::quit] = quitName;
    state2clip[AniState::selected] = selectName;
    state2clip[AniState::idle] = idleName;
}

// The one gate for changes of state. A request made while it is closed is dropped, not queued.
bool AnimationCtrl::CanChange() const {
    return gameObject().activeInHierarchy() && enabled() && !isInAnimation;
}

engine::Routine AnimationCtrl::Lock(float seconds) {
    isInAnimation = true;
    co_await engine::WaitForSeconds(seconds);
    isInAnimation = false;
}

void AnimationCtrl::SetState(AniState newstate) {
    if (!CanChange()) return;
    // Recorded before the clip is looked up, so state changes even when there is no clip to play
    // for it.
    state = newstate;
    auto it = state2clip.find(newstate);
    if (it == state2clip.end() || it->second.empty() || _animation == nullptr) return;
    const engine::AnimationClip* clip = _animation->GetClip(it->second);
    if (clip == nullptr) return;
    _animation->CrossFade(it->second);
    engine::AnimationState* s = _animation->GetState(it->second);
    // The wrap mode of the animation state decides if there is one; the clip's own setting is only
    // the fallback.
    bool looping = s != nullptr ? s->wrapMode == engine::WrapMode::Loop ||
                                      s->wrapMode == engine::WrapMode::PingPong
                                : clip->isLooping();
    // A clip of 0.8 seconds blocks further changes for 0.8 seconds. A looping clip has no end to
    // wait for, so it takes no lock and can be replaced at any time.
    if (!looping) StartRoutine(Lock(clip->length()));
}

void AnimationCtrl::PlayEnterAni() {
    if (CanChange()) SetState(AniState::enter);
}
void AnimationCtrl::PlayIdleAni() {
    if (CanChange()) SetState(AniState::idle);
}
void AnimationCtrl::PlaySelectAni() {
    if (CanChange()) SetState(AniState::selected);
}
void AnimationCtrl::PlayQuitAni() {
    if (CanChange()) SetState(AniState::quit);
}

void AnimationCtrl::Reflect(engine::FieldList<AnimationCtrl>& f) {
    f("idleName", &AnimationCtrl::idleName)("enterName", &AnimationCtrl::enterName)(
        "selectName", &AnimationCtrl::selectName)("quitName", &AnimationCtrl::quitName);
}

// ---- device objects, visibility, markers ----

void iPhoneXShowObj::UpdateState() {
    // The object is active when device and flag agree. With the hook unset, objects whose flag is
    // false are shown.
    bool isX = SceneBehaviourHooks::isIPhoneXDevice && SceneBehaviourHooks::isIPhoneXDevice();
    gameObject().SetActive(isX == iPhoneXShow);
}

void iPhoneXShowObj::Reflect(engine::FieldList<iPhoneXShowObj>& f) {
    f("iPhoneXShow", &iPhoneXShowObj::iPhoneXShow);
}

void VisibleObject::Awake() {
    auto* r = GetComponent<engine::Renderer>();
    if (r == nullptr) return;
    watched_ = engine::Ref<engine::Renderer>(r);
    // The tokens are kept because OnDestroy needs them to take these callbacks off again; they
    // capture this and must not be called once the component is gone.
    visibleToken_ = r->onBecameVisible.Add([this] {
        if (OnVisibleChange.Count() > 0) OnVisibleChange.Invoke(true);
    });
    invisibleToken_ = r->onBecameInvisible.Add([this] {
        if (OnVisibleChange.Count() > 0) OnVisibleChange.Invoke(false);
    });
}

void VisibleObject::OnDestroy() {
    // The reference is empty if there was no renderer to watch or it has been destroyed, and then
    // there is nothing to remove.
    if (!watched_) return;
    watched_->onBecameVisible.Remove(visibleToken_);
    watched_->onBecameInvisible.Remove(invisibleToken_);
}

void RenderQueueModifier::Start() {
    // Cleared first so that the list holds only what this search finds.
    _renderers.clear();
    gameObject().GetComponentsInChildren(_renderers);
}

void RenderQueueModifier::Reflect(engine::FieldList<RenderQueueModifier>& f) {
    f("m_target", &RenderQueueModifier::m_target)("m_type", &RenderQueueModifier::m_type);
}

void AnimationClipSpeed::Reflect(engine::FieldList<AnimationClipSpeed>& f) {
    f("speed", &AnimationClipSpeed::speed);
}

void ClipData::Reflect(engine::FieldList<ClipData>& f) {
    f("startValue", &ClipData::startValue)("path", &ClipData::path)("propertyName",
                                                                    &ClipData::propertyName);
}

void AnimationClipData::Reflect(engine::FieldList<AnimationClipData>& f) {
    f("datas", &AnimationClipData::datas);
}

void AnimationPair::Reflect(engine::FieldList<AnimationPair>& f) {
    f("characterAnimationClip", &AnimationPair::characterAnimationClip)(
        "helmetAnimationClip", &AnimationPair::helmetAnimationClip);
}

namespace core {
// The name is passed separately from the type, so renaming a class does not by itself change the
// name it is registered under.
void RegisterSceneBehaviours() {
    using R = engine::ComponentRegistry;
    R::Register<AutoRotate>("AutoRotate");
    R::Register<FixedAxisY>("FixedAxisY");
    R::Register<FixedWorldPosAngleZero>("FixedWorldPosAngleZero");
    R::Register<CopyTransform>("CopyTransform");
    R::Register<SyncPositionHelper>("SyncPositionHelper");
    R::Register<ParticleFollow>("ParticleFollow");
    R::Register<SetParticleZVelo>("SetParticleZVelo");
    R::Register<PaticlesHelper>("PaticlesHelper");
    R::Register<KeyframeParticleSystems>("KeyframeParticleSystems");
    R::Register<AnimationEventDriver>("AnimationEventDriver");
    R::Register<Glow>("Glow");
    R::Register<DragRotate>("DragRotate");
    R::Register<AnimationCtrl>("AnimationCtrl");
    R::Register<iPhoneXShowObj>("iPhoneXShowObj");
    R::Register<VisibleObject>("VisibleObject");
    R::Register<RenderQueueModifier>("RenderQueueModifier");
    R::Register<AnimationClipSpeed>("AnimationClipSpeed");
    R::Register<FlagXObject>("FlagXObject");
    R::Register<FlagObject>("FlagObject");
}
}  // namespace core
