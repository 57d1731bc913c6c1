// Registers the component types of the runner, its trigger relay, its states and the stand-in
// runner.
#pragma once

namespace character {

void RegisterCharacterComponents();

}  // namespace character
