/*
 * Computes the run camera's shake and wobble offsets, runs the colour flash and keeps followers in
 * step with their targets. The shake and wobble methods hand back an offset and move their own
 * clock, so each should be called once per frame. A flash starts in SetToAndThenBack, which
 * enables CameraCulling; Update then walks the phases and disables the component again. Enabling
 * and disabling also attach and detach the material on the camera, so the enabled state and the
 * flash belong together.
 */
#include "run/CameraEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/CurveField.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

using engine::Vector3;

engine::Ref<CameraCulling> CameraCulling::instance_;

namespace {

constexpr float kShortestPhase = 0.02f;  // seconds; a flash phase never lasts less

}  // namespace

float AdvanceEffectTime(float t, float frameTime, float length) {
    // Written as a negated comparison so that NaN is caught too; an infinite length also ends the
    // effect. Otherwise a 0.05 s frame over a length of 0.5 s adds 0.1.
    if (!(length > 0) || !std::isfinite(length)) return 1;
    if (std::isnan(frameTime)) return t;
    return std::min(t + frameTime / length, 1.0f);
}

// ---------------------------------------------------------------- shake

Vector3 CameraShakeController::UpdateShakeController() {
    // At rest the curve is still evaluated, at time 1, so it must end at 0 for the offset to
    // vanish.
    const Vector3 offset = Vector3{ShakeX_AC.Evaluate(AnimationTime), 0, 0} * ShakeIntensity;
    AnimationTime = AdvanceEffectTime(AnimationTime, engine::Time::deltaTime(), ShakeLength);
    return offset;
}

// The falling shake has its own clock and can overlap the crash shake. All three axes read the
// same t, taken before the advance.
Vector3 CameraShakeController::UpdateFallingShakeController() {
    const float t = FallingAnimationTime;
    const Vector3 offset = Vector3{FallingShakeX_AC.Evaluate(t), FallingShakeY_AC.Evaluate(t),
                                   FallingShakeZ_AC.Evaluate(t)} *
                           FallingShakeIntensity;
    FallingAnimationTime = AdvanceEffectTime(t, engine::Time::deltaTime(), FallingShakeLength);
    return offset;
}

void CameraShakeController::Reflect(engine::FieldList<CameraShakeController>& f) {
    using C = CameraShakeController;
    f("AnimationTime", &C::AnimationTime)("ShakeIntensity", &C::ShakeIntensity)(
        "ShakeLength", &C::ShakeLength)("ShakeX_AC", &C::ShakeX_AC)(
        "FallingAnimationTime", &C::FallingAnimationTime)("FallingShakeIntensity",
                                                          &C::FallingShakeIntensity)(
        "FallingShakeLength", &C::FallingShakeLength)("FallingShakeX_AC", &C::FallingShakeX_AC)(
        "FallingShakeY_AC", &C::FallingShakeY_AC)("FallingShakeZ_AC", &C::FallingShakeZ_AC);
}

// ---------------------------------------------------------------- wobble

Vector3 CameraWobbleController::UpdateWobbleController() {
    // Both axes share one clock, and as with the shakes the curves' values at 1 remain as the
    // resting offset.
    const Vector3 wobble =
        Vector3{-WobbleX_AC.Evaluate(AnimationTime), WobbleY_AC.Evaluate(AnimationTime), 0} *
        WobbleIntensity;
    AnimationTime = AdvanceEffectTime(AnimationTime, engine::Time::deltaTime(), WobbleLength);
    return wobble;
}

void CameraWobbleController::Reflect(engine::FieldList<CameraWobbleController>& f) {
    using C = CameraWobbleController;
    f("AnimationTime", &C::AnimationTime)("WobbleIntensity", &C::WobbleIntensity)(
        "WobbleLength", &C::WobbleLength)("WobbleX_AC", &C::WobbleX_AC)("WobbleY_AC",
                                                                        &C::WobbleY_AC);
}

// ---------------------------------------------------------------- flash and culling

void CameraCulling::Awake() {
    // If several exist, the one that woke last is registered.
    instance_ = engine::Ref<CameraCulling>(this);
}

void CameraCulling::Start() {
    started_ = true;
    // A name already set on the material wins over fadeShader.
    if (mat.name.empty()) mat.name = fadeShader.empty() ? "ScreenTint" : fadeShader;
    // Off between flashes; a flash asked for before the first frame goes on.
    if (!Flashing()) SetEnabled(false);
}

void CameraCulling::OnEnable() {
    // The camera is given the address of a member, so it must be cleared before this component is
    // gone.
    if (engine::Camera* cam = GetComponent<engine::Camera>()) cam->imagePass = &mat;
}

void CameraCulling::OnDisable() {
    // A pass that something else has put on the camera since is left in place.
    if (engine::Camera* cam = GetComponent<engine::Camera>(); cam && cam->imagePass == &mat)
        cam->imagePass = nullptr;
}

void CameraCulling::OnDestroy() {
    // Detaches the material before it is destroyed with the component; a repeated call finds
    // nothing of its own to clear.
    OnDisable();
    if (instance_.Get() == this) instance_.Reset();
}

CameraCulling* CameraCulling::Instance() {
    if (CameraCulling* c = instance_.Get()) return c;
    if (engine::World::CurrentOrNull() == nullptr) return nullptr;
    CameraCulling* found = engine::FindObjectOfType<CameraCulling>(true);
    // A found component is cached, but a failed search is not, so the next call searches again.
    if (found != nullptr) instance_ = engine::Ref<CameraCulling>(found);
    return found;
}

void CameraCulling::TransparentFXCullingDistance(float value) {
    if (distances.size() != kLayers) {
        engine::Debug::LogWarning(
            "CameraCulling: " + std::to_string(distances.size()) +
            " cull distances instead of 32; the missing layers use the far plane");
        // Pads a short table with 0 and cuts a longer one, so that index 1 exists below.
        distances.resize(kLayers, 0.0f);
    }
    distances[1] = std::isfinite(value) ? value : 0.0f;
    HandDistancesToCamera();
}

// Called only from TransparentFXCullingDistance, so a change to distances takes effect at that
// method's next call.
void CameraCulling::HandDistancesToCamera() {
    engine::Camera* cam = GetComponent<engine::Camera>();
    if (cam == nullptr) return;
    for (size_t i = 0; i < cam->layerCullDistances.size(); ++i)
        cam->layerCullDistances[i] = i < distances.size() ? distances[i] : 0.0f;
}

void CameraCulling::SetToAndThenBack(engine::Color color, float fadeUpTime, float holdTime,
                                     float fadeDownTime) {
    SetEnabled(true);
    fadeup = fadeUpTime;
    // fadeup is stored unclamped because Update divides by it only in this phase, where it exceeds
    // 0.02.
    SetWhiteIn = fadeUpTime > kShortestPhase;  // not a number: no fade up
    // NaN needs its own test, since std::max(NaN, x) returns NaN. The lower bound also keeps
    // Update from dividing by zero.
    ing = std::isnan(holdTime) ? kShortestPhase : std::max(holdTime, kShortestPhase);
    // Exactly one of the two opening phases is on.
    SetWhite = !SetWhiteIn;
    fadedown = std::isnan(fadeDownTime) ? kShortestPhase : std::max(fadeDownTime, kShortestPhase);
    SetWhiteOut = false;
    mat.SetColor("_Color", color);
    factor = 0;
}

// One phase runs per frame, and factor counts 0 to 1 in the fade up, 0 to 1 again in the hold,
// then 1 to 0 in the fade down. Each change of phase takes a frame of its own: a fade up of 0.25 s
// at 0.125 s per frame gives 0.5, then 1, and the third frame switches to the hold.
void CameraCulling::Update() {
    const float dt = engine::Time::deltaTime();
    if (SetWhiteIn) {
        if (factor < 1) {
            factor += dt / fadeup;
            mat.SetFloat("_TintValue", factor);
        } else {
            mat.SetFloat("_TintValue", factor);
            factor = 0;
            SetWhiteIn = false;
            SetWhite = true;
        }
    } else if (SetWhite) {
        if (factor < 1) {
            factor += dt / ing;
        } else {
            // The fade down counts from here, so it must start at exactly 1.
            factor = 1;
            SetWhite = false;
            SetWhiteOut = true;
        }
    } else if (SetWhiteOut) {
        if (factor > 0) {
            factor -= dt / fadedown;
            mat.SetFloat("_TintValue", factor);
        } else {
            factor = 0;
            // The last step can carry factor below 0, so an exact 0 is written before the
            // component is disabled.
            mat.SetFloat("_TintValue", 0);
            SetWhiteOut = false;
            SetEnabled(false);
        }
    }
}

void CameraCulling::Reflect(engine::FieldList<CameraCulling>& f) {
    using C = CameraCulling;
    // The phase flags and factor are not listed, so a flash under way is not exposed here.
    f("distances", &C::distances)("mat", &C::mat)("fadeShader", &C::fadeShader)(
        "fadeup", &C::fadeup)("ing", &C::ing)("fadedown", &C::fadedown);
}

// ---------------------------------------------------------------- followers

void FollowCameraField::Update() {
    // Despite the names, the source camera is the one written; if either is missing, nothing
    // changes.
    engine::Camera* source = sourceCam.Get();
    const engine::Camera* target = targetCam.Get();
    if (source != nullptr && target != nullptr) source->fieldOfView = target->fieldOfView;
}

void FollowCameraField::Reflect(engine::FieldList<FollowCameraField>& f) {
    f("sourceCam", &FollowCameraField::sourceCam)("targetCam", &FollowCameraField::targetCam);
}

void FollowZ::Awake() {
    mTrans = engine::Ref<engine::Transform>(&transform());
    if (transform().childCount() > 0)
        child = engine::Ref<engine::Transform>(transform().children().front());
    transform().SetRotation(engine::Quaternion::Identity());
    // Position and flag must be set before the disabling below, because OnDisable moves the object
    // to initPos.
    initPos = transform().position();
    awake_ = true;
    SetEnabled(false);
}

void FollowZ::OnDisable() {
    // Before Awake initPos holds no recorded position, so the object is left where it is.
    if (awake_) transform().SetPosition(initPos);
}

void FollowZ::LateUpdate() {
    const engine::Transform* t = target.Get();
    if (t == nullptr) return;
    const Vector3 own = transform().position();
    const float z = t->position().z;
    // The target is compared with the object's own z, which already includes the offset. With
    // zOffset 5 and both at 0 the object jumps to 5, stays there while the target is below 5, and
    // moves to 10 when it reaches 5.
    if (z >= own.z) transform().SetPosition(Vector3{own.x, own.y, z + zOffset});
}

void FollowZ::Reflect(engine::FieldList<FollowZ>& f) {
    f("target", &FollowZ::target)("zOffset", &FollowZ::zOffset)("translationTime",
                                                                &FollowZ::translationTime);
}
