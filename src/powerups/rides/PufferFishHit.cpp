/*
 * Slides the runner in a straight line to a marked spot over a fixed time, then hands back to the
 * shark ride. A touched fish stores the spot in the shared PufferFishHit, and Begin copies it once
 * at its start, so a later change does not bend a knock under way. The game's own steps still run
 * each frame before the runner is placed.
 */
#include "powerups/rides/PufferFishHit.h"

#include <algorithm>

#include "character/Character.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "powerups/rides/SharkRun.h"
#include "powerups/rides/WaterRides.h"
#include "powerups/sections/SectionSteps.h"

engine::Ref<PufferFishHit> PufferFishHit::instance_;

void PufferFishHit::Reflect(engine::FieldList<PufferFishHit>& f) {
    f("alltime", &PufferFishHit::alltime);
}

void PufferFishHit::Awake() {
    if (instance_.Get() == nullptr) instance_ = engine::Ref<PufferFishHit>(this);
}

void PufferFishHit::OnDestroy() {
    // A duplicate being destroyed leaves the registered instance in place.
    if (instance_.Get() == this) instance_.Reset();
}

PufferFishHit* PufferFishHit::Instance() {
    if (PufferFishHit* s = instance_.Get()) return s;
    PufferFishHit* found =
        engine::World::CurrentOrNull() ? engine::FindObjectOfType<PufferFishHit>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<PufferFishHit>(found);
    return found;
}

OnChangeTrackDirection PufferFishHit::KnockDirection(float startX, float targetX) {
    return targetX >= startX ? OnChangeTrackDirection::Right : OnChangeTrackDirection::Left;
}

engine::Vector2 PufferFishHit::KnockPosition(engine::Vector2 start, engine::Vector2 target,
                                             float timer, float all) {
    // At 0.25 of 0.5 seconds, x from 0 to 20 gives 10. A timer past the end stays on the target,
    // and a zero time lands there without dividing.
    const float ratio = all > 0 ? std::clamp(timer / all, 0.0f, 1.0f) : 1.0f;
    return {start.x + (target.x - start.x) * ratio, start.y + (target.y - start.y) * ratio};
}

engine::Routine PufferFishHit::Begin() {
    Game* game = Game::Instance();
    Character* c = Character::Instance();
    if (game == nullptr || c == nullptr) co_return;
    ++knocks;
    float timer = 0;
    const engine::Vector2 start{c->transform().position().x, c->Z()};
    const engine::Vector2 target{hitToPostions.x, hitToPostions.z};
    const OnChangeTrackDirection side = KnockDirection(start.x, target.x);
    c->PufferHitChnageTrack(side);
    OnKnock.Invoke(side);
    for (;;) {
        // Tested before the timer advances: with 0.5 seconds and steps of 0.2, the third step
        // (0.6) still places the runner on the target, and the hand-back comes one frame later.
        if (timer >= alltime) {
            water::PickUpShark();
            co_return;
        }
        timer += engine::Time::deltaTime();
        game->LayTrackChunks();
        game->UpdateMeters();
        game->HandleControls();
        // The steps above may have changed the state; leaving here keeps the knock from
        // overwriting the new state's position.
        if (game->CurrentState() != this) co_return;
        c->MoveForward();
        const engine::Vector2 at = KnockPosition(start, target, timer, alltime);
        const engine::Vector3 p{at.x, c->transform().position().y, at.y};
        c->transform().SetPosition(p);
        c->SetTrackPoint(at.x, at.y);
        sections::CameraFollow(p);
        // The tow rope stays in the runner's hands, the shark waiting ahead.
        if (SharkRun* shark = SharkRun::Instance()) shark->KnockedShark();
        co_await engine::NextFrame();
    }
}

void PufferFishPick::Reflect(engine::FieldList<PufferFishPick>& f) {
    f("hitTo", &PufferFishPick::hitTo);
}

void PufferFishPick::OnActivate() {
    TrackPickup::OnActivate();
    // Taken from the pool again: resting, not puffed.
    if (engine::Transform* body = transform().Find("Body")) body->SetLocalScale(restScale);
}

void PufferFishPick::Collect(PickupParticles*) {
    if (!canPickup) return;
    canPickup = false;
    water::PickPufferFish();
    // The fish puffs up.
    if (engine::Transform* body = transform().Find("Body")) body->SetLocalScale(restScale * 1.8f);
    // The offset counts from the fish: at x -20, z 300 the default gives x 0, z 360.
    if (PufferFishHit* h = PufferFishHit::Instance())
        h->SetAllHitPostion(transform().position() + hitTo);
}
