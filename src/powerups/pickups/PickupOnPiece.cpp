/*
 * Passes a track piece's laying and recycling on to the TrackPickup on the same object, looked up
 * at each call; without one, nothing happens.
 */
#include "powerups/pickups/PickupOnPiece.h"

#include "engine/GameObject.h"
#include "powerups/pickups/TrackPickup.h"

TrackPickup* PickupOnPiece::Pickup() {
    return gameObject().GetComponent<TrackPickup>();
}

void PickupOnPiece::Awake() {
    BaseO::Awake();
    if (TrackPickup* p = Pickup()) p->OnDeactivate();  // not shown before the piece is laid
}

void PickupOnPiece::OnActivate() {
    if (TrackPickup* p = Pickup()) p->OnActivate();
}

void PickupOnPiece::OnDeactivate() {
    if (TrackPickup* p = Pickup()) p->OnDeactivate();
}
