/*
 * Slides a tip's rect from its offset into its place with a cubic ease-out, following the
 * tweener's progress.
 */
#include "rewards/TipMotion.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

void TipMotion::Reflect(engine::FieldList<TipMotion>& f) {
    ReflectTweener(f);
    f("clip", &TipMotion::clip)("offset", &TipMotion::offset);
}

float TipMotion::Ease(float t) {
    const float u = 1 - std::clamp(t, 0.0f, 1.0f);
    return 1 - u * u * u;
}

void TipMotion::OnUpdate(float t) {
    auto* r = dynamic_cast<engine::RectTransform*>(&transform());
    if (r == nullptr) return;
    // Taken once only: a restarted slide would otherwise read a shifted position as the place to
    // end at.
    if (!hasRest_) {
        rest_ = r->anchoredPosition;
        hasRest_ = true;
    }
    // At t 0.5 Ease gives 0.875, so an eighth of the offset is left.
    const float k = 1 - Ease(t);
    r->anchoredPosition = {rest_.x + offset.x * k, rest_.y + offset.y * k};
}
