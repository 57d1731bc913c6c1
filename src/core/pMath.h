// Small shaping functions: a bell, a clamped range mapping and a square wave.
#pragma once

class pMath {
public:
    pMath() = delete;

    // 0 at x = 0 and x = 1, 1 at x = 0.5, smooth in between.
    static float Bell(float x);
    // Maps x from [xFrom, xTo] onto [yFrom, yTo], clamped at both ends.
    static float Lerp(float xFrom, float xTo, float x, float yFrom, float yTo);
    // 0 on the first half of each unit interval, 1 on the second.
    static float Square(float x);
    // a + (b - a)(3t^2 - 2t^3) with t clamped to 0..1.
    static float SmoothStep(float a, float b, float t);
};
