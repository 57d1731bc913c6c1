// A trigger relay: put on an object with a trigger collider, it hands that object's trigger
// enter and exit calls to whoever subscribed (the runner's trigger capsules, the coin magnets).
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Collider;
}

class OnTriggerObject : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override { onEnter.Invoke(other); }
    void OnTriggerExit(engine::Collider& other) override { onExit.Invoke(other); }

    engine::Event<engine::Collider&> onEnter;
    engine::Event<engine::Collider&> onExit;
};
