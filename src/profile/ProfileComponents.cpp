#include "profile/ProfileComponents.h"

namespace profile {

void RegisterProfileComponents() {}

}  // namespace profile
