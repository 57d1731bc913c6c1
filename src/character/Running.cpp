#include "character/Running.h"

#include "character/Runner.h"
#include "core/GlobalInit.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/RunHooks.h"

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

void Running::Start() {
    if (Game* game = Game::Instance()) game->OnIntroRun.AddKeyed(this, [this] { OnIntroRun(); });
}

void Running::OnDestroy() {
    if (Game* game = Game::Instance()) game->OnIntroRun.RemoveKey(this);
    if (instance_.Get() == this) instance_.Reset();
}

void Running::OnIntroRun() {
    intro = true;
}

void Running::IntroEnd() {
    intro = false;
    if (IRunner* r = IRunner::Current(); r != nullptr && r->IsStumbling()) r->StopStumble();
    if (Game* game = Game::Instance()) game->GameStart();
}

engine::Routine Running::Begin() {
    Game* game = Game::Instance();
    IRunner* runner = IRunner::Current();
    // Entry.
    inStair = transitionFromHeight = transitionFromSlingHeight = false;
    if (runner != nullptr) {
        const float h = runner->RunnerTransform().position().y;
        if (h > 70 && h < 125) transitionFromHeight = true;
        if (h > 200 && h < 230) transitionFromSlingHeight = true;
        if (transitionFromPogostick) transitionFromHeight = true;
        runner->lastGroundedY(h);
        lastOnGrounded = runner->IsGrounded();
    }
    tunnelStartPos = {};
    for (;;) {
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
            game->currentSpeed = game->mineOneWay ? game->MineEnterSpeed : game->currentLevelSpeed;
            game->HandleControls();
            // A swipe may have ended the run; the rest of the step belongs to running.
            if (game->CurrentState() != this) {
                co_await engine::NextFrame();
                continue;
            }
            runner->ApplyGravity();
            runner->MoveForward();
        }
        const bool grounded = runner->IsGrounded();
        if (grounded && (transitionFromHeight || transitionFromSlingHeight)) {
            transitionFromHeight = transitionFromSlingHeight = transitionFromPogostick = false;
        }
        if (grounded) runner->lastGroundedY(runner->RunnerTransform().position().y);
        lastOnGrounded = grounded;
        if (!intro) {
            runner->CheckInAirJump();
            game->UpdateMeters();
            UpdateInAirRunPosition();
            UpdateRunStateMeters();
        }
        co_await engine::NextFrame();
    }
}

void Running::HandleSwipe(SwipeDir dir, bool withoutCtl) {
    if (Game::Handoutctl && !withoutCtl) {
        Game::tutorialSwipeDir = dir;
        return;
    }
    Game* game = Game::Instance();
    IRunner* runner = IRunner::Current();
    if (intro || game == nullptr || runner == nullptr || game->mineOneWay) return;
    switch (dir) {
        case SwipeDir::Up:
            if (!inStair) runner->Jump();
            break;
        case SwipeDir::Down:
            runner->Roll();
            break;
        case SwipeDir::Left:
        case SwipeDir::Right: {
            const float speed = game->currentSpeed > 0 ? game->currentSpeed : game->speed.min;
            runner->ChangeTrack(dir == SwipeDir::Left ? -1 : 1, characterChangeTrackLength / speed);
            break;
        }
        default:
            break;
    }
}

void Running::HandleCriticalHit(bool isShake) {
    if (isShake && RunHooks::cameraShake) RunHooks::cameraShake();
    if (Game* game = Game::Instance()) game->WillDie();
}

void Running::StartUpstair(float stairLength, float slope) {
    inStair = true;
    slopeOfTunnel = slope;
    tunnelTotalDistance = stairLength;
    if (IRunner* r = IRunner::Current()) tunnelStartPos = r->RunnerTransform().position();
}

void Running::StartDownstair(float stairLength, float slope) {
    StartUpstair(stairLength, slope);
}

void Running::EndDownstair() {
    inStair = false;
    if (IRunner* r = IRunner::Current()) r->lastGroundedY(r->RunnerTransform().position().y);
}

float Running::GetStairYAtZ(float z) const {
    return tunnelStartPos.y + (z - tunnelStartPos.z) * slopeOfTunnel;
}

void Running::UpdateInAirRunPosition() {
    IRunner* r = IRunner::Current();
    if (r != nullptr && !r->IsGrounded())
        currentRunPosition = RunPositions::air;
    else if (r != nullptr && currentRunPosition == RunPositions::air)
        currentRunPosition = RunPositions::ground;  // the plain runner lands on the ground only
}

void Running::UpdateRunStateMeters() {
    Game* game = Game::Instance();
    IRunner* r = IRunner::Current();
    if (game == nullptr || r == nullptr) return;
    GameStats& s = GameStats::Instance();
    const float d = game->currentSpeed * engine::Time::deltaTime();
    if (currentRunPosition == RunPositions::air) {
        s.metersFly += d;
        return;
    }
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
