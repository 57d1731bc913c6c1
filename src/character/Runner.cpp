#include "character/Runner.h"

#include "engine/Object.h"

namespace {
// Held by handle: a registration whose component is gone reads as none.
engine::Ref<IRunner> currentRunner;
}  // namespace

IRunner* IRunner::Current() {
    return currentRunner.Get();
}

engine::Ref<IRunner> IRunner::CurrentHandle() {
    return currentRunner;
}

void IRunner::SetCurrent(IRunner* runner, engine::Component* owner) {
    currentRunner = engine::Ref<IRunner>(runner, owner);
}
