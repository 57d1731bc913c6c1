// Registers the component types of the run and installs the run's entries of the lower
// libraries' service hooks (the profile's score multiplier parts, the loading screen's
// hand-over, the scene behaviours' run speed, the global controller's pause).
#pragma once

namespace run {

void RegisterRunComponents();

}  // namespace run
