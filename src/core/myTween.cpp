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

// The two clocks, named so that KeepRoom can make the very routines the tweens run.
struct GameClock {
    double operator()() const { return engine::Time::time(); }
};
struct RealClock {
    double operator()() const { return engine::Time::realtimeSinceStartup(); }
};

}  // namespace

engine::Routine myTween::To(float duration, float startValue, float endValue, Callback callback) {
    co_await Run(duration, startValue, endValue, std::move(callback), GameClock{});
    if (auto done = complete) done();
}

void myTween::KeepRoom(std::size_t count) {
    // Each tween is two frames: To's own and the loop it awaits.
    engine::Routine::KeepRoomFor(count, [] { return To(0, 0, 1, {}); });
    engine::Routine::KeepRoomFor(count, [] { return Run(0, 0, 1, {}, GameClock{}); });
}

engine::Routine myTween::To(float duration, Callback callback) {
    return To(duration, 0, 1, std::move(callback));
}

engine::Routine myTween::RealtimeTo(float duration, float startValue, float endValue,
                                    Callback callback) {
    return Run(duration, startValue, endValue, std::move(callback), RealClock{});
}
