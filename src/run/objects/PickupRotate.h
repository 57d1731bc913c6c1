// The spinning of a pickup on the track; it lists itself with the coin pool while its pickup
// is activated, and the pool stops it once the runner is far past.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Transform.h"

class CoinPool;

// Spins a pickup's `target` about its up axis at `speed` degrees per second, phased by the
// pickup's track position `z` (taken each time it is shown) so that a row of pickups turns as
// a wave rather than in lockstep.
class PickupRotate : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    static void Reflect(engine::FieldList<PickupRotate>& f);
    // Its pickup was activated (on the track or placed from the cache): `z` taken, the target's
    // angles zeroed, listed with the coin pool, spinning again.
    void OnActivate();
    // Its pickup was deactivated: off the pool's list.
    void OnDeactivate();
    // The angle the target shows at game time `t` (degrees, 0..360).
    float AngleAt(double t) const;
    // Turns the target about the up axis to its angle at the current game time.
    void PhasedRotate();
    float Z() const { return z; }

    engine::Ref<engine::Transform> target;
    float speed = 120;       // degrees per second
    float rotatePhase = 2;   // degrees of phase per unit of track z
    bool rotateEnabled = true;
    float z = 0;

private:
    engine::Ref<CoinPool> pool_;  // the pool it is listed with
};
