// The base of everything the runner can collect on the track. What the core services need of it:
// a pickup handed out by the effect cache returns its own object there (PickupCache). The
// runner's contact code calls NotifyPickup on the first pickup among a touched collider's object
// and its children.
#pragma once

#include "engine/Component.h"

class PickupParticles;

class IPickup : public engine::Component {
public:
    // The runner collected it; `particles` are the runner's pickup effects (may be none). Each
    // pickup kind overrides it with its effect.
    virtual void NotifyPickup(PickupParticles* /*particles*/) {}

    // Returns this pickup's object to the effect cache (as a world object, not a UI one).
    void PickupCache();
};
