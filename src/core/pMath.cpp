#include "core/pMath.h"

#include <algorithm>
#include <cmath>

float pMath::SmoothStep(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * (3 * t * t - 2 * t * t * t);
}

float pMath::Bell(float x) {
    return SmoothStep(0, 1, 1 - 2 * std::fabs(x - 0.5f));
}

float pMath::Lerp(float xFrom, float xTo, float x, float yFrom, float yTo) {
    // An empty range maps like a step at xFrom rather than dividing by zero.
    if (xTo == xFrom) return x < xFrom ? yFrom : yTo;
    float t = std::clamp((x - xFrom) / (xTo - xFrom), 0.0f, 1.0f);
    return yFrom + (yTo - yFrom) * t;
}

float pMath::Square(float x) {
    return x - std::floor(x) < 0.5f ? 0.0f : 1.0f;
}
