// The project's layer table: 32 layer numbers, each with a name or none. The table comes from the
// setting "layers" (the names joined by commas, in layer-number order, empty where a number is
// unused); without that setting the project's built-in table is used.
#pragma once

#include <string>
#include <string_view>

namespace engine::LayerMask {

inline constexpr int kLayerCount = 32;

// The layer number of a name, or -1 when the project has no layer of that name.
int NameToLayer(std::string_view name);
// The name of a layer number; empty for an unused or out-of-range number.
std::string LayerToName(int layer);

}  // namespace engine::LayerMask
