/*
 * Turns a frame clock's elapsed seconds into calendar time, by adding them to a UTC start paired
 * with that clock's reading.
 */
#include "host/RunWallClock.h"

namespace host {

RunWallClock::RunWallClock(WallClockStart start, engine::Clock& frameClock)
    : start_(start.utc), offset_(start.offset), frameClock_(&frameClock), base_(frameClock.Now()) {}

engine::SystemTimePoint RunWallClock::UtcNow() {
    using namespace std::chrono;
    duration<double> passed(frameClock_->Now() - base_);
    return start_ + duration_cast<system_clock::duration>(passed);
}

void RunWallClock::Follow(engine::Clock& frameClock) {
    // Must come first: it still needs the old clock and base.
    start_ = UtcNow();
    frameClock_ = &frameClock;
    base_ = frameClock.Now();
}

}  // namespace host
