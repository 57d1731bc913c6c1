// Registers the component types of the definitions library with the engine's registry.
#pragma once

namespace definitions {

void RegisterDefinitionsComponents();

}  // namespace definitions
