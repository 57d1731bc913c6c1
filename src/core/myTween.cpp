#include "core/myTween.h"

#include <algorithm>

#include "engine/Time.h"

std::function<void()> myTween::complete;

namespace {

float Lerp(float a, float b, double t) {
    return a + (b - a) * static_cast<float>(std::clamp(t, 0.0, 1.0));
}

// The shared loop: `now` reads the clock the tween runs on.
template <class Now>
engine::Routine Run(float duration, float startValue, float endValue, myTween::Callback callback,
                    Now now) {
    const double start = now();
    const double end = start + duration;
    while (now() < end) {
        // duration > 0 here, since now() starts at `start`.
        if (callback) callback(Lerp(startValue, endValue, (now() - start) / duration));
        co_await engine::NextFrame();
    }
    if (callback) callback(endValue);
}

}  // namespace

engine::Routine myTween::To(float duration, float startValue, float endValue, Callback callback) {
    co_await Run(duration, startValue, endValue, std::move(callback),
                 [] { return engine::Time::time(); });
    if (auto done = complete) done();
}

engine::Routine myTween::To(float duration, Callback callback) {
    return To(duration, 0, 1, std::move(callback));
}

engine::Routine myTween::RealtimeTo(float duration, float startValue, float endValue,
                                    Callback callback) {
    return Run(duration, startValue, endValue, std::move(callback),
               [] { return engine::Time::realtimeSinceStartup(); });
}
