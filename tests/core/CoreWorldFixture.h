// A fresh world with the engine's and the core services' component types registered and the
// game's logging switched on, so tests can look at what was logged.
#pragma once

#include "support/GameWorldFixture.h"

namespace coretest {

class CoreWorldTest : public testsupport::GameWorldTest {};

}  // namespace coretest
