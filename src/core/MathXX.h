// The usual rounding, clamping and sign helpers, angles in degrees, and coin-flip randoms drawn
// from the game's random source.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Math.h"

class MathXX {
public:
    MathXX() = delete;

    static int CeilToInt(float v);
    static int FloorToInt(float v);
    // Halves go to the even neighbour.
    static int RoundToInt(float v);
    static float Clamp(float v, float min, float max);
    static int Clamp(int v, int min, int max);
    static int64_t Clamp(int64_t v, int64_t min, int64_t max);
    static float Clamp01(float v);
    static float Pow(float f, float p);
    static int Abs(int v);
    static float Abs(float v);
    static int64_t Abs(int64_t v);
    // Moves `current` towards `target` by at most maxDelta degrees, the short way round.
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // The ceiling of |v| with the sign of v.
    static int CeilBig(float v);
    // -1 or 1: -1 for v <= 0 (float and 64-bit) and for v < 1 (int).
    static int GetSymbol(float v);
    static int GetSymbol(int v);
    static int GetSymbol(int64_t v);
    // "-" for a negative v, else "+".
    static std::string GetSymbolString(int64_t v);
    // Of an angle in degrees.
    static float Sin(float degrees);
    static float Cos(float degrees);
    // -1 or 1, each with probability 1/2.
    static int RandomSymbol();
    static bool RandomBool();
    // The distance of two points on the ground plane (their heights ignored).
    static float DisWithNoY(engine::Vector3 a, engine::Vector3 b);
};
