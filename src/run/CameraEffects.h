// The run camera's effects: what changes the view without moving the follow target.
//
// - CameraShakeController: the crash shake (lateral) and the falling shake (three axes), each a
//   curve played once over its length; the follow camera adds both offsets every frame.
// - CameraWobbleController: a look-direction wobble (pitch and yaw, degrees) the follow camera
//   turns its look point by.
// - CameraCulling: on the run camera, a full-screen colour flash (fade up, hold, fade down) and
//   the per-layer cull distances handed to the camera.
// - FollowCameraField: copies one camera's field of view to another.
// - FollowZ: drags its object forward along z behind a target, never backwards.
//
// The curves run on a time of 0..1 (1 = at rest); each call evaluates the curve first and then
// advances by frame time / length. A length of 0, a negative one or one that is not a number
// ends the curve at once instead of dividing by zero.
#pragma once

#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/Renderer.h"

// The curve time after one frame: t + frameTime / length, at most 1; 1 at once for a length
// that is not positive (or not a number). A frame time that is not a number leaves t alone.
float AdvanceEffectTime(float t, float frameTime, float length);

class CameraShakeController : public engine::Component {
public:
    // Starts a crash shake (a shake under way starts over); StopShake puts it at rest.
    void Shake() { AnimationTime = 0; }
    void StopShake() { AnimationTime = 1; }
    void FallingShake() { FallingAnimationTime = 0; }
    void StopFallingShake() { FallingAnimationTime = 1; }
    bool Shaking() const { return AnimationTime < 1; }

    // This frame's crash-shake offset, (ShakeX_AC(t), 0, 0) × intensity; then advances t by the
    // engine's frame time.
    engine::Vector3 UpdateShakeController();
    // This frame's falling-shake offset per axis × intensity; then advances.
    engine::Vector3 UpdateFallingShakeController();

    static void Reflect(engine::FieldList<CameraShakeController>& f);

    float AnimationTime = 1;
    float ShakeIntensity = 1;
    float ShakeLength = 0.5f;  // seconds
    engine::AnimationCurve ShakeX_AC;
    float FallingAnimationTime = 1;
    float FallingShakeIntensity = 1;
    float FallingShakeLength = 0.5f;  // seconds
    engine::AnimationCurve FallingShakeX_AC, FallingShakeY_AC, FallingShakeZ_AC;
};

class CameraWobbleController : public engine::Component {
public:
    void Wobble() { AnimationTime = 0; }
    // This frame's wobble, (−WobbleX_AC(t), WobbleY_AC(t), 0) × intensity in Euler degrees;
    // then advances.
    engine::Vector3 UpdateWobbleController();

    static void Reflect(engine::FieldList<CameraWobbleController>& f);

    float AnimationTime = 1;
    float WobbleIntensity = 1;
    float WobbleLength = 0.5f;  // seconds
    engine::AnimationCurve WobbleX_AC, WobbleY_AC;
};

// The flash and the layer cull distances of the camera on its object. Between flashes the
// component is disabled, so its pass costs nothing; while enabled the camera's image goes
// through `mat` (tinted towards "_Color" by "_TintValue").
class CameraCulling : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // The registered one; when none, the first one in the loaded scenes.
    static CameraCulling* Instance();

    // The cull distance of layer 1 (the transparent effects); the whole table goes to the camera.
    void TransparentFXCullingDistance(float value);
    // Starts a flash (a flash under way starts over with the new times). A fade up of 0.02 s or
    // less is skipped; hold and fade down last at least 0.02 s.
    void SetToAndThenBack(engine::Color color, float fadeUpTime, float holdTime,
                          float fadeDownTime);
    bool Flashing() const { return SetWhiteIn || SetWhite || SetWhiteOut; }
    float TintValue() const { return mat.GetFloat("_TintValue", 0); }

    static void Reflect(engine::FieldList<CameraCulling>& f);

    static constexpr int kLayers = 32;
    std::vector<float> distances = std::vector<float>(kLayers, 0.0f);  // 0: the far plane
    engine::Material mat;
    std::string fadeShader;  // the pass's shader; names the material made at start
    bool SetWhite = false, SetWhiteIn = false, SetWhiteOut = false;
    float fadeup = 0.3f, ing = 0.3f, fadedown = 0.3f;  // seconds
    float factor = 0;

private:
    void HandDistancesToCamera();
    bool started_ = false;
    static engine::Ref<CameraCulling> instance_;
};

class FollowCameraField : public engine::Component {
public:
    void Update() override;
    static void Reflect(engine::FieldList<FollowCameraField>& f);

    engine::Ref<engine::Camera> sourceCam, targetCam;  // source takes the target's view angle
};

// Created disabled; the run controller enables it for a run and disables it on the menu, which
// puts the object back where it was created.
class FollowZ : public engine::Component {
public:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    static void Reflect(engine::FieldList<FollowZ>& f);

    engine::Ref<engine::Transform> target;
    float zOffset = 0;
    float translationTime = 0;  // carried, read by nothing
    engine::Ref<engine::Transform> mTrans;
    engine::Ref<engine::Transform> child;  // carried, read by nothing
    engine::Vector3 initPos;

private:
    bool awake_ = false;
};
