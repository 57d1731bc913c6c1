#include "native/NativeComponents.h"

namespace native {

void RegisterNativeComponents() {}

}  // namespace native
