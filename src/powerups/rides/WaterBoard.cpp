/*
 * Carries a board along z with the runner from a first touch to a fixed end. OnActivate puts the
 * board back at its rest place and works out endZ, BeTouched records the gap and the lane and
 * enables the component, and LateUpdate then moves the board until it reaches endZ. Awake must
 * have run first, since it supplies target and the rest position.
 */
#include "powerups/rides/WaterBoard.h"

#include <algorithm>

#include "character/Character.h"
#include "core/GlobalInit.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"

void WaterBoard::Reflect(engine::FieldList<WaterBoard>& f) {
    f("distance", &WaterBoard::distance)("target", &WaterBoard::target)("MoveZ", &WaterBoard::MoveZ)(
        "end", &WaterBoard::end);
}

WaterBoard::Shape WaterBoard::CutBox(float dist, engine::Vector3 c, engine::Vector3 s) {
    dist = std::max(dist, 0.0f);
    const float newZ = s.z - dist;
    if (!(newZ > 0)) return {0, c, s};
    // A box 30 long with dist 10 gives localZ -5, centre z 10 and length 20: it spans -5 to 15, so
    // the far face stays at half the old length.
    return {dist - s.z / 2, {c.x, c.y, newZ / 2}, {s.x, s.y, newZ}};
}

void WaterBoard::Awake() {
    if (target.Get() == nullptr) {
        GlobalInit::LogError("WaterBoard " + gameObject().name() + ": no board to carry; the object's own");
        target = engine::Ref<engine::Transform>(&transform());
    }
    originLPos = target->localPosition();
    distance = std::max(distance, 0.0f);
    if (auto* box = GetComponent<engine::BoxCollider>(); box != nullptr && distance > 0) {
        if (distance >= box->size.z)
            GlobalInit::LogError("WaterBoard " + gameObject().name() +
                                 ": distance reaches past its trigger box; the box kept whole");
        const Shape cut = CutBox(distance, box->center, box->size);
        transform().SetLocalPosition({0, 0, cut.localZ});
        box->center = cut.center;
        box->size = cut.size;
    }
    BaseO::Awake();
    OnDeactivate();
}

void WaterBoard::OnActivate() {
    beTouchedFirstUpdate = true;
    target->SetLocalPosition(originLPos);
    endZ = end.Get() != nullptr ? end->position().z : target->position().z + MoveZ;
}

void WaterBoard::OnDeactivate() {
    SetEnabled(false);
}

bool WaterBoard::BeTouched() {
    // Until the next OnActivate, a further touch only reports whether the ride is still on.
    if (!beTouchedFirstUpdate) return enabled();
    beTouchedFirstUpdate = false;
    const Character* c = Character::Instance();
    // This gap is held for the whole ride: a board at 104 and a runner at 100 give 4, so a runner
    // at 150 puts the board at 154.
    offset = target->position().z - (c != nullptr ? c->Z() : 0);
    x = LaneOf(target->position().x);
    GetOnWaterBoard.Invoke(x);
    SetEnabled(true);
    return true;
}

void WaterBoard::LateUpdate() {
    const Character* c = Character::Instance();
    if (c == nullptr) return;
    const engine::Vector3 p = target->position();
    target->SetPosition({p.x, p.y, c->Z() + offset});
    if (endZ <= target->position().z) {
        SetEnabled(false);
        GetOffWaterBoard.Invoke(x);
    }
}
