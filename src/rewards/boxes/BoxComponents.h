// Registers the box screen, the box tips and the symbol-box opening, and installs their hooks.
#pragma once

void RegisterBoxComponents();
