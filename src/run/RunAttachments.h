// What the run controller drives of the power-ups above it: the timed power-ups that run beside
// the current state, and the flight state behind its jet-pack and headstart entries. The
// power-ups library implements both and makes them known at start-up (RunHooks::makeAttachments,
// and the flight state is found among the scene's states).
#pragma once

#include "profile/SharedEnums.h"

class IRunAttachments {
public:
    virtual ~IRunAttachments() = default;
    // Once per late step while the game is not paused and a state is current.
    virtual void Update() = 0;
    // Every running power-up ends at its next step, with its ending / without it.
    virtual void Stop() = 0;
    virtual void StopWithNoEnding() = 0;
    // The special sections stand the power-ups still that should not run during them.
    virtual void PauseInFlypackMode() = 0;
    virtual void Resume() = 0;
};

class IFlightState {
public:
    virtual ~IFlightState() = default;
    // Sets the kind of the next flight: the jet pack (false, flypack) or a headstart.
    virtual void PrepareFlight(bool headStart, PropType powerType) = 0;
    virtual bool TurboHeadstartOn() const = 0;
};
