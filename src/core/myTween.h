// Value tweens as step routines: a callback once per frame with the value interpolated linearly
// over the duration, and the end value exactly at the end. Start one with StartRoutine:
//   StartRoutine(myTween::To(0.5f, 0, 100, [this](float v) { SetShown(v); }));
#pragma once

#include <cstddef>
#include <functional>

#include "engine/Routine.h"

class myTween {
public:
    myTween() = delete;

    using Callback = std::function<void(float)>;

    // Over `duration` seconds of game time; ends with callback(endValue), then `complete`.
    static engine::Routine To(float duration, float startValue, float endValue, Callback callback);
    // From 0 to 1.
    static engine::Routine To(float duration, Callback callback);
    // Over real (unscaled) time; does not run `complete`.
    static engine::Routine RealtimeTo(float duration, float startValue, float endValue,
                                      Callback callback);

    // Room for `count` tweens made by To running at once, so a burst of them takes nothing
    // from the heap (see engine::Routine::KeepRoomFor).
    static void KeepRoom(std::size_t count);

    // Run after every tween made by To ends.
    static std::function<void()> complete;
};
