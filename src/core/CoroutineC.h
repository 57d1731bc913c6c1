// A hidden routine host, "CoroutineC", for objects that may be deactivated while a routine they
// started must go on (the coin magnet's pull outlives the pickup). It belongs to the current
// scene: when a scene change destroys it, the next access makes a new one.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class CoroutineC : public engine::Component {
public:
    // ---- lifecycle ----
    void Awake() override;

    // ---- the host ----
    // The host, created on first use or after the previous one was destroyed; nullptr only
    // when there is no world.
    static CoroutineC* Instance();
    // Starts the routine on the host; an empty handle when there is none.
    static engine::RoutineHandle StartCoroutineC(engine::Routine routine);

    static engine::Ref<CoroutineC> instance;
};
