/*
 * Supplies the system clocks, the shared random generator and access to the current world's time.
 * Wall falls back to the system clock while no replacement is set. The Random functions draw from
 * one generator, so a seed fixes the whole sequence and an extra draw anywhere shifts the later
 * ones. Without a world, time reads come from a detached state and the setters do nothing.
 */
#include "engine/Time.h"

#include <ctime>

#include "engine/World.h"

namespace engine {

double SystemClock::Now() {
    using namespace std::chrono;
    // The epoch of steady_clock is arbitrary, so only differences between two readings mean
    // anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::chrono::seconds SystemWallClock::UtcOffset() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC, with daylight saving as it applies now: two hours ahead gives 7200.
    return std::chrono::seconds(local.tm_gmtoff);
}

namespace {
SystemWallClock& SystemWall() {
    static SystemWallClock clock;
    return clock;
}
// Not owned: a clock set here must outlive its use, or be replaced first.
WallClock* currentWall = nullptr;
std::mt19937& TheGenerator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
}  // namespace

WallClock& Wall() {
    return currentWall ? *currentWall : SystemWall();
}
void SetWallClock(WallClock* clock) {
    currentWall = clock;
}

namespace Random {
void SetSeed(uint32_t seed) {
    TheGenerator().seed(seed);
}
std::mt19937& Generator() {
    return TheGenerator();
}
int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2. The early
    // return keeps its bounds in order and draws nothing from the generator.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(TheGenerator());
}
float Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(TheGenerator());
}
float Value() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(TheGenerator());
}
}  // namespace Random

namespace Time {
namespace {
TimeState detachedState;  // read when no world exists (static set-up code, for example)
}
const TimeState& State() {
    World* w = World::CurrentOrNull();
    return w ? w->time() : detachedState;
}
void SetTimeScale(float scale) {
    if (World* w = World::CurrentOrNull()) w->SetTimeScale(scale);
}
void SetTargetFrameRate(int fps) {
    if (World* w = World::CurrentOrNull()) w->SetTargetFrameRate(fps);
}
void SetFixedDeltaTime(float seconds) {
    if (World* w = World::CurrentOrNull()) w->SetFixedDeltaTime(seconds);
}
}  // namespace Time

}  // namespace engine
