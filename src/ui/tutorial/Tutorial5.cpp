/*
 * Turns slider changes into tween durations. Awake subscribes to the sliders it finds and keeps
 * their tokens; each callback sets current_ just long enough for the duration to be worked out and
 * written to the tweens; OnDestroy unsubscribes.
 */
#include "ui/tutorial/Tutorial5.h"

#include <algorithm>

#include "engine/ui/Tween.h"

void Tutorial5::Awake() {
    std::vector<engine::Slider*> bars;
    gameObject().GetComponentsInChildren<engine::Slider>(bars, true);
    for (engine::Slider* bar : bars) {
        auto token = bar->onValueChanged.AddListener([this, bar](float) {
            current_ = bar;
            SetDurationToCurrentProgress();
            current_ = nullptr;
        });
        listeners_.push_back({engine::Ref<engine::Slider>(bar), token});
    }
}

void Tutorial5::OnDestroy() {
    for (Listener& l : listeners_)
        if (engine::Slider* bar = l.bar.Get()) bar->onValueChanged.RemoveListener(l.token);
    listeners_.clear();
}

float Tutorial5::DurationFor(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Linear between the two ends: v = 0.5 gives 2.0 - 1.5 * 0.5 = 1.25 s.
    return kDurationAtEmpty + (kDurationAtFull - kDurationAtEmpty) * v;
}

void Tutorial5::SetDurationToCurrentProgress() {
    float v = current_ != nullptr ? current_->normalizedValue() : 0;
    float d = DurationFor(v);
    std::vector<engine::UITweener*> tweens;
    gameObject().GetComponentsInChildren<engine::UITweener>(tweens, true);
    for (engine::UITweener* t : tweens)
        t->duration = d;
}
