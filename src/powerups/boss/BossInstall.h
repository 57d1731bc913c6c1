// Registers the UFO fight's components and installs what the runner, the track and the revive
// ask of it.
#pragma once

namespace powerups {
void InstallBoss();
}  // namespace powerups
