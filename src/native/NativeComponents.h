// Registers the component types of the native library with the engine's registry.
#pragma once

namespace native {

void RegisterNativeComponents();

}  // namespace native
