// A pickup that belongs to its track piece rather than to the effect cache (the tutorial's
// basket): hidden until the piece lays it, then shown and collectable; hidden again when the
// piece is recycled, ready for the next laying. The object itself stays active, so the piece
// finds its track object again every time it is laid.
#pragma once

#include "engine/Reflect.h"
#include "run/track/TrackObject.h"

class TrackPickup;

class PickupOnPiece : public BaseO {
public:
    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;

    static void Reflect(engine::FieldList<PickupOnPiece>&) {}

private:
    TrackPickup* Pickup();
};
