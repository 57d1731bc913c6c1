// Registers the component types of the runner's states and the stand-in runner.
#pragma once

namespace character {

void RegisterCharacterComponents();

}  // namespace character
