#include "character/Runner.h"

#include "engine/Object.h"

namespace {
// Held by handle: a registration whose component is gone reads as none.
engine::Ref<IRunner> current;
}  // namespace

IRunner* IRunner::Current() {
    return current.Get();
}

engine::Ref<IRunner> IRunner::CurrentHandle() {
    return current;
}

void IRunner::SetCurrent(IRunner* runner, engine::Component* owner) {
    current = engine::Ref<IRunner>(runner, owner);
}
