// The menu stage's slide between cities and the figure's walk back to its place, as plain state
// stepped by frame time (no world): the stage slides its distance over `moveSceneTime` along the
// slide curve; the track tint goes off after 100 units and, for an open city, on again after
// 300; past `charmovedis` units an open city's figure turns and walks from where it stood to
// its place over `moveCharTime` along the walk curve. The owner applies each step's positions.
#pragma once

#include "engine/AnimationCurve.h"

namespace stage {

// The slide's and walk's shapes over time 0..1 when the scene gives none: an ease in and out
// from 0 to 1.
engine::AnimationCurve DefaultMoveCurve();

// The light of a newly opened city's scenery: from 1 to `maxLight` along the curve at `ratio`
// (the curve's value past 0..1 is clamped to it).
float LightAt(float ratio, float maxLight, const engine::AnimationCurve& curve);
// Its default shape: up to the peak at the middle and back to rest at the end.
engine::AnimationCurve DefaultSwellCurve();

struct SlideSettings {
    float moveSceneTime = 1.5f;
    float moveCharTime = 0.5f;
    float charmovedis = 480;
    // Offsets past which the tint goes off, and (an open city) on again.
    static constexpr float kTintOff = 100;
    static constexpr float kTintOn = 300;
};

// What one step asks of the stage's owner.
struct SlideStep {
    float stageZ = 0;
    bool moveFigure = false;  // figureZ holds the figure's local z
    float figureZ = 0;
    int tint = -1;         // -1 unchanged, 0 off, 1 on
    int turn = 0;          // +1 the figure turns right, -1 left (once)
    bool finished = false;  // the slide (and walk) ended with this step
};

class StageSlide {
public:
    // A slide of the stage from `startZ` to `targetZ`; the figure stands at `figureZ` and
    // rests at `restZ`; `open` says whether the player's level opens the city.
    StageSlide(const SlideSettings& s, const engine::AnimationCurve& slide,
               const engine::AnimationCurve& walk, float startZ, float targetZ, float figureZ,
               float restZ, bool open);
    SlideStep Step(float dt);
    bool Finished() const { return done_; }
    float Offset() const { return offset_; }

private:
    float WalkZ() const;

    SlideSettings s_;
    const engine::AnimationCurve& slide_;
    const engine::AnimationCurve& walk_;
    float startZ_, targetZ_, d_, c_, w_;
    bool open_;
    float clock_ = 0, walkClock_ = 0, offset_ = 0;
    bool tintOff_ = false, tintBack_ = false, turned_ = false, sliding_ = true, done_ = false;
};

// The figure's walk alone (back onto its place after a run or a screen): from `fromZ` to
// `restZ` over `moveCharTime` along the walk curve.
class FigureWalk {
public:
    FigureWalk(float moveCharTime, const engine::AnimationCurve& walk, float fromZ, float restZ)
        : time_(moveCharTime), walk_(walk), c_(fromZ), w_(restZ - fromZ) {}
    // The figure's local z after `dt` more seconds; `done` when it reached its place.
    float Step(float dt, bool& done);
    int Direction() const { return w_ > 0 ? 1 : -1; }

private:
    float time_;
    const engine::AnimationCurve& walk_;
    float c_, w_, clock_ = 0;
};

}  // namespace stage
