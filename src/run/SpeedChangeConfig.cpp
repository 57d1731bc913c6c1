/*
 * Finds the speed zone and keeps it in one shared reference, lists the zone's fields for
 * reflection, and turns elapsed seconds into a position along the ramp curves.
 */
#include "run/SpeedChangeConfig.h"

#include <algorithm>
#include <cmath>

#include "engine/CurveField.h"
#include "engine/World.h"

engine::Ref<SpeedChangeConfig> SpeedChangeConfig::instance_;

void SpeedChangeConfig::Reflect(engine::FieldList<SpeedChangeConfig>& f) {
    using S = SpeedChangeConfig;
    f("changeType", &S::changeType)("targetSpeed", &S::targetSpeed)("addSpeed", &S::addSpeed)(
        "startCameraSpeed", &S::startCameraSpeed)("changeDuration", &S::changeDuration)(
        "endDuration", &S::endDuration)("endCameraSpeed", &S::endCameraSpeed)(
        "particleShowSpeed", &S::particleShowSpeed)("particleHideSpeed", &S::particleHideSpeed)(
        "changeLength", &S::changeLength)("currentCameraConfig", &S::currentCameraConfig)(
        "speedToTargetCurved", &S::speedToTargetCurved)(
        "speedToNormalCurved", &S::speedToNormalCurved)("audioType", &S::audioType);
}

SpeedChangeConfig* SpeedChangeConfig::Instance() {
    if (SpeedChangeConfig* z = instance_.Get()) return z;
    // Without a current world there is nothing to search: the result is null and nothing is
    // stored, so the next call looks again.
    SpeedChangeConfig* found =
        engine::World::CurrentOrNull() ? engine::FindObjectOfType<SpeedChangeConfig>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<SpeedChangeConfig>(found);
    return found;
}

void SpeedChangeConfig::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

float SpeedChangeConfig::RampTime(float seconds, float duration) {
    if (!(duration > 0)) return 1;  // a ramp of no length is over at once
    const float t = seconds / duration;
    // std::clamp would let a NaN through, so it counts as a finished ramp. 0.5 s of a 2 s ramp
    // gives 0.25, 3 s gives 1.
    return std::isnan(t) ? 1.0f : std::clamp(t, 0.0f, 1.0f);
}
