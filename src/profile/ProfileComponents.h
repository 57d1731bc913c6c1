// Registers the component types of the profile library with the engine's registry.
#pragma once

namespace profile {

void RegisterProfileComponents();

}  // namespace profile
