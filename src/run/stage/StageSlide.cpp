#include "run/stage/StageSlide.h"

#include <algorithm>
#include <cmath>

namespace stage {

engine::AnimationCurve DefaultMoveCurve() {
    engine::AnimationCurve c;
    c.AddKey({0, 0, 0, 0});
    c.AddKey({1, 1, 0, 0});
    return c;
}

float LightAt(float ratio, float maxLight, const engine::AnimationCurve& curve) {
    // A phase of no length (a ratio not a number) is over.
    const float r = std::isnan(ratio) ? 1.0f : std::clamp(ratio, 0.0f, 1.0f);
    const float k = std::clamp(curve.Evaluate(r), 0.0f, 1.0f);
    return 1 + (maxLight - 1) * k;
}

engine::AnimationCurve DefaultSwellCurve() {
    engine::AnimationCurve c;
    c.AddKey({0, 0, 0, 0});
    c.AddKey({0.5f, 1, 0, 0});
    c.AddKey({1, 0, 0, 0});
    return c;
}

StageSlide::StageSlide(const SlideSettings& s, const engine::AnimationCurve& slide,
                       const engine::AnimationCurve& walk, float startZ, float targetZ,
                       float figureZ, float restZ, bool open)
    : s_(s),
      slide_(slide),
      walk_(walk),
      startZ_(startZ),
      targetZ_(targetZ),
      d_(targetZ - startZ),
      c_(figureZ),
      w_(restZ - figureZ),
      open_(open) {}

float StageSlide::WalkZ() const {
    return c_ + w_ * walk_.Evaluate(walkClock_ / s_.moveCharTime);
}

SlideStep StageSlide::Step(float dt) {
    SlideStep out;
    out.stageZ = startZ_ + offset_;
    if (done_) {
        out.finished = true;
        return out;
    }
    // A slide time of zero or less (or not a number) puts the stage there at once.
    if (sliding_ && clock_ < s_.moveSceneTime) {
        clock_ += dt;
        offset_ = d_ * slide_.Evaluate(clock_ / s_.moveSceneTime);
        out.stageZ = startZ_ + offset_;
        const float a = std::fabs(offset_);
        if (!tintOff_ && a > SlideSettings::kTintOff) {
            tintOff_ = true;
            out.tint = 0;
        } else if (!tintBack_ && a > SlideSettings::kTintOn) {
            tintBack_ = true;
            out.tint = open_ ? 1 : 0;  // a locked city stays tinted
        }
        if (open_ && !turned_ && a > s_.charmovedis) {
            turned_ = true;
            out.turn = w_ > 0 ? 1 : -1;
        }
        if (turned_ && walkClock_ < s_.moveCharTime) {
            walkClock_ += dt;
            out.moveFigure = true;
            out.figureZ = WalkZ();
        }
        return out;
    }
    sliding_ = false;
    offset_ = d_;
    out.stageZ = targetZ_;
    // The tint always ends as the city's: a slide restarted close to its city never passes
    // the distance that would put an open city's colours back.
    out.tint = open_ ? 1 : 0;
    if (open_ && walkClock_ < s_.moveCharTime) {
        walkClock_ += dt;
        out.moveFigure = true;
        out.figureZ = WalkZ();
        if (walkClock_ < s_.moveCharTime) return out;
    }
    if (open_) {
        out.moveFigure = true;
        out.figureZ = c_ + w_;  // exactly on its place
    }
    done_ = true;
    out.finished = true;
    return out;
}

float FigureWalk::Step(float dt, bool& done) {
    if (clock_ < time_) clock_ += dt;
    done = !(clock_ < time_);  // a walk time of zero or less ends at once
    if (done) return c_ + w_;
    return c_ + w_ * walk_.Evaluate(clock_ / time_);
}

}  // namespace stage
