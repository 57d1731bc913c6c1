/*
 * Turns a pickup's target each frame to an angle worked out afresh from its track z and the game
 * time, so no angle is accumulated. Activation lists the pickup with the coin pool and remembers
 * that pool; deactivation or destruction takes it off the same one. The reference is then empty,
 * so a second removal does nothing.
 */
#include "run/objects/PickupRotate.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "run/objects/Coin.h"

void PickupRotate::Reflect(engine::FieldList<PickupRotate>& f) {
    f("target", &PickupRotate::target)("speed", &PickupRotate::speed)(
        "rotatePhase", &PickupRotate::rotatePhase)("rotateEnabled", &PickupRotate::rotateEnabled);
}

void PickupRotate::OnDestroy() {
    OnDeactivate();
}

void PickupRotate::OnEnable() {
    z = transform().position().z;
}

void PickupRotate::OnActivate() {
    z = transform().position().z;
    if (engine::Transform* t = target.Get()) t->SetLocalEulerAngles({0, 0, 0});
    if (CoinPool* pool = CoinPool::Instance()) {
        pool->AddActiveRotatePickups(this);
        pool_ = engine::Ref<CoinPool>(pool);
    }
    rotateEnabled = true;
}

void PickupRotate::OnDeactivate() {
    if (CoinPool* pool = pool_.Get()) pool->RemoveActiveRotatePickups(this);
    pool_.Reset();
}

float PickupRotate::AngleAt(double t) const {
    const double a = static_cast<double>(z) * rotatePhase + t * speed;
    double m = std::fmod(a, 360.0);
    // With the default fields, z 50 and t 3 give 100 + 360 = 460, shown as 100; fmod keeps the
    // sign, so a sum of -100 is lifted to 260.
    if (m < 0) m += 360.0;
    return static_cast<float>(m);
}

void PickupRotate::Update() {
    if (!rotateEnabled) return;
    // A pooled pickup is moved to its place after it was enabled: follow the place it has now.
    z = transform().position().z;
    PhasedRotate();
}

void PickupRotate::PhasedRotate() {
    if (engine::Transform* t = target.Get())
        t->SetLocalEulerAngles({0, AngleAt(engine::Time::time()), 0});
}
