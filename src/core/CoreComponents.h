// Registers the component types of the core services with the engine's registry.
#pragma once

namespace core {

void RegisterCoreComponents();

}  // namespace core
