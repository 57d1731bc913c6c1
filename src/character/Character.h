// The runner: the component on the runner object that owns its movement (lane, lateral
// position, distance along the track, vertical speed), classifies every contact of its trigger
// capsule and raises the runner's 29 events (RunnerEvents, character/Runner.h).
//
// Frame of reference: world z forward along the track, x lateral (left to right), y up; lanes
// 0, 1, 2 from the left. The runner keeps its lateral position in track space (the lane offsets
// of CharacterHooks::trackX) and turns it into a world point only through
// CharacterHooks::trackPosition; world points given to it (PlaceAt) are turned back into a lane.
// The body is the engine character controller on the same object; it stands and slides only on
// default-layer solids (Initialize makes its layer ignore every other layer). Everything else
// reaches the runner through the trigger capsule `characterCollider` (a child named
// "ColliderPlayerCharacter") and its relay (OnTriggerObject).
//
// Cycle: the current state's step calls ChangeTrack / Jump / Roll on swipes and ApplyGravity,
// MoveForward, CheckInAirJump once per frame. The component's own Update does the back-run cue,
// the floor clamp and the stumble and fire timers. A lane change is a step routine on this
// component; stopping its routines (a new lane change, a revive, the end of a run) never stops
// the stumble or fire timers, which are deadlines checked in Update.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "character/CharacterHooks.h"
#include "character/CharacterState.h"
#include "character/Runner.h"
#include "core/Variable.h"
#include "engine/AnimationCurve.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"

namespace engine {
class CharacterController;
}  // namespace engine
class IPickup;
class SpeedChangeConfig;
class OnTriggerObject;
class PickupParticles;

// Where an obstacle hit lands on the obstacle, graded from the two boxes.
#define CHARACTER_IMPACT_X(X) X(Left, 0) X(Middle, 1) X(Right, 2)
ENGINE_ENUM(ImpactX, CHARACTER_IMPACT_X)
#define CHARACTER_IMPACT_Y(X) X(Upper, 0) X(Middle, 1) X(Lower, 2)
ENGINE_ENUM(ImpactY, CHARACTER_IMPACT_Y)
#define CHARACTER_IMPACT_Z(X) X(Before, 0) X(Middle, 1) X(After, 2)
ENGINE_ENUM(ImpactZ, CHARACTER_IMPACT_Z)

// What a touched collider is to the runner, from its tag, name, layer and components; the first
// matching rule of the enter handler.
#define CHARACTER_CONTACT_RULE(X)                                                            \
    X(Underpass, 0)                                                                          \
    X(Vantor, 1)                                                                             \
    X(OneWay, 2)                                                                             \
    X(Speedup, 3)                                                                            \
    X(Ignored, 4)                                                                            \
    X(Pickup, 5)                                                                             \
    X(CurvedRunway, 6)                                                                       \
    X(SpeedChange, 7) X(Touchable, 8) X(BushStumble, 9) X(Water, 10) X(SoftStumble, 11)      \
        X(LeftBound, 12) X(RightBound, 13) X(Fire, 14) X(Obstacle, 15) X(DefaultTrigger, 16) \
            X(DefaultSolid, 17)
ENGINE_ENUM(ContactRule, CHARACTER_CONTACT_RULE)

// The facts the classifier reads of a touched collider.
struct ContactFacts {
    std::string_view tag;  // the object's own: it outlives the facts
    std::string_view name;
    int layer = 0;
    bool isTrigger = false;
    bool hasPickup = false;
    bool hasCurvedRunway = false;  // a spline and a curved-camera configuration
    bool hasSpeedChange = false;
    bool hasTouchable = false;
    bool flypackMode = false;  // the run is in jet-pack mode
    bool stopColliding = false;
    bool collisionsOff = false;  // the runner's collisions are off (Character::detectCollisions)
};
ContactRule ClassifyContact(const ContactFacts& f, int defaultLayer, int keepOnHelmetLayer);

// An obstacle hit as graded: what happens to the runner.
struct HitGrade {
    ImpactX x = ImpactX::Middle;
    ImpactY y = ImpactY::Middle;
    ImpactZ z = ImpactZ::Before;
    int trackMovement = 0;        // the lane change under way: -1, 0, +1
    bool heading = false;         // the runner is heading into the obstacle
    bool capsuleAtFront = false;  // the trigger capsule's centre is not before the front
    bool bounceOnly = false;      // layer "HitBounceOnly"
    bool movingTrain = false;     // tag "HitMovingTrain" or "HitMovingSmallCar"
};
struct HitOutcome {
    enum class Kind : uint8_t { Side, Corner, Front };
    Kind kind = Kind::Front;
    // A lane change back, -1 / +1 (0: none); `forceBounce`: a forced one (ForceChangeTrack).
    int bounce = 0;
    bool forceBounce = false;
    bool hop = false;            // the low hit's hop
    bool trainSequence = false;  // the hit-by-train sequence
    bool lowStumble = false;     // a bounce-only corner met head-on stumbles low first
    bool fatal = false;          // a fatal hit follows (after the stumble of a frontal hit)
    std::optional<StumbleHorizontalHit> stumbleH;  // a stumble with these bands
    StumbleVerticalHit stumbleV = StumbleVerticalHit::Middle;
};
HitOutcome GradeObstacleHit(const HitGrade& g);

class Character : public engine::Component, public IRunner {
public:
    // ---- lifecycle ----
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The registered runner; none found yet: searches the scene and logs
    // "::::::::WARNING:Character::::::::".
    static Character* Instance();

    // ---- IRunner ----
    void Initialize() override;
    void Restart() override;
    void Jump() override;
    void Roll() override;
    void ChangeTrack(int movement, float duration) override {
        ChangeTrack(movement, duration, false, false);
    }
    void ApplyGravity() override;
    void MoveForward() override;
    void CheckInAirJump() override;
    engine::Transform& RunnerTransform() override { return transform(); }
    // Puts the runner down at the world point `position` (a revive's checkpoint, a flight's
    // landing, a new city's start): in the lane whose world x is nearest to its x, no lane change
    // or vertical speed carried over.
    void PlaceAt(engine::Vector3 position) override;
    bool IsGrounded() const override;
    bool IsStumbling() const override { return isStumbling; }
    void StopStumble() override;
    int TrackIndex() const override { return trackIndex; }
    bool IsJumpingHigher() const override { return isJumpingHigher; }
    float lastGroundedY() const override { return lastGroundedY_; }
    void lastGroundedY(float y) override { lastGroundedY_ = y; }

    // ---- movement ----
    void ChangeTrack(int movement, float duration, bool forceMode, bool norotation);
    void ForceChangeTrack(int movement, float duration, bool force, bool norotation);
    void EndRoll();
    void MoveWithGravity() override;
    float CalculateJumpVerticalSpeed(float height) const;
    float CalculateJumpVerticalSpeed() const { return CalculateJumpVerticalSpeed(jumpHeight); }
    float JumpLength(float speed, float height) const;
    void OnJumpFromWater();
    void ResetCharPosByX();
    void ResetcharPos(int idx);
    void retTrackmovement() { trackMovement = trackMovementNext = 0; }
    void ResetCanBackRunTime();
    void SetBackToCheckPoint(float zoomTime);
    void SetFrontToCheckPoint(std::optional<CharacterHooks::CheckPoint> tcp = std::nullopt);
    float GetTrackX() const;
    void HandleRevive();
    void DelegateIsInGame(bool isInGame);
    void DelegateSqueeze(bool squeeze);
    void HandleBackRun();

    // ---- contacts ----
    void OnCharacterColliderEnter(engine::Collider& collider);
    void OnCharacterColliderExit(engine::Collider& collider);
    void OnJetpakFallColliderEnter(engine::Collider& collider);
    void OnJetpakFallColliderExit(engine::Collider&) {}
    static ObstacleType ObstacleTypeByTag(const std::string& tag);
    ImpactX GetImpactX(const engine::Bounds& obstacle) const;
    ImpactY GetImpactY(const engine::Bounds& obstacle) const;
    ImpactZ GetImpactZ(const engine::Bounds& obstacle) const;
    static ImpactX GradeImpactX(const engine::Bounds& runner, const engine::Bounds& obstacle,
                                float trackWidth);
    static ImpactY GradeImpactY(const engine::Bounds& runner, const engine::Bounds& obstacle);
    static ImpactZ GradeImpactZ(float runnerZ, const engine::Bounds& obstacle,
                                float cornerTolerance);
    void HandleStumble(StumbleType type, StumbleHorizontalHit h, StumbleVerticalHit v,
                       const std::string& colliderName);
    void StartStumble(bool isRestart);
    // (Re)start the timers that end the stumble (stumbleDecayTime) and the fire (fireDecayTime).
    void StumbleDecay();
    void FireDecay();
    void NotifyHitByFire();
    void StopFire();
    void NotifyCriticalHit();
    void HitByTrainSequence();
    void FallIntoWater();
    void NotifyPickup(IPickup& pickup);
    void ResetOneway();
    void ForceLeaveVantor() override;
    void KillSwitchOn();
    // The kind of fatal hit an obstacle tag reports.
    static CriticalHitType CriticalHitTypeByTag(const std::string& tag);

    // ---- events raised for others ----
    void NotifyOnChangeTrack(OnChangeTrackDirection d) { events.OnChangeTrack.Invoke(d); }
    void PufferHitChnageTrack(OnChangeTrackDirection d) { events.OnChangeTrack.Invoke(d); }
    void NotifyOnCriticalHit(CriticalHitType t) { events.OnCriticalHit.Invoke(t); }
    void NotifyOnHangtime() { events.OnHangtime.Invoke(); }
    void NotifyOnHitByTrain() { events.OnHitByTrain.Invoke(); }
    void NotifyOnFallIntoWater() { events.OnFallIntoWater.Invoke(); }
    void NotifyOnJump() { events.OnJump.Invoke(); }
    void NotifyOnJumpIfHitByTrain() { events.OnJumpIfHitByTrain.Invoke(); }
    void NotifyOnJumpOverTrain() { events.OnJumpOverTrain.Invoke(); }
    void NotifyOnJumpOverSmallCar() { events.OnJumpOverSmallCar.Invoke(); }
    void NotifyOnRoll() { events.OnRoll.Invoke(); }
    void NotifyOnStumble(StumbleType t, StumbleHorizontalHit h, StumbleVerticalHit v,
                         const std::string& name) {
        events.OnStumble.Invoke(t, h, v, name);
    }
    void NotifyOnLanding() { events.OnLanding.Invoke(&transform()); }
    void NotifyOnTutorialMoveBackToCheckPoint(float duration) {
        events.OnTutorialMoveBackToCheckPoint.Invoke(duration);
    }
    void NotifyOnTutorialStartFromCheckPoint() { events.OnTutorialStartFromCheckPoint.Invoke(); }
    void HandleWaterBoard() { events.OnHandleWaterBoard.Invoke(trackIndexTarget); }
    void NotifyOnSpeedupEndlessStart(bool speedUp);
    void NotifyOnSpeedupEndlessEnd(bool speedUp) override;
    void NotifyOnMineCarSpeedUpStart() { events.OnMineCarSpeedUpEndlessStart.Invoke(); }
    void NotifyOnSpeedupEndlessStartStop() { events.OnSpeedUpEndlessStartStop.Invoke(); }
    void NotifyOnFallingStart() { events.OnFallingStart.Invoke(); }
    void NotifyOnFallingEnd() { events.OnFallingEnd.Invoke(); }
    void NotifyOnFallingTunnerlStart() { events.OnFallingTunnelStart.Invoke(); }
    void NotifyOnFallingTunnerlEnd() { events.OnFallingTunnelEnd.Invoke(); }
    void NotifyFallingStumble() { events.OnFallingStumble.Invoke(); }
    void NotifyOnFallingRunStateEnd() { events.OnFallingRunStateEnd.Invoke(); }
    void ShowSpeedLine(bool show);
    void showSpacePlane(bool visual);
    void showChar(bool) {}
    // Side walls: slot 0 left, 1 right; a wall zone the runner enters fills its side's slot.
    engine::Collider* CanWallWithSwipeDir(SwipeDir dir) const;
    void WallEndWithSwipeDir(SwipeDir dir);
    void ResetWalls();
    // The wall run: a wall zone the runner entered takes its side's slot, and the run moves the
    // runner sideways (its offset and lane index position) and along the track itself.
    void PutWall(SwipeDir dir, engine::Collider* wall) {
        walls[dir == SwipeDir::Left ? 0 : 1] = engine::Ref<engine::Collider>(wall);
    }
    engine::Collider* WallSlot(SwipeDir dir) const {
        return walls[dir == SwipeDir::Left ? 0 : 1].Get();
    }
    void SetSideways(float newX, float newTrackIndexPosition) {
        x = newX;
        trackIndexPosition = newTrackIndexPosition;
    }
    void Z(float newZ) { z = newZ; }

    // ---- derived state ----
    bool IsAboveGround() const;
    bool InSuperShoesJump() const override;
    bool isStairing() const;
    bool IsRunningOnGround() const;
    bool IsJumping() const { return isJumping; }
    bool IsFalling() const { return isFalling; }
    bool IsRolling() const { return isRolling; }
    bool IsInsideVantor() const override { return isInsideVantor; }
    float vantorMaxY() const override { return vantorMaxY_; }
    bool IsInsideUnderpass() const { return isInsideUnderpass; }
    bool IsInOneway() const { return isInOneway; }
    bool IsInspeedup() const { return isInspeedup; }
    int TrackIndexTarget() const { return trackIndexTarget; }
    float TrackIndexPosition() const { return trackIndexPosition; }
    int TrackMovement() const { return trackMovement; }
    int TrackMovementNext() const { return trackMovementNext; }
    float X() const { return x; }
    float Z() const { return z; }
    // Puts the runner's lane coordinate and track distance where a carried ride has put it.
    void SetTrackPoint(float px, float pz) {
        x = px;
        z = pz;
    }
    float VerticalSpeed() const { return verticalSpeed; }
    void VerticalSpeed(float v) { verticalSpeed = v; }
    float CharacterRotation() const { return characterRotation; }
    int OnewayId() const { return onewayId; }
    engine::CharacterController* Body() const { return characterController; }
    engine::CapsuleCollider* TriggerCapsule() const { return characterCollider; }

    static void Reflect(engine::FieldList<Character>& f);

    // ---- settings (the scene may override) ----
    float characterAngle = 45;  // peak yaw in degrees while changing lanes
    float ColliderTrackWidth = 17;
    float gravity = 200;
    float jumpHeightNormal = 20;
    float jumpHeightSuperShoes = 40;
    float verticalFallSpeedLimit = -1;
    float stumbleCornerTolerance = 15;
    float stumbleDecayTime = 5;  // seconds
    float fireDecayTime = 2;     // seconds
    float rollDuration = 0.8f;   // seconds, when no rendering ends the roll with its clip
    engine::AnimationCurve superSneakersJumpCurve;
    float superShoesJumpApexRatio = 0.5f;
    int initialTrackIndex = 1;
    float trainJumpSampleLength = 10;
    float verticalSpeed_jumpTolerance = -30;
    float backRunInterval = 15;
    float backRunStartTime = 10;
    float backRunSameLaneTime = 5;

    // ---- state others read and write ----
    bool immuneToCriticalHit = false;
    bool stopColliding = false;
    // The runner's body collisions: off while a spring jump or a rope carries it, so the
    // obstacles it passes over (trains under the arc) neither stop nor trip it; pickups and
    // zones still count. Back on when the section ends and whenever a run ends.
    bool detectCollisions = true;
    bool inAirJump = false;
    bool isFalling = false, isJumping = false, isJumpingWithSuperShoes = false,
         isJumpingHigher = false, isRolling = false, isStumbling = false, isOnGetCardBaging = false;
    float jumpHeight = 20;
    Variable<bool> IsGroundedFlag{false};  // IsGrounded with change notification
    VariableBool squeezeCollider;
    std::string lastHitTag;
    ObstacleType lastObstacleTriggerType = ObstacleType::None;
    int lastObstacleTriggerTrackIndex = -1;
    float sameLaneTimeStamp = 0;
    double nextTimeCanBackRun = 0;
    PickupParticles* CharacterPickupParticleSystem = nullptr;

    struct JumpCurveData {
        float z_start = 0, z_length = 0, z_end = 0, y_start = 0;
    };
    std::optional<JumpCurveData> superShoesJump;

private:
    engine::Routine ChangeTrackRoutine(int move, float duration, bool force, bool norotation);
    engine::Routine MoveCharacterToPosition(float newX, float newZ, float time);
    bool LaneExists(int lane) const;
    void RefuseLaneChange();
    // The trigger capsule's world box (the body's when there is no capsule).
    engine::Bounds RunnerBounds() const;
    using ZoneSet = std::vector<engine::Ref<engine::Collider>>;
    void ZoneEntered(ZoneSet& set, engine::Collider& c, bool& flag);
    bool ZoneLeft(ZoneSet& set, engine::Collider& c, bool& flag);
    // Drops the zones that went away (destroyed, deactivated, pooled) while the runner was in
    // them: the physics reports no exit for those.
    void PruneZones();
    void UpdateOneway();
    void SubscribeRelay(OnTriggerObject* relay, bool jetpack);
    void ObstacleHit(engine::Collider& collider, const engine::Bounds& bounds);
    void EnterSpeedChange(engine::Collider& collider, SpeedChangeConfig& c);
    // The follow camera's configuration for the section: speeding up or slowing down.
    void SetSpeedChangeType(const SpeedChangeConfig& c);
    bool InGame() const;
    void NoteContactPass();
    float Now() const;
    int NumberOfTracks() const;
    float TrackXOf(int lane) const;
    engine::Vector3 TrackPosition(float px, float pz) const;

    static engine::Ref<Character> instance_;

    engine::CharacterController* characterController = nullptr;
    engine::CapsuleCollider* characterCollider = nullptr;
    engine::CapsuleCollider* jetpakFallCollider = nullptr;
    engine::Transform* characterRoot = nullptr;
    engine::Vector3 characterColliderCenter, characterControllerCenter;
    float characterColliderHeight = 0, characterControllerHeight = 0;
    bool initialized_ = false;

    int trackIndex = 1;
    // `x` is the lateral offset on the track (CharacterHooks::trackX's space, not world x; the
    // world point is CharacterHooks::trackPosition(x, z)); `z` the distance along it.
    float x = 0, z = 0;
    float verticalSpeed = 0;
    float lastGroundedY_ = 0;
    float vantorMaxY_ = 0;
    float characterRotation = 0;
    int onewayId = -1;
    bool startedJumpFromGround = false;
    ZoneSet vantorColliders, underpassColliders, onewayColliders, speedupColliders;
    bool isInsideVantor = false, isInsideUnderpass = false, isInOneway = false, isInspeedup = false;
    engine::Ref<engine::Collider> walls[2];
    float trackIndexPosition = 1;
    int trackIndexTarget = 1;
    int trackMovement = 0, trackMovementNext = 0;
    bool trainJump = false, smallCarJump = false;
    float trainJumpSampleZ = 0;
    // The stumble and fire timers: game-time deadlines (none while not running).
    std::optional<double> stumbleEndsAt_, fireEndsAt_, rollEndsAt_;
    engine::RoutineHandle laneChange_;
    // Where the runner (its z) and its trigger capsule (its centre z) were after the last contact
    // pass: a hit is graded from there (see ObstacleHit).
    float zAtLastPass_ = 0, capsuleZAtLastPass_ = 0;
};
