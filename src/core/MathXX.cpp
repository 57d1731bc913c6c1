/*
 * Stateless number helpers. The float-to-int roundings pass through SaturatedInt, so huge and NaN
 * inputs give defined results, and the random helpers draw through GameLogic::Random.
 */
#include "core/MathXX.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameLogic.h"

namespace {
constexpr float kPi = 3.1415927f;
}

namespace {
// A whole float as an int: saturated at the int's range, 0 for a value that is not a number
// (the plain conversion of either is undefined).
int SaturatedInt(float whole) {
    if (std::isnan(whole)) return 0;
    // 2147483648 is exact as a float while the largest int is not, hence >= here. The lower test
    // is strict because -2147483648 itself fits.
    if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (whole < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}
}  // namespace

int MathXX::CeilToInt(float v) {
    return SaturatedInt(std::ceil(v));
}
int MathXX::FloorToInt(float v) {
    return SaturatedInt(std::floor(v));
}
int MathXX::RoundToInt(float v) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return SaturatedInt(std::nearbyint(v));
}
float MathXX::Clamp(float v, float min, float max) {
    return v < min ? min : (v > max ? max : v);
}
int MathXX::Clamp(int v, int min, int max) {
    return v < min ? min : (v > max ? max : v);
}
int64_t MathXX::Clamp(int64_t v, int64_t min, int64_t max) {
    return v < min ? min : (v > max ? max : v);
}
float MathXX::Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
float MathXX::Pow(float f, float p) {
    return std::pow(f, p);
}
// The most negative value has no positive counterpart: it gives the largest value instead.
int MathXX::Abs(int v) {
    if (v == std::numeric_limits<int>::min()) return std::numeric_limits<int>::max();
    return v < 0 ? -v : v;
}
float MathXX::Abs(float v) {
    return std::fabs(v);
}
int64_t MathXX::Abs(int64_t v) {
    if (v == std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::max();
    return v < 0 ? -v : v;
}

float MathXX::MoveTowardsAngle(float current, float target, float maxDelta) {
    // Folds the difference into -180 (excluded) to 180. From 350 to 10 it is -340, which becomes
    // 20; with maxDelta 5 the result is 355.
    float delta = std::fmod(target - current, 360.0f);
    if (delta < 0) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    if (-maxDelta < delta && delta < maxDelta) return target;
    float goal = current + delta;
    // Met when the turn equals maxDelta: 350 to 10 with maxDelta 20 gives 370, since results are
    // not wrapped to one circle.
    if (std::fabs(goal - current) <= maxDelta) return goal;
    return current + (goal > current ? maxDelta : -maxDelta);
}

// Rounds away from zero: -2.1 gives -3. For 0 the sign is -1, but the product is still 0.
int MathXX::CeilBig(float v) {
    return GetSymbol(v) * CeilToInt(std::fabs(v));
}
int MathXX::GetSymbol(float v) {
    return v <= 0 ? -1 : 1;
}
int MathXX::GetSymbol(int v) {
    return v < 1 ? -1 : 1;
}
int MathXX::GetSymbol(int64_t v) {
    return v <= 0 ? -1 : 1;
}
std::string MathXX::GetSymbolString(int64_t v) {
    return v < 0 ? "-" : "+";
}
float MathXX::Sin(float degrees) {
    return std::sin(degrees * kPi / 180.0f);
}
float MathXX::Cos(float degrees) {
    return std::cos(degrees * kPi / 180.0f);
}
int MathXX::RandomSymbol() {
    return GameLogic::Random(0, 2) == 0 ? -1 : 1;
}
bool MathXX::RandomBool() {
    return GameLogic::Random(0, 2) == 1;
}

float MathXX::DisWithNoY(engine::Vector3 a, engine::Vector3 b) {
    // Both points are copies, so the caller's heights stay unchanged.
    a.y = 0;
    b.y = 0;
    return engine::Vector3::Distance(a, b);
}
