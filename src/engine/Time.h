// Time of the frame loop, the device's wall clock and the random source. All three are
// injectable: the hosts use the system's, tests drive them by hand.
#pragma once

#include <chrono>
#include <cstdint>
#include <random>

namespace engine {

// Monotonic seconds; the frame loop reads it once per frame.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() = 0;
};

class SystemClock final : public Clock {
public:
    double Now() override;
};

// A clock that moves only when told to; tests and the fixed-step headless host use it.
class ManualClock final : public Clock {
public:
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_ = 0;
};

using SystemTimePoint = std::chrono::system_clock::time_point;

// The device's calendar clock: UTC now, and the local zone's offset from UTC.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual SystemTimePoint UtcNow() = 0;
    virtual std::chrono::seconds UtcOffset() = 0;
    SystemTimePoint LocalNow() { return UtcNow() + UtcOffset(); }
};

class SystemWallClock final : public WallClock {
public:
    SystemTimePoint UtcNow() override { return std::chrono::system_clock::now(); }
    std::chrono::seconds UtcOffset() override;
};

class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(SystemTimePoint utc = {}, std::chrono::seconds offset = {})
        : utc_(utc), offset_(offset) {}
    SystemTimePoint UtcNow() override { return utc_; }
    std::chrono::seconds UtcOffset() override { return offset_; }
    void Set(SystemTimePoint utc) { utc_ = utc; }
    void SetUnixSeconds(int64_t seconds) { utc_ = SystemTimePoint(std::chrono::seconds(seconds)); }
    void SetOffset(std::chrono::seconds offset) { offset_ = offset; }
    void Advance(std::chrono::seconds s) { utc_ += s; }

private:
    SystemTimePoint utc_;
    std::chrono::seconds offset_;
};

// The wall clock in use; the system's unless replaced (nullptr restores the system's).
WallClock& Wall();
void SetWallClock(WallClock* clock);

// The game's random source: a seedable generator shared by the whole game.
namespace Random {
void SetSeed(uint32_t seed);
std::mt19937& Generator();
// An integer in [min, maxExclusive); min when the range is empty.
int Range(int min, int maxExclusive);
// A float in [min, max].
float Range(float min, float max);
// A float in [0, 1].
float Value();
}  // namespace Random

// The frame loop's time, as the game reads it (see World for who advances it).
struct TimeState {
    double time = 0;                       // scaled game seconds since start
    double unscaledTime = 0;               // real seconds since start, as of this frame
    double realtimeSinceStartup = 0;       // real seconds since start
    double fixedTime = 0;                  // game seconds of the fixed steps run so far
    float deltaTime = 0;                   // scaled seconds of this frame
    float unscaledDeltaTime = 0;           // real seconds of this frame
    float timeScale = 1;                   // 0 freezes game time
    float fixedDeltaTime = 0.02f;          // game seconds per fixed step
    float maximumDeltaTime = 1.0f / 3.0f;  // longest frame game time will count
    int targetFrameRate = -1;              // -1: as fast as the host likes
    int64_t frameCount = 0;
};

// Static access to the current world's time, the way game code reads it.
namespace Time {
const TimeState& State();
inline float deltaTime() {
    return State().deltaTime;
}
inline float unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
inline double time() {
    return State().time;
}
inline double unscaledTime() {
    return State().unscaledTime;
}
inline double realtimeSinceStartup() {
    return State().realtimeSinceStartup;
}
inline float timeScale() {
    return State().timeScale;
}
inline float fixedDeltaTime() {
    return State().fixedDeltaTime;
}
inline int64_t frameCount() {
    return State().frameCount;
}
inline int targetFrameRate() {
    return State().targetFrameRate;
}
void SetTimeScale(float scale);
void SetTargetFrameRate(int fps);
void SetFixedDeltaTime(float seconds);
}  // namespace Time

}  // namespace engine
