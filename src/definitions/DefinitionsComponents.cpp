#include "definitions/DefinitionsComponents.h"

namespace definitions {

void RegisterDefinitionsComponents() {}

}  // namespace definitions
