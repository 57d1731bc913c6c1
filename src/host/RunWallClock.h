// The device's calendar clock of a run started with --wall-clock: it starts at the moment given
// and advances with the host's frame clock (the fixed step headless, the system clock in the
// window), so a headless run reads the same dates and times every time it runs.
#pragma once

#include "engine/Time.h"
#include "host/HostOptions.h"

namespace host {

class RunWallClock final : public engine::WallClock {
public:
    RunWallClock(WallClockStart start, engine::Clock& frameClock);

    engine::SystemTimePoint UtcNow() override;
    std::chrono::seconds UtcOffset() override { return offset_; }
    // Follows another frame clock from now on, without a jump in the time it reads.
    void Follow(engine::Clock& frameClock);

private:
    engine::SystemTimePoint start_;  // UTC at the frame clock's reading `base_`
    std::chrono::seconds offset_;
    engine::Clock* frameClock_;
    double base_;  // seconds of the frame clock
};

}  // namespace host
