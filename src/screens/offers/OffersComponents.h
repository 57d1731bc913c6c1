// Registers the paid offer popups and the subscription popup with the template registry and
// installs the subscription popup's hooks (whether the running purchase started from it, and
// the automatic opener's mark).
#pragma once

namespace offers {
void RegisterOffersComponents();
}
