// Samples of a UI slide as the booted game plays it: the rectangle's anchored x before any frame
// and after each frame, and whether the slide crossed the middle of its way in or out.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace hosttest {

template <class FrameStep>
std::vector<float> SampleAnchoredX(const engine::RectTransform& rect, int frames, FrameStep step) {
    std::vector<float> xs{rect.anchoredPosition.x};
    for (int i = 0; i < frames; ++i) {
        step();
        xs.push_back(rect.anchoredPosition.x);
    }
    return xs;
}

// The slide clips start beyond the left edge (x -460) and come to rest at x 20: a sample between
// -300 and -100 is one of the frames in between.
inline bool PassesTheMiddle(const std::vector<float>& xs) {
    return std::any_of(xs.begin(), xs.end(), [](float x) { return x > -300 && x < -100; });
}

}  // namespace hosttest
