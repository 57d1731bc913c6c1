// A timed power-up that runs beside the current state (coin magnet, double coins, double score,
// super shoes, ...): a process-wide object with a step routine that the run's attachment
// collection advances once per frame. Creating the routine runs nothing; its first step is the
// power-up's start-up.
#pragma once

#include "engine/Enum.h"
#include "run/Game.h"

// How an attachment is asked to end: not at all, with its ending, or without it.
#define POWERUPS_STOP_FLAG(X) X(DONT_STOP, 0) X(STOP, 1) X(STOP_NO_ENDING, 2)
ENGINE_ENUM(StopFlag, POWERUPS_STOP_FLAG)

class ICharacterAttachment {
public:
    virtual ~ICharacterAttachment() = default;

    virtual StateRoutine Begain() = 0;
    virtual void Pause() { paused_ = true; }
    // Clears the pause and the run flags before a running attachment starts again.
    virtual void Reset() { paused_ = false; }
    virtual void Resume() { paused_ = false; }
    StateRoutine& Current() { return current_; }
    void Current(StateRoutine routine) { current_ = std::move(routine); }
    bool Paused() const { return paused_; }
    void Paused(bool value) { paused_ = value; }
    // Whether the special sections (jet pack, jumps, wall run, rope swing) pause it.
    virtual bool ShouldPauseInFlypack() const = 0;
    StopFlag Stop() const { return stop_; }
    void Stop(StopFlag flag) { stop_ = flag; }
    // Its timer has ended: a paused attachment is still stepped then, so that it ends on time.
    virtual bool TimerRanOut() const { return false; }
    virtual std::string_view Name() const = 0;

protected:
    StateRoutine current_;
    bool paused_ = false;
    StopFlag stop_ = StopFlag::DONT_STOP;
};
