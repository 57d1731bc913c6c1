// Wires the services that the core library's start-up sequence, loading screen, audio players
// and localisation call (CoreServices) to the local store, the profile, the level curves and the
// definition tables, and the profile's menu-audio services to the menu audio player. Called once
// by definitions::RegisterDefinitionsComponents, after the native library installed its own.
#pragma once

namespace definitions {

void InstallStartupServices();

}  // namespace definitions
