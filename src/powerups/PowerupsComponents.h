// Registers the component types of the power-ups, pickups and special runs, and makes the run's
// attachment collection known to the run controller.
#pragma once

namespace powerups {

void RegisterPowerupsComponents();
// The entries of the spring jump, the bound jump and the rope (part of the registration).
void InstallSectionEntries();
// What PowerupHooks::breakCeiling does: the ceiling break effect at the runner, the open sky.
void BreakCeiling();

}  // namespace powerups
