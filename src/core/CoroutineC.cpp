/*
 * Keeps a routine host for the current world and starts routines on it. StartCoroutineC asks
 * Instance for the host, which reuses the stored reference while it still fits this world and
 * otherwise creates a new host.
 */
#include "core/CoroutineC.h"

#include <utility>

#include "core/GlobalInit.h"
#include "engine/World.h"

engine::Ref<CoroutineC> CoroutineC::instance;

void CoroutineC::Awake() {
    instance = engine::Ref<CoroutineC>(this);
}

CoroutineC* CoroutineC::Instance() {
    engine::World* world = engine::World::CurrentOrNull();
    // A host already being destroyed (its scene is going) could not run a routine any more.
    if (CoroutineC* host = instance.Get();
        host != nullptr && !host->IsDestroying() && &host->gameObject().world() == world)
        return host;
    if (world == nullptr) {
        GlobalInit::LogError("CoroutineC: no world to run routines on");
        return nullptr;
    }
    CoroutineC* host = world->CreateObject("CoroutineC")->AddComponent<CoroutineC>();
    // Stored here as well as in Awake, so the reference does not depend on when Awake runs.
    instance = engine::Ref<CoroutineC>(host);
    return host;
}

engine::RoutineHandle CoroutineC::StartCoroutineC(engine::Routine routine) {
    CoroutineC* host = Instance();
    if (host == nullptr) return {};
    return host->StartRoutine(std::move(routine));
}
