// The sling run: the runner leaps up to a rope hanging from a long overhead line, hangs from it
// and slides along the line at a rising speed while the player tilts the device to swing
// sideways through the coins, then lets go and drops back onto the track.
//
// - `RopePickUp` (a track pickup on the sling stretch) moves the layout to its place over the
//   track, hands the layout's spline and camera configuration to `SlingRun`, shows the layout
//   and makes `SlingRun` current.
// - `SlingRun` (a state beside `Running`) runs the phases: head jump up to the rope, hooking on
//   (the first sling run of a player freezes the game under a tilt hint until the device is
//   tilted), the slide along the spline, letting go, the drop, and back to `Running`.
// - `SlingRunLineAndCoinManager` builds the layout once (line segments, coin lines and fans on a
//   random zig-zag, clouds; `sling::` arithmetic in SlingLayout.h), shows it for a sling run and
//   hides it at the end.
//
// The hanging runner is carried directly under the sliding hanger at the rope's length (what a
// fixed joint to the hanger would do), so it needs no physics; its own body collisions are off
// while it hangs (the obstacles are far below), its trigger capsule still collects the coins.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/Spline.h"
#include "powerups/pickups/TrackPickup.h"
#include "powerups/sections/SlingLayout.h"
#include "core/SceneBehaviours.h"
#include "run/Game.h"
#include "run/camera/CurvedCameraConfig.h"
#include "run/objects/Coin.h"
#include "run/objects/CoinPatterns.h"
#include "run/track/TrackObject.h"

// The phases of a sling run, as the report names them (Guide: the first run's tilt hint, with
// the game frozen, between hooking on and the slide).
#define SLING_PHASE(X) X(HeadJump, 0) X(HookOn, 1) X(Slide, 2) X(LetGo, 3) X(Drop, 4) X(Landed, 5) X(Guide, 6)
ENGINE_ENUM(SlingPhase, SLING_PHASE)

class SlingRun : public CharacterState {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static SlingRun* Instance();

    void InitState() override;
    engine::Routine Begin() override;
    std::string_view StateName() const override { return "SlingRun"; }

    engine::Spline* Spline() const { return spline.Get(); }
    void Spline(engine::Spline* s) { spline = engine::Ref<engine::Spline>(s); }
    CurvedCameraConfig* CameraCongfig() const { return cameraCongfig.Get(); }
    void CameraCongfig(CurvedCameraConfig* c) { cameraCongfig = engine::Ref<CurvedCameraConfig>(c); }
    void RestChar() { spline.Reset(); }
    static float WrapValue(float v, float start, float end);

    // The normal end: everything hidden and cleared, back to Running.
    void End();
    // The stop from outside (the way back to the menu, a new run, the emergency game over):
    // clears and hides without a state change; harmless when no sling run is on.
    void EndSlingRun();
    void NotifyOnStart() { OnStartSling.Invoke(); }
    void NotifyOnStop() { OnStopSling.Invoke(); }

    // The rope between the runner's hand and the hanger (shown or hidden, placed by its ends).
    void ShowRope(bool show);
    void SetRopePoints(engine::Vector3 hand, engine::Vector3 top);
    bool RopeShown() const;

    static void Reflect(engine::FieldList<SlingRun>& f);

    // ---- settings ----
    engine::Ref<engine::GameObject> lineRenderer;  // a thin box stretched between the ends
    engine::Ref<engine::GameObject> lineStart;     // the glow at the rope's top
    float CharRopeDistance = 40;
    float charRockSpeed = 3;
    float accelerationSpeed = 1;
    engine::Vector3 offsetGlow{-1, 2, -2};
    engine::Vector3 offsetLineEnd{-1, 2, -2};

    // ---- the run ----
    engine::Ref<engine::Spline> spline;
    engine::Ref<CurvedCameraConfig> cameraCongfig;
    int nodeIndex = 0;
    float nodechangeTime = 0;
    bool isActive = false;
    SlingPhase phase = SlingPhase::Landed;
    float swingDegrees = 0;  // the hanger's current swing about the track's axis

    engine::Event<> OnStartSling;
    engine::Event<> OnStopSling;
    engine::Event<> OnSlingMoXing;
    // Each phase as it begins, with the runner's position then (the play-through reports it).
    static inline engine::Event<SlingPhase, engine::Vector3> OnPhase;

private:
    void StepCamera(float runnerZ, float deltaTime);
    void PlaceRope(engine::Vector3 hanger);
    void EnterPhase(SlingPhase p);
    engine::Ref<engine::Transform> hanger_;
    const CameraChangeNodeConfig* currentNode_ = nullptr;
    const CameraChangeNodeConfig* nextNode_ = nullptr;
    engine::Vector3 tilt_;
    static engine::Ref<SlingRun> instance_;
};

// The rope's pickup on the sling stretch: collected, it prepares and starts the sling run.
class RopePickUp : public TrackPickup {
public:
    std::string_view PickupName() const override { return "slingRope"; }
    static void Reflect(engine::FieldList<RopePickUp>&) {}

protected:
    void Collect(PickupParticles* p) override;
};

class SlingRunLineAndCoinManager : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static SlingRunLineAndCoinManager* Instance();

    // Builds the layout once (after 1.5 s, one part per step) and puts it out of sight.
    engine::Routine StartInit();
    // Shows the layout for a sling run; hides it again at the end.
    void ResetCoins();
    void ClearCoins();
    bool Built() const { return built_; }

    static void Reflect(engine::FieldList<SlingRunLineAndCoinManager>& f);

    engine::Ref<engine::Spline> curSpline;
    engine::Ref<CurvedCameraConfig> curSlingCameraCongfig;
    engine::Ref<engine::Transform> lineAndCoin;
    engine::Ref<engine::Transform> coinFangParent;
    engine::TemplateRef coinFang, coinFang2, coinLine;
    engine::Ref<engine::Transform> lineParent;
    engine::TemplateRef lineStart, line, lineEnd;
    engine::Ref<engine::Transform> yunParent;
    engine::TemplateRef yun;
    float coinlineheight = 115;
    float coinFangheight = 120;
    float lineheight = 50;
    float yunheight = 50;
    float coinFangDistance = 150;
    float height = 90;

    std::vector<engine::Ref<CoinLine>> coin_line;
    std::vector<engine::Ref<engine::GameObject>> coinFangs;
    std::vector<engine::Ref<engine::GameObject>> yuns;
    std::vector<engine::Ref<TrackObject>> allCoins;
    std::vector<engine::Ref<CoinRing>> coinRingList;
    std::vector<engine::Ref<AutoRotate>> autoRotateList;
    std::vector<sling::pointInfo> cur_x_coinline;
    std::vector<sling::CoinPlacement> placements;  // what the coin builder laid, in order

private:
    void LayCoins(float endZ);
    void LayLine(float endZ);
    void LayClouds(float endZ);
    float FirstNodeZ() const;
    bool built_ = false;
    static engine::Ref<SlingRunLineAndCoinManager> instance_;
};

// Registers the sling's components and installs what it needs of the run: the state's reset on
// a new run and on the way to the menu, its revive rule and the runner's clips.
void InstallSlingRun();
