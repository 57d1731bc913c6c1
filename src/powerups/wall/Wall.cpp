/*
 * Connects a wall on the track with the wall run. Activation switches the zone's collider on, and
 * a touch offers that collider to the character under the wall's side. WallWalking later picks it
 * up, calls OnTrigger so the zone is spent, and goes through OnStartWall, which loads the wall's
 * data into the run state and makes it current.
 */
#include "powerups/wall/Wall.h"

#include "character/Character.h"
#include "core/GlobalInit.h"
#include "powerups/wall/WallWalking.h"
#include "run/Game.h"

void Wall::Reflect(engine::FieldList<Wall>& f) {
    // Only the side and the height are listed as fields; the collider is looked up in Awake and
    // the bounds are taken from it.
    f("swipeDir", &Wall::swipeDir)("height", &Wall::height);
}

void Wall::Awake() {
    BaseO::Awake();
    bCollider = engine::Ref<engine::BoxCollider>(gameObject().GetComponent<engine::BoxCollider>());
    if (swipeDir != SwipeDir::Left && swipeDir != SwipeDir::Right) {
        GlobalInit::LogError("Wall " + gameObject().name() +
                             ": a wall stands on the left or the right; taking the left");
        swipeDir = SwipeDir::Left;
    }
}

void Wall::OnActivate() {
    if (engine::Collider* c = bCollider.Get()) {
        c->SetEnabled(true);
        bounds = c->bounds();
    }
}

void Wall::OnDeactivate() {
    OnTrigger();
}

void Wall::OnTrigger() {
    if (engine::Collider* c = bCollider.Get()) c->SetEnabled(false);
}

bool Wall::BeTouched() {
    Character* c = Character::Instance();
    engine::Collider* collider = bCollider.Get();
    // A zone switched off by OnTrigger is refused here, so a used wall is not offered again until
    // OnActivate enables it.
    if (c == nullptr || collider == nullptr || !collider->enabled()) return false;
    // Bounds taken now: the piece may have moved since its activation.
    bounds = collider->bounds();
    // The wall run watches the slot and starts once the runner is on the ground inside.
    c->PutWall(swipeDir, collider);
    return true;
}

void OnStartWall(SwipeDir dir, const Wall& wall) {
    Game* g = Game::Instance();
    WallWalking* w = WallWalking::Instance();
    if (g == nullptr || w == nullptr) return;
    // The data must be in place before the state runs: Begin copies the side and height into its
    // jump setup, and the run ends at the bounds' far z.
    w->SetData(dir, wall.Height(), wall.Bounds().max().z);
    g->ChangeState(w);
}
