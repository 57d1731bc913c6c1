// The screens library's component types and the hooks it installs for the lower libraries.
#pragma once

namespace ui {

// Registers the types and installs the screen hooks of the lower libraries (InstallScreenHooks).
void RegisterUiComponents();
// The lower libraries' hooks into the scene's screen controller (top screen, popups, pushes).
void InstallScreenHooks();
// The run's hooks into the screens and the framework's into the run.
void InstallRunLinks();

}  // namespace ui
