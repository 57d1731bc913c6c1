// The base of everything the runner can collect on the track. What the core services need of it:
// a pickup handed out by the effect cache returns its own object there (PickupCache).
#pragma once

#include "engine/Component.h"

class IPickup : public engine::Component {
public:
    // Returns this pickup's object to the effect cache (as a world object, not a UI one).
    void PickupCache();
};
