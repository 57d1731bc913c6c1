/*
 * Carries the runner along a rope's arc for a fixed distance and turns the rope to match.
 * SetSwingData loads the rope's values and must come before Begin, which takes the end point from
 * SwingDistance. Begin then advances the distance swung each frame and derives speed, height and
 * rope angle from it. ctl stays false while the rope holds the runner and opens HandleSwipe to
 * lane changes after that. EndSwing restores collisions and attachments and returns to Running.
 */
#include "powerups/sections/Swing.h"

#include <algorithm>
#include <cmath>

#include "character/Character.h"
#include "character/view/RunnerAnchors.h"
#include "character/view/RunnerAttachments.h"
#include "core/GlobalInit.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "powerups/sections/SectionSteps.h"

engine::Ref<Swing> Swing::instance_;

void Swing::Reflect(engine::FieldList<Swing>& f) {
    f("characterChangeTrackLength", &Swing::characterChangeTrackLength);
}

void Swing::Awake() {
    instance_ = engine::Ref<Swing>(this);
}

void Swing::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

Swing* Swing::Instance() {
    if (Swing* s = instance_.Get()) return s;
    Swing* found = engine::World::CurrentOrNull() ? engine::FindObjectOfType<Swing>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<Swing>(found);
    return found;
}

void Swing::SetSwingData(const SwingData& d) {
    SwingHeight = d.SwingHeight;
    SwingDistance = d.SwingDistance;
    SwingSpeed = d.Speed;
    // A rope of no length or no speed would never end: bad data, the defaults (logged).
    if (!(SwingDistance > 0) || !(SwingSpeed > 0)) {
        GlobalInit::LogError("Swing: rope of length " + std::to_string(SwingDistance) +
                             " at speed " + std::to_string(SwingSpeed) +
                             " is bad data; using 350 at 180");
        SwingDistance = 350;
        SwingSpeed = 180;
    }
    // Rope and curves are emptied when the new data has none, so nothing of the previous rope
    // carries over.
    sling = d.sling != nullptr ? engine::Ref<engine::Transform>(d.sling)
                               : engine::Ref<engine::Transform>();
    // Copied into the curves' own storage (a swing per rope must not allocate once warm).
    if (d.curve != nullptr) curve = *d.curve;
    else curve = engine::AnimationCurve();
    if (d.speedcurve != nullptr) speedcurve = *d.speedcurve;
    else speedcurve = engine::AnimationCurve();
    SwingAni = d.clip;
}

// The curve is read at the fraction of the distance covered, and SetSwingData keeps that divisor
// above 0. At a base of 180 a curve value of 0.5 gives 230, while -3 would give -120 and is raised
// to 1.
float Swing::SpeedAt(float dis) const {
    const float extra = speedcurve.length() > 0 ? speedcurve.Evaluate(dis / SwingDistance) : 0;
    // Never backwards or standing still: the swing always ends.
    return std::max(SwingSpeed + extra * 100, 1.0f);
}

float Swing::HeightAt(float dis) const {
    return curve.length() > 0 ? curve.Evaluate(dis / SwingDistance) * SwingHeight : 0;
}

float Swing::HoldAngle(engine::Vector3 anchor, engine::Vector3 hand) {
    const engine::Vector3 v = hand - anchor;
    const float len = v.Magnitude();
    // The angle between straight down and the line to the hand. The clamp keeps rounding from
    // pushing the cosine outside acos's range, and a hand exactly at the anchor counts as straight
    // down.
    const float down = len > 0 ? std::acos(std::clamp(-v.y / len, -1.0f, 1.0f)) : 0;
    // Radians to degrees, plus a fixed lean of 5. A hand straight below gives -5, one 45 degrees
    // off gives -50; the result never turns positive, whichever side the hand is on.
    return -5 - down * 57.29578f;
}

engine::Vector3 Swing::HandPosition(const engine::Vector3& runner) {
    if (RunnerAttachments* look = RunnerAttachments::Instance())
        if (engine::Transform* hand = runner_anchors::Find(look->model(), runner_anchors::kRightHand))
            return hand->position();
    return runner + engine::Vector3(0, 9, 0);
}

void Swing::HandleSwipe(SwipeDir dir, bool /*withoutCtl*/) {
    // Swipes made while the rope still holds the runner are dropped, not kept for later.
    if (!ctl) return;
    Game* g = Game::Instance();
    IRunner* r = IRunner::Current();
    if (g == nullptr || r == nullptr) return;
    // The time to cover characterChangeTrackLength at the run's speed, not the swing's: 60 at a
    // speed of 120 takes 0.5 seconds. A standing run gives 0 instead of a division by zero.
    const float duration = g->currentSpeed > 0 ? characterChangeTrackLength / g->currentSpeed : 0;
    if (dir == SwipeDir::Left) r->ChangeTrack(-1, duration);
    if (dir == SwipeDir::Right) r->ChangeTrack(1, duration);
}

// May be called with no swing under way: OnStop is then left out, but collisions, attachments and
// the change to Running are still carried out.
void Swing::EndSwing() {
    Game* game = Game::Instance();
    const bool wasActive = isActive;
    isActive = false;
    endZ = -1;
    sections::RunnerCollisions(true);
    if (wasActive) OnStop.Invoke();
    if (game == nullptr) return;
    if (IRunAttachments* a = game->Attachment()) a->Resume();
    game->ChangeState(game->GetRunning());
    sections::SetRunnerFall(0);
}

engine::Routine Swing::Begin() {
    Game* game = Game::Instance();
    IRunner* runner = IRunner::Current();
    if (game == nullptr || runner == nullptr) co_return;
    const engine::Vector3 at = runner->RunnerTransform().position();
    endZ = at.z + SwingDistance;
    if (Character* c = Character::Instance()) {
        c->inAirJump = false;
        c->isJumping = false;
        c->isFalling = false;
    }
    if (runner->IsStumbling()) runner->StopStumble();
    sections::RunnerCollisions(false);
    isActive = true;
    OnStart.Invoke();
    if (IRunAttachments* a = game->Attachment()) a->PauseInFlypackMode();
    float dis = 0;
    // Kept as an offset under the whole arc, so the swing starts from the runner's height at the
    // grab without a jump.
    const float charheight = at.y - sections::TrackHeightAt(at.z);
    sections::CameraStartY();
    sections::CameraTransition(CameraFollowMode::Normal, 1);
    slingAngle = 0;
    ctl = false;
    while (true) {
        if (runner->RunnerTransform().position().z >= endZ) {
            EndSwing();
            co_return;
        }
        game->HandleControls();
        const float speed = SpeedAt(dis);
        // Advanced before the step so that the height belongs to the place the runner is moving
        // to.
        dis += speed * engine::Time::deltaTime();
        sections::StepForward(*game, *runner, speed,
                              [&](float) { return HeightAt(dis) + charheight; });
        const engine::Vector3 pivot = runner->RunnerTransform().position();
        // The rope is left alone until the runner has drawn level with it. After that it follows
        // the hand up to kHoldDistance, then spins on from its last held angle: at 0.02 seconds a
        // frame, 18 degrees each.
        if (engine::Transform* rope = sling.Get(); rope != nullptr && rope->position().z <= pivot.z) {
            if (dis <= kHoldDistance) {
                slingAngle = HoldAngle(rope->position(), HandPosition(pivot));
            } else {
                slingAngle += kReleaseSpin * engine::Time::deltaTime();
                ctl = true;
            }
            // Replaces the rope's whole rotation, which is why the angle is accumulated in
            // slingAngle and not read back from the rope.
            rope->SetRotation(engine::Quaternion::AngleAxis(slingAngle, engine::Vector3::Right()));
        } else if (dis > kHoldDistance) {
            ctl = true;
        }
        sections::CameraFollow(pivot - engine::Vector3(0, 18, 0));
        game->UpdateMeters();
        game->LayTrackChunks();
        sections::CameraTransition(CameraFollowMode::SpeedDown, 1);
        co_await engine::NextFrame();
    }
}
