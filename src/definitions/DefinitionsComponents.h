// Registers the component types of the definitions library with the engine's registry, and
// installs the definition-table services the profile library calls.
#pragma once

namespace definitions {

void RegisterDefinitionsComponents();

}  // namespace definitions
