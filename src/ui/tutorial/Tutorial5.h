// Speeds up a tutorial popup's tweens as its progress bar fills: every tween component under the
// object runs its sweep in 2 s at an empty bar and 0.5 s at a full one. The progress bars under
// the object report their changes to it; the bar that reports is the one whose value counts.
#pragma once

#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "engine/ui/Selectable.h"

class Tutorial5 : public engine::Component {
public:
    static constexpr float kDurationAtEmpty = 2.0f;
    static constexpr float kDurationAtFull = 0.5f;

    void Awake() override;
    void OnDestroy() override;

    // Sets every tween under the object to the duration for the reporting bar's value; without a
    // reporting bar, the value 0.
    void SetDurationToCurrentProgress();
    // The duration for a bar value v (clamped to 0..1).
    static float DurationFor(float v);

    static void Reflect(engine::FieldList<Tutorial5>&) {}

private:
    struct Listener {
        engine::Ref<engine::Slider> bar;
        engine::Event<float>::Token token;
    };
    std::vector<Listener> listeners_;
    engine::Slider* current_ = nullptr;  // the bar reporting its change, while it reports
};
