// The water rides' entries and their wiring into the run: the raft beside the state, the shark
// ride and the puffer-fish knock as states, their looks on the runner's view, and the revive's
// way back into a shark ride.
#pragma once

namespace water {

// Makes the shark ride the current state (the entry trigger, the end of a knock).
void PickUpShark();
// Makes the puffer-fish knock the current state.
void PickPufferFish();
// Registers the rides' components and installs their hooks.
void InstallWaterRides();

}  // namespace water
