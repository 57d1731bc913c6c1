/*
 * Runs the section in which the runner drops from one city level to a lower one. A trigger volume
 * hands its camera nodes to FallingRun and makes it the current state; Begin then walks through
 * the nodes by the runner's z, and a node with the falling pose starts the volume's Fall routine.
 * During the drop the section part moves while the runner is held, and the controls return after
 * the landing wait. The flag isActive ties it together: it keeps Begin looping, lets a revive
 * return to the reached node, and is cleared by End or ResetFalling. FallingRunState is a separate
 * state that passes straight on to Running.
 */
#include "powerups/sections/FallingRun.h"

#include <algorithm>

#include "character/Character.h"
#include "character/CharacterHooks.h"
#include "character/view/CharacterRendering.h"
#include "core/GlobalInit.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "powerups/sections/SectionSteps.h"
#include "run/GameStats.h"
#include "run/RunHooks.h"
#include "run/camera/CurvedCameraConfig.h"
#include "run/camera/Tunnel.h"
#include "run/track/TrackPieceController.h"

namespace {

bool IsRunner(const engine::Collider& other) {
    const engine::GameObject& o = other.gameObject();
    // The runner's trigger capsule only: its other colliders share the tag, and a second
    // contact would enter the section a second time.
    return o.tag() == "Player" && o.name() == "ColliderPlayerCharacter";
}

// The runner in the run, without a search (none while no run scene holds one).
Character* Runner() { return dynamic_cast<Character*>(IRunner::Current()); }

// The runner's slide effect under the feet after the drop.
void Slide(bool on) {
    CharacterRendering::PlayXiaHuaEffect(on);
}

float ChangeDuration(const Game& g, float length) {
    // Covers the given track length at the present speed: 60 at speed 120 takes 0.5. A standing
    // game gives 0 instead of a division by zero.
    return g.currentSpeed > 0 ? length / g.currentSpeed : 0;
}

}  // namespace

// ---------------------------------------------------------------- the camera nodes

void FallingCameraConfig::NodeCameraConfig::Reflect(engine::FieldList<NodeCameraConfig>& f) {
    f("nodeTransform", &NodeCameraConfig::nodeTransform)("charPose", &NodeCameraConfig::charPose)(
        "cameraMode", &NodeCameraConfig::cameraMode)("nodeCameraConfig",
                                                     &NodeCameraConfig::nodeCameraConfig);
}

void FallingCameraConfig::Reflect(engine::FieldList<FallingCameraConfig>& f) {
    f("nodeCameraConfigs", &FallingCameraConfig::nodeCameraConfigs);
}

// ---------------------------------------------------------------- the volumes

void FallingManager::Reflect(engine::FieldList<FallingManager>& f) {
    f("managerType", &FallingManager::managerType)("fallTransform", &FallingManager::fallTransform)(
        "moveSpeed", &FallingManager::moveSpeed)(
        "startFallingRollHeight", &FallingManager::startFallingRollHeight)(
        "hidetrap", &FallingManager::hidetrap)("hideObstacle", &FallingManager::hideObstacle)(
        "ToCityType", &FallingManager::ToCityType);
}

void FallingManager::Awake() {
    // Kept so that the part's z can be restored even if a reset comes before the first fall.
    if (const engine::Transform* t = fallTransform.Get()) remembered_ = t->localPosition();
    ShowObstacles(false);
}

engine::Vector3 FallingManager::FallPosition(engine::Vector3 from, float t) {
    // Only x and y travel; z stays where it started. From x = 8 the part is at x = 4 and half the
    // way to kFallHeight when t is 0.5.
    return engine::Vector3::Lerp(from, {0, kFallHeight, from.z}, t);
}

void FallingManager::ShowObstacles(bool show) {
    for (const auto& ref : hideObstacle) {
        engine::GameObject* o = ref.Get();
        if (o == nullptr) {
            GlobalInit::LogError("hideObstacle has null");
            // One missing entry is logged and skipped, so the rest of the list is still switched.
            continue;
        }
        o->SetActive(show);
    }
}

void FallingManager::OnTriggerEnter(engine::Collider& other) {
    if (!IsRunner(other)) return;
    FallingRun* run = FallingRun::Instace();
    Game* g = Game::Instance();
    if (run == nullptr || g == nullptr) return;
    switch (managerType) {
        case FallingManagerType::BeforeFalling:
            // Entered once: a runner already in the section (back from a revive) stays in it.
            if (run->isActive) return;
            // With the controls off, Begin uses charFallingSpeed and HandleSwipe ignores input
            // until the landing wait ends.
            run->canController = false;
            // Must precede ChangeState, because Begin takes its camera nodes and the volume to
            // drop from what Enter stores. A volume without a camera config leaves the section
            // with no nodes, and so with no drop.
            run->Enter(this, GetComponent<FallingCameraConfig>(), GetComponent<engine::Spline>());
            g->StopAllAttachment();
            GameStats::Instance().ClearPowerups();
            g->ChangeState(run);
            break;
        case FallingManagerType::EndFalling:
            // Ignoring the exit outside the section keeps a runner who never entered it from
            // setting off the city transition.
            if (!run->isActive) return;
            if (engine::Transform* t = fallTransform.Get())
                t->SetLocalPosition({0, 0, remembered_.z});
            // End resets the volume that was entered, which is why this volume's own fallTransform
            // is put back separately above. End also asks for Running before the city transition
            // is picked up.
            run->End();
            g->SetTransitionCityOrder(ToCityType);
            g->PickupTransition();
            ShowObstacles(false);
            break;
        case FallingManagerType::StartFalling:
            break;
    }
}

void FallingManager::StarFalling() {
    ShowObstacles(false);
    if (Character* c = Runner()) c->NotifyOnFallingStart();
    // Read again because this is the start point of the interpolation, and the part may have moved
    // since Awake.
    if (const engine::Transform* t = fallTransform.Get()) remembered_ = t->localPosition();
    // While this is set, Begin neither handles controls nor moves the runner; Fall clears it at
    // the end.
    if (Game* g = Game::Instance()) g->isInFalling = true;
    falling_ = true;
    FallingRun::OnFallStarted.Invoke();
    // A fall still under way would move the same part in competition with the new one.
    StopRoutine(fall_);
    fall_ = StartRoutine(Fall());
}

engine::Routine FallingManager::Fall() {
    float t = 0;
    while (true) {
        Game* g = Game::Instance();
        Character* c = Runner();
        FallingRun* run = FallingRun::Instace();
        // The end is tested before the step, so the last position is shown for a frame before the
        // end signals go out. Clearing canShake also lets ShakeRoutine run out.
        if (t >= 1) {
            Slide(true);
            sections::CameraTransition(CameraFollowMode::FallingEnd, 1);
            if (run != nullptr) run->canShake = false;
            if (g != nullptr) g->isInFalling = false;
            falling_ = false;
            const engine::Transform* part = fallTransform.Get();
            FallingRun::OnFallEnded.Invoke(part != nullptr ? part->localPosition().y : kFallHeight);
            co_return;
        }
        // The drop lasts about 1 / moveSpeed seconds, so 0.5 takes two. moveSpeed has to be above
        // zero for the fall to end. The last step may hand FallPosition a t slightly above 1.
        t += engine::Time::deltaTime() * moveSpeed;
        if (t > 0.5f) {
            // Half-way down the lower city takes over: its sky, its objects, no trap door.
            if (g != nullptr) g->forceChangeScreenBg = true;
            if (engine::GameObject* trap = hidetrap.Get()) trap->SetActive(false);
            // Runs on each step of the second half, not just once, so the objects are switched on
            // repeatedly until the fall ends.
            ShowObstacles(true);
        }
        if (c != nullptr) sections::CameraFollow(c->transform().position());
        engine::Transform* part = fallTransform.Get();
        if (part != nullptr) part->SetLocalPosition(FallPosition(remembered_, t));
        // From the roll height on, every step signals the landing (the view's wait restarts
        // nothing: the first signal's wait hands back the controls).
        const float height = part != nullptr ? part->localPosition().y : kFallHeight * t;
        if (height >= startFallingRollHeight && c != nullptr) c->NotifyOnFallingEnd();
        co_await engine::NextFrame();
    }
}

void FallingManager::ResetFallingPostion() {
    // Stopped first, as a running fall would move the part again on its next step.
    StopRoutine(fall_);
    falling_ = false;
    // Goes to x and y zero with the remembered z, so only the z of the remembered position is
    // restored.
    if (engine::Transform* t = fallTransform.Get()) t->SetLocalPosition({0, 0, remembered_.z});
    if (engine::GameObject* trap = hidetrap.Get()) trap->SetActive(true);
    ShowObstacles(false);
}

// ---------------------------------------------------------------- the falling run

engine::Ref<FallingRun> FallingRun::instance_;

void FallingRun::SubscribeLanding() {
    Character* c = Runner();
    if (c == nullptr) return;
    // Landing from a jump below: the slide comes back and the camera settles.
    const engine::Ref<FallingRun> self(this);
    c->events.OnLanding.AddKeyed(this, [self](engine::Transform*) {
        FallingRun* run = self.Get();
        // Landings outside the section, or on the final stairs, leave the slide effect and the
        // camera alone.
        if (run == nullptr || !run->isActive || run->inEndStair) return;
        Slide(true);
        sections::CameraTransition(CameraFollowMode::FallingEnd, 1);
    });
}

void FallingRun::Reflect(engine::FieldList<FallingRun>& f) {
    f("characterChangeTrackLength", &FallingRun::characterChangeTrackLength)(
        "charFallingSpeed", &FallingRun::charFallingSpeed)("fallingShadowSize",
                                                           &FallingRun::fallingShadowSize);
}

void FallingRun::Awake() {
    // The first instance keeps the place; a second one does not replace it.
    if (instance_.Get() == nullptr) instance_ = engine::Ref<FallingRun>(this);
}

void FallingRun::Start() {
    isActive = false;
    InitState();
    const engine::Ref<FallingRun> self(this);
    // There may be no runner yet at this point, in which case nothing is subscribed and Begin
    // makes the subscription.
    SubscribeLanding();
    if (Game* g = Game::Instance()) {
        // Every new run starts outside the section, and so does the way back to the menu.
        g->OnIntroRun.AddKeyed(this, [self] {
            if (FallingRun* run = self.Get()) run->ResetFalling();
        });
        g->OnStageMenuSequence.AddKeyed(this, [self] {
            if (FallingRun* run = self.Get()) run->ResetFalling();
        });
    }
}

void FallingRun::OnDestroy() {
    // The landing event belongs to the runner and the other two to the game, so their handlers are
    // removed by key from each.
    if (Character* c = Runner()) c->events.OnLanding.RemoveKey(this);
    if (Game* g = Game::Instance()) {
        g->OnIntroRun.RemoveKey(this);
        g->OnStageMenuSequence.RemoveKey(this);
    }
    if (instance_.Get() == this) instance_.Reset();
}

FallingRun* FallingRun::Instace() {
    // The scene is searched only when no instance is known, and the result is kept for later
    // calls. With no current world the answer is null, so callers have to test it.
    if (FallingRun* s = instance_.Get()) return s;
    FallingRun* found =
        engine::World::CurrentOrNull() ? engine::FindObjectOfType<FallingRun>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<FallingRun>(found);
    return found;
}

void FallingRun::InitState() {}

int FallingRun::StartNodeIndex(bool reentry, int reachedNode) {
    // A return with node 3 reached resumes at 3, a fresh entry starts at 0 whatever was reached
    // before, and a negative index counts as 0.
    return reentry ? std::max(reachedNode, 0) : 0;
}

int FallingRun::LaneChangeToMiddle(int targetLane) {
    // Gives a step, not a lane: from 2 it is -1, from 0 it is 1, and in the middle 0.
    return targetLane == 2 ? -1 : targetLane == 0 ? 1 : 0;
}

float FallingRun::NodeProgress(float runnerZ, float zFrom, float zTo) {
    const float span = zTo - zFrom;
    // Two nodes at the same z would divide by zero, so the stretch counts as finished. Otherwise a
    // runner at 150 between 100 and 300 gets 0.25, and positions outside the stretch are held to 0
    // or 1.
    if (span == 0) return 1;
    return std::clamp((runnerZ - zFrom) / span, 0.0f, 1.0f);
}

void FallingRun::Enter(FallingManager* manager, FallingCameraConfig* config, engine::Spline* s) {
    fallingManager = engine::Ref<FallingManager>(manager);
    fallingCameraConfig = engine::Ref<FallingCameraConfig>(config);
    spline = engine::Ref<engine::Spline>(s);
}

void FallingRun::StepShadow() {
    // The runner's figure carries no shadow of its own here: its tilt follows the stairs only.
}

engine::Routine FallingRun::ShakeRoutine() {
    float t = 0;
    // Triggers a shake about once a second. canShake is read only between rounds, so clearing it
    // ends the loop after the current second and does not itself stop a shake in progress.
    while (canShake) {
        if (CharacterCamera* cam = CharacterCamera::Current())
            if (CameraShakeController* shake = cam->CameraShakeController_.Get())
                shake->FallingShake();
        while (t < 1) {
            t += engine::Time::deltaTime();
            co_await engine::NextFrame();
        }
        t = 0;
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
}

engine::Routine FallingRun::LandingWait(float seconds) {
    float factor = 0;
    // A length of zero or less skips the wait without yielding a frame.
    while (seconds > factor) {
        factor += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    landingWaiting_ = false;
    // If the section was left during the wait, the controls must stay off for the next entry.
    if (isActive) canController = true;
}

void FallingRun::OnFallLanding(float landingClipLength) {
    // Fall signals the landing on many steps, and this test lets only the first one start a wait.
    // It also ignores signals once the controls are back.
    if (landingWaiting_ || canController) return;
    // Set before the routine starts: if a zero-length wait finished at once, setting it afterwards
    // would leave it true and block later landings.
    landingWaiting_ = true;
    landing_ = StartRoutine(LandingWait(landingClipLength));
}

engine::Routine FallingRun::Begin() {
    Game* game = Game::Instance();
    Character* c = Runner();
    if (game == nullptr || c == nullptr) co_return;
    // The trigger volume does this as well, but a revive reaches this state through the revive
    // hook without passing the volume.
    game->StopAllAttachment();
    GameStats::Instance().ClearPowerups();
    SubscribeLanding();  // the runner of this run (made after this state when the scene loads)
    isInStumble = false;
    InitState();
    const int lane = LaneChangeToMiddle(c->TrackIndexTarget());
    // The runner is brought to the middle lane, since swipes are refused until after the landing.
    if (lane != 0) c->ChangeTrack(lane, ChangeDuration(*game, characterChangeTrackLength), false, false);
    // A revive comes back where the runner was: the nodes it passed stay passed.
    nodeIndex = StartNodeIndex(isActive, nodeIndex);
    // Has to follow StartNodeIndex, which reads the old value to tell a return from a fresh entry.
    // Set earlier, a new entry would resume at the node reached in the last one.
    isActive = true;
    inStair = false;
    sections::RunnerCollisions(true);
    if (CharacterCamera* cam = CharacterCamera::Current()) cam->SetEnabled(true);
    c->lastGroundedY(c->transform().position().y);
    while (isActive) {
        game->LayTrackChunks();
        const engine::Vector3 at = c->transform().position();
        // Fetched again on each frame, because ResetFalling can drop the config while this routine
        // is suspended. With none, count is 0 and no node is touched.
        FallingCameraConfig* config = fallingCameraConfig.Get();
        const int count = config != nullptr ? static_cast<int>(config->nodeCameraConfigs.size()) : 0;
        const auto nodeZ = [config](int i) {
            // The config is used without a null test, so this may be called only with an index
            // below count. A node without a transform counts as lying at z 0.
            const engine::Transform* t = config->nodeCameraConfigs[i].nodeTransform.Get();
            return t != nullptr ? t->position().z : 0.0f;
        };
        if (nodeIndex < count) {
            isInStumble = true;
            // At most one node is handled per frame; if the runner has passed two, the second
            // follows on the next frame.
            if (NodePassed(at.z, nodeZ(nodeIndex))) {
                const int i = nodeIndex;
                // The camera looks one node ahead: passing node 0 starts the shake and camera of
                // node 1 if that is a FallingStart node. The pose further down comes from the node
                // just passed.
                if (i + 1 < count &&
                    config->nodeCameraConfigs[i + 1].cameraMode == CameraFollowMode::FallingStart) {
                    canShake = true;
                    // A shake loop left from an earlier node would otherwise run beside the new
                    // one and double the shakes.
                    StopRoutine(shake_);
                    shake_ = StartRoutine(ShakeRoutine());
                    if (CharacterCamera* cam = CharacterCamera::Current()) {
                        cam->ReplaceFallingStartConfig(config->nodeCameraConfigs[i + 1].nodeCameraConfig);
                        cam->SetCameraTransition(CameraFollowMode::FallingStart, 1);
                    }
                }
                switch (config->nodeCameraConfigs[i].charPose) {
                    case CharacterPose::falling:
                        if (CharacterCamera* cam = CharacterCamera::Current())
                            if (CameraShakeController* shake = cam->CameraShakeController_.Get())
                                shake->StopFallingShake();
                        // StarFalling sets isInFalling, so already in this same frame the movement
                        // branch below is skipped.
                        if (FallingManager* m = fallingManager.Get()) m->StarFalling();
                        break;
                    case CharacterPose::stumble: c->NotifyFallingStumble(); break;
                    case CharacterPose::normal: break;
                }
                ++nodeIndex;
            }
            // Progress needs a passed node and a next one. nodeIndex has just been advanced, so
            // the stretch runs from the node behind the runner to the one ahead; before the first
            // and after the last node the camera gets no progress.
            if (nodeIndex > 0 && nodeIndex < count)
                if (CharacterCamera* cam = CharacterCamera::Current())
                    cam->CurrentCurvedRunwayProgress(
                        NodeProgress(at.z, nodeZ(nodeIndex - 1), nodeZ(nodeIndex)));
        } else {
            isInStumble = false;
        }
        game->UpdateMeters();
        // The fixed falling speed holds from entry until the landing wait ends, then the level's
        // speed takes over.
        game->currentSpeed = canController ? game->currentLevelSpeed : charFallingSpeed;
        // During the drop the section part moves in Fall, so the runner gets no forward step and
        // no gravity.
        if (game->isInFalling) {
            sections::CameraTransition(CameraFollowMode::FallingEnd, 1);
        } else {
            game->HandleControls();
            // A control may have led to another state, and this routine must not go on moving the
            // runner under it. isActive is left as it is, so a return picks up at the same node.
            if (game->CurrentState() != this) co_return;
            c->MoveForward();
            c->ApplyGravity();
        }
        const engine::Quaternion tilt = engine::Quaternion::Euler({-30, 0, 0});
        // On the final stairs the figure eases into the tilt, covering 2 * deltaTime of the
        // remaining turn each frame, or 4% at 0.02 s. Elsewhere it is set upright at once.
        if (inEndStair)
            c->transform().SetRotation(
                engine::Slerp(c->transform().rotation(), tilt, 2 * engine::Time::deltaTime()));
        else
            c->transform().SetRotation(engine::Quaternion::Identity());
        sections::CameraFollow(c->transform().position());
        co_await engine::NextFrame();
    }
}

void FallingRun::HandleSwipe(SwipeDir dir, bool /*withoutCtl*/) {
    if (!canController) return;
    Game* g = Game::Instance();
    Character* c = Runner();
    if (g == nullptr || c == nullptr) return;
    const float duration = ChangeDuration(*g, characterChangeTrackLength);
    switch (dir) {
        case SwipeDir::Right: c->ChangeTrack(1, duration, false, false); break;
        case SwipeDir::Left: c->ChangeTrack(-1, duration, false, false); break;
        case SwipeDir::Up:
            // No jumps on the stairs. Elsewhere the slide effect goes off with the jump, and the
            // handler from SubscribeLanding turns it on again at the landing.
            if (inStair) break;
            c->Jump();
            Slide(false);
            break;
        default: break;
    }
}

void FallingRun::HandleCriticalHit(bool isShake) {
    if (isShake && RunHooks::cameraShake) RunHooks::cameraShake();
    // isActive stays set through the hit, which is what lets the revive hook bring the runner back
    // into the section. The hooks around this call are optional and are skipped when not
    // installed.
    if (Game* g = Game::Instance()) g->WillDie();
    if (CharacterHooks::stopSpeedUpEffect) CharacterHooks::stopSpeedUpEffect();
}

void FallingRun::End() {
    Slide(false);
    // Ends the loop in Begin and keeps a landing wait still running from giving the controls back.
    // nodeIndex can stay as it is, because the next entry then counts as fresh and starts at 0.
    isActive = false;
    Game* g = Game::Instance();
    // The upper city's sky comes back with the next scenery step.
    if (g != nullptr) g->forceChangeScreenBg = true;
    Character* c = Runner();
    if (c != nullptr) {
        c->NotifyOnFallingRunStateEnd();
        c->transform().SetRotation(engine::Quaternion::Identity());
    }
    StepShadow();
    isInStumble = false;
    canController = false;
    canShake = false;
    if (FallingManager* m = fallingManager.Get()) m->ResetFallingPostion();
    // Running is requested before OnFallingRunLeft is raised, so listeners are told once the
    // section's flags are cleared and its part is back in place.
    if (g != nullptr) g->ChangeState(g->GetRunning());
    OnFallingRunLeft.Invoke();
}

void FallingRun::ResetFalling() {
    Slide(false);
    // Unlike End, this neither changes the game's state nor raises OnFallingRunLeft; it only
    // clears the section for a new run or the menu.
    isActive = false;
    canShake = false;
    canController = false;
    isInStumble = false;
    inStair = inEndStair = false;
    nodeIndex = 0;
    // Cleared by hand because stopping the routine keeps LandingWait from reaching its own reset.
    // Left true, it would make OnFallLanding ignore the landings of later drops.
    landingWaiting_ = false;
    StopRoutine(landing_);
    StopRoutine(shake_);
    if (Game* g = Game::Instance()) {
        g->forceChangeScreenBg = false;
        g->isInFalling = false;
    }
    fallingCameraConfig.Reset();
    spline.Reset();
    if (Character* c = Runner()) c->transform().SetRotation(engine::Quaternion::Identity());
    StepShadow();
    // The volume reference is kept, unlike the config and the spline, and its part is put back
    // last.
    if (FallingManager* m = fallingManager.Get()) m->ResetFallingPostion();
}

void FallingRun::StartUpstair(float, float) {
    if (Character* c = Runner()) c->NotifyOnFallingTunnerlStart();
    // Blocks jumping until EndUpstair clears it.
    inStair = true;
    sections::CameraTransition(CameraFollowMode::FallingUpTunnel, 1);
}

void FallingRun::StartEndUpstair(float, float) {
    inStair = true;
    // Turns on the tilt in Begin and silences the landing handler, so a landing here does not
    // bring the slide effect back.
    inEndStair = true;
    sections::CameraTransition(CameraFollowMode::FallingUpTunnel, 1);
    if (Character* c = Runner()) c->NotifyOnFallingRunStateEnd();
}

void FallingRun::EndUpstair() {
    Slide(false);
    // Cleared before the jump, so that the landing from it passes the handler's inEndStair test
    // and restores the slide effect.
    inStair = inEndStair = false;
    if (Character* c = Runner()) c->Jump();
    sections::CameraTransition(CameraFollowMode::FallingUpTunnelEnd, 1);
}

// ---------------------------------------------------------------- the spline falling state

engine::Ref<FallingRunState> FallingRunState::instance_;

void FallingRunState::Reflect(engine::FieldList<FallingRunState>& f) {
    f("CharRopeDistance", &FallingRunState::CharRopeDistance)("CharClamp",
                                                               &FallingRunState::CharClamp)(
        "charRockSpeed", &FallingRunState::charRockSpeed)(
        "accelerationSpeed", &FallingRunState::accelerationSpeed)(
        "swingSpeed", &FallingRunState::swingSpeed)("wrapMode", &FallingRunState::wrapMode);
}

void FallingRunState::Awake() {
    if (instance_.Get() == nullptr) instance_ = engine::Ref<FallingRunState>(this);
}

void FallingRunState::Start() { InitState(); }

void FallingRunState::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

FallingRunState* FallingRunState::Instance() {
    if (FallingRunState* s = instance_.Get()) return s;
    FallingRunState* found =
        engine::World::CurrentOrNull() ? engine::FindObjectOfType<FallingRunState>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<FallingRunState>(found);
    return found;
}

void FallingRunState::InitState() {}

void FallingRunState::NotifyOnStart() { OnStartFalling.Invoke(); }
void FallingRunState::NotifyOnStop() { OnStopFalling.Invoke(); }

void FallingRunState::End() {
    // The state is left with no spline or camera config, so neither carries over into a later use.
    nodeidx = 1;
    Spline.Reset();
    CameraCongfig.Reset();
    if (Character* c = Runner()) {
        c->ResetCharPosByX();
        c->ResetCanBackRunTime();
    }
    if (Game* g = Game::Instance()) g->ChangeState(g->GetRunning());
}

engine::Routine FallingRunState::Begin() {
    InitState();
    // Start and stop are raised back to back and End asks for Running in the same step, so no
    // frame is spent falling in this state.
    NotifyOnStart();
    NotifyOnStop();
    End();
    // This co_await is also what makes the function a coroutine; without it there would be no
    // Routine to return.
    co_await engine::NextFrame();
}

// ---------------------------------------------------------------- installation

void InstallFallingRun() {
    engine::ComponentRegistry::Register<FallingRun>("FallingRun");
    engine::ComponentRegistry::Register<FallingRunState>("FallingRunState");
    engine::ComponentRegistry::Register<FallingManager>("FallingManager");
    engine::ComponentRegistry::Register<FallingCameraConfig>("FallingCameraConfig");
    TrackServices::fallingRunActive = [] {
        // Goes through Instace, so asking may search the scene when no instance is known yet.
        FallingRun* run = FallingRun::Instace();
        return run != nullptr && run->isActive;
    };
    Tunnel::fallingUpstair = [](bool endUp, float length, float slope) {
        FallingRun* run = FallingRun::Instace();
        // Tunnels report their stairs through this hook, and outside the section they must not
        // change the runner's camera or flags.
        if (run == nullptr || !run->isActive) return;
        if (endUp)
            run->StartEndUpstair(length, slope);
        else
            run->StartUpstair(length, slope);
    };
    Tunnel::fallingEndUpstair = [] {
        FallingRun* run = FallingRun::Instace();
        if (run != nullptr && run->isActive) run->EndUpstair();
    };
    // A revive inside the section comes back to it (before any other section's return).
    RunHooks::reviveSection = [other = RunHooks::reviveSection]() -> CharacterState* {
        // The hook found at installation is captured by value and asked only when this section is
        // not active. One installed later by plain assignment would cut this one off.
        FallingRun* run = FallingRun::Instace();
        if (run != nullptr && run->isActive) return run;
        return other ? other() : nullptr;
    };
    // The runner's view: after the landing clip the falling run takes the controls back.
    CharacterRendering::OnInitialized.AddKeyed(&FallingRun::OnFallEnded, [](CharacterRendering& view) {
        const engine::Ref<CharacterRendering> ref(&view);
        Character* c = Runner();
        // Without a runner at this moment the view gets no landing handler, and nothing here adds
        // it later.
        if (c == nullptr) return;
        // The addresses of OnFallStarted here and OnFallEnded above serve only as keys. The
        // handler itself runs on the runner's OnFallingEnd.
        c->events.OnFallingEnd.AddKeyed(&FallingRun::OnFallStarted, [ref] {
            CharacterRendering* v = ref.Get();
            FallingRun* run = FallingRun::Instace();
            if (v == nullptr || run == nullptr) return;
            // The view's clip length sets how long the controls stay off after the first landing
            // signal.
            run->OnFallLanding(v->FallingLandingLength());
        });
    });
}
