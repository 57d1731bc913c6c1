#include "powerups/sections/SpringJump.h"

#include <algorithm>

#include "character/Character.h"
#include "core/GlobalInit.h"
#include "engine/CurveField.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "powerups/sections/SectionMath.h"
#include "powerups/sections/SectionSteps.h"
#include "run/GameStats.h"

engine::Ref<SpringJump> SpringJump::instance_;

void SpringJump::Reflect(engine::FieldList<SpringJump>& f) {
    f("jumpHeight", &SpringJump::jumpHeight)("jumpCurve", &SpringJump::jumpCurve)(
        "jumpDistance", &SpringJump::jumpDistance)("characterChangeTrackLength",
                                                   &SpringJump::characterChangeTrackLength)(
        "fadeInPosition", &SpringJump::fadeInPosition)("hangtimePosition",
                                                       &SpringJump::hangtimePosition)(
        "rows", &SpringJump::rows)("startRowPosition", &SpringJump::startRowPosition)(
        "endRowPosition", &SpringJump::endRowPosition);
}

void SpringJump::Awake() {
    instance_ = engine::Ref<SpringJump>(this);
}

void SpringJump::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

SpringJump* SpringJump::Instance() {
    if (SpringJump* s = instance_.Get()) return s;
    SpringJump* found =
        engine::World::CurrentOrNull() ? engine::FindObjectOfType<SpringJump>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<SpringJump>(found);
    return found;
}

float SpringJump::HeightFactor(float t) const {
    if (jumpCurve.length() == 0) return sections::SpringHeightFactor(t);
    return jumpCurve.Evaluate(t);
}

void SpringJump::CheckSettings() {
    auto fix = [this](auto& value, auto fallback, const char* name) {
        if (value > 0) return;
        if (!warned_)
            GlobalInit::LogError(std::string("SpringJump: ") + name + " " +
                                 std::to_string(value) + " is not above 0; using " +
                                 std::to_string(fallback));
        warned_ = true;
        value = fallback;
    };
    fix(jumpDistance, 800.0f, "jumpDistance");
    fix(jumpHeight, 95.0f, "jumpHeight");
    fix(rows, 5, "rows");
    if (!(fadeInPosition >= 0)) fadeInPosition = 0;
}

void SpringJump::HandleSwipe(SwipeDir dir, bool withoutCtl) {
    if (Game::Handoutctl && !withoutCtl) {
        Game::tutorialSwipeDir = dir;
        return;
    }
    Game* g = Game::Instance();
    IRunner* r = IRunner::Current();
    if (g == nullptr || r == nullptr) return;
    const float duration = g->currentSpeed > 0 ? characterChangeTrackLength / g->currentSpeed : 0;
    if (dir == SwipeDir::Left) r->ChangeTrack(-1, duration);
    if (dir == SwipeDir::Right) r->ChangeTrack(1, duration);
    if (dir == SwipeDir::Down) {
        EndSpring();
        r->Roll();
    }
}

void SpringJump::Stop() {
    isActive = false;
    OnStop.Invoke();
}

void SpringJump::EndSpring() {
    Game* game = Game::Instance();
    if (!isActive || game == nullptr) return;
    isActive = false;
    OnStop.Invoke();
    if (Running* running = game->GetRunning()) running->transitionFromPogostick = true;
    game->ChangeState(game->GetRunning());
    sections::SetRunnerFall(0);
    if (IRunAttachments* a = game->Attachment()) a->Resume();
    reachedHangtime = false;
}

engine::Routine SpringJump::Begin() {
    Game* game = Game::Instance();
    IRunner* runner = IRunner::Current();
    if (game == nullptr || runner == nullptr) co_return;
    CheckSettings();
    isActive = true;
    if (Character* c = Character::Instance()) {
        c->inAirJump = false;
        c->isJumping = false;
        c->isFalling = false;
    }
    GameStats& stats = GameStats::Instance();
    stats.pickedUpPowerups(stats.pickedUpPowerups() + 1);
    if (IRunAttachments* a = game->Attachment()) a->PauseInFlypackMode();
    if (runner->IsStumbling()) runner->StopStumble();
    OnStart.Invoke();
    startPosition = runner->RunnerTransform().position();
    endPosition = startPosition + engine::Vector3(0, 0, jumpDistance);
    // The jump keeps the speed it took off with, whatever the level speed does meanwhile.
    speed = game->currentSpeed;
    sections::CameraTransition(CameraFollowMode::SpringUp, 1);
    sections::CameraStartY();
    const float startHeight = startPosition.y - sections::TrackHeightAt(startPosition.z);
    while (true) {
        const float z = runner->RunnerTransform().position().z;
        if (!(z < endPosition.z) || !(speed > 0)) {
            EndSpring();
            co_return;
        }
        game->HandleControls();
        if (game->CurrentState() != this) co_return;  // a downward swipe landed
        float t = 0;
        sections::StepForward(*game, *runner, speed, [&](float nz) {
            t = (nz - startPosition.z) / jumpDistance;
            float height = HeightFactor(t) * jumpHeight;
            if (t <= fadeInPosition && fadeInPosition > 0)
                height = startHeight + (height - startHeight) * (t / fadeInPosition);
            return height;
        });
        if (t > hangtimePosition && !reachedHangtime) {
            OnHangtime.Invoke();
            reachedHangtime = true;
        }
        sections::CameraSpringProgress(t);
        sections::CameraFollow(runner->RunnerTransform().position());
        game->UpdateMeters();
        game->LayTrackChunks();
        co_await engine::NextFrame();
    }
}
