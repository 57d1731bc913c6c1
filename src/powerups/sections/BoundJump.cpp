/*
 * Flies the runner along a pad's arc and then hands over to Running. SetBoundJumpData must come
 * before Begin, which shifts startPosition.z so that the arc meets the runner's present height and
 * then steps the flight frame by frame. HeightAt and ShiftedX both measure from that shifted
 * start. Land closes the flight, restores the attachments and gives the runner its falling speed.
 */
#include "powerups/sections/BoundJump.h"

#include <algorithm>

#include "character/Character.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "powerups/sections/SectionMath.h"
#include "powerups/sections/SectionSteps.h"
#include "run/GameStats.h"

engine::Ref<BoundJump> BoundJump::instance_;

void BoundJump::Reflect(engine::FieldList<BoundJump>& f) {
    f("characterChangeTrackLength", &BoundJump::characterChangeTrackLength)(
        "fadeInPosition", &BoundJump::fadeInPosition)("yOffset", &BoundJump::yOffset);
}

void BoundJump::Awake() {
    instance_ = engine::Ref<BoundJump>(this);
}

void BoundJump::OnDestroy() {
    // Awake lets the newest instance take over, so an older one being destroyed must not clear the
    // reference to its successor.
    if (instance_.Get() == this) instance_.Reset();
}

BoundJump* BoundJump::Instance() {
    if (BoundJump* s = instance_.Get()) return s;
    BoundJump* found =
        engine::World::CurrentOrNull() ? engine::FindObjectOfType<BoundJump>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<BoundJump>(found);
    return found;
}

void BoundJump::SetBoundJumpData(float height, float distance, float total,
                                 engine::Vector3 position, bool isoutCtl, float curSpeed,
                                 MultipleSwipeDir swipedir) {
    if (Character* c = Character::Instance()) c->ResetCharPosByX();
    sections::CheckPadData("BoundJump", height, distance, total, curSpeed);
    jumpHeight = height;
    jumpDistance = distance;
    totalDistance = total;
    startPosition = position;
    IsOutCtl = isoutCtl;
    jumpSpeedCur = curSpeed;
    EndPos = swipedir;
}

void BoundJump::HandleSwipe(SwipeDir dir, bool withoutCtl) {
    // On a forced flight the swipe is dropped before the tutorial can see it; otherwise the
    // tutorial may consume it before a lane change.
    if (IsOutCtl) return;
    if (TutorialTakesSwipe(dir, withoutCtl)) return;
    SwipeChangesLane(dir, characterChangeTrackLength);
}

float BoundJump::HeightAt(float z) const {
    return sections::PadHeightAt(z, startPosition.z, startPosition.y, jumpDistance, jumpHeight,
                                 yOffset, fadeInPosition);
}

float BoundJump::ShiftedX(float z, float lx) const {
    if (!IsOutCtl || EndPos == MultipleSwipeDir::None) return lx;
    const bool twice = EndPos == MultipleSwipeDir::DoubleLeft || EndPos == MultipleSwipeDir::DoubleRight;
    const bool left = EndPos == MultipleSwipeDir::DoubleLeft || EndPos == MultipleSwipeDir::Left;
    const float d = 20.0f * (twice ? 2 : 1);
    const float s = left ? -1.0f : 1.0f;
    const float from = sections::resetValePos(startPosition.x);
    const bool arrived = left ? from - lx >= d : lx - from >= d;
    // Once the full shift is covered, x is pinned to the target lane: from -20 a DoubleRight gives
    // d = 40 and x = 20. The clamp keeps a shift away from an outer lane within -20 to 20.
    if (arrived) return std::clamp(startPosition.x + s * d, -20.0f, 20.0f);
    const float cross = std::clamp((z - startPosition.z) / totalDistance, 0.0f, 1.0f);
    const float span = (totalDistance - 5) / jumpDistance;
    // Dividing by span moves the aim point. With both lengths at 800, span is 795 / 800 = 0.99375,
    // so an aimed 20 becomes about 20.13, and a start at x 0 reaches 20 five units before the end.
    const float to = span > 0 ? sections::resetValePos(startPosition.x + s * d) / span : 0;
    return startPosition.x + (to - startPosition.x) * cross;
}

engine::Routine BoundJump::Begin() {
    Game* game = Game::Instance();
    IRunner* runner = IRunner::Current();
    if (game == nullptr || runner == nullptr) co_return;
    isActive = true;
    GameStats& stats = GameStats::Instance();
    stats.pickedUpPowerups(stats.pickedUpPowerups() + 1);
    if (Character* c = Character::Instance()) {
        c->inAirJump = false;
        c->isJumping = false;
        c->isFalling = false;
    }
    if (IRunAttachments* a = game->Attachment()) a->PauseInFlypackMode();
    if (runner->IsStumbling()) runner->StopStumble();
    TransitionDownFirstUpdate = true;
    OnStart.Invoke();
    // Join the arc where its rising side is at the runner's height.
    const engine::Vector3 at = runner->RunnerTransform().position();
    const float t0 = jumpHeight > 0 ? sections::CalcTB((at.y - startPosition.y) / jumpHeight) : 0;
    // The start moves back by the part of the arc already behind the runner: t0 = 0.25 on an 800
    // arc puts it 200 behind, leaving 600 of an 800 flight. endZ has to be derived after this.
    startPosition.z = at.z - jumpDistance * t0;
    const float endZ = startPosition.z + totalDistance;
    sections::CameraStartY();
    sections::CameraTransition(CameraFollowMode::SpringUp, 1);
    while (true) {
        const float z = runner->RunnerTransform().position().z;
        if (!(z < endZ)) {
            Land();
            co_return;
        }
        game->HandleControls();
        const float z1 = sections::StepForward(*game, *runner, jumpSpeedCur, [this](float nz) {
            // The track's own height is taken off the arc's, so StepForward works with a height
            // over the track at that z.
            return HeightAt(nz) - sections::TrackHeightAt(nz);
        });
        const float t = (z1 - startPosition.z) / jumpDistance;
        if (IsOutCtl && EndPos != MultipleSwipeDir::None) {
            engine::Vector3 p = runner->RunnerTransform().position();
            p.x = ShiftedX(z1, p.x);
            runner->RunnerTransform().SetPosition(p);
        }
        float progress = 2 * t;
        // Progress runs 0 to 1 up to the middle of the arc, then restarts and runs 0 to 1 over
        // what is left. With an arc of 800 and a total of 1200, half is 400, so t = 1 gives 400 /
        // 800 = 0.5 and t = 1.5 gives 1. The first frame past the middle still uses the rising
        // value, because the flag is cleared only afterwards.
        if (t > 0.5f && !TransitionDownFirstUpdate) {
            const float half = jumpDistance * 0.5f;
            progress = totalDistance > half
                           ? std::clamp((2 * t - 1) * half / (totalDistance - half), 0.0f, 1.0f)
                           : 1.0f;
        }
        if (t > 0.5f && TransitionDownFirstUpdate) TransitionDownFirstUpdate = false;
        sections::CameraSpringProgress(progress);
        sections::CameraFollow(runner->RunnerTransform().position());
        game->UpdateMeters();
        game->LayTrackChunks();
        sections::CameraTransition(CameraFollowMode::SpeedDown, 1);
        co_await engine::NextFrame();
    }
}

void BoundJump::Land() {
    Game* game = Game::Instance();
    isActive = false;
    OnStop.Invoke();
    if (Character* c = Character::Instance()) c->ResetCharPosByX();
    if (game == nullptr) return;
    game->ChangeState(game->GetRunning());
    // The fall is set after the change to Running, so the landing speed is applied with Running as
    // the requested state.
    sections::SetRunnerFall(sections::BoundLandingSpeed(totalDistance, jumpDistance, jumpHeight,
                                                        yOffset, sections::RunnerGravity(),
                                                        sections::RunnerFallLimit()));
    if (IRunAttachments* a = game->Attachment()) a->Resume();
}
