/*
 * Drives the ordinary run: frame by frame, the Begin routine ends the intro walk, lays track,
 * settles the speed, takes the controls, moves the runner and then lets the camera follow. The
 * speed comes before controls and movement because lane changes and forward motion are computed
 * from it. Swipes, hits, tunnels and stairs arrive through separate calls, and the tunnel and
 * stair ones leave a start point and length that later steps turn into camera progress. A ray cast
 * at each landing sets currentRunPosition, which decides the distance totals that grow.
 */
#include "character/Running.h"

#include <algorithm>

#include "character/CharacterHooks.h"
#include "character/Runner.h"
#include "core/AudioPlayer.h"
#include "core/GlobalInit.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "run/CharacterCamera.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/RunHooks.h"
#include "run/TasksManager.h"

engine::Ref<Running> Running::instance_;

void Running::Reflect(engine::FieldList<Running>& f) {
    f("transitionTimeFlypack", &Running::transitionTimeFlypack)(
        "transitionTimeMax", &Running::transitionTimeMax)("characterChangeTrackLength",
                                                          &Running::characterChangeTrackLength)(
        "speedupTransitionTime", &Running::speedupTransitionTime)(
        "speedupTransitionTimeLow", &Running::speedupTransitionTimeLow)(
        "GrindedTrainsBufferSize", &Running::GrindedTrainsBufferSize);
}

Running* Running::Instance() {
    if (Running* r = instance_.Get()) return r;
    Running* found = engine::World::CurrentOrNull() ? engine::FindObjectOfType<Running>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<Running>(found);
    return found;
}

void Running::Awake() {
    instance_ = engine::Ref<Running>(this);
}

// Keeps handles to the very objects Start subscribes to, so that OnDestroy unsubscribes from those
// even if another game or runner has become current since.
void Running::CheckInit() {
    Game* game = Game::Instance();
    game_ = game != nullptr ? engine::Ref<Game>(game) : engine::Ref<Game>();
    stumbleShaker_ = IRunner::CurrentHandle();
}

void Running::Start() {
    CheckInit();
    if (Game* game = game_.Get()) game->OnIntroRun.AddKeyed(this, [this] { OnIntroRun(); });
    // Every stumble of the runner shakes the camera.
    if (IRunner* r = stumbleShaker_.Get()) {
        r->events.OnStumble.AddKeyed(
            this, [](StumbleType, StumbleHorizontalHit, StumbleVerticalHit, const std::string&) {
                if (RunHooks::cameraShake) RunHooks::cameraShake();
            });
    }
}

void Running::OnDestroy() {
    if (Game* game = game_.Get()) game->OnIntroRun.RemoveKey(this);
    if (IRunner* r = stumbleShaker_.Get()) r->events.OnStumble.RemoveKey(this);
    if (instance_.Get() == this) instance_.Reset();
}

void Running::OnIntroRun() {
    // Only sets the flag; the loop in Begin acts on it and holds back track laying, controls and
    // movement until IntroEnd.
    intro = true;
}

void Running::IntroEnd() {
    // Begin tests the flag again right after this call, so the first real movement happens in the
    // same step.
    intro = false;
    if (IRunner* r = IRunner::Current(); r != nullptr && r->IsStumbling()) r->StopStumble();
    if (Game* game = Game::Instance()) game->GameStart();
}

engine::Routine Running::Begin() {
    Game* game = Game::Instance();
    IRunner* runner = IRunner::Current();
    // Entry.
    inStair = transitionFromHeight = transitionFromSlingHeight = false;
    CameraEase ease;
    if (runner != nullptr) {
        const float h = runner->RunnerTransform().position().y;
        ease = EntryCameraEase(h);
        // Seeds the ground height with the entry height, so that a state entered in the air does
        // not aim the camera by a ground height from before.
        runner->lastGroundedY(h);
        lastOnGrounded = runner->IsGrounded();
    }
    if (CharacterCamera* cam = CharacterCamera::Current()) cam->SetEnabled(true);
    tunnelStartPos = {};
    for (;;) {
        // Both are fetched again in each step, since either can be gone or replaced after a
        // frame's wait.
        game = Game::Instance();
        runner = IRunner::Current();
        if (pause || game == nullptr || runner == nullptr) {
            co_await engine::NextFrame();
            continue;
        }
        // The intro walk ends when the menu avatar stops, at the latest once the runner is past
        // z = 0; without a menu avatar there is no walk.
        const bool walking = RunHooks::menuAvatarWalking && RunHooks::menuAvatarWalking();
        if (intro && (!walking || runner->RunnerTransform().position().z > 0)) IntroEnd();
        if (!intro && !game->GoingBackToCheckpoint()) {
            game->LayTrackChunks();
            ApplySpeedZone(*game, *runner);
            game->HandleControls();
            // A swipe may have ended the run; the rest of the step belongs to running.
            if (game->CurrentState() != this) {
                co_await engine::NextFrame();
                continue;
            }
            runner->ApplyGravity();
            runner->MoveForward();
        }
        // Done after the movement and before FollowCamera, which takes its target from this
        // height. In the air the last value stands.
        if (runner->IsGrounded()) runner->lastGroundedY(runner->RunnerTransform().position().y);
        FollowCamera(*runner, ease, game->GoingBackToCheckpoint());
        if (!intro) {
            runner->CheckInAirJump();
            game->UpdateMeters();
            // Comes before the meters so that the distance of a landing step already counts for
            // the surface landed on.
            UpdateInAirRunPosition();
            UpdateRunStateMeters();
        }
        co_await engine::NextFrame();
    }
}

void Running::HandleSwipe(SwipeDir dir, bool withoutCtl) {
    // The tutorial is asked first, even during the intro; a swipe it takes goes no further.
    if (TutorialTakesSwipe(dir, withoutCtl)) return;
    Game* game = Game::Instance();
    IRunner* runner = IRunner::Current();
    if (intro || game == nullptr || runner == nullptr || game->mineOneWay) return;
    // A mine cart entering a speed-change zone, and the boss phase out in space, take no swipes.
    const bool inMineCart = CharacterHooks::mineCarRiding && CharacterHooks::mineCarRiding();
    if (inMineCart && game->IsStartChangeSpeed) return;
    if (CharacterHooks::bossIntoSpace && CharacterHooks::bossIntoSpace()) return;
    switch (dir) {
        case SwipeDir::Up:
            if (!inStair) runner->Jump();
            break;
        case SwipeDir::Down:
            runner->Roll();
            break;
        case SwipeDir::Left:
        case SwipeDir::Right: {
            // The lane change covers a fixed length of track, so it gets quicker with speed: a
            // length of 30 takes 0.3 s at speed 100. At a standstill the minimum speed stands in,
            // which avoids dividing by zero.
            const float speed = game->currentSpeed > 0 ? game->currentSpeed : game->speed.min;
            runner->ChangeTrack(dir == SwipeDir::Left ? -1 : 1, characterChangeTrackLength / speed);
            break;
        }
        default:
            break;
    }
}

// A false isShake leaves out the camera shake only; the death itself goes ahead.
void Running::HandleCriticalHit(bool isShake) {
    if (isShake && RunHooks::cameraShake) RunHooks::cameraShake();
    if (Game* game = Game::Instance()) game->WillDie();
    // The runner's speed lines go with the run.
    if (CharacterHooks::stopSpeedUpEffect) CharacterHooks::stopSpeedUpEffect();
}

void Running::StartTunnel(float tunnelLength) {
    // Tunnels and stairs share this length and start point, so the one started last is the one
    // whose progress FollowCamera reports.
    tunnelTotalDistance = tunnelLength;
    if (IRunner* r = IRunner::Current()) tunnelStartPos = r->RunnerTransform().position();
    if (CharacterCamera* cam = CharacterCamera::Current()) cam->SetCameraToTunnleTransition();
}

void Running::StartUpstair(float stairLength, float slope) {
    inStair = true;
    // The slope serves GetStairYAtZ; the camera progress needs only the length and the start
    // point.
    slopeOfTunnel = slope;
    tunnelTotalDistance = stairLength;
    if (IRunner* r = IRunner::Current()) tunnelStartPos = r->RunnerTransform().position();
    if (CharacterCamera* cam = CharacterCamera::Current())
        cam->SetCameraTransition(CameraFollowMode::StairUp, 1);
}

void Running::StartDownstair(float stairLength, float slope) {
    inStair = true;
    slopeOfTunnel = slope;
    tunnelTotalDistance = stairLength;
    if (IRunner* r = IRunner::Current()) tunnelStartPos = r->RunnerTransform().position();
    if (CharacterCamera* cam = CharacterCamera::Current())
        cam->SetCameraTransition(CameraFollowMode::StairDown, 1);
}

void Running::EndUpstair() {
    inStair = false;
    // To the falling-tunnel-end view, which hands back to the normal follow when it is done.
    if (CharacterCamera* cam = CharacterCamera::Current())
        cam->SetCameraTransition(CameraFollowMode::FallingUpTunnelEnd, 1);
}

// Sets currentSpeed for this step. A starting ramp takes precedence over an ending one, and a zone
// flag whose config is gone falls through to the plain speed.
void Running::ApplySpeedZone(Game& game, IRunner& runner) {
    const float now = static_cast<float>(engine::Time::time());
    const SpeedChangeConfig* zone = game.speedConfig.Get();
    CharacterCamera* cam = CharacterCamera::Current();
    // Every camera transition here is issued again each step (1 s long), so the camera keeps
    // approaching the zone's config while the ramp lasts.
    auto camera = [cam](CameraFollowMode mode) {
        if (cam != nullptr) cam->SetCameraTransition(mode, 1);
    };
    if (game.IsStartChangeSpeed && zone != nullptr) {
        const float c = zone->speedToTargetCurved.Evaluate(
            SpeedChangeConfig::RampTime(now - game.StartChangeTime, zone->changeDuration));
        // Two ways to ramp from the speed at entry. From 100 with the curve at 0.5, an addSpeed of
        // 40 gives 120, while a target speed of 60 gives 80.
        if (zone->changeType != SpeedChangeConfig::SpeedChangeType::TargetSpeed) {
            game.currentSpeed = game.StartChangeLevelSpeed + c * zone->addSpeed;
            camera(zone->addSpeed > 0 ? CameraFollowMode::SpeedUpEndless
                                      : CameraFollowMode::SpeedDownEndless);
        } else {
            game.currentSpeed =
                game.StartChangeLevelSpeed + c * (zone->targetSpeed - game.StartChangeLevelSpeed);
            camera(zone->targetSpeed > game.StartChangeLevelSpeed
                       ? CameraFollowMode::SpeedUpEndless
                       : CameraFollowMode::SpeedDownEndless);
        }
    } else if (game.IsEndChangeSpeed && zone != nullptr) {
        const float e = zone->speedToNormalCurved.Evaluate(
            SpeedChangeConfig::RampTime(now - game.EndChangeTime, zone->endDuration));
        // The curve value weighs two speeds: 1 gives EndChangeLevelSpeed and 0 gives
        // currentLevelSpeed. With 140 and 100, a value of 0.25 gives 110.
        game.currentSpeed =
            game.currentLevelSpeed + e * (game.EndChangeLevelSpeed - game.currentLevelSpeed);
        // Clearing the flag makes the end event go out once per ramp. This step keeps the ramp's
        // speed; the next one takes the plain level speed.
        if (now - game.EndChangeTime >= zone->endDuration) {
            runner.NotifyOnSpeedupEndlessEnd(true);
            game.IsEndChangeSpeed = false;
        }
        camera(CameraFollowMode::SpeedChangeEnd);
    } else {
        game.currentSpeed = game.mineOneWay ? game.MineEnterSpeed : game.currentLevelSpeed;
    }
}

// Chooses the camera ease from the entry height. The two bands do not overlap, and the pogostick
// case comes last so that its length wins: entered from a pogostick at height 100, the ease gets
// transitionTimeMax and a roll. Heights of exactly 70, 125, 200 or 230 fall in no band.
Running::CameraEase Running::EntryCameraEase(float h) {
    CameraEase ease;
    // Bounds exclusive on both sides.
    if (h > 70 && h < 125) {
        ease.length = transitionTimeFlypack;
        transitionFromHeight = true;
    }
    if (h > 200 && h < 230) {
        ease.length = transitionTimeFlypack;
        transitionFromSlingHeight = true;
    }
    if (transitionFromPogostick) {
        ease.length = transitionTimeMax;
        transitionFromHeight = true;
        ease.withRoll = h < 160;
    }
    return ease;
}

void Running::FollowCamera(IRunner& runner, CameraEase& ease, bool goingBackToCheckpoint) {
    const float dt = engine::Time::deltaTime();
    const bool grounded = runner.IsGrounded();
    const engine::Vector3 at = runner.RunnerTransform().position();
    // Touching the ground shortens the ease. This must come before the flags and withRoll are
    // cleared further down, as they select the rate.
    if (grounded && transitionFromHeight)
        ease.length -= dt * (ease.withRoll ? speedupTransitionTimeLow : speedupTransitionTime);
    if (grounded && transitionFromSlingHeight) ease.length -= dt * speedupTransitionTimeLow;

    // The target: the runner's lane and z at a ground-based height.
    engine::Vector3 position = at;
    CameraHeightInput in;
    in.goingBackToCheckpoint = goingBackToCheckpoint;
    in.inStair = inStair;
    in.grounded = grounded;
    in.groundedBefore = lastOnGrounded;
    in.superShoesJump = runner.InSuperShoesJump();
    in.transitionFromHeight = transitionFromHeight;
    in.runnerY = at.y;
    in.lastGroundedY = runner.lastGroundedY();
    position.y = CameraTargetY(in);
    // Updated only after CameraTargetY has compared the old and new values, and before the return
    // for a missing camera, so that landings are still noticed without one.
    lastOnGrounded = grounded;

    CharacterCamera* cam = CharacterCamera::Current();
    if (cam == nullptr) return;
    // A tunnel or stair of no length is passed at once instead of dividing by zero.
    const float progress =
        tunnelTotalDistance > 0 ? (at.z - tunnelStartPos.z) / tunnelTotalDistance : 1.0f;
    // Progress is the share of the length covered: started at z 100 with a length of 200, z 150
    // gives 0.25. It is not clamped here, so it goes above 1 once the runner is past the end.
    cam->CurrentTunnelProgress(progress);
    cam->VantorExitCameraProgress(progress);
    cam->VantorEnterCameraProgress(progress);
    // The ceiling is passed on ahead of UpdatePosition, in each step spent inside.
    if (runner.IsInsideVantor()) cam->SetMaxCameraHeight(runner.vantorMaxY());

    // The spring progress of the ease-out; one of no length (or used up) is complete.
    auto easeProgress = [&ease] {
        return ease.length > 0 ? std::clamp(ease.time / ease.length, 0.0f, 1.0f) : 1.0f;
    };
    // On landing the target drops to the runner's own height, and what is left of the ease is
    // handed to the fast branch below from the next step on.
    auto landed = [&] {
        ease.fast = true;
        position.y = at.y;
        runner.ForceLeaveVantor();
    };
    bool heightBlend = false;
    // This flag is tested before the sling one, so it decides when a pogostick entry between 200
    // and 230 has set both.
    if (transitionFromHeight) {
        ease.time += dt;
        cam->CurrentSpringProgress(easeProgress());
        // With a roll, the first pass issues the spring transition once and clears withRoll; the
        // pass after that clears the pogostick flag. Without a roll no spring transition is issued
        // here.
        if (ease.withRoll) {
            ease.withRoll = false;
            cam->SetCameraTransition(CameraFollowMode::SpringDown, 1);
        } else {
            transitionFromPogostick = false;
        }
        if (grounded) {
            transitionFromHeight = transitionFromPogostick = false;
            ease.withRoll = false;
            landed();
        }
    } else if (transitionFromSlingHeight) {
        ease.time += dt;
        cam->CurrentSpringProgress(easeProgress());
        ease.withRoll = false;
        // Issued again in every step of the drop, unlike the single call in the branch above.
        cam->SetCameraTransition(CameraFollowMode::SpringDown, 1);
        if (grounded) {
            transitionFromSlingHeight = false;
            landed();
        }
    } else if (ease.fast) {
        // After landing the ease runs at double rate: with a length of 1 s and 0.4 s used, the
        // remaining 0.6 s passes in 0.3 s.
        ease.time += 2 * dt;
        cam->CurrentSpringProgress(easeProgress());
        if (ease.time >= ease.length) ease.fast = false;
    } else {
        // The height blend is asked for only when no ease is under way.
        heightBlend = true;
    }
    cam->UpdatePosition(position, engine::Quaternion::Identity(), dt, heightBlend);
}

void Running::EndDownstair() {
    inStair = false;
    // Takes the height at the foot of the stair as the ground height, even if the runner is in the
    // air at that moment.
    if (IRunner* r = IRunner::Current()) r->lastGroundedY(r->RunnerTransform().position().y);
}

float Running::GetStairYAtZ(float z) const {
    // A straight line from the start point: from y 10 at z 100 with slope 0.5, z 140 gives 30. A
    // negative slope leads down.
    return tunnelStartPos.y + (z - tunnelStartPos.z) * slopeOfTunnel;
}

// The surface is looked up only on the step that leaves the air; after that it stands until the
// runner is airborne again.
void Running::UpdateInAirRunPosition() {
    IRunner* r = IRunner::Current();
    if (r != nullptr && !r->IsGrounded()) {
        currentRunPosition = RunPositions::air;
    } else if (r != nullptr && currentRunPosition == RunPositions::air) {
        // Landed: on the ground unless the surface below says otherwise.
        currentRunPosition = RunPositions::ground;
        UpdateGroundTag();
    }
}

// The order of the tests sets their priority. With the ground at 10 and the runner at 50, a
// super-shoes jump gives 30, while an ordinary jump gives 10 and so does not lift the camera.
// Falling below the last ground, say to 4, gives 4, and the camera goes down with the runner.
float Running::CameraTargetY(const CameraHeightInput& in) {
    if (in.goingBackToCheckpoint) return in.lastGroundedY;
    if (in.inStair && !in.grounded) return in.runnerY;
    // A super-shoes jump is high: the camera rises half as much, unless it is easing out of a
    // drop from height, which has a target of its own.
    if (in.superShoesJump && !in.transitionFromHeight) return (in.lastGroundedY + in.runnerY) * 0.5f;
    if (!in.groundedBefore && in.grounded) return in.runnerY;
    if (in.grounded) return in.lastGroundedY;
    return std::min(in.runnerY, in.lastGroundedY);
}

std::optional<Running::RunPositions> Running::PositionForTag(std::string_view tag) {
    // Tags are matched exactly. One that is not listed gives no position, and the caller then
    // keeps the plain ground it set before asking.
    if (tag == "Ground") return RunPositions::ground;
    if (tag == "HitTrain" || tag == "HitSmallCar") return RunPositions::train;
    if (tag == "HitMovingTrain" || tag == "HitMovingSmallCar") return RunPositions::movingTrain;
    if (tag == "Station") return RunPositions::station;
    return std::nullopt;
}

void Running::UpdateGroundTag() {
    IRunner* r = IRunner::Current();
    if (r == nullptr || engine::World::CurrentOrNull() == nullptr) return;
    // A mine cart lands with a clank of its own.
    if (CharacterHooks::mineCarRiding && CharacterHooks::mineCarRiding())
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound("mine_landing", false);
    engine::RaycastHit hit;
    // The ray starts one unit above the runner's position, so a surface level with that position
    // still lies below the start.
    const engine::Vector3 from = r->RunnerTransform().position() + engine::Vector3(0, 1, 0);
    if (!engine::Physics::Raycast(from, engine::Vector3(0, -1, 0), hit) || hit.collider == nullptr)
        return;
    const std::optional<RunPositions> p = PositionForTag(hit.collider->gameObject().tag());
    if (!p) return;
    currentRunPosition = *p;
    if (*p == RunPositions::train || *p == RunPositions::movingTrain) LandedOnTrain(*hit.collider);
}

// Keeps two separate counts. Grinding needs the board and counts a train once for as long as it is
// remembered, so a train pushed out of the list can count again. The landing task needs no board.
void Running::LandedOnTrain(engine::Collider& train) {
    const bool board = CharacterHooks::helmetActive && CharacterHooks::helmetActive();
    const engine::Ref<engine::Collider> ref(&train);
    if (board && std::find(GrindedTrains.begin(), GrindedTrains.end(), ref) == GrindedTrains.end()) {
        // At most GrindedTrainsBufferSize remembered: the oldest goes to make room.
        const size_t keep = static_cast<size_t>(std::max(GrindedTrainsBufferSize, 1));
        while (GrindedTrains.size() >= keep) GrindedTrains.pop_front();
        GrindedTrains.push_back(ref);
        GameStats::Instance().grindedTrains += 1;
    }
    // Compares with the last train only: landing twice in a row on one train counts once, but
    // going from A to B and back to A counts three times.
    if (lastLandTrain.Get() != &train.transform()) {
        lastLandTrain = engine::Ref<engine::Transform>(&train.transform());
        TasksManager::Instance().PlayerDidThis(MissionType::LandOnTrain, 1, -1);
    }
}

void Running::UpdateRunStateMeters() {
    Game* game = Game::Instance();
    IRunner* r = IRunner::Current();
    if (game == nullptr || r == nullptr) return;
    GameStats& s = GameStats::Instance();
    // The distance of this step from speed and frame time: speed 100 over 0.02 s adds 2.
    const float d = game->currentSpeed * engine::Time::deltaTime();
    // Airborne distance goes to the flying total alone, neither to a lane nor to a surface.
    if (currentRunPosition == RunPositions::air) {
        s.metersFly += d;
        return;
    }
    // On the ground the same distance is added twice, once to the lane's total and once to the
    // surface's, so the two groups must not be summed together.
    switch (r->TrackIndex()) {
        case 0:
            s.metersRunLeftTrack += d;
            break;
        case 1:
            s.metersRunCenterTrack += d;
            break;
        case 2:
            s.metersRunRightTrack += d;
            break;
        default:
            break;
    }
    switch (currentRunPosition) {
        case RunPositions::ground:
            s.metersRunGround += d;
            break;
        case RunPositions::station:
            s.metersRunStation += d;
            break;
        case RunPositions::train:
        case RunPositions::movingTrain:
            s.metersRunTrain += d;
            break;
        default:
            break;
    }
}

void Running::HandleDoubleTap() {
    // Passed on during the intro or a pause as well, as neither is tested here. With no hook set,
    // the tap does nothing.
    if (CharacterHooks::doubleTapBoard) CharacterHooks::doubleTapBoard();
}
