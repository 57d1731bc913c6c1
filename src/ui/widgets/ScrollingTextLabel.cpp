/*
 * Moves and fades a text by one progress value, t_, which Update raises from 0 to 1 once
 * StartScrolling has set up the run; _isScrolling keeps runs from overlapping and is cleared at
 * the end or on disabling.
 */
#include "ui/widgets/ScrollingTextLabel.h"

#include <algorithm>

#include "core/GlobalInit.h"
#include "engine/Time.h"
#include "engine/World.h"

void ScrollingTextLabel::OnEnable() {
    if (label == nullptr) label = GetComponent<engine::Text>();
    if (label != nullptr) {
        // Taken once, as a later enable could find the label partly faded.
        if (!remembered_) _labelBaseColor = label->color;
        remembered_ = true;
        label->SetEnabled(false);
    }
    // Catches an object that was disabled in mid-scroll, before Update got to destroy it.
    if (_destroyOnDisable) engine::Destroy(&gameObject());
}

void ScrollingTextLabel::OnDisable() { _isScrolling = false; }

void ScrollingTextLabel::StartScrolling(const std::string& text, engine::Vector3 startLocalPos,
                                        engine::Vector3 endLocalPos, float duration,
                                        float fadeOutDuration, bool destroyWhenDone) {
    if (duration <= 0) {
        GlobalInit::LogError("Duration must be > 0");
        return;
    }
    if (_isScrolling) return;
    if (label == nullptr) label = GetComponent<engine::Text>();
    _isScrolling = true;
    _destroyOnDisable = destroyWhenDone;
    duration_ = duration;
    // A run of 2 seconds with a fade of 0.5 starts fading at 0.75; a fade longer than the run
    // starts at 0.
    fadeStart_ = std::clamp((duration - fadeOutDuration) / duration, 0.0f, 1.0f);
    t_ = 0;
    start_ = {startLocalPos.x, startLocalPos.y, -1};
    end_ = {endLocalPos.x, endLocalPos.y, -1};
    if (label != nullptr) {
        label->text = text;
        label->color = _labelBaseColor;
        label->SetEnabled(true);
    }
    transform().SetLocalPosition(start_);
}

void ScrollingTextLabel::Update() {
    if (!_isScrolling) return;
    if (t_ >= 1) {  // the frame after the one that reached the end
        if (label != nullptr) label->SetEnabled(false);
        _isScrolling = false;
        if (_destroyOnDisable) engine::Destroy(&gameObject());
        return;
    }
    t_ = std::clamp(t_ + engine::Time::deltaTime() / duration_, 0.0f, 1.0f);
    transform().SetLocalPosition(engine::Vector3::Lerp(start_, end_, t_));
    if (label != nullptr) {
        engine::Color c = _labelBaseColor;
        // With a fade start of 0.75, progress 0.9 leaves 0.4 of the alpha. A start of 1 means no
        // fade and would divide by zero.
        if (t_ >= fadeStart_ && fadeStart_ < 1) c.a *= 1 - (t_ - fadeStart_) / (1 - fadeStart_);
        label->color = c;
    }
}
