// Registers the rival runner's component types (called by the character library's registration).
#pragma once

namespace rival {
void RegisterRivalComponents();
}
