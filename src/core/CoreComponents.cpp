#include "core/CoreComponents.h"

namespace core {

void RegisterCoreComponents() {}

}  // namespace core
