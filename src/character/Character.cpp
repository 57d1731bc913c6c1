/*
 * Moves the runner along the track: lane changes, jumps, rolls, falls, back-runs and checkpoint
 * moves. The lane and checkpoint routines change the track offset x over several frames, while
 * Jump, Roll and ApplyGravity share verticalSpeed; MoveForward joins x, z and that speed into one
 * controller move and reads z back from the transform. Initialize finds the parts and records the
 * standing capsule sizes, so it has to come before Restart, which puts all run state back. Game
 * features are reached through CharacterHooks, where an empty hook means a fallback or no effect.
 */
#include "character/Character.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "character/OnTriggerObject.h"
#include "character/Running.h"
#include "core/GlobalInit.h"
#include "core/Layers.h"
#include "definitions/XGlobal.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "run/CharacterCamera.h"
#include "run/Game.h"

engine::Ref<Character> Character::instance_;

namespace {

// Eases from a to b with a slow start and end. The clamp keeps s outside 0 to 1 at the ends; from
// 0 to 10, s = 0.25 gives about 1.56 where a straight line gives 2.5.
float SmoothStep(float a, float b, float s) {
    s = std::clamp(s, 0.0f, 1.0f);
    return a + (b - a) * (s * s * (3 - 2 * s));
}

// Not clamped: t beyond 0 to 1 passes the ends, so callers limit t themselves.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// Empties the hooks so that callables bound to objects of an earlier set-up are not called
// afterwards. A hook added later has to be added here too.
void CharacterHooks::ClearAll() {
    numberOfTracks = {};
    trackX = {};
    trackPosition = {};
    lastCheckPoint = {};
    nextCheckPoint = {};
    helmetActive = {};
    flypackActive = {};
    flypackInLanding = {};
    flypackResetLanding = {};
    flypackEndFly = {};
    mineCarRiding = {};
    sharkRunActive = {};
    bossStarted = {};
    startSpeedUp = {};
    doubleTapBoard = {};
    superShoesActive = {};
    isCurvedRunway = {};
    startCurvedRunway = {};
    curvedRunwayActive = {};
    renderingEndsRoll = {};
    initializeRaftRendering = {};
    speedLines = {};
    cameraReset = {};
    dizzyEffect = {};
    fireEffect = {};
    stopSpeedUpEffect = {};
    runnerEffect = {};
    saveCharacterIndex = {};
}

// The strings are the names by which data sets these fields, so changing one breaks the match with
// data that uses the old name.
void Character::Reflect(engine::FieldList<Character>& f) {
    f("characterAngle", &Character::characterAngle)(
        "ColliderTrackWidth", &Character::ColliderTrackWidth)("gravity", &Character::gravity)(
        "jumpHeightNormal", &Character::jumpHeightNormal)("jumpHeightSuperShoes",
                                                          &Character::jumpHeightSuperShoes)(
        "verticalFallSpeedLimit", &Character::verticalFallSpeedLimit)(
        "stumbleCornerTolerance", &Character::stumbleCornerTolerance)(
        "stumbleDecayTime", &Character::stumbleDecayTime)("rollDuration", &Character::rollDuration)(
        "superShoesJumpApexRatio", &Character::superShoesJumpApexRatio)(
        "initialTrackIndex", &Character::initialTrackIndex)(
        "trainJumpSampleLength", &Character::trainJumpSampleLength)("backRunInterval",
                                                                    &Character::backRunInterval)(
        "backRunStartTime", &Character::backRunStartTime)("backRunSameLaneTime",
                                                          &Character::backRunSameLaneTime);
}

// ---------------------------------------------------------------- lifecycle

void Character::Awake() {
    instance_ = engine::Ref<Character>(this);
    IRunner::SetCurrent(this, this);
    // The super-shoes jump: up and down again over the curve's length.
    if (superSneakersJumpCurve.keys().empty()) {
        // Keys run over the fraction of the jump's length, and values are a fraction of
        // jumpHeightSuperShoes. A curve that already has keys is kept.
        superSneakersJumpCurve.AddKey(0, 0);
        superSneakersJumpCurve.AddKey(0.5f, 1);
        superSneakersJumpCurve.AddKey(1, 0);
    }
}

// The handlers capture this object, so they must be gone before it is. The shared instance and
// current runner are cleared only if they still point here, so a character that has taken over
// keeps its place.
void Character::OnDestroy() {
    if (Game* game = Game::Instance()) game->IsInGame.OnChange.RemoveKey(this);
    squeezeCollider.OnChange.RemoveKey(this);
    gameObject().world().onFixedStep.RemoveKey(this);
    if (instance_.Get() == this) instance_.Reset();
    if (IRunner::Current() == this) IRunner::SetCurrent(nullptr, nullptr);
}

// Returns the cached character, or searches the current world and caches the result. The message
// is logged on every cache miss, even when the search succeeds. The result is null when there is
// no world or no character in it.
Character* Character::Instance() {
    if (Character* c = instance_.Get()) return c;
    Character* found =
        engine::World::CurrentOrNull() ? engine::FindObjectOfType<Character>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<Character>(found);
    GlobalInit::LogError("::::::::WARNING:Character::::::::");
    return found;
}

// Connects one relay to either the jetpack-fall handlers or the ordinary ones. A null relay is
// accepted, so Initialize need not test for a missing capsule.
void Character::SubscribeRelay(OnTriggerObject* relay, bool jetpack) {
    if (relay == nullptr) return;
    if (jetpack) {
        relay->onEnter.AddKeyed(this,
                                [this](engine::Collider& c) { OnJetpakFallColliderEnter(c); });
        relay->onExit.AddKeyed(this, [this](engine::Collider& c) { OnJetpakFallColliderExit(c); });
    } else {
        relay->onEnter.AddKeyed(this, [this](engine::Collider& c) { OnCharacterColliderEnter(c); });
        relay->onExit.AddKeyed(this, [this](engine::Collider& c) { OnCharacterColliderExit(c); });
    }
}

// Takes effect once. The capsule sizes read here are what DelegateSqueeze later restores, so this
// must run while the capsules have their standing size.
void Character::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    Layers& layers = Layers::Instance();
    if (Game* game = Game::Instance())
        game->IsInGame.OnChange.AddKeyed(this, [this](bool v) { DelegateIsInGame(v); });
    squeezeCollider.OnChange.AddKeyed(this, [this](bool v) { DelegateSqueeze(v); });
    // Records the runner's z on each fixed step.
    gameObject().world().onFixedStep.AddKeyed(this, [this] { NoteContactPass(); });
    characterController = GetComponent<engine::CharacterController>();
    if (characterController == nullptr)
        GlobalInit::LogError("Character: no character controller on the runner");
    // The model turned during lane changes: the character model, else the plain body mesh.
    characterRoot = transform().Find("CharacterModel");
    if (characterRoot == nullptr) characterRoot = transform().Find("Body");
    if (engine::Transform* t = transform().Find("ColliderPlayerCharacter"))
        characterCollider = t->gameObject().GetComponent<engine::CapsuleCollider>();
    if (engine::Transform* t = transform().Find("JetpakFallCollider"))
        jetpakFallCollider = t->gameObject().GetComponent<engine::CapsuleCollider>();
    // Reuses the relay on the capsule's object or adds one, and passes on a missing capsule as
    // null.
    auto relayOf = [](engine::CapsuleCollider* c) -> OnTriggerObject* {
        if (c == nullptr) return nullptr;
        auto* r = c->GetComponent<OnTriggerObject>();
        return r != nullptr ? r : c->gameObject().AddComponent<OnTriggerObject>();
    };
    SubscribeRelay(relayOf(characterCollider), false);
    SubscribeRelay(relayOf(jetpakFallCollider), true);
    if (characterController != nullptr) {
        characterControllerCenter = characterController->center;
        characterControllerHeight = characterController->height;
        // The body stands on default-layer solids only; obstacles reach the runner through the
        // trigger capsule.
        const int body = characterController->gameObject().layer();
        // Layer numbers are valid from 0 to 31. A body on layer 8 stops colliding with all layers
        // but Default, its own included. A body already on Default is left alone, because the loop
        // would cut Default off from the other layers.
        if (body != layers.Default && body >= 0 && body < 32) {
            for (int l = 0; l < 32; ++l)
                if (l != layers.Default) engine::Physics::IgnoreLayerCollision(body, l);
        }
    }
    if (characterCollider != nullptr) {
        characterColliderCenter = characterCollider->center;
        characterColliderHeight = characterCollider->height;
    }
}

// Puts back what the previous run left. Routines are stopped before the runner is placed, since
// one still running would overwrite x or z in a later frame.
void Character::Restart() {
    trackIndex = trackIndexTarget = initialTrackIndex;
    x = TrackXOf(trackIndex);
    trackIndexPosition = static_cast<float>(trackIndex);
    z = 0;
    trackMovement = trackMovementNext = 0;
    StopAllRoutines();  // a lane change or checkpoint move of the run before
    squeezeCollider.Clear();
    // Fired by hand so that the listeners see the emptied set: a run that ended in the middle of a
    // roll gets its standing capsules back before the move below.
    squeezeCollider.FireOnChange();
    characterRotation = 0;
    if (characterRoot != nullptr) characterRoot->SetLocalRotation({});
    // Back to the start of the track, then down onto it.
    transform().SetPosition(TrackPosition(x, 0));
    // The jump back to the start would otherwise leave the last pass recorded at the end of the
    // previous run.
    NoteContactPass();
    if (characterController != nullptr && characterController->isActiveAndEnabled())
        characterController->Move({0, -5, 0});
    // Cleared after the move down so that the run starts without any speed kept from before.
    verticalSpeed = 0;
    superShoesJump.reset();
    jumpHeight = jumpHeightNormal;
    inAirJump = isJumping = isJumpingWithSuperShoes = isRolling = isOnGetCardBaging = false;
    isFalling = false;
    rollEndsAt_.reset();
    lastGroundedY_ = 0;
    StopFire();
    // Every run begins in the stumbling state (without the dizzy stars): a stumble in its first
    // seconds ends the run unless the outfit has the no-dizzy skill.
    StartStumble(true);
    startedJumpFromGround = false;
    sameLaneTimeStamp = Now();
    vantorColliders.clear();
    underpassColliders.clear();
    walls[0].Reset();
    walls[1].Reset();
    onewayColliders.clear();
    speedupColliders.clear();
    isInsideVantor = isInsideUnderpass = isInOneway = isInspeedup = false;
    if (CharacterHooks::flypackResetLanding) CharacterHooks::flypackResetLanding();
    // Lanes count from 0, so -1 stands for no one-way lane.
    onewayId = -1;
    // Earliest moment for the first back-run; Update also asks for a time without lane changes or
    // input.
    nextTimeCanBackRun = Now() + backRunStartTime;
}

void Character::Update() {
    // The timers are handled before the in-game test below, so stumble, fire and roll also run out
    // between runs.
    const double now = engine::Time::time();
    // The stumble and fire timers.
    if (stumbleEndsAt_ && now >= *stumbleEndsAt_) {
        stumbleEndsAt_.reset();
        if (CharacterHooks::dizzyEffect) CharacterHooks::dizzyEffect(false);
        StopStumble();
    }
    if (fireEndsAt_ && now >= *fireEndsAt_) {
        fireEndsAt_.reset();
        if (CharacterHooks::fireEffect) CharacterHooks::fireEffect(false);
        StopFire();
    }
    // Without a rendering that ends the roll with its clip, the roll lasts rollDuration.
    if (isRolling && rollEndsAt_ && now >= *rollEndsAt_ &&
        !(CharacterHooks::renderingEndsRoll && CharacterHooks::renderingEndsRoll()))
        EndRoll();
    PruneZones();
    if (!XGlobal::EFXLoaded || !InGame()) return;
    Game* game = Game::Instance();
    const bool helmet = CharacterHooks::helmetActive && CharacterHooks::helmetActive();
    const bool mine = CharacterHooks::mineCarRiding && CharacterHooks::mineCarRiding();
    const bool shark = CharacterHooks::sharkRunActive && CharacterHooks::sharkRunActive();
    const bool boss = CharacterHooks::bossStarted && CharacterHooks::bossStarted();
    // Needs the waiting time over, the lane unchanged for backRunSameLaneTime and no control input
    // for as long. With a value of 5 and a lane change at 20 seconds, nothing happens before 25. A
    // helmet, mine car, shark run or boss blocks it.
    if (game != nullptr && game->IsInRunningMode() && !helmet && nextTimeCanBackRun < now &&
        sameLaneTimeStamp + backRunSameLaneTime < now &&
        game->SinceLastControllerTime() > backRunSameLaneTime && !mine && !shark && !boss)
        HandleBackRun();
    engine::Vector3 p = transform().position();
    // Catches a runner that has fallen out of the world. It is put 1 above the limit, so it is
    // raised again only after falling that far.
    if (p.y < -200) transform().SetPosition({p.x, -199, p.z});
}

// The next time is set before the event, so a listener can still change it.
void Character::HandleBackRun() {
    nextTimeCanBackRun = Now() + backRunInterval;
    events.OnBackRun.Invoke();
}

void Character::ResetCanBackRunTime() {
    nextTimeCanBackRun = Now() + backRunInterval;
}

// Uses the shorter-named lane wait, backRunSameLaneTime, as the delay after a revive, and not
// backRunInterval as after a back-run.
void Character::HandleRevive() {
    StopAllRoutines();
    StopStumble();
    nextTimeCanBackRun = Now() + backRunSameLaneTime;
}

void Character::DelegateIsInGame(bool isInGame) {
    // Only the end of a run is handled. Stopping the routines can cut off a checkpoint move before
    // its own clean-up, so the controller and the hit and collision flags it changed are restored
    // here.
    if (isInGame) return;
    StopAllRoutines();
    immuneToCriticalHit = false;
    if (characterController != nullptr) characterController->SetEnabled(true);
    stopColliding = false;
    detectCollisions = true;
}

// ---------------------------------------------------------------- helpers

void Character::NoteContactPass() {
    // Also called after the runner is placed elsewhere, so the recorded positions do not span that
    // jump.
    zAtLastPass_ = transform().position().z;
    capsuleZAtLastPass_ = RunnerBounds().center.z;
}

bool Character::InGame() const {
    Game* game = Game::Instance();
    return game != nullptr && game->IsInGame.Value();
}

float Character::Now() const {
    return static_cast<float>(engine::Time::time());
}

int Character::NumberOfTracks() const {
    return CharacterHooks::numberOfTracks ? CharacterHooks::numberOfTracks() : 3;
}

// Without the hook, lanes 0, 1 and 2 lie at -20, 0 and 20.
float Character::TrackXOf(int lane) const {
    return CharacterHooks::trackX ? CharacterHooks::trackX(lane)
                                  : (static_cast<float>(lane) - 1) * 20;
}

// Turns a track offset and a distance into a world point; without the hook the track is straight
// and level, so both pass through unchanged.
engine::Vector3 Character::TrackPosition(float px, float pz) const {
    return CharacterHooks::trackPosition ? CharacterHooks::trackPosition(px, pz)
                                         : engine::Vector3(px, 0, pz);
}

// World x of the current lane at distance 0. During a lane change trackIndex still holds the old
// lane, so this does not move until the change lands.
float Character::GetTrackX() const {
    return TrackPosition(TrackXOf(trackIndex), 0).x;
}

bool Character::IsGrounded() const {
    return characterController != nullptr && characterController->isGrounded();
}

// Compares the world height with 20; it does not measure the distance to what lies below.
bool Character::IsAboveGround() const {
    return transform().position().y > 20;
}

// Already true when higher jumps are enabled, even while the runner stands on the ground.
bool Character::InSuperShoesJump() const {
    return isJumpingHigher || superShoesJump.has_value() || isJumpingWithSuperShoes;
}

bool Character::isStairing() const {
    Running* r = Running::Instance();
    return r != nullptr && r->inStair;
}

// Counts as on the ground when there is no Running object.
bool Character::IsRunningOnGround() const {
    Running* r = Running::Instance();
    return r == nullptr || r->currentRunPosition == Running::RunPositions::ground;
}

// Launch speed that just reaches the height under gravity: height 20 and gravity 250 give the root
// of 10000, so 100.
float Character::CalculateJumpVerticalSpeed(float height) const {
    return std::sqrt(2 * height * gravity);
}

// Forward speed times the time up and down. Speed 100, height 20 and gravity 250 give 2 * 100 *
// 100 / 250 = 80. Zero gravity returns 0 instead of dividing by it.
float Character::JumpLength(float speed, float height) const {
    return gravity > 0 ? 2 * speed * std::sqrt(2 * height * gravity) / gravity : 0;
}

// ---------------------------------------------------------------- lanes

void Character::ChangeTrack(int movement, float duration, bool forceMode, bool norotation) {
    // Stamped even if the change is then refused, so a swipe at the edge also delays the back-run.
    sameLaneTimeStamp = Now();
    // A second swipe in the direction already under way is kept for later, and only one is held. A
    // swipe the other way replaces the change at once.
    if (movement == trackMovement) {
        trackMovementNext = movement;
        return;
    }
    ForceChangeTrack(movement, duration, forceMode, norotation);
}

void Character::ForceChangeTrack(int movement, float duration, bool force, bool norotation) {
    // A refused change (a one-way passage, the edge of the track) is refused before anything
    // else: a change under way goes on, and nothing of the refused one is left behind.
    if (isInOneway) {
        trackMovementNext = 0;
        // The stumble side follows from where the target lane lies relative to the one-way lane.
        // On the same lane the move is refused without a stumble.
        if (trackIndexTarget > onewayId)
            HandleStumble(StumbleType::Side, StumbleHorizontalHit::Right,
                          StumbleVerticalHit::Middle, "side");
        else if (trackIndexTarget < onewayId)
            HandleStumble(StumbleType::Side, StumbleHorizontalHit::Left, StumbleVerticalHit::Middle,
                          "side");
        return;
    }
    // Measured from the target lane, not the current one: on the way from lane 1 to 2, a swipe
    // left asks for lane 1.
    if (!LaneExists(trackIndexTarget + movement)) {
        RefuseLaneChange();
        return;
    }
    // The old change stops where it is, and the new routine starts from the x and lane position
    // reached so far.
    StopAllRoutines();
    laneChange_ = StartRoutine(ChangeTrackRoutine(movement, duration, force, norotation));
}

bool Character::LaneExists(int lane) const {
    return lane >= 0 && lane < NumberOfTracks();
}

void Character::RefuseLaneChange() {
    trackMovementNext = 0;
    // Kept while a change is running, because ChangeTrack compares it with the next swipe to
    // decide whether to queue it.
    if (!laneChange_.IsRunning()) trackMovement = 0;
}

engine::Routine Character::ChangeTrackRoutine(int move, float duration, bool force,
                                              bool norotation) {
    trackMovement = move;
    trackMovementNext = 0;
    const int newLane = trackIndexTarget + move;
    // The duration is for one whole lane. Turning back halfway, at position 1.5 towards lane 1,
    // gives a fraction of 0.5 and so half the time.
    const float fraction = std::fabs(static_cast<float>(newLane) - trackIndexPosition);
    const float startPosition = trackIndexPosition, startX = x, startRotation = characterRotation;
    const float endX = TrackXOf(newLane);
    const float sign = static_cast<float>(newLane - trackIndexTarget) >= 0 ? 1.0f : -1.0f;
    // A forced change is not announced as a lane change.
    if (!force)
        events.OnChangeTrack.Invoke(move >= 0 ? OnChangeTrackDirection::Right
                                              : OnChangeTrackDirection::Left);
    // The target is set at the start so that a swipe during the change counts from the new lane;
    // trackIndex follows only on landing.
    trackIndexTarget = newLane;
    HandleWaterBoard();
    if (force) {
        if (Game* game = Game::Instance())
            game->curNoSwipeDir = move < 0 ? SwipeDir::Right : SwipeDir::Left;
    }
    const float length = fraction * duration;
    float elapsed = 0;
    for (;;) {
        // A zero-length change lands at once.
        const float t = length > 0 ? std::min(elapsed / length, 1.0f) : 1.0f;
        trackIndexPosition = Lerp(startPosition, static_cast<float>(newLane), t);
        x = Lerp(startX, endX, t);
        if (!norotation) {
            // The bell is 0 at both ends and 1 halfway, so the turn is largest in mid-change. The
            // rotation left by an interrupted change fades out alongside it, which avoids a snap.
            const float bell = SmoothStep(0, 1, 1 - 2 * std::fabs(t - 0.5f));
            characterRotation = bell * sign * characterAngle + Lerp(startRotation, 0, t);
            if (characterRoot != nullptr)
                characterRoot->SetLocalRotation(
                    engine::Quaternion::Euler({0, characterRotation, 0}));
        }
        // Tested after x is written and before waiting, so the last step lands exactly on the
        // lane.
        if (t >= 1) break;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    trackIndex = newLane;
    trackMovement = 0;
    if (trackMovementNext != 0) {
        // The queued change, without stopping anything else.
        const int next = trackMovementNext;
        // A queued swipe was stored without an edge test, so it is tested here. Two swipes right
        // from lane 1 of three land on lane 2, and the second is dropped.
        if (LaneExists(trackIndexTarget + next))
            laneChange_ = StartRoutine(ChangeTrackRoutine(next, duration, force, false));
        trackMovementNext = 0;
    }
}

// Picks the lane from the world x, with limits halfway between lanes at -20, 0 and 20. Exactly 10
// counts as lane 2 and exactly -10 as lane 0.
void Character::ResetCharPosByX() {
    const float bx = transform().position().x;
    const int lane = bx > -10 && bx < 10 ? 1 : bx >= 10 ? 2 : 0;
    trackIndex = trackIndexTarget = lane;
    trackIndexPosition = static_cast<float>(lane);
    x = TrackXOf(lane);
}

// The index is a move relative to the current lane: 1 from lane 2 of three asks for 3 and stops at
// 2. Only the lane state changes; MoveForward brings the body there.
void Character::ResetcharPos(int idx) {
    // A move past the outer lanes stops on the outer lane: no lane lies beyond it.
    const int last = std::max(NumberOfTracks() - 1, 0);
    int lane = trackIndex + idx;
    if (lane < 0 || lane > last) {
        GlobalInit::LogError("Character: a lane move by " + std::to_string(idx) +
                             " from lane " + std::to_string(trackIndex) +
                             " leaves the track; it stops at the outer lane");
        lane = std::clamp(lane, 0, last);
    }
    trackIndex = trackIndexTarget = lane;
    trackIndexPosition = static_cast<float>(lane);
    x = TrackXOf(lane);
}

// ---------------------------------------------------------------- jumps and rolls

void Character::Jump() {
    if (isInsideUnderpass) return;
    Running* running = Running::Instance();
    const bool fromHeight = running != nullptr && running->transitionFromHeight;
    // Lets a jump come slightly late, just after leaving an edge: the fall must still be slower
    // than the tolerance, a negative speed. With -30, a speed of -10 passes and -40 does not.
    const bool allowance = !isJumping && verticalSpeed <= 0 &&
                           verticalSpeed > verticalSpeed_jumpTolerance && !fromHeight;
    if (IsGrounded() || allowance) {
        isFalling = false;
        isJumping = true;
        IsGroundedFlag.SetValue(false);
        events.OnJump.Invoke();
        if (isJumpingHigher) {
            isJumpingWithSuperShoes = true;
            Game* game = Game::Instance();
            const float speed = game != nullptr ? game->currentSpeed : 0;
            JumpCurveData d;
            d.z_start = transform().position().z;
            // The curve is laid over distance and not time. Its length is that of an ordinary jump
            // of this height at the present speed, times the apex ratio.
            d.z_length = JumpLength(speed, jumpHeightSuperShoes) * superShoesJumpApexRatio;
            d.z_end = d.z_start + d.z_length;
            d.y_start = transform().position().y;
            superShoesJump = d;
            // MoveForward takes the height from the curve while superShoesJump is set, so no
            // launch speed is given.
            verticalSpeed = 0;
        } else {
            verticalSpeed = CalculateJumpVerticalSpeed(jumpHeight);
        }
        if (IsRunningOnGround()) {
            startedJumpFromGround = true;
            trainJump = smallCarJump = false;
            // The first look for a train below comes one sample length after take-off.
            trainJumpSampleZ = z + trainJumpSampleLength;
        }
    } else if (verticalSpeed < 0) {
        // A jump asked for while falling is remembered, and CheckInAirJump carries it out on
        // landing.
        inAirJump = true;
    }
}

void Character::CheckInAirJump() {
    if (IsGrounded() && inAirJump) {
        Jump();
        // Cleared even if Jump refused, as in an underpass, so the request is tried once only.
        inAirJump = false;
    }
}

void Character::OnJumpFromWater() {
    isFalling = false;
    isJumping = true;
    // Uses a fixed height of 60 with no ground test and no jump event.
    verticalSpeed = CalculateJumpVerticalSpeed(60);
}

void Character::Roll() {
    if (CharacterHooks::flypackInLanding && CharacterHooks::flypackInLanding()) return;
    // Rolling ends a super-shoes jump, since its curve would otherwise hold the runner up against
    // the downward speed.
    superShoesJump.reset();
    // Only the first call squeezes the capsules and throws the runner down. Rolling again during a
    // roll renews the end time and repeats the event.
    if (!isRolling) {
        squeezeCollider.Add(this);
        Running* running = Running::Instance();
        verticalSpeed = running != nullptr && running->transitionFromHeight
                            ? -250
                            : -CalculateJumpVerticalSpeed(jumpHeight);
    }
    isRolling = true;
    rollEndsAt_ = engine::Time::time() + rollDuration;
    events.OnRoll.Invoke();
}

void Character::EndRoll() {
    const bool enabled =
        characterController != nullptr && characterController->isActiveAndEnabled();
    // The runner is lifted before the capsules regain their height and then set down again, so
    // that they do not grow into the floor.
    if (enabled) characterController->Move({0, 2, 0});
    squeezeCollider.Remove(this);
    if (enabled) characterController->Move({0, -2, 0});
    isRolling = false;
    rollEndsAt_.reset();
}

void Character::DelegateSqueeze(bool squeeze) {
    if (squeeze) {
        if (characterController != nullptr) {
            // A height of 4 round a centre of 2 covers 0 to 4 above the origin, while the trigger
            // capsule below covers 2 to 6. The z of each centre is kept, and the saved standing
            // sizes come back on release.
            characterController->height = 4;
            characterController->center = {0, 2, characterControllerCenter.z};
        }
        if (characterCollider != nullptr) {
            characterCollider->height = 4;
            characterCollider->center = {0, 4, characterColliderCenter.z};
        }
    } else {
        if (characterController != nullptr) {
            characterController->height = characterControllerHeight;
            characterController->center = characterControllerCenter;
        }
        if (characterCollider != nullptr) {
            characterCollider->height = characterColliderHeight;
            characterCollider->center = characterColliderCenter;
        }
    }
}

// ---------------------------------------------------------------- gravity and forward motion

void Character::ApplyGravity() {
    const float dt = engine::Time::deltaTime();
    // The downward speed is required because the controller may still report ground in the frame a
    // jump starts, and the jump would be cancelled there.
    if (verticalSpeed < 0 && IsGrounded()) {
        // Only a jump that both started and ended on the ground counts as clearing something, so
        // landing on a train's roof does not. The train wins if both were seen.
        if (startedJumpFromGround && IsRunningOnGround()) {
            if (trainJump)
                events.OnJumpOverTrain.Invoke();
            else if (smallCarJump)
                events.OnJumpOverSmallCar.Invoke();
        }
        Running* running = Running::Instance();
        if (running == nullptr || running->currentRunPosition != Running::RunPositions::air)
            startedJumpFromGround = false;
        verticalSpeed = 0;
        IsGroundedFlag.SetValue(true);
        // This branch is entered again on grounded frames, so the flags make the landing be
        // reported once for each jump or fall.
        if (isJumping || isFalling) {
            isJumping = isFalling = isJumpingWithSuperShoes = false;
            IsGroundedFlag.SetValue(true);
            NotifyOnLanding();
        }
    } else if (startedJumpFromGround && z > trainJumpSampleZ) {
        engine::RaycastHit hit;
        // Looks straight down for what the runner is passing over. One hit is enough: the flag
        // stays set until the next jump from the ground.
        if (engine::Physics::Raycast(transform().position(), engine::Vector3(0, -1, 0), hit)) {
            const engine::GameObject& go = hit.collider->gameObject();
            if (go.CompareTag("HitMovingTrain") || go.CompareTag("HitTrain"))
                trainJump = true;
            else if (go.CompareTag("HitMovingSmallCar") || go.CompareTag("HitSmallCar"))
                smallCarJump = true;
        }
        trainJumpSampleZ += trainJumpSampleLength;
    }
    // Also applied after the speed was zeroed above, which keeps it slightly negative on the
    // ground and lets the landing branch run again next time.
    verticalSpeed -= dt * gravity * (isStairing() ? 1.5f : 1.0f);
    // Announced once per fall, since isFalling blocks it until landing. Rolls, stairs and heights
    // up to 0.7 do not count as falling.
    if (!IsGrounded() && !isFalling && verticalSpeed < verticalFallSpeedLimit && !isRolling &&
        !isStairing() && transform().position().y > 0.7f) {
        isFalling = true;
        events.OnHangtime.Invoke();
        IsGroundedFlag.SetValue(false);
    }
}

void Character::MoveForward() {
    const engine::Vector3 p = transform().position();
    Game* game = Game::Instance();
    const float s = game != nullptr ? game->currentSpeed : 0;
    const float dt = engine::Time::deltaTime();
    engine::Vector3 v = engine::Vector3::Up() * (verticalSpeed * dt);
    // The point on the track after this frame's distance; d below is the step from the current x
    // and z to it.
    const engine::Vector3 target = TrackPosition(x, z + s * dt);
    if (superShoesJump) {
        const JumpCurveData& d = *superShoesJump;
        if (d.z_end > z) {
            // Progress at the end of this step. With a start of 100, a length of 200 and a next z
            // of 200, u is 0.5, the top of the default curve. The step is the difference to the
            // present height, so the runner lands on the curve.
            const float u = d.z_length > 0 ? (z + s * dt - d.z_start) / d.z_length : 1;
            v = engine::Vector3::Up() *
                (d.y_start + superSneakersJumpCurve.Evaluate(u) * jumpHeightSuperShoes - p.y);
        } else {
            // Past the curve's end, gravity takes over from a standstill.
            superShoesJump.reset();
            verticalSpeed = 0;
            v = {};
        }
    }
    // Replaces the vertical step with a long push down so that the runner follows the steps; the
    // controller stops it at the surface.
    if (isStairing() && !isJumping) v = engine::Vector3(0, -1, 0) * 100;
    const engine::Vector3 d = target - engine::Vector3(p.x, 0, p.z);
    // With the controller off, only the track step is applied and the vertical one is dropped.
    if (characterController != nullptr && characterController->isActiveAndEnabled())
        characterController->Move(v + d);
    else
        transform().SetPosition(p + d);
    // Read back because an obstacle may have stopped the controller short of the target.
    z = transform().position().z;
    if (IsGrounded()) lastGroundedY_ = p.y;
}

void Character::PlaceAt(engine::Vector3 position) {
    StopAllRoutines();  // a lane change or checkpoint move under way would pull it back
    // `position` is a world point; `x` is the runner's offset on the track. The nearest lane is
    // the one whose world x, at that distance, is closest.
    const auto worldX = [&](int lane) { return TrackPosition(TrackXOf(lane), position.z).x; };
    // The strict comparison gives a tie to the lower lane.
    int nearest = 0;
    for (int lane = 1; lane < NumberOfTracks(); ++lane)
        if (std::abs(worldX(lane) - position.x) < std::abs(worldX(nearest) - position.x))
            nearest = lane;
    trackIndex = trackIndexTarget = nearest;
    trackIndexPosition = static_cast<float>(nearest);
    trackMovement = trackMovementNext = 0;
    x = TrackXOf(nearest);
    z = position.z;
    // Uses the lane's world x instead of the given one, so the body agrees with the lane state set
    // above.
    transform().SetPosition({worldX(nearest), position.y, position.z});
    NoteContactPass();
    verticalSpeed = 0;
    lastGroundedY_ = position.y;
}

void Character::MoveWithGravity() {
    if (characterController == nullptr || !characterController->isActiveAndEnabled()) return;
    const float dt = engine::Time::deltaTime();
    // The limit of 0 drops any upward speed, so this moves the runner only down.
    verticalSpeed = std::min(verticalSpeed - gravity * dt, 0.0f);
    characterController->Move(engine::Vector3::Up() * (dt * verticalSpeed));
}

// ---------------------------------------------------------------- checkpoints

void Character::SetBackToCheckPoint(float zoomTime) {
    // Without a hook or an earlier checkpoint the runner keeps its distance and returns only to
    // the initial lane.
    const float newZ =
        CharacterHooks::lastCheckPoint ? CharacterHooks::lastCheckPoint(z).value_or(z) : z;
    trackIndex = trackIndexTarget = initialTrackIndex;
    trackIndexPosition = static_cast<float>(initialTrackIndex);
    trackMovement = trackMovementNext = 0;
    StopAllRoutines();
    // x and z are not set here, because the routine glides from their present values.
    StartRoutine(MoveCharacterToPosition(TrackXOf(initialTrackIndex), newZ, zoomTime));
}

engine::Routine Character::MoveCharacterToPosition(float newX, float newZ, float time) {
    const float startX = x, startZ = z, startY = transform().position().y;
    // No game state is active during the move; Running comes back at the end, once the controller
    // and collisions are on again.
    if (Game* game = Game::Instance()) game->ChangeState(nullptr);
    immuneToCriticalHit = true;
    stopColliding = true;
    if (characterController != nullptr) characterController->SetEnabled(false);
    NotifyOnTutorialMoveBackToCheckPoint(time);
    float elapsed = 0;
    for (;;) {
        const float t = time > 0 ? std::min(elapsed / time, 1.0f) : 1.0f;
        x = SmoothStep(startX, newX, t);
        z = SmoothStep(startZ, newZ, t);
        // The runner comes down once on the way: a quarter sine wave of t, in radians.
        const float fall = std::sin(t * std::numbers::pi_v<float> / 2);
        // The fall runs ahead of the glide: halfway in time the runner has come down about 79
        // percent, from 100 to about 21.
        transform().SetPosition(TrackPosition(x, z) +
                                engine::Vector3::Up() * SmoothStep(startY, 0, fall));
        if (t >= 1) break;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    immuneToCriticalHit = false;
    if (characterController != nullptr) characterController->SetEnabled(true);
    NotifyOnTutorialStartFromCheckPoint();
    stopColliding = false;
    ResetWalls();
    if (Game* game = Game::Instance()) game->ChangeState(game->GetRunning());
}

// A checkpoint passed in is used before the hook's next one, and with neither nothing moves. The
// move is immediate, so the camera is told to reset too.
void Character::SetFrontToCheckPoint(std::optional<CharacterHooks::CheckPoint> tcp) {
    if (!tcp && CharacterHooks::nextCheckPoint) tcp = CharacterHooks::nextCheckPoint(z);
    if (!tcp) return;
    trackIndex = trackIndexTarget = initialTrackIndex;
    trackIndexPosition = static_cast<float>(initialTrackIndex);
    trackMovement = trackMovementNext = 0;
    x = TrackXOf(initialTrackIndex);
    z = tcp->z;
    transform().SetPosition(TrackPosition(x, z) + engine::Vector3::Up() * tcp->y);
    if (CharacterHooks::cameraReset) CharacterHooks::cameraReset(transform().position());
}

// ---------------------------------------------------------------- small members

void Character::NotifyOnSpeedupEndlessStart(bool speedUp) {
    ShowSpeedLine(true);
    const bool mine = CharacterHooks::mineCarRiding && CharacterHooks::mineCarRiding();
    // The flag affects only the event, which is also held back in a mine car; the speed lines show
    // in either case.
    if (speedUp && !mine) events.OnSpeedUpEndlessStart.Invoke();
}

void Character::NotifyOnSpeedupEndlessEnd(bool) {
    ShowSpeedLine(false);
    events.OnSpeedUpEndlessEnd.Invoke();
}

void Character::ShowSpeedLine(bool show) {
    // The follow camera's speed-line particles: shown and played, or stopped and hidden.
    if (CharacterCamera* camera = CharacterCamera::Instance()) {
        if (engine::ParticleSystem* lines = camera->speedUpEndlessParticle.Get()) {
            if (show) {
                // Activated before playing, because particles on an inactive object do not play;
                // hiding runs in the reverse order.
                lines->gameObject().SetActive(true);
                lines->Play();
            } else {
                lines->Stop();
                lines->gameObject().SetActive(false);
            }
        }
    }
    if (CharacterHooks::speedLines) CharacterHooks::speedLines(show);
}

void Character::showSpacePlane(bool visual) {
    if (engine::Transform* plane = transform().Find("SpacePlane"))
        plane->gameObject().SetActive(visual);
}

// Slot 0 holds the left wall, and every direction other than Left reads slot 1. The runner must be
// grounded with its position inside the wall's box, edges included.
engine::Collider* Character::CanWallWithSwipeDir(SwipeDir dir) const {
    engine::Collider* wall = walls[dir == SwipeDir::Left ? 0 : 1].Get();
    if (wall == nullptr || !IsGrounded()) return nullptr;
    const engine::Bounds b = wall->bounds();
    const engine::Vector3 p = transform().position(), lo = b.min(), hi = b.max();
    const bool inside =
        p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    return inside ? wall : nullptr;
}

// Forgets the wall without touching its collider, unlike ResetWalls.
void Character::WallEndWithSwipeDir(SwipeDir dir) {
    walls[dir == SwipeDir::Left ? 0 : 1].Reset();
}

void Character::ResetWalls() {
    for (engine::Ref<engine::Collider>& wall : walls) {
        // Colliders are enabled before the references go, since afterwards they could not be found
        // from here.
        if (engine::Collider* c = wall.Get()) c->SetEnabled(true);
        wall.Reset();
    }
}
