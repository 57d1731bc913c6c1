// Start-up of the native services for a host: the singletons start afresh from the current
// settings, and the bridge binds the native layer (the desktop stand-in unless another layer
// was set) and creates its listener and download cache in the current world.
#pragma once

namespace native {

// Call once the settings are read, the persistent data folder is set and the world exists.
void StartNativeServices();
// Drops the bridge's and the senders' singletons, the listener's subscribers and the
// undelivered native messages.
void ResetNativeServices();

}  // namespace native
