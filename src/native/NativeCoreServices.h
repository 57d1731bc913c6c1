// Installs the native services that the core library's start-up sequence, loading screen and
// network gate call (CoreServices): the bridge's start-up and level reports, its network state
// and event call, the game's own analytics sender, and the open-day analytics.
#pragma once

namespace native {

void InstallCoreServices();

}  // namespace native
