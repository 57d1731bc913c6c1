/*
 * Advances a tween's progress each frame and turns it into a scale or an opacity. Update adds the
 * frame's time to a raw factor, the style stops or wraps it, and Sample clamps the result and
 * hands it to the subclass through OnUpdate.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Keeps the division in Update finite when the duration is zero or negative.
constexpr float kShortestDuration = 0.001f;

}  // namespace

void UITweener::OnEnable() {
    // A finished one-shot tween plays again each time its object is shown.
    if (finished_) ResetToBeginning();
}

void UITweener::ResetToBeginning() {
    factor_ = 0;
    waited_ = 0;
    finished_ = false;
    // Applies the start value at once, so it already shows during the delay.
    Sample(0);
}

void UITweener::Sample(float t) {
    value_ = std::clamp(t, 0.0f, 1.0f);
    OnUpdate(value_);
}

void UITweener::Update() {
    if (finished_) return;
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (waited_ < delay) {
        waited_ += dt;
        if (waited_ < delay) return;
        // Only time beyond the delay counts: a delay of 0.5 passed at 0.51 leaves 0.01.
        dt = waited_ - delay;
    }
    factor_ += dt / std::max(duration, kShortestDuration);
    switch (style) {
        case TweenStyle::Once:
            if (factor_ >= 1) {
                factor_ = 1;
                finished_ = true;
            }
            Sample(factor_);
            break;
        case TweenStyle::Loop:
            // Drops whole sweeps, even several in one long frame: 2.3 becomes 0.3.
            factor_ -= std::floor(factor_);
            Sample(factor_);
            break;
        case TweenStyle::PingPong:
            factor_ = std::fmod(factor_, 2.0f);
            // The second half runs backwards: 1.25 samples 0.75.
            Sample(factor_ <= 1 ? factor_ : 2 - factor_);
            break;
    }
}

void TweenScale::Reflect(FieldList<TweenScale>& f) {
    ReflectTweener(f);
    f("from", &TweenScale::from)("to", &TweenScale::to);
}

void TweenScale::OnUpdate(float t) {
    transform().SetLocalScale(from + (to - from) * t);
}

void TweenAlpha::Reflect(FieldList<TweenAlpha>& f) {
    ReflectTweener(f);
    f("from", &TweenAlpha::from)("to", &TweenAlpha::to);
}

void TweenAlpha::OnUpdate(float t) {
    float a = from + (to - from) * t;
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) {
        group->alpha = a;
    } else if (auto* graphic = gameObject().GetComponent<Graphic>()) {
        graphic->color.a = a;
    }
}

}  // namespace engine
