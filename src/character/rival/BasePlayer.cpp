/*
 * Moves a rival runner along the track: running forward, changing lanes, jumping, falling and
 * rolling. Initialize finds the parts, subscribes to the events and saves the standing collider
 * shapes; Restart then puts the runner at its start. ApplyGravity, Jump and Roll only change
 * verticalSpeed and the state flags, and ChangeTrackRoutine shifts x over several frames;
 * MoveForward combines these with the forward speed into one controller move. Rolling shrinks the
 * colliders through squeezeCollider, whose change event reaches OnSqueeze.
 */
#include "character/rival/BasePlayer.h"

#include <algorithm>
#include <cmath>

#include "character/OnTriggerObject.h"
#include "character/model/CharacterModel.h"
#include "character/rival/RacePlayerRendering.h"
#include "character/rival/RivalSpeed.h"
#include "core/GlobalInit.h"
#include "core/pMath.h"
#include "engine/CharacterController.h"
#include "engine/Time.h"
#include "run/Game.h"
#include "run/track/TrackController.h"

BasePlayer::~BasePlayer() = default;

void BasePlayer::Initialize() {
    // Further calls do nothing until Unsubscribe clears the flag; after a disable the
    // subscriptions return when Initialize runs again.
    if (initialized_) return;
    initialized_ = true;
    game = Game::Instance();
    // Unsubscribe goes through this reference, not the raw pointer, and skips the removal when it
    // yields null.
    gameRef_ = engine::Ref<Game>(game);
    if (game != nullptr)
        game->IsInGame.OnChange.AddKeyed(this, [this](bool v) { OnInGameChanged(v); });
    squeezeCollider.OnChange.AddKeyed(this, [this](bool v) { OnSqueeze(v); });
    characterController = GetComponent<engine::CharacterController>();
    if (characterController == nullptr)
        GlobalInit::LogError("BasePlayer: no character controller on '" + gameObject().name() +
                             "'; the rival does not move");
    if (!speed)
        if (Speed* s = GetComponent<Speed>()) speed = engine::Ref<Speed>(s);
    if (auto* rendering = GetComponent<RacePlayerRendering>()) rendering->Initialize();
    characterModel = GetComponentInChildren<CharacterModel>(true);
    characterRoot = characterModel != nullptr ? &characterModel->transform() : nullptr;
    if (!characterCollider)
        if (engine::Transform* t = transform().Find("ColliderRacePlayer"))
            if (auto* c = t->gameObject().GetComponent<engine::CapsuleCollider>())
                characterCollider = engine::Ref<engine::CapsuleCollider>(c);
    if (engine::CapsuleCollider* c = characterCollider.Get()) {
        // The collider sits on a child object, so a relay there passes its trigger events on to
        // this component. An existing relay is reused.
        auto* relay = c->GetComponent<OnTriggerObject>();
        if (relay == nullptr) relay = c->gameObject().AddComponent<OnTriggerObject>();
        relay->onEnter.AddKeyed(this, [this](engine::Collider& o) { OnCharacterColliderEnter(o); });
        relay->onExit.AddKeyed(this, [this](engine::Collider& o) { OnCharacterColliderExit(o); });
        // OnSqueeze restores these values when a roll ends, so they must be read while the
        // collider has its standing shape.
        characterColliderCenter = c->center;
        characterColliderHeight = c->height;
    }
    if (characterController != nullptr) {
        characterControllerCenter = characterController->center;
        characterControllerHeight = characterController->height;
    }
    track = TrackController::Instance();
}

void BasePlayer::Unsubscribe() {
    if (Game* g = gameRef_.Get()) g->IsInGame.OnChange.RemoveKey(this);
    squeezeCollider.OnChange.RemoveKey(this);
    if (engine::CapsuleCollider* c = characterCollider.Get())
        if (auto* relay = c->GetComponent<OnTriggerObject>()) {
            relay->onEnter.RemoveKey(this);
            relay->onExit.RemoveKey(this);
        }
    initialized_ = false;
}

void BasePlayer::OnDisable() {
    Unsubscribe();
}

void BasePlayer::OnInGameChanged(bool inGame) {
    if (inGame) return;
    // Leaving the run drops a lane change where it is: x and lean stay as they were.
    StopAllRoutines();
    if (characterController != nullptr) characterController->SetEnabled(true);
    stopColliding = false;
}

void BasePlayer::OnSqueeze(bool on) {
    if (on) {
        if (characterController != nullptr) {
            characterController->height = 4;
            // Height 4 around a centre at 2 makes the controller span 0 to 4, so its lower end
            // stays at the origin while its top comes down.
            characterController->center = {0, 2, characterControllerCenter.z};
        }
        if (engine::CapsuleCollider* c = characterCollider.Get()) {
            c->height = 4;
            c->center = {0, 4, characterColliderCenter.z};
            c->ShapeChanged();
        }
    } else {
        if (characterController != nullptr) {
            characterController->height = characterControllerHeight;
            characterController->center = characterControllerCenter;
        }
        if (engine::CapsuleCollider* c = characterCollider.Get()) {
            c->height = characterColliderHeight;
            c->center = characterColliderCenter;
            c->ShapeChanged();
        }
    }
}

float BasePlayer::LaneX(int lane) const {
    // Without a track the lanes lie 20 apart from x 0, as the track's own lanes do.
    return track != nullptr ? track->GetTrackX(lane) : static_cast<float>(lane) * 20;
}

void BasePlayer::Restart() {
    // The track's start on the initial lane, unless a start place was given (a race gate).
    trackIndex = trackIndexTarget = startLane >= 0 ? startLane : initialTrackIndex;
    x = LaneX(trackIndex);
    trackIndexPosition = static_cast<float>(trackIndex);
    z = startZ;
    trackMovement = trackMovementNext = 0;
    // Firing the change after clearing lets OnSqueeze put the standing shape back when a restart
    // cuts a roll short.
    squeezeCollider.Clear();
    squeezeCollider.FireOnChange();
    const engine::Vector3 start =
        track != nullptr ? track->GetPosition(x, z) : engine::Vector3(x, 0, z);
    // The runner is placed 5 above the track and moved down 5 through the controller, so that
    // collision sets it on the ground.
    transform().SetPosition(start + engine::Vector3(0, 5, 0));
    if (characterController != nullptr && characterController->isActiveAndEnabled())
        characterController->Move({0, -5, 0});
    verticalSpeed = 0;
    jumpHeight = jumpHeightNormal;
    inAirJump = isJumping = isRolling = false;
    IsGrounded.SetValue(false);
    if (Speed* s = speed.Get()) s->Intro();
}

void BasePlayer::NotifyOnLanding() {
    OnLanding.Invoke(&transform());
}

void BasePlayer::ApplyGravity() {
    const bool grounded = characterController != nullptr && characterController->isGrounded();
    // The speed must be negative: right after a jump starts the controller can still report
    // ground, and the upward speed must not be wiped out then.
    if (verticalSpeed < 0 && grounded) {
        verticalSpeed = 0;
        IsGrounded.SetValue(true);
        // Standing on the ground passes the outer test again and again, since gravity below makes
        // the speed slightly negative each time; this check keeps the landing event to real jumps
        // and falls.
        if (isJumping || isFalling) {
            isJumping = isFalling = false;
            NotifyOnLanding();
        }
    }
    const float g = isFalling && isStairing() ? gravity * 20 : gravity;
    verticalSpeed -= g * engine::Time::deltaTime();
    // Losing the ground is not yet a fall: the speed must first drop below the limit. Until then
    // IsGrounded keeps its value, so a small ledge does not start the hangtime.
    if (!grounded && !isFalling && verticalSpeed < verticalFallSpeedLimit && !isRolling &&
        !isStairing()) {
        isFalling = true;
        NotifyOnHangtime();
        IsGrounded.SetValue(false);
    }
}

void BasePlayer::MoveForward() {
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 present = transform().position();
    engine::Vector3 vertical(0, verticalSpeed * dt, 0);
    track = TrackController::Instance();
    const float ahead = z + (speed ? speed->currentSpeed : 0.0f) * dt;
    const engine::Vector3 target =
        track != nullptr ? track->GetPosition(x, ahead) : engine::Vector3(x, 0, ahead);
    // The step is the difference between the target and the present place, so a lane change made
    // in x and any sideways drift are both made up in this move. Its y is cleared because height
    // comes from the vertical part alone.
    engine::Vector3 step = target - present;
    step.y = 0;
    // On stairs the downward move is a fixed 250 per call, not scaled by frame time, which holds
    // the runner to the steps; a jump is exempt so that it can leave them.
    if (isStairing() && !isJumping) vertical = {0, -250, 0};
    if (characterController != nullptr && characterController->isActiveAndEnabled())
        characterController->Move(vertical + step);
    else
        transform().SetPosition(present + step);
    // Reading z back keeps it true to where the controller got. From z 100 at speed 50 and 0.02 s
    // the move aims at 101; if an obstacle stops it at 100.4, the next one starts from there.
    z = transform().position().z;
    if (characterController != nullptr && characterController->isGrounded()) lastGroundedY = present.y;
}

void BasePlayer::Jump() {
    // The runner may still jump just after losing the ground, as long as its downward speed is
    // within the tolerance.
    const bool canJump = !isJumping && verticalSpeed > verticalSpeed_jumpTolerance &&
                         verticalSpeed <= 0;
    Jump(canJump);
}

void BasePlayer::Jump(bool canJump) {
    const bool grounded = characterController != nullptr && characterController->isGrounded();
    if (grounded || canJump) {
        isFalling = false;
        isJumping = true;
        IsGrounded.SetValue(false);
        NotifyOnJump();
        verticalSpeed = CalculateJumpVerticalSpeed(jumpHeight);
    } else if (verticalSpeed < 0) {
        // A jump asked for too late while dropping is remembered, and CheckInAirJump performs it
        // once the controller is grounded. One asked for while still rising is dropped.
        inAirJump = true;
    }
}

void BasePlayer::CheckInAirJump() {
    if (characterController != nullptr && characterController->isGrounded() && inAirJump) {
        Jump();
        inAirJump = false;
    }
}

float BasePlayer::CalculateJumpVerticalSpeed(float height) const {
    // This is the launch speed whose rise ends at `height` under constant gravity: height 8 with
    // gravity 100 gives 40, and 40 squared over 200 is 8 again.
    return std::sqrt(2 * height * gravity);
}

void BasePlayer::Roll(bool transitionFromHeight) {
    if (isRolling) return;
    squeezeCollider.Add(this);
    // Rolling in the air drives the runner down: at the speed of a jump's take-off reversed, or at
    // 250 when coming from a height.
    verticalSpeed = transitionFromHeight ? -250.0f : -CalculateJumpVerticalSpeed(jumpHeight);
    isRolling = true;
    NotifyOnRoll();
}

void BasePlayer::EndRoll() {
    const bool enabled = characterController != nullptr && characterController->isActiveAndEnabled();
    // The runner is lifted by 2 before the colliders grow back and lowered afterwards, so the
    // taller controller does not expand into the ground.
    if (enabled) characterController->Move({0, 2, 0});
    squeezeCollider.Remove(this);
    if (enabled) characterController->Move({0, -2, 0});
    isRolling = false;
}

void BasePlayer::ForceChangeTrack(int movement, float duration) {
    if (isActiveAndEnabled()) StartRoutine(ChangeTrackRoutine(movement, duration));
}

engine::Routine BasePlayer::ChangeTrackRoutine(int move, float duration) {
    // Each pass performs one lane change; a movement stored in trackMovementNext meanwhile becomes
    // the next pass, and 0 ends the routine.
    for (;;) {
        trackMovement = move;
        trackMovementNext = 0;
        const int n = trackIndexTarget + move;
        // The distance counts from the actual position between lanes, so duration is seconds per
        // lane: at 0.2, a change from 1 to 2 takes 0.2 s, but one starting at 1.5 takes 0.1 s.
        const float d = std::fabs(static_cast<float>(n) - trackIndexPosition);
        const float startPosition = trackIndexPosition;
        const float startX = x;
        const float endX = LaneX(n);
        const float s = n > trackIndexTarget ? 1.0f : (n < trackIndexTarget ? -1.0f : 0.0f);
        const float startLean = characterRotation;
        const int lanes = track != nullptr ? track->NumberOfTracks() : 3;
        // With three lanes, a move of +1 from lane 2 gives 3 and ends here, before the target or x
        // changes.
        if (n < 0 || n >= lanes) co_return;
        trackIndexTarget = n;
        // A change of no length or no time is done in its first step.
        const float span = d * duration;
        float f = 0;
        while (f <= 1) {
            // The loop runs until f has passed 1, and the clamp makes that last step land exactly
            // on lane n. The 2 for an empty span gets there in a single step.
            f += span > 0 ? engine::Time::deltaTime() / span : 2.0f;
            const float c = std::clamp(f, 0.0f, 1.0f);
            trackIndexPosition = startPosition + (static_cast<float>(n) - startPosition) * c;
            x = startX + (endX - startX) * c;
            // The lean left from an earlier change fades out as this one advances: at c 0.25 three
            // quarters of it remain, at 1 none. The sign s turns the new lean towards the side of
            // the move.
            characterRotation = pMath::Bell(c) * s * characterAngle + startLean * (1 - c);
            if (characterRoot != nullptr)
                characterRoot->SetLocalRotation(engine::Quaternion::Euler({0, characterRotation, 0}));
            co_await engine::NextFrame();
        }
        // trackIndex changes on arrival, whereas trackIndexTarget already changed at the start;
        // during the move the two differ.
        trackIndex = n;
        trackMovement = 0;
        if (trackMovementNext == 0) co_return;
        move = trackMovementNext;
    }
}
