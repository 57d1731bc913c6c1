// The movement base of the scripted rival runner: a lighter copy of the runner's controller.
// It moves a character controller down the current track on one of the lanes at the speed of
// its `Speed` component, applies gravity, jumps, rolls with a squeezed collider and changes lanes
// over a timed, leaning transition. It takes no input: `RacePlayer` drives it from track
// commands, and `RacePlayerRendering` turns its events into clips.
#pragma once

#include "character/Runner.h"
#include "core/Variable.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"

namespace engine {
class CharacterController;
class CapsuleCollider;
class Transform;
}  // namespace engine
class CharacterModel;
class Game;
class Speed;
class TrackController;

class BasePlayer : public engine::Component {
public:
    ~BasePlayer() override;
    void OnDisable() override;

    virtual void Initialize();
    virtual void OnCharacterColliderEnter(engine::Collider& /*other*/) {}
    virtual void OnCharacterColliderExit(engine::Collider& /*other*/) {}
    virtual void ApplyGravity();
    virtual engine::Routine ChangeTrackRoutine(int move, float duration);
    virtual void Jump();
    virtual void Restart();
    virtual void NotifyOnLanding();
    virtual bool isStairing() const { return false; }

    void MoveForward();
    void CheckInAirJump();
    void Jump(bool canJump);
    void Roll(bool transitionFromHeight);
    void EndRoll();
    void ForceChangeTrack(int movement, float duration);
    float CalculateJumpVerticalSpeed(float height) const;
    // The x of a lane on the current track.
    float LaneX(int lane) const;

    bool IsJumping() const { return isJumping; }
    void SetIsJumping(bool v) { isJumping = v; }
    bool IsRolling() const { return isRolling; }
    bool IsFalling() const { return isFalling; }
    void SetIsFalling(bool v) { isFalling = v; }

    void NotifyOnHangtime() { OnHangtime.Invoke(); }
    void NotifyOnJump() { OnJump.Invoke(); }
    void NotifyOnRoll() { OnRoll.Invoke(); }

    engine::CharacterController* controller() const { return characterController; }
    engine::Transform* root() const { return characterRoot; }
    bool Initialized() const { return initialized_; }

    // The settings, for this type and the types built on it.
    template <class T>
    static void Reflect(engine::FieldList<T>& f) {
        f("characterCollider", &BasePlayer::characterCollider)("speed", &BasePlayer::speed)(
            "characterAngle", &BasePlayer::characterAngle)("gravity", &BasePlayer::gravity)(
            "jumpHeightNormal", &BasePlayer::jumpHeightNormal)(
            "verticalFallSpeedLimit", &BasePlayer::verticalFallSpeedLimit)(
            "verticalSpeed_jumpTolerance", &BasePlayer::verticalSpeed_jumpTolerance)(
            "initialTrackIndex", &BasePlayer::initialTrackIndex);
    }

    // ---- settings ----
    engine::Ref<engine::CapsuleCollider> characterCollider;  // the body trigger (optional)
    engine::Ref<Speed> speed;
    float characterAngle = 45;
    float gravity = 200;
    float jumpHeightNormal = 20;
    float verticalFallSpeedLimit = -1;
    float verticalSpeed_jumpTolerance = -30;
    int initialTrackIndex = 1;

    // ---- run-time state ----
    engine::CharacterController* characterController = nullptr;
    CharacterModel* characterModel = nullptr;
    engine::Transform* characterRoot = nullptr;
    Variable<bool> IsGrounded{false};
    VariableBool squeezeCollider;
    int trackIndex = 1, trackIndexTarget = 1;
    float trackIndexPosition = 1;
    int trackMovement = 0, trackMovementNext = 0;
    float x = 0, z = 0, characterRotation = 0;
    float verticalSpeed = 0, jumpHeight = 20;
    bool inAirJump = false;
    bool isJumping = false, isFalling = false, isRolling = false, stopColliding = false;
    float lastGroundedY = 0;
    // Where the next restart places the rival: distance along the track and lane (-1: the
    // initial lane). The track's start unless a race gate gave another place.
    float startZ = 0;
    int startLane = -1;
    engine::Vector3 characterColliderCenter, characterControllerCenter;
    float characterColliderHeight = 0, characterControllerHeight = 0;
    Game* game = nullptr;
    TrackController* track = nullptr;

    engine::Event<OnChangeTrackDirection> OnChangeTrack;  // declared; nothing raises it
    engine::Event<> OnHangtime;
    engine::Event<> OnJump;
    engine::Event<> OnRoll;
    engine::Event<engine::Transform*> OnLanding;

protected:
    void Unsubscribe();

private:
    void OnSqueeze(bool on);
    void OnInGameChanged(bool inGame);
    bool initialized_ = false;
    engine::Ref<Game> gameRef_;
};
