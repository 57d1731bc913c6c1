// Registers the component types of the results screen and the reward display (the tip layer,
// the claim display, the video buttons) with the template registry, and installs the hooks
// through which the libraries below reach them: the economy's claim display and network-error
// tip, the framework's results set-up, and the reward display's view of the top bar.
#pragma once

namespace screens {
void RegisterScreensComponents();
}
