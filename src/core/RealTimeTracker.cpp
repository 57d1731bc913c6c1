/*
 * Samples the real clock once per frame and serves that sample through static getters, which find
 * or create the tracker by way of Ensure.
 */
#include "core/RealTimeTracker.h"

#include <algorithm>

#include "core/GlobalInit.h"
#include "engine/World.h"

engine::Ref<RealTimeTracker> RealTimeTracker::mInst;

void RealTimeTracker::Awake() {
    mInst = engine::Ref<RealTimeTracker>(this);
    // Starting from the current time keeps the first delta from counting all the time since
    // start-up.
    mRealTime = static_cast<float>(engine::Time::realtimeSinceStartup());
}

void RealTimeTracker::Update() {
    const auto now = static_cast<float>(engine::Time::realtimeSinceStartup());
    // After a 5 second stall the delta is 1, yet mRealTime moves the full 5.
    mRealDelta = std::clamp(now - mRealTime, 0.0f, 1.0f);
    mRealTime = now;
}

RealTimeTracker* RealTimeTracker::Ensure() {
    engine::World* world = engine::World::CurrentOrNull();
    // A tracker belonging to another world is not reused.
    if (RealTimeTracker* t = mInst.Get(); t != nullptr && &t->gameObject().world() == world)
        return t;
    if (world == nullptr) {
        GlobalInit::LogError("RealTimeTracker: no world to track time in");
        return nullptr;
    }
    engine::GameObject* go = world->CreateObject("_RealTimeTracker");
    world->DontDestroyOnLoad(go);
    return go->AddComponent<RealTimeTracker>();
}

float RealTimeTracker::time() {
    RealTimeTracker* t = Ensure();
    return t != nullptr ? t->mRealTime : 0.0f;
}

float RealTimeTracker::deltaTime() {
    RealTimeTracker* t = Ensure();
    return t != nullptr ? t->mRealDelta : 0.0f;
}
