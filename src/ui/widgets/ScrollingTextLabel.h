// A label that scrolls from one local position to another while fading out over its last part,
// then hides (and may destroy its object). Used by the rising "+1" of the board counter.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"

class ScrollingTextLabel : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Scrolls `text` from `startLocalPos` to `endLocalPos` over `duration` seconds, fading during
    // the last `fadeOutDuration` seconds. A duration of 0 or less is logged and starts nothing;
    // a call while a scroll runs is ignored.
    void StartScrolling(const std::string& text, engine::Vector3 startLocalPos,
                        engine::Vector3 endLocalPos, float duration, float fadeOutDuration,
                        bool destroyWhenDone);
    bool isScrolling() const { return _isScrolling; }

    engine::Text* label = nullptr;  // the text on the same object when not set

private:
    engine::Color _labelBaseColor;
    bool _isScrolling = false;
    bool _destroyOnDisable = false;
    bool remembered_ = false;
    engine::Vector3 start_, end_;
    float duration_ = 1, fadeStart_ = 1, t_ = 0;
};
