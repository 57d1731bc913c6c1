// Registers the component types of the results screen and the reward display (the tip layer,
// the claim display, the video buttons) with the template registry.
#pragma once

namespace screens {
void RegisterScreensComponents();
}
