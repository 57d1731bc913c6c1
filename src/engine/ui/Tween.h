// Tween components of the UI: a tweener drives one property of its object from `from` to `to`
// over `duration` seconds, once, looping or back and forth. The factor advances on real time when
// `ignoreTimeScale` is set (so popups shown over a frozen run still move), on game time otherwise.
// Screens and helpers that speed a tween up or slow it down change its `duration`; the factor
// keeps its place, so the change takes effect without a jump.
#pragma once

#include "engine/Enum.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"

namespace engine {

#define ENGINE_TWEEN_STYLE(X) X(Once, 0) X(Loop, 1) X(PingPong, 2)
ENGINE_ENUM(TweenStyle, ENGINE_TWEEN_STYLE)

class UITweener : public Component {
public:
    void OnEnable() override;
    void Update() override;

    // The eased factor 0..1 last applied.
    float value() const { return value_; }
    // The raw progress through the current sweep, 0..1 (pingpong: 0..2).
    float tweenFactor() const { return factor_; }
    // Starts again from `from` (after the delay).
    void ResetToBeginning();
    // Applies the factor t (0..1) and remembers it.
    void Sample(float t);

    float duration = 1;  // seconds of one sweep; at most 1 ms below is taken as 1 ms
    float delay = 0;
    TweenStyle style = TweenStyle::Once;
    bool ignoreTimeScale = true;

protected:
    template <class T>
    static void ReflectTweener(FieldList<T>& f) {
        f("duration", &T::duration)("delay", &T::delay)("style", &T::style)("ignoreTimeScale",
                                                                            &T::ignoreTimeScale);
    }
    virtual void OnUpdate(float t) = 0;

private:
    float factor_ = 0;
    float waited_ = 0;
    float value_ = 0;
    bool finished_ = false;
};

// Scales the object's transform.
class TweenScale : public UITweener {
public:
    static void Reflect(FieldList<TweenScale>& f);
    Vector3 from = Vector3::One();
    Vector3 to = Vector3::One();

protected:
    void OnUpdate(float t) override;
};

// Fades the object's canvas group, or its graphic when it has no group.
class TweenAlpha : public UITweener {
public:
    static void Reflect(FieldList<TweenAlpha>& f);
    float from = 1;
    float to = 1;

protected:
    void OnUpdate(float t) override;
};

}  // namespace engine
